#pragma once
// Drives the planning study dialog (and other modal dialogs) in GUI tests:
// runs steps on it once its modal loop runs (then closes it), types into a
// field by its label (a choice: its index, with the choice event the user's
// pick sends), and finds the print preview frame.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/planning/ui/study_dlgs.h"

namespace qvtest {

// Runs steps on the first dialog of type Dlg once its modal loop runs,
// then closes it (unless the steps did).
template <class Dlg>
class DialogHook : public wxModalDialogHook {
 public:
  explicit DialogHook(std::function<void(Dlg&)> steps) : m_steps(std::move(steps)) { Register(); }
  ~DialogHook() override { Unregister(); }
  int shown = 0;

 protected:
  int Enter(wxDialog* d) override {
    auto* dlg = dynamic_cast<Dlg*>(d);
    if (!dlg) return wxID_NONE;
    ++shown;
    dlg->CallAfter([this, dlg] {
      m_steps(*dlg);
      if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);  // the steps may have closed it
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(Dlg&)> m_steps;
};

using StudyDialogHook = DialogHook<CStudyDlg>;

// Types into one control of the dialog (a choice: the index).
inline void TypeIntoStudyControl(wxWindow* w, const std::string& text) {
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue(wxString::FromUTF8(text));
  if (auto* c = dynamic_cast<wxChoice*>(w)) {
    c->SetSelection(std::stoi(text));
    wxCommandEvent e(wxEVT_CHOICE, c->GetId());
    e.SetEventObject(c);
    e.SetInt(c->GetSelection());
    c->ProcessWindowEvent(e);
  }
}

inline void TypeIntoStudyField(CStudyDlg& dlg, const std::string& label, const std::string& text) {
  qv::StudyForm& form = dlg.GetForm();
  for (int i = 0; i < dlg.GetFieldCount(); ++i) {
    if (form.Fields()[static_cast<std::size_t>(i)].label != label) continue;
    TypeIntoStudyControl(dlg.GetFieldControl(i), text);
    return;
  }
  ADD_FAILURE() << "no field " << label;
}

// Types a soil removal of three rows on the sample site: a base one metre
// below the slope's head `head`, widths 2 to 6 by 2, a 5 m cut at 1:1.
inline void TypeThreeSoilRemovals(CStudyDlg& dlg, double head) {
  for (auto [label, text] :
       std::vector<std::pair<std::string, std::string>>{{"計算方法", "1"},
                                                        {"基面高", std::to_string(head - 1)},
                                                        {"法高", "5"},
                                                        {"法勾配 1:n", "1"},
                                                        {"小段幅", "1"},
                                                        {"小段勾配", "0"},
                                                        {"開始", "2"},
                                                        {"終了", "6"},
                                                        {"ピッチ", "2"}})
    TypeIntoStudyField(dlg, label, text);
}

inline wxPreviewFrame* FindPreviewFrame() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) return p;
  return nullptr;
}

}  // namespace qvtest
