#pragma once
// The profile over a wx configuration object (a file in the user's
// configuration folder in the program; a temporary file in tests).

#include <memory>
#include <string>

#include <wx/confbase.h>

#include "app/core/profile.h"

namespace qv {

class WxProfile : public Profile {
 public:
  explicit WxProfile(std::unique_ptr<wxConfigBase> config);
  ~WxProfile() override;

  int GetInt(const std::string& section, const std::string& key, int def) const override;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& def) const override;
  void WriteInt(const std::string& section, const std::string& key, int value) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
  void Flush() override;

  wxConfigBase& Config() { return *config_; }

  // The program's configuration file: <user config folder>/HEMLO/<appName>.conf.
  static std::unique_ptr<wxConfigBase> CreateUserConfig(const wxString& appName);

  // The folder a windowed run makes current as its main frame reads the
  // profile: the remembered one ("LasDirectry") when it names a folder,
  // else startFolder.  Reads the user's profile file directly, so it works
  // before the toolkit starts (and without a display).
  static std::string FolderAtWindowedStart(const std::string& startFolder);

 private:
  std::unique_ptr<wxConfigBase> config_;
};

}  // namespace qv
