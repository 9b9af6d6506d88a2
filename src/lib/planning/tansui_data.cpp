/*
 * Holds the conditions and results of reservoir levels, checks them, and turns a level into case
 * fields. CheckConditions vets the input; ApplyLevel then writes one level into a case and, for a
 * falling level given by a ratio, adds the line that ResidualWaterLine builds from the terrain.
 * Results come back through SetResultMesh, which owns the mesh and derives the extremes from it
 * with SetFsPr. Serialize writes conditions and meshes but not the extremes, which are worked out
 * anew on loading.
 */
#include "lib/planning/tansui_data.h"

#include <algorithm>
#include <cmath>

#include "lib/base/archive.h"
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
      m_dMinFs(o.m_dMinFs),
      m_dMaxPr(o.m_dMaxPr),
      m_dMinFsE(o.m_dMinFsE),
      m_dMaxPrE(o.m_dMaxPrE),
      m_nMinFs(o.m_nMinFs),
      m_nMaxPr(o.m_nMaxPr),
      m_nMinFsE(o.m_nMinFsE),
      m_nMaxPrE(o.m_nMaxPrE),
      m_pMesh(o.m_pMesh ? std::make_unique<CRepMesh>(*o.m_pMesh) : nullptr) {}

CTansui& CTansui::operator=(const CTansui& o) {
  if (this != &o) {
    // The copy, with its deep copy of the mesh, is made before anything here changes, so a failed
    // allocation leaves this level whole. The old mesh goes with tmp.
    CTansui tmp(o);
    std::swap(m_dLevel, tmp.m_dLevel);
    std::swap(m_dLevel2, tmp.m_dLevel2);
    std::swap(m_dRatio, tmp.m_dRatio);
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
  // Two values that are both invalid count as equal whatever they hold, so two blank levels match.
  auto same = [](double x, double y) { return x == y || (!isvalids(x) && !isvalids(y)); };
  if (!same(a.m_dLevel, b.m_dLevel) || !same(a.m_dLevel2, b.m_dLevel2) || !same(a.m_dRatio, b.m_dRatio)) return false;
  if ((a.m_pMesh == nullptr) != (b.m_pMesh == nullptr)) return false;
  // With no mesh on either side, the conditions alone decide.
  if (!a.m_pMesh) return true;
  return a.m_pMesh->m_points == b.m_pMesh->m_points && a.m_nMinFs == b.m_nMinFs && a.m_nMaxPr == b.m_nMaxPr;
}

void CTansui::ClearResult() {
  m_pMesh.reset();
  m_dMinFs = m_dMaxPr = m_dMinFsE = m_dMaxPrE = qv::kNoValue;
  m_nMinFs = m_nMaxPr = m_nMinFsE = m_nMaxPrE = -1;
}

// Takes ownership of the mesh; a null one just leaves the level without a result. The pointers are
// collected in the order of m_points, so the indices SetFsPr stores name positions in the mesh.
void CTansui::SetResultMesh(std::unique_ptr<CRepMesh> mesh) {
  ClearResult();
  m_pMesh = std::move(mesh);
  if (!m_pMesh) return;
  m_pMesh->FindExtremes();
  CRepResultArray all;
  for (auto& p : m_pMesh->m_points) all.push_back(&p);
  SetFsPr(&all);
}

// Scans once for the four extremes, each with its own index. With normal Fs values 1.30, 1.10 and
// 1.10 the least is 1.10 at index 1, because the later tie does not replace it. A null or empty
// list leaves the values at kNoValue and the indices at -1.
void CTansui::SetFsPr(const CRepResultArray* results) {
  m_dMinFs = m_dMaxPr = m_dMinFsE = m_dMaxPrE = qv::kNoValue;
  m_nMinFs = m_nMaxPr = m_nMinFsE = m_nMaxPrE = -1;
  if (!results) return;
  // Ties keep the first in the given order.
  auto take = [](double v, bool least, double& best, int& at, int i) {
    if (!isvalids(v)) return;
    // A negative index means nothing has been taken yet, so the first valid value wins without
    // being compared with kNoValue.
    if (at < 0 || (least ? v < best : v > best)) {
      best = v;
      at = i;
    }
  };
  for (int i = 0; i < static_cast<int>(results->size()); ++i) {
    const CRepMeshPoint* p = (*results)[static_cast<std::size_t>(i)];
    // Skipped entries still use up an index, which keeps the stored indices equal to positions in
    // the caller's list.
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
  int has = m_pMesh ? 1 : 0;
  IoFlag(ar, has, "impounded-water level result");
  if (ar.IsStoring()) {
    if (m_pMesh) m_pMesh->Serialize(ar);
    return;
  }
  if (!has) {
    ClearResult();
    return;
  }
  // The mesh is read into a local owner and handed over once complete; SetResultMesh then rebuilds
  // the extremes, which the archive section does not carry.
  auto mesh = std::make_unique<CRepMesh>();
  mesh->Serialize(ar);
  SetResultMesh(std::move(mesh));
}

// ---- CTansuiData -----------------------------------------------------------------

bool operator==(const CTansuiData& a, const CTansuiData& b) {
  // Compares what Serialize stores; the fall method and the case and site pointers are left out,
  // being set from outside for a calculation.
  return a.m_nMethod == b.m_nMethod && a.m_bQuake == b.m_bQuake && a.m_base == b.m_base && a.m_up == b.m_up &&
         a.m_down == b.m_down;
}

bool CTansuiData::HasResult() const {
  for (const auto* v : {&m_up, &m_down})
    for (const CTansui& t : *v)
      if (t.HasResult()) return true;
  return false;
}

void CTansuiData::ClearResult() {
  for (auto* v : {&m_up, &m_down})
    for (CTansui& t : *v) t.ClearResult();
}

// Stops at the first problem, so the order of the checks decides which message the user sees. One
// direction may be empty, but not both.
std::string CTansuiData::CheckConditions() const {
  if (m_nMethod < 0 || m_nMethod > 5) return "計算式を選択してください。";
  if (m_up.empty() && m_down.empty()) return "湛水標高を入力してください。";
  for (const CTansui& t : m_up)
    if (!t.IsComplete(false)) return "上昇時の湛水標高に未入力の値があります。";
  for (const CTansui& t : m_down) {
    if (!t.IsComplete(true)) return "下降時の湛水標高に未入力の値があります。";
    // m_dLevel is where the fall ends and m_dLevel2 where it began. Equal values pass.
    if (t.m_dLevel > t.m_dLevel2) return "下降時の湛水標高が下降前の標高より高くなっています。";
    if (t.m_dRatio < 0 || t.m_dRatio > 100) return "残留率は 0 ～ 100 % で入力してください。";
  }
  if (!isvalids(m_base.plannedFsN) || m_base.plannedFsN <= 0) return "計画安全率（常時）を入力してください。";
  if (m_bQuake && (!isvalids(m_base.plannedFsE) || m_base.plannedFsE <= 0))
    return "計画安全率（地震時）を入力してください。";
  return {};
}

void CTansuiData::ApplyLevel(const CTansui& level, bool falling, CCase* c) const {
  if (!c) return;
  c->m_nCalcType = 1;
  c->m_nTansuiType = m_nMethod;
  c->m_bQuake = m_bQuake;
  c->m_dPlanFsN = m_base.plannedFsN;
  c->m_dPlanFsE = m_base.plannedFsE;
  c->m_nWaterState = falling ? 2 : 1;
  // A fall from 120 to 100 gives level 1 = 120 and level 2 = 100; a rising level of 100 gives 100
  // for both.
  c->m_dWaterLevel1 = falling ? level.m_dLevel2 : level.m_dLevel;
  c->m_dWaterLevel2 = level.m_dLevel;
  // Clears any line the case already carries, so a level that needs none does not keep another
  // level's.
  c->SetCalcWaterLevel(nullptr);
  if (falling && m_nFallMethod == 0 && m_pList)
    c->SetCalcWaterLevel(ResidualWaterLine(c->GetActiveShape(kKindTopograph, m_pList), level.m_dLevel2,
                                           level.m_dLevel, level.m_dRatio));
}

// Copies the base case and then overwrites its water fields, so out is untouched when false is
// returned. The level index counts from 0 within the chosen direction.
bool CTansuiData::GetResultCase(int level, CCase* out, bool falling) const {
  const auto& v = GetArray(falling ? 1 : 0);
  if (!out || !m_pCase || level < 0 || level >= static_cast<int>(v.size())) return false;
  *out = *m_pCase;
  ApplyLevel(v[static_cast<std::size_t>(level)], falling, out);
  return true;
}

// Layout: docs/data-file-sections.md, "Impounded-water data".
void CTansuiData::Serialize(CArchive& ar) {
  std::size_t at = ar.Position();
  IoInt(ar, m_nMethod);
  if (ar.IsLoading() && (m_nMethod < 0 || m_nMethod > 5)) throw qv::ArchiveError("bad impounded-water method", at);
  IoFlag(ar, m_bQuake, "impounded-water seismic");
  IoDouble(ar, m_base.plannedFsN);
  IoDouble(ar, m_base.plannedFsE);
  for (auto* v : {&m_up, &m_down}) {
    if (ar.IsStoring()) {
      qv::site::WriteCount32(ar, static_cast<int>(v->size()));
    } else {
      // On loading, the list is replaced by default levels in the stored number, which the loop
      // below then fills in place.
      v->assign(static_cast<std::size_t>(qv::site::ReadCount32(ar, kMaxLevels, 28, "impounded-water levels")), {});
    }
    for (CTansui& t : *v) t.Serialize(ar);
  }
}

std::string TansuiMethodName(int method) {
  static const char* const kNames[] = {"Fellenius法 - 基準水面法",          "Fellenius法 - フィルダム法",
                                       "修正Fellenius法 - 基準水面法",      "修正Fellenius法 - フィルダム法",
                                       "修正Fellenius法(道路土工) - 基準水面法", "修正Fellenius法(道路土工) - フィルダム法"};
  return method >= 0 && method <= 5 ? kNames[method] : "";
}

std::string TansuiFallMethodName(int value) {
  if (value == 0) return "残留間隙水圧の残留率を設定";
  if (value == 1) return "残留水位ラインを設定";
  return {};
}

std::shared_ptr<CSpWaterLevel> ResidualWaterLine(const CShape* terrain, double from, double to, double percent) {
  if (!terrain || !isvalids(from) || !isvalids(to) || !isvalids(percent)) return nullptr;
  std::vector<CDPoint> g;
  for (const CDPoint& p : terrain->Points())
    if (p.IsValidPoint()) g.push_back(p);
  if (g.size() < 2) return nullptr;
  if (g.back().x < g.front().x) std::reverse(g.begin(), g.end());
  // A fall from 120 to 100 with 30 percent left gives r = 100 + 0.3 · 20 = 106. Ground at 130 then
  // has water at 106, ground at 104 has it at 104, and ground at 95 at 100.
  const double r = to + percent / 100.0 * (from - to);
  auto water = [&](double ground) { return std::max(to, std::min(r, ground)); };
  // Break at every terrain vertex and where the ground crosses either level.
  std::vector<std::pair<double, double>> pts;
  for (std::size_t i = 0; i < g.size(); ++i) {
    pts.emplace_back(g[i].x, water(g[i].y));
    if (i + 1 == g.size()) break;
    const CDPoint a = g[i], b = g[i + 1];
    for (double y : {r, to}) {
      // The product is negative only when the ends lie strictly on either side of y; an end
      // exactly on y is already a break. From (0, 110) to (10, 100) the level 106 is crossed at x
      // = 4.
      if ((a.y - y) * (b.y - y) < 0) {
        const double x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
        pts.emplace_back(x, water(y));
      }
    }
  }
  // Sorting orders by x and then by y, so of points at nearly the same x, as on a vertical face,
  // the loop below keeps the one that sorts first.
  std::sort(pts.begin(), pts.end());
  auto line = std::make_shared<CSpWaterLevel>();
  line->SetName("残留水位");
  double lastX = -1e300;
  for (const auto& [x, y] : pts) {
    if (x - lastX < 1e-9) continue;
    line->Add(CDPoint(x, y));
    lastX = x;
  }
  return line;
}
