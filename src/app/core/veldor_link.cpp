// The Veldor link: profile entry, drive test, version rule and the
// settings dialog's logic.
#include "app/core/veldor_link.h"

#include <sys/vfs.h>

#include <cerrno>
#include <filesystem>

#include "app/core/profile.h"
#include "interchange/pe_version.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

namespace qv {

std::string _GetRegistratedVeldorPath(const Profile& profile) {
  return profile.GetString(kVeldorSection, kVeldorPathKey, "");
}

void _RegisterVeldorPath(Profile& profile, const std::string& path) {
  profile.WriteString(kVeldorSection, kVeldorPathKey, path);
  profile.Flush();
}

int DriveTypeOfFileSystem(std::int64_t magic) {
  // The magic may arrive sign-extended from a signed field, so a value such as 0xFF534D42 would be
  // negative. Keeping the low 32 bits makes it match the unsigned labels.
  switch (static_cast<std::uint32_t>(magic)) {
    case 0x6969u:      // NFS
    case 0x517Bu:      // SMB
    case 0xFF534D42u:  // CIFS
    case 0xFE534D42u:  // SMB2
    case 0x73757245u:  // Coda
    case 0x5346414Fu:  // AFS
    case 0x6B414653u:  // kAFS
    case 0x564Cu:      // NCP
    case 0x01021997u:  // 9P
    case 0x00C36400u:  // Ceph
    case 0x47504653u:  // GPFS
    case 0x0BD00BD0u:  // Lustre
      return DRIVE_REMOTE;
    case 0x9660u:      // ISO 9660
    case 0x15013346u:  // UDF
      return DRIVE_CDROM;
    case 0x01021994u:  // tmpfs
    case 0x858458F6u:  // ramfs
      return DRIVE_RAMDISK;
    case 0x4D44u:      // FAT (removable media mostly)
    case 0x2011BAB0u:  // exFAT
      return DRIVE_REMOVABLE;
    // Any file system not listed counts as a fixed drive and is accepted, so a further network
    // file system has to be added above to be refused.
    default: return DRIVE_FIXED;
  }
}

int GetDriveType(const std::string& path) {
  std::filesystem::path folder(path);
  // The folder is asked, not the file: "/opt/a/b.exe" asks "/opt/a", a path ending in a slash is
  // used whole, and a bare file name falls back on the current folder.
  if (!path.empty() && path.back() != '/') folder = folder.parent_path();
  if (folder.empty()) folder = ".";
  struct statfs st {};
  if (statfs(folder.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? DRIVE_NO_ROOT_DIR : DRIVE_UNKNOWN;
  }
  return DriveTypeOfFileSystem(static_cast<std::int64_t>(st.f_type));
}

bool IsValidVeldorVersion(std::uint16_t major, std::uint16_t minor) {
  // The small addend keeps 6 + 3/100 from falling under 6.03.
  return major + minor / 100.0 + 1e-8 >= 6.03;
}

void SetAnchorCondition::OnSelectProgram() {
  const std::string chosen = chooseFile ? chooseFile() : std::string();
  if (chosen.empty()) return;
  // A network drive is refused before anything is read from it.
  const int drive = driveType ? driveType(chosen) : DRIVE_UNKNOWN;
  // Without a driveType function the kind is unknown and the choice is refused. Removable, CD-ROM
  // and RAM drives pass like fixed ones. The path field keeps its former value.
  if (drive == DRIVE_UNKNOWN || drive == DRIVE_NO_ROOT_DIR || drive == DRIVE_REMOTE) {
    PromptInfo(kVeldorBadDriveMessage);
    return;
  }
  std::uint16_t v[2] = {0, 0};
  const bool has = versionOf ? versionOf(chosen, v) : GetVersionInfo(chosen, v);
  // Wipes whatever a failed reader left behind, so that version 0.00 fails the test below.
  if (!has) v[0] = v[1] = 0;
  // The search is case-sensitive and covers the whole path, so a folder name containing "VELDOR"
  // satisfies it too.
  if (IsValidVeldorVersion(v[0], v[1]) && chosen.find("VELDOR") != std::string::npos) {
    path = chosen;
    return;
  }
  PromptInfo(kVeldorBadVersionMessage);
  path.clear();
}

void SetAnchorCondition::OnUnlinkProgram() {
  if (PromptOkCancel(kVeldorUnlinkQuestion) == IDOK) path.clear();
}

bool SetAnchorCondition::OnOK(Profile& profile) {
  // With no windowExists function set, the test is skipped and the path is stored.
  if (windowExists && windowExists(kVeldorWindowTitle)) {
    PromptInfo(kVeldorRunningMessage);
    return false;
  }
  // Selecting and unlinking change only the field; this is where the profile is written, with an
  // emptied field as well.
  _RegisterVeldorPath(profile, path);
  return true;
}

}  // namespace qv
