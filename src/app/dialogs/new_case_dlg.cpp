/*
 * Lets the user compose a calculation case from shapes of the site and keeps the choice as site
 * indices and load flags. SetCaseData comes first, then DoModal, which fills the controls through
 * InitData; OK runs TakeOK, which checks the input and only then stores it. After IDOK the caller
 * reads the getters or lets ApplyComposition write the result into a case. Combo positions differ
 * from site indices, so InitData and TakeOK have to convert in exactly opposite ways.
 */
#include "app/dialogs/new_case_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "app/core/case_rules.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

// The cell text is itself the state of a load: the click toggle and TakeOK both compare with
// kConsidered, so the text must be written from this constant.
constexpr char kConsidered[] = "考慮する";
constexpr char kNotConsidered[] = "考慮せず";
constexpr qv::Colour kGreen = qv::Rgb(0, 128, 48);
constexpr qv::Colour kGrey = qv::Rgb(176, 176, 176);
constexpr int kMaxNameChars = 40;

using qv::ToWx;

std::vector<std::string> Items(const wxChoice* c) {
  std::vector<std::string> v;
  for (unsigned i = 0; i < c->GetCount(); ++i) v.push_back(c->GetString(i).utf8_string());
  return v;
}

}  // namespace

CNewCaseDlg::CNewCaseDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("ケースの新規作成"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("このケースで計算に使用する要素を選択してください")), 0,
           wxALL, 8);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, ToWx("ケース名")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_pName = new wxTextCtrl(this, 1226, wxString(), wxDefaultPosition, wxSize(260, -1), wxTE_PROCESS_ENTER);
  m_pName->SetMaxLength(kMaxNameChars);
  nameRow->Add(m_pName, 1);
  top->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("アクティブにする要素"));
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  auto addCombo = [&](const char* caption, int id) {
    grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx(caption)), 0, wxALIGN_CENTER_VERTICAL);
    auto* c = new wxChoice(box->GetStaticBox(), id);
    grid->Add(c, 1, wxEXPAND);
    return c;
  };
  m_pTerrain = addCombo("地形", 1000);
  m_pSlide = addCombo("すべり面", 1001);
  m_pWater = addCombo("水位", 1002);
  box->Add(grid, 0, wxEXPAND | wxALL, 4);
  box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx("荷重(一覧)")), 0, wxLEFT | wxTOP, 4);
  m_pLoads = new CSpreadSheet7(box->GetStaticBox(), 1393, 2, 0, wxDefaultPosition, wxSize(300, 140));
  // The grid reports clicks through a plain callback; it goes to the public OnLoadGridClick so
  // that a driver can take the same path.
  m_pLoads->Events().click = [this](int col, int row) { OnLoadGridClick(col, row); };
  box->Add(m_pLoads, 1, wxEXPAND | wxALL, 4);
  top->Add(box, 1, wxEXPAND | wxALL, 8);

  m_pNote = new wxStaticText(this, 1415, ToWx("※ 構成要素を変更した場合は再計算をしてください。"));
  top->Add(m_pNote, 0, wxLEFT | wxRIGHT, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  // Enter in the name moves on to the next field.
  m_pName->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { m_pName->Navigate(); });
  Bind(wxEVT_BUTTON, &CNewCaseDlg::OnOK, this, wxID_OK);
}

void CNewCaseDlg::SetCaseData(CConditionList* site, CCaseArray* cases, CCase* edit) {
  m_pSite = site;
  m_pCases = cases;
  m_pEdit = edit;
  // A new case gets a default name derived from the number of cases, with a missing list counted
  // as 0.
  m_strName = edit ? edit->GetCaseName() : qv::DefaultCaseName(cases ? cases->GetSize() : 0);
}

// Clears the combos and the terrain map before refilling, so it can run again without doubling
// entries. It has to follow SetCaseData, since the name, the site and the edited case come from
// there.
void CNewCaseDlg::InitData() {
  m_pTerrain->Clear();
  m_pSlide->Clear();
  m_pWater->Clear();
  m_terrainIndex.clear();
  m_pName->ChangeValue(ToWx(m_strName));
  const int loads = m_pSite ? m_pSite->GetShapeSize(kKindOverLoad) : 0;
  if (m_pSite) {
    for (int i = 0; i < m_pSite->GetShapeSize(kKindTopograph); ++i) {
      CShape* s = m_pSite->GetShape(kKindTopograph, i);
      // Terrains with fewer than two points are left out, so combo positions can drift from site
      // indices. With site terrains 0, 1 and 2 where 1 has a single point, the combo offers two
      // items and m_terrainIndex becomes {0, 2}.
      if (s && s->GetSize() > 1) {
        m_pTerrain->Append(ToWx(s->GetName()));
        m_terrainIndex.push_back(i);
      }
    }
  }
  // The "none" entry comes first, which shifts slip surfaces and water levels by one: site index 0
  // sits at position 1.
  m_pSlide->Append(ToWx("（繰返し円弧）"));
  m_pWater->Append(ToWx("（水位なし）"));
  if (m_pSite) {
    for (int i = 0; i < m_pSite->GetShapeSize(kKindSlideFace); ++i)
      m_pSlide->Append(ToWx(m_pSite->GetShape(kKindSlideFace, i)->GetName()));
    for (int i = 0; i < m_pSite->GetShapeSize(kKindWaterLevel); ++i)
      m_pWater->Append(ToWx(m_pSite->GetShape(kKindWaterLevel, i)->GetName()));
  }
  m_pLoads->SetMaxRows(loads);
  m_pLoads->SetText(1, 0, "荷重");
  m_pLoads->SetText(2, 0, "計算");
  for (int i = 0; i < loads; ++i) {
    // m_pSite needs no test here, because loads is 0 without a site and the loop does not run.
    m_pLoads->SetText(1, i + 1, m_pSite->GetShape(kKindOverLoad, i)->GetName());
    m_pLoads->SetLock(1, i + 1, true);
    m_pLoads->SetLock(2, i + 1, true);
    // Grid rows start at 1 below the heading row, while load indices start at 0.
    SetLoadRow(i + 1, m_pEdit && m_pEdit->IsActive(kKindOverLoad, i));
  }
  if (m_pEdit) {
    // The combos show the site's shapes: the terrain by its place among
    // the offered terrains, the others after their "none" entry.
    const int t = m_pEdit->GetActive(kKindTopograph);
    // Looks the case's terrain up in the map. If it is no longer offered, nothing gets selected
    // and OK will ask for a terrain.
    for (size_t k = 0; k < m_terrainIndex.size(); ++k) {
      if (m_terrainIndex[k] == t) m_pTerrain->SetSelection(static_cast<int>(k));
    }
    // An active index of -1 becomes position 0, the "none" entry, and index 2 becomes position 3.
    m_pSlide->SetSelection(m_pEdit->GetActive(kKindSlideFace) + 1);
    m_pWater->SetSelection(m_pEdit->GetActive(kKindWaterLevel) + 1);
    SetTitle(ToWx("ケース登録変更"));
    m_pNote->Show();
  } else {
    // A new case starts with nothing chosen, so the user has to pick the terrain and the slip
    // surface deliberately before OK accepts.
    m_pTerrain->SetSelection(wxNOT_FOUND);
    m_pSlide->SetSelection(wxNOT_FOUND);
    m_pWater->SetSelection(wxNOT_FOUND);
    m_pNote->Hide();
  }
  Layout();
}

int CNewCaseDlg::DoModal() {
  InitData();
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

void CNewCaseDlg::OnOK(wxCommandEvent&) {
  if (TakeOK()) EndModal(wxID_OK);
}

// Checks the name, then the terrain, then the slip surface, and stops at the first refusal. The
// members are assigned only after the last check, so a refused OK leaves earlier results as they
// were.
bool CNewCaseDlg::TakeOK() {
  const std::string name = GetNameText();
  static const CCaseArray kNoCases;
  // The edited case goes along so that the check can tell its own name from those of the other
  // cases.
  const std::string refusal = qv::CheckNewCaseName(name, m_pCases ? *m_pCases : kNoCases, m_pEdit);
  if (!refusal.empty()) {
    theApp.ShowMessage(refusal);
    return false;
  }
  const int t = m_pTerrain->GetSelection();
  // Translates the combo position back to the site index; no selection (-1) or a position outside
  // the map gives -1, which is refused below.
  const int terrain = t >= 0 && t < static_cast<int>(m_terrainIndex.size()) ? m_terrainIndex[t] : -1;
  const int slide = m_pSlide->GetSelection() - 1;  // -2 when nothing is chosen
  // Unlike the slip surface, an unchosen water level is no error: position -1 gives -2, which is
  // raised to -1, the same as "none".
  const int water = std::max(m_pWater->GetSelection() - 1, -1);
  std::vector<unsigned> flags;
  for (int r = 1; r <= GetLoadRowCount(); ++r) flags.push_back(GetLoadText(r) == kConsidered ? 1 : 0);
  if (terrain < 0) {
    theApp.ShowMessage("地形を選択してください。");
    return false;
  }
  // -1 is the valid choice of repeated arcs; only -2, nothing chosen, is refused.
  if (slide < -1) {
    theApp.ShowMessage("すべり面を選択してください。");
    return false;
  }
  m_strName = name;
  m_nTerrain = terrain;
  m_nSlide = slide;
  m_nWater = water;
  m_loadFlags = std::move(flags);
  SetDataModified(1);
  return true;
}

// The range test makes a load outside the saved flags count as not considered, which
// ApplyComposition relies on.
int CNewCaseDlg::GetLoadFlag(int i) const {
  return i >= 0 && i < static_cast<int>(m_loadFlags.size()) ? static_cast<int>(m_loadFlags[i]) : 0;
}

void CNewCaseDlg::SetNameText(const std::string& name) { m_pName->ChangeValue(ToWx(name)); }
std::string CNewCaseDlg::GetNameText() const { return m_pName->GetValue().utf8_string(); }
std::vector<std::string> CNewCaseDlg::GetTerrainItems() const { return Items(m_pTerrain); }
std::vector<std::string> CNewCaseDlg::GetSlideItems() const { return Items(m_pSlide); }
std::vector<std::string> CNewCaseDlg::GetWaterItems() const { return Items(m_pWater); }
void CNewCaseDlg::SelectTerrainItem(int pos) { m_pTerrain->SetSelection(pos); }
void CNewCaseDlg::SelectSlideItem(int pos) { m_pSlide->SetSelection(pos); }
void CNewCaseDlg::SelectWaterItem(int pos) { m_pWater->SetSelection(pos); }
int CNewCaseDlg::GetTerrainSelection() const { return m_pTerrain->GetSelection(); }
int CNewCaseDlg::GetSlideSelection() const { return m_pSlide->GetSelection(); }
int CNewCaseDlg::GetWaterSelection() const { return m_pWater->GetSelection(); }
int CNewCaseDlg::GetLoadRowCount() const { return m_pLoads->GetMaxRows(); }
std::string CNewCaseDlg::GetLoadText(int row) const { return m_pLoads->GetText(2, row); }
bool CNewCaseDlg::IsNoteShown() const { return m_pNote->IsShown(); }

void CNewCaseDlg::SetLoadRow(int row, bool considered) {
  m_pLoads->SetText(2, row, considered ? kConsidered : kNotConsidered);
  m_pLoads->SetForeColor(2, row, considered ? kGreen : kGrey);
}

void CNewCaseDlg::OnLoadGridClick(int col, int row) {
  // Ignores the name column, the heading row 0 and clicks below the last load.
  if (col != 2 || row < 1 || row > GetLoadRowCount()) return;
  SetLoadRow(row, GetLoadText(row) != kConsidered);
}

// Uses the values stored by the last accepted TakeOK, not the controls, so it belongs after IDOK.
void CNewCaseDlg::ApplyComposition(CCase* c) const {
  // The reset has to come first; after it, only the shapes set below are switched on again.
  c->ResetStatusFlags();
  c->SetActive(kKindTopograph, m_nTerrain, true);
  c->SetActive(kKindSlideFace, m_nSlide, true);
  c->SetActive(kKindWaterLevel, m_nWater, true);
  // An index of -1 means no such shape, so there is nothing to make visible.
  if (m_nTerrain >= 0) c->SetVisible(true, kKindTopograph, m_nTerrain);
  if (m_nSlide >= 0) c->SetVisible(true, kKindSlideFace, m_nSlide);
  if (m_nWater >= 0) c->SetVisible(true, kKindWaterLevel, m_nWater);
  // Goes through the loads of the global site list; a load beyond the saved flags reads as 0 and
  // is switched off and hidden.
  for (int i = 0; i < theConditionList->GetShapeSize(kKindOverLoad); ++i) {
    if (GetLoadFlag(i) == 1) {
      c->SetActive(kKindOverLoad, i, false);
      c->SetVisible(true, kKindOverLoad, i);
    } else {
      c->SetInActive(kKindOverLoad, i);
      c->SetVisible(false, kKindOverLoad, i);
    }
  }
}
