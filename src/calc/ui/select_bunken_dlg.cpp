/*
 * Lets the user choose which standard is cited for the assumed and for the planned safety factor,
 * in two like columns of list, cover picture and text. Picks go into the working copy m_choice,
 * and ShowChoice then brings both columns into line with it. Only PressOk stores the copy, so
 * closing the dialog any other way drops the picks. DoModal loads the choice through Initialise
 * before showing; a caller that drives the dialog without DoModal has to call Initialise itself.
 */
#include "calc/ui/select_bunken_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "calc/ui/calc_dialog_support.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"

namespace {
using qv::ToWx;
}  // namespace

CSelectBunkenDlg::CSelectBunkenDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("安全率の考え方"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX) {
  Build();
}

void CSelectBunkenDlg::Build() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* sides = new wxBoxSizer(wxHORIZONTAL);
  wxArrayString names;
  for (int i = 0; i < qv::kReferenceStandardCount; ++i) names.Add(ToWx(qv::ReferenceStandardName(i)));
  // Builds one column. The list, picture and text parameters are references to the member
  // pointers, so each call also fills in the members that ShowChoice uses later.
  auto side = [&](const char* caption, int listId, int picId, int textId, wxChoice*& list, wxPanel*& pic,
                  wxStaticText*& text, bool assumed) {
    auto* col = new wxBoxSizer(wxVERTICAL);
    col->Add(new wxStaticText(this, wxID_ANY, ToWx(caption)), 0, wxALL, 3);
    list = new wxChoice(this, listId, wxDefaultPosition, wxSize(420, -1), names);
    col->Add(list, 0, wxALL | wxEXPAND, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pic = new wxPanel(this, picId, wxDefaultPosition, wxSize(150, 190), wxBORDER_SIMPLE);
    // The handler keeps its own copy of the panel pointer but reads m_choice at paint time, so a
    // Refresh after a change is enough to show the new cover.
    pic->Bind(wxEVT_PAINT, [this, pic, assumed](wxPaintEvent&) {
      wxPaintDC pdc(pic);
      qv::WxDC dc(pdc);
      const wxSize s = pic->GetClientSize();
      qv::DrawReferenceStandardCover(dc, qv::Rect{0, 0, s.x, s.y},
                                     assumed ? m_choice.assumed : m_choice.planned);
    });
    row->Add(pic, 0, wxALL, 3);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("内容"));
    text = new wxStaticText(box->GetStaticBox(), textId, wxString(), wxDefaultPosition, wxSize(420, 260),
                            wxBORDER_SUNKEN | wxST_NO_AUTORESIZE);
    box->Add(text, 1, wxEXPAND | wxALL, 2);
    row->Add(box, 1, wxEXPAND | wxALL, 3);
    col->Add(row, 1, wxEXPAND);
    sides->Add(col, 1, wxEXPAND | wxALL, 4);
  };
  side("仮定安全率の文献", 1425, 1427, 1429, m_assumed, m_assumedPic, m_assumedText, true);
  side("計画安全率の文献", 1426, 1428, 1430, m_planned, m_plannedPic, m_plannedText, false);
  top->Add(sides, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, ToWx("OK"));
  auto* cancel = new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ"));
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  SetSizerAndFit(top);
  m_assumed->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SelectAssumed(m_assumed->GetSelection()); });
  m_planned->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SelectPlanned(m_planned->GetSelection()); });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); });
}

void CSelectBunkenDlg::Initialise() {
  // A newly constructed choice replaces the working copy, so picks left from an earlier run that
  // was not stored do not come back.
  m_choice = qv::ReferenceStandardsChoice();
  ShowChoice();
}

int CSelectBunkenDlg::DoModal() {
  Initialise();
  return qv::RunCalcModal(*this);
}

void CSelectBunkenDlg::ShowChoice() {
  // An index outside the list, such as -1, selects entry 0. Only the list selection is clamped;
  // m_choice keeps its value. SetSelection sends no choice event, so this does not lead back into
  // SelectAssumed or SelectPlanned.
  auto clamp = [](int i) { return i >= 0 && i < qv::kReferenceStandardCount ? i : 0; };
  m_assumed->SetSelection(clamp(m_choice.assumed));
  m_planned->SetSelection(clamp(m_choice.planned));
  m_assumedText->SetLabel(ToWx(GetAssumedFsText(m_choice.assumed)));
  m_plannedText->SetLabel(ToWx(GetPlannedFsText(m_choice.planned)));
  m_assumedPic->Refresh();
  m_plannedPic->Refresh();
}

void CSelectBunkenDlg::SelectAssumed(int index) {
  // wxChoice reports -1 when nothing is selected; that becomes the first standard.
  m_choice.assumed = index < 0 ? 0 : index;
  ShowChoice();
}

void CSelectBunkenDlg::SelectPlanned(int index) {
  m_choice.planned = index < 0 ? 0 : index;
  ShowChoice();
}

void CSelectBunkenDlg::PressOk() {
  m_choice.Store();
  // EndModal may be called only while the dialog runs modally; without the test, pressing OK on a
  // dialog that is not shown would assert.
  if (IsModal()) EndModal(wxID_OK);
}

namespace qv {
void ShowReferenceStandards() {
  CSelectBunkenDlg dlg(nullptr);
  dlg.DoModal();
}
}  // namespace qv
