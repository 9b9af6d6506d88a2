// The form of cutting with anchors (mode 13) for the study dialog: the
// base case (the ground before the works), the elevations where the cut
// starts and ends, the anchor data's inputs, the check and its stage rows.
// The working case is the planned terrain.

#include "lib/planning/construction/anchor_form_parts.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/construction/construction_state.h"

namespace qv {

namespace {

class CutAnchorForm : public StudyForm {
 public:
  CutAnchorForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    if (!Construction(t).m_pCutAnchor) Construction(t).m_pCutAnchor = std::make_unique<CCutAnchorData>();
    CCutAnchorData& c = *Construction(t).m_pCutAnchor;
    CProjectLineBase& b = *c.m_project.GetBase();
    if (t.m_pCase) {
      // Another working case makes the results of the last check stale.
      if (b.m_pPlanCase != t.m_pCase) {
        c.m_anchor.m_anchors.clear();
        c.m_anchor.m_nCurIndex = -1;
        b.m_stages.clear();
        b.m_grounds.clear();
        b.m_nCurStage = -1;
      }
      b.m_pPlanCase = c.m_project.m_pCase = t.m_pCase;
      b.m_strPlanCase = c.m_project.m_strCaseName = t.m_pCase->GetCaseName();
    }
    c.m_project.m_pList = c.m_anchor.m_pList = const_cast<CConditionList*>(list);
    const std::vector<CCase*> cases = CTaisakukou::SiteCases();
    // A new check starts from the first other case.
    if (!b.m_pBaseCase)
      for (CCase* k : cases)
        if (k && k != b.m_pPlanCase) {
          b.m_pBaseCase = k;
          b.m_strBaseCase = k->GetCaseName();
          break;
        }
    RestoreStageRequiredTd(c, list);
    m_fields.push_back(StudyCaseField("現況地形のケース", cases, b.m_pBaseCase, b.m_strBaseCase));
    m_fields.push_back(StudyNumberField("切土開始標高", b.m_dUpper));
    m_fields.push_back(StudyNumberField("切土終了標高", b.m_dLower));
    AddAnchorFields(m_fields, c.m_anchor, false);
  }
  bool ChooseRow(int row) override {
    if (!Construction(m_t).m_pCutAnchor) return false;
    return ChooseAnchorStage(m_t, Construction(m_t).m_pCutAnchor->m_anchor,
                             Construction(m_t).m_pCutAnchor->m_project.GetBase(), row);
  }
  int ShownRow() const override {
    return Construction(m_t).m_pCutAnchor ? ShownAnchorStage(Construction(m_t).m_pCutAnchor->m_anchor) : 0;
  }
  int Mode() const override { return CTaisakukou::kCutAnchorStage; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  // A check that ran shows the stage ground and the anchors over the section.
  bool Calculate(std::string* message) override {
    if (!Construction(m_t).m_pCutAnchor) return false;
    const bool ok = RunCutAnchorCheck(*Construction(m_t).m_pCutAnchor, m_list, message);
    m_t.m_bDrawing = ok ? 1 : 0;
    return ok;
  }
  std::vector<std::string> Columns() const override { return AnchorStageColumns(true); }
  std::vector<std::vector<std::string>> Rows() const override {
    return Construction(m_t).m_pCutAnchor ? AnchorStageRows(Construction(m_t).m_pCutAnchor->m_anchor, true)
                                          : std::vector<std::vector<std::string>>{};
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

}  // namespace

std::unique_ptr<StudyForm> MakeCutAnchorForm(CTaisakukou& t, const CConditionList* list) {
  return std::make_unique<CutAnchorForm>(t, list);
}

}  // namespace qv
