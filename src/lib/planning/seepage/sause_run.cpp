// The model of the seepage analysis of a case and the checks of its input
// (see sause_run.h); the run itself is in sause_solve.cpp.
#include "lib/planning/seepage/sause_run.h"

#include <cmath>

#include "lib/engine/slice_list.h"
#include "lib/planning/seepage/sause_internal.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;
using qv::isvalids;

namespace {

// Checks the input of a seepage case and builds the model the flow is solved on. CheckSauseInput
// and BuildSauseModel both take the case's section through TakeInput, find each material's stratum
// with StratumOf, and then go through the drainage layers in use. The check returns the first
// fault it meets, and the build does not repeat it, so a run has to call the check first. In the
// model, soils, names and the materials of seepSection share one index, strata first and drainage
// layers after them.
const CSpStratum* StratumOf(const CCase* c, const CConditionList* list, int index) {
  const auto* terrain = dynamic_cast<const CSpTopograph*>(c ? c->GetActiveShape(0, list) : nullptr);
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  return polys ? dynamic_cast<const CSpStratum*>(polys->GetAt(index)) : nullptr;
}

// The case's input; a repeated-arc case has no slip surface of its own, so
// a stand-in surface lets its section be taken.
std::optional<CaseInput> TakeInput(const CConditionList* list, const CCase* c, std::string* err) {
  auto in = TakeCaseInput(list, c, CSliceList::m_bEnRegDist ? CSliceList::m_regDist : 0.0, err);
  if (in || !c) return in;
  CCase work(*c);
  SetStandInSlideFace(work);
  return TakeCaseInput(list, &work, 0.0, err);
}

// The four corners of a drainage band (x1, y1, x2, y2, thickness).
std::vector<qv::Pt> BandPolygon(const std::array<double, 5>& b) {
  // The corners lie half the thickness to either side of the axis, along its unit normal. For the
  // band (0, 0, 10, 0, 2) the normal offset is (0, 1), giving (0, -1), (10, -1), (10, 1), (0, 1).
  // A zero-length axis has no normal, so the offset is taken as vertical, which also avoids
  // dividing by zero.
  const double dx = b[2] - b[0], dy = b[3] - b[1], len = std::hypot(dx, dy);
  const double nx = len > 0 ? -dy / len * b[4] / 2 : 0, ny = len > 0 ? dx / len * b[4] / 2 : b[4] / 2;
  return {{b[0] - nx, b[1] - ny}, {b[2] - nx, b[3] - ny}, {b[2] + nx, b[3] + ny}, {b[0] + nx, b[1] + ny}};
}

std::string RowName(int i) { return "ステージ表の行 " + std::to_string(i + 1); }

std::string CheckStageTable(const CSauseDriver& d) {
  if (d.m_stages.empty()) return "ステージ表に行がありません。";
  for (std::size_t i = 0; i < d.m_stages.size(); ++i) {
    const CSauseStage& s = d.m_stages[i];
    const std::string row = RowName(static_cast<int>(i));
    if (!isvalids(s.m_dStart) || !isvalids(s.m_dEnd)) return row + " の開始・終了時刻が未設定です。";
    if (!isvalids(s.m_dDt) || s.m_dDt <= 0) return row + " の時間間隔 Δt が未設定か 0 以下です。";
    if (s.m_dEnd <= s.m_dStart) return row + " の終了時刻が開始時刻以前です。";
    if (!isvalids(s.m_dRain) || s.m_dRain < 0) return row + " の降雨強度が未設定か負です。";
    if (i == 0 && std::fabs(s.m_dStart) > 1e-9) return row + " の開始時刻が 0 ではありません。";
    // Stages must join without gap or overlap: a first row ending at 3600 and a second starting at
    // 3601 is refused, naming row 2. In a gap RainAt would find no stage and report zero rain. The
    // previous row's end is known to be set, because that row has already passed the checks above.
    if (i > 0 && std::fabs(s.m_dStart - d.m_stages[i - 1].m_dEnd) > 1e-9)
      return row + " の開始時刻が前の行の終了時刻と一致しません（間があいています）。";
  }
  return "";
}

}  // namespace

// The outputs are written only on success, so the caller's starting values survive when there is
// no water level.
bool WaterLevelEnds(const CCase* c, const CConditionList* list, double* left, double* right) {
  const CShape* w = c ? c->GetActiveShape(2, list) : nullptr;
  if (!w || w->GetSize() < 1) return false;
  const CDPoint l = w->Left(), r = w->Right();
  *left = l.y, *right = r.y;
  return true;
}

std::optional<SauseModel> BuildSauseModel(const CSauseDriver& d, const CConditionList* list, const CCase* c,
                                          std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return std::nullopt;
  };
  if (!list || !c) return fail("浸透流解析のケースがありません。");
  std::string err;
  auto in = TakeInput(list, c, &err);
  if (!in) return fail(BindErrorText(err));
  SauseModel m;
  m.input = std::move(*in);
  // The drainage bands are added to this copy only; m.input keeps the section with the strata
  // alone.
  m.seepSection = m.input.section;
  const int kind = d.GetCharKind();
  for (std::size_t i = 0; i < m.input.section.materials.size(); ++i) {
    const int si = i < m.input.materialStrata.size() ? m.input.materialStrata[i] : -1;
    const CSpStratum* s = StratumOf(c, list, si);
    const CStratumProp* p = s ? s->GetPropPtr() : nullptr;
    m.names.push_back(i < m.input.materialNames.size() ? m.input.materialNames[i] : std::to_string(i + 1));
    // A material without stratum properties gets a default soil instead of being skipped, since a
    // skipped entry would shift the soils of all later materials. CheckSauseInput refuses such a
    // material, but drawing and RecomputeStepSearch build the model without that check.
    m.soils.push_back(p ? SoilOf(*p, p->GetValue(21), p->GetValue(22), kind) : sp::SoilHydraulics{});
  }
  // Drainage bands in use: zones ahead of the strata, each its own material.
  std::vector<SectionInput::Zone> bands;
  for (std::size_t j = 0; j < d.m_drains.size(); ++j) {
    const CSauseDrain* dr = d.m_drains[j].get();
    if (!dr || !dr->m_bUse) continue;
    // The size before the push is the new material's index: with three strata materials, the first
    // two layers in use get 3 and 4, and unused layers take no number.
    const int mat = static_cast<int>(m.seepSection.materials.size());
    m.seepSection.materials.push_back(m.seepSection.materials.empty() ? Material{}
                                                                      : m.seepSection.materials[0]);
    bands.push_back({BandPolygon(dr->m_dBand), mat});
    m.soils.push_back(SoilOf(dr->m_prop, dr->m_dTheta[0], dr->m_dTheta[1], kind));
    m.names.push_back(dr->m_prop.m_strName);
  }
  // Only the zones go in front. The band materials were appended at the back, so the strata zones'
  // material indices remain right.
  m.seepSection.zones.insert(m.seepSection.zones.begin(), bands.begin(), bands.end());
  auto sec = Section::Build(m.seepSection, &err);
  if (!sec) return fail(BindErrorText(err));
  // RecomputeStepSearch rebuilds this mesh and compares its node count with the stored run's, so a
  // change of mesh size or of the layers in use can make it ask for a new calculation.
  m.mesh = sp::BuildMesh(*sec, d.m_dMeshSize, &err);
  if (m.mesh.nodes.empty()) return fail("メッシュを作成できません: " + err);
  return m;
}

std::string CheckSauseInput(const CSauseDriver& d, const CConditionList* list, const CCase* c) {
  if (!isvalids(d.m_dMeshSize) || d.m_dMeshSize <= 0) return "メッシュサイズが未設定か 0 以下です。";
  if (!list || !c) return "浸透流解析のケースがありません。";
  const bool unsteady = !d.IsTeijouKeisan();
  const int kind = d.GetCharKind();
  std::string err;
  auto in = TakeInput(list, c, &err);
  if (!in) return BindErrorText(err);
  for (std::size_t i = 0; i < in->section.materials.size(); ++i) {
    const int si = i < in->materialStrata.size() ? in->materialStrata[i] : -1;
    const CSpStratum* s = StratumOf(c, list, si);
    const CStratumProp* p = s ? s->GetPropPtr() : nullptr;
    const std::string who =
        "地層 “" + (i < in->materialNames.size() ? in->materialNames[i] : std::to_string(i + 1)) + "”";
    if (!p) return who + " に土質定数がありません。";
    if (auto f = CheckHydraulics(who, *p, p->GetValue(21), p->GetValue(22), kind, unsteady); !f.empty())
      return f;
  }
  // The section's extent, for the drainage bands.
  double xl = 0, xr = 0;
  const auto& t = in->section.terrain;
  if (!t.empty()) xl = t.front().x, xr = t.back().x;
  auto sec = Section::Build(in->section, &err);
  for (std::size_t j = 0; j < d.m_drains.size(); ++j) {
    const CSauseDrain* dr = d.m_drains[j].get();
    if (!dr || !dr->m_bUse) continue;
    const std::string who = "排水層 " + std::to_string(j + 1) + " “" + dr->m_prop.m_strName + "”";
    for (double v : dr->m_dBand)
      if (!isvalids(v)) return who + " の位置・厚さが未設定です。";
    if (dr->m_dBand[4] <= 0) return who + " の厚さが 0 以下です。";
    // Only the two axis ends are tested, e = 0 reading values 0 and 1 of the band and e = 1 values
    // 2 and 3. Each must lie within the terrain's x range and in some material of the section
    // without bands.
    for (int e = 0; e < 2; ++e) {
      const double x = dr->m_dBand[2 * e], y = dr->m_dBand[2 * e + 1];
      if (x < xl - 1e-9 || x > xr + 1e-9 || !sec || sp::MaterialAt(*sec, x, y) < 0)
        return who + " が断面の外にあります（端点 " + std::to_string(e + 1) + "）。";
    }
    if (auto f = CheckHydraulics(who, dr->m_prop, dr->m_dTheta[0], dr->m_dTheta[1], kind, unsteady);
        !f.empty())
      return f;
  }
  if (unsteady) {
    if (auto f = CheckStageTable(d); !f.empty()) return f;
  } else if (d.m_stages.empty()) {
    // The levels are read here just to learn whether they exist; SolveSteadyRows fetches them
    // again for the run.
    double l = 0, r = 0;
    if (!WaterLevelEnds(c, list, &l, &r))
      return "定常流解析の水位がありません（ステージ表の 1 行目か、ケースの水位線を設定してください）。";
  }
  // Only unset coordinates are refused. A point outside the mesh is accepted, and ObsHeads gives
  // it no value.
  for (std::size_t i = 0; i < d.m_points.size(); ++i)
    if (!isvalids(d.m_points[i].m_dX) || !isvalids(d.m_points[i].m_dY))
      return "観測点 " + std::to_string(i + 1) + " の座標が未設定です。";
  // The face lists are checked only under setting 1, the same condition under which FacesOf passes
  // them to the solver, so unset rows do not block a run that ignores them.
  for (int f = 0; f < 2 && d.m_nFaceSetting == 1; ++f)
    for (std::size_t i = 0; i < d.m_faces[f].size(); ++i)
      if (!isvalids(d.m_faces[f][i].m_dX1) || !isvalids(d.m_faces[f][i].m_dX2))
        return std::string(f == 0 ? "浸透しない面" : "浸出しない面") + " " + std::to_string(i + 1) +
               " の x 座標が未設定です。";
  return "";
}
