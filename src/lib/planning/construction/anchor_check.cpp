// The anchor check of a case (see anchor_data.h): the input checks, the
// rows laid over the installation steps, their crossings with the slip
// surface, the required force and the stages in installation order.

#include <algorithm>

#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/anchor_force.h"
#include "lib/planning/construction/anchor_rows.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/step_runner.h"

using namespace qv::engine;
using qv::isvalids;
using qv::kNoValue;
using qv::anchor::Row;
using qv::anchor::StepName;

namespace {

// CheckAnchorInput compares the running total over all steps with this, so exactly 500 rows pass
// and 501 fail. LaidAnchors does not call that check.
constexpr int kMaxRows = 500;

// The case sliced, and the heads of every step laid on its ground.
bool SliceAndLayHeads(const CAnchorData& d, const CConditionList* list, CCase* c,
                      qv::anchor::SlicedState* state, std::vector<Row>* rows, std::string* why) {
  // Slices and heads come from the same runner input, so the rows stand on the ground that was
  // sliced. The first call to fail ends the chain and its reason is left in why.
  CStepRunner runner;
  if (!runner.SetCase(list, c, why)) return false;
  const CaseInput& in = runner.Input();
  if (!qv::anchor::SliceState(list, c, in, state, why)) return false;
  return qv::anchor::LayHeads(d, in.section.terrain, rows, why);
}

}  // namespace

// Takes the same slicing and crossing path as RunAnchorCheck, but without the input checks, the
// sort into installation order or any force. The null test comes first in the condition, so a
// missing case is never sliced.
std::vector<CAnchor> LaidAnchors(const CAnchorData& d, const CConditionList* list, CCase* c) {
  std::vector<CAnchor> out;
  qv::anchor::SlicedState state;
  std::vector<Row> rows;
  std::string why;
  if (c == nullptr || !SliceAndLayHeads(d, list, c, &state, &rows, &why)) return out;
  for (Row& r : rows) {
    // A row that fails to cross is dropped here without a reason, while the same failure ends
    // RunAnchorCheck.
    if (!qv::anchor::CrossRow(r, state.Set(), state.pieces, d.m_dFreeMargin, d.m_dMinFree, nullptr)) continue;
    CAnchor a;
    qv::anchor::SetStageRow(a, r, kNoValue);
    a.m_dForce = kNoValue;  // no force is adopted before the check
    out.push_back(std::move(a));
  }
  return out;
}

// Stops at the first field at fault, so later tests may rely on the earlier ones. message may be
// null.
bool CheckAnchorInput(const CAnchorData& d, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  // The form !(x > 0) also rejects a NaN, which x <= 0 would let through.
  if (!isvalids(d.m_dPlanFs) || !(d.m_dPlanFs > 0))
    return fail("計画安全率は 0 より大きい値を入力してください。");
  if (d.m_nEffectKind < 0 || d.m_nEffectKind > 2) return fail("抑止効果の種類が正しくありません。");
  if (d.m_nFormSwitch < 0 || d.m_nFormSwitch > 1) return fail("安全率の式の種類が正しくありません。");
  if (!isvalids(d.m_dFreeMargin) || d.m_dFreeMargin < 0)
    return fail("すべり面からの余裕長は 0 以上を入力してください。");
  if (!isvalids(d.m_dMinFree) || d.m_dMinFree < 0) return fail("最小自由長は 0 以上を入力してください。");
  int laid = 0;
  for (std::size_t k = 0; k < d.m_steps.size(); ++k) {
    const CAnchorStepInfo* s = d.m_steps[k].get();
    // An empty step is skipped with its other fields unchecked, but k still counts it, so StepName
    // gets the position in the full list.
    if (!s || s->IsEmpty()) continue;
    if (s->m_dToX < s->m_dFromX) return fail(StepName(k) + "終点 x は始点 x 以上を入力してください。");
    if (!isvalids(s->m_dPitch) || !(s->m_dPitch > 0))
      return fail(StepName(k) + "ピッチは 0 より大きい値を入力してください。");
    if (!isvalids(s->m_dSpacing) || !(s->m_dSpacing > 0))
      return fail(StepName(k) + "水平間隔は 0 より大きい値を入力してください。");
    if (!isvalids(s->m_dTheta) || s->m_dTheta < 0 || s->m_dTheta > 90)
      return fail(StepName(k) + "打設角 θ は 0〜90° で入力してください。");
    // Counted only after the range and the pitch have passed, so the row count works from ordered
    // ends and a pitch above 0.
    laid += qv::anchor::LaidRowCount(*s);
    if (laid > kMaxRows)
      return fail("アンカーの段数が " + std::to_string(kMaxRows) +
                  " を超えます。範囲かピッチを見直してください。");
  }
  // Catches both an empty step list and one whose steps are all empty.
  if (laid == 0) return fail("アンカーの打設範囲を入力してください。");
  // Only the inputs that Get_Td reads for the chosen force kind are required. Tys, ds and τba stay
  // optional because MinValid passes over a limit that is unset.
  if (d.m_nForceKind == 1) {
    if (!isvalids(d.m_dDesignTd) || !(d.m_dDesignTd > 0))
      return fail("設計アンカー力は 0 より大きい値を入力してください。");
  } else {
    const CTendon* t = d.Tendon();
    if (!t || !isvalids(t->m_dTus) || !(t->m_dTus > 0))
      return fail("テンドンを選んでください（引張強さ Tus が必要です）。");
    if (!isvalids(d.m_dBondDiameter) || !(d.m_dBondDiameter > 0))
      return fail("アンカー体径 dA は 0 より大きい値を入力してください。");
    if (!isvalids(d.m_dBondStress) || !(d.m_dBondStress > 0))
      return fail("周面摩擦抵抗 τ は 0 より大きい値を入力してください。");
    if (!isvalids(d.m_dBondFs) || !(d.m_dBondFs > 0))
      return fail("定着の安全率 fs は 0 より大きい値を入力してください。");
  }
  return true;
}

// Results are cleared on entry and again by fail, so stages of an earlier run never survive a
// failed one. The order is fixed: crossings, sort, required force, adopted force, then the stages,
// each step using what the one before it produced.
bool RunAnchorCheck(CAnchorData& d, const CConditionList* list, std::string* message) {
  auto fail = [&](const std::string& m) {
    qv::anchor::ClearResults(d, m);
    if (message) *message = m;
    return false;
  };
  qv::anchor::ClearResults(d, {});
  std::string why;
  if (!CheckAnchorInput(d, &why)) return fail(why);
  qv::anchor::SlicedState state;
  std::vector<Row> rows;
  if (!SliceAndLayHeads(d, list, d.m_pCase, &state, &rows, &why)) return fail(why);
  SliceSet& set = state.Set();
  const MethodParams& p = state.params;

  // One row without a crossing fails the whole check. This runs before the sort, so the row
  // reported is the first in step order, not in installation order.
  for (Row& r : rows)
    if (!qv::anchor::CrossRow(r, set, state.pieces, d.m_dFreeMargin, d.m_dMinFree, &why)) return fail(why);
  // The stable sort keeps rows with heads at equal elevation in step order: heads at 12, 15 and 12
  // with order 0 become 15, the first 12, then the second 12.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    return d.m_nInstallOrder == 0 ? a.head.y > b.head.y : a.head.y < b.head.y;
  });
  // Built after the sort so that geo[k] belongs to rows[k]; the stage loop takes prefixes of it as
  // the rows installed so far.
  const std::vector<qv::anchor::RowGeometry> geo = qv::anchor::Geometries(rows);

  // Must be stored before Get_Td is called: without a given bond length, the limit force takes the
  // length from GetA(9), which derives it from m_dRequiredTd.
  d.m_dRequiredTd = qv::anchor::RequiredAnchorForce(set, p, State::kNormal, geo, d.m_nEffectKind,
                                                    d.m_nFormSwitch, d.m_dPlanFs);
  // One force is adopted for the whole run, so every stage carries the same force per anchor.
  const double td = d.Get_Td();
  if (!isvalids(td))
    return fail("採用するアンカー力が求められません。テンドンと定着長の入力を確認してください。");

  double before = kNoValue, thetaSum = 0;
  // The bound is inclusive because n rows make n + 1 stages: three rows give stages 0 to 3, and
  // stage j holds the first j rows.
  for (std::size_t j = 0; j <= rows.size(); ++j) {
    auto a = std::make_unique<CAnchor>();
    a->m_nStage = static_cast<int>(j);
    // Empty at j = 0, which makes the first safety factor the one without anchors.
    const std::vector<qv::anchor::RowGeometry> done(geo.begin(), geo.begin() + static_cast<long>(j));
    a->m_dFs = qv::anchor::AnchorFs(set, p, State::kNormal, qv::anchor::RowSums(done, d.m_nEffectKind, td),
                                    d.m_nFormSwitch);
    a->m_bComputed = 1;
    a->m_dFsBefore = before;
    if (j == 0) {
      a->m_strLabel = "当初状態";
    } else {
      const Row& r = rows[j - 1];
      a->m_strLabel = "アンカー打設";
      qv::anchor::SetStageRow(*a, r, td);
      thetaSum += r.theta;
      // With every row in place it is the force sized above.
      a->m_dRequiredTd = j == rows.size()
                             ? d.m_dRequiredTd
                             : qv::anchor::RequiredAnchorForce(set, p, State::kNormal, done, d.m_nEffectKind,
                                                               d.m_nFormSwitch, d.m_dPlanFs);
    }
    // Needs the stage's m_dFs, set above. The mean θ divides by j, so rows at 30° and 20° give 25°
    // at stage 2, and stage 0 passes kNoValue instead of dividing by zero.
    qv::anchor::StageValues(set, p, a->m_dFs, d.m_dPlanFs, done,
                            j ? thetaSum / static_cast<double>(j) : kNoValue, td, a->m_dN);
    before = a->m_dFs;
    d.m_anchors.push_back(std::move(a));
  }
  // Leaves the last stage current, the one with all rows installed.
  d.m_nCurIndex = d.GetSizeAllAnchor() - 1;
  return true;
}

namespace {

// No tolerance: a run on unchanged inputs should repeat the numbers exactly. Two unset values
// count as equal, a set and an unset one do not.
bool SameNumber(double a, double b) { return a == b || (!isvalids(a) && !isvalids(b)); }

// The stage as the check left it: what the file keeps of it.
bool SameStage(const CAnchor& a, const CAnchor& b) {
  // m_dRequiredTd is not compared, since it is the value to be filled in.
  return a.m_bComputed == b.m_bComputed && a.m_nStage == b.m_nStage && SameNumber(a.m_dFs, b.m_dFs) &&
         SameNumber(a.m_dFsBefore, b.m_dFsBefore) && SameNumber(a.m_dForce, b.m_dForce) &&
         SameNumber(a.m_ptAnchor.x, b.m_ptAnchor.x) && SameNumber(a.m_ptAnchor.y, b.m_ptAnchor.y);
}

// True when a study's stages lack a required force that a run again would give.
bool MissesStageRequiredTd(const CAnchorData& d) {
  // Without the study's own force there is nothing to match a new run against. The loop leaves out
  // stage 0, which has no row, and the last stage, for which StageRequiredTd falls back on
  // m_dRequiredTd; with four stages it looks at 1 and 2.
  if (!isvalids(d.m_dRequiredTd)) return false;
  for (long i = 1; i + 1 < d.GetSizeAllAnchor(); ++i)
    if (const CAnchor* a = d.GetArrayAnchor(i); a && a->m_bComputed && !isvalids(a->m_dRequiredTd))
      return true;
  return false;
}

// Takes the missing required forces from the run again when it gave the
// kept stages and force bit for bit.
void TakeStageRequiredTd(CAnchorData& kept, const CAnchorData& again) {
  const long n = kept.GetSizeAllAnchor();
  if (again.GetSizeAllAnchor() != n || !SameNumber(again.m_dRequiredTd, kept.m_dRequiredTd)) return;
  // All stages are compared before any is written, so a mismatch at the last one leaves the kept
  // study untouched. This pass also rules out null stages for the next one.
  for (long i = 0; i < n; ++i) {
    const CAnchor *k = kept.GetArrayAnchor(i), *a = again.GetArrayAnchor(i);
    if (!k || !a || !SameStage(*k, *a)) return;
  }
  for (long i = 0; i < n; ++i) {
    CAnchor* k = kept.GetArrayAnchor(i);
    // Values already present are kept; only blanks are filled.
    if (!isvalids(k->m_dRequiredTd)) k->m_dRequiredTd = again.GetArrayAnchor(i)->m_dRequiredTd;
  }
}

}  // namespace

void RestoreStageRequiredTd(CAnchorData& d, const CConditionList* list) {
  if (!MissesStageRequiredTd(d)) return;
  // The run goes to a copy because RunAnchorCheck begins by clearing the results, which would lose
  // the kept stages if it failed.
  CAnchorData again;
  try {
    // The record cannot be copied directly, so its bytes carry it over. If they cannot be read
    // back, d keeps its blanks.
    again.FromBytes(d.ToBytes());
  } catch (const std::exception&) {
    return;
  }
  // Set by hand, since RunAnchorCheck slices the m_pCase of the record it is given.
  again.m_pCase = d.m_pCase;
  again.m_pList = d.m_pList;
  if (RunAnchorCheck(again, list, nullptr)) TakeStageRequiredTd(d, again);
}

void RestoreStageRequiredTd(CCutAnchorData& c, const CConditionList* list) {
  if (!MissesStageRequiredTd(c.m_anchor)) return;
  CCutAnchorData again;
  try {
    // The combined check works on the anchors and the project together, so both records are copied
    // before it runs again.
    again.m_anchor.FromBytes(c.m_anchor.ToBytes());
    again.m_project.FromBytes(c.m_project.ToBytes());
  } catch (const std::exception&) {
    return;
  }
  again.m_anchor.m_pCase = c.m_anchor.m_pCase;
  again.m_anchor.m_pList = c.m_anchor.m_pList;
  again.m_project.m_pCase = c.m_project.m_pCase;
  again.m_project.m_pList = c.m_project.m_pList;
  // The base and plan cases hang on the project's base object, so they are handed over apart from
  // the project's own pointers.
  CProjectLineBase& b = *again.m_project.GetBase();
  b.m_pBaseCase = c.m_project.GetBase()->m_pBaseCase;
  b.m_pPlanCase = c.m_project.GetBase()->m_pPlanCase;
  if (RunCutAnchorCheck(again, list, nullptr)) TakeStageRequiredTd(c.m_anchor, again.m_anchor);
}
