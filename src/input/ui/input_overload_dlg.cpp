/*
 * Lays out the form of one load and ties its fields to a qv::LoadFormLogic. Each field reports a
 * change to the logic at once, and the logic has the form redrawn or enabled through showFields
 * and onEnable. While ShowFields writes the controls, m_showing is above zero and the change
 * handlers stay silent, so values from the logic are not taken for user input.
 */
#include "input/ui/input_overload_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "input/ui/input_overload_waku_dlg.h"
#include "input/ui/enter_navigation.h"

namespace {
using qv::ToWx;
}  // namespace

CInputOverloadDlg::CInputOverloadDlg(wxWindow* parent, const qv::InputHost& host)
    : wxPanel(parent, wxID_ANY), m_logic(host) {
  SetBackgroundColour(wxColour(192, 192, 192));
  m_name = new wxTextCtrl(this, kIdName, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
  m_name->SetMaxLength(14);
  m_xFrom = new CH_Edit(this, kIdXFrom, wxDefaultPosition, wxSize(90, -1));
  m_xFrom->SetDecimals(3);
  m_xFrom->SetRange(-999.999, 9999.999);
  m_xTo = new CH_Edit(this, kIdXTo, wxDefaultPosition, wxSize(90, -1));
  m_xTo->SetDecimals(3);
  m_xTo->SetRange(-9999999.9, 9999999.9);
  m_q = new CH_Edit(this, kIdLoad, wxDefaultPosition, wxSize(90, -1));
  m_q->SetRange(0.0, 99999.9);
  m_unit = new CH_Label(this, kIdUnit, m_logic.UnitCaption(), wxDefaultPosition, wxSize(80, -1));
  m_unit->SetBackColor(qv::Rgb(192, 192, 192));

  // The sizer has two columns, so each caption call must be followed by one line call, which packs
  // its windows into a single cell.
  auto* grid = new wxFlexGridSizer(2, 8, 6);
  auto caption = [&](const char* text) {
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(text)), 0, wxALIGN_CENTER_VERTICAL);
  };
  auto line = [&](std::initializer_list<wxWindow*> windows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : windows) row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    grid->Add(row, 0, wxALIGN_CENTER_VERTICAL);
  };
  caption("荷重名");
  line({m_name});
  caption("作用範囲　X=");
  line({m_xFrom, new wxStaticText(this, wxID_ANY, ToWx("～")), m_xTo,
        new wxStaticText(this, wxID_ANY, "(m)")});
  caption("分布荷重");
  line({m_q, m_unit});
  m_frameAid = new wxButton(this, kIdFrameAid, ToWx("のり枠重量の入力補助"));
  // The handler keeps a reference to host, not a copy, so the host must outlive this panel.
  m_frameAid->Bind(wxEVT_BUTTON,
                   [this, &host](wxCommandEvent&) { qv::RunFrameLoadAid(this, m_logic, host); });
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(m_frameAid, 0, wxLEFT | wxRIGHT, 10);
  top->Add(
      new wxStaticText(this, wxID_ANY, ToWx("※現在選択されている地形に対して、のり枠重量を換算します。")), 0,
      wxALL, 10);
  SetSizer(top);

  // These callbacks touch every field, so they are set only once all the controls exist.
  m_logic.showFields = [this] { ShowFields(); };
  m_logic.onEnable = [this](bool en) { EnableFields(en); };
  // The first argument of FieldEdited tells the fields apart: 0 is the start of the range, 1 its
  // end and 2 the load.
  m_xFrom->SetOnChange([this] {
    if (!m_showing) m_logic.FieldEdited(0, m_xFrom->GetValue());
  });
  m_xTo->SetOnChange([this] {
    if (!m_showing) m_logic.FieldEdited(1, m_xTo->GetValue());
  });
  m_q->SetOnChange([this] {
    if (!m_showing) m_logic.FieldEdited(2, m_q->GetValue());
  });
  // Each keystroke is reported as an edit; the name is committed only when the field loses the
  // focus.
  m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_showing) m_logic.NameEdited(m_name->GetValue().utf8_string());
  });
  m_name->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    m_logic.CommitName();
  });
  Bind(wxEVT_CHAR_HOOK, &CInputOverloadDlg::OnCharHook, this);
  EnableFields(false);
}

// Returning without Skip ends the key's handling here. All other keys must be skipped, or the
// fields would receive no typing.
void CInputOverloadDlg::OnCharHook(wxKeyEvent& e) {
  if (qv::EnterMovesFocus(this, e)) return;
  if (e.GetKeyCode() == WXK_ESCAPE) return;
  e.Skip();
}

// The decimals are set before the value, so that the load is shown with the places that belong to
// the current unit. The counter goes up and down instead of being a plain flag, so a nested call
// would not lift the guard too early.
void CInputOverloadDlg::ShowFields() {
  ++m_showing;
  m_name->ChangeValue(ToWx(m_logic.name));
  m_q->SetDecimals(m_logic.LoadDecimals());
  m_xFrom->SetValue(m_logic.xFrom);
  m_xTo->SetValue(m_logic.xTo);
  m_q->SetValue(m_logic.q);
  m_unit->SetCaption(m_logic.UnitCaption());
  --m_showing;
}

void CInputOverloadDlg::EnableFields(bool enable) {
  m_name->Enable(enable);
  m_xFrom->EnableInput(enable);
  m_xTo->EnableInput(enable);
  m_q->EnableInput(enable);
  m_frameAid->Enable(enable);
}
