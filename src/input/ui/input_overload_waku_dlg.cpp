/*
 * Opens the aid that works out a load from a slope frame's dimensions and weights, and supplies
 * the settings its reference tables use. The values live in the WakuAidLogic: a field edit copies
 * all the fields into it and calls FieldsEdited, and its showFields callback writes values and
 * result texts back to the controls. m_showing keeps that writing from being read as input. The
 * reference buttons go through the aid too, which opens the table dialogs by its pick callbacks.
 */
#include "input/ui/input_overload_waku_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "input/han_settei.h"
#include "input/ui/han_settei_dlgs.h"
#include "input/ui/enter_navigation.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;
// The function-local static is built at first use, so the source can be set from any start-up
// code. It is empty until then.
std::function<CHanSettei*()>& SettingsSource() {
  static std::function<CHanSettei*()> source;
  return source;
}
}  // namespace

namespace qv {

// Passing an empty function brings back the default settings of FrameLoadSettings.
void SetFrameLoadSettingsSource(std::function<CHanSettei*()> source) { SettingsSource() = std::move(source); }

// Without a source, callers share one default-constructed object that lives as long as the
// program, so a change made through the pointer is seen by the next caller.
CHanSettei* FrameLoadSettings() {
  if (SettingsSource()) return SettingsSource()();
  static CHanSettei factory;
  return &factory;
}

// The dialog lives only inside the callback, which reports true for OK and false for any other
// result.
int RunFrameLoadAid(wxWindow* parent, LoadFormLogic& form, const InputHost& host) {
  return OpenFrameLoadAid(form, host, [parent](const std::string&, CSpOverLoad*, WakuAidLogic& aid) {
    CInputOverloadWakuDlg dlg(parent, aid, FrameLoadSettings());
    return dlg.DoModal() == IDOK;
  });
}

}  // namespace qv

// The order matters: LayOut places the controls made by the first two calls, and BindActions looks
// up a button made by LayOut. showFields is set before Init so that the aid can already fill the
// controls, and Fit follows because LayOut sized the window with empty texts.
CInputOverloadWakuDlg::CInputOverloadWakuDlg(wxWindow* parent, qv::WakuAidLogic& aid, CHanSettei* settings)
    : wxDialog(parent, wxID_ANY, ToWx("のり枠荷重の入力補助")), m_aid(aid), m_settings(settings) {
  MakeEdits();
  const RefButtons ref = MakeTexts();
  LayOut(ref);
  BindActions(ref);
  m_aid.showFields = [this] { ShowFields(); };
  m_aid.Init(CUnitFilter::IsEnableSIUnit() != 0);
  Fit();
}

// The number fields: an edit reads the fields into the aid at once.
void CInputOverloadWakuDlg::MakeEdits() {
  auto edit = [this](int id, int decimals, double lo, double hi) {
    auto* e = new CH_Edit(this, id, wxDefaultPosition, wxSize(90, -1));
    e->SetDecimals(decimals);
    e->SetRange(lo, hi);
    e->SetOnChange([this] {
      // Without this test, showing would destroy data. When ShowFields sets b, the h field still
      // holds its old number, and ReadFields would copy that over the new m_aid.h before it was
      // shown.
      if (m_showing) return;
      ReadFields();
      m_aid.FieldsEdited();
    });
    return e;
  };
  // The section sizes are whole millimetres and the spacings metres with three decimals. The lower
  // limits keep b, h, both spacings and both weights above zero; only the infill thickness he may
  // be 0.
  m_b = edit(kIdB, 0, 1, 1000);
  m_h = edit(kIdH, 0, 1, 1000);
  m_he = edit(kIdHe, 0, 0, 1000);
  m_ly = edit(kIdLy, 3, 0.001, 9.999);
  m_lx = edit(kIdLx, 3, 0.001, 9.999);
  m_gc = edit(kIdGammaC, m_aid.WeightDecimals(), 0.1, 99.9);
  m_ge = edit(kIdGammaE, m_aid.WeightDecimals(), 0.1, 99.9);
}

// The unit labels, the calculated texts, the infill parts and the buttons
// that look up reference values.
CInputOverloadWakuDlg::RefButtons CInputOverloadWakuDlg::MakeTexts() {
  const qv::Colour face = qv::Rgb(240, 240, 240);
  auto label = [&](int id) {
    auto* l = new CH_Label(this, id, "", wxDefaultPosition, wxSize(80, -1));
    l->SetBackColor(face);
    return l;
  };
  m_unitGc = label(1361);
  m_unitGe = label(1362);
  m_unitQ = label(1360);
  m_unitQ2 = label(1363);
  auto text = [this](int id) {
    return new wxStaticText(this, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
  };
  m_xFrom = text(1354);
  m_xTo = text(1355);
  m_length = text(1356);
  m_perSlice = text(kIdPerSlice);
  m_terrain = text(1377);
  m_perLine = text(kIdPerLine);
  m_infill = new wxCheckBox(this, kIdInfill, ToWx("中詰材を考慮"));
  RefButtons ref;
  ref.section = new wxButton(this, kIdRefSection, ToWx("参考値"));
  ref.frame = new wxButton(this, kIdRefFrame, ToWx("参考値"));
  ref.infill = new wxButton(this, kIdRefInfill, ToWx("参考値"));
  auto* heCaption = new wxStaticText(this, 1374, ToWx("中詰材の厚さ　　　he ="));
  auto* heUnit = new wxStaticText(this, 1375, "(mm)");
  auto* geCaption = new wxStaticText(this, 1376, ToWx("中詰材　　　　　　　γe ="));
  // LayOut picks parts 0 to 2 by index, so this order is fixed. EnableInfill greys all four
  // together.
  m_infillParts[0] = heCaption;
  m_infillParts[1] = heUnit;
  m_infillParts[2] = geCaption;
  m_infillParts[3] = ref.infill;
  return ref;
}

// Each add call fills exactly one row of four cells. A null window becomes a spacer, since a cell
// left out would move all later controls one column to the left.
void CInputOverloadWakuDlg::LayOut(const RefButtons& ref) {
  auto* grid = new wxFlexGridSizer(4, 6, 8);
  auto add = [&](wxWindow* a, wxWindow* b, wxWindow* c, wxWindow* d) {
    for (wxWindow* w : {a, b, c, d}) {
      if (w) grid->Add(w, 0, wxALIGN_CENTER_VERTICAL);
      else grid->AddSpacer(1);
    }
  };
  auto st = [this](const char* s) { return new wxStaticText(this, wxID_ANY, ToWx(s)); };
  add(st("地形"), m_terrain, nullptr, nullptr);
  add(st("作用範囲　X ="), m_xFrom, st("～"), m_xTo);
  add(st("斜面長　L ="), m_length, st("(m)"), nullptr);
  add(st("のり枠幅　　　　　b ="), m_b, st("(mm)"), ref.section);
  add(st("のり枠高さ　　　　h ="), m_h, st("(mm)"), nullptr);
  add(st("縦枠間隔　　　　　ly ="), m_ly, st("(m)"), nullptr);
  add(st("横枠間隔　　　　　lx ="), m_lx, st("(m)"), nullptr);
  add(st("のり枠　　　　　　γc ="), m_gc, m_unitGc, ref.frame);
  add(m_infill, nullptr, nullptr, nullptr);
  add(m_infillParts[0], m_he, m_infillParts[1], nullptr);
  add(m_infillParts[2], m_ge, m_unitGe, ref.infill);
  add(st("荷重（スライス幅当たり）q ="), m_perSlice, m_unitQ, nullptr);
  add(st("荷重（地形線長当たり）"), m_perLine, m_unitQ2, nullptr);

  auto* assign = new wxButton(this, wxID_OK, ToWx("代入"));
  auto* close = new wxButton(this, wxID_CANCEL, ToWx("閉じる"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(assign, 0, wxRIGHT, 6);
  buttons->Add(close);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
}

void CInputOverloadWakuDlg::BindActions(const RefButtons& ref) {
  // Assigning comes before EndModal, so the load is handed over while the dialog is still open.
  // The event is not skipped, which leaves the closing to this handler.
  FindWindow(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    OnAssign();
    EndModal(wxID_OK);
  });
  m_infill->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnInfillClicked(); });
  // The record is written only after OK; on Cancel the caller's record stays as it was and false
  // is returned. The 1 passed to SetData selects pick mode.
  m_aid.pickSunpou = [this](CDataSunpou& s) {
    CHanSunpouDlg dlg(this);
    dlg.SetData(m_settings, 1);
    if (dlg.DoModal() != qv::IDOK) return false;
    dlg.GetSelected(&s);
    return true;
  };
  m_aid.pickJuuryo = [this](int table, CDataJuuryo& j) {
    CHanJuuryoDlg dlg(this);
    dlg.SetData(m_settings, table, 1);
    if (dlg.DoModal() != qv::IDOK) return false;
    dlg.GetSelected(&j);
    return true;
  };
  ref.section->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_aid.OnRefSunpou(); });
  // The argument is the table number that reaches pickJuuryo: 0 for the frame's weights, 1 for the
  // infill's.
  ref.frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_aid.OnRefJuuryo(0); });
  ref.infill->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_aid.OnRefJuuryo(1); });
  Bind(wxEVT_CHAR_HOOK, &CInputOverloadWakuDlg::OnCharHook, this);
}

// An id that matches no field yields the b field, so the returned reference is valid in every
// case.
CH_Edit& CInputOverloadWakuDlg::Edit(int id) {
  for (CH_Edit* e : {m_b, m_h, m_he, m_lx, m_ly, m_gc, m_ge})
    if (e->GetId() == id) return *e;
  return *m_b;
}

// A driver that is set stands in for the modal loop and returns its own result.
int CInputOverloadWakuDlg::DoModal() {
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// Writes everything the aid holds, inputs and results alike, so one call brings the whole window
// up to date. The infill controls are enabled from the same flag as the check box, so the two
// cannot disagree after a call.
void CInputOverloadWakuDlg::ShowFields() {
  ++m_showing;
  m_terrain->SetLabel(ToWx(m_aid.TerrainName()));
  m_xFrom->SetLabel(m_aid.XFromText());
  m_xTo->SetLabel(m_aid.XToText());
  m_length->SetLabel(m_aid.LengthText());
  m_unitGc->SetCaption(m_aid.WeightCaption());
  m_unitGe->SetCaption(m_aid.WeightCaption());
  m_unitQ->SetCaption(m_aid.LoadCaption());
  m_unitQ2->SetCaption(m_aid.LoadCaption());
  m_b->SetValue(m_aid.b);
  m_h->SetValue(m_aid.h);
  m_he->SetValue(m_aid.he);
  m_lx->SetValue(m_aid.lx);
  m_ly->SetValue(m_aid.ly);
  m_gc->SetValue(m_aid.gammaC);
  m_ge->SetValue(m_aid.gammaE);
  m_infill->SetValue(m_aid.infill);
  EnableInfill(m_aid.infill);
  m_perSlice->SetLabel(m_aid.PerSliceText());
  m_perLine->SetLabel(m_aid.PerLineText());
  --m_showing;
}

// Reads all the fields, whichever one changed. The infill thickness and weight are read even while
// greyed, so switching the infill off does not lose them.
void CInputOverloadWakuDlg::ReadFields() {
  m_aid.b = m_b->GetValue();
  m_aid.h = m_h->GetValue();
  m_aid.he = m_he->GetValue();
  m_aid.lx = m_lx->GetValue();
  m_aid.ly = m_ly->GetValue();
  m_aid.gammaC = m_gc->GetValue();
  m_aid.gammaE = m_ge->GetValue();
  m_aid.infill = m_infill->GetValue();
}

// The two edits are switched with EnableInput and the unit label on its own, as m_infillParts
// holds only the captions, the unit text and the reference button.
void CInputOverloadWakuDlg::EnableInfill(bool on) {
  for (wxWindow* w : m_infillParts) w->Enable(on);
  m_he->EnableInput(on);
  m_ge->EnableInput(on);
  m_unitGe->Enable(on);
}

// The check box already has its new state when the event arrives, so ReadFields picks it up. The
// greying is left to ShowFields.
void CInputOverloadWakuDlg::OnInfillClicked() {
  ReadFields();
  m_aid.FieldsEdited();
}

// Every edit is finished first, so that a number still being typed reaches the aid before Assign
// uses it.
void CInputOverloadWakuDlg::OnAssign() {
  for (CH_Edit* e : {m_b, m_h, m_he, m_lx, m_ly, m_gc, m_ge}) e->FinishInput();
  m_aid.Assign();
}

void CInputOverloadWakuDlg::OnCharHook(wxKeyEvent& e) {
  // Enter moves to the next control unless "代入" has the focus.
  if (!qv::EnterMovesFocus(this, e)) e.Skip();
}
