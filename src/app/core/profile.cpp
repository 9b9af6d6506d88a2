/*
 * Keeps settings in a map under the pair of section and key, each value as text, so integers are
 * converted on the way in and out.
 */
#include "app/core/profile.h"

#include <charconv>

namespace qv {

int MemoryProfile::GetInt(const std::string& section, const std::string& key, int def) const {
  auto it = values_.find({section, key});
  if (it == values_.end()) return def;
  int v = 0;
  const std::string& s = it->second;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number that fits an int: "12" gives 12, while "12px", an empty text,
  // a leading blank or plus sign, or an out-of-range number gives def.
  return ec == std::errc() && end == s.data() + s.size() ? v : def;
}

std::string MemoryProfile::GetString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
  auto it = values_.find({section, key});
  return it == values_.end() ? def : it->second;
}

void MemoryProfile::WriteInt(const std::string& section, const std::string& key, int value) {
  values_[{section, key}] = std::to_string(value);
}

void MemoryProfile::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
  values_[{section, key}] = value;
}

bool MemoryProfile::Has(const std::string& section, const std::string& key) const {
  return values_.count({section, key}) != 0;
}

}  // namespace qv
