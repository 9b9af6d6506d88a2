// The shape exports: the current case's shapes by kind, shapes from the
// caller's points, the stratum polygons of the active terrain, the case
// record and the working slip surface.
#include <cmath>
#include <cstring>

#include "lib/base/cp932.h"
#include "lib/engine/slice_list.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "modelexchange/exchange_state.h"

namespace qv::mx {

namespace {

// Stops at the first NaN or infinity. A count of 0 passes, so callers that need points must check
// that themselves.
bool AllFinite(int count, const double* x, const double* y) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
  return true;
}

// Name of a stratum polygon: its bound property's stratum name (the soil
// name when that is empty), else the polygon's own name.
std::string PolygonName(const CShape* s) {
  // A shape of another class, or a stratum with no property bound, falls through to its own name.
  // The shape itself must not be null.
  const auto* st = dynamic_cast<const CSpStratum*>(s);
  if (const CStratumProp* p = st ? st->GetPropPtr() : nullptr) {
    if (!p->m_strName.empty()) return p->m_strName;
    if (!p->m_strSoilName.empty()) return p->m_strSoilName;
  }
  return s->GetName();
}

}  // namespace

// Null when there is no current case or when its active terrain shape is not a CSpTopograph. The
// terrain belongs to the site; callers only borrow it.
CSpTopograph* ExchangeState::ActiveTerrain() const {
  CCase* c = Current();
  return c ? dynamic_cast<CSpTopograph*>(c->GetActiveShape(kKindTopograph, site_.get())) : nullptr;
}

// Null means no case, no active terrain or no polygon array yet, which differs from an array with
// no entries: GetShapeCount gives -1 for the first and 0 for the second.
const CShapeArray* ExchangeState::PolygonList() const {
  const CSpTopograph* t = ActiveTerrain();
  return t ? t->GetPolyArray() : nullptr;
}

// False means the kind cannot be listed now; true with an empty list means it has no shapes. The
// pointers in the list are borrowed, so they must not outlive a change to the shapes.
bool ExchangeState::ShapeList(int kind, std::vector<const CShape*>& out) const {
  out.clear();
  CCase* c = Current();
  if (!c) return false;
  // Handled before the range test because the polygon kind lies above kKindSlideFace. Kinds 4 and
  // 5 then fail that test and are refused.
  if (kind == kKindPolygon) {
    const CShapeArray* polys = PolygonList();
    if (!polys) return false;
    for (int i = 0; i < polys->GetSize(); ++i) out.push_back(polys->GetAt(i));
    return true;
  }
  if (kind < 0 || kind > kKindSlideFace) return false;
  std::vector<CShape*> active;
  c->GetShapeActiveList(kind, site_.get(), active);
  out.assign(active.begin(), active.end());
  return true;
}

// The index counts within the list ShapeList builds for the current case, not within the site. An
// index returned by AddShape is a place in the site's array or the terrain's polygon array, so the
// two need not match.
const CShape* ExchangeState::ShapeAt(int kind, int index) const {
  std::vector<const CShape*> list;
  if (!ShapeList(kind, list) || index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

int ExchangeState::GetShapeCount(int kind) const {
  std::vector<const CShape*> list;
  return ShapeList(kind, list) ? static_cast<int>(list.size()) : -1;
}

int ExchangeState::GetCoordinats(int kind, int index, double* x, double* y, int* style,
                                 int* strengthType) const {
  const CShape* s = ShapeAt(kind, index);
  if (!s) return -1;
  const int n = s->GetSize();
  // Only slip surfaces carry styles and strength types. For other kinds this stays null and the
  // caller's two arrays keep their contents.
  const auto* face = s->WhatKind() == kKindSlideFace ? dynamic_cast<const CSpSlideFace*>(s) : nullptr;
  for (int i = 0; i < n; ++i) {
    const CDPoint* p = s->GetAt(i);
    if (x) x[i] = p->x;
    if (y) y[i] = p->y;
    if (face && style) style[i] = face->GetStyle(i);
    if (face && strengthType) strengthType[i] = face->GetStrengthType(i);
  }
  return n;
}

std::string ExchangeState::ShapeName(int kind, int index) const {
  const CShape* s = ShapeAt(kind, index);
  if (!s) return {};
  return kind == kKindPolygon ? PolygonName(s) : s->GetName();
}

int ExchangeState::GetShapeName(int kind, int index, char* name) const {
  // Checked apart from the name, because ShapeName gives an empty text both for a missing shape
  // and for one without a name.
  if (!ShapeAt(kind, index)) return 0;
  if (name) {
    const std::string bytes = Utf8ToCp932(ShapeName(kind, index));
    // The size is known only after conversion to CP932. One byte more is copied for the
    // terminating zero, and nothing is cut to a length.
    std::memcpy(name, bytes.c_str(), bytes.size() + 1);
  }
  return 1;
}

int ExchangeState::AddShape(int kind, int count, const double* x, const double* y) {
  if (!site_) return -1;
  if (kind != kKindTopograph && kind != kKindStratumLine && kind != kKindWaterLevel && kind != kKindPolygon)
    return -1;
  // All input is checked before anything is created, so a refused call leaves site and case as
  // they were. A count of 0 with valid pointers is accepted and gives a shape without points.
  if (count < 0 || !x || !y || !AllFinite(count, x, y)) return -1;
  std::unique_ptr<CShape> shape = CreateShapeOfKind(kind == kKindPolygon ? kKindStratum : kind);
  if (kind == kKindStratumLine) shape->SetName("地層境界");
  else if (kind != kKindPolygon) shape->SetName(site_->GetNewName(kind));
  shape->SetSize(count);
  for (int i = 0; i < count; ++i) shape->SetAt(i, CDPoint(x[i], y[i]));

  int index = -1;
  if (kind == kKindPolygon) {
    // Polygons hang on a terrain, not on the site directly. The site's first terrain takes them,
    // and one without points is created when there is none.
    auto* terrain = dynamic_cast<CSpTopograph*>(site_->GetShape(kKindTopograph, 0));
    if (!terrain) {
      auto t = std::make_unique<CSpTopograph>();
      t->SetName(site_->GetNewName(kKindTopograph));
      terrain = t.get();
      site_->Add(std::move(t));
    }
    if (!terrain->GetPolyArray()) terrain->SetPolyArray(std::make_unique<CShapeArray>());
    index = terrain->GetPolyArray()->Add(std::move(shape));
  } else {
    index = site_->GetShapeArrayPtr(kind)->Add(std::move(shape));
  }
  // Cases read from a file but none chosen: the shape joins the site only.
  if (!cases_.empty() && current_ < 0) return index;
  // Reached when a case is chosen or when there are no cases at all. The shape has already joined
  // the site, so the case is adjusted to the new contents before the shape is switched on by its
  // index.
  CCase* c = EnsureCase();
  c->AdjustDatasize(site_.get());
  // The first terrain is made active because PolygonList looks only at the active one; otherwise
  // the new polygon could not be read back.
  if (kind == kKindPolygon) c->SetActive(kKindTopograph, 0, true);
  // Stratum lines are active together; the other kinds one at a time.
  else c->SetActive(kind, index, kind != kKindStratumLine);
  return index;
}

int ExchangeState::BuildPolygon(bool roundEdge, double bottom) {
  CSpTopograph* terrain = ActiveTerrain();
  if (!terrain) return -1;
  CShapeArray input;
  // The array owns what it holds, so it gets clones and the site keeps its originals. The terrain
  // goes in first, followed by all stratum lines of the site, active or not.
  input.Add(terrain->Clone());
  for (int i = 0; i < site_->GetShapeSize(kKindStratumLine); ++i)
    input.Add(site_->GetShape(kKindStratumLine, i)->Clone());
  CShape::small_limit = 0.0;
  // The old polygons go before the new ones are built. If the build yields nothing, the terrain is
  // left without a polygon list and GetShapeCount for kind 6 gives -1.
  terrain->SetPolyArray(nullptr);
  std::unique_ptr<CShapeArray> polys =
      roundEdge ? input.CreatePolygon_RoundEdge() : input.CreatePolygon(bottom);
  if (!polys) return -1;
  const int n = polys->GetSize();
  terrain->SetPolyArray(std::move(polys));
  return n;
}

int ExchangeState::CreatePolygon(double bottom) {
  // A bottom that is no number means "below everything".
  return BuildPolygon(false, std::isfinite(bottom) ? bottom : kNoValue);
}

// The bottom is only a filler here: the round-edge branch of BuildPolygon does not read it.
int ExchangeState::CreatePolygonRoundEdge() { return BuildPolygon(true, kNoValue); }

int ExchangeState::GetPolyInner(int index, double* x, double* y) const {
  const CShapeArray* polys = PolygonList();
  const CShape* s = polys ? polys->GetAt(index) : nullptr;
  if (!s || s->GetSize() < 3) return 0;
  const CDPoint p = s->CalcInnerPoint();
  if (x) *x = p.x;
  if (y) *y = p.y;
  return 1;
}

// Searches from the last polygon to the first, so where polygons overlap the later one wins: a
// point inside 1 and 4 gives 4.
int ExchangeState::FindPolygon(double x, double y) const {
  const CShapeArray* polys = PolygonList();
  if (!polys || !std::isfinite(x) || !std::isfinite(y)) return -1;
  for (int i = polys->GetSize() - 1; i >= 0; --i)
    if (polys->GetAt(i)->PolyRgn(CDPoint(x, y))) return i;
  return -1;
}

// The segment is itself a shape that starts with its two ends and gains a point at each cut, so
// the result includes the ends. With x and y null the call only counts, which tells the caller how
// large the arrays must be.
int ExchangeState::GetCrossPointsByPolygon(double x1, double y1, double x2, double y2, double* x,
                                           double* y) const {
  const CShapeArray* polys = PolygonList();
  if (!polys) return -1;
  CShape seg;
  seg.Add(CDPoint(x1, y1));
  seg.Add(CDPoint(x2, y2));
  for (int i = 0; i < polys->GetSize(); ++i) seg.InsCrossPoint(polys->GetAt(i), false);
  // Neighbouring polygons can both cut the segment on their common edge; points within the
  // tolerance are merged so that such a cut is not reported twice.
  seg.DelSamePoint(0.00001);
  for (int i = 0; i < seg.GetSize(); ++i) {
    if (x) x[i] = seg.GetAt(i)->x;
    if (y) y[i] = seg.GetAt(i)->y;
  }
  return seg.GetSize();
}

// Success is 0 here and failure -1, unlike the exports that return 1 for success. The record is
// untouched on failure, as all checks come before the first write.
int ExchangeState::GetTisoProperty(QklvTisoRecord* out, int index) const {
  const CShapeArray* polys = PolygonList();
  const auto* st = polys ? dynamic_cast<const CSpStratum*>(polys->GetAt(index)) : nullptr;
  const CStratumProp* prop = st ? st->GetPropPtr() : nullptr;
  if (!prop || !out) return -1;
  CopyCp932Field(out->text0, sizeof out->text0, st->GetPropString(0));
  CopyCp932Field(out->name, sizeof out->name, PolygonName(st));
  out->color = st->GetPropColor();
  out->gammaSat = st->GetPropValue(2);
  out->gammaT = st->GetPropValue(3);
  out->phi = st->GetPropValue(4);
  out->cohesion = st->GetPropValue(5);
  out->value6 = st->GetPropValue(6);
  out->value7 = st->GetPropValue(7);
  out->value8 = st->GetPropValue(8);
  out->strengthIncrease = prop->m_bStrengthIncrease;
  return 0;
}

bool ExchangeState::GetCasePac(QklvCaseRecord* out) const {
  const CCase* c = Current();
  if (!c || !out) return false;
  CopyCp932Field(out->caseName, sizeof out->caseName, c->GetCaseName());
  CopyCp932Field(out->lineName, sizeof out->lineName, site_->m_strLineName);
  CopyCp932Field(out->remarks, sizeof out->remarks, site_->m_strRemarks);
  out->xLeft = site_->m_dXMin;
  out->xRight = site_->m_dXMax;
  out->yTop = site_->m_dYMax;
  out->yBottom = site_->m_dYMin;
  // This value, the regular slice width, nu0 and ganmaW come from class-wide members, not from the
  // case object, so they are the same whichever case is current.
  out->siUnit = CUnitFilter::IsEnableSIUnit();
  out->regDistOn = CSliceList::m_bEnRegDist;
  out->regDist = CSliceList::m_regDist;
  out->nu0 = CCase::GetNU0();
  out->fitWtoG = site_->GetFitWtoG();
  out->isBunbo = c->GetIsBunbo();
  out->ganmaW = CCase::GetGanmaW();
  out->repeatSetting = c->IsRepeatCaseSetting();
  return true;
}

int ExchangeState::SetSlideShape(int count, const double* x, const double* y, const int* style) {
  if (count < 0 || !x || !y || !style || !AllFinite(count, x, y)) return 0;
  auto face = std::make_unique<CSpSlideFace>();
  face->SetSize(count);
  for (int i = 0; i < count; ++i) {
    face->SetAt(i, CDPoint(x[i], y[i]));
    face->SetStyle(i, style[i]);
  }
  // The draw object is made from the slip surface, so it is dropped before the surface it was made
  // from is replaced. Keep this order.
  drawObj_.reset();
  slip_ = std::move(face);
  drawObj_ = CSlideDrawObj::CreateDrawObj(*slip_);
  return drawObj_ ? 1 : 0;
}

// Works on a copy, so the caller keeps its surface and may change it afterwards. Null clears the
// working slip, after which GetSlidePointsCount gives -1.
void ExchangeState::SetWorkingSlip(const CSpSlideFace* face) {
  drawObj_.reset();
  slip_.reset();
  if (!face) return;
  slip_ = std::make_unique<CSpSlideFace>();
  slip_->Copy(face);
  drawObj_ = CSlideDrawObj::CreateDrawObj(*slip_);
}

int ExchangeState::GetSlidePointsCount() const { return drawObj_ ? drawObj_->GetSize() : -1; }

int ExchangeState::GetSlidePoint(int index, double* x, double* y, int* isArc, double* arc) const {
  const CDPoint* p = drawObj_ ? drawObj_->GetAt(index) : nullptr;
  if (!p) return 0;
  if (x) *x = p->x;
  if (y) *y = p->y;
  const CArc* a = drawObj_->ArcOfPoint(index);
  if (isArc) *isArc = a ? 1 : 0;
  // For a point on an arc the caller's array must hold five doubles: centre x, centre y, radius,
  // start and end. For other points it is left as it was, so isArc has to be read first.
  if (a && arc) {
    arc[0] = a->m_center.x;
    arc[1] = a->m_center.y;
    arc[2] = a->m_dR;
    arc[3] = a->m_dStart;
    arc[4] = a->m_dEnd;
  }
  return 1;
}

}  // namespace qv::mx
