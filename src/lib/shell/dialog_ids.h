#pragma once
// Answers of the program's question boxes, as callers test them.

namespace qv {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

}  // namespace qv
