#pragma once
// The Newmark analysis run on a case: the yield coefficients of every arc
// of the repeated-arc search (the arc case's Newmark list, least ky
// selected), and the sliding of the analysed mass under the current record
// (the selected arc of the repeated-arc kind, or the case's arc–straight–arc
// surface of the R/a kind) into the record's result series.  The
// calculations are the engine's (lib/engine/newmark); this part binds them
// to the case, the strengths and the data.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/engine/core/slicer.h"
#include "lib/engine/newmark/rigid_block.h"

class CArcCase;
class CCalcDriver;
class CCase;
class CConditionList;
class CNewmarkCommon;
class CRepeatList;

// Progress of a calculation: items done and the total; false cancels.
using NewmarkProgress = std::function<bool(int done, int total)>;

// The method of the arc case's search (its formula, else the case's).
int NewmarkArcMethod(const CArcCase& arc, const CCase* c);
// "" when the arc case's search suits the analysis (modified Fellenius,
// methods 2 and 8), else the message that says why not.
std::string NewmarkRepeatParamsMessage(const CArcCase& arc, const CCase* c);
// "" when the case suits the R/a kind (method 3 on an arc–straight–arc
// surface whose arcs lie off the line), else the message.
std::string NewmarkSlipParamsMessage(const CConditionList* list, CCase* c);

// Repeated-arc kind: the peak and residual ky of every calculated arc
// into the arc case's Newmark list (its filters kept), the least listed
// peak ky selected.  Runs the repeated-arc search first when the arc case
// holds no results of it.  "" when done, else why not (the list is left
// as it was; a cancel leaves it as it was too and says so).
std::string CalcNewmarkArcList(CNewmarkCommon& nm, const NewmarkProgress& progress = {});

// The sliding of the analysed mass under the current record: its series,
// the mass's ky at rest and the kind's values (the arc, or the R/a bases).
// "" when done, else why not (the data unchanged).
std::string CalcNewmarkRecord(CNewmarkCommon& nm);

// The circle of the repeated-arc kind after the rotation θ (rad): the
// moved slices ("変化後円弧") with the strengths of the state, for the
// reports' slice tables and the moved arc drawn.  nullopt when the
// analysis has no selected arc or its arc cannot be sliced.
struct NewmarkMovedMass {
  qv::engine::SliceSet slices;
  qv::engine::newmark::BlockState state;
  std::string name = "変化後円弧";
};
std::optional<NewmarkMovedMass> MakeCalcDriverAfterMoveEnko(const CNewmarkCommon& nm, double theta);

// The analysed arc of the repeated-arc kind turned by θ (rad) about its
// centre, downslope (toward its lower ground end), for the section drawn
// with the moved arc: its ends on the ground turned with the mass.
// nullopt without a selected arc.
struct NewmarkTurnedArc {
  double cx = 0, cy = 0, r = 0;
  double xl = 0, yl = 0, xr = 0, yr = 0;  // the turned left and right ends
  double angle = 0;                       // the signed turn (rad, anticlockwise)
  // Another point of the mass (its ground) turned the same way.
  void Turn(double x, double y, double& ox, double& oy) const;
};
std::optional<NewmarkTurnedArc> TurnedArc(const CNewmarkCommon& nm, double theta);

// The R/a kind's arc–straight–arc surface after the line slid by x (m):
// the line shifted by x along itself toward the lower end of the mass,
// each arc turned about its centre by x/a_k the way that carries its end
// at the line along (an arc with a ≤ 0 stays), each section sampled from
// left to right between the mass's ends.  Empty sections when the case's
// surface cannot be sliced or is not arc–line–arc.
std::array<std::vector<qv::Pt>, 3> NewmarkMovedRaSurface(const CNewmarkCommon& nm, double x);

// The rotation the moved arc is drawn and printed at: of the latest step
// whose angular velocity is not positive (0 without one).
double NewmarkRestRotation(const CNewmarkCommon& nm);
