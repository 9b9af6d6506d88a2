/*
 * Builds and edits the arcs of a slip surface and keeps the grid's button cells in step with them.
 * A click in the grid reaches OnButton, which runs a dialog through a hook, writes the answer to
 * the site's editable surface and then repaints the cells concerned. The arc dialog's logic works
 * on the same surface: it only tests a single arc, which the button handler builds again and puts
 * in place, but it carries out a three-point replacement itself. Grid rows count from 1 and
 * surface points from 0, so row r stands for point r - 1.
 */
#include "input/slide_face_styles.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "input/grid_coord.h"
#include "input/input_host.h"
#include "lib/base/sentinel.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {
// Start values outside the range of angles, so the first crossing replaces them through min and
// max. A bound that still equals its start value has had no crossing.
constexpr double kLoUnset = 9e32;
constexpr double kHiUnset = -9e32;
constexpr Colour kGreyCell = Rgb(128, 128, 128);

// Angle of a point of the lower semicircle, in [π, 2π]: the right end
// (angle 0 after normalising) counts as 2π.
double LowerAngle(Pt o, Pt p) {
  // An angle of 0.01 becomes about 6.293, so a hit at the right end sorts after those near π
  // instead of before them.
  double a = AngleOf(o, p);
  if (a < kPi / 2) a += 2 * kPi;
  return a;
}

std::optional<double> Defined(double v) {
  if (!isvalids(v)) return std::nullopt;
  return v;
}
}  // namespace

int StyleOfArcButton(int id) {
  switch (id) {
    case kArcBtnPointTangent: return 2;
    case kArcBtnTangentPoint: return 3;
    case kArcBtnTangentEnd: return 4;
    case kArcBtnTangentStart: return 5;
    case kArcBtnThreePoints:
    case kArcBtnReplaced: return 1;
    case kArcBtnStraight: return 0;
    default: return -1;
  }
}

// Finds the smallest and largest angle at which the lower semicircle meets the terrain and keeps
// the arc between them. With centre (10, 10), radius 5 and level terrain at y = 7, the hits are
// (6, 7) and (14, 7), at about 3.785 and 5.640 radians; the arc runs between them through (10, 5).
// The caller owns the result, and the terrain is not changed.
std::unique_ptr<CSpSlideFace> BuildSingleArc(const CShape* terrain, double x, double y, double r) {
  // Written as !(r > 0.0) so that a NaN radius is refused along with zero and negative ones.
  if (!terrain || !isvalids(x) || !isvalids(y) || !isvalids(r) || !(r > 0.0)) return nullptr;
  const Pt o{x, y};
  const Arc lower = ArcFromAngles(o, r, kPi, 2 * kPi);
  const CDPoint left(x - r, y), right(x + r, y);
  double lo = kLoUnset, hi = kHiUnset;
  const int n = terrain->GetSize();
  for (int i = 0; i + 1 < n; ++i) {
    const CDPoint& a = *terrain->GetAt(i);
    const CDPoint& b = *terrain->GetAt(i + 1);
    if (!a.IsValidPoint() || !b.IsValidPoint()) continue;
    // A terrain point that coincides with an end of the semicircle fixes that bound by itself,
    // whether or not the intersection below reports a hit there.
    if (left == a || left == b) lo = kPi;
    if (right == a || right == b) hi = 2 * kPi;
    Pt hit[2];
    const int k = IntersectArcSegment(lower, a.ToPt(), b.ToPt(), hit, 0.0);
    if (k > 0) {
      // A hit may lower lo and raise hi at once, so a single crossing leaves both bounds equal.
      // The test for one crossing after the loop relies on this.
      const double ang = LowerAngle(o, hit[0]);
      lo = std::min(lo, ang);
      hi = std::max(hi, ang);
    }
    if (k == 2) {
      const double ang = LowerAngle(o, hit[1]);
      lo = std::min(lo, ang);
      hi = std::max(hi, ang);
    }
  }
  // One crossing only: which end it is depends on which side reaches the
  // terrain vertically.
  std::optional<double> single;
  // Both bounds go back to unset, so that the vertical tests below run for both ends and can tell
  // which one the crossing belongs to.
  if (lo == hi) {
    single = lo;
    lo = kLoUnset;
    hi = kHiUnset;
  }
  bool f1 = false, f2 = false;
  CDPoint p1, p2;
  const Pt s = ArcStart(lower), e = ArcEnd(lower);
  // Looks for terrain straight above an end that no crossing has fixed, up to 1000 above it. A hit
  // means that the end lies below the ground and can be joined to it by a vertical line.
  if (lo == kLoUnset) f1 = terrain->GetCrossPoint(CDPoint(s.x, s.y), CDPoint(s.x, s.y + 1000.0), &p1, 0.0001);
  if (hi == kHiUnset) f2 = terrain->GetCrossPoint(CDPoint(e.x, e.y), CDPoint(e.x, e.y + 1000.0), &p2, 0.0001);
  if (single) {
    // When the right end lies under the terrain, the crossing must be where the arc enters on the
    // left; when only the left end does, it is where the arc leaves on the right.
    if (f2) lo = *single;
    else if (f1) hi = *single;
  }
  if (hi == kHiUnset) {
    // An end with neither a crossing nor terrain above it cannot be closed, so no surface is made.
    if (!f2) return nullptr;
    hi = 2 * kPi;
  }
  if (lo == kLoUnset) {
    if (!f1) return nullptr;
    lo = kPi;
  }
  // Refuses an arc with practically no opening angle, whose three points would coincide.
  if (!(hi - lo > 1e-9)) return nullptr;
  const Arc arc = ArcFromAngles(o, r, lo, hi);
  auto face = std::make_unique<CSpSlideFace>();
  // Points go in from left to right: the optional foot on the terrain, the arc's start, middle and
  // end, and the optional right foot, three to five in all.
  if (f1) face->Add(p1);
  const Pt a0 = ArcStart(arc), am = ArcMid(arc), a1 = ArcEnd(arc);
  face->Add(CDPoint(a0.x, a0.y));
  face->Add(CDPoint(am.x, am.y));
  face->Add(CDPoint(a1.x, a1.y));
  if (f2) face->Add(p2);
  face->SetStrengthSize(face->GetSize());
  // The three-point style belongs on the arc's start point, which is index 1 when a vertical line
  // precedes it and 0 otherwise.
  face->SetStyle(f1 ? 1 : 0, 1);
  face->SetOR(x, y, r);
  return face;
}

namespace {
// The arc over section i; ownOnly: only one that starts at point i (a
// section that a three-point arc covers has none to replace).
std::optional<Arc> ArcOver(const CSpSlideFace& face, int i, bool ownOnly) {
  if (i < 0) return std::nullopt;
  const std::vector<SlipSection> secs = face.Sections();
  // The result points into secs, so the list must live until the arc has been copied out.
  const SlipSection* over = SectionOver(secs, static_cast<std::size_t>(i));
  if (!over || (ownOnly && over->point != static_cast<std::size_t>(i))) return std::nullopt;
  return over->arc;
}
}  // namespace

std::optional<Arc> SectionArcOf(const CSpSlideFace& face, int i) { return ArcOver(face, i, false); }

// ---- arc-type dialog --------------------------------------------------------------

void ArcTypeLogic::SetStyle(int style, int pointIndex) {
  style_ = (style < 0 || style > 5) ? 5 : style;
  point_ = pointIndex;
}

// The values start as undefined, so a missing surface gives an empty field just as a surface
// without a single arc does.
std::optional<double> ArcTypeLogic::InitX() const {
  double x = kNoValue, y = kNoValue, r = kNoValue;
  if (face_) face_->GetOR(&x, &y, &r);
  return Defined(x);
}
std::optional<double> ArcTypeLogic::InitY() const {
  double x = kNoValue, y = kNoValue, r = kNoValue;
  if (face_) face_->GetOR(&x, &y, &r);
  return Defined(y);
}
std::optional<double> ArcTypeLogic::InitR() const {
  double x = kNoValue, y = kNoValue, r = kNoValue;
  if (face_) face_->GetOR(&x, &y, &r);
  return Defined(r);
}

bool ArcTypeLogic::CanReplaceByThree() const {
  // point_ counts from 0, so the last point is excluded: no section starts there.
  return face_ && style_ >= 2 && style_ <= 5 && point_ < face_->GetSize() - 1;
}

void ArcTypeLogic::ChooseStyleButton() {
  if (face_) face_->SetOR(kNoValue, kNoValue, kNoValue);
}

std::optional<std::string> ArcTypeLogic::CheckSingleArc(double x, double y, double r) const {
  if (!terrain_) return std::string("地形がないため、すべり面を作成できません。");
  if (!isvalids(x) || !isvalids(y) || !isvalids(r)) return std::string("項目を入力してください。");
  // The surface built here is only a test and is discarded; the button handler builds it again
  // from the values the dialog returns.
  if (!BuildSingleArc(terrain_, x, y, r))
    return std::string("すべり面が作成できません。\n入力値を確認してください。");
  return std::nullopt;
}

std::optional<std::string> ArcTypeLogic::ThreePointText(std::string* error) const {
  const std::optional<Arc> arc = face_ ? ArcOver(*face_, point_, true) : std::nullopt;
  if (!arc) {
    if (error) *error = "この区間を３点に置換できませんでした。";
    return std::nullopt;
  }
  const Pt s = ArcStart(*arc), m = ArcMid(*arc), e = ArcEnd(*arc);
  char buf[512];
  // The numbers shown count from 1 and are those after the replacement: for point index 2 they are
  // 3, 4 and 5, the old end point having moved up by one.
  std::snprintf(buf, sizeof buf,
                "現在の円弧区間を３点に置換します。\n\n %d. x=%.3lf y=%.3lf \n %d. x=%.3lf y=%.3lf\n "
                "%d. x=%.3lf y=%.3lf",
                point_ + 1, s.x, s.y, point_ + 2, m.x, m.y, point_ + 3, e.x, e.y);
  return std::string(buf);
}

bool ArcTypeLogic::ApplyThreePoints() {
  // The arc is copied before any point changes, because moving the points would change the section
  // it is worked out from.
  const std::optional<Arc> arc = face_ ? ArcOver(*face_, point_, true) : std::nullopt;
  if (!arc) return false;
  const int i = point_;
  const Pt s = ArcStart(*arc), m = ArcMid(*arc), e = ArcEnd(*arc);
  const std::uint16_t type = face_->GetStrengthType(i);
  const int index = face_->GetStrengthIndex(i);
  // Both ends are set while the end is still point i + 1; the insertion below then moves it to i +
  // 2.
  face_->SetAt(i, CDPoint(s.x, s.y));
  face_->SetAt(i + 1, CDPoint(e.x, e.y));
  const CDPoint mid(CUnitFilter::RoundUnit(m.x, 33), CUnitFilter::RoundUnit(m.y, 34));
  // The middle point lies inside the three-point arc, so it carries no
  // style of its own: a leftover tangent style there would draw a second arc.
  face_->InsertPoint(i + 1, mid, 0, type, index);
  face_->SetStrengthType(i + 1, type);
  face_->SetStyle(i, 1);
  face_->SetOR(kNoValue, kNoValue, kNoValue);
  return true;
}

std::string SpecStrengthText(double v, int quantity) {
  if (!isvalids(v)) return {};
  char fmt[32], buf[64];
  // The first call builds the format for the second: for quantity 3 with 2 digits it gives
  // "Ｃ=%.2lf", and 12.5 then reads "Ｃ=12.50".
  std::snprintf(fmt, sizeof fmt, "%s=%%.%dlf", quantity == 3 ? "Ｃ" : "φ", CUnitFilter::ValidDigit(quantity));
  std::snprintf(buf, sizeof buf, fmt, CUnitFilter::RoundUnit(v, quantity));
  return buf;
}

// ---- grid buttons -----------------------------------------------------------------

void SlideFaceButtons::Attach() {
  grid_.buttonClicked = [this](int col, int row) { OnButton(col, row); };
}

void SlideFaceButtons::OnButton(int col, int row) {
  if (col == 3) OnStyleButton(row);
  else if (col == 4) OnStrengthButton(row);
}

void SlideFaceButtons::OnStyleButton(int row) {
  CConditionList* site = host_.Site();
  if (!site || row < 1) return;
  auto* face = dynamic_cast<CSpSlideFace*>(site->GetEditableShape(kKindSlideFace));
  // A row without a point has no section: a style chosen there could not be
  // stored, yet its cell would show it.
  if (!face || !arcDialog || row > face->GetSize()) return;
  const CShape* terrain = site->GetEditableShape(kKindTopograph);
  const int oldStyle = face->GetStyle(row - 1);
  const ArcDialogResult res = arcDialog(face, terrain, oldStyle, row - 1);
  if (res.id == kDlgCancel) return;  // the button pops back up; nothing changes
  int s = StyleOfArcButton(res.id);
  // OK keeps the section's style, so the -1 that StyleOfArcButton gives for it is never stored.
  if (res.id == kDlgOk) s = oldStyle;
  if (res.id == kArcBtnSingleArc) {
    std::unique_ptr<CSpSlideFace> arc = BuildSingleArc(terrain, res.x, res.y, res.r);
    if (!arc) return;
    // A surface of one point has no section to lose, so it is replaced without asking.
    if (face->GetSize() > 1) {
      char buf[256];
      std::snprintf(buf, sizeof buf, "\"%s\"を単円弧に置き換えます。\nよろしいですか？",
                    face->GetName().c_str());
      if (PromptOkCancel(buf) != IDOK) return;
    }
    // The new surface keeps the old one's name and place among the slip surfaces.
    const int index = site->GetEditableIndex(kKindSlideFace);
    CShapeArray* arr = site->GetShapeArrayPtr(kKindSlideFace);
    arc->SetName(face->GetName());
    // Read before the arc is moved into the array, after which this pointer is empty.
    const bool arcAtFirst = arc->GetStyle(0) == 1;
    arr->Detach(index);
    arr->InsertAt(index, std::move(arc));
    site->SetEditable(kKindSlideFace, index);
    host_.SetModified();
    grid_.ReloadGrid(index);
    // From here on row is the row of the arc's start: 2 when a vertical line from the terrain
    // comes first.
    row = arcAtFirst ? 1 : 2;
    ShowStyleCells(row, 1, oldStyle, kArcBtnSingleArc);
    host_.RedrawIfAuto();
    return;
  }
  if (res.id != kDlgOk) host_.SetModified();
  face->SetStyle(row - 1, s);
  // The dialog has already inserted the middle point, so the rows below have shifted and the whole
  // grid is read again.
  if (res.id == kArcBtnReplaced) {
    grid_.ReloadGrid(site->GetEditableIndex(kKindSlideFace));
  }
  ShowStyleCells(row, s, oldStyle, res.id);
  host_.RedrawIfAuto();
}

// Looks the surface up again instead of taking it as a parameter, since a single arc has just
// replaced the object the caller held. The new style must already be stored, because neighbouring
// rows are painted from the surface.
void SlideFaceButtons::ShowStyleCells(int row, int s, int oldStyle, int result) {
  CConditionList* site = host_.Site();
  auto* face = site ? dynamic_cast<CSpSlideFace*>(site->GetEditableShape(kKindSlideFace)) : nullptr;
  if (!face) return;
  SheetModel& m = grid_.Core().Model();
  const int rows = m.MaxRows();
  // Rows outside the sheet are skipped, so callers may pass row - 1 or row + 1 at either end.
  auto show = [&](int r, const char* text, Colour c, bool lock) {
    if (r < 1 || r > rows) return;
    m.SetText(3, r, text);
    m.SetForeColor(3, r, c);
    m.SetLock(3, r, lock);
  };
  auto own = [&](int r) {
    if (r < 1 || r > rows) return;
    const int st = face->GetStyle(r - 1);
    show(r, StyleCellText(st), StyleCellColour(st), false);
  };
  if (s == 0) {
    show(row, StyleCellText(0), StyleCellColour(0), false);
    if (row <= rows) m.SetLock(4, row, false);
    if (row + 1 <= rows) m.SetLock(4, row + 1, false);
  } else {
    show(row, StyleCellText(s), StyleCellColour(s), false);
  }
  // A style can also decide its neighbours: a three-point arc covers the next section, and tangent
  // styles need a straight line on the side they touch. Such cells turn grey and are locked, so
  // the user cannot choose a conflicting style there.
  switch (s) {
    case 0: own(row + 1); break;
    case 1:
      if (result != kArcBtnReplaced) show(row + 1, "円弧", kGreyCell, true);
      break;
    case 2: show(row + 1, "直線", kGreyCell, true); break;
    case 3: show(row - 1, "直線", kGreyCell, true); break;
    default:
      show(row - 1, "直線", kGreyCell, true);
      show(row + 1, "直線", kGreyCell, true);
      break;
  }
  // Styles from 3 up had locked the previous cell; going from 4 to 2 in row 3 gives row 2 its own
  // style back, while row 4 stays locked as a straight line.
  if (oldStyle >= 3 && s <= 2 && result != kArcBtnReplaced && row > 1) own(row - 1);
  // Likewise for the next section: tangent-and-point binds only the previous one.
  if (s == 3 && oldStyle != 0 && oldStyle != 3) own(row + 1);
}

void SlideFaceButtons::OnStrengthButton(int row) {
  CConditionList* site = host_.Site();
  if (!site || row < 1 || !strengthDialog) return;
  auto* face = dynamic_cast<CSpSlideFace*>(site->GetEditableShape(kKindSlideFace));
  // Likewise a strength: the cell would claim a type no section has, and the
  // point typed into the row later would be calculated with another one.
  if (!face || row > face->GetSize()) return;
  const std::optional<StrengthChoice> c = strengthDialog(site);
  if (!c) return;
  const int t = c->method;
  host_.SetModified();
  SheetModel& m = grid_.Core().Model();
  auto showCell = [&](int r) {
    if (r < 1 || r > m.MaxRows()) return;
    m.SetText(4, r, StrengthCellText(t));
    m.SetForeColor(4, r, StrengthCellColour(t));
  };
  if (!c->all) {
    showCell(row);
    face->SetStrengthType(row - 1, static_cast<std::uint16_t>(t));
  } else {
    // Runs over the surface's points, not the sheet's rows, so points beyond the last row get the
    // type as well.
    for (int i = 0; i < face->GetSize(); ++i) {
      showCell(i + 1);
      face->SetStrengthType(i, static_cast<std::uint16_t>(t));
    }
  }
}

}  // namespace qv
