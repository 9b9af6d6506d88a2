/*
 * Builds a safety-factor flow from stored results, one grid row per step, and opens the section
 * sheet for that flow or for a single result. The flow dialog works directly on the flow object: a
 * changed count or a picked result is stored at once and the grid is filled again from the flow,
 * while the remarks are written only on OK. Picking a step opens the second dialog, which hands
 * back a pointer into the shared result array. SetData must precede DoModal in both dialogs,
 * because loading dereferences the pointers it sets.
 */
#include "calc/ui/safty_danmen_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "calc/calc_results.h"
#include "calc/safety_flow.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/safty_danmen_cad_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/safty_danmen.h"

namespace {
using qv::ToWx;
// Column 1 holds the pick button; columns 2 to 8 show the seven values of a step.
constexpr int kStepCols = 8;
}  // namespace

// ---- pick list -------------------------------------------------------------------

CSaftyDanmenResListDlg::CSaftyDanmenResListDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("結果一覧"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  SetClientSize(560, 320);
  m_grid = new CSpreadSheet7(this, 1440, 6, 1, wxPoint(8, 8), wxSize(544, 266));
  auto* ok = new wxButton(this, wxID_OK, "OK", wxPoint(376, 284), wxSize(84, 28));
  new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ"), wxPoint(468, 284), wxSize(84, 28));
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    OnOK();
    EndModal(wxID_OK);
  });
  // The list of results takes the room of a larger window.
  qv::GrowWithWindow(this, m_grid);
}

void CSaftyDanmenResListDlg::SetData(CCalcResArray* results, CConditionList* list) {
  m_pResults = results;
  m_pList = list;
}

int CSaftyDanmenResListDlg::DoModal() {
  // Clears the pick of an earlier run, so a cancelled dialog returns no result.
  m_pPicked = nullptr;
  const auto rows = qv::FlowPickRows(*m_pResults, m_pList);
  static const char* const kHeaders[] = {"Cφ 番号",        "ケース名",         "安全率\n常時",
                                         "安全率\n地震時", "必要抑止力\n常時", "必要抑止力\n地震時"};
  // The grid keeps at least one row even when there are no results; OnOK then finds no result at
  // that row and picks none.
  m_grid->SetMaxRows(std::max<int>(1, static_cast<int>(rows.size())));
  m_grid->SetRowHeight(0, 32);
  for (int c = 1; c <= 6; ++c) m_grid->SetText(c, 0, kHeaders[c - 1]);
  // Grid cells count from 1, with row 0 as the header, while the row data counts from 0: cell (2,
  // 3) shows rows[2][1].
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
    for (int c = 1; c <= 6; ++c)
      m_grid->SetText(c, r, rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
  m_grid->SetLock(1, 1, 6, std::max<int>(1, static_cast<int>(rows.size())), true);
  return qv::RunCalcModal(*this);
}

void CSaftyDanmenResListDlg::OnOK() {
  // The active row is used as an index into the result array, so FlowPickRows must give one row
  // per result in the array's order. Row 1 picks result 0, and the header row gives -1 and picks
  // none.
  const int i = m_grid->GetActiveRow() - 1;
  m_pPicked = i >= 0 && i < m_pResults->GetSize() ? m_pResults->GetAt(i) : nullptr;
}

// ---- flow ------------------------------------------------------------------------

CSaftyDanmenDlg::CSaftyDanmenDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("安全率フローの設定"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  SetClientSize(760, 420);
  new wxStaticText(this, wxID_ANY, ToWx("フロー数 ＝"), wxPoint(12, 14));
  // The spin control takes the width the theme needs for its digits and
  // buttons; a narrower one makes the toolkit complain and clip.
  m_count = new wxSpinCtrl(this, 1437, "", wxPoint(90, 10), wxDefaultSize, wxSP_ARROW_KEYS, 0,
                           CSaftyDanmen::kMaxSteps);
  new wxStaticText(this, wxID_ANY, ToWx("個"), wxPoint(96 + m_count->GetSize().x, 14));
  m_steps = new CSpreadSheet7(this, 1438, kStepCols, 1, wxPoint(8, 44), wxSize(744, 240));
  m_remarksOn = new wxCheckBox(this, 1439, ToWx("備考（追加入力）"), wxPoint(12, 294));
  m_remarks = new CSpreadSheet7(this, 1436, 4, 1, wxPoint(8, 318), wxSize(744, 56));
  auto* ok = new wxButton(this, wxID_OK, ToWx("断面表示"), wxPoint(572, 384), wxSize(88, 28));
  new wxButton(this, wxID_CANCEL, ToWx("閉じる"), wxPoint(664, 384), wxSize(88, 28));
  m_count->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) { OnCountChanged(e.GetPosition()); });
  m_remarksOn->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { OnRemarks(e.IsChecked()); });
  m_steps->Events().buttonClicked = [this](int col, int row, int) {
    // Only the button column opens the pick list.
    if (col == 1) OnPick(row);
  };
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The values must be in the flow before the modal loop ends, because the caller opens the
    // sheet from the flow as soon as DoModal returns wxID_OK.
    OnOK();
    EndModal(wxID_OK);
  });
  // The steps take the room of a larger window; the remarks stay below.
  qv::GrowWithWindow(this, m_steps);
}

void CSaftyDanmenDlg::SetData(CCalcResArray* results, CSaftyDanmen* flow, CConditionList* list) {
  m_pResults = results;
  m_pFlow = flow;
  m_pList = list;
  // Linked here, before Load, so that the first fill of the grid already works on linked steps.
  qv::LinkFlowSteps(*flow, *results, list);
}

int CSaftyDanmenDlg::DoModal() {
  Load();
  return qv::RunCalcModal(*this);
}

void CSaftyDanmenDlg::Load() {
  m_count->SetValue(m_pFlow->GetSize());
  FillRows();
  static const char* const kRemarkHeaders[] = {"ケース名", "ケース間のコメント", "備考１", "備考２"};
  for (int c = 1; c <= 4; ++c) {
    m_remarks->SetText(c, 0, kRemarkHeaders[c - 1]);
    m_remarks->SetText(c, 1, m_pFlow->m_remarks[static_cast<std::size_t>(c - 1)]);
  }
  m_remarksOn->SetValue(m_pFlow->m_bRemarks != 0);
  // Called directly because wxCheckBox::SetValue raises no event; without it the remarks grid
  // would not follow the stored switch when the dialog opens.
  OnRemarks(m_pFlow->m_bRemarks != 0);
}

// Rebuilds the whole grid from the flow, including cell types and locks, so it has to run after
// each change to the number or content of the steps.
void CSaftyDanmenDlg::FillRows() {
  static const char* const kHeaders[] = {
      "選択",         "Cφ 番号",        "ケース名",         "ケース間のコメント",
      "安全率\n常時", "安全率\n地震時", "必要抑止力\n常時", "必要抑止力\n地震時"};
  const auto rows = qv::FlowStepRows(*m_pFlow, m_pList);
  m_steps->SetMaxRows(static_cast<int>(rows.size()));
  m_steps->SetRowHeight(0, 32);
  for (int c = 1; c <= kStepCols; ++c) m_steps->SetText(c, 0, kHeaders[c - 1]);
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    m_steps->SetCellType(1, r, qv::CellType::Button);
    m_steps->SetText(1, r, "...");
    // Column 1 is the button and has no value of its own, hence the offset of two: column 2 shows
    // value 0 and column 8 shows value 6.
    for (int c = 2; c <= kStepCols; ++c)
      m_steps->SetText(c, r, rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 2)]);
    // The values taken from a result are locked; of the text columns only the comment in column 4
    // can be edited.
    m_steps->SetLock(2, r, 3, r, true);
    m_steps->SetLock(5, r, kStepCols, r, true);
    // The first step has no case before it.
    m_steps->SetLock(4, r, r == 1);
  }
}

// Reads the comments as they stand in the grid, top to bottom, so entry 0 belongs to step 1. The
// length follows the grid's present rows, not the spin control.
std::vector<std::string> CSaftyDanmenDlg::Comments() const {
  std::vector<std::string> out;
  for (int r = 1; r <= m_steps->GetMaxRows(); ++r) out.push_back(m_steps->GetText(4, r));
  return out;
}

void CSaftyDanmenDlg::OnCountChanged(int count) {
  // A direct call may pass a count that the control does not show yet.
  if (m_count->GetValue() != count) m_count->SetValue(count);
  // The comments are read before FillRows rewrites the grid, so typed text reaches the flow first.
  // Going from 3 steps to 5 passes the count 5 with the 3 comments still on display.
  qv::StoreFlowSteps(*m_pFlow, count, Comments());
  FillRows();
}

void CSaftyDanmenDlg::OnPick(int row) {
  // Grid rows count from 1 and flow steps from 0, so row 1 changes step 0; the header and rows
  // past the last step are ignored.
  if (row < 1 || row > m_pFlow->GetSize()) return;
  CSaftyDanmenResListDlg dlg(this);
  dlg.SetData(m_pResults, m_pList);
  if (dlg.DoModal() != wxID_OK) return;
  m_pFlow->SetCaseParam(row - 1, dlg.GetSelectedResult(), m_pList);
  FillRows();
}

void CSaftyDanmenDlg::OnRemarks(bool on) {
  // The last argument is the lock, so it is the reverse of the switch. The texts stay in the grid
  // when the remarks are turned off, and OnOK stores them all the same.
  m_remarks->SetLock(1, 1, 4, 1, !on);
  m_remarks->Enable(on);
}

void CSaftyDanmenDlg::OnOK() {
  qv::StoreFlowSteps(*m_pFlow, m_count->GetValue(), Comments());
  m_pFlow->m_bRemarks = m_remarksOn->GetValue() ? 1 : 0;
  for (int c = 1; c <= 4; ++c) m_pFlow->m_remarks[static_cast<std::size_t>(c - 1)] = m_remarks->GetText(c, 1);
}

namespace qv {
void InstallSafetyFlowDialogs() {
  // For a flow, the sheet opens only after the flow dialog was left with OK. For a single result
  // it opens at once.
  SetSectionSheetRunner([](bool flow, CCase* result, CConditionList* list) {
    if (flow) {
      CSaftyDanmenDlg dlg(nullptr);
      dlg.SetData(GetCalcResultArray(), GetSafetyFlow(), list);
      if (dlg.DoModal() != wxID_OK) return;
    }
    CSaftyDanmenCadDlg sheet(nullptr);
    // The null case is what makes the sheet show the flow. The flow object is passed in both modes
    // because the sheet keeps its layout there.
    sheet.SetData(list, flow ? nullptr : result, GetSafetyFlow());
    sheet.DoModal();
  });
}
}  // namespace qv
