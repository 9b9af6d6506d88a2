/*
 * Asks for the name of a slip surface and shows its centre and radius as plain text. SetSlideFace
 * fills the fields and keeps the pointer without owning it, so the surface must outlive the
 * dialog's use of it. The surface is changed only in TakeOK, once the name has passed the length
 * check; cancelling leaves it as it was.
 */
#include "calc/ui/slide_name_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "calc/ui/calc_dialog_support.h"
#include "lib/base/cp932.h"
#include "lib/base/sentinel.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;

// The refusal of a name the site cannot keep ("" when it can).
std::string NameRefusal(const std::string& name) {
  // The length is counted in CP932 bytes, not in the UTF-8 bytes of the string: seven full-width
  // characters make 14 and pass, eight make 16 and are refused.
  const std::size_t bytes = qv::Cp932Length(name);
  if (bytes <= CConditionList::kMaxShapeNameBytes) return {};
  return "「名称」は半角14文字（全角7文字）以内で入力してください。\n入力された名称は半角" +
         std::to_string(bytes) + "文字分あります。";
}
}  // namespace

CSlideNameDlg::CSlideNameDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx("すべり面登録")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("名称")), 0, wxALIGN_CENTER_VERTICAL);
  m_pName = new wxTextCtrl(this, 1183, wxString(), wxDefaultPosition, wxSize(220, -1), wxTE_PROCESS_ENTER);
  grid->Add(m_pName, 1, wxEXPAND);
  auto add = [&](const char* caption, int id) {
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(caption)));
    auto* t = new wxStaticText(this, id, wxString(), wxDefaultPosition, wxSize(120, -1));
    grid->Add(t);
    return t;
  };
  m_pRadius = add("半径", 1323);
  m_pX = add("X", 1321);
  m_pY = add("Y", 1322);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  qv::AddOkCancel(this, top);
  SetSizerAndFit(top);
  // Enter moves the focus to the next control instead of closing the dialog. The event arrives
  // only because the field has wxTE_PROCESS_ENTER.
  m_pName->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { m_pName->Navigate(); });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The event is not skipped, so wxDialog's own OK handling does not run and a refused name
        // leaves the dialog open.
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

void CSlideNameDlg::SetSlideFace(CSpSlideFace* face) {
  m_pFace = face;
  // With a null surface the fields stay as they are, and TakeOK still checks the name but has
  // nothing to give it to.
  if (!face) return;
  SetNameText(face->GetName());
  // The values start as kNoValue so that they are defined whatever GetOR fills in.
  double x = qv::kNoValue, y = qv::kNoValue, r = qv::kNoValue;
  face->GetOR(&x, &y, &r);
  m_pRadius->SetLabel(ToWx(CUnitFilter::ValidValStr(r, 33)));
  m_pX->SetLabel(ToWx(CUnitFilter::ValidValStr(x, 33)));
  m_pY->SetLabel(ToWx(CUnitFilter::ValidValStr(y, 34)));
}

bool CSlideNameDlg::TakeOK() {
  const std::string name = GetNameText();
  const std::string refusal = NameRefusal(name);
  if (!refusal.empty()) {
    qv::PromptWarning(refusal, std::string("すべり面登録"));
    m_pName->SetFocus();
    m_pName->SelectAll();
    return false;
  }
  if (m_pFace) m_pFace->SetName(name);
  return true;
}

// ChangeValue sends no text event, unlike SetValue.
void CSlideNameDlg::SetNameText(const std::string& s) { m_pName->ChangeValue(ToWx(s)); }
std::string CSlideNameDlg::GetNameText() const { return m_pName->GetValue().utf8_string(); }
std::string CSlideNameDlg::GetRadiusText() const { return m_pRadius->GetLabel().utf8_string(); }
std::string CSlideNameDlg::GetCentreXText() const { return m_pX->GetLabel().utf8_string(); }
std::string CSlideNameDlg::GetCentreYText() const { return m_pY->GetLabel().utf8_string(); }
