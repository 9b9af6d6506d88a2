// The CAD insert steps: entities as points, layers, transform, automatic
// bottom, slip-surface assembly and import.
#include "modelexchange/cad_insert.h"

#include <algorithm>
#include <cmath>

#include "lib/cad/h_zv5gen2.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/exchange_state.h"

namespace qv::mx {

namespace {

// Start value for the minimum and maximum searches; a minimum still at this value afterwards means
// that no point was seen.
constexpr double kBig = 9e32;
// The full turn an arc's end angle is raised by when it lies below its start.
constexpr double kTurn = 6.2831853;

bool EndsWithDxf(const std::string& path) {
  if (path.size() < 3) return false;
  const std::string tail = path.substr(path.size() - 3);
  return tail == "dxf" || tail == "DXF";
}

}  // namespace

// ---- CCadPolyline ----

void CCadPolyline::FromEntity(const CadEntityRecord& r) {
  // The type is kept for every entity, but other types leave both arrays empty, so callers test
  // Count() before they use points.
  type_ = r.type;
  x_.clear();
  y_.clear();
  if (r.type == kPolyline && r.x && r.y && r.pointCount > 0) {
    x_.assign(r.x, r.x + r.pointCount);
    y_.assign(r.y, r.y + r.pointCount);
  } else if (r.type == kArc) {
    const double a0 = r.startAngle;
    double a1 = r.endAngle;
    // With start 6.0 and end 1.0 the end becomes 7.2831853 and the middle 6.64, which lies on the
    // arc; without the turn the middle would be 3.5, on the opposite side.
    if (a1 < a0) a1 += kTurn;
    for (double a : {a0, (a0 + a1) / 2, a1}) {
      x_.push_back(r.centerX + r.radius * std::cos(a));
      y_.push_back(r.centerY + r.radius * std::sin(a));
    }
  }
}

// Looks at the two end points only, so the result does not depend on the drawing direction: x
// values 0, 12, 10 give 0 here and 10 from MaxEndX.
double CCadPolyline::MinEndX() const { return x_.empty() ? kBig : std::min(x_.front(), x_.back()); }
double CCadPolyline::MaxEndX() const { return x_.empty() ? -kBig : std::max(x_.front(), x_.back()); }

double CCadPolyline::MinY() const {
  double v = kBig;
  for (double y : y_) v = std::min(v, y);
  return v;
}

double CCadPolyline::MaxY() const {
  double v = -kBig;
  for (double y : y_) v = std::max(v, y);
  return v;
}

void CCadPolyline::Reverse() {
  std::reverse(x_.begin(), x_.end());
  std::reverse(y_.begin(), y_.end());
}

// ---- CadInsertLogic ----

CadInsertLogic::CadInsertLogic(CH_Zv5Gen2& control, const CadInsertOptions& opts)
    : options(opts), control_(control) {
  choices_.push_back(kNoLayer);
}

CadInsertLogic::~CadInsertLogic() = default;

std::string CadInsertLogic::CheckScale(double value) {
  if (std::isfinite(value) && value >= kMinScale && value <= kMaxScale) return {};
  return "倍率: 1e-08 から 10000000 までの値を入力してください。";
}

std::string CadInsertLogic::FileFilter(bool extended) {
  if (!extended) return "ZORVIK5 ﾌｧｲﾙ(*.zvk)|*.zvk|DXF ﾌｧｲﾙ(*.dxf)|*.dxf|全てのﾌｧｲﾙ(*.*)|*.*||";
  return "ZORVIK5 ﾌｧｲﾙ(*.zvk)|*.zvk|DXF ﾌｧｲﾙ(*.dxf)|*.dxf|SXF ﾌｧｲﾙ (*.sfc)|*.sfc|"
         "STEP AP202 ﾌｧｲﾙ (*.p21)|*.p21|全てのﾌｧｲﾙ(*.*)|*.*||";
}

std::string CadInsertLogic::OpenDrawing(const std::string& path) {
  if (EndsWithDxf(path)) control_.SetBlockPlacement(0, 0.0, 0.0, 0.0, 0.0);
  else control_.SetBlockPlacement(1, 0.0, 0.0, 0.0, 0.0);
  const cad::FileResult r = control_.OpenFile(path);
  // A refused open returns before any field changes, so the layer choices and notes still describe
  // the previous drawing.
  if (!r.ok) return r.Message();
  readNote_ = r.note;
  choices_.assign(1, kNoLayer);
  for (short n = 0; n < 256; ++n) {
    long count = 0;
    std::string name = control_.GetLayerName(n, &count);
    // Layers without entities are skipped, so a position in choices_ is not a layer number.
    if (count > 0) choices_.push_back(std::move(name));
  }
  // The chosen names belonged to the previous drawing, and so did the extents.
  for (std::string& l : layer) l = kNoLayer;
  hasExtents_ = false;
  notice_ = OwnDrawingNotice(*this, control_.Drawing());
  return {};
}

std::vector<CCadPolyline> CadInsertLogic::ReadLayer(const std::string& name, short mode, int maxEntities,
                                                    bool stopShort) const {
  std::vector<CCadPolyline> out;
  CadEntityRecord rec;
  long n = control_.GetLayerEntityCount(&rec, mode, name);
  if (maxEntities > 0) n = std::min<long>(n, maxEntities);
  for (long i = 0; i < n; ++i) {
    control_.GetEntity(i, &rec);
    CCadPolyline p;
    // FromEntity copies the coordinates, so the returned points do not depend on the record
    // released below.
    p.FromEntity(rec);
    // Leaves the loop rather than the function, so the entities are still released.
    if (stopShort && p.Count() < 2) break;
    out.push_back(std::move(p));
  }
  control_.ReleaseEntities(&rec);
  return out;
}

// With shift set, minX_ 100, scale 0.001 and x0 5, a drawing x of 2100 becomes 7; without shift it
// becomes 2.1. The shift relies on the minimum that FindExtents stored.
double CadInsertLogic::CadToModelX(double x) const { return shift ? (x - minX_) * scale + x0 : x * scale; }
double CadInsertLogic::CadToModelY(double y) const { return shift ? (y - minY_) * scale + y0 : y * scale; }

bool CadInsertLogic::ComputeAutoBottom() {
  double lo = kBig, hi = -kBig;
  for (int role = 0; role < kRoleCount; ++role) {
    // Terrain and water count with their first entity only, as in Import; 0 means no limit.
    const int most = role == kRoleTerrain || role == kRoleWater ? 1 : 0;
    for (const CCadPolyline& p : ReadLayer(layer[role], 0, most, true)) {
      lo = std::min(lo, p.MinY());
      hi = std::max(hi, p.MaxY());
    }
  }
  if (lo >= kBig) return false;
  // Half the drawing's height below its lowest point, cut toward zero: lo -5 and hi 16 give -15.5,
  // hence -15 at scale 1 without shift.
  const double b = std::trunc(CadToModelY(lo - 0.5 * (hi - lo)));
  if (!std::isfinite(b)) return false;
  bottom = b;
  return true;
}

std::unique_ptr<CSpSlideFace> CadInsertLogic::BuildSlipSurface(const std::string& layerName) const {
  std::vector<CCadPolyline> lines;
  for (CCadPolyline& p : ReadLayer(layerName, -1, 0, false))
    if ((p.Type() == CCadPolyline::kPolyline || p.Type() == CCadPolyline::kArc) && p.Count() > 0)
      lines.push_back(std::move(p));
  if (lines.empty()) return nullptr;
  // Each piece must run left to right before joining; the count test above makes front() and
  // back() valid.
  for (CCadPolyline& p : lines)
    if (p.X().back() < p.X().front()) p.Reverse();
  // Exchange sort on the left end; equal keys never change places.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j)
      if (lines[i].MinEndX() > lines[j].MinEndX()) std::swap(lines[i], lines[j]);

  auto face = std::make_unique<CSpSlideFace>();
  double lastX = -999.9, lastY = -999.9;
  int idx = -1;
  for (const CCadPolyline& p : lines) {
    const bool arc = p.Type() == CCadPolyline::kArc;
    for (int j = 0; j < p.Count(); ++j) {
      const double x = p.X()[static_cast<std::size_t>(j)], y = p.Y()[static_cast<std::size_t>(j)];
      // Compares with the last point visited, in drawing units: a piece starting at (10.0005, 5)
      // after one ending at (10, 5) adds no second point.
      const bool append = std::fabs(x - lastX) > 0.001 || std::fabs(y - lastY) > 0.001;
      if (append) idx = face->Add(CDPoint(x, y));
      lastX = x;
      lastY = y;
      if (idx < 0) continue;
      // Style 1 marks the point where an arc starts. A line (0,10), (5,5) followed by an arc from
      // (5,5) gives the styles 0, 1, 0, 0.
      if (append || j > 0) face->SetStyle(idx, arc && j == 0 ? 1 : 0);
      // An arc that starts on the point before marks that shared point.
      else if (arc) face->SetStyle(idx, 1);
    }
  }
  return face;
}

void CadInsertLogic::Import(ExchangeState& state) const {
  state.Init();
  for (int role : {kRoleTerrain, kRoleStrata, kRoleWater}) {
    const int most = role == kRoleStrata ? 0 : 1;
    for (CCadPolyline& p : ReadLayer(layer[role], 1, most, false)) {
      if (p.Count() == 0) continue;  // neither polyline nor arc
      for (double& x : p.X()) x = CadToModelX(x);
      for (double& y : p.Y()) y = CadToModelY(y);
      state.AddShape(role, p.Count(), p.X().data(), p.Y().data());
    }
  }
  // Assembled in drawing coordinates and converted afterwards, so the joining tolerance does not
  // vary with the scale.
  if (std::unique_ptr<CSpSlideFace> face = BuildSlipSurface(layer[kRoleSlip])) {
    for (int i = 0; i < face->GetSize(); ++i) {
      CDPoint* pt = face->GetAt(i);
      pt->x = CadToModelX(pt->x);
      pt->y = CadToModelY(pt->y);
    }
    CConditionList* site = state.Site();
    face->SetName(site->GetNewName(kKindSlideFace));
    const int index = site->GetShapeArrayPtr(kKindSlideFace)->Add(std::move(face));
    if (CCase* c = state.EnsureCase()) {
      // The case's per-shape state has to cover the new surface before it can be made active.
      c->AdjustDatasize(site);
      c->SetActive(kKindSlideFace, index, true);
    }
    // The face was moved into the site's array, so it is fetched back from there.
    state.SetWorkingSlip(static_cast<const CSpSlideFace*>(site->GetShape(kKindSlideFace, 0)));
  }
  // Already a model coordinate, so it is not converted; Init leaves the old bottom in place, so it
  // is set even when no layer was chosen.
  state.SetModelBottom(bottom);
}

}  // namespace qv::mx
