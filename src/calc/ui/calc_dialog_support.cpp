/*
 * Holds the two replaceable hooks of the calculation dialogs and their small shared helpers.
 */
#include "calc/ui/calc_dialog_support.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/event.h>

#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {
// A static inside the function is built on first use, so a hook can be set whatever the order in
// which other globals start.
CalcModalHook& ModalHook() {
  static CalcModalHook h;
  return h;
}
ResultListRunner& ResultList() {
  static ResultListRunner r;
  return r;
}
}  // namespace

void SetCalcModalHook(CalcModalHook hook) { ModalHook() = std::move(hook); }

int RunCalcModal(wxDialog& dialog) {
  if (ModalHook()) return ModalHook()(dialog);
  return dialog.ShowModal();
}

void SetResultListRunner(ResultListRunner runner) { ResultList() = std::move(runner); }
const ResultListRunner& GetResultListRunner() { return ResultList(); }

// Sets the switch to the value it already has, just to obtain the return value that the destructor
// hands back.
RoundingGuard::RoundingGuard() : m_saved(CUnitFilter::EnableRoundValue(CUnitFilter::IsEnableRoundValue())) {}
RoundingGuard::~RoundingGuard() { CUnitFilter::EnableRoundValue(m_saved); }

void RouteEscapeAndClose(wxDialog* dialog, std::function<void()> onEscape) {
  // Without this wxDialog would itself turn Escape into a press of the Cancel button. Other keys
  // are skipped on to their usual handlers.
  dialog->SetEscapeId(wxID_NONE);
  dialog->Bind(wxEVT_CHAR_HOOK, [onEscape](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) onEscape();
    else e.Skip();
  });
  dialog->Bind(wxEVT_CLOSE_WINDOW, [onEscape](wxCloseEvent&) { onEscape(); });
}

wxButton* AddOkCancel(wxDialog* dialog, wxSizer* top) {
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(dialog, wxID_OK, "OK");
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(dialog, wxID_CANCEL, wxString::FromUTF8("ｷｬﾝｾﾙ")));
  buttons->Realize();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
  return ok;
}

}  // namespace qv
