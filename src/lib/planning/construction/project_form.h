#pragma once
// The input and result form of the cut (mode 10) and fill (mode 11)
// construction-stage checks, without the window.  The working case (the
// active case when the command ran) is the planned terrain; the form picks
// the ground before the works among the site's other cases, and takes the
// planned safety factor, the elevations between which the works proceed,
// the step of the check elevations and, for a fill, the fill material
// (a reference soil or typed).  Choosing a result row makes that stage the
// one the view draws and the printed drawing shows.  The planning dialog
// (ui/study_dlgs.h) lays it out; tests drive it directly.

#include <memory>
#include <string>
#include <vector>

#include "lib/planning/earthwork/body.h"
#include "lib/planning/study_forms.h"

class CCase;
class CConditionList;
class CProjectLineData;
class CTaisakukou;

namespace qv {

class ProjectForm : public StudyForm {
 public:
  // mode: CTaisakukou::kCutStage or kFillStage; the object's project of
  // that kind is created when absent.  geology: the reference soils
  // offered as fill material (a fill only).
  ProjectForm(int mode, CTaisakukou& t, const CConditionList* list,
              std::vector<earthwork::FillMaterial> geology = {});

  int Mode() const override { return m_mode; }
  std::string Caption() const override;
  // Runs the check; a refusal keeps the stages and the inputs they were
  // computed with (the message names the field or the case at fault).
  bool Calculate(std::string* message) override;
  std::vector<std::string> Columns() const override;
  std::vector<std::vector<std::string>> Rows() const override;
  bool ChooseRow(int row) override;
  int ShownRow() const override;

  CProjectLineData& Project() const { return *m_p; }
  // The cases offered as the ground before the works.
  const std::vector<CCase*>& BaseCases() const { return m_cases; }

 private:
  // The inputs of the last check (or of the opening), put back on a refusal.
  struct Inputs {
    CCase* base = nullptr;
    std::string baseName;
    double planFs = 0, upper = 0, lower = 0, step = 0;
    std::string fillName;
    double gammaT = 0, gammaSat = 0, c = 0, phi = 0;
  };
  Inputs Kept() const;
  void PutBack(const Inputs& in);

  int m_mode;
  CTaisakukou& m_t;
  const CConditionList* m_list;
  CProjectLineData* m_p;
  std::vector<CCase*> m_cases;
  Inputs m_kept;
};

// The form of mode 10 or 11 (null for any other mode).
std::unique_ptr<StudyForm> MakeProjectForm(int mode, CTaisakukou& t, const CConditionList* list,
                                           std::vector<earthwork::FillMaterial> geology = {});

}  // namespace qv
