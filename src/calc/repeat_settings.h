#pragma once
// The settings of a repeated-arc element as the settings dialogs edit
// them: the fields of a centre range as texts (empty: not given), read
// back with a clear message for a text that is no number, and the points
// of a passing or non-passing line, one "x, y" per line.
#include <array>
#include <string>
#include <vector>
class CArcSetRadius;
class CRepLine;
namespace qv {
// Field order: corner 1 x, y, corner 2 x, y, divisions along x, y, from,
// to, count (radii or elevations), point 1 x, y, point 2 x, y, divisions
// of the pass range.  The set itself keeps point counts (divisions + 1),
// the meaning its stored files have always had; the fields convert.
inline constexpr int kArcSetFieldCount = 14;
using ArcSetFields = std::array<std::string, kArcSetFieldCount>;
// Captions of the fields for a way (empty: the way does not use it).
std::array<std::string, kArcSetFieldCount> ArcSetFieldCaptions(int way);
ArcSetFields ReadArcSetFields(const CArcSetRadius& set);
// Writes the fields into set; on a field that is no number (or a count
// that is no whole number from 1, divisions no whole number from 0)
// returns its message and changes nothing.
std::string WriteArcSetFields(const ArcSetFields& f, CArcSetRadius* set);
// The search options of a centre grid as the dialog edits them: the
// half-pitch mesh, perimeter tracing and its count (empty: no limit).
// Way 3 has no grid and no options.
struct ArcSetOptionFields {
  bool halfPitch = false;
  bool trace = false;
  std::string traceCount;
};
inline constexpr const char* kTraceCountCaption = "外周追跡の回数（空欄：制限なし）";
ArcSetOptionFields ReadArcSetOptions(const CArcSetRadius& set);
// Checks the options: a count that is no whole number from 1 gives its
// message.  Only an empty message may be followed by ApplyArcSetOptions.
std::string CheckArcSetOptions(const ArcSetOptionFields& f);
void ApplyArcSetOptions(const ArcSetOptionFields& f, CArcSetRadius* set);
std::string LinePointsText(const CRepLine& line);
// Reads the points; on a bad line returns its message and changes nothing.
std::string WriteLinePoints(const std::string& text, CRepLine* line);
}  // namespace qv
