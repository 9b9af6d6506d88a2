/*
 * Shows the back-analysis values of one arc in a fixed, locked five-column table. SetData computes
 * them into m_info and SetSi only changes the units they are shown in; both end in FillGrid, so
 * either may be called first. The constructor fills the table as well, from a default m_info, so
 * the rows exist before an arc is given.
 */
#include "calc/ui/arc_reverse_info_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"

namespace {
constexpr int kCols = 5;
}

CCalcArcReverseInfoDlg::CCalcArcReverseInfoDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("詳細情報")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("設定値・計算値")), 0, wxALL, 6);
  m_grid = new CSpreadSheet7(this, 1411, kCols, qv::kArcReverseInfoRows, wxDefaultPosition, wxSize(560, 360));
  top->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  top->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("閉じる")), 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);
  const char* const headers[kCols] = {"項目", "内容", "記号", "単位", "値"};
  const double widths[kCols] = {12, 18, 6, 7, 12};
  // Cells count from 1 and row 0 is the header, hence c - 1 into the arrays.
  for (int c = 1; c <= kCols; ++c) {
    m_grid->SetText(c, 0, headers[c - 1]);
    m_grid->SetColWidth(c, widths[c - 1]);
  }
  m_grid->SetLock(1, 1, kCols, qv::kArcReverseInfoRows, true);
  FillGrid();
}

void CCalcArcReverseInfoDlg::SetSi(int si) {
  m_nSi = si;
  FillGrid();
}

void CCalcArcReverseInfoDlg::SetData(CCase* c, const CConditionList* site, const CArcCase* arc,
                                     const CRepMeshPoint* point) {
  // Without an arc case or a point the table keeps what it showed before.
  if (!arc || !point) return;
  // The layer marks are read at this moment, so they must be set before the call; marks changed
  // later do not alter the table.
  m_info = qv::ComputeArcReverseInfo(c, site, *arc, *point, qv::ArcReverseLayerMarks::Get());
  FillGrid();
}

void CCalcArcReverseInfoDlg::FillGrid() {
  const auto rows = qv::ArcReverseInfoRows(m_info, m_nSi == 1);
  m_grid->SetReDraw(false);
  for (int r = 1; r <= qv::kArcReverseInfoRows; ++r) {
    const qv::ArcReverseInfoRow& row = rows[static_cast<size_t>(r - 1)];
    m_grid->SetText(1, r, row.item);
    m_grid->SetText(2, r, row.description);
    m_grid->SetText(3, r, row.symbol);
    m_grid->SetText(4, r, row.unit);
    m_grid->SetText(5, r, row.value);
    m_grid->SetTypeHAlign(3, r, qv::HAlign::Center);
    m_grid->SetTypeHAlign(4, r, qv::HAlign::Center);
    m_grid->SetTypeHAlign(5, r, row.dashes ? qv::HAlign::Center : qv::HAlign::Right);
  }
  m_grid->SetReDraw(true);
}
