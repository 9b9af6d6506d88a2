/*
 * Shows and edits the program's settings: calculation conditions, slice width, units, grid, slice
 * display and slip-surface extension. The dialogs share a base that binds Enter and OK, adds the
 * buttons and runs the modal loop; OK closes only when the dialog's TakeOK returns true. The rules
 * sit in form structs of qv, and the dialogs move values between these and the controls. The
 * calculation, unit and extension dialogs keep their form as a member, with ShowForm writing it to
 * the controls and ReadForm reading it back, so ReadForm must run before ShowForm whenever the
 * user has changed something.
 */
#include "app/dialogs/settings_dlgs.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "input/ui/enter_navigation.h"
#include "input/ui/slide_face_dlgs.h"
#include "lib/base/sentinel.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/engine/slice_list.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;

// The caption is a child window of its own here, and controls inside the group take GetStaticBox()
// as their parent, as wx asks for controls in a static box.
wxStaticBoxSizer* Group(wxWindow* parent, const char* caption, int id = wxID_ANY) {
  auto* box = new wxStaticBox(parent, id, ToWx(caption));
  return new wxStaticBoxSizer(box, wxVERTICAL);
}

CH_Edit* NumEdit(wxWindow* parent, int id, int decimals) {
  auto* e = new CH_Edit(parent, id, wxDefaultPosition, wxSize(100, -1));
  e->SetDecimals(decimals);
  return e;
}

// An invalid value, the sentinel for "not entered", is not written, so the field keeps what it
// had; a fresh field stays blank.
void ShowValue(CH_Edit* e, double v) {
  if (isvalids(v)) e->SetValue(v);
}

// FinishInput first completes an entry still being typed; without it GetValue could return the
// value from before the edit.
double ReadValue(CH_Edit* e) {
  e->FinishInput();
  return e->GetValue();
}
}  // namespace

// ---- common -------------------------------------------------------------------------------

CSettingsDlgBase::CSettingsDlgBase(wxWindow* parent, const char* title)
    : wxDialog(parent, wxID_ANY, ToWx(title)) {
  // The char hook sees keys before the focused control does. Keys that EnterMovesFocus does not
  // use must be skipped, or the fields would get no input.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (!qv::EnterMovesFocus(this, e)) e.Skip();
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // TakeOK is virtual, so this one binding serves the derived dialogs. On false the event
        // ends here and the dialog stays open.
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

// Call this last in a derived constructor: it sizes the dialog to the controls present at that
// moment.
void CSettingsDlgBase::FinishLayout(wxSizer* body) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
}

int CSettingsDlgBase::RunModal() { return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL; }

// The first button of a set carries wxRB_GROUP; the ones created after it join that group until
// the next flagged one. Creation order therefore decides which radios exclude each other.
wxRadioButton* CSettingsDlgBase::Radio(wxWindow* parent, int id, const char* text, bool first) {
  return new wxRadioButton(parent, id, ToWx(text), wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
}

// ---- calculation conditions ---------------------------------------------------------------

CSetCalcConditionDlg::CSetCalcConditionDlg(wxWindow* parent, CConditionList* site)
    : CSettingsDlgBase(parent, "計算条件の設定"), m_pSite(site) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  struct Pair {
    const char* group;
    const char* under;
    int ids[2];
    const char* texts[2];
  };
  // Three groups of two radios. Their order fixes the slots in m_radios: group g, choice i lands
  // at g * 2 + i, so the second choice of the second group is m_radios[3].
  const Pair pairs[3] = {
      {"Fellenius法", "N - U < 0.0 の場合", {1088, 1089}, {"そのまま", "N - U = 0.0 とする"}},
      {"自動計算での水位線の形状",
       "水位線が地形より上の場合",
       {1090, 1091},
       {"そのまま", "水位を地形に合わせる"}},
      {"C,φ逆算値", "", {1092, 1093}, {"h = 最大層厚", "h = 平均層厚"}}};
  for (int g = 0; g < 3; ++g) {
    auto* box = Group(this, pairs[g].group);
    wxWindow* sb = box->GetStaticBox();
    // The third group takes its line from qv::HCaption() instead of the table, which is why its
    // entry there is empty.
    box->Add(new wxStaticText(sb, g == 2 ? 1332 : wxID_ANY, ToWx(g == 2 ? qv::HCaption() : pairs[g].under)),
             0, wxALL, 2);
    for (int i = 0; i < 2; ++i) {
      m_radios[g * 2 + i] = Radio(sb, pairs[g].ids[i], pairs[g].texts[i], i == 0);
      box->Add(m_radios[g * 2 + i], 0, wxALL, 2);
    }
    body->Add(box, 0, wxEXPAND | wxBOTTOM, 4);
  }
  auto* water = Group(this, "水の単位体積重量");
  auto* wrow = new wxBoxSizer(wxHORIZONTAL);
  wrow->Add(new wxStaticText(water->GetStaticBox(), 1054, ToWx("γw = ")), 0, wxALIGN_CENTER_VERTICAL);
  m_water = NumEdit(water->GetStaticBox(), 1254, 2);
  wrow->Add(m_water);
  wrow->Add(new CH_Label(water->GetStaticBox(), 1255, qv::WaterUnitCaption()), 0,
            wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  water->Add(wrow, 0, wxALL, 2);
  body->Add(water, 0, wxEXPAND | wxBOTTOM, 4);
  auto* quake = Group(this, "地震時における荷重 (今回保留)");
  m_quake = new wxCheckBox(quake->GetStaticBox(), 1391, ToWx("地震時において荷重を考慮する (今回保留)"));
  quake->Add(m_quake, 0, wxALL, 2);
  body->Add(quake, 0, wxEXPAND | wxBOTTOM, 4);
  auto* gal = Group(this, "震度係数換算");
  auto* grow = new wxBoxSizer(wxHORIZONTAL);
  grow->Add(new wxStaticText(gal->GetStaticBox(), 1468, ToWx("(Kh, Kv = 1.0)  ⇔")), 0,
            wxALIGN_CENTER_VERTICAL);
  wxArrayString items;
  for (const std::string& s : qv::GalItems()) items.Add(ToWx(s));
  // The combo has no read-only style, so a value outside the list can be typed; the form therefore
  // carries text, not a list position.
  m_gal = new wxComboBox(gal->GetStaticBox(), 1466, "", wxDefaultPosition, wxSize(110, -1), items);
  grow->Add(m_gal, 0, wxLEFT | wxRIGHT, 4);
  grow->Add(new wxStaticText(gal->GetStaticBox(), 1469, "(gal)"), 0, wxALIGN_CENTER_VERTICAL);
  gal->Add(grow, 0, wxALL, 2);
  body->Add(gal, 0, wxEXPAND | wxBOTTOM, 4);
  auto* ky = Group(this, "ニューマーク法の計算条件", 1467);
  m_ky = new wxCheckBox(ky->GetStaticBox(), 1479, ToWx("降伏震度 Ky<0.0 のとき Ky=0.0 として計算する"));
  ky->Add(m_ky, 0, wxALL, 2);
  body->Add(ky, 0, wxEXPAND);
  FinishLayout(body);
  // Without a site the form keeps its default values, and those are shown.
  if (m_pSite) m_form = qv::CalcConditionForm::From(*m_pSite);
  ShowForm();
}

// Setting one radio of a group to true clears the other, so only the chosen one has to be named.
void CSetCalcConditionDlg::ShowForm() {
  m_radios[m_form.nu0 ? 1 : 0]->SetValue(true);
  m_radios[m_form.fitWtoG ? 3 : 2]->SetValue(true);
  // This pair runs opposite to the two above: a set hMax picks the first radio (4), a cleared one
  // the second (5).
  m_radios[m_form.hMax ? 4 : 5]->SetValue(true);
  ShowValue(m_water, m_form.ganmaW);
  m_quake->SetValue(m_form.quakeKaju != 0);
  m_ky->SetValue(m_form.kyMinusTo0 != 0);
  m_gal->SetValue(ToWx(m_form.galText));
}

// The inverse of ShowForm. It reads one radio per pair, which is enough as the other is its
// opposite; for hMax that is the first of the pair.
void CSetCalcConditionDlg::ReadForm() {
  m_form.nu0 = m_radios[1]->GetValue() ? 1 : 0;
  m_form.fitWtoG = m_radios[3]->GetValue() ? 1 : 0;
  m_form.hMax = m_radios[4]->GetValue() ? 1 : 0;
  m_form.ganmaW = ReadValue(m_water);
  m_form.quakeKaju = m_quake->GetValue() ? 1 : 0;
  m_form.kyMinusTo0 = m_ky->GetValue() ? 1 : 0;
  m_form.galText = m_gal->GetValue().utf8_string();
}

// With a driver set, the dialog is never shown, and the driver works on the controls filled by the
// constructor.
int CSetCalcConditionDlg::DoModal() { return Driver::IsSet() ? Driver::Run(*this) : RunModal(); }

bool CSetCalcConditionDlg::TakeOK() {
  ReadForm();
  // The site is tested before it is used; without one OK is refused and the dialog stays open.
  // Otherwise the form's Apply decides.
  return m_pSite && m_form.Apply(*m_pSite);
}

// ---- slice width ----------------------------------------------------------------------------

CSetSliceWidthDlg::CSetSliceWidthDlg(wxWindow* parent) : CSettingsDlgBase(parent, "スライス最大幅の設定") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  m_check = new wxCheckBox(this, 1218, ToWx("スライス最大幅を有効にする"));
  body->Add(m_check, 0, wxALL, 4);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new CH_Label(this, wxID_ANY, "d{_max} = "), 0, wxALIGN_CENTER_VERTICAL);
  m_width = NumEdit(this, 1219, 2);
  row->Add(m_width);
  row->Add(new wxStaticText(this, wxID_ANY, "(m)"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  body->Add(row, 0, wxALL, 4);
  body->Add(
      new wxStaticText(this, wxID_ANY, ToWx("この設定は、すべり面形状が \"円弧\" の範囲で適用されます。")), 0,
      wxALL, 4);
  FinishLayout(body);
  // The constructor loads the current setting itself, so the dialog needs no data call before
  // DoModal.
  const qv::SliceWidthForm f = qv::SliceWidthForm::Current();
  m_check->SetValue(f.enabled);
  ShowValue(m_width, f.width);
  // The width can be typed only while the limit is switched on. This sets the initial state; the
  // handler below keeps it in step with the check box.
  m_width->EnableInput(f.enabled);
  m_check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_width->EnableInput(m_check->GetValue()); });
}

// SetValue on a wxCheckBox sends no event, so the handler bound in the constructor does not run
// and the width field has to be switched here as well.
void CSetSliceWidthDlg::SetEnabled(bool on) {
  m_check->SetValue(on);
  m_width->EnableInput(on);
}

int CSetSliceWidthDlg::DoModal() { return Driver::IsSet() ? Driver::Run(*this) : RunModal(); }

bool CSetSliceWidthDlg::TakeOK() {
  // The width is read even when the limit is off; what to do with the pair, and whether to refuse
  // it, is left to Apply.
  return qv::SliceWidthForm{m_check->GetValue(), ReadValue(m_width)}.Apply();
}

// ---- units ------------------------------------------------------------------------------------

CSetUnitDlg::CSetUnitDlg(wxWindow* parent) : CSettingsDlgBase(parent, "単位系と精度の設定") {
  // Loaded before the controls are built, but shown only by ShowForm at the end, when the controls
  // it touches exist.
  m_form = qv::UnitForm::Current();
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* sys = Group(this, "単位系");
  wxWindow* sb = sys->GetStaticBox();
  auto* srow = new wxBoxSizer(wxHORIZONTAL);
  m_system[0] = Radio(sb, 1197, "SI単位系", true);
  m_system[1] = Radio(sb, 1198, "旧単位系", false);
  srow->Add(m_system[0], 0, wxRIGHT, 12);
  srow->Add(m_system[1], 0);
  sys->Add(srow, 0, wxALL, 2);
  auto* crow = new wxBoxSizer(wxHORIZONTAL);
  m_coefParts[0] = new wxStaticText(sb, 1207, ToWx("換算係数 1.0 (tf) = "));
  wxArrayString coefs;
  for (const char* c : qv::CoefItems()) coefs.Add(c);
  // Read-only, so the choice is always a list entry and its position can be stored as coefIndex.
  m_coef = new wxComboBox(sb, 1000, "", wxDefaultPosition, wxSize(100, -1), coefs, wxCB_READONLY);
  m_coefParts[1] = new wxStaticText(sb, 1208, "(kN)");
  crow->Add(m_coefParts[0], 0, wxALIGN_CENTER_VERTICAL);
  crow->Add(m_coef, 0, wxLEFT | wxRIGHT, 4);
  crow->Add(m_coefParts[1], 0, wxALIGN_CENTER_VERTICAL);
  sys->Add(crow, 0, wxALL, 2);
  body->Add(sys, 0, wxEXPAND | wxBOTTOM, 4);

  m_round = new wxCheckBox(this, 1218, ToWx("途中計算に丸めを用いる"));
  body->Add(m_round, 0, wxALL, 2);
  const char* roundTexts[3] = {"切り上げ", "切り捨て", "四捨五入"};
  // Creates one set of three rounding choices and stores it from position at onward. The sets
  // start at 0 for the intermediate results, 3 for Fs and 6 for the Pr group, which ShowForm
  // addresses as g * 3 + i.
  auto roundRow = [&](wxWindow* parent, const int ids[3], int at) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
      m_roundRadios[at + i] = Radio(parent, ids[i], roundTexts[i], i == 0);
      row->Add(m_roundRadios[at + i], 0, wxRIGHT, 8);
    }
    return row;
  };
  const int calcIds[3] = {1088, 1089, 1090};
  body->Add(roundRow(this, calcIds, 0), 0, wxLEFT | wxBOTTOM, 16);
  // Creates n digit radios with empty labels. The Fs and φ labels are fixed and set once further
  // down; those of Pr and C depend on the unit system and come from ShowForm.
  auto digitRow = [&](wxWindow* parent, const int* ids, int n, wxRadioButton** out) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < n; ++i) {
      out[i] = Radio(parent, ids[i], "", i == 0);
      row->Add(out[i], 0, wxRIGHT, 8);
    }
    return row;
  };
  auto* fs = Group(this, "安全率 Fs");
  const int fsIds[3] = {1194, 1195, 1196}, fsRound[3] = {1091, 1092, 1093};
  fs->Add(digitRow(fs->GetStaticBox(), fsIds, 3, m_fs), 0, wxALL, 2);
  fs->Add(roundRow(fs->GetStaticBox(), fsRound, 3), 0, wxALL, 2);
  body->Add(fs, 0, wxEXPAND | wxBOTTOM, 4);
  auto* pr = Group(this, "", 1171);
  m_prBox = pr->GetStaticBox();
  const int prIds[3] = {1200, 1201, 1202}, prRound[3] = {1097, 1098, 1099};
  pr->Add(digitRow(m_prBox, prIds, 3, m_pr), 0, wxALL, 2);
  pr->Add(roundRow(m_prBox, prRound, 6), 0, wxALL, 2);
  body->Add(pr, 0, wxEXPAND | wxBOTTOM, 4);
  auto* c = Group(this, "", 1302);
  m_cBox = c->GetStaticBox();
  const int cIds[3] = {1203, 1204, 1205};
  c->Add(digitRow(m_cBox, cIds, 3, m_c), 0, wxALL, 2);
  body->Add(c, 0, wxEXPAND | wxBOTTOM, 4);
  auto* fai = Group(this, "内部摩擦角φ (°) の小数点以下有効桁数");
  const int faiIds[5] = {1206, 1211, 1212, 1213, 1214};
  fai->Add(digitRow(fai->GetStaticBox(), faiIds, 5, m_fai), 0, wxALL, 2);
  // The φ choices start at 0 digits and the Fs choices at 2, so fsIndex 0 stands for two decimals
  // and faiIndex 0 for none.
  for (int i = 0; i < 5; ++i) m_fai[i]->SetLabel(ToWx(std::to_string(i) + "桁"));
  for (int i = 0; i < 3; ++i) m_fs[i]->SetLabel(ToWx(std::to_string(i + 2) + "桁"));
  body->Add(fai, 0, wxEXPAND);
  // The fixed labels are set before this, so the dialog is sized with their text in place.
  FinishLayout(body);
  ShowForm();
  // Changing the unit system or the rounding switch alters captions and enabling elsewhere. The
  // form is read first so that the user's other choices survive when ShowForm writes everything
  // back.
  auto reread = [this](wxCommandEvent&) {
    ReadForm();
    ShowForm();
  };
  for (wxRadioButton* r : m_system) r->Bind(wxEVT_RADIOBUTTON, reread);
  m_round->Bind(wxEVT_CHECKBOX, reread);
}

std::string CSetUnitDlg::PrDigitCaption(int i) const { return m_pr[i]->GetLabel().utf8_string(); }

// Writes the form to the controls and derives from it what is enabled and how the unit-dependent
// groups are labelled. It runs at the start and after a change of system or rounding.
void CSetUnitDlg::ShowForm() {
  const qv::UnitForm& f = m_form;
  m_system[f.system == 0 ? 0 : 1]->SetValue(true);
  // An index outside the list shows as no selection, and ReadForm turns that into -1.
  m_coef->SetSelection(f.coefIndex >= 0 && f.coefIndex < 6 ? f.coefIndex : wxNOT_FOUND);
  const bool coef = f.CoefEnabled();
  m_coef->Enable(coef);
  for (wxStaticText* t : m_coefParts) t->Enable(coef);
  m_round->SetValue(f.round);
  const int types[3] = {f.roundType, f.roundTypeFs, f.roundTypePr};
  for (int g = 0; g < 3; ++g) {
    // With rounding off, the nine radios are greyed but keep their marks, so switching it on again
    // brings back the former choice.
    for (int i = 0; i < 3; ++i) m_roundRadios[g * 3 + i]->Enable(f.round);
    // A type outside 0 to 2 marks nothing. For g = 2 and type 1 the radio is m_roundRadios[7].
    if (types[g] >= 0 && types[g] < 3) m_roundRadios[g * 3 + types[g]]->SetValue(true);
  }
  // Only the rounding radios follow the switch: the Pr box also holds the
  // Pr digits, which stay choosable with rounding off.
  const auto prCaps = qv::PrDigitCaptions(f.system);
  const auto cCaps = qv::CDigitCaptions(f.system);
  for (int i = 0; i < 3; ++i) {
    m_pr[i]->SetLabel(ToWx(prCaps[i]));
    m_c[i]->SetLabel(ToWx(cCaps[i]));
  }
  m_prBox->SetLabel(ToWx(qv::PrGroupCaption(f.system)));
  m_cBox->SetLabel(ToWx(qv::CGroupCaption(f.system)));
  // The digit indices are used directly: the form has to hold 0 to 2 for Fs, Pr and C, and 0 to 4
  // for φ.
  m_fs[f.fsIndex]->SetValue(true);
  m_pr[f.prIndex]->SetValue(true);
  m_c[f.cIndex]->SetValue(true);
  m_fai[f.faiIndex]->SetValue(true);
  // The new captions may differ in length, so the controls are arranged again.
  Layout();
}

void CSetUnitDlg::ReadForm() {
  // Gives the position of the marked radio in a set of n, or 0 if none is marked, so the result
  // can index the set.
  auto index = [](wxRadioButton* const* r, int n) {
    for (int i = 0; i < n; ++i)
      if (r[i]->GetValue()) return i;
    return 0;
  };
  m_form.system = m_system[1]->GetValue() ? 1 : 0;
  m_form.coefIndex = m_coef->GetSelection() == wxNOT_FOUND ? -1 : m_coef->GetSelection();
  m_form.round = m_round->GetValue();
  m_form.roundType = index(m_roundRadios, 3);
  // The offsets 3 and 6 have to match the start positions given to roundRow in the constructor.
  m_form.roundTypeFs = index(m_roundRadios + 3, 3);
  m_form.roundTypePr = index(m_roundRadios + 6, 3);
  m_form.fsIndex = index(m_fs, 3);
  m_form.prIndex = index(m_pr, 3);
  m_form.cIndex = index(m_c, 3);
  m_form.faiIndex = index(m_fai, 5);
}

int CSetUnitDlg::DoModal() { return Driver::IsSet() ? Driver::Run(*this) : RunModal(); }

bool CSetUnitDlg::TakeOK() {
  ReadForm();
  return m_form.Apply();
}

// ---- grid ----------------------------------------------------------------------------------------

CShowGridDlg::CShowGridDlg(wxWindow* parent) : CSettingsDlgBase(parent, "グリッドの設定") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* axes = Group(this, "座標軸の表示");
  const char* modes[3] = {"表示しない", "座標軸を表示", "座標軸とグリッドを表示"};
  // The radio's position is the mode number: 0 nothing, 1 axes, 2 axes and grid. SetConditionList
  // and TakeOK both build on this.
  for (int i = 0; i < 3; ++i) {
    m_mode[i] = Radio(axes->GetStaticBox(), 1088 + i, modes[i], i == 0);
    axes->Add(m_mode[i], 0, wxALL, 2);
  }
  body->Add(axes, 0, wxEXPAND | wxBOTTOM, 4);
  auto* range = Group(this, "座標軸の範囲");
  wxWindow* rb = range->GetStaticBox();
  auto* rg = new wxFlexGridSizer(7, 4, 4);
  const int rangeIds[4] = {1310, 1311, 1293, 1294};
  for (int a = 0; a < 2; ++a) {
    rg->Add(new wxStaticText(rb, wxID_ANY, ToWx(a == 0 ? "X 座標の範囲" : "Y 座標の範囲")), 0,
            wxALIGN_CENTER_VERTICAL);
    // Axis a has its lower bound at a * 2 and its upper bound at a * 2 + 1, so m_fields[0] and [1]
    // are the X range and [2] and [3] the Y range.
    m_fields[a * 2] = NumEdit(rb, rangeIds[a * 2], 3);
    rg->Add(m_fields[a * 2]);
    rg->Add(new wxStaticText(rb, wxID_ANY, ToWx("～")), 0, wxALIGN_CENTER_VERTICAL);
    m_fields[a * 2 + 1] = NumEdit(rb, rangeIds[a * 2 + 1], 3);
    rg->Add(m_fields[a * 2 + 1]);
    rg->Add(new wxStaticText(rb, wxID_ANY, "(m)"), 0, wxALIGN_CENTER_VERTICAL);
    rg->Add(new wxStaticText(rb, wxID_ANY, ToWx(a == 0 ? "X 座標の幅" : "Y 座標の幅")), 0,
            wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    m_widths[a] = new wxStaticText(rb, 1270 + a, "", wxDefaultPosition, wxSize(70, -1));
    rg->Add(m_widths[a], 0, wxALIGN_CENTER_VERTICAL);
  }
  range->Add(rg, 0, wxALL, 2);
  body->Add(range, 0, wxEXPAND | wxBOTTOM, 4);
  const char* groups[2] = {"グリッドの間隔", "数値の間隔"};
  const int stepIds[4] = {1295, 1296, 1297, 1298};
  for (int g = 0; g < 2; ++g) {
    auto* box = Group(this, groups[g]);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int a = 0; a < 2; ++a) {
      row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx(a == 0 ? "X 間隔" : "Y 間隔")), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
      // The steps follow the ranges in the same array: the grid steps at 4 and 5, the label steps
      // at 6 and 7, X before Y. For g = 1 and a = 1 the slot is 7.
      m_fields[4 + g * 2 + a] = NumEdit(box->GetStaticBox(), stepIds[g * 2 + a], 3);
      row->Add(m_fields[4 + g * 2 + a], 0, wxRIGHT, 4);
      row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "(m)"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
               12);
    }
    box->Add(row, 0, wxALL, 2);
    body->Add(box, 0, wxEXPAND | wxBOTTOM, 4);
  }
  FinishLayout(body);
  // Only the four range fields affect the widths; the step fields need no handler.
  for (int i = 0; i < 4; ++i) m_fields[i]->SetOnChange([this] { UpdateWidths(); });
}

// Fills the fields from the site and has to be called before DoModal, since TakeOK refuses without
// a site. A null site is stored, but the fields stay as they are.
void CShowGridDlg::SetConditionList(CConditionList* site) {
  m_pSite = site;
  if (!site) return;
  const qv::GridForm f = qv::GridForm::From(*site);
  if (f.mode >= 0 && f.mode < 3) m_mode[f.mode]->SetValue(true);
  // 1294 holds the upper and 1293 the lower Y.
  const double v[8] = {f.x1, f.x2, f.y1, f.y2, f.stepX, f.stepY, f.labelX, f.labelY};
  for (int i = 0; i < 8; ++i) ShowValue(m_fields[i], v[i]);
  // Brings the widths in line with the values just set, without relying on SetValue to call the
  // change handler.
  UpdateWidths();
}

// Recomputes both widths from the fields as they stand. An empty result leaves the last width on
// display, so a label does not go blank in the middle of an edit.
void CShowGridDlg::UpdateWidths() {
  for (int a = 0; a < 2; ++a) {
    const std::string w = qv::GridForm::Width(m_fields[a * 2]->GetValue(), m_fields[a * 2 + 1]->GetValue());
    if (!w.empty()) m_widths[a]->SetLabel(w);
  }
}

std::string CShowGridDlg::WidthText(int axis) const { return m_widths[axis]->GetLabel().utf8_string(); }

int CShowGridDlg::DoModal() { return Driver::IsSet() ? Driver::Run(*this) : RunModal(); }

bool CShowGridDlg::TakeOK() {
  // Needed because the form is written into the site at the end; without one OK is refused and the
  // dialog stays open.
  if (!m_pSite) return false;
  qv::GridForm f;
  // Tests the highest mode first and falls back to 0, so a group with no mark counts as "not
  // shown".
  f.mode = m_mode[2]->GetValue() ? 2 : m_mode[1]->GetValue() ? 1 : 0;
  double v[8];
  // Read in one pass through ReadValue, so that an entry still being typed in any of the eight
  // fields is completed.
  for (int i = 0; i < 8; ++i) v[i] = ReadValue(m_fields[i]);
  f.x1 = v[0];
  f.x2 = v[1];
  f.y1 = v[2];
  f.y2 = v[3];
  f.stepX = v[4];
  f.stepY = v[5];
  f.labelX = v[6];
  f.labelY = v[7];
  // Passes on the form's verdict: false keeps the dialog open with the input still in the fields.
  return f.Apply(*m_pSite);
}

// ---- slice information -------------------------------------------------------------------------

CShowSliceInfoDlg::CShowSliceInfoDlg(wxWindow* parent) : CSettingsDlgBase(parent, "スライス情報　表示設定") {
  struct Item {
    int id;
    const char* text;
  };
  // The position in this table, not the id, ties a check box to SliceInfoForm::items, because
  // SetData and GetData copy by index. Reordering rows here would swap settings.
  const Item items[11] = {{1127, "A　地層面積"},
                          {1128, "γ　単位体積重量"},
                          {1129, "W　地層重量"},
                          {1139, "　　スライス番号"},
                          {1130, "α すべり面角度 (°）"},
                          {1131, "C　粘着力"},
                          {1132, "φ 内部摩擦角"},
                          {1133, "・　重心位置"},
                          {1134, "L　すべり面長さ (m)"},
                          {1135, "U  間隙水圧"},
                          {1218, "XY 座標"}};
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* strata = Group(this, "地層");
  auto* slip = Group(this, "すべり面");
  for (int i = 0; i < 11; ++i) {
    // The first four entries belong to the strata group and the other seven to the slip surface,
    // so an entry added to the first group moves this limit.
    wxStaticBoxSizer* g = i < 4 ? strata : slip;
    m_items[i] = new wxCheckBox(g->GetStaticBox(), items[i].id, ToWx(items[i].text));
    g->Add(m_items[i], 0, wxALL, 2);
  }
  body->Add(strata, 1, wxEXPAND | wxRIGHT, 4);
  body->Add(slip, 1, wxEXPAND);
  auto* col = new wxBoxSizer(wxVERTICAL);
  col->Add(body, 1, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* on = new wxButton(this, 1025, ToWx("全ON"));
  auto* off = new wxButton(this, 1026, ToWx("全OFF"));
  on->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAll(true); });
  off->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAll(false); });
  row->Add(on, 0, wxRIGHT, 6);
  row->Add(off);
  col->Add(row, 0, wxTOP, 6);
  FinishLayout(col);
}

// The form translates between SHOWINFO and the eleven marks; call this before DoModal, as the
// constructor leaves the boxes unmarked.
void CShowSliceInfoDlg::SetData(const SHOWINFO& s) {
  const qv::SliceInfoForm f = qv::SliceInfoForm::From(s);
  for (int i = 0; i < 11; ++i) m_items[i]->SetValue(f.items[i]);
}

// Starts from a new form and takes the marks from the boxes; WriteTo then puts them into the
// caller's SHOWINFO.
void CShowSliceInfoDlg::GetData(SHOWINFO& s) const {
  qv::SliceInfoForm f;
  for (int i = 0; i < 11; ++i) f.items[i] = m_items[i]->GetValue();
  f.WriteTo(s);
}

// Changes the boxes only. The caller's data follow when GetData is called, so this can still be
// cancelled.
void CShowSliceInfoDlg::SetAll(bool on) {
  for (wxCheckBox* c : m_items) c->SetValue(on);
}

int CShowSliceInfoDlg::DoModal() { return Driver::IsSet() ? Driver::Run(*this) : RunModal(); }

// ---- slip-surface extension ------------------------------------------------------------------

CSlideStretchDlg::CSlideStretchDlg(wxWindow* parent) : CSettingsDlgBase(parent, "すべり面の延長方法") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* ends = new wxBoxSizer(wxHORIZONTAL);
  // The head offers only the first three of these methods, so the texts are shared and the loop
  // below stops at 3 for it. The fourth, based on the angle of the tail's end, exists for the tail
  // alone.
  const char* tailTexts[4] = {"形状を変更しないで延長", "直線", "直線 （指定角度）",
                              "直線 （末端の角度+指定角度）"};
  const int tailIds[4] = {1088, 1262, 1263, 1264};
  const int headIds[3] = {1092, 1093, 1268};
  // In this constructor h = 0 is the tail and h = 1 the head. The angle fields, keep boxes and
  // strength controls use the same index, and the angle's two captions sit at h * 2 and h * 2 + 1.
  for (int h = 0; h < 2; ++h) {
    auto* box = Group(this, h == 0 ? "末端の延長方法" : "頭部の延長方法");
    wxWindow* sb = box->GetStaticBox();
    const int n = h == 0 ? 4 : 3;
    for (int i = 0; i < n; ++i) {
      wxRadioButton* r = Radio(sb, h == 0 ? tailIds[i] : headIds[i], tailTexts[i], i == 0);
      (h == 0 ? m_tail[i] : m_head[i]) = r;
      box->Add(r, 0, wxALL, 2);
      // The chosen method decides whether the angle can be edited, so the form is read and shown
      // again at once.
      r->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        ReadForm();
        ShowForm();
      });
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_angleParts[h * 2] = new wxStaticText(sb, h == 0 ? 1270 : 1271, ToWx("指定角度"));
    m_angle[h] = NumEdit(sb, h == 0 ? 1267 : 1269, 1);
    m_angleParts[h * 2 + 1] = new wxStaticText(sb, h == 0 ? 1272 : 1273, ToWx("(°)"));
    row->Add(m_angleParts[h * 2], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(m_angle[h], 0, wxRIGHT, 4);
    row->Add(m_angleParts[h * 2 + 1], 0, wxALIGN_CENTER_VERTICAL);
    box->Add(row, 0, wxALL, 2);
    ends->Add(box, 1, wxEXPAND | (h == 0 ? wxRIGHT : 0), 4);
  }
  body->Add(ends, 0, wxEXPAND | wxBOTTOM, 4);
  auto* strengths = new wxBoxSizer(wxHORIZONTAL);
  for (int h = 0; h < 2; ++h) {
    auto* box = Group(this, h == 0 ? "延長した部分の強度（末端）" : "延長した部分の強度（頭部）");
    wxWindow* sb = box->GetStaticBox();
    m_keep[h] = new wxCheckBox(sb, 1218 + h, ToWx("強度を変更しないで延長"));
    box->Add(m_keep[h], 0, wxALL, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* btn = new wxButton(sb, 1025 + h, ToWx(h == 0 ? "末端の強度" : "頭部の強度"));
    m_strengthBtn[h] = btn;
    m_strengthName[h] =
        new wxStaticText(sb, 1265 + h, "", wxDefaultPosition, wxSize(110, -1), wxBORDER_SUNKEN);
    row->Add(btn, 0, wxRIGHT, 6);
    row->Add(m_strengthName[h], 0, wxALIGN_CENTER_VERTICAL);
    box->Add(row, 0, wxALL, 2);
    strengths->Add(box, 1, wxEXPAND | (h == 0 ? wxRIGHT : 0), 4);
    // Keeping the strength makes a separate choice pointless, so the button and the name next to
    // it are switched at once through the form.
    m_keep[h]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      ReadForm();
      ShowForm();
    });
    // h is captured by value, because the loop variable is gone by the time the button is pressed.
    btn->Bind(wxEVT_BUTTON, [this, h](wxCommandEvent&) { ChooseStrength(h == 1); });
  }
  body->Add(strengths, 0, wxEXPAND);
  FinishLayout(body);
  // A working copy of the current settings; the changes made here take effect only through Apply
  // in TakeOK, so Cancel drops them.
  m_form = qv::SlideStretchForm::Current();
  ShowForm();
}

// Spreads the form over the controls and takes the enabling from it: the angle follows the
// extension type, the strength controls follow the opposite of the keep mark.
void CSlideStretchDlg::ShowForm() {
  const qv::SlideStretchForm& f = m_form;
  // A type outside the table marks no radio, and the range differs because the tail has four
  // methods and the head three.
  if (f.typeTail >= 0 && f.typeTail < 4) m_tail[f.typeTail]->SetValue(true);
  if (f.typeHead >= 0 && f.typeHead < 3) m_head[f.typeHead]->SetValue(true);
  const bool angles[2] = {f.AngleTailEnabled(), f.AngleHeadEnabled()};
  const double values[2] = {f.angleTail, f.angleHead};
  const bool keeps[2] = {f.keepTail, f.keepHead};
  const int methods[2] = {f.strengthTail, f.strengthHead};
  for (int h = 0; h < 2; ++h) {
    ShowValue(m_angle[h], values[h]);
    m_angle[h]->EnableInput(angles[h]);
    m_angleParts[h * 2]->Enable(angles[h]);
    m_angleParts[h * 2 + 1]->Enable(angles[h]);
    m_keep[h]->SetValue(keeps[h]);
    m_strengthBtn[h]->Enable(!keeps[h]);
    m_strengthName[h]->Enable(!keeps[h]);
    m_strengthName[h]->SetLabel(ToWx(qv::StrengthMethodName(methods[h])));
  }
}

// Takes the methods and the keep marks. If no radio of an end is marked, the stored type stays as
// it was. The strength methods are not read here, as ChooseStrength writes them straight into the
// form.
void CSlideStretchDlg::ReadForm() {
  for (int i = 0; i < 4; ++i)
    if (m_tail[i]->GetValue()) m_form.typeTail = i;
  for (int i = 0; i < 3; ++i)
    if (m_head[i]->GetValue()) m_form.typeHead = i;
  m_form.keepTail = m_keep[0]->GetValue();
  m_form.keepHead = m_keep[1]->GetValue();
}

bool CSlideStretchDlg::AngleEditable(bool head) const { return m_angle[head ? 1 : 0]->IsInputEnabled(); }

void CSlideStretchDlg::ChooseStrength(bool head) {
  // The form is brought up to date first, so that ShowForm at the end does not undo choices made
  // in the controls.
  ReadForm();
  // A reference into the form, so that assigning the dialog's result below changes the right end
  // directly.
  int& method = head ? m_form.strengthHead : m_form.strengthTail;
  CInputSlideFaceStrengthDlg dlg(this);
  dlg.SetMethod(method);
  dlg.SetStrengthData(theConditionList);
  // Cancel in the strength dialog leaves the former method in place.
  if (dlg.DoModal() == qv::IDOK) method = dlg.GetMethod();
  ShowForm();
}

int CSlideStretchDlg::DoModal() { return Driver::IsSet() ? Driver::Run(*this) : RunModal(); }

bool CSlideStretchDlg::TakeOK() {
  ReadForm();
  // Both angles are read before the check, which depends on the types just taken by ReadForm.
  const double tail = ReadValue(m_angle[0]);
  const double head = ReadValue(m_angle[1]);
  // An angle that is in use must be given; one that is not keeps its value.
  if ((m_form.AngleTailEnabled() && !isvalids(tail)) || (m_form.AngleHeadEnabled() && !isvalids(head))) {
    qv::PromptWarning(qv::kNotEnteredMsg);
    return false;
  }
  // Reached with an invalid angle only when that angle is not in use; the form then keeps its
  // earlier number instead of the sentinel.
  if (isvalids(tail)) m_form.angleTail = tail;
  if (isvalids(head)) m_form.angleHead = head;
  m_form.Apply();
  return true;
}
