/*
 * Fills a case grid from a calculation session and a back-analysis object, and sends the user's
 * edits back to them. RunModal goes through Initialise, which prepares and calculates the cases
 * before any cell is written, and then enters the modal loop. Edits arrive through the grid's
 * event hooks, change m_session or m_back, and are followed by a refresh of the grid or of the
 * back-analysis part. While the code itself writes cells it sets m_filling, so that the hooks do
 * not take those writes for user input. Both PressBack and PressEscape finish in End, which
 * commits or discards the session.
 */
#include "calc/ui/calc_reverse_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "calc/calc_results.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/grid_cells.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/calc_driver.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;
}  // namespace

CCalcReverseDlg::CCalcReverseDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(960, 680),
               wxCAPTION | wxRESIZE_BORDER) {
  Build();
}

CCalcReverseDlg::~CCalcReverseDlg() = default;

// The constructor calls this before SetData can run, so nothing here may read cases. The grid gets
// its 12 columns (kColCount) now and its real number of rows in Initialise.
void CCalcReverseDlg::Build() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_grid = new CSpreadSheet7(this, wxID_ANY, kColCount, 1);
  m_grid->SetMinSize(wxSize(-1, 160));
  top->Add(m_grid, 1, wxALL | wxEXPAND, 4);
  // Why a case shows "Error!" or empty results.
  m_notes = new wxStaticText(this, wxID_ANY, wxString());
  m_notes->SetForegroundColour(wxColour(192, 0, 0));
  top->Add(m_notes, 0, wxLEFT | wxRIGHT | wxEXPAND, 6);
  top->Add(BuildBackAnalysis(), 0, wxALL | wxEXPAND, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_resultList = new wxButton(this, wxID_ANY, ToWx("計算結果一覧と印刷"));
  auto* back = new wxButton(this, wxID_ANY, ToWx("戻る"));
  buttons->Add(m_resultList, 0, wxALL, 4);
  buttons->Add(back, 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  m_resultList->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressResultList(); });
  back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressBack(); });
  qv::RouteEscapeAndClose(this, [this] { PressEscape(); });
  m_grid->Events().change = [this](int col, int row) { OnGridChange(col, row); };
  m_grid->Events().leaveCell = [this](int c, int r, int nc, int nr, bool& cancel) {
    OnLeaveCell(c, r, nc, nr, cancel);
  };
  // Only ticks in the use column of a case row count; row 0 is the header, so valid rows run from
  // 1 to Size().
  m_grid->Events().buttonClicked = [this](int col, int row, int down) {
    if (m_filling || col != kColUse || row < 1 || row > m_session.Size()) return;
    TickUse(row, down != 0);
  };
  SetSizer(top);
}

void CCalcReverseDlg::SetData(CCaseArray* cases, CConditionList* conditions) {
  m_session.SetData(cases, conditions);
}

void CCalcReverseDlg::Initialise() {
  // Held as a member, not a local, so that it lasts through the modal loop; End releases it.
  m_rounding = std::make_unique<qv::RoundingGuard>();
  SetTitle(ToWx(
      "安定計算 (" +
      CCalcDriver::CalcNameFromID(m_session.m_nCalcType, m_session.m_nTansuiType, m_session.m_nJanbuType) +
      ")"));
  wxBusyCursor wait;
  m_session.Prepare();
  m_session.CalcAll();

  m_filling = true;
  CSpreadSheet7& g = *m_grid;
  g.SetMaxRows(m_session.Size());
  g.SetText(0, 0, "(ケース)");
  const char* heads[] = {"使用", "安定度", "仮定安全 率 Fs"};
  for (int c = 0; c < 3; ++c) g.SetText(kColUse + c, 0, heads[c]);
  // The six headers go into columns 4 to 9, from kColFsN to kColPrE, so their order must match the
  // Col enum.
  const auto results = qv::CaseGridResultHeaders();
  for (int c = 0; c < 6; ++c) g.SetText(kColFsN + c, 0, results[static_cast<std::size_t>(c)]);
  g.SetText(kColTerrain, 0, "地形");
  g.SetText(kColSlip, 0, "すべり面");
  g.SetText(kColWater, 0, "水位");
  g.SetColHidden(kColStability, m_back.Mode() == 0);  // one-case back-analysis
  for (int c : {kColFsE, kColPlanFsE, kColPrE}) g.SetColHidden(c, m_session.m_bQuake == 0);
  if (CUnitFilter::ValidDigit(qv::quantity::kSafetyFactor) == 4)
    for (int c : {kColAssumedFs, kColPlanFsN, kColPlanFsE}) SetColsDecPlaces(g, c, c, 4);
  for (int r = 1; r <= m_session.Size(); ++r) {
    g.SetCellType(kColUse, r, qv::CellType::CheckBox);
    g.SetCellList(kColStability, r, {"Fs≦", "Fs＞"});
  }
  // Cleared before FillCaseGrid, which sets and clears the flag itself and does not nest.
  m_filling = false;
  // Must come before FillCaseGrid, which reads the use flags from m_back.
  InitBackAnalysis();
  FillCaseGrid();
  m_resultList->Enable(static_cast<bool>(qv::GetResultListRunner()));
}

// Rewrites each case row from the current session and back-analysis state, so it can be called
// after any change. Case i is shown in row i + 1. Redrawing is off until the column widths have
// been fitted.
void CCalcReverseDlg::FillCaseGrid() {
  m_filling = true;
  CSpreadSheet7& g = *m_grid;
  g.SetReDraw(false);
  for (int i = 0; i < m_session.Size(); ++i) {
    const int r = i + 1;
    const qv::CaseGridRow row = qv::MakeCaseGridRow(*m_session.Case(i), m_session.List(), m_back.UseFlag(i));
    g.SetText(0, r, row.name);
    // A row outside the back-analysis gets "0", no list selection (-1) and three locked input
    // cells. The planned Fs columns are not locked here, whichever kind of row it is.
    g.SetText(kColUse, r, row.backAnalysis ? std::to_string(row.use) : "0");
    g.SetListIndex(kColStability, r, row.backAnalysis ? row.stability : -1);
    SetText(g, kColAssumedFs, r, row.assumedFs);
    for (int c : {kColUse, kColStability, kColAssumedFs}) g.SetLock(c, r, !row.backAnalysis);
    SetText(g, kColFsN, r, row.fsN);
    SetText(g, kColPlanFsN, r, row.plannedN, 4);
    SetText(g, kColPrN, r, row.prN);
    SetText(g, kColFsE, r, row.fsE);
    SetText(g, kColPlanFsE, r, row.plannedE, 4);
    SetText(g, kColPrE, r, row.prE);
    SetText(g, kColTerrain, r, row.terrain);
    SetText(g, kColSlip, r, row.slip);
    SetText(g, kColWater, r, row.water);
    for (int c : {kColFsN, kColPrN, kColFsE, kColPrE, kColTerrain, kColSlip, kColWater})
      g.SetLock(c, r, true);
  }
  g.FitColWidthToText(1, kColCount);
  g.SetReDraw(true);
  m_filling = false;
  const wxString notes = ToWx(m_session.Notes());
  if (notes != m_notes->GetLabel()) {
    m_notes->SetLabel(notes);
    // The wrap width follows the window but does not drop below 300: a client width of 960 gives
    // 944, one of 250 gives 300.
    m_notes->Wrap(std::max(GetClientSize().GetWidth() - 16, 300));
    Layout();
  }
}

int CCalcReverseDlg::RunModal() {
  m_nextStep = 0;
  // Has to precede Initialise, which enables the result list button only if a runner is
  // registered.
  qv::RegisterResultList();
  Initialise();
  qv::RunCalcModal(*this);
  return m_nextStep;
}

// Grid rows count from 1 and session indexes from 0, so a planned Fs typed in row 3 of column 8
// (kColPlanFsE) becomes SetPlannedFs(2, true, ...).
void CCalcReverseDlg::OnGridChange(int col, int row) {
  if (m_filling || row < 1 || row > m_session.Size()) return;
  switch (col) {
    case kColPlanFsN:
    case kColPlanFsE: {
      wxBusyCursor wait;
      m_session.SetPlannedFs(row - 1, col == kColPlanFsE, GetText(*m_grid, col, row, 0.0));
      FillCaseGrid();
      break;
    }
    case kColStability: {
      wxBusyCursor wait;
      // List index 1 is stored as 1; index 0 and "nothing selected" are both stored as 0.
      m_back.SetStability(row - 1, m_grid->GetListIndex(col, row) == 1 ? 1 : 0);
      ShowBackState();
      break;
    }
    case kColAssumedFs: {
      wxBusyCursor wait;
      const double fs = GetText(*m_grid, col, row, 0.0);
      m_back.SetAssumedFs(row - 1, fs);
      // Written as a negation so that NaN is caught along with zero and negative input; the refill
      // then replaces the typed text with what the row data holds.
      if (!(fs > 0)) FillCaseGrid();
      ShowBackState();
      break;
    }
    default: break;
  }
}

// Decides by the target cell alone. Planned Fs cells can be entered in any case row, columns 1 to
// 3 only in rows that take part in the back-analysis, and the rest are refused. Column 4
// (kColFsN), for example, is cancelled in each row.
void CCalcReverseDlg::OnLeaveCell(int, int, int newCol, int newRow, bool& cancel) {
  if (newRow < 1 || newRow > m_session.Size()) {
    cancel = true;
    return;
  }
  if (newCol == kColPlanFsN || newCol == kColPlanFsE) return;
  const bool backRow = m_session.Case(newRow - 1)->IsIncludeRev(m_session.List());
  cancel = !(backRow && newCol >= kColUse && newCol <= kColAssumedFs);
}

// Activates the cell and edits it through the grid core, rather than calling the session directly;
// row is the grid row, counted from 1.
void CCalcReverseDlg::TypePlannedFs(int row, bool seismic, const std::string& text) {
  const int col = seismic ? kColPlanFsE : kColPlanFsN;
  m_grid->Core().SetActiveCell(col, row);
  m_grid->Core().UserEdit(col, row, text);
}

void CCalcReverseDlg::End(bool keep) {
  if (keep) {
    // Counted before Commit, so the modified flag does not depend on what the commit leaves in the
    // pending array.
    const bool any = GetPendingCalcResultArray()->GetSize() > 0;
    m_session.Commit();
    if (any) SetDataModified(1);
  } else {
    m_session.Discard();
  }
  m_nextStep = 0;
  m_rounding.reset();
  // EndModal is valid only inside a modal loop, and the Press methods can also be called without
  // one.
  if (IsModal()) EndModal(keep ? wxID_OK : wxID_CANCEL);
}

void CCalcReverseDlg::PressBack() { End(true); }

void CCalcReverseDlg::PressEscape() { End(false); }

void CCalcReverseDlg::PressResultList() {
  if (const auto& run = qv::GetResultListRunner()) run(this, m_session.List());
  FillCPhiList();  // the list may have emptied the C-φ records
}
