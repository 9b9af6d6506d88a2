#pragma once
// The program keeps its text in UTF-8 (std::string, string literals); the
// toolkit wants wxString.  ToWx is the one conversion every window uses:
// ToWx("計算") for a caption, ToWx(name) for a stored name.  Text that is
// not valid UTF-8 gives an empty wxString, as wxString::FromUTF8 does.

#include <string_view>

#include <wx/string.h>

namespace qv {

inline wxString ToWx(std::string_view utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }

// A C string; a null pointer gives an empty string.
inline wxString ToWx(const char* utf8) { return wxString::FromUTF8(utf8); }

}  // namespace qv
