/*
 * Keeps integer and text settings in a wx configuration object and finds the user's file behind
 * it. Reads and writes go through Key, so they share one form of entry path. CreateUserConfig and
 * FolderAtWindowedStart work out the file's place by separate routes, one through the toolkit and
 * one from the environment, so a change to folder, name or extension has to be made in both.
 */
#include "app/wx_profile.h"

#include <wx/fileconf.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/core/app_info.h"
#include "app/core/frame_profile.h"

namespace qv {

namespace {

// The leading slash makes the path absolute, so the configuration object's current path has no
// effect: section "A" and key "b" give "/A/b".
wxString Key(const std::string& section, const std::string& key) {
  return "/" + wxString::FromUTF8(section) + "/" + wxString::FromUTF8(key);
}

}  // namespace

WxProfile::WxProfile(std::unique_ptr<wxConfigBase> config) : config_(std::move(config)) {}

WxProfile::~WxProfile() {
  if (config_) config_->Flush();
}

int WxProfile::GetInt(const std::string& section, const std::string& key, int def) const {
  long v = def;
  config_->Read(Key(section, key), &v, def);
  return static_cast<int>(v);
}

std::string WxProfile::GetString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  wxString v;
  // Read fails only for a missing entry, so a stored empty text comes back empty and not as def.
  if (!config_->Read(Key(section, key), &v)) return def;
  return v.utf8_string();
}

void WxProfile::WriteInt(const std::string& section, const std::string& key, int value) {
  config_->Write(Key(section, key), static_cast<long>(value));
}

void WxProfile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  config_->Write(Key(section, key), wxString::FromUTF8(value));
}

void WxProfile::Flush() { config_->Flush(); }

std::unique_ptr<wxConfigBase> WxProfile::CreateUserConfig(const wxString& appName) {
  wxStandardPaths& paths = wxStandardPaths::Get();
  // Must come before GetUserConfigDir: under the classic layout that call gives the home folder
  // itself.
  paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
  wxFileName file(paths.GetUserConfigDir(), appName + ".conf");
  file.AppendDir(kRegistryKey);
  // Creates missing parent folders too; wxFileConfig does not create them when it saves.
  file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return std::make_unique<wxFileConfig>(appName, kRegistryKey, file.GetFullPath(), wxString(),
                                        wxCONFIG_USE_LOCAL_FILE);
}

std::string WxProfile::FolderAtWindowedStart(const std::string& startFolder) {
  namespace fs = std::filesystem;
  // The folder CreateUserConfig finds through the toolkit, which is not
  // running yet: the XDG configuration folder.
  fs::path dir;
  // An empty variable counts as unset and falls through to HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    dir = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".config";
  } else {
    return startFolder;
  }
  const fs::path file = dir / kRegistryKey / (ApplicationName() + ".conf");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return startFolder;
  // Read from a stream: a configuration object named after the program
  // would look for the toolkit's standard folders, which need it running.
  wxFileInputStream in(wxString::FromUTF8(file.string()));
  if (!in.IsOk()) return startFolder;
  // A configuration read from a stream has no file name, so the Flush in the profile's destructor
  // writes nothing back.
  WxProfile profile(std::make_unique<wxFileConfig>(in));
  const std::string stored = profile.GetString(kProfileSection, kKeyLastDirectory, std::string());
  return !stored.empty() && fs::is_directory(fs::path(stored), ec) ? stored : startFolder;
}

}  // namespace qv
