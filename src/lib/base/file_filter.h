#pragma once
// File-dialog filters written as the platform writes them ("name|pattern|
// ...||") turned into the toolkit's syntax, where patterns match one letter
// case only.

#include <string>

namespace qv {

// The closing "||" dropped and every pattern matched in both letter cases
// ("*.ZVK" -> "*.ZVK;*.zvk").
std::string ToolkitFilter(const std::string& platformFilter);

}  // namespace qv
