#pragma once
// The program's settings store ("registry"): named values in sections.
// The application backs it with a configuration file in the user's
// configuration folder; tests use MemoryProfile.

#include <map>
#include <string>
#include <utility>

namespace qv {

class Profile {
 public:
  virtual ~Profile() = default;
  virtual int GetInt(const std::string& section, const std::string& key, int def) const = 0;
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& def) const = 0;
  virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
  virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
  // Makes what was written durable (the file is written).
  virtual void Flush() {}
};

// A profile held in memory.  Values are kept as text, as in the file.
class MemoryProfile : public Profile {
 public:
  int GetInt(const std::string& section, const std::string& key, int def) const override;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& def) const override;
  void WriteInt(const std::string& section, const std::string& key, int value) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
  bool Has(const std::string& section, const std::string& key) const;

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace qv
