#pragma once
// CSelectBunkenDlg: "安全率の考え方", the standards the report cites for the
// assumed and the planned safety factor.  The texts and the stored choice
// are in calc/reference_standards.h.

#include <wx/dialog.h>

#include "calc/reference_standards.h"

class wxChoice;
class wxPanel;
class wxStaticText;

class CSelectBunkenDlg : public wxDialog {
 public:
  explicit CSelectBunkenDlg(wxWindow* parent);

  void Initialise();
  int DoModal();

  static std::string GetAssumedFsText(int index) { return qv::AssumedFsStandardText(index); }
  static std::string GetPlannedFsText(int index) { return qv::PlannedFsStandardText(index); }

  // What the user does (tests drive these).
  void SelectAssumed(int index);
  void SelectPlanned(int index);
  void PressOk();

  wxStaticText* AssumedText() { return m_assumedText; }
  wxStaticText* PlannedText() { return m_plannedText; }
  wxChoice* AssumedList() { return m_assumed; }
  wxChoice* PlannedList() { return m_planned; }

 private:
  void Build();
  void ShowChoice();

  qv::ReferenceStandardsChoice m_choice;
  wxChoice* m_assumed = nullptr;
  wxChoice* m_planned = nullptr;
  wxPanel* m_assumedPic = nullptr;
  wxPanel* m_plannedPic = nullptr;
  wxStaticText* m_assumedText = nullptr;
  wxStaticText* m_plannedText = nullptr;
};

namespace qv {
// The section view's UM_SELECTSTANDARD: the dialog, modal, without parent.
void ShowReferenceStandards();
}  // namespace qv
