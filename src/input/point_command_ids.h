#pragma once
// Command ids of the editable shape's points.  The main frame forwards them
// to the input window, whose grid menu uses them too; the numbers are kept
// as the program has always used them.

namespace qv {

inline constexpr int ID_INSERT_POINT = 32930;    // insert (INS)
inline constexpr int ID_DELETE_POINT = 32931;    // delete (DEL)
inline constexpr int ID_CUT_POINTS = 33008;      // cut
inline constexpr int ID_COPY_POINTS = 33009;     // copy
inline constexpr int ID_PASTE_POINTS = 33010;    // paste
inline constexpr int ID_CORRECT_POINTS = 33021;  // correct (ESC)

}  // namespace qv
