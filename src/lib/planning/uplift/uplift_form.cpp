// The form of the uplift study (mode 4; see study_forms.h).

#include <memory>

#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/uplift/uplift_study.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/uplift/uplift_state.h"

namespace qv {

namespace {

std::string Fixed(double v, int decimals) { return StudyFixedText(v, decimals); }

StudyField Number(const char* label, double& v, std::function<bool()> enabled = {}) {
  return StudyNumberField(label, v, std::move(enabled));
}

// Describes the study as a list of fields whose getters and setters work directly on the uplift
// record inside the CTaisakukou object, so the form keeps no values of its own. Calculate runs the
// study on that record and Rows reads the results back from it. The object must outlive the form,
// and the condition list is only pointed to, not owned.
class UpliftForm : public StudyForm {
 public:
  UpliftForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    CHaneageData& d = Uplift(t).m_haneage;
    TakeStudyCase(d, t.m_pCase);
    // Evaluated at every access, so changing the calculation method at once rebinds the fields
    // below to that method's values. A stored number outside 0 to 2 counts as 0, which keeps the
    // per-mode array indexes in range.
    auto mode = [&d] { return d.m_nCalcMode < 0 || d.m_nCalcMode > 2 ? 0 : d.m_nCalcMode; };
    auto notAngle = [mode] { return mode() != 2; };
    m_fields.push_back({"計算方法",
                        {"標高変化", "水平距離変化", "はね上げ角度変化"},
                        [&d] { return d.m_nCalcMode; },
                        [&d](double v) { d.m_nCalcMode = static_cast<int>(v); }});
    m_fields.push_back({"はね上げ方向",
                        {"水平・45-(地層φ/2)", "水平・角度指定", "接線・45-(地層φ/2)", "接線・角度指定"},
                        [&d, mode] { return mode() == 2 ? d.m_nAngleWord : d.m_nDirection[mode()]; },
                        [&d, mode](double v) {
                          // With a varying angle only the two "angle specified" entries apply, so
                          // a pick is moved to the one of the same direction: 0 or 1 (horizontal)
                          // becomes 1, 2 or 3 (tangent) becomes 3.
                          if (mode() == 2) d.m_nAngleWord = static_cast<int>(v) > 1 ? 3 : 1;
                          else d.m_nDirection[mode()] = static_cast<int>(v);
                        }});
    // In mode 2 the angle is what the study varies, so the field is disabled, shows no value and
    // ignores writes; modes 0 and 1 each keep their own angle.
    m_fields.push_back({"はね上げ角度",
                        {},
                        [&d, mode] { return mode() == 2 ? kNoValue : d.m_dAngle[mode()]; },
                        [&d, mode](double v) {
                          if (mode() < 2) d.m_dAngle[mode()] = v;
                        },
                        notAngle});
    m_fields.push_back({"はね上げ面の強度",
                        {"地層値", "指定"},
                        [&d, mode] { return d.m_nStrengthSource[mode()]; },
                        [&d, mode](double v) { d.m_nStrengthSource[mode()] = static_cast<int>(v); }});
    // Mode 0 has its own cohesion and friction angle, while modes 1 and 2 share one pair: a value
    // typed in mode 1 also shows in mode 2.
    m_fields.push_back({"粘着力 c",
                        {},
                        [&d, mode] { return mode() == 0 ? d.m_dC0 : d.m_dC12; },
                        [&d, mode](double v) { (mode() == 0 ? d.m_dC0 : d.m_dC12) = v; }});
    m_fields.push_back({"内部摩擦角 φ",
                        {},
                        [&d, mode] { return mode() == 0 ? d.m_dPhi0 : d.m_dPhi12; },
                        [&d, mode](double v) { (mode() == 0 ? d.m_dPhi0 : d.m_dPhi12) = v; }});
    static const char* const kRange[3] = {"開始", "終了", "ピッチ"};
    // The index is captured by value because the lambdas run long after the loop has ended. Each
    // mode keeps its own start, end and pitch.
    for (int i = 0; i < 3; ++i)
      m_fields.push_back({kRange[i],
                          {},
                          [&d, mode, i] { return d.m_dRange[mode()][i]; },
                          [&d, mode, i](double v) { d.m_dRange[mode()][i] = v; }});
    auto angle = [mode] { return mode() == 2; };
    m_fields.push_back(Number("はね上げ点 X", d.m_dPointX, angle));
    m_fields.push_back(Number("はね上げ点 Y", d.m_dPointY, angle));
  }
  int Mode() const override { return CTaisakukou::kUplift; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  bool Calculate(std::string* message) override {
    return RunUpliftStudy(Uplift(m_t).m_haneage, m_list, message);
  }
  std::vector<std::string> Columns() const override {
    return {"No.", "X (m)", "Y (m)", "角度 (度)", "Fs 常時", "Pr 常時", "Fs 地震時", "Pr 地震時", "備考"};
  }
  // Empty before there are results. The number counts null entries too, although they give no row,
  // so it stays the entry's position: with the second of three null, the list shows 1 and 3.
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> out;
    const auto* rows = Uplift(m_t).m_haneage.Rows();
    if (!rows) return out;
    int n = 0;
    for (const auto& r : *rows) {
      ++n;
      if (!r) continue;
      out.push_back({std::to_string(n), Fixed(r->m_dX, 3), Fixed(r->m_dY, 3), Fixed(r->m_dAngle, 3),
                     Fixed(r->m_dFsN, 3), Fixed(r->m_dPrN, 2), Fixed(r->m_dFsE, 3), Fixed(r->m_dPrE, 2),
                     r->m_strReason});
    }
    return out;
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

}  // namespace

std::unique_ptr<StudyForm> MakeUpliftForm(CTaisakukou& t, const CConditionList* list) {
  return std::make_unique<UpliftForm>(t, list);
}

}  // namespace qv
