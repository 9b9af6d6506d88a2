// CStepRunner: a case's input taken once, changed, built and calculated per
// step (see step_runner.h).

#include "lib/planning/step_runner.h"

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"

using namespace qv::engine;

bool CStepRunner::SetCase(const CConditionList* list, CCase* c, std::string* reason) {
  m_list = list;
  m_case = c;
  // Dropping the old input first means that a refused case leaves HasCase() false, and Run then
  // answers with a reason instead of using the earlier case.
  m_input.reset();
  std::string why;
  auto fail = [&](const std::string& text) {
    if (reason) *reason = text;
    return false;
  };
  if (!list || !c) return fail("ケースが選ばれていません。");
  // Any non-zero code refuses the case; code 1 has its own text here, and the others get theirs
  // from CheckMessage.
  if (const int code = CheckCaseData(list, c, nullptr, &why))
    return fail(code == 1 ? "ケース “" + c->GetCaseName() + "” は指定すべり面のケースではありません。"
                          : CSliceList::CheckMessage(code, c->GetCaseName(), why));
  CCalcDriver driver;
  driver.SetDataPtr(c, list);
  if (!driver.CheckCaseParams())
    return fail("ケース “" + c->GetCaseName() + "” は計算方法（" + CCalcDriver::CalcNameFromCase(c) +
                "）の条件を満たしていません。計算条件を確認してください。");
  std::string err;
  m_input = TakeCaseInput(list, c, CSliceList::m_bEnRegDist ? CSliceList::m_regDist : 0.0, &err);
  if (!m_input) return fail(BindErrorText(err));
  return true;
}

StepValues CStepRunner::Run(const Change& change) const { return Run(change, qv::kNoValue, qv::kNoValue); }

// Each early return leaves all four values at kNoValue, with the reason set by whichever stage
// refused.
StepValues CStepRunner::Run(const Change& change, double plannedN, double plannedE) const {
  StepValues v;
  if (!m_input) {
    v.reason = "ケースが選ばれていません。";
    return v;
  }
  // The change works on a copy, so steps do not build on one another and may run in any order.
  CaseInput in = *m_input;
  if (change && !change(in, &v.reason)) return v;
  std::string err;
  auto bound = BuildCase(in, &err);
  if (!bound) {
    v.reason = BindErrorText(err);
    return v;
  }
  CSliceList slices;
  if (slices.SetSliceArrayBound(m_case, std::move(*bound)) != 0) {
    v.reason = slices.GetReason().empty() ? "スライスを作成できませんでした。" : slices.GetReason();
    return v;
  }
  CCalcDriver driver;
  driver.SetDataPtr(m_case, m_list);
  // The two planned factors fall back separately: with plannedN = 1.2 and plannedE = kNoValue, the
  // case's m_dPlanFsE is still used.
  driver.KeisanFsPr(&v.fsN, &v.fsE, &v.prN, &v.prE, qv::isvalids(plannedN) ? plannedN : m_case->m_dPlanFsN,
                    qv::isvalids(plannedE) ? plannedE : m_case->m_dPlanFsE, &slices);
  // Only fsN decides whether a reason is given; a missing fsE alone leaves it empty.
  if (!qv::isvalids(v.fsN))
    v.reason = slices.GetReason().empty() ? "安全率を求められませんでした。" : slices.GetReason();
  return v;
}
