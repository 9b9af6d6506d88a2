#pragma once
// The link to the anchor-design program Veldor: its path kept in the
// profile, the rules a chosen executable must meet (a local drive, file
// version 6.03 or later, "VELDOR" in the path) and the logic of the
// "アンカー工の標準設定" dialog.  The file dialog, the drive test, the
// version reader and the running-window test come in as functions so that
// tests can put their own in.  See docs/outside-programs.md.

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class Profile;

inline constexpr const char* kVeldorSection = "Veldor";
inline constexpr const char* kVeldorPathKey = "Path";
inline constexpr const char* kVeldorWindowTitle = "KLV_3D (VELDOR Version";
inline constexpr const char* kVeldorFileTitle = "VELDOR プログラムのリンク先を指定";
inline constexpr const char* kVeldorBadDriveMessage = "このリンク先は指定できません。";
inline constexpr const char* kVeldorBadVersionMessage = "VELDOR の有効なバージョンではありません。";
inline constexpr const char* kVeldorUnlinkQuestion = "VELDORプログラムへのリンクを解除します";
inline constexpr const char* kVeldorRunningMessage =
    "'VELDOR' が既に起動中です。\n\n( この画面を一旦終了させて Quenvale の画面を最小化してみてください。)";

// The stored path ("" none); an empty path removes the link.
std::string _GetRegistratedVeldorPath(const Profile& profile);
void _RegisterVeldorPath(Profile& profile, const std::string& path);

// The drive kinds of the link's test, numbered as the original platform
// numbers them.
enum DriveType : int {
  DRIVE_UNKNOWN = 0,      // the file system could not be asked
  DRIVE_NO_ROOT_DIR = 1,  // the folder does not exist
  DRIVE_REMOVABLE = 2,
  DRIVE_FIXED = 3,
  DRIVE_REMOTE = 4,  // network file systems (NFS, SMB/CIFS, AFS, 9P, Ceph, ...)
  DRIVE_CDROM = 5,
  DRIVE_RAMDISK = 6,
};
// The kind of the file system that holds the folder of path (statfs).
int GetDriveType(const std::string& path);
// The kind from a statfs file-system magic number.
int DriveTypeOfFileSystem(std::int64_t magic);

// The dialog's logic.
class SetAnchorCondition {
 public:
  // What the dialog uses of the outside world.
  std::function<std::string()> chooseFile;  // the open dialog ("" cancelled)
  std::function<int(const std::string&)> driveType = GetDriveType;
  std::function<bool(const std::string&, std::uint16_t[2])> versionOf;  // GetVersionInfo
  std::function<bool(const std::string&)> windowExists;                 // IsExistSpecificWindow

  // The path field.
  std::string path;

  void Init(const Profile& profile) { path = _GetRegistratedVeldorPath(profile); }
  // "選択": the chosen file when it passes; a refusal says why.
  void OnSelectProgram();
  // "リンク解除": asks, OK empties the field.
  void OnUnlinkProgram();
  // OK: refused while Veldor runs (message, false); else the field is
  // stored: true ends the dialog.
  bool OnOK(Profile& profile);
};

// Whether a version (major, minor) may be linked: at least 6.03.
bool IsValidVeldorVersion(std::uint16_t major, std::uint16_t minor);

}  // namespace qv
