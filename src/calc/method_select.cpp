/*
 * Carries the method choice between the cases and the dialog's radios, and decides whether a
 * calculation may start. Init reads the first case only; later radio changes pass through
 * MethodUpdate, which derives the triple and locks or frees the earthquake flag. Nothing reaches
 * the cases until WriteChoice, which gives them all the same method and is called by
 * StartCalculation, Close and ConditionsRequest. StartCalculation tests the cases after that
 * write, so a start refused there still leaves the choice in them.
 */
#include "calc/method_select.h"

#include <cstdio>

#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompts.h"

namespace qv {

namespace {
std::string Format(const char* fmt, const std::string& arg) {
  std::string out;
  for (const char* p = fmt; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      out += arg;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}
}  // namespace

std::string NoCalculableCaseMessage(const MethodTriple& t) {
  const std::string button = MethodSelectLogic::kConditionsCaption;
  switch (t.type) {
    case 1:
      return Format("湛水計算の設定がされているｹｰｽがありません。\n設定を行うには[%s]ﾎﾞﾀﾝをｸﾘｯｸします。",
                    button);
    case 3:
      return Format(
          "計算可能なｹｰｽがありません。\n%sではすべり面が「円弧－直線－円弧」で構成されているｹｰｽのみが計算対象となります。",
          "Fellenius法(R/a補正)");
    case 4:
      return Format(
          "計算可能なｹｰｽがありません。\n%sではすべり面が「単円弧」で構成されているｹｰｽのみが計算対象となります。",
          "簡易Bishop法");
    case 6:
      if (t.janbu == 2 || t.janbu == 3)
        return Format("陥没帯下流壁の設定がされているｹｰｽがありません。\n設定を行うには[%s]ﾎﾞﾀﾝをｸﾘｯｸします。",
                      button);
      return Format("冠頭部亀裂の設定がされているｹｰｽがありません。\n設定を行うには[%s]ﾎﾞﾀﾝをｸﾘｯｸします。",
                    button);
    default: return "計算可能なｹｰｽがありません。";
  }
}

std::string GanmaWMessage(bool si, double ganmaW) {
  // Both bounds are exclusive and apply only under SI: 1.0 gives a message showing 1.000, while
  // 9.81 and 2.0 pass with an empty string.
  if (!si || !(ganmaW > 0.0 && ganmaW < 2.0)) return {};
  char value[64];
  std::snprintf(value, sizeof value, "%.3f", ganmaW);
  return std::string("水の単位体積重量が γw=") + value +
         "(kN/m3) と設定されています。\n設定を変更するには、メニューの「設定」-「計算条件」を選択してください。";
}

void MethodSelectLogic::Init(bool restricted) {
  restricted_ = restricted;
  previous_ = MethodTriple{};
  CCase* first = cases_ && cases_->GetSize() > 0 ? cases_->GetCase(0) : nullptr;
  if (first) {
    earthquake_ = remembered_ = first->m_bQuake ? 1 : 0;
    radios_ = RadiosFromTriple({first->m_nCalcType, first->m_nTansuiType, first->m_nJanbuType});
    formula_ = first->GetIsBunbo() ? 1 : 0;
  }
  MethodUpdate();
  if (first) kh_ = first->m_dKh;
  // A restricted start from radio 1 also moves to 6, although that radio stays enabled. The radios
  // are changed directly here, so MethodUpdate must run again or the triple would still describe
  // the old method.
  if (restricted_ && radios_.method != 6 && radios_.method != 7) {
    radios_.method = 6;
    MethodUpdate();
  }
}

bool MethodSelectLogic::MethodRadioEnabled(int radio) const {
  if (!restricted_) return true;
  return radio == 1 || radio == 6 || radio == 7;
}

bool MethodSelectLogic::ConditionsEnabled() const {
  return triple_.tansui >= 0 || triple_.janbu >= 0 || triple_.type == 5;
}

void MethodSelectLogic::SetRadios(const MethodRadios& r) {
  radios_ = r;
  MethodUpdate();
}

void MethodSelectLogic::MethodUpdate() {
  // An incomplete choice, such as method 7 with analysis -1, yields no triple, and the last
  // complete one stays in force.
  if (auto t = TripleFromRadios(radios_)) triple_ = *t;
  // Only a real change of triple may touch the lock. With the box ticked, going from type 0 to
  // impounded type 0 remembers 1 and clears the flag; going on to impounded type 2 must not
  // remember that forced 0, so a later change to type 4 brings the 1 back.
  if (triple_ == previous_) return;
  if (IsStandardWater(triple_)) {
    // The standard-water-surface method has no seismic case: the box is
    // locked off, and its state comes back when another method is chosen.
    if (!IsStandardWater(previous_)) remembered_ = earthquake_;
    earthquake_ = 0;
    earthquakeBoxEnabled_ = false;
  } else if (IsStandardWater(previous_)) {
    earthquake_ = remembered_;
    earthquakeBoxEnabled_ = true;
  }
  EarthquakeLogic();
  previous_ = triple_;
}

void MethodSelectLogic::SetEarthquake(int flag) {
  if (!earthquakeBoxEnabled_) return;
  earthquake_ = flag ? 1 : 0;
  EarthquakeLogic();
}

void MethodSelectLogic::EarthquakeLogic() {
  // Skipped under the standard-water method, where the flag is a forced 0 that would overwrite the
  // user's own setting.
  if (!IsStandardWater(triple_)) remembered_ = earthquake_;
}

MethodSelectLogic::Result MethodSelectLogic::WriteChoice() {
  // Checked before the loop, so a missing coefficient leaves every case unchanged. With the
  // earthquake off, a coefficient without value is accepted and written as it is.
  if (earthquake_ && !(kh_ > kNoValue)) {
    PromptWarning(std::string(kKhLabel) + "の値が不正です", kTitle);
    return Result::BadKh;
  }
  if (!cases_) return Result::Ok;
  for (int i = 0; i < cases_->GetSize(); ++i) {
    CCase* c = cases_->GetCase(i);
    c->m_nCalcType = triple_.type;
    c->SetIsBunbo(formula_ != 0 && formula_ != -1 ? 1 : 0);
    c->m_bQuake = earthquake_;
    c->m_dKh = kh_;
    c->m_nTansuiType = triple_.tansui;
    c->m_nJanbuType = triple_.janbu;
  }
  return Result::Ok;
}

MethodSelectLogic::Result MethodSelectLogic::StartCalculation() {
  if (const Result r = WriteChoice(); r != Result::Ok) return r;
  int suitable = 0;
  for (int i = 0; cases_ && i < cases_->GetSize(); ++i) {
    CCalcDriver d;
    d.CreateCalc(cases_->GetCase(i));
    d.SetDataPtr(cases_->GetCase(i), list_);
    if (d.CheckCaseParams()) ++suitable;
  }
  // One suitable case is enough to go on. A null case array also ends here with a count of 0,
  // which is why the last loop can use cases_ without a test.
  if (suitable == 0) {
    PromptWarning(NoCalculableCaseMessage(triple_),
                  CCalcDriver::CalcNameFromID(triple_.type, triple_.tansui, triple_.janbu));
    return Result::Refused;
  }
  if (const std::string m = GanmaWMessage(CUnitFilter::m_bSIUnit != 0, CCase::GetGanmaW()); !m.empty()) {
    PromptWarning(m);
    return Result::Refused;
  }
  for (int i = 0; i < cases_->GetSize(); ++i) cases_->GetCase(i)->SetCFID(-1);
  nextStep_ = 1;
  return Result::Ok;
}

MethodSelectLogic::Result MethodSelectLogic::Close() {
  const Result r = WriteChoice();
  // After BadKh the next step keeps its former value, so the caller must look at the result first.
  if (r == Result::Ok) nextStep_ = -1;
  return r;
}

MethodSelectLogic::Conditions MethodSelectLogic::ConditionsRequest() {
  if (triple_.tansui < 0 && triple_.janbu < 0 && triple_.type != 5) return Conditions::None;
  if (WriteChoice() != Result::Ok) return Conditions::None;
  // Types 5 and 6 both carry no impounded type and so lead to the Janbu conditions.
  return triple_.tansui >= 0 ? Conditions::Tansui : Conditions::Janbu;
}

}  // namespace qv
