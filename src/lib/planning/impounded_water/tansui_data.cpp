/*
 * Carries the water levels from input to result. MakeLevelRows expands the characteristic levels
 * into rising and falling rows, CheckConditions looks for gaps, and ApplyLevel writes one row into
 * a case together with the slope water built by LevelWater. Results come back into the rows as a
 * mesh or as plain values, from which SetReferenceLevel, GetResultCase and GetPrintCase read. The
 * case and site pointers are set from outside and not owned here, so they must outlive the calls
 * that use them. Serialize fixes the order of the stored fields, with the later layout appended
 * after the first.
 */
#include "lib/planning/impounded_water/tansui_data.h"

#include <algorithm>
#include <cmath>

#include "lib/base/archive.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/impounded_water/tansui_water.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"

using qv::site::IoDouble;
using qv::site::IoFlag;
using qv::site::IoInt;

// ---- CTansui ---------------------------------------------------------------------

CTansui::CTansui(const CTansui& o)
    : m_dLevel(o.m_dLevel),
      m_dLevel2(o.m_dLevel2),
      m_dRatio(o.m_dRatio),
      m_bPrint(o.m_bPrint),
      m_dMinFs(o.m_dMinFs),
      m_dMaxPr(o.m_dMaxPr),
      m_dMinFsE(o.m_dMinFsE),
      m_dMaxPrE(o.m_dMaxPrE),
      m_nMinFs(o.m_nMinFs),
      m_nMaxPr(o.m_nMaxPr),
      m_nMinFsE(o.m_nMinFsE),
      m_nMaxPrE(o.m_nMaxPrE),
      m_bCalculated(o.m_bCalculated),
      m_pMesh(o.m_pMesh ? std::make_unique<CRepMesh>(*o.m_pMesh) : nullptr) {}

// Everything is copied into tmp first, so if copying the mesh throws, this row is unchanged. A new
// field has to be added both to the copy constructor and to this list of swaps. The mesh is
// duplicated, never shared between rows.
CTansui& CTansui::operator=(const CTansui& o) {
  if (this != &o) {
    CTansui tmp(o);
    std::swap(m_dLevel, tmp.m_dLevel);
    std::swap(m_dLevel2, tmp.m_dLevel2);
    std::swap(m_dRatio, tmp.m_dRatio);
    std::swap(m_bPrint, tmp.m_bPrint);
    std::swap(m_bCalculated, tmp.m_bCalculated);
    std::swap(m_dMinFs, tmp.m_dMinFs);
    std::swap(m_dMaxPr, tmp.m_dMaxPr);
    std::swap(m_dMinFsE, tmp.m_dMinFsE);
    std::swap(m_dMaxPrE, tmp.m_dMaxPrE);
    std::swap(m_nMinFs, tmp.m_nMinFs);
    std::swap(m_nMaxPr, tmp.m_nMaxPr);
    std::swap(m_nMinFsE, tmp.m_nMinFsE);
    std::swap(m_nMaxPrE, tmp.m_nMaxPrE);
    std::swap(m_pMesh, tmp.m_pMesh);
  }
  return *this;
}

bool operator==(const CTansui& a, const CTansui& b) {
  // Two blanks count as equal, whatever invalid value each one holds.
  auto same = [](double x, double y) { return x == y || (!isvalids(x) && !isvalids(y)); };
  if (!same(a.m_dLevel, b.m_dLevel) || !same(a.m_dLevel2, b.m_dLevel2) || !same(a.m_dRatio, b.m_dRatio))
    return false;
  if (a.m_bPrint != b.m_bPrint || a.m_bCalculated != b.m_bCalculated) return false;
  // The four values are compared only for a specified slip surface. For an arc search they derive
  // from the mesh, whose points are compared below.
  if (a.m_bCalculated && (!same(a.m_dMinFs, b.m_dMinFs) || !same(a.m_dMaxPr, b.m_dMaxPr) ||
                          !same(a.m_dMinFsE, b.m_dMinFsE) || !same(a.m_dMaxPrE, b.m_dMaxPrE)))
    return false;
  // After this test and the next one both meshes exist, so the last line can dereference them.
  if ((a.m_pMesh == nullptr) != (b.m_pMesh == nullptr)) return false;
  if (!a.m_pMesh) return true;
  return a.m_pMesh->m_points == b.m_pMesh->m_points && a.m_nMinFs == b.m_nMinFs && a.m_nMaxPr == b.m_nMaxPr;
}

// Removes both kinds of result; the level's conditions and its print mark stay.
void CTansui::ClearResult() {
  m_pMesh.reset();
  m_bCalculated = 0;
  m_dMinFs = m_dMaxPr = m_dMinFsE = m_dMaxPrE = qv::kNoValue;
  m_nMinFs = m_nMaxPr = m_nMinFsE = m_nMaxPrE = -1;
}

void CTansui::SetResultMesh(std::unique_ptr<CRepMesh> mesh) {
  // Also sets m_bCalculated to 0, so a row with a mesh counts as calculated through the mesh
  // alone. A null mesh therefore just clears the row.
  ClearResult();
  m_pMesh = std::move(mesh);
  if (!m_pMesh) return;
  m_pMesh->FindExtremes();
  // Lists the points in mesh order, so the indices found by SetFsPr are positions in m_points.
  CRepResultArray all;
  for (auto& p : m_pMesh->m_points) all.push_back(&p);
  SetFsPr(&all);
}

// Replaces the extremes and indices only; the mesh and m_bCalculated are not touched. A null list
// leaves them blank with indices of -1.
void CTansui::SetFsPr(const CRepResultArray* results) {
  m_dMinFs = m_dMaxPr = m_dMinFsE = m_dMaxPrE = qv::kNoValue;
  m_nMinFs = m_nMaxPr = m_nMinFsE = m_nMaxPrE = -1;
  if (!results) return;
  // Ties keep the first in the given order.
  auto take = [](double v, bool least, double& best, int& at, int i) {
    if (!isvalids(v)) return;
    // The index, not the value, tells whether anything was taken yet. Least values 1.20, 1.05,
    // 1.05 end with 1.05 at index 1.
    if (at < 0 || (least ? v < best : v > best)) {
      best = v;
      at = i;
    }
  };
  for (int i = 0; i < static_cast<int>(results->size()); ++i) {
    const CRepMeshPoint* p = (*results)[static_cast<std::size_t>(i)];
    // A skipped entry still uses up its index, so the results remain positions in the given list.
    // Each of the four extremes may come from a different arc.
    if (!p || !p->IsValid()) continue;
    take(p->m_dFs, true, m_dMinFs, m_nMinFs, i);
    take(p->m_dPr, false, m_dMaxPr, m_nMaxPr, i);
    take(p->m_dFsE, true, m_dMinFsE, m_nMinFsE, i);
    take(p->m_dPrE, false, m_dMaxPrE, m_nMaxPrE, i);
  }
}

bool CTansui::IsComplete(bool falling) const {
  if (!isvalids(m_dLevel)) return false;
  return !falling || (isvalids(m_dLevel2) && isvalids(m_dRatio));
}

// Layout: docs/data-file-sections.md, "Impounded-water level".
void CTansui::Serialize(CArchive& ar) {
  IoDouble(ar, m_dLevel);
  IoDouble(ar, m_dLevel2);
  IoDouble(ar, m_dRatio);
  // When loading, this starting value is overwritten by the stored flag.
  int has = m_pMesh ? 1 : 0;
  IoFlag(ar, has, "impounded-water level result");
  if (ar.IsStoring()) {
    if (m_pMesh) m_pMesh->Serialize(ar);
    return;
  }
  // Loading into a row that held a result must not leave the old one behind.
  if (!has) {
    ClearResult();
    return;
  }
  auto mesh = std::make_unique<CRepMesh>();
  mesh->Serialize(ar);
  // The extremes are not stored with a mesh; they are worked out again here.
  SetResultMesh(std::move(mesh));
}

// ---- CTansuiData -----------------------------------------------------------------

bool operator==(const CTansuiData& a, const CTansuiData& b) {
  auto same = [](double x, double y) { return x == y || (!isvalids(x) && !isvalids(y)); };
  for (int i = 0; i < CTansuiData::kLevelCount; ++i)
    if (!(a.m_levels[i] == b.m_levels[i])) return false;
  for (int i = 0; i < 12; ++i)
    if (a.m_print[i] != b.m_print[i]) return false;
  // The fall method and the case and site pointers take no part in the comparison.
  return a.m_nMethod == b.m_nMethod && a.m_bQuake == b.m_bQuake && a.m_base == b.m_base && a.m_up == b.m_up &&
         a.m_down == b.m_down && a.m_nResidualMode == b.m_nResidualMode &&
         same(a.m_dRatio[0], b.m_dRatio[0]) && same(a.m_dRatio[1], b.m_dRatio[1]) &&
         a.m_residual[0] == b.m_residual[0] && a.m_residual[1] == b.m_residual[1];
}

bool CTansuiData::HasResult() const {
  for (const auto* v : {&m_up, &m_down})
    for (const CTansui& t : *v)
      if (t.IsCalculated()) return true;
  return false;
}

// Only the rows are cleared; the reference factor and level in the base settings stay until
// SetReferenceLevel runs.
void CTansuiData::ClearResult() {
  for (auto* v : {&m_up, &m_down})
    for (CTansui& t : *v) t.ClearResult();
}

void CTansuiData::SetReferenceLevel() {
  // Blanked before the method test, so that the fill-dam methods end without a reference.
  m_base.refFs = m_base.refLevel = qv::kNoValue;
  if (!IsTansuiStandardWater()) return;
  for (const auto* v : {&m_up, &m_down})
    for (const CTansui& t : *v)
      if (isvalids(t.m_dMinFs) && (!isvalids(m_base.refFs) || t.m_dMinFs < m_base.refFs)) {
        m_base.refFs = t.m_dMinFs;
        m_base.refLevel = t.m_dLevel;
      }
}

std::string CTansuiData::CheckConditions() const {
  if (m_nMethod < 0 || m_nMethod > 5) return "計算式を選択してください。";
  if (m_up.empty() && m_down.empty()) return "湛水標高を入力してください。";
  for (const CTansui& t : m_up)
    if (!t.IsComplete(false)) return "上昇時の湛水標高に未入力の値があります。";
  for (const CTansui& t : m_down) {
    // The ratio is needed only when the falling water comes from it, not when residual lines are
    // used.
    const bool byRatio = m_nFallMethod == 0 && m_nResidualMode != 1;
    if (!isvalids(t.m_dLevel) || !isvalids(t.m_dLevel2) || (byRatio && !isvalids(t.m_dRatio)))
      return "下降時の湛水標高に未入力の値があります。";
    // Only a start below the end is refused here; equal elevations pass, whereas MakeLevelRows
    // requires a higher start.
    if (t.m_dLevel > t.m_dLevel2) return "下降時の湛水標高が下降前の標高より高くなっています。";
    // Rows hold percent, while the level records and the common ratio hold fractions.
    if (byRatio && (t.m_dRatio < 0 || t.m_dRatio > 100)) return "残留率は 0 ～ 100 % で入力してください。";
  }
  if (!isvalids(m_base.plannedFsN) || m_base.plannedFsN <= 0) return "計画安全率（常時）を入力してください。";
  if (m_bQuake && (!isvalids(m_base.plannedFsE) || m_base.plannedFsE <= 0))
    return "計画安全率（地震時）を入力してください。";
  return {};
}

void CTansuiData::ApplyLevel(const CTansui& level, bool falling, CCase* c, const CConditionList* list,
                             int fallMethod) const {
  if (!c) return;
  c->m_nCalcType = 1;
  c->m_nTansuiType = m_nMethod;
  c->m_bQuake = m_bQuake;
  c->m_dPlanFsN = m_base.plannedFsN;
  c->m_dPlanFsE = m_base.plannedFsE;
  const double kh = falling ? m_base.khDown : m_base.khUp;
  // A blank coefficient leaves the one the case already has.
  if (isvalids(kh)) c->m_dKh = kh;
  c->m_nWaterState = falling ? 2 : 1;
  // A fall from 110 to 95 gives level 1 = 110 and level 2 = 95; a rising row at 95 gives 95 for
  // both.
  c->m_dWaterLevel1 = falling ? level.m_dLevel2 : level.m_dLevel;
  c->m_dWaterLevel2 = level.m_dLevel;
  // Drops the water of an earlier level first, so that a call without a site does not leave it in
  // the case.
  c->SetCalcWaterLevel(nullptr);
  if (!list) return;
  c->SetCalcWaterLevel(LevelWater(level, falling, *c, list, fallMethod));
}

std::shared_ptr<CSpWaterLevel> CTansuiData::LevelWater(const CTansui& level, bool falling, const CCase& c,
                                                       const CConditionList* list, int fallMethod) const {
  using namespace qv::tansui;
  if (!list) return nullptr;
  const CShape* terrain = c.GetActiveShape(kKindTopograph, list);
  const CShape* ground = c.GetActiveShape(kKindWaterLevel, list);
  // A rising reservoir needs neither ratio nor residual lines.
  if (!falling) return RisingWater(terrain, ground, level.m_dLevel);
  // Either setting is enough to choose the residual lines, so a ratio is used only when both leave
  // it in force.
  if (fallMethod == 1 || m_nResidualMode == 1) {
    std::vector<Line> lines;
    // Fewer than two points make no line, so such entries count as not drawn.
    for (const ResidualLine& r : m_residual)
      if (r.points.size() >= 2) lines.push_back(r.points);
    // Without a drawn line of its own the case's water level is the line.
    if (lines.empty()) lines.push_back(LineOf(ground));
    return FallingWaterByLines(terrain, level.m_dLevel, lines, {m_dRatio[0], m_dRatio[1]});
  }
  // The row's 80 percent becomes 0.8, the fraction used from here on.
  const double ratio = level.m_dRatio / 100.0;
  if (!m_base.perStratum) return FallingWater(terrain, ground, level.m_dLevel2, level.m_dLevel, ratio);
  // Per stratum: the ratio of the stratum at mid-height of the drawdown
  // (just under the ground where the ground is lower), the common ratio
  // where no stratum with a ratio is found.
  auto* topo = dynamic_cast<const CSpTopograph*>(terrain);
  // With terrain of another type there are no polygons: the lookup below then yields the common
  // ratio and the list of breaks stays empty.
  const CShapeArray* polys = topo ? topo->GetPolyArray() : nullptr;
  const Line t = LineOf(terrain);
  const double mid = (level.m_dLevel2 + level.m_dLevel) / 2;
  // For a fall from 110 to 95 mid is 102.5. Ground at 105 gives 102.5, ground at 100 gives 99.99,
  // so the probe falls within the soil and not on its surface. Vertical terrain segments are
  // passed over, which avoids dividing by zero; beyond the terrain's ends mid stands in for the
  // ground.
  auto probeY = [&](double x) {
    double g = mid;
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
      if (x >= t[i].x && x <= t[i + 1].x && t[i + 1].x > t[i].x)
        g = t[i].y + (x - t[i].x) / (t[i + 1].x - t[i].x) * (t[i + 1].y - t[i].y);
    return std::min(mid, g - 0.01);
  };
  // Captures this function's locals by reference, so it must not be called after the function
  // returns.
  RatioAt at = [&](double x) {
    if (polys) {
      const CDPoint p(x, probeY(x));
      for (int i = 0; i < polys->GetSize(); ++i) {
        auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
        // Strata are tried in list order. One that contains the point but has no valid ratio does
        // not end the search; a later one may still answer.
        if (!s || !s->IsInside(p)) continue;
        // Properties attached to the stratum itself come before those the site holds under its ID.
        const CStratumProp* prop = s->GetPropPtr() ? s->GetPropPtr() : list->GetStratumProp(s->GetPropID());
        const double v = prop ? prop->GetValue(CStratumProp::kResidual) : qv::kNoValue;
        // Stored in percent and limited to 0 to 1, so an entry of 120 counts as 1.
        if (isvalids(v)) return std::clamp(v / 100.0, 0.0, 1.0);
      }
    }
    return ratio;
  };
  // The strata's vertices and where their edges cross mid-height.
  std::vector<double> breaks;
  if (polys)
    for (int i = 0; i < polys->GetSize(); ++i) {
      const auto& pts = polys->GetAt(i)->Points();
      for (std::size_t k = 0; k < pts.size(); ++k) {
        const CDPoint& a = pts[k];
        // The modulo joins the last vertex to the first, so the closing edge is examined too.
        const CDPoint& b = pts[(k + 1) % pts.size()];
        breaks.push_back(a.x);
        // An edge from (10, 100) to (20, 105) with mid 102.5 adds x = 15. A negative product means
        // the ends lie on opposite sides, so b.y - a.y cannot be zero.
        if ((a.y - mid) * (b.y - mid) < 0) breaks.push_back(a.x + (mid - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
  return FallingWater(terrain, ground, level.m_dLevel2, level.m_dLevel, ratio, at, breaks);
}

bool CTansuiData::GetResultCase(int level, CCase* out, bool falling) const {
  const auto& v = GetArray(falling ? 1 : 0);
  // On failure the output case is left untouched.
  if (!out || !m_pCase || level < 0 || level >= static_cast<int>(v.size())) return false;
  *out = *m_pCase;
  // Uses the stored site and fall method. The copy comes first because the level's fields must
  // overwrite those of the base case.
  ApplyLevel(v[static_cast<std::size_t>(level)], falling, out);
  return true;
}

// Layout: docs/data-file-sections.md, "Impounded-water data".
void CTansuiData::Serialize(CArchive& ar, int layout) {
  // Taken before the read, so that the error names the place where the method is stored.
  std::size_t at = ar.Position();
  IoInt(ar, m_nMethod);
  // Refuses an index outside the six methods while loading, before it can reach the rest of the
  // data.
  if (ar.IsLoading() && (m_nMethod < 0 || m_nMethod > 5))
    throw qv::ArchiveError("bad impounded-water method", at);
  IoFlag(ar, m_bQuake, "impounded-water seismic");
  IoDouble(ar, m_base.plannedFsN);
  IoDouble(ar, m_base.plannedFsE);
  for (auto* v : {&m_up, &m_down}) {
    if (ar.IsStoring()) {
      qv::site::WriteCount32(ar, static_cast<int>(v->size()));
    } else {
      // Fills the list with fresh rows, so nothing of the former contents survives in fields that
      // layout 1 does not store.
      v->assign(static_cast<std::size_t>(qv::site::ReadCount32(ar, kMaxLevels, 28, "impounded-water levels")),
                {});
    }
    for (CTansui& t : *v) t.Serialize(ar);
  }
  // Loading layout 1 stops here, and the members below keep the values they had.
  if (layout < 2) return;
  for (auto* v : {&m_up, &m_down})
    for (CTansui& t : *v) {
      IoFlag(ar, t.m_bPrint, "impounded-water row print");
      // Has to follow the rows' own Serialize, which resets this flag and the values when loading.
      // The four values are present only when the flag is set.
      IoFlag(ar, t.m_bCalculated, "impounded-water row result");
      if (t.m_bCalculated)
        for (double* d : {&t.m_dMinFs, &t.m_dMaxPr, &t.m_dMinFsE, &t.m_dMaxPrE}) IoDouble(ar, *d);
    }
  for (double* d : {&m_base.khUp, &m_base.khDown, &m_base.refFs, &m_base.refLevel}) IoDouble(ar, *d);
  IoFlag(ar, m_base.perStratum, "impounded-water per stratum");
  for (LevelRecord& r : m_levels) {
    for (double* d : {&r.elevation, &r.from, &r.step, &r.ratio}) IoDouble(ar, *d);
    IoFlag(ar, r.rise, "impounded-water mark");
    IoFlag(ar, r.fall, "impounded-water mark");
    IoFlag(ar, r.between, "impounded-water mark");
  }
  IoFlag(ar, m_nResidualMode, "impounded-water residual mode");
  IoDouble(ar, m_dRatio[0]);
  IoDouble(ar, m_dRatio[1]);
  for (ResidualLine& line : m_residual) {
    qv::site::IoString(ar, line.name);
    if (ar.IsStoring()) {
      qv::site::WriteCount32(ar, static_cast<int>(line.points.size()));
    } else {
      line.points.assign(
          static_cast<std::size_t>(qv::site::ReadCount32(ar, 100000, 16, "residual line points")), {});
    }
    for (CDPoint& p : line.points) {
      qv::site::IoValue(ar, p.x, "residual line point");
      qv::site::IoValue(ar, p.y, "residual line point");
    }
  }
  for (int& v : m_print) IoFlag(ar, v, "impounded-water print item");
}

double CTansuiData::RatioFrom(double from) const {
  // The tolerance lets a start elevation match its record despite rounding. A record at that
  // elevation without a ratio is passed over, and the common ratio returned at the end may itself
  // be blank.
  for (const LevelRecord& r : m_levels)
    if (isvalids(r.elevation) && std::abs(r.elevation - from) < 1e-9 && isvalids(r.ratio)) return r.ratio;
  return m_dRatio[0];
}

// Rows are built in local lists and moved into place only after every check, so a failure leaves
// the present rows and their results as they were. Success replaces them with new rows without
// results and with the print mark at its default.
bool CTansuiData::MakeLevelRows(std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  const LevelRecord& top = m_levels[0];
  if (!isvalids(top.elevation)) return fail("最高水位の標高を入力してください。");
  std::vector<CTansui> up, down;
  // Adds the rows for one elevation according to the marks of record r and returns a message,
  // empty when all is well. k serves the message and bars a fall to the highest level itself.
  auto add = [&](double e, const LevelRecord& r, int k) -> std::string {
    if (r.rise) {
      CTansui t;
      t.m_dLevel = t.m_dLevel2 = e;
      up.push_back(t);
    }
    if (r.fall && k > 0) {
      const double from = isvalids(r.from) ? r.from : top.elevation;
      // The negated form also refuses a NaN.
      if (!(from > e)) return std::string(kLevelNames[k]) + "の下降開始標高は水位より高くしてください。";
      const double ratio = RatioFrom(from);
      // The range of the ratio matters only where it will be used: not with drawn lines, nor when
      // each stratum brings its own.
      const bool byRatio = m_nResidualMode != 1;
      if (byRatio && !m_base.perStratum && (!isvalids(ratio) || ratio < 0 || ratio > 1))
        return "残留率は 0 ～ 1 で入力してください。";
      CTansui t;
      t.m_dLevel = e;
      t.m_dLevel2 = from;
      // A fraction of 0.8 becomes 80 percent. A blank one, possible where it is not required,
      // becomes 0, so the row does not count as incomplete.
      t.m_dRatio = isvalids(ratio) ? ratio * 100.0 : 0.0;
      down.push_back(t);
    }
    return {};
  };
  // Index of the nearest filled record above. Blank records are skipped, so order and steps refer
  // to the last level actually given.
  int above = 0;
  for (int k = 0; k < kLevelCount; ++k) {
    const LevelRecord& r = m_levels[k];
    if (!isvalids(r.elevation)) continue;
    // Elevations must fall strictly from record to record; the count of intermediate levels below
    // relies on a positive difference.
    if (k > 0 && !(r.elevation < m_levels[above].elevation))
      return fail(std::string(kLevelNames[k]) + "の標高は" + kLevelNames[above] + "より低くしてください。");
    // Intermediate levels of the step above, from just above this level.
    const LevelRecord& u = m_levels[above];
    if (k > 0 && r.between && isvalids(u.step) && u.step > 0) {
      // From 110 down to 100 with step 3: 10 / 3 rounds up to 4, less one gives 3 rows, at 109,
      // 106 and 103, counted up from the lower level. With step 5 the result is 1 row at 105; the
      // 1e-9 keeps rounding from adding a row on top of the upper level.
      const int n = static_cast<int>(std::ceil((u.elevation - r.elevation) / u.step - 1e-9)) - 1;
      // Checked before the loop, so a tiny step does not build a huge list first.
      if (n > kMaxLevels) return fail(std::string(kLevelNames[above]) + "の刻み幅が小さすぎます。");
      for (int i = n; i >= 1; --i)
        if (auto m = add(r.elevation + i * u.step, r, k); !m.empty()) return fail(m);
    }
    // The level itself follows its intermediate levels and uses the same marks.
    if (auto m = add(r.elevation, r, k); !m.empty()) return fail(m);
    above = k;
  }
  // Several spans that each pass the check above may still exceed the limit together.
  if (up.size() > kMaxLevels || down.size() > kMaxLevels)
    return fail("湛水標高の段数が多すぎます (50 段まで)。");
  // Rising rows run from the lowest level up and falling rows from the highest down, the order in
  // which the reservoir passes them.
  std::sort(up.begin(), up.end(), [](const CTansui& a, const CTansui& b) { return a.m_dLevel < b.m_dLevel; });
  std::sort(down.begin(), down.end(),
            [](const CTansui& a, const CTansui& b) { return a.m_dLevel > b.m_dLevel; });
  if (up.empty() && down.empty()) return fail("計算する水位を選択してください。");
  m_up = std::move(up);
  m_down = std::move(down);
  return true;
}

int CTansuiData::GetPrintCase(int j, CCase* out, bool falling, bool* rising) const {
  // Set before the range check, so the direction is given even for a row that does not exist.
  if (rising) *rising = !falling;
  const auto& v = GetArray(falling ? 1 : 0);
  if (j < 0 || j >= static_cast<int>(v.size())) return 0;
  const CTansui& t = v[static_cast<std::size_t>(j)];
  // The case is filled last, only for a calculated and marked row; without a base case the answer
  // is 0 as well.
  return t.IsCalculated() && t.m_bPrint && GetResultCase(j, out, falling) ? 1 : 0;
}

int CTansuiData::CreatePeculiarData(bool, CSliceList& slices, std::vector<void*>*, CCase* c,
                                    const CConditionList* list) const {
  // The case should already have been through ApplyLevel, since neither the direction nor the
  // extra data is used here.
  if (!c || !list) return -1;
  return slices.SetSliceArray(list, c);
}

std::string TansuiMethodName(int method) {
  // Even entries are the reference-water-surface methods and odd ones the fill-dam methods, the
  // parity that IsTansuiStandardWater and IsTansuiFilldam test. A change of order must keep it.
  static const char* const kNames[] = {"Fellenius法 - 基準水面法",
                                       "Fellenius法 - フィルダム法",
                                       "修正Fellenius法 - 基準水面法",
                                       "修正Fellenius法 - フィルダム法",
                                       "修正Fellenius法(道路土工) - 基準水面法",
                                       "修正Fellenius法(道路土工) - フィルダム法"};
  // The limit of 5 must match the table's length, and the same range is tested in CheckConditions
  // and Serialize.
  return method >= 0 && method <= 5 ? kNames[method] : "";
}

std::string TansuiFallMethodName(int value) {
  if (value == 0) return "残留間隙水圧の残留率を設定";
  if (value == 1) return "残留水位ラインを設定";
  return {};
}
