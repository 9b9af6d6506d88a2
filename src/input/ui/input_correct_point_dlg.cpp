/*
 * Asks for an X and a Y shift. Each number field writes its value straight into m_dX or m_dY
 * through a change callback, so the getters need no read-out step at OK. EnableAxes decides which
 * of the two may be given.
 */
#include "input/ui/input_correct_point_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lib/base/sentinel.h"
#include "input/ui/enter_navigation.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"

namespace {
using qv::ToWx;
}  // namespace

CInputCorrectPointDlg::CInputCorrectPointDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("座標データの修正")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("選択した座標データを修正します。")), 0, wxALL, 8);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("増加させるには、正の値を、")), 0, wxLEFT | wxRIGHT, 8);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("減少させるには、負の値を入力してください。")), 0,
           wxLEFT | wxRIGHT | wxBOTTOM, 8);

  auto* grid = new wxFlexGridSizer(3, 6, 6);
  // Builds one line of caption, field and unit. The edit, parts and target parameters refer to
  // members, so the change callback, which captures target by reference, stays valid after this
  // lambda has returned. Typing -0.25 in the X field sets m_dX to -0.25.
  auto row = [&](const char* caption, int id, CH_Edit*& edit, wxWindow* parts[2], double& target) {
    auto* label = new wxStaticText(this, wxID_ANY, ToWx(caption));
    edit = new CH_Edit(this, id, wxDefaultPosition, wxSize(110, -1));
    edit->SetDecimals(3);
    edit->SetRange(-999.999, 9999.999);
    auto* unit = new wxStaticText(this, wxID_ANY, "(m)");
    parts[0] = label;
    parts[1] = unit;
    CH_Edit* e = edit;
    edit->SetOnChange([e, &target] {
      const double v = e->GetValue();
      target = isvalids(v) ? v : 0.0;  // an emptied field shifts nothing
    });
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
  };
  row("X座標における増減値", kIdDx, m_editX, m_xParts, m_dX);
  row("Ｙ座標における増減値", kIdDy, m_editY, m_yParts, m_dY);
  top->Add(grid, 0, wxALL, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  Bind(wxEVT_CHAR_HOOK, &CInputCorrectPointDlg::OnCharHook, this);
}

// The zeroing comes last, so an axis that is off yields 0 whatever was typed before.
// EnableAxes(true, false) keeps m_dX and sets m_dY to 0.
void CInputCorrectPointDlg::EnableAxes(bool x, bool y) {
  m_bX = x;
  m_bY = y;
  m_editX->EnableInput(x);
  for (wxWindow* w : m_xParts) w->Enable(x);
  m_editY->EnableInput(y);
  for (wxWindow* w : m_yParts) w->Enable(y);
  if (!x) m_dX = 0.0;
  if (!y) m_dY = 0.0;
}

void CInputCorrectPointDlg::OnCharHook(wxKeyEvent& e) {
  // Enter closes only from the OK button; elsewhere it goes to the next field.
  if (!qv::EnterMovesFocus(this, e)) e.Skip();
}
