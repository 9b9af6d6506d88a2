#pragma once
// CNotPassStrataDlg: the engine's dialog of the non-passing strata
// (CArcSet::SetNotpassStratum): the stratum polygons of the case's terrain
// in a list with a check box each.  The rows and writing them into the arc
// case are lib/engine/repeat/notpass_strata.h; the dialog only shows them
// and takes the checks back on OK.

#include <functional>

#include <wx/dialog.h>

class wxCheckListBox;

namespace qv::engine {
class NotPassStrata;
}

class CNotPassStrataDlg : public wxDialog {
 public:
  CNotPassStrataDlg(wxWindow* parent, qv::engine::NotPassStrata& strata);

  wxCheckListBox* GetList() const { return m_list; }
  // The checks of the list into the rows (what OK does before closing).
  void TakeOK();

  // Installs the dialog as the engine's (CArcSet::SetNotpassDialog), with
  // the program's top window as parent.
  static void Install();

  // Tests take the dialog over instead of showing it modally: the hook gets
  // the dialog and returns wxID_OK or wxID_CANCEL (an empty hook restores
  // ShowModal).
  using ModalHook = std::function<int(CNotPassStrataDlg& dialog)>;
  static void SetModalHook(ModalHook hook);

 private:
  void OnOK(wxCommandEvent& e);

  qv::engine::NotPassStrata& m_strata;
  wxCheckListBox* m_list = nullptr;
};
