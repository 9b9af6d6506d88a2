/*
 * Shows the cases in a grid with one tick per case for the recalculation and hands the ticks to
 * m_sel, which holds the data and does the applying. SetData must come before Initialise, which
 * reads the texts and rows from m_sel. PressCalculate reads the ticks back by row position, so the
 * grid rows must stay in the order of Rows().
 */
#include "calc/ui/select_calc_case_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "calc/ui/calc_dialog_support.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/grid_cells.h"
#include "lib/controls/spread_sheet.h"

namespace {
using qv::ToWx;
}  // namespace

CSelectCalcCaseDlg::CSelectCalcCaseDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("選択計算"), wxDefaultPosition, wxSize(420, 360),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* texts = new wxBoxSizer(wxHORIZONTAL);
  m_number = new wxStaticText(this, wxID_ANY, "");
  m_c = new wxStaticText(this, wxID_ANY, "");
  m_phi = new wxStaticText(this, wxID_ANY, "");
  for (auto* t : {m_number, m_c, m_phi}) texts->Add(t, 0, wxALL, 4);
  top->Add(texts);
  m_grid = new CSpreadSheet7(this, wxID_ANY, 2, 1);
  top->Add(m_grid, 1, wxALL | wxEXPAND, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* calc = new wxButton(this, wxID_OK, ToWx("計算"));
  buttons->Add(calc, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  calc->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCalculate(); });
  // Refuses any move into column 1, which only displays whether a case is in the record; the
  // cursor can thus rest in the name and tick columns alone.
  m_grid->Events().leaveCell = [](int, int, int newCol, int, bool& cancel) { cancel = newCol == 1; };
  SetSizer(top);
}

void CSelectCalcCaseDlg::SetData(CCaseArray* cases, SCF* record, CConditionList* conditions) {
  m_sel.SetData(cases, record, conditions);
}

void CSelectCalcCaseDlg::Initialise() {
  m_number->SetLabel(ToWx(m_sel.NumberText()));
  m_c->SetLabel(ToWx(m_sel.CText()));
  m_phi->SetLabel(ToWx(m_sel.PhiText()));
  const auto rows = m_sel.Rows();
  m_grid->SetMaxRows(static_cast<int>(rows.size()));
  m_grid->SetText(0, 0, "ケース");
  m_grid->SetText(1, 0, "C,φ算出時に使用");
  m_grid->SetText(2, 0, "安全率計算対象");
  // Grid row 0 holds the headings, so data row r shows rows[r - 1].
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r - 1)];
    m_grid->SetText(0, r, row.name);
    m_grid->SetCellType(1, r, qv::CellType::CheckBox);
    m_grid->SetCellType(2, r, qv::CellType::CheckBox);
    m_grid->SetText(1, r, row.inRecord ? "1" : "0");
    m_grid->SetText(2, r, row.calculate ? "1" : "0");
    m_grid->SetLock(1, r, true);
    // Grey only marks a foreign case; its tick is not locked and can still be changed.
    if (row.foreign) m_grid->SetBackColor(2, r, qv::Rgb(210, 210, 210));
  }
  m_grid->SetActiveCell(2, 1);
}

int CSelectCalcCaseDlg::DoModal() {
  Initialise();
  return qv::RunCalcModal(*this);
}

void CSelectCalcCaseDlg::PressCalculate() {
  std::vector<bool> ticks;
  // One entry is pushed per data row, ticked or not, to keep the positions matched: cells "1",
  // "0", "1" give true, false, true.
  for (int r = 1; r <= m_grid->GetMaxRows(); ++r) ticks.push_back(m_grid->GetText(2, r) == "1");
  m_sel.Apply(ticks);
  if (IsModal()) EndModal(wxID_OK);
}
