#pragma once
// Runs test steps on a countermeasure study dialog (CStudyDlg) once its
// modal loop runs, then closes it with Cancel.
#include <wx/modalhook.h>

#include <functional>

#include "lib/planning/ui/study_dlgs.h"

namespace qvtest {

class StudyDialogHook : public wxModalDialogHook {
 public:
  explicit StudyDialogHook(std::function<void(CStudyDlg&)> steps) : m_steps(std::move(steps)) { Register(); }
  ~StudyDialogHook() override { Unregister(); }
  int shown = 0;

 protected:
  int Enter(wxDialog* d) override {
    auto* dlg = dynamic_cast<CStudyDlg*>(d);
    if (!dlg) return wxID_NONE;
    ++shown;
    dlg->CallAfter([this, dlg] {
      m_steps(*dlg);
      dlg->EndModal(wxID_CANCEL);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(CStudyDlg&)> m_steps;
};

}  // namespace qvtest
