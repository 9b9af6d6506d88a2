/*
 * Shows modal windows for the water levels of a slope calculation and plots a chart from the same
 * data. The conditions window copies an arc's data into its controls, and on OK rebuilds that data
 * from the controls, has it checked and writes it back, so a refused input leaves the arc as it
 * was. The chart window only reads the arc, and does so at each repaint. InstallTansuiDialogs
 * registers both with CTansuiArc, which opens them through callbacks; the small two-way choice is
 * opened directly by ChooseTansuiFallMethod.
 */
#include "lib/planning/ui/tansui_dlgs.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/grid_cells.h"
#include "lib/controls/spread_sheet.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/impounded_water/tansui_chart.h"
#include "lib/shell/prompts.h"

namespace {

// Both level grids have this many input rows, and Store reads exactly rows 1 to 20, so it also
// caps how many levels can be entered.
constexpr int kRows = 20;
constexpr char kCaption[] = "湛水斜面計算の条件";

using qv::ToWx;

// A value that is not valid becomes empty text, which Read turns back into kNoValue, so a blank
// field survives Load and Store. Num(1.2, 2) gives "1.20".
std::string Num(double v, int decimals) {
  if (!isvalids(v)) return {};
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

double Read(wxTextCtrl* t) {
  double v = 0;
  return t->GetValue().ToDouble(&v) ? v : qv::kNoValue;
}

// Row 0 holds the captions and input starts at row 1, column 1. One caption is passed per column
// of the grid; a column without one would keep its default cell type.
void PrepareGrid(CSpreadSheet7* g, std::initializer_list<const char*> headers) {
  g->SetMaxRows(kRows);
  int c = 1;
  for (const char* h : headers) {
    g->SetText(c, 0, h);
    g->SetColWidth(c, 12);
    for (int r = 1; r <= kRows; ++r) {
      g->SetCellType(c, r, qv::CellType::Number);
      g->SetDecimals(c, r, 3);
    }
    ++c;
  }
  // The captions contain a line break, so the header row has to be tall enough for two lines.
  g->SetRowHeight(0, 32);
}

}  // namespace

CTansuiJoukenDlg::CTansuiJoukenDlg(wxWindow* parent, CTansuiArc& arc)
    : wxDialog(parent, wxID_ANY, ToWx(kCaption), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_arc(arc) {
  SetClientSize(560, 470);
  new wxStaticText(this, wxID_ANY, ToWx("計算式"), wxPoint(12, 16));
  m_method = new wxChoice(this, wxID_ANY, wxPoint(110, 10), wxSize(320, -1));
  // The entries are appended in method order because Load and Store use the list index directly as
  // m_nMethod.
  for (int i = 0; i < 6; ++i) m_method->Append(wxString::FromUTF8(TansuiMethodName(i)));
  m_quake = new wxCheckBox(this, wxID_ANY, ToWx("地震時を考慮する"), wxPoint(440, 14));
  new wxStaticText(this, wxID_ANY, ToWx("計画安全率 常時"), wxPoint(12, 50));
  m_fsN = new wxTextCtrl(this, wxID_ANY, "", wxPoint(120, 46), wxSize(70, -1));
  new wxStaticText(this, wxID_ANY, ToWx("地震時"), wxPoint(204, 50));
  m_fsE = new wxTextCtrl(this, wxID_ANY, "", wxPoint(250, 46), wxSize(70, -1));
  new wxStaticText(this, wxID_ANY, ToWx("上昇時の湛水標高"), wxPoint(12, 84));
  m_up = new CSpreadSheet7(this, wxID_ANY, 1, kRows, wxPoint(12, 104), wxSize(150, 310));
  new wxStaticText(this, wxID_ANY, ToWx("下降時の湛水標高"), wxPoint(180, 84));
  m_down = new CSpreadSheet7(this, wxID_ANY, 3, kRows, wxPoint(180, 104), wxSize(368, 310));
  PrepareGrid(m_up, {"湛水標高\nWL(m)"});
  PrepareGrid(m_down, {"湛水標高\nWL(m)", "下降前標高\n(m)", "残留率\n(%)"});
  auto* ok = new wxButton(this, wxID_OK, "OK", wxPoint(370, 430), wxSize(84, 28));
  new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ"), wxPoint(464, 430), wxSize(84, 28));
  // The handler does not skip the event, so wxDialog's own OK handling does not run and the dialog
  // stays open when Store refuses the input.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Store()) EndModal(wxID_OK);
  });
  Load();
}

void CTansuiJoukenDlg::Load() {
  const CTansuiData& d = m_arc.GetData();
  m_method->SetSelection(d.m_nMethod);
  m_quake->SetValue(d.m_bQuake != 0);
  m_fsN->SetValue(Num(d.GetTansuiBase().plannedFsN, 2));
  m_fsE->SetValue(Num(d.GetTansuiBase().plannedFsE, 2));
  // Clearing from row 1 keeps the captions, and removes levels left over when the new lists are
  // shorter than the ones shown before.
  m_up->ClearRange(1, 1, 1, kRows);
  m_down->ClearRange(1, 1, 3, kRows);
  int r = 1;
  for (const CTansui& t : d.GetArrayUp()) m_up->SetText(1, r++, Num(t.m_dLevel, 3));
  r = 1;
  for (const CTansui& t : d.GetArrayDown()) {
    m_down->SetText(1, r, Num(t.m_dLevel, 3));
    m_down->SetText(2, r, Num(t.m_dLevel2, 3));
    m_down->SetText(3, r++, Num(t.m_dRatio, 1));
  }
}

bool CTansuiJoukenDlg::Store() {
  // Works on a copy, so the arc changes only in the last assignment, after the check has passed.
  CTansuiData d = m_arc.GetData();
  d.m_nMethod = m_method->GetSelection();
  d.m_bQuake = m_quake->GetValue() ? 1 : 0;
  d.GetTansuiBase() = {Read(m_fsN), Read(m_fsE)};
  std::vector<CTansui> up, down;
  for (int r = 1; r <= kRows; ++r) {
    // Blank rows are skipped, so levels in rows 1 and 3 are stored as two consecutive entries and
    // appear in rows 1 and 2 at the next Load.
    const double h = ::GetText(*m_up, 1, r);
    if (isvalids(h)) {
      CTansui t;
      t.m_dLevel = t.m_dLevel2 = h;
      up.push_back(t);
    }
    const double l = ::GetText(*m_down, 1, r), from = ::GetText(*m_down, 2, r), p = ::GetText(*m_down, 3, r);
    // One filled cell is enough to keep a falling row. A half-filled row therefore reaches
    // CheckConditions with its gaps as invalid values instead of being dropped silently.
    if (isvalids(l) || isvalids(from) || isvalids(p)) {
      CTansui t;
      t.m_dLevel = l;
      t.m_dLevel2 = from;
      t.m_dRatio = p;
      down.push_back(t);
    }
  }
  d.GetArrayUp() = up;
  d.GetArrayDown() = down;
  if (const std::string problem = d.CheckConditions(); !problem.empty()) {
    qv::PromptWarning(problem, kCaption);
    return false;
  }
  // Levels, method or factors changed: the results no longer belong to them.
  CTansuiData before = m_arc.GetData();
  before.ClearResult();
  if (!(before == d)) d.ClearResult();
  m_arc.GetData() = d;
  return true;
}

CTansuiKeisanJoukenDlg::CTansuiKeisanJoukenDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("下降時の計算方法"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  SetClientSize(320, 120);
  // wxRB_GROUP starts the group that the next radio button joins, so selecting one clears the
  // other.
  m_ratio = new wxRadioButton(this, wxID_ANY, ToWx("残留間隙水圧の残留率を設定"), wxPoint(16, 14),
                              wxDefaultSize, wxRB_GROUP);
  m_line = new wxRadioButton(this, wxID_ANY, ToWx("残留水位ラインを設定"), wxPoint(16, 42));
  new wxButton(this, wxID_OK, "OK", wxPoint(130, 84), wxSize(84, 28));
  new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ"), wxPoint(224, 84), wxSize(84, 28));
}

// Only 1 selects the water line; other values fall back to the ratio, so SetValue(5) is read back
// as 0.
void CTansuiKeisanJoukenDlg::SetValue(int v) { (v == 1 ? m_line : m_ratio)->SetValue(true); }
int CTansuiKeisanJoukenDlg::GetValue() const { return m_line->GetValue() ? 1 : 0; }

CTansuiZuDlg::CTansuiZuDlg(wxWindow* parent, const CTansuiArc& arc)
    : wxDialog(parent, wxID_ANY, ToWx("相関図"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_arc(arc) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  m_chart = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(560, 420));
  // wxAutoBufferedPaintDC requires this background style, which also stops the background being
  // erased before each paint and so avoids flicker.
  m_chart->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_chart->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC paint(m_chart);
    qv::WxDC dc(paint);
    const wxSize sz = m_chart->GetClientSize();
    qv::DrawTansuiChart(&dc, qv::Rect{0, 0, sz.x, sz.y}, m_arc.GetData());
  });
  // The chart is scaled to the client area, so a resize must redraw all of it and not just the
  // newly exposed strip. Skip lets the default size handling continue.
  m_chart->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    m_chart->Refresh();
    e.Skip();
  });
  body->Add(m_chart, 1, wxEXPAND | wxALL, 8);
  body->Add(new wxButton(this, wxID_CANCEL, ToWx("閉じる")), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(body);
  SetEscapeId(wxID_CANCEL);
  Centre();
}

namespace qv {

void InstallTansuiDialogs() {
  // On 1 the arc already holds the new conditions, since OK ends the dialog only after Store
  // succeeded; 0 means cancelled.
  CTansuiArc::SetJoukenDialog([](CTansuiArc& arc) {
    CTansuiJoukenDlg dlg(nullptr, arc);
    return dlg.ShowModal() == wxID_OK ? 1 : 0;
  });
  CTansuiArc::SetZuDialog([](CTansuiArc& arc) {
    CTansuiZuDlg dlg(nullptr, arc);
    dlg.ShowModal();
    return 1;
  });
}

int ChooseTansuiFallMethod(wxWindow* parent, int value) {
  CTansuiKeisanJoukenDlg dlg(parent);
  dlg.SetValue(value);
  dlg.ShowModal();
  return dlg.GetValue();
}

}  // namespace qv
