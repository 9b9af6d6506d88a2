// The cut and fill construction-stage forms (see project_form.h).

#include "lib/planning/construction/project_form.h"

#include <algorithm>

#include "lib/planning/construction/construction_project.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/construction/construction_state.h"

namespace qv {

namespace {

constexpr char kNoOtherCase[] =
    "現況地形のケースとして選べるケースがありません。\n"
    "計画地形(施工後地形)のケースのほかに、現況地形のケースを登録してから計算してください。";

// The case among `cases` the record means: its pointer, else its name,
// else the first (null when there is none).
CCase* PickCase(const std::vector<CCase*>& cases, CCase* c, const std::string& name) {
  if (c && std::find(cases.begin(), cases.end(), c) != cases.end()) return c;
  for (CCase* k : cases)
    if (!name.empty() && k->GetCaseName() == name) return k;
  return cases.empty() ? nullptr : cases.front();
}

}  // namespace

ProjectForm::ProjectForm(int mode, CTaisakukou& t, const CConditionList* list,
                         std::vector<earthwork::FillMaterial> geology)
    : m_mode(mode), m_t(t), m_list(list) {
  const bool fill = mode == CTaisakukou::kFillStage;
  auto& owned = fill ? Construction(t).m_pProjectMorido : Construction(t).m_pProjectKirido;
  const bool fresh = !owned;
  if (fresh)
    owned = std::make_unique<CProjectLineData>(fill ? CProjectLineData::kFill : CProjectLineData::kCut);
  m_p = owned.get();
  m_p->m_pList = const_cast<CConditionList*>(list);
  CProjectLineBase& b = *m_p->GetBase();

  // The working case is the planned terrain; stages computed for another
  // planned terrain do not belong to this one.
  if (CCase* plan = t.m_pCase) {
    if (b.m_strPlanCase != plan->GetCaseName()) {
      b.m_stages.clear();
      b.m_grounds.clear();
      b.m_nCurStage = -1;
    }
    b.m_pPlanCase = plan;
    b.m_strPlanCase = plan->GetCaseName();
    m_p->m_pCase = plan;
    m_p->m_strCaseName = plan->GetCaseName();
    if (fresh && isvalids(plan->m_dPlanFsN) && plan->m_dPlanFsN > 0) b.m_dPlanFs = plan->m_dPlanFsN;
  }
  for (CCase* c : CTaisakukou::SiteCases())
    if (c && c != b.m_pPlanCase) m_cases.push_back(c);
  // Without another case the record keeps what it had (Calculate says why).
  if (CCase* base = PickCase(m_cases, b.m_pBaseCase, b.m_strBaseCase)) {
    b.m_pBaseCase = base;
    b.m_strBaseCase = base->GetCaseName();
  }

  m_fields.push_back(StudyCaseField("現況地形のケース", m_cases, b.m_pBaseCase, b.m_strBaseCase));
  m_fields.push_back(StudyNumberField("計画安全率", b.m_dPlanFs));
  // The captions the check's refusals name.
  m_fields.push_back(StudyNumberField(fill ? "盛土上端標高" : "切土開始標高", b.m_dUpper));
  m_fields.push_back(StudyNumberField(fill ? "盛土下端標高" : "切土終了標高", b.m_dLower));
  m_fields.push_back(StudyNumberField("照査間隔", b.m_dStep));
  if (fill) {
    const FillMaterialSlots slots{&b.m_strFillName, &b.m_dFillGammaT, &b.m_dFillGammaSat, &b.m_dFillC,
                                  &b.m_dFillPhi};
    for (StudyField& f : FillMaterialFields(std::move(geology), slots)) m_fields.push_back(std::move(f));
  }
  m_kept = Kept();
}

std::string ProjectForm::Caption() const { return CTaisakukou::ModeCaption(m_mode); }

ProjectForm::Inputs ProjectForm::Kept() const {
  const CProjectLineBase& b = *m_p->GetBase();
  return {b.m_pBaseCase,   b.m_strBaseCase, b.m_dPlanFs,       b.m_dUpper, b.m_dLower,  b.m_dStep,
          b.m_strFillName, b.m_dFillGammaT, b.m_dFillGammaSat, b.m_dFillC, b.m_dFillPhi};
}

void ProjectForm::PutBack(const Inputs& in) {
  CProjectLineBase& b = *m_p->GetBase();
  b.m_pBaseCase = in.base;
  b.m_strBaseCase = in.baseName;
  b.m_dPlanFs = in.planFs, b.m_dUpper = in.upper, b.m_dLower = in.lower, b.m_dStep = in.step;
  b.m_strFillName = in.fillName;
  b.m_dFillGammaT = in.gammaT, b.m_dFillGammaSat = in.gammaSat, b.m_dFillC = in.c, b.m_dFillPhi = in.phi;
}

bool ProjectForm::Calculate(std::string* message) {
  // The stages on file go with the inputs they were computed with: a
  // refused check leaves both as they were.
  if (m_cases.empty()) {
    PutBack(m_kept);
    if (message) *message = kNoOtherCase;
    return false;
  }
  CProjectLineBase& b = *m_p->GetBase();
  auto stages = std::move(b.m_stages);
  auto grounds = std::move(b.m_grounds);
  const int current = b.m_nCurStage;
  const CDPoint ref = b.m_ptRef;
  b.m_stages.clear();
  b.m_grounds.clear();
  if (!RunProjectCheck(*m_p, m_list, message)) {
    b.m_stages = std::move(stages);
    b.m_grounds = std::move(grounds);
    b.m_nCurStage = current;
    b.m_ptRef = ref;
    PutBack(m_kept);
    return false;
  }
  m_kept = Kept();
  return true;
}

std::vector<std::string> ProjectForm::Columns() const {
  const bool fill = m_mode == CTaisakukou::kFillStage;
  return {"段階", "照査標高", "安全率", "必要抑止力", fill ? "盛土量(累計)" : "切土量(累計)", "判定", "備考"};
}

std::vector<std::vector<std::string>> ProjectForm::Rows() const {
  std::vector<std::vector<std::string>> out;
  const CProjectLineBase& b = *m_p->GetBase();
  const bool fill = m_mode == CTaisakukou::kFillStage;
  for (int i = 0; i < b.GetSize(); ++i) {
    const CProjectStage* s = b.GetAt(i);
    if (!s) continue;
    // As the report judges: a computed stage without a factor is OUT.
    const char* judge = !s->m_bComputed ? "-" : (b.m_dPlanFs <= s->m_dFs ? "OK" : "OUT");
    out.push_back({std::to_string(i + 1), StudyFixedText(s->m_dElevation, 3), StudyFixedText(s->m_dFs, 3),
                   StudyFixedText(s->m_dPr, 2), StudyFixedText(fill ? s->m_dFillVolume : s->m_dCutVolume, 3),
                   judge, s->m_strReason});
  }
  return out;
}

bool ProjectForm::ChooseRow(int row) {
  CProjectLineBase& b = *m_p->GetBase();
  const CProjectStage* s = b.GetAt(row);
  if (!s) return false;
  // The printed drawing takes the stage nearest the reference point's
  // elevation: the chosen stage's own.
  b.m_nCurStage = row;
  b.m_ptRef.y = s->m_dElevation;
  m_t.m_stepPicture.reset();
  m_t.m_bDrawing = 1;
  return true;
}

int ProjectForm::ShownRow() const {
  const CProjectLineBase& b = *m_p->GetBase();
  return b.m_nCurStage >= 0 ? b.m_nCurStage : 0;
}

std::unique_ptr<StudyForm> MakeProjectForm(int mode, CTaisakukou& t, const CConditionList* list,
                                           std::vector<earthwork::FillMaterial> geology) {
  if (mode != CTaisakukou::kCutStage && mode != CTaisakukou::kFillStage) return nullptr;
  return std::make_unique<ProjectForm>(mode, t, list, std::move(geology));
}

}  // namespace qv
