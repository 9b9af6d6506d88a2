/*
 * Puts a MethodSelectLogic on the screen: the widgets only display and collect, while the choice,
 * the rules for what is enabled and the next step live in the logic. SetData has to come before
 * RunModal, because Initialise hands its two pointers on to the logic. A click copies the logic's
 * radio set, changes one field, gives the set back and has ShowLogic draw the state again. Kh and
 * the formula go the other way: ReadControls fetches them just before a button acts. RunModal
 * returns the logic's next step, not the code the modal loop ended with.
 */
#include "calc/ui/calc_select_expansion_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "calc/ui/calc_dialog_support.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/engine/ui/calc_select_driver.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;

// Returns the index of the first pressed button, or -1 when none is pressed. With the second
// formula button pressed, i = 0 fails, i = 1 matches and the result is 1.
template <std::size_t N>
int Chosen(const std::array<wxRadioButton*, N>& radios) {
  for (std::size_t i = 0; i < N; ++i)
    if (radios[i]->GetValue()) return static_cast<int>(i);
  return -1;
}

// An index outside 0 to N-1 presses nothing and leaves the group as it was. For the three water
// buttons, 2 presses the last one, while 3 or -1 changes nothing.
template <std::size_t N>
void Choose(const std::array<wxRadioButton*, N>& radios, int index) {
  if (index >= 0 && index < static_cast<int>(N)) radios[static_cast<std::size_t>(index)]->SetValue(true);
}
}  // namespace

CCalcSelectExpansionDlg::CCalcSelectExpansionDlg(wxWindow* parent, bool restricted)
    : wxDialog(parent, wxID_ANY, ToWx(qv::MethodSelectLogic::kTitle), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU),
      m_restricted(restricted) {
  Build();
}

// The three group boxes are created first because the loop over them further down measures their
// captions. The buttons are children of their static box, not of the dialog, so the box must exist
// before them.
void CCalcSelectExpansionDlg::Build() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* methods = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("計算式"));
  for (int i = 0; i < 8; ++i) {
    // Only the first button carries wxRB_GROUP; the ones after it join its group, which makes the
    // eight exclusive among themselves and independent of the water, analysis and formula groups.
    m_method[static_cast<std::size_t>(i)] = new wxRadioButton(
        methods->GetStaticBox(), wxID_ANY, ToWx(qv::kMethodCaptions[static_cast<std::size_t>(i)]),
        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    methods->Add(m_method[static_cast<std::size_t>(i)], 0, wxALL, 2);
    // The index is captured by value, since the loop variable is gone by the time a click arrives.
    m_method[static_cast<std::size_t>(i)]->Bind(wxEVT_RADIOBUTTON,
                                                [this, i](wxCommandEvent&) { ClickMethod(i); });
  }
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  groups->Add(methods, 0, wxALL | wxEXPAND, 4);
  auto* right = new wxBoxSizer(wxVERTICAL);

  auto* water = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("湛水"));
  m_waterBox = water->GetStaticBox();
  const char* waterCaps[] = {"湛水なし", "基準水面法", "フィルダム法"};
  for (int i = 0; i < 3; ++i) {
    m_water[static_cast<std::size_t>(i)] = new wxRadioButton(
        m_waterBox, wxID_ANY, ToWx(waterCaps[i]), wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    water->Add(m_water[static_cast<std::size_t>(i)], 0, wxALL, 2);
    m_water[static_cast<std::size_t>(i)]->Bind(wxEVT_RADIOBUTTON,
                                               [this, i](wxCommandEvent&) { ClickWater(i); });
  }
  right->Add(water, 0, wxALL | wxEXPAND, 4);

  auto* analysis = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("SHIN-Janbu法の解析タイプ"));
  m_analysisBox = analysis->GetStaticBox();
  const char* analysisCaps[] = {"初動すべり", "変則すべり", "単独すべり", "一体すべり"};
  for (int i = 0; i < 4; ++i) {
    m_analysis[static_cast<std::size_t>(i)] =
        new wxRadioButton(m_analysisBox, wxID_ANY, ToWx(analysisCaps[i]), wxDefaultPosition, wxDefaultSize,
                          i == 0 ? wxRB_GROUP : 0);
    analysis->Add(m_analysis[static_cast<std::size_t>(i)], 0, wxALL, 2);
    m_analysis[static_cast<std::size_t>(i)]->Bind(wxEVT_RADIOBUTTON,
                                                  [this, i](wxCommandEvent&) { ClickAnalysis(i); });
  }
  right->Add(analysis, 0, wxALL | wxEXPAND, 4);
  // A group's frame is sized by its buttons, not by its caption: at least
  // as wide as the caption, so "SHIN-Janbu法の解析タイプ" is not cut off.
  for (wxStaticBoxSizer* box : {methods, water, analysis}) {
    wxStaticBox* b = box->GetStaticBox();
    // A caption 150 pixels wide gives a minimum width of 190; the -1 leaves the height to the
    // buttons.
    box->SetMinSize(wxSize(b->GetTextExtent(b->GetLabel()).x + 40, -1));
  }
  groups->Add(right, 0, wxEXPAND);
  top->Add(groups);

  auto* quake = new wxBoxSizer(wxHORIZONTAL);
  m_quake = new wxCheckBox(this, wxID_ANY, ToWx("地震を考慮する"));
  m_quake->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { ClickEarthquake(e.IsChecked()); });
  m_khLabel = new wxStaticText(this, wxID_ANY, ToWx(qv::MethodSelectLogic::kKhLabel));
  m_khSymbol = new wxStaticText(this, wxID_ANY, ToWx("Kh ="));
  m_kh = new CH_Edit(this);
  quake->Add(m_quake, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
  quake->Add(m_khLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
  quake->Add(m_khSymbol, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
  quake->Add(m_kh, 0, wxALL, 4);
  top->Add(quake);

  auto* formula = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("必要抑止力の計算式"));
  const char* formulaCaps[] = {"p .Fs = （ΣS + Pr) / ΣT", "p .Fs = ΣS / （ΣT - Pr)"};
  // These two buttons get no click handler; ReadControls looks at them when a button of the bottom
  // row is pressed.
  for (int i = 0; i < 2; ++i) {
    m_formula[static_cast<std::size_t>(i)] =
        new wxRadioButton(formula->GetStaticBox(), wxID_ANY, ToWx(formulaCaps[i]), wxDefaultPosition,
                          wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    formula->Add(m_formula[static_cast<std::size_t>(i)], 0, wxALL, 2);
  }
  top->Add(formula, 0, wxALL | wxEXPAND, 4);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_conditions = new wxButton(this, wxID_ANY, ToWx(qv::MethodSelectLogic::kConditionsCaption));
  auto* calc = new wxButton(this, wxID_OK, ToWx("安定計算"));
  auto* close = new wxButton(this, wxID_CANCEL, ToWx("閉じる"));
  buttons->Add(m_conditions, 0, wxALL, 4);
  buttons->Add(calc, 0, wxALL, 4);
  buttons->Add(close, 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  m_conditions->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressConditions(); });
  // The handler does not skip the event, so the default wxDialog handling of wxID_OK does not end
  // the dialog; PressCalculate decides whether it may close. The same holds for wxID_CANCEL and
  // PressClose.
  calc->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCalculate(); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressClose(); });
  // Escape and the close box act as "閉じる".
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { PressClose(); });
  SetEscapeId(wxID_CANCEL);
  SetSizerAndFit(top);
}

// Only the pointers are kept, so both objects must outlive the dialog's use of them. The logic
// sees them when Initialise runs.
void CCalcSelectExpansionDlg::SetData(CCaseArray* cases, CConditionList* conditions) {
  m_cases = cases;
  m_list = conditions;
}

// Decimals and range are set before the value goes into the field. This is the one place that
// writes Kh to the field: ShowLogic leaves it alone, so a click on a radio button does not
// overwrite a number being typed.
void CCalcSelectExpansionDlg::Initialise() {
  m_kh->SetDecimals(CUnitFilter::ValidDigit(qv::quantity::kSeismicCoefficient));
  m_kh->SetRange(-qv::MethodSelectLogic::kMaxKh, qv::MethodSelectLogic::kMaxKh);
  m_logic.SetData(m_cases, m_list);
  m_logic.Init(m_restricted);
  m_kh->SetValue(m_logic.Kh());
  ShowLogic();
}

int CCalcSelectExpansionDlg::RunModal() {
  Initialise();
  qv::RunCalcModal(*this);
  return m_logic.NextStep();
}

// Has to run before the logic is asked to calculate, close or name a conditions dialog, otherwise
// it would judge an old Kh and formula. A Kh it refuses comes back from the first two as BadKh.
void CCalcSelectExpansionDlg::ReadControls() {
  m_logic.SetFormula(Chosen(m_formula));
  m_logic.SetKh(m_kh->GetValue());
}

// Safe to call from the click handlers: SetValue on a wx radio button or check box sends no
// command event, so nothing loops back into them. The boxes are enabled together with their
// buttons so that frame and content look alike.
void CCalcSelectExpansionDlg::ShowLogic() {
  const qv::MethodRadios& r = m_logic.Radios();
  Choose(m_method, r.method);
  Choose(m_water, r.water);
  Choose(m_analysis, r.analysis);
  Choose(m_formula, m_logic.Formula());
  for (int i = 0; i < 8; ++i) m_method[static_cast<std::size_t>(i)]->Enable(m_logic.MethodRadioEnabled(i));
  for (auto* w : m_water) w->Enable(m_logic.WaterGroupEnabled());
  m_waterBox->Enable(m_logic.WaterGroupEnabled());
  for (auto* a : m_analysis) a->Enable(m_logic.AnalysisGroupEnabled());
  m_analysisBox->Enable(m_logic.AnalysisGroupEnabled());
  m_quake->SetValue(m_logic.Earthquake() != 0);
  m_quake->Enable(m_logic.EarthquakeBoxEnabled());
  m_khLabel->Enable(m_logic.KhEnabled());
  m_khSymbol->Enable(m_logic.KhEnabled());
  m_kh->Enable(m_logic.KhEnabled());
  m_conditions->Enable(m_logic.ConditionsEnabled());
}

// Also presses the button itself, because a caller other than the radio event has not changed the
// control yet. The final picture still comes from the logic through ShowLogic.
void CCalcSelectExpansionDlg::ClickMethod(int radio) {
  qv::MethodRadios r = m_logic.Radios();
  r.method = radio;
  if (m_method[static_cast<std::size_t>(radio)]) m_method[static_cast<std::size_t>(radio)]->SetValue(true);
  m_logic.SetRadios(r);
  ShowLogic();
}

// The copy keeps the method and analysis as they are and replaces only the water index; ShowLogic
// then presses the button the logic holds.
void CCalcSelectExpansionDlg::ClickWater(int radio) {
  qv::MethodRadios r = m_logic.Radios();
  r.water = radio;
  m_logic.SetRadios(r);
  ShowLogic();
}

void CCalcSelectExpansionDlg::ClickAnalysis(int radio) {
  qv::MethodRadios r = m_logic.Radios();
  r.analysis = radio;
  m_logic.SetRadios(r);
  ShowLogic();
}

void CCalcSelectExpansionDlg::ClickEarthquake(bool on) {
  m_logic.SetEarthquake(on ? 1 : 0);
  ShowLogic();
}

// The dialog ends on Ok alone; BadKh moves the focus to the field and leaves the window open for a
// correction. IsModal is tested because EndModal is valid only inside a modal loop, and tests call
// this method directly.
void CCalcSelectExpansionDlg::PressCalculate() {
  ReadControls();
  const auto r = m_logic.StartCalculation();
  if (r == qv::MethodSelectLogic::Result::BadKh) m_kh->SetFocus();
  if (r == qv::MethodSelectLogic::Result::Ok && IsModal()) EndModal(wxID_OK);
}

// Closing goes through the same reading and checking as calculating, so a refused Kh keeps the
// window open here too. The logic's Close, not the modal code, settles what RunModal returns.
void CCalcSelectExpansionDlg::PressClose() {
  ReadControls();
  const auto r = m_logic.Close();
  if (r == qv::MethodSelectLogic::Result::BadKh) m_kh->SetFocus();
  if (r == qv::MethodSelectLogic::Result::Ok && IsModal()) EndModal(wxID_CANCEL);
}

// The logic names the dialog to open, Janbu or impounded water, from the current choice. The data
// is marked as modified only when that dialog reports that it stored something.
void CCalcSelectExpansionDlg::PressConditions() {
  ReadControls();
  const auto kind = m_logic.ConditionsRequest();
  if (kind == qv::MethodSelectLogic::Conditions::None) {
    // With the earthquake on and Kh not above NO_VALUE the coefficient is still unset, so the user
    // is led to its field.
    if (m_logic.Earthquake() && !(m_logic.Kh() > NO_VALUE)) m_kh->SetFocus();
    return;
  }
  const qv::MethodTriple& t = m_logic.Triple();
  int stored;
  if (kind == qv::MethodSelectLogic::Conditions::Janbu)
    stored = CCalcSelectDriver::ShowJanbuDlg(m_cases, m_list, t.type, t.janbu, this);
  else
    stored = CCalcSelectDriver::ShowTansuiDlg(m_cases, m_list, t.type, t.tansui, m_quake->GetValue() ? 1 : 0,
                                              this);
  // The conditions are stored in the cases: they go with the data file.
  if (stored) SetDataModified(1);
}
