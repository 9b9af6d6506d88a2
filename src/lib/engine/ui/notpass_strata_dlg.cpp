/*
 * Shows the strata rows in a check list and copies the checks back on OK. Install hands the arc
 * set a callback that builds the dialog, runs it or the test hook, and reports whether it ended
 * with OK. Until TakeOK runs the rows stay untouched, so a cancel leaves them as they were.
 */
#include "lib/engine/ui/notpass_strata_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/notpass_strata.h"

namespace {

using qv::ToWx;

CNotPassStrataDlg::ModalHook& ModalHookRef() {
  static CNotPassStrataDlg::ModalHook hook;
  return hook;
}

}  // namespace

CNotPassStrataDlg::CNotPassStrataDlg(wxWindow* parent, qv::engine::NotPassStrata& strata)
    : wxDialog(parent, wxID_ANY, ToWx("不通過層の設定")), m_strata(strata) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(new wxStaticText(this, wxID_ANY, ToWx("円弧が通過しない地層")), 0, wxLEFT | wxTOP | wxRIGHT, 10);
  m_list = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(240, 200));
  // List entries are added in row order, so TakeOK can use the list index as the row index.
  for (int i = 0; i < strata.GetCount(); ++i) {
    m_list->Append(ToWx(strata.GetText(i)));
    m_list->Check(static_cast<unsigned>(i), strata.IsChecked(i));
  }
  body->Add(m_list, 1, wxALL | wxEXPAND, 10);
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  buttons->Realize();
  body->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_RIGHT, 10);
  SetSizerAndFit(body);
  Centre();
  Bind(wxEVT_BUTTON, &CNotPassStrataDlg::OnOK, this, wxID_OK);
}

void CNotPassStrataDlg::TakeOK() {
  // Unchecked entries are written too, which clears a stratum that was set before.
  for (unsigned i = 0; i < m_list->GetCount(); ++i)
    m_strata.SetChecked(static_cast<int>(i), m_list->IsChecked(i));
}

void CNotPassStrataDlg::OnOK(wxCommandEvent&) {
  TakeOK();
  EndModal(wxID_OK);
}

void CNotPassStrataDlg::SetModalHook(ModalHook hook) { ModalHookRef() = std::move(hook); }

void CNotPassStrataDlg::Install() {
  // The callback captures nothing and reads the hook on each call, so a hook set after Install
  // still applies. Without an application object the dialog gets no parent.
  CArcSet::SetNotpassDialog([](qv::engine::NotPassStrata& strata) {
    CNotPassStrataDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, strata);
    const int r = ModalHookRef() ? ModalHookRef()(dlg) : dlg.ShowModal();
    return r == wxID_OK;
  });
}
