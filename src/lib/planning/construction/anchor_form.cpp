// The form of the anchor works (mode 12) for the study dialog: the anchor
// data's inputs, three installation steps, the check and its stage rows;
// and the fields and rows the cut-with-anchors form shares with it.

#include "lib/planning/construction/anchor_form_parts.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/construction/construction_state.h"

namespace qv {

namespace {

// Lets the user edit and run the anchor-works check as a study form. The fields refer straight to
// the CAnchorData in the construction state, Calculate runs the check on that same data, and the
// row functions turn its stages into text. Opening the form ties the data to the current case and
// refreshes the required forces before the fields are built. Choosing a row moves the current
// stage and the drawing state but recomputes nothing. The functions outside the class take the
// anchor data as an argument, so another form can share them.
StudyField Number(const std::string& label, double& v, std::function<bool()> enabled = {}) {
  return StudyNumberField(label, v, std::move(enabled));
}

// The stored value is the index of the chosen text, so the order of the texts must match the codes
// used elsewhere. Both closures hold w by reference, so w must outlive the field.
StudyField Choice(const std::string& label, std::vector<std::string> choices, int& w) {
  return {label, std::move(choices), [&w] { return w; }, [&w](double x) { w = static_cast<int>(x); }};
}

class AnchorForm : public StudyForm {
 public:
  AnchorForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    CAnchorData& d = Construction(t).m_anchor;
    if (t.m_pCase) {
      // Results belong to the case they were computed for, and the record keeps only its name, so
      // names are compared. Another name drops the stages and the current index, while the inputs
      // stay.
      if (d.m_strCaseName != t.m_pCase->GetCaseName()) {
        d.m_anchors.clear();
        d.m_nCurIndex = -1;
      }
      d.m_pCase = t.m_pCase;
      d.m_strCaseName = t.m_pCase->GetCaseName();
    }
    d.m_pList = const_cast<CConditionList*>(list);
    // The record holds no required force per stage, so these are restored here, after the case and
    // list pointers are set and before Rows prints them.
    RestoreStageRequiredTd(d, list);
    AddAnchorFields(m_fields, d, true);
  }
  bool ChooseRow(int row) override {
    // Null project: this mode has no stage ground to switch along with the anchors.
    return ChooseAnchorStage(m_t, Construction(m_t).m_anchor, nullptr, row);
  }
  int ShownRow() const override { return ShownAnchorStage(Construction(m_t).m_anchor); }
  int Mode() const override { return CTaisakukou::kAnchorStage; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  // A check that ran shows its anchors over the section.
  bool Calculate(std::string* message) override {
    const bool ok = RunAnchorCheck(Construction(m_t).m_anchor, m_list, message);
    // A failed check also turns off a drawing left on by an earlier one.
    m_t.m_bDrawing = ok ? 1 : 0;
    return ok;
  }
  std::vector<std::string> Columns() const override { return AnchorStageColumns(false); }
  std::vector<std::vector<std::string>> Rows() const override {
    return AnchorStageRows(Construction(m_t).m_anchor, false);
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

}  // namespace

// The fields keep references into d and its step objects, so neither may be destroyed or replaced
// while the fields are in use. Steps are separate heap objects, so growing m_steps does not move
// them.
void AddAnchorFields(std::vector<StudyField>& fields, CAnchorData& d, bool withOrder) {
  while (d.GetSizeStep() < kAnchorFormSteps) d.m_steps.push_back(std::make_unique<CAnchorStepInfo>());
  // A slot can exist and still be null, and the loop over the steps below dereferences without a
  // test.
  for (auto& s : d.m_steps)
    if (!s) s = std::make_unique<CAnchorStepInfo>();
  fields.push_back(Number("計画安全率", d.m_dPlanFs));
  fields.push_back(Choice("アンカー力", {"限界アンカー力", "設計アンカー力"}, d.m_nForceKind));
  // Same codes as RestrainFactor and TightenFactor take: 0 restraining, 1 tightening, 2 both. The
  // formula choice after it follows Form, with 0 for the numerator.
  fields.push_back(Choice("抑止効果", {"引止め", "締付け", "引止め・締付け"}, d.m_nEffectKind));
  fields.push_back(Choice("安全率の式", {"分子に加える", "分母から引く"}, d.m_nFormSwitch));
  if (withOrder)
    fields.push_back(Choice("打設順序", {"上段から下段へ", "下段から上段へ"}, d.m_nInstallOrder));
  fields.push_back(Choice("アンカーの種類", {"永久アンカー", "仮設アンカー"}, d.m_nAnchorType));
  // These conditions read the force kind when called, not when the form is built, so changing it
  // swaps which inputs are enabled: the design force for 1, the bond inputs for 0.
  auto design = [&d] { return d.m_nForceKind == 1; };
  auto limit = [&d] { return d.m_nForceKind == 0; };
  fields.push_back(Number("設計アンカー力 (kN)", d.m_dDesignTd, design));
  std::vector<std::string> tendons;
  // The names are copied now, so a tendon list changed later shows only in a newly built form.
  for (const auto& td : d.m_tendons) tendons.push_back(td.m_strName);
  if (!tendons.empty()) fields.push_back(Choice("テンドン", tendons, d.m_nTendon));
  fields.push_back(Number("アンカー体径 dA (m)", d.m_dBondDiameter, limit));
  fields.push_back(Number("周面摩擦抵抗 τ (kN/m2)", d.m_dBondStress, limit));
  fields.push_back(Number("定着の安全率 fs", d.m_dBondFs, limit));
  fields.push_back(Number("テンドン径 ds (m)", d.m_dTendonDiameter));
  fields.push_back(Number("付着応力度 τba (kN/m2)", d.m_dTendonBond));
  fields.push_back(Number("定着長 La (m)", d.m_dBondLength));
  fields.push_back(Number("すべり面からの余裕長 (m)", d.m_dFreeMargin));
  fields.push_back(Number("最小自由長 (m)", d.m_dMinFree));
  for (int k = 0; k < kAnchorFormSteps; ++k) {
    // Only the first kAnchorFormSteps steps get fields; further ones stay in the data, and
    // LayHeads still reads them.
    CAnchorStepInfo& s = *d.m_steps[static_cast<std::size_t>(k)];
    const std::string p = "範囲 " + std::to_string(k + 1) + " ";
    fields.push_back(Number(p + "始点 x", s.m_dFromX));
    fields.push_back(Number(p + "終点 x", s.m_dToX));
    fields.push_back(Number(p + "ピッチ", s.m_dPitch));
    fields.push_back(Number(p + "水平間隔", s.m_dSpacing));
    fields.push_back(Number(p + "打設角 θ", s.m_dTheta));
  }
}

std::vector<std::string> AnchorStageColumns(bool elevation) {
  std::vector<std::string> c = {"段", "状態",   "X",        "Y",           "自由長",      "θ",
                                "β",  "安全率", "施工前Fs", "採用Td (kN)", "必要Td (kN)", "判定"};
  // Puts the elevation right after Y. AnchorStageRows inserts at the same offset, and both lists
  // must keep the same order and length.
  if (elevation) c.insert(c.begin() + 4, "標高");
  return c;
}

std::vector<std::vector<std::string>> AnchorStageRows(const CAnchorData& d, bool elevation) {
  std::vector<std::vector<std::string>> out;
  for (long i = 0; i < d.GetSizeAllAnchor(); ++i) {
    const CAnchor* a = d.GetArrayAnchor(i);
    if (!a) continue;
    // The unrounded factor is compared: with a planned 1.2, a stage at 1.1996 prints as 1.200 and
    // is still OUT.
    const char* judge = !a->m_bComputed ? "-" : (d.m_dPlanFs <= a->m_dFs ? "OK" : "OUT");
    // The force adopted on the rows in place, and the force per anchor
    // that would bring this stage to the planned Fs: the number that makes
    // an "OUT" row OK.
    const double required = d.StageRequiredTd(i);
    // Without a required force for the stage, both force columns show a dash.
    const std::string adopted = isvalids(required) ? StudyFixedText(d.Get_Td(), 1) : std::string("-");
    // RequiredAnchorForce can give 0 or less when the mass reaches the planned factor without
    // anchors. Such a value, say -35, prints as "not needed" rather than as a negative force.
    const std::string needed = !isvalids(required) ? std::string("-")
                               : required <= 0     ? std::string("不要")
                                                   : StudyFixedText(required, 1);
    std::vector<std::string> row = {std::to_string(a->m_nStage),
                                    a->m_strLabel,
                                    StudyFixedText(a->m_ptAnchor.x, 2),
                                    StudyFixedText(a->m_ptAnchor.y, 2),
                                    StudyFixedText(a->m_dLengthFree, 2),
                                    StudyFixedText(a->m_dTheta, 1),
                                    StudyFixedText(a->m_dBeta, 2),
                                    StudyFixedText(a->m_dFs, 3),
                                    StudyFixedText(a->m_dFsBefore, 3),
                                    adopted,
                                    needed,
                                    judge};
    if (elevation) row.insert(row.begin() + 4, StudyFixedText(a->m_dElevation, 2));
    out.push_back(std::move(row));
  }
  return out;
}

bool ChooseAnchorStage(CTaisakukou& t, CAnchorData& d, CProjectLineBase* project, int row) {
  // Tested before anything is written, so a refused row leaves the current stage and the drawing
  // as they were.
  if (row < 0 || row >= d.GetSizeAllAnchor() || !d.GetArrayAnchor(row)) return false;
  d.m_nCurIndex = row;
  if (project)
    if (const CProjectStage* s = project->GetAt(row)) {
      // Reached only if the project has a stage at this index; otherwise its stage stays while the
      // anchor stage still moves. A stage without an elevation leaves the reference point's height
      // alone.
      project->m_nCurStage = row;
      if (qv::isvalids(s->m_dElevation)) project->m_ptRef.y = s->m_dElevation;
    }
  t.m_stepPicture.reset();
  t.m_bDrawing = 1;
  return true;
}

int ShownAnchorStage(const CAnchorData& d) {
  return d.m_nCurIndex >= 0 ? static_cast<int>(d.m_nCurIndex) : 0;
}

// Making the form already changes the construction data, since the constructor may drop old
// stages. The form keeps t and list without owning them.
std::unique_ptr<StudyForm> MakeAnchorForm(CTaisakukou& t, const CConditionList* list) {
  return std::make_unique<AnchorForm>(t, list);
}

}  // namespace qv
