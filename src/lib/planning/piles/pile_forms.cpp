// The forms of the pile-range studies (modes 7 and 8; see study_forms.h).

#include <memory>

#include "lib/planning/piles/pile_study.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/piles/piles_state.h"

namespace qv {

namespace {

std::string Fixed(double v, int decimals) { return StudyFixedText(v, decimals); }

StudyField Number(const char* label, double& v, std::function<bool()> enabled = {}) {
  return StudyNumberField(label, v, std::move(enabled));
}

// Form of mode 7. It adds no input fields of its own: the constructor passes on the case,
// Calculate fills the study's data, and Rows shows that same data as a single row.
class PileResistanceForm : public StudyForm {
 public:
  PileResistanceForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    // Without a case in the object, the study keeps the one it already has.
    if (t.m_pCase) Piles(t).m_kuiTeikou.m_pCase = t.m_pCase;
  }
  int Mode() const override { return CTaisakukou::kPileResistance; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  bool Calculate(std::string* message) override {
    return RunPileResistanceStudy(Piles(m_t).m_kuiTeikou, m_list, message);
  }
  // Columns and Rows are matched by position, so a column added here needs its cell in Rows too.
  std::vector<std::string> Columns() const override {
    return {"計画安全率", "安全率",     "必要抑止力", "杭範囲1 始",
            "杭範囲1 終", "杭範囲2 始", "杭範囲2 終", "備考"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    const CKuiTeikouData& d = Piles(m_t).m_kuiTeikou;
    // RunPileResistanceStudy sets the case name once the case is accepted, so an empty name means
    // there is no result to show.
    if (d.m_strCaseName.empty()) return {};
    // Safety factors and X values show 3 decimals, the force 2. When the run left no reason but
    // the first X is missing, PileRange found no stretch reaching the required force, and the
    // remark says so.
    return {{Fixed(d.m_dPlanFs, 3), Fixed(d.m_dFs, 3), Fixed(d.m_dPr, 2), Fixed(d.m_dX[0], 3),
             Fixed(d.m_dX[1], 3), Fixed(d.m_dX[2], 3), Fixed(d.m_dX[3], 3),
             d.m_strReason.empty() && !isvalids(d.m_dX[0])
                 ? "有効抵抗力が必要抑止力に達する範囲はありません。"
                 : d.m_strReason}};
  }

 private:
  // Held by reference, like the list by pointer, so both must outlive the form.
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

// Form of mode 8. Its fields read and write the study's own data directly, so an edit takes effect
// at once and Calculate needs no copying step.
class PileCheckForm : public StudyForm {
 public:
  PileCheckForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    // The lambdas below capture this reference, which means the object inside t and not the local
    // name. They stay valid after the constructor as long as t keeps its state.
    CKuihaniData& d = Piles(t).m_kuihani;
    TakeStudyCase(d, t.m_pCase);
    // Evaluated at each call, so the range fields switch between the distance and elevation values
    // as soon as the method changes. A stored value other than 1 counts as 0, which keeps the
    // index within the two sets. The lambdas copy it because it is local.
    auto mode = [&d] { return d.m_nCalcMode == 1 ? 1 : 0; };
    m_fields.push_back({"計算方法",
                        {"杭水平距離変化", "杭標高変化"},
                        [&d] { return d.m_nCalcMode == 1 ? 1 : 0; },
                        [&d](double v) { d.m_nCalcMode = static_cast<int>(v); }});
    static const char* const kRange[4] = {"開始", "終了", "ピッチ", "指定位置"};
    // i is captured by value; by reference it would be gone once the loop ends. The fourth label
    // is used further down, after the switch that enables its field.
    for (int i = 0; i < 3; ++i)
      m_fields.push_back({kRange[i],
                          {},
                          [&d, mode, i] { return d.m_dRange[mode()][i]; },
                          [&d, mode, i](double v) { d.m_dRange[mode()][i] = v; }});
    m_fields.push_back({"指定位置の計算",
                        {"しない", "する"},
                        [&d, mode] { return d.m_nFourth[mode()]; },
                        [&d, mode](double v) { d.m_nFourth[mode()] = static_cast<int>(v); }});
    // Enabled under the same test RunPileCheckStudy uses to add this position to the steps. Each
    // method has its own switch and value.
    m_fields.push_back({kRange[3],
                        {},
                        [&d, mode] { return d.m_dRange[mode()][3]; },
                        [&d, mode](double v) { d.m_dRange[mode()][3] = v; },
                        [&d, mode] { return d.m_nFourth[mode()] == 1; }});
    m_fields.push_back(Number("はね上げ 計画安全率 常時", d.m_dHanePlanFs[0]));
    m_fields.push_back(Number("はね上げ 計画安全率 地震時", d.m_dHanePlanFs[1]));
    m_fields.push_back({"はね上げ角度",
                        {"45-(地層φ)/2", "指定"},
                        [&d] { return d.m_nHaneAngleSwitch; },
                        [&d](double v) { d.m_nHaneAngleSwitch = static_cast<int>(v); }});
    // The run demands this angle whenever the switch is not 0, so the field is enabled under that
    // same condition.
    m_fields.push_back(
        Number("はね上げ角度 (度)", d.m_dHaneAngle, [&d] { return d.m_nHaneAngleSwitch != 0; }));
    m_fields.push_back({"はね上げ面の強度",
                        {"地層値", "指定"},
                        [&d] { return d.m_nHaneSource; },
                        [&d](double v) { d.m_nHaneSource = static_cast<int>(v); }});
    m_fields.push_back(Number("はね上げ 粘着力 c", d.m_dHaneC));
    m_fields.push_back(Number("はね上げ 内部摩擦角 φ", d.m_dHanePhi));
    m_fields.push_back(Number("下方すべり 計画安全率 常時", d.m_dKahouPlanFs[0]));
    m_fields.push_back(Number("下方すべり 計画安全率 地震時", d.m_dKahouPlanFs[1]));
    m_fields.push_back(Number("下方すべり角度 (度)", d.m_dKahouAngle));
    // The list position differs from the stored number: the second entry is stored as 2. The order
    // is also the reverse of the uplift list above, where the first entry means the stratum's
    // values.
    m_fields.push_back({"下方すべり面の強度",
                        {"指定", "地層値"},
                        [&d] { return d.m_nKahouSource == 2 ? 1 : 0; },
                        [&d](double v) { d.m_nKahouSource = v > 0 ? 2 : 0; }});
    m_fields.push_back(Number("下方すべり 粘着力 c", d.m_dKahouC));
    m_fields.push_back(Number("下方すべり 内部摩擦角 φ", d.m_dKahouPhi));
    // The calculation does not read this choice, so changing it needs no new run.
    m_fields.push_back({"帳票様式",
                        {"様式1", "様式2"},
                        [&d] { return d.m_nVariant; },
                        [&d](double v) { d.m_nVariant = static_cast<int>(v); }});
  }
  int Mode() const override { return CTaisakukou::kPileUplift; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  bool Calculate(std::string* message) override {
    return RunPileCheckStudy(Piles(m_t).m_kuihani, m_list, message);
  }
  // The order follows the row data: the four factors are m_dFs[0] to m_dFs[3], uplift before
  // downward slip and normal before seismic, then the two forces and the remark.
  std::vector<std::string> Columns() const override {
    return {"X (m)",
            "Y (m)",
            "はね上げ Fs 常時",
            "はね上げ Fs 地震時",
            "下方すべり Fs 常時",
            "下方すべり Fs 地震時",
            "はね上げ Pr",
            "下方すべり Pr",
            "備考"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> out;
    // The pointer may be null, which gives an empty table, and single entries may be null too, so
    // both are checked.
    const auto* rows = Piles(m_t).m_kuihani.Rows();
    if (!rows) return out;
    for (const auto& r : *rows) {
      if (!r) continue;
      out.push_back({Fixed(r->m_dX, 3), Fixed(r->m_dY, 3), Fixed(r->m_dFs[0], 3), Fixed(r->m_dFs[1], 3),
                     Fixed(r->m_dFs[2], 3), Fixed(r->m_dFs[3], 3), Fixed(r->m_dPr[0], 2),
                     Fixed(r->m_dPr[1], 2), r->m_strReason});
    }
    return out;
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

}  // namespace

std::unique_ptr<StudyForm> MakePileResistanceForm(CTaisakukou& t, const CConditionList* list) {
  return std::make_unique<PileResistanceForm>(t, list);
}
// The form changes the study in t as soon as it is made, since its constructor hands over the
// case; t and list must outlive it.
std::unique_ptr<StudyForm> MakePileCheckForm(CTaisakukou& t, const CConditionList* list) {
  return std::make_unique<PileCheckForm>(t, list);
}

}  // namespace qv
