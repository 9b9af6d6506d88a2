// The form of the anchor works (mode 12) for the study dialog: the anchor
// data's inputs, three installation steps, the check and its stage rows.

#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"

namespace qv {

namespace {

// Presents the anchor data of a CTaisakukou as a list of editable fields, runs the check on it and
// turns the stages into table rows. The constructor ties the data to the current case and binds
// each field directly to a member, so an edit changes the data at once and there is no separate
// step to apply it. Calculate passes that same data to RunAnchorCheck, which stores the stages in
// it, and Rows reads them back from there.
constexpr int kSteps = 3;  // the steps the form shows

StudyField Number(const std::string& label, double& v, std::function<bool()> enabled = {}) {
  return StudyNumberField(label, v, std::move(enabled));
}

StudyField Choice(const std::string& label, std::vector<std::string> choices, int& w) {
  // The two functions hold a reference to the caller's int, not a copy, so that int must outlive
  // the field. The number passed in is the index of the choice.
  return {label, std::move(choices), [&w] { return w; }, [&w](double x) { w = static_cast<int>(x); }};
}

// Holds references into the CTaisakukou, through its fields as well as m_t, so that object must
// outlive the form.
class AnchorForm : public StudyForm {
 public:
  AnchorForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    CAnchorData& d = t.m_anchor;
    if (t.m_pCase) {
      // Stages computed for a case of another name do not belong to this one and are dropped; the
      // inputs stay. With the same name the stages survive reopening the form.
      if (d.m_strCaseName != t.m_pCase->GetCaseName()) {
        d.m_anchors.clear();
        d.m_nCurIndex = -1;
      }
      d.m_pCase = t.m_pCase;
      d.m_strCaseName = t.m_pCase->GetCaseName();
    }
    d.m_pList = const_cast<CConditionList*>(list);
    while (d.GetSizeStep() < kSteps) d.m_steps.push_back(std::make_unique<CAnchorStepInfo>());
    // The fields below bind to the members of the first steps, so none of those entries may be
    // null.
    for (auto& s : d.m_steps)
      if (!s) s = std::make_unique<CAnchorStepInfo>();
    m_fields.push_back(Number("計画安全率", d.m_dPlanFs));
    m_fields.push_back(Choice("アンカー力", {"限界アンカー力", "設計アンカー力"}, d.m_nForceKind));
    m_fields.push_back(Choice("抑止効果", {"引止め", "締付け", "引止め・締付け"}, d.m_nEffectKind));
    m_fields.push_back(Choice("安全率の式", {"分子に加える", "分母から引く"}, d.m_nFormSwitch));
    m_fields.push_back(Choice("打設順序", {"上段から下段へ", "下段から上段へ"}, d.m_nInstallOrder));
    m_fields.push_back(Choice("アンカーの種類", {"永久アンカー", "仮設アンカー"}, d.m_nAnchorType));
    // Asked anew at each call, so the fields follow the chosen kind of force without the form
    // being rebuilt.
    auto design = [&d] { return d.m_nForceKind == 1; };
    auto limit = [&d] { return d.m_nForceKind == 0; };
    m_fields.push_back(Number("設計アンカー力 (kN)", d.m_dDesignTd, design));
    std::vector<std::string> tendons;
    for (const auto& td : d.m_tendons) tendons.push_back(td.m_strName);
    // The choice stores a position in the tendon list as it stood when the form was made. With no
    // tendons there is nothing to pick and the field is left out.
    if (!tendons.empty()) m_fields.push_back(Choice("テンドン", tendons, d.m_nTendon));
    m_fields.push_back(Number("アンカー体径 dA (m)", d.m_dBondDiameter, limit));
    m_fields.push_back(Number("周面摩擦抵抗 τ (kN/m2)", d.m_dBondStress, limit));
    m_fields.push_back(Number("定着の安全率 fs", d.m_dBondFs, limit));
    m_fields.push_back(Number("テンドン径 ds (m)", d.m_dTendonDiameter));
    m_fields.push_back(Number("付着応力度 τba (kN/m2)", d.m_dTendonBond));
    m_fields.push_back(Number("定着長 La (m)", d.m_dBondLength));
    m_fields.push_back(Number("すべり面からの余裕長 (m)", d.m_dFreeMargin));
    m_fields.push_back(Number("最小自由長 (m)", d.m_dMinFree));
    // Steps beyond the third get no fields, yet they stay in the data and RunAnchorCheck still
    // lays them.
    for (int k = 0; k < kSteps; ++k) {
      CAnchorStepInfo& s = *d.m_steps[static_cast<std::size_t>(k)];
      const std::string p = "範囲 " + std::to_string(k + 1) + " ";
      m_fields.push_back(Number(p + "始点 x", s.m_dFromX));
      m_fields.push_back(Number(p + "終点 x", s.m_dToX));
      m_fields.push_back(Number(p + "ピッチ", s.m_dPitch));
      m_fields.push_back(Number(p + "水平間隔", s.m_dSpacing));
      m_fields.push_back(Number(p + "打設角 θ", s.m_dTheta));
    }
  }
  int Mode() const override { return CTaisakukou::kAnchorStage; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  // A check that ran shows its anchors over the section.
  bool Calculate(std::string* message) override {
    const bool ok = RunAnchorCheck(m_t.m_anchor, m_list, message);
    m_t.m_bDrawing = ok ? 1 : 0;
    return ok;
  }
  std::vector<std::string> Columns() const override {
    // The order must match the cells that Rows puts together.
    return {"段", "状態", "X", "Y", "自由長", "θ", "β", "安全率", "施工前Fs", "判定"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> out;
    const CAnchorData& d = m_t.m_anchor;
    for (long i = 0; i < d.GetSizeAllAnchor(); ++i) {
      const CAnchor* a = d.GetArrayAnchor(i);
      if (!a) continue;
      // The comparison takes the factor before it is rounded for display. Against a planned 1.2, a
      // factor of 1.2 is OK, while 1.1996 is OUT although three decimals show it as 1.200.
      const char* judge = !a->m_bComputed ? "-" : (d.m_dPlanFs <= a->m_dFs ? "OK" : "OUT");
      out.push_back({std::to_string(a->m_nStage), a->m_strLabel, StudyFixedText(a->m_ptAnchor.x, 2), StudyFixedText(a->m_ptAnchor.y, 2),
                     StudyFixedText(a->m_dLengthFree, 2), StudyFixedText(a->m_dTheta, 1), StudyFixedText(a->m_dBeta, 2), StudyFixedText(a->m_dFs, 3),
                     StudyFixedText(a->m_dFsBefore, 3), judge});
    }
    return out;
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

}  // namespace

// Making the form already changes t: it sets the case, adds missing steps and may drop old stages.
std::unique_ptr<StudyForm> MakeAnchorForm(CTaisakukou& t, const CConditionList* list) {
  return std::make_unique<AnchorForm>(t, list);
}

}  // namespace qv
