#pragma once
// The section view's Newmark command without the window: over the repeated
// arcs (mode 15) it checks the arc settings, asks before it clears other
// results of the case and runs the Newmark dialog on the object's Newmark
// state; over the specified slip (mode 18) it is a countermeasure command
// as the others (taisaku_commands.h).

#include <string>

class CArcCase;
class CTansuiArc;

namespace qv {

struct TaisakuHost;

// The Newmark command: with repeated-arc settings over the arcs (mode
// 15), otherwise over the specified slip (mode 18).
bool RunNewmarkCommand(TaisakuHost& h);

// The question asked before the arc case's results (or the impounded-water
// results) are cleared for a Newmark calculation over the arcs; "" when
// the case already is a Newmark case or holds no results.
std::string NewmarkClearQuestion(const CArcCase& arc, const CTansuiArc* tansui);

}  // namespace qv
