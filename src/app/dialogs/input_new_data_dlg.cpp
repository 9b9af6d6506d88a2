/*
 * Edits the names, coordinate ranges and slope direction of the site in m_pList, moving the values
 * as one qv::SiteSettingsForm. InitData reads the form from the site and SetFields spreads it over
 * the controls; on OK, GetFields gathers it again and TakeOK applies it or shows the refusal. In
 * between, each change of a bound refreshes the derived labels, and the mode buttons switch the
 * direction choice on and off. m_pList has to be set before DoModal, which reads the site first.
 */
#include "app/dialogs/input_new_data_dlg.h"

#include <algorithm>
#include <cstdio>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "input/ui/enter_navigation.h"
#include "lib/controls/h_edit.h"
#include "lib/sitemodel/condition_list.h"

namespace {
using qv::ToWx;
}  // namespace

CInputNewDataDlg::CInputNewDataDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx("現場の設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* texts = new wxFlexGridSizer(2, 4, 8);
  texts->AddGrowableCol(1);
  auto addText = [&](const char* caption, int id) {
    texts->Add(new wxStaticText(this, wxID_ANY, ToWx(caption)), 0, wxALIGN_CENTER_VERTICAL);
    // Without wxTE_PROCESS_ENTER the field would not send wxEVT_TEXT_ENTER, which the next line
    // uses to move on.
    auto* t = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(300, -1), wxTE_PROCESS_ENTER);
    t->Bind(wxEVT_TEXT_ENTER, [t](wxCommandEvent&) { t->Navigate(); });
    texts->Add(t, 1, wxEXPAND);
    return t;
  };
  m_pSite = addText("現場名：", 1312);
  m_pLine = addText("測線名：", 1293);
  m_pRemarks = addText("備考：", 1294);
  top->Add(texts, 0, wxEXPAND | wxALL, 8);

  auto* range = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("座標軸の範囲"));
  auto* rg = new wxFlexGridSizer(6, 4, 6);
  // The controls within the frame are children of the static box itself, so they follow its
  // enabled state.
  wxWindow* rb = range->GetStaticBox();
  auto addEdit = [&](int id) {
    auto* e = new CH_Edit(rb, id, wxDefaultPosition, wxSize(90, -1));
    e->SetDecimals(1);
    e->SetRange(-999.9, 9999.9);
    // UpdateWidths reads all four bounds and writes three labels, so no value may be put into an
    // edit until the constructor has made them all.
    e->SetOnChange([this] { UpdateWidths(); });
    return e;
  };
  rg->Add(new wxStaticText(rb, wxID_ANY, ToWx("X 座標の範囲")), 0, wxALIGN_CENTER_VERTICAL);
  m_pXFrom = addEdit(1291);
  rg->Add(m_pXFrom);
  rg->Add(new wxStaticText(rb, wxID_ANY, ToWx("～")), 0, wxALIGN_CENTER_VERTICAL);
  m_pXTo = addEdit(1092);
  rg->Add(m_pXTo);
  rg->Add(new wxStaticText(rb, wxID_ANY, ToWx("X 座標の幅")), 0, wxALIGN_CENTER_VERTICAL);
  m_pXWidth = new wxStaticText(rb, 1270, wxString(), wxDefaultPosition, wxSize(70, -1));
  rg->Add(m_pXWidth, 0, wxALIGN_CENTER_VERTICAL);
  rg->Add(new wxStaticText(rb, wxID_ANY, ToWx("Y 座標の範囲")), 0, wxALIGN_CENTER_VERTICAL);
  m_pYFrom = addEdit(1094);
  rg->Add(m_pYFrom);
  rg->Add(new wxStaticText(rb, wxID_ANY, ToWx("～")), 0, wxALIGN_CENTER_VERTICAL);
  m_pYTo = addEdit(1095);
  rg->Add(m_pYTo);
  rg->Add(new wxStaticText(rb, wxID_ANY, ToWx("Y 座標の幅")), 0, wxALIGN_CENTER_VERTICAL);
  m_pYWidth = new wxStaticText(rb, 1271, wxString(), wxDefaultPosition, wxSize(70, -1));
  rg->Add(m_pYWidth, 0, wxALIGN_CENTER_VERTICAL);
  range->Add(rg, 0, wxALL, 4);
  // The sample text gives the label its width when SetSizerAndFit measures the dialog;
  // UpdateWidths replaces it once the fields are filled.
  m_pBottom = new wxStaticText(rb, wxID_ANY, ToWx("地層の認識の下端  Y = -9999.9"));
  range->Add(m_pBottom, 0, wxLEFT | wxRIGHT, 4);
  range->Add(new wxStaticText(rb, wxID_ANY, ToWx("(m)")), 0, wxALIGN_RIGHT | wxRIGHT, 4);
  top->Add(range, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* slope = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("斜面傾斜の指定"));
  wxWindow* sb = slope->GetStaticBox();
  // wxRB_GROUP opens a group that the next button joins. The direction pair below opens its own,
  // so mode and direction are two independent choices.
  m_pAuto = new wxRadioButton(sb, 1451, ToWx("自動設定 (開始点と最終点の標高差で設定)"), wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
  m_pManual = new wxRadioButton(sb, 1452, ToWx("マニュアル設定"));
  slope->Add(m_pAuto, 0, wxALL, 2);
  slope->Add(m_pManual, 0, wxALL, 2);
  auto* dir = new wxStaticBoxSizer(wxHORIZONTAL, sb, ToWx("設定方向"));
  m_pDirectionBox = dir->GetStaticBox();
  m_pRight = new wxRadioButton(m_pDirectionBox, 1453, ToWx("右上がり斜面"), wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
  m_pLeft = new wxRadioButton(m_pDirectionBox, 1454, ToWx("左上がり斜面"));
  dir->Add(m_pRight, 0, wxALL, 2);
  dir->Add(m_pLeft, 0, wxALL, 2);
  slope->Add(dir, 0, wxEXPAND | wxLEFT, 16);
  slope->Add(new wxStaticText(sb, wxID_ANY, ToWx("※ 通常は「自動設定」のまま変更する必要はありません。")), 0,
             wxALL, 4);
  top->Add(slope, 0, wxEXPAND | wxALL, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  m_pAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateDirectionEnabling(); });
  m_pManual->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateDirectionEnabling(); });
  // The event is not skipped, so the standard handler of wxDialog does not close the dialog after
  // a refusal. EndModal sits here and not in TakeOK, so that a driver can call TakeOK without a
  // modal loop.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
  // Enter goes on to the next field; only on the OK button does it close,
  // so a range typed field by field is not taken half-way.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (!qv::EnterMovesFocus(this, e)) e.Skip();
  });
}

void CInputNewDataDlg::InitData() { SetFields(qv::SiteSettingsForm::FromSite(m_pList)); }

// InitData overwrites whatever SetFields put in earlier, so a driver has to enter its values from
// within Run.
int CInputNewDataDlg::DoModal() {
  InitData();
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

qv::SiteSettingsForm CInputNewDataDlg::GetFields() const {
  qv::SiteSettingsForm f;
  f.xFrom = m_pXFrom->GetValue();
  f.xTo = m_pXTo->GetValue();
  f.yFrom = m_pYFrom->GetValue();
  f.yTo = m_pYTo->GetValue();
  f.siteName = m_pSite->GetValue().utf8_string();
  f.lineName = m_pLine->GetValue().utf8_string();
  f.remarks = m_pRemarks->GetValue().utf8_string();
  // Automatic wins over the direction pair: with it chosen the result is 0 even if a direction is
  // still ticked. Manual gives 1 for 右上がり and 2 for 左上がり.
  f.direction = m_pAuto->GetValue() ? 0 : m_pRight->GetValue() ? 1 : 2;
  return f;
}

// Direction 0 ticks automatic and also 右上がり, so a user who switches to manual starts with a
// direction chosen. Direction 2 ticks manual and 左上がり.
void CInputNewDataDlg::SetFields(const qv::SiteSettingsForm& f) {
  m_pXFrom->SetValue(f.xFrom);
  m_pXTo->SetValue(f.xTo);
  m_pYFrom->SetValue(f.yFrom);
  m_pYTo->SetValue(f.yTo);
  m_pSite->ChangeValue(ToWx(f.siteName));
  m_pLine->ChangeValue(ToWx(f.lineName));
  m_pRemarks->ChangeValue(ToWx(f.remarks));
  (f.direction == 0 ? m_pAuto : m_pManual)->SetValue(true);
  (f.direction == 2 ? m_pLeft : m_pRight)->SetValue(true);
  UpdateWidths();
  // Setting a radio button from code sends no wxEVT_RADIOBUTTON, so the enabling has to be brought
  // in line by hand.
  UpdateDirectionEnabling();
}

// Returns false with the dialog's fields untouched when ApplyTo answers with a refusal text, so
// the user can correct the entry and press OK again.
bool CInputNewDataDlg::TakeOK() {
  const qv::SiteSettingsForm f = GetFields();
  bool modified = false;
  const std::string refusal = f.ApplyTo(m_pList, &modified);
  if (!refusal.empty()) {
    theApp.ShowMessage(refusal);
    return false;
  }
  // An OK that alters nothing does not mark the data as modified.
  if (modified) SetDataModified(1);
  // Set on success only; after a refusal or Cancel it keeps its earlier value.
  m_nDirection = f.direction;
  return true;
}

std::string CInputNewDataDlg::GetXWidthText() const { return m_pXWidth->GetLabel().utf8_string(); }
std::string CInputNewDataDlg::GetYWidthText() const { return m_pYWidth->GetLabel().utf8_string(); }
std::string CInputNewDataDlg::GetBottomText() const { return m_pBottom->GetLabel().utf8_string(); }
// One button answers for the pair, as UpdateDirectionEnabling switches both together.
bool CInputNewDataDlg::IsDirectionEnabled() const { return m_pRight->IsEnabled(); }

void CInputNewDataDlg::UpdateWidths() {
  m_pXWidth->SetLabel(ToWx(qv::SiteSettingsForm::Width(m_pXFrom->GetValue(), m_pXTo->GetValue())));
  m_pYWidth->SetLabel(ToWx(qv::SiteSettingsForm::Width(m_pYFrom->GetValue(), m_pYTo->GetValue())));
  // The lower Y bound also sets how deep the strata reach when they are
  // recognised: show where that puts the model bottom.
  std::string bottom;
  // Without a site, or when no bottom can be given, the text stays empty and the label is blanked.
  if (m_pList) {
    const double y1 = m_pYFrom->GetValue(), y2 = m_pYTo->GetValue();
    // The bounds may be typed in either order: 50 and -20 give -20. While one of them is missing,
    // kNoValue is passed on, so the answer is tested again before it is printed.
    const double lo = isvalids(y1) && isvalids(y2) ? std::min(y1, y2) : qv::kNoValue;
    const double b = m_pList->StrataBottomFor(lo);
    if (isvalids(b)) {
      // The caption takes 30 bytes in UTF-8 (eight characters of three bytes and six of one),
      // which leaves 65 for the number.
      char buf[96];
      std::snprintf(buf, sizeof buf, "地層の認識の下端  Y = %.1f", b);
      bottom = buf;
    }
  }
  m_pBottom->SetLabel(ToWx(bottom));
}

// Disabling leaves the ticked direction as it is, so going to automatic and back to manual brings
// the same choice up again.
void CInputNewDataDlg::UpdateDirectionEnabling() {
  const bool manual = m_pManual->GetValue();
  m_pDirectionBox->Enable(manual);
  m_pRight->Enable(manual);
  m_pLeft->Enable(manual);
}
