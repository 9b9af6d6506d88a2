// The check of cutting combined with ground anchors (mode 13; see
// construction_project.h): the slope is excavated from the top down and
// each row of anchors is installed on the cut face as soon as the cut
// reaches its head.  The working case is the planned terrain (its slip
// surface and water, as a cut project uses them); the base case gives the
// old ground, the soil and the method.  The model: docs/construction-stages.md.

#include <algorithm>
#include <memory>

#include "lib/planning/anchor_force.h"
#include "lib/planning/anchor_rows.h"
#include "lib/planning/construction_stage_basis.h"
#include "lib/planning/study_forms.h"
#include "lib/sitemodel/case.h"

using namespace qv::engine;
using qv::isvalids;
using qv::kNoValue;
using qv::StudyFixedText;
using qv::anchor::Row;
using qv::anchor::RowGeometry;

namespace {

constexpr double kTol = 1e-6;  // m: a head on the old ground or at the lower elevation

// One state of the works: its ground sliced, the rows installed so far
// crossed with its slip surface.
struct WorkState {
  qv::stages::StageGround ground;
  qv::anchor::SlicedState sliced;
  std::vector<Row> rows;
  std::vector<RowGeometry> Geometry(std::size_t n) const {
    return qv::anchor::Geometries(std::vector<Row>(rows.begin(), rows.begin() + static_cast<long>(n)));
  }
};

}  // namespace

bool RunCutAnchorCheck(CCutAnchorData& c, const CConditionList* list, std::string* message) {
  CAnchorData& d = c.m_anchor;
  CProjectLineData& p = c.m_project;
  CProjectLineBase& b = *p.GetBase();
  auto clear = [&](const std::string& reason) {
    qv::anchor::ClearResults(d, reason);
    b.m_stages.clear();
    b.m_grounds.clear();
    b.m_nCurStage = -1;
  };
  auto fail = [&](const std::string& m) {
    clear(m);
    if (message) *message = m;
    return false;
  };
  clear({});
  std::string why;
  p.m_nKind = CProjectLineData::kCut;
  b.m_dPlanFs = d.m_dPlanFs;  // one planned factor for the cut and the anchors
  // The stages follow the rows, not a check interval.
  if (isvalids(b.m_dUpper) && isvalids(b.m_dLower) && b.m_dUpper > b.m_dLower) b.m_dStep = b.m_dUpper - b.m_dLower;
  if (!CheckAnchorInput(d, &why)) return fail(why);
  qv::stages::ProjectBasis basis;
  if (!qv::stages::TakeProjectBasis(p, list, &basis, &why)) return fail(why);
  p.m_pList = d.m_pList = const_cast<CConditionList*>(list);
  b.m_strBaseCase = b.m_pBaseCase->GetCaseName();
  b.m_strPlanCase = b.m_pPlanCase->GetCaseName();
  if (!p.m_pCase) p.m_pCase = b.m_pPlanCase;
  p.m_strCaseName = p.m_pCase->GetCaseName();
  // The anchor report's case is the base case: its method and its ground.
  d.m_pCase = b.m_pBaseCase;
  d.m_strCaseName = b.m_strBaseCase;

  // The heads lie on the cut face (the planned terrain), under the old
  // ground and not below the end of the cut; installed from the top down.
  std::vector<Row> rows;
  if (!qv::anchor::LayHeads(d, basis.planned, &rows, &why)) return fail(why);
  for (const Row& r : rows) {
    const std::string name = qv::anchor::StepName(static_cast<std::size_t>(r.step)) + "x = " + StudyFixedText(r.head.x, 3);
    if (r.head.y > qv::earthwork::LineY(basis.old, r.head.x) + kTol)
      return fail(name + " のアンカー頭部（標高 " + StudyFixedText(r.head.y, 3) + "）が現況地形より上にあります。");
    if (r.head.y < b.m_dLower - kTol)
      return fail(name + " のアンカー頭部（標高 " + StudyFixedText(r.head.y, 3) + "）が “切土終了標高” より下にあります。");
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.head.y > y.head.y; });

  // A state: the ground excavated to e (none: the old ground) with the
  // first n rows installed.
  auto make = [&](const double* e, std::size_t n, const std::string& label, WorkState* s) {
    if (e) {
      s->ground = qv::stages::MakeStageGround(basis, b, *e);
    } else {
      s->ground.ground = basis.old;
    }
    CaseInput in = basis.runner.Input();
    if (!qv::stages::ApplyStage(in, basis, s->ground, &why) ||
        !qv::anchor::SliceState(list, b.m_pBaseCase, std::move(in), &s->sliced, &why)) {
      why = "“" + label + "” の段階: " + why;
      return false;
    }
    s->rows.assign(rows.begin(), rows.begin() + static_cast<long>(n));
    for (Row& r : s->rows)
      if (!qv::anchor::CrossRow(r, s->sliced.Set(), s->sliced.pieces, d.m_dFreeMargin, d.m_dMinFree, &why)) {
        why += "（" + label + "）";
        return false;
      }
    return true;
  };

  // The force is sized on the end of the cut with every row.
  const double lower = b.m_dLower;
  WorkState last;
  if (!make(&lower, rows.size(), "切土末端", &last)) return fail(why);
  const std::vector<RowGeometry> all = last.Geometry(rows.size());
  d.m_dRequiredTd = qv::anchor::RequiredAnchorForce(last.sliced.Set(), last.sliced.params, State::kNormal, all,
                                                   d.m_nEffectKind, d.m_nFormSwitch, d.m_dPlanFs);
  const double td = d.Get_Td();
  if (!isvalids(td)) return fail("採用するアンカー力が求められません。テンドンと定着長の入力を確認してください。");

  auto fsOf = [&](WorkState& s, std::size_t n) {
    return qv::anchor::AnchorFs(s.sliced.Set(), s.sliced.params, State::kNormal,
                                qv::anchor::RowSums(s.Geometry(n), d.m_nEffectKind, td), d.m_nFormSwitch);
  };
  // N1–N4 of a state with n rows (see StageValues).
  auto setN = [&](CAnchor& a, WorkState& s, std::size_t n) {
    double theta = 0;
    for (std::size_t k = 0; k < n; ++k) theta += s.rows[k].theta;
    qv::anchor::StageValues(s.sliced.Set(), s.sliced.params, a.m_dFs, d.m_dPlanFs, s.Geometry(n),
                            n ? theta / static_cast<double>(n) : kNoValue, td, a.m_dN);
  };
  auto push = [&](std::unique_ptr<CAnchor> a, const WorkState& s, double e) {
    a->m_nStage = d.GetSizeAllAnchor();
    a->m_bComputed = isvalids(a->m_dFs) ? 1 : 0;
    auto st = std::make_unique<CProjectStage>();
    st->m_bComputed = a->m_bComputed;
    st->m_dElevation = e;
    st->m_dFs = a->m_dFs;
    st->m_dCutVolume = s.ground.areas.cut;
    st->m_dFillVolume = s.ground.areas.fill;
    b.m_stages.push_back(std::move(st));
    b.m_grounds.push_back(s.ground.ground);
    d.m_anchors.push_back(std::move(a));
  };

  {  // "当初状態": the old ground, no anchor.
    WorkState s;
    if (!make(nullptr, 0, "当初状態", &s)) return fail(why);
    auto a = std::make_unique<CAnchor>();
    a->m_strLabel = "当初状態";
    a->m_dFs = fsOf(s, 0);
    setN(*a, s, 0);
    push(std::move(a), s, kNoValue);
  }
  // Row j: excavate to its head (Fs before), then install it (Fs).
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const double e = rows[j].head.y;
    WorkState s;
    const std::string label = "アンカー打設 " + std::to_string(j + 1);
    if (!make(&e, j + 1, label, &s)) return fail(why);
    auto a = std::make_unique<CAnchor>();
    a->m_strLabel = "アンカー打設";
    qv::anchor::SetStageRow(*a, s.rows[j], td);
    a->m_dFsBefore = fsOf(s, j);
    a->m_dFs = fsOf(s, j + 1);
    a->m_dRequiredTd = qv::anchor::RequiredAnchorForce(s.sliced.Set(), s.sliced.params, State::kNormal,
                                                       s.Geometry(j + 1), d.m_nEffectKind, d.m_nFormSwitch,
                                                       d.m_dPlanFs);
    setN(*a, s, j + 1);
    push(std::move(a), s, e);
  }
  {  // "切土末端": the cut ended with every row; no angle of its own.
    auto a = std::make_unique<CAnchor>();
    a->m_strLabel = "切土末端";
    a->m_dElevation = lower;
    a->m_dFs = fsOf(last, rows.size());
    // The force pages read φ and the spacing of the current stage: the
    // last row's where the cut ends.
    const Row& r = last.rows.back();
    a->m_dPhi = r.phi;
    a->m_dTanPhi = r.tanPhi;
    a->m_dSpacing = r.spacing;
    a->m_dRequiredTd = d.m_dRequiredTd;
    setN(*a, last, rows.size());
    push(std::move(a), last, lower);
  }
  d.m_nCurIndex = d.GetSizeAllAnchor() - 1;
  b.m_nCurStage = b.GetSize() - 1;
  b.m_ptRef = CDPoint(basis.old.front().x, lower);
  return true;
}
