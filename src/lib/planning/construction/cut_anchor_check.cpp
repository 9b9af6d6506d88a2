// The check of cutting combined with ground anchors (mode 13; see
// construction_project.h): the slope is excavated from the top down and
// each row of anchors is installed on the cut face as soon as the cut
// reaches its head.  The working case is the planned terrain (its slip
// surface and water, as a cut project uses them); the base case gives the
// old ground, the soil and the method.  The model: docs/construction-stages.md.

#include <algorithm>
#include <memory>

#include "lib/planning/construction/anchor_force.h"
#include "lib/planning/construction/anchor_rows.h"
#include "lib/planning/construction/construction_stage_basis.h"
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

// The run of one check as its steps; every step that can fail leaves the
// reason in why.
class CutAnchorRun {
 public:
  CutAnchorRun(CCutAnchorData& c, const CConditionList* list)
      : d_(c.m_anchor), p_(c.m_project), b_(*p_.GetBase()), list_(list) {}

  std::string why;

  void Clear(const std::string& reason) {
    qv::anchor::ClearResults(d_, reason);
    b_.m_stages.clear();
    b_.m_grounds.clear();
    b_.m_nCurStage = -1;
  }

  // Step 1: the project as a cut with the anchors' planned factor, its
  // basis and its cases.
  bool TakeProject() {
    p_.m_nKind = CProjectLineData::kCut;
    b_.m_dPlanFs = d_.m_dPlanFs;  // one planned factor for the cut and the anchors
    // The stages follow the rows, not a check interval.
    if (isvalids(b_.m_dUpper) && isvalids(b_.m_dLower) && b_.m_dUpper > b_.m_dLower)
      b_.m_dStep = b_.m_dUpper - b_.m_dLower;
    if (!CheckAnchorInput(d_, &why)) return false;
    if (!qv::stages::TakeProjectBasis(p_, list_, &basis_, &why)) return false;
    p_.m_pList = d_.m_pList = const_cast<CConditionList*>(list_);
    b_.m_strBaseCase = b_.m_pBaseCase->GetCaseName();
    b_.m_strPlanCase = b_.m_pPlanCase->GetCaseName();
    if (!p_.m_pCase) p_.m_pCase = b_.m_pPlanCase;
    p_.m_strCaseName = p_.m_pCase->GetCaseName();
    // The anchor report's case is the base case: its method and its ground.
    d_.m_pCase = b_.m_pBaseCase;
    d_.m_strCaseName = b_.m_strBaseCase;
    return true;
  }

  // Step 2: the heads lie on the cut face (the planned terrain), under the
  // old ground and not below the end of the cut; installed from the top down.
  bool LayRows() {
    if (!qv::anchor::LayHeads(d_, basis_.planned, &rows_, &why)) return false;
    for (const Row& r : rows_) {
      const std::string name =
          qv::anchor::StepName(static_cast<std::size_t>(r.step)) + "x = " + StudyFixedText(r.head.x, 3);
      if (r.head.y > qv::earthwork::LineY(basis_.old, r.head.x) + kTol) {
        why =
            name + " のアンカー頭部（標高 " + StudyFixedText(r.head.y, 3) + "）が現況地形より上にあります。";
        return false;
      }
      if (r.head.y < b_.m_dLower - kTol) {
        why = name + " のアンカー頭部（標高 " + StudyFixedText(r.head.y, 3) +
              "）が “切土終了標高” より下にあります。";
        return false;
      }
    }
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Row& x, const Row& y) { return x.head.y > y.head.y; });
    return true;
  }

  // Step 3: the force is sized on the end of the cut with every row.
  bool SizeForce() {
    lower_ = b_.m_dLower;
    if (!MakeState(&lower_, rows_.size(), "切土末端", &last_)) return false;
    const std::vector<RowGeometry> all = last_.Geometry(rows_.size());
    d_.m_dRequiredTd =
        qv::anchor::RequiredAnchorForce(last_.sliced.Set(), last_.sliced.params, State::kNormal, all,
                                        d_.m_nEffectKind, d_.m_nFormSwitch, d_.m_dPlanFs);
    td_ = d_.Get_Td();
    if (!isvalids(td_)) {
      why = "採用するアンカー力が求められません。テンドンと定着長の入力を確認してください。";
      return false;
    }
    return true;
  }

  // Step 4: "当初状態": the old ground, no anchor.
  bool AddInitialStage() {
    WorkState s;
    if (!MakeState(nullptr, 0, "当初状態", &s)) return false;
    auto a = std::make_unique<CAnchor>();
    a->m_strLabel = "当初状態";
    a->m_dFs = FsOf(s, 0);
    SetN(*a, s, 0);
    Push(std::move(a), s, kNoValue);
    return true;
  }

  // Step 5: row j: excavate to its head (Fs before), then install it (Fs).
  bool AddRowStages() {
    for (std::size_t j = 0; j < rows_.size(); ++j) {
      const double e = rows_[j].head.y;
      WorkState s;
      const std::string label = "アンカー打設 " + std::to_string(j + 1);
      if (!MakeState(&e, j + 1, label, &s)) return false;
      auto a = std::make_unique<CAnchor>();
      a->m_strLabel = "アンカー打設";
      qv::anchor::SetStageRow(*a, s.rows[j], td_);
      a->m_dFsBefore = FsOf(s, j);
      a->m_dFs = FsOf(s, j + 1);
      a->m_dRequiredTd =
          qv::anchor::RequiredAnchorForce(s.sliced.Set(), s.sliced.params, State::kNormal, s.Geometry(j + 1),
                                          d_.m_nEffectKind, d_.m_nFormSwitch, d_.m_dPlanFs);
      SetN(*a, s, j + 1);
      Push(std::move(a), s, e);
    }
    return true;
  }

  // Step 6: "切土末端": the cut ended with every row; no angle of its own.
  void AddCutEndStage() {
    const double lower = lower_;
    auto a = std::make_unique<CAnchor>();
    a->m_strLabel = "切土末端";
    a->m_dElevation = lower;
    a->m_dFs = FsOf(last_, rows_.size());
    // The force pages read φ and the spacing of the current stage: the
    // last row's where the cut ends.
    const Row& r = last_.rows.back();
    a->m_dPhi = r.phi;
    a->m_dTanPhi = r.tanPhi;
    a->m_dSpacing = r.spacing;
    a->m_dRequiredTd = d_.m_dRequiredTd;
    SetN(*a, last_, rows_.size());
    Push(std::move(a), last_, lower);
  }

  // Step 7: the last stage is the current one.
  void Finish() {
    d_.m_nCurIndex = d_.GetSizeAllAnchor() - 1;
    b_.m_nCurStage = b_.GetSize() - 1;
    b_.m_ptRef = CDPoint(basis_.old.front().x, lower_);
  }

 private:
  // A state: the ground excavated to e (none: the old ground) with the
  // first n rows installed.
  bool MakeState(const double* e, std::size_t n, const std::string& label, WorkState* s) {
    if (e) {
      s->ground = qv::stages::MakeStageGround(basis_, b_, *e);
    } else {
      s->ground.ground = basis_.old;
    }
    CaseInput in = basis_.runner.Input();
    if (!qv::stages::ApplyStage(in, basis_, s->ground, &why) ||
        !qv::anchor::SliceState(list_, b_.m_pBaseCase, std::move(in), &s->sliced, &why)) {
      why = "“" + label + "” の段階: " + why;
      return false;
    }
    s->rows.assign(rows_.begin(), rows_.begin() + static_cast<long>(n));
    for (Row& r : s->rows)
      if (!qv::anchor::CrossRow(r, s->sliced.Set(), s->sliced.pieces, d_.m_dFreeMargin, d_.m_dMinFree,
                                &why)) {
        why += "（" + label + "）";
        return false;
      }
    return true;
  }

  double FsOf(WorkState& s, std::size_t n) {
    return qv::anchor::AnchorFs(s.sliced.Set(), s.sliced.params, State::kNormal,
                                qv::anchor::RowSums(s.Geometry(n), d_.m_nEffectKind, td_), d_.m_nFormSwitch);
  }

  // N1–N4 of a state with n rows (see StageValues).
  void SetN(CAnchor& a, WorkState& s, std::size_t n) {
    double theta = 0;
    for (std::size_t k = 0; k < n; ++k) theta += s.rows[k].theta;
    qv::anchor::StageValues(s.sliced.Set(), s.sliced.params, a.m_dFs, d_.m_dPlanFs, s.Geometry(n),
                            n ? theta / static_cast<double>(n) : kNoValue, td_, a.m_dN);
  }

  void Push(std::unique_ptr<CAnchor> a, const WorkState& s, double e) {
    a->m_nStage = d_.GetSizeAllAnchor();
    a->m_bComputed = isvalids(a->m_dFs) ? 1 : 0;
    auto st = std::make_unique<CProjectStage>();
    st->m_bComputed = a->m_bComputed;
    st->m_dElevation = e;
    st->m_dFs = a->m_dFs;
    st->m_dCutVolume = s.ground.areas.cut;
    st->m_dFillVolume = s.ground.areas.fill;
    b_.m_stages.push_back(std::move(st));
    b_.m_grounds.push_back(s.ground.ground);
    d_.m_anchors.push_back(std::move(a));
  }

  CAnchorData& d_;
  CProjectLineData& p_;
  CProjectLineBase& b_;
  const CConditionList* list_;
  qv::stages::ProjectBasis basis_;
  std::vector<Row> rows_;
  WorkState last_;
  double lower_ = kNoValue;  // where the cut ends
  double td_ = kNoValue;
};

}  // namespace

bool RunCutAnchorCheck(CCutAnchorData& c, const CConditionList* list, std::string* message) {
  CutAnchorRun run(c, list);
  run.Clear({});
  const bool ok =
      run.TakeProject() && run.LayRows() && run.SizeForce() && run.AddInitialStage() && run.AddRowStages();
  if (!ok) {
    run.Clear(run.why);
    if (message) *message = run.why;
    return false;
  }
  run.AddCutEndStage();
  run.Finish();
  return true;
}
