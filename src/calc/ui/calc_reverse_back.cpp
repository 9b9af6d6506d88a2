// The back-analysis part of the specified-slip calculation dialog: the
// fields, the mode, the C-φ list and the C – tan φ graph.  The logic is
// qv::BackAnalysis; this file shows its state and passes the user's actions.
#include <cmath>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "calc/ui/calc_reverse_dlg.h"
#include "calc/ui/select_calc_case_dlg.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;
}  // namespace

// Builds the controls of the back analysis and ties each action to m_back, which holds the values,
// the mode and the C-φ records. InitBackAnalysis has to follow, since it attaches m_back to the
// session, sets the fields' ranges and fills the controls. After that a handler changes m_back
// first and then redraws from it through ShowBackState, FillCPhiList or FillCaseGrid, so the
// controls are not the source of the values. Rows of the C-φ list are passed to m_back counted
// from 1, while the case rows are passed counted from 0.
wxSizer* CCalcReverseDlg::BuildBackAnalysis() {
  auto* all = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  m_mode[0] = new wxRadioButton(this, 1088, ToWx("１つのケースから算出"), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
  m_mode[1] = new wxRadioButton(this, 1089, ToWx("複数のケースから算出"));
  auto* modes = new wxBoxSizer(wxHORIZONTAL);
  modes->Add(m_mode[0], 0, wxALL, 2);
  modes->Add(m_mode[1], 0, wxALL, 2);
  left->Add(modes);

  // The ids stand in the order of the Field values, because f serves both as the index here and as
  // the field reported to OnFieldChange.
  const int ids[kFieldCount] = {1220, 1221, 1223, 1222, 1230, 1226};
  for (int f = 0; f < kFieldCount; ++f) {
    m_fields[f] = new CH_Edit(this, ids[f], wxDefaultPosition, wxSize(90, -1));
    m_fields[f]->SetOnChange([this, f] { OnFieldChange(static_cast<Field>(f)); });
  }
  // Places three neighbouring fields, C, φ and tanφ, starting at first, so these must stay
  // consecutive in Field. The unit label is returned through the reference because its text
  // depends on the unit system and is set later.
  auto group = [&](const char* caption, int first, CH_Label*& unit, bool rev) {
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx(caption));
    auto* grid = new wxFlexGridSizer(4, 2, 4);
    grid->Add(new wxStaticText(this, wxID_ANY, "C"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_fields[first]);
    unit = new CH_Label(this, rev ? 1224 : 1231, "");
    grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(1);
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx("φ")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_fields[first + 1]);
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx("(°)")), 0, wxALIGN_CENTER_VERTICAL);
    // The grid has four columns, so both branches must add a fourth cell. Without it the tanφ
    // label would slip into the end of the φ row.
    if (rev) {
      m_verdict = new CH_Label(this, 1225, "   ", wxDefaultPosition, wxSize(80, -1));
      grid->Add(m_verdict, 0, wxALIGN_CENTER_VERTICAL);
    } else {
      grid->AddSpacer(1);
    }
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx("tanφ")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_fields[first + 2]);
    box->Add(grid, 0, wxALL, 2);
    return box;
  };
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  auto* rev = group("C, φ逆算値", kRevC, m_unitRevC, true);
  m_cFromDepth = new wxButton(this, 1138, ToWx("C = h に設定"));
  rev->Add(m_cFromDepth, 0, wxALL | wxALIGN_BOTTOM, 2);
  groups->Add(rev, 0, wxALL, 2);
  groups->Add(group("C, φ採用値", kAdC, m_unitAdC, false), 0, wxALL, 2);
  left->Add(groups);
  auto* reg = new wxBoxSizer(wxHORIZONTAL);
  m_register = new wxButton(this, 1026, ToWx("リストへ登録"));
  m_arrow = new wxStaticText(this, 1242, ToWx("↓"));
  reg->Add(m_register, 0, wxALL, 2);
  reg->Add(m_arrow, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
  left->Add(reg);
  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  m_cfList = new CSpreadSheet7(this, 1412, 3, 1);
  m_cfList->SetMinSize(wxSize(420, 120));
  listRow->Add(m_cfList, 1, wxALL | wxEXPAND, 2);
  auto* listButtons = new wxBoxSizer(wxVERTICAL);
  m_calcAll = new wxButton(this, 1028, ToWx("一括計算"));
  m_calcSelected = new wxButton(this, 1027, ToWx("選択計算"));
  m_deleteRecord = new wxButton(this, 1025, ToWx("リストから削除"));
  for (wxButton* b : {m_calcAll, m_calcSelected, m_deleteRecord}) listButtons->Add(b, 0, wxALL, 2);
  listRow->Add(listButtons);
  left->Add(listRow, 1, wxEXPAND);
  all->Add(left, 0, wxEXPAND);

  m_graphPanel = new wxPanel(this, 1111, wxDefaultPosition, wxSize(360, 300), wxBORDER_SUNKEN);
  // The graph is drawn from m_back at every paint, so a Refresh is enough to show changed values.
  m_graphPanel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintGraph(m_graphPanel, m_back); });
  all->Add(m_graphPanel, 1, wxALL | wxEXPAND, 2);

  m_mode[0]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseMode(0); });
  m_mode[1]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseMode(1); });
  m_cFromDepth->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCFromDepth(); });
  m_register->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressRegister(); });
  m_calcAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCalcAll(); });
  m_calcSelected->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCalcSelected(); });
  m_deleteRecord->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDeleteRecord(); });
  m_cfList->Events().click = [this](int, int row) { ClickCPhiRow(row); };
  m_cfList->Events().change = [this](int col, int row) {
    // Only the memo column feeds back into the record; FillCPhiList locks columns 1 and 2.
    if (col == 3) m_back.SetMemo(row, m_cfList->GetText(col, row));
  };
  return all;
}

void CCalcReverseDlg::InitBackAnalysis() {
  qv::BackAnalysisHooks hooks;
  hooks.setModified = [] { SetDataModified(1); };
  // Attach comes before Init, and both before the reads of m_back further down, such as Mode for
  // the radio buttons.
  m_back.Attach(&m_session, hooks, GetTitle().utf8_string());
  m_back.Init();

  const bool si = CUnitFilter::IsEnableSIUnit();
  for (int f : {kRevC, kAdC}) {
    m_fields[f]->SetDecimals(CUnitFilter::ValidDigit(3));
    m_fields[f]->SetRange(-9999.9, 9999.9);
  }
  for (int f : {kRevPhi, kAdPhi}) {
    m_fields[f]->SetDecimals(CUnitFilter::ValidDigit(10));
    m_fields[f]->SetRange(-80, 80);
  }
  for (int f : {kRevTanPhi, kAdTanPhi}) {
    m_fields[f]->SetDecimals(CUnitFilter::ValidDigit(11));
    // The limits match those of φ: tan 80° is 5.671282, so an angle and its tangent reach the ends
    // of their ranges together.
    m_fields[f]->SetRange(-5.671282, 5.671282);
  }
  m_unitRevC->SetCaption(si ? "(kN/m{^2})" : "(tf/m{^2})");
  m_unitAdC->SetCaption(si ? "(kN/m{^2})" : "(tf/m{^2})");
  m_cFromDepth->SetLabel(ToWx(si ? "C = h に設定" : "C = 1/10 h に設定"));
  m_cfList->SetText(0, 0, "C,φ番号");
  m_cfList->SetText(1, 0, si ? "粘着力\nC(kN/㎡)" : "粘着力\nC(tf/㎡)");
  m_cfList->SetText(2, 0, "内部摩擦角\nφ(°)");
  m_cfList->SetText(3, 0, "備考");
  m_mode[m_back.Mode()]->SetValue(true);
  FillCPhiList();
  ShowBackState();
}

// Brings the controls into line with m_back. The field named by editing is left alone so that the
// text being typed is not rewritten: while kRevC is edited, the five others are set. Calls without
// a field rewrite all six.
void CCalcReverseDlg::ShowBackState(int editing) {
  const qv::BackAnalysisFields& v = m_back.Fields();
  const double values[kFieldCount] = {v.revC, v.revPhi, v.revTanPhi, v.adC, v.adPhi, v.adTanPhi};
  for (int f = 0; f < kFieldCount; ++f)
    if (f != editing) m_fields[f]->SetValue(values[f]);
  switch (m_back.LastVerdict()) {
    case qv::Verdict::Blank: m_verdict->SetCaption("   "); break;
    case qv::Verdict::Ok:
      m_verdict->SetCaption("･･･ＯＫ");
      m_verdict->SetForeColor(qv::Rgb(0, 0, 255));
      break;
    case qv::Verdict::Out:
      m_verdict->SetCaption("･･･ＯＵＴ");
      m_verdict->SetForeColor(qv::Rgb(255, 0, 0));
      break;
    // The caption and colour of the last verdict stay on show.
    case qv::Verdict::Unchanged: break;
  }
  m_cFromDepth->Enable(m_back.CFromDepthEnabled());
  m_register->Enable(m_back.RegisterEnabled());
  m_arrow->Enable(m_back.RegisterEnabled());
  m_mode[m_back.Mode()]->SetValue(true);
  // The stability column is shown only when several cases are used; in mode 0 it is hidden.
  m_grid->SetColHidden(kColStability, m_back.Mode() == 0);
  m_graphPanel->Refresh();
}

// Rebuilds the list from the records, with record i in row i + 1. Column 0 shows the record's own
// number, which is read from the record and not derived from the row.
void CCalcReverseDlg::FillCPhiList() {
  const auto rows = m_back.CPhiRows();
  m_cfList->SetMaxRows(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    m_cfList->SetText(0, r, std::to_string(rows[i].number));
    m_cfList->SetText(1, r, rows[i].c);
    m_cfList->SetText(2, r, rows[i].phi);
    m_cfList->SetText(3, r, rows[i].memo);
    m_cfList->SetLock(1, r, true);
    m_cfList->SetLock(2, r, true);
  }
  // The three buttons act on a record, so an empty list disables them.
  const bool any = !rows.empty();
  for (wxButton* b : {m_deleteRecord, m_calcSelected, m_calcAll}) b->Enable(any);
}

// Hands the typed value to the setter of that field and then shows what m_back made of it in the
// other fields. Passing f on keeps the cursor's field untouched.
void CCalcReverseDlg::OnFieldChange(Field f) {
  const double v = m_fields[f]->GetValue();
  wxBusyCursor wait;
  switch (f) {
    case kRevC: m_back.SetRevC(v); break;
    case kRevTanPhi: m_back.SetRevTanPhi(v); break;
    case kRevPhi: m_back.SetRevPhi(v); break;
    case kAdC: m_back.SetAdoptedC(v); break;
    case kAdTanPhi: m_back.SetAdoptedTanPhi(v); break;
    case kAdPhi: m_back.SetAdoptedPhi(v); break;
    default: break;
  }
  ShowBackState(f);
}

void CCalcReverseDlg::TypeField(Field f, const std::string& text) { m_fields[f]->TypeText(text); }

void CCalcReverseDlg::TickUse(int row, bool use) {
  wxBusyCursor wait;
  // Grid rows start at 1 and cases at 0, so ticking row 2 concerns case 1. When SetUse returns
  // false, the cursor is put on the assumed safety factor of that row, after the refill so that it
  // lands on the finished grid.
  const bool ok = m_back.SetUse(row - 1, use);
  FillCaseGrid();
  if (!ok) m_grid->SetActiveCell(kColAssumedFs, row);
  ShowBackState();
}

void CCalcReverseDlg::ChooseMode(int mode) {
  wxBusyCursor wait;
  m_back.SetMode(mode);
  // The case grid is refilled before ShowBackState, which then hides or shows its stability column
  // for the new mode.
  FillCaseGrid();
  ShowBackState();
}

void CCalcReverseDlg::PressCFromDepth() {
  m_back.ApplyCFromDepth();
  ShowBackState();
}

// Common ending for adding and deleting a record. The list is refilled first because the row is
// checked against its new length: after deleting row 3 of 3 the maximum is 2, so no active cell is
// set.
void CCalcReverseDlg::AfterRecordChange(int row) {
  FillCPhiList();
  if (row >= 1 && row <= m_cfList->GetMaxRows()) m_cfList->SetActiveCell(1, row);
  FillCaseGrid();
  ShowBackState();
}

void CCalcReverseDlg::PressRegister() {
  wxBusyCursor wait;
  const int row = m_back.Register();
  // A result of 0 or less means there is no row to go to, and nothing is redrawn.
  if (row > 0) AfterRecordChange(row);
}

void CCalcReverseDlg::ClickCPhiRow(int row) {
  // Clicks on the header, which is row 0, or past the last record are ignored.
  if (row < 1 || row > m_cfList->GetMaxRows()) return;
  wxBusyCursor wait;
  m_back.ClickRecord(row);
  FillCaseGrid();
  ShowBackState();
  // Passing the row check above means that the row exists, so the buttons can be enabled without
  // asking for the records again.
  for (wxButton* b : {m_deleteRecord, m_calcSelected, m_calcAll}) b->Enable(true);
}

void CCalcReverseDlg::PressDeleteRecord() {
  const int row = m_cfList->GetActiveRow();
  if (row < 1 || row > m_cfList->GetMaxRows()) return;
  m_back.DeleteRecord(row);
  // The same row number is passed on, so after a deletion in the middle the cursor stands on the
  // record that moved up.
  AfterRecordChange(row);
}

void CCalcReverseDlg::PressCalcAll() {
  wxBusyCursor wait;
  // The active row is handed over as well, so m_back knows which record the run belongs to.
  m_back.CalcAllWithRecord(m_cfList->GetActiveRow());
  FillCaseGrid();
}

void CCalcReverseDlg::PressCalcSelected() {
  const int row = m_cfList->GetActiveRow();
  // Leaves before the case dialog opens when the record has no cases to choose from.
  if (!m_back.RecordHasCases(row)) return;
  // The session gives out its cases one by one, while the dialog wants an array, so they are
  // gathered here in session order.
  CCaseArray cases;
  for (int i = 0; i < m_session.Size(); ++i) cases.Add(m_session.Case(i));
  CSelectCalcCaseDlg dlg(nullptr);
  dlg.SetData(&cases, m_back.RecordAt(row), m_session.List());
  if (dlg.DoModal() == wxID_OK) {
    // The choice is copied out of the dialog's selection into the vector that CalcSelected takes.
    // On cancel no calculation runs and the case grid stays as it is.
    std::vector<CCase*> chosen;
    for (int i = 0; i < dlg.GetSelection()->GetSize(); ++i) chosen.push_back(dlg.GetSelection()->GetAt(i));
    wxBusyCursor wait;
    m_back.CalcSelected(chosen);
    FillCaseGrid();
  }
  SetDataModified(1);
}
