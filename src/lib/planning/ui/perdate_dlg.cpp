/*
 * Moves cell texts between two grids and one of two data sets, and runs the stability calculation
 * on the set shown. ShowData fills the grids from the data set and Store takes them back. Changing
 * the set, loading a CSV file, calculating and printing go through Store first, so they work on
 * what is typed and stop when it cannot be read. The index of the shown set decides which data
 * both directions use, so it changes only between a Store and a ShowData. The installer at the end
 * registers a function that opens the dialog modally.
 */
#include "lib/planning/ui/perdate_dlg.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "lib/base/outside_file.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/planning/observation_dates/perdate_data.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompts.h"
#include "lib/planning/observation_dates/observation_dates_state.h"

namespace {

// kSurveyRows is the least height of the survey sheet, which grows for longer data. kMaxGaugeCols
// fixes the sheet's width at creation, so Store refuses more gauges than that.
constexpr int kGaugeRows = 20, kSurveyRows = 100, kMaxGaugeCols = 20;
constexpr int kResultCols = 4;  // Fs and Pr normal, Fs and Pr seismic
using qv::ToWx;

// Sheet rows and columns count from 1, row 0 being the headings. Blank rows are passed on too,
// each with its sheet row number.
std::vector<CPerDateGroundWaterData::CellRow> Rows(const CSpreadSheet7* g, int cols) {
  std::vector<CPerDateGroundWaterData::CellRow> out;
  for (int r = 1; r <= g->GetMaxRows(); ++r) {
    CPerDateGroundWaterData::CellRow row{static_cast<std::size_t>(r), {}};
    for (int c = 1; c <= cols; ++c) row.cells.push_back(g->GetText(c, r));
    out.push_back(std::move(row));
  }
  return out;
}

// A value that isvalids rejects becomes an empty cell instead of a number.
std::string Value(double v, int decimals) {
  if (!isvalids(v)) return {};
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

}  // namespace

CPerDateDlg::CPerDateDlg(wxWindow* parent, CTaisakukou& t, const CConditionList* list,
                         CPlanningPrintHost* host)
    : wxDialog(parent, wxID_ANY, ToWx("観測日時別地下水位安定計算"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_t(t),
      m_list(list),
      m_host(host) {
  SetClientSize(900, 640);
  new wxStaticText(this, wxID_ANY, ToWx("データ"), wxPoint(12, 16));
  m_set = new wxChoice(this, wxID_ANY, wxPoint(70, 10), wxSize(120, -1));
  m_set->Append(ToWx("データ1"));
  m_set->Append(ToWx("データ2"));
  m_set->SetSelection(0);
  m_set->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseSet(m_set->GetSelection()); });
  new wxStaticText(this, wxID_ANY, ToWx("観測孔"), wxPoint(12, 48));
  m_gauges = new CSpreadSheet7(this, wxID_ANY, 4, kGaugeRows, wxPoint(12, 66), wxSize(380, 200));
  const char* const gh[4] = {"観測孔名", "孔口標高", "管長", "X"};
  for (int c = 0; c < 4; ++c) m_gauges->SetText(c + 1, 0, gh[c]);
  new wxStaticText(this, wxID_ANY,
                   ToWx("観測データ（観測日時, 左端 X, 左端水位, 右端 X, 右端水位, 各孔の読み値）と計算結果"),
                   wxPoint(12, 276));
  // Wide enough for the largest case: 5 fixed columns, 20 gauges and 4 results make 29. With fewer
  // gauges the results move left and the last columns stay blank.
  m_surveys = new CSpreadSheet7(this, wxID_ANY, 5 + kMaxGaugeCols + kResultCols, kSurveyRows,
                                wxPoint(12, 296), wxSize(876, 290));
  const char* const buttons[6] = {"CSV読込", "計算", "印刷", "印刷プレビュー", "Word出力", "閉じる"};
  for (int i = 0; i < 6; ++i) {
    auto* b = new wxButton(this, i == 5 ? wxID_CANCEL : wxID_ANY, ToWx(buttons[i]),
                           wxPoint(12 + 148 * i, 600), wxSize(138, 28));
    b->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
      if (i == 0) {
        wxFileDialog f(this, ToWx("観測データ CSV"), wxEmptyString, wxEmptyString, "CSV (*.csv)|*.csv|*|*",
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (f.ShowModal() == wxID_OK) LoadCsv(std::string(f.GetPath().utf8_str()));
      }
      if (i == 1) Calculate();
      // Buttons 2 to 4 become output kinds 0 to 2, so the Word button, index 4, passes 2.
      if (i >= 2 && i <= 4) Output(i - 2);
      if (i == 5) EndModal(wxID_CANCEL);
    });
  }
  // Needs both sheets to exist, and shows set 0, which matches the selection made above.
  ShowData();
  // The results take the room a larger window gives; the study draws on
  // the section, so it opens beside it.
  qv::GrowWithWindow(this, m_surveys);
  qv::OpenBesideSection(this);
}

CPerDateGroundWaterData& CPerDateDlg::Data() { return ObservationDates(m_t).m_perDate[m_shown]; }

bool CPerDateDlg::ChooseSet(int set) {
  // Anything but 1 counts as the first set, including the -1 a choice control gives when nothing
  // is selected.
  set = set == 1 ? 1 : 0;
  // The grids hold the shown set as typed: stored before the other set
  // replaces them.  Cells that cannot be stored keep the shown set, as
  // typed, and the message names them.
  if (set != m_shown && !Store()) {
    // The user's pick has already moved the control, so it is put back to the set the grids still
    // hold.
    m_set->SetSelection(m_shown);
    return false;
  }
  // Must come before ShowData, which reaches the data through m_shown.
  m_shown = set;
  m_set->SetSelection(set);
  ShowData();
  return true;
}

void CPerDateDlg::ShowData() {
  const CPerDateGroundWaterData& d = Data();
  const auto gauges = d.GaugeCells();
  for (int r = 1; r <= m_gauges->GetMaxRows(); ++r)
    for (int c = 1; c <= 4; ++c) {
      const auto i = static_cast<std::size_t>(r - 1);
      // Rows past the last gauge are blanked, so nothing remains from a set with more gauges.
      m_gauges->SetText(c, r, i < gauges.size() ? gauges[i][static_cast<std::size_t>(c - 1)] : std::string());
    }
  const int G = static_cast<int>(std::min<long>(d.GetGaugeCount(), kMaxGaugeCols));
  const char* const heads[5] = {"観測日時", "左端 X", "左端水位", "右端 X", "右端水位"};
  const int cols = m_surveys->GetMaxCols();
  // The headings after the fixed five shift with the gauge count, so old ones are cleared first.
  for (int c = 1; c <= cols; ++c) m_surveys->SetText(c, 0, "");
  for (int c = 0; c < 5; ++c) m_surveys->SetText(c + 1, 0, heads[c]);
  for (int g = 0; g < G; ++g) m_surveys->SetText(6 + g, 0, d.GetGaugeName(g));
  const char* const results[kResultCols] = {"常時 Fs", "常時 Pr", "地震時 Fs", "地震時 Pr"};
  // Results follow the last gauge directly: with 3 gauges, readings take columns 6 to 8 and
  // results 9 to 12.
  for (int k = 0; k < kResultCols; ++k) m_surveys->SetText(6 + G + k, 0, results[k]);
  const auto rows = d.SurveyCells();
  m_surveys->SetMaxRows(std::max<int>(kSurveyRows, static_cast<int>(rows.size())));
  for (int r = 1; r <= m_surveys->GetMaxRows(); ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    const CPerDateGroundWater* s = d.GetSurveyDataPointer(static_cast<long>(i));
    for (int c = 1; c <= cols; ++c) {
      std::string text;
      if (i < rows.size() && c <= 5 + G && static_cast<std::size_t>(c - 1) < rows[i].size())
        text = rows[i][static_cast<std::size_t>(c - 1)];
      // Results appear only for a row that has a survey, and only while the set counts as
      // calculated.
      if (s && d.IsExistCalcResult() && c > 5 + G && c <= 5 + G + kResultCols) {
        const double v[kResultCols] = {s->m_dFsN, s->m_dPrN, s->m_dFsE, s->m_dPrE};
        const int k = c - 6 - G;
        // Odd k is a Pr column with two decimals, even k an Fs column with three. With 3 gauges,
        // column 10 gives k = 1, the normal Pr.
        text = Value(v[k], k % 2 ? 2 : 3);
      }
      m_surveys->SetText(c, r, text);
    }
  }
}

// The grids are read into a scratch copy first; the data set changes (and
// loses its results) only when what the grids hold differs from it.
bool CPerDateDlg::Store() {
  CPerDateGroundWaterData& d = Data();
  CPerDateGroundWaterData scratch;
  std::string message;
  if (!scratch.ReadGaugeCells(Rows(m_gauges, 4), &message)) {
    qv::PromptWarning("観測孔: " + message);
    return false;
  }
  const int G = static_cast<int>(scratch.GetGaugeCount());
  if (G > kMaxGaugeCols) {
    qv::PromptWarning("観測孔は " + std::to_string(kMaxGaugeCols) + " 本までです。");
    return false;
  }
  // The width follows the gauges just read from the grid, not those stored before: 3 gauges mean 8
  // columns.
  const auto surveyRows = Rows(m_surveys, 5 + G);
  // A survey grid with no text at all is accepted, so gauges can be stored before any survey is
  // entered.
  const bool anySurvey = std::any_of(surveyRows.begin(), surveyRows.end(), [](const auto& r) {
    return std::any_of(r.cells.begin(), r.cells.end(), [](const std::string& c) { return !c.empty(); });
  });
  if (anySurvey && !scratch.ReadSurveyCells(surveyRows, &message)) {
    qv::PromptWarning("観測データ: " + message);
    return false;
  }
  // Compared as cell texts. An equal set returns here, keeping its results and leaving the
  // modified flag alone.
  if (scratch.GaugeCells() == d.GaugeCells() && scratch.SurveyCells() == d.SurveyCells()) return true;
  // Only the gauges and surveys are replaced; the set's other members stay as they are.
  d.m_gauges = std::move(scratch.m_gauges);
  d.m_surveys = std::move(scratch.m_surveys);
  d.m_bCalc = 0;
  SetDataModified(1);
  return true;
}

bool CPerDateDlg::LoadCsv(const std::string& path) {
  // Only a regular file is read: a folder used to throw out of the stream,
  // a FIFO to stall the dialog.
  std::string text;
  try {
    // Read before Store, so an unreadable file leaves the data set untouched.
    text = qv::ReadOutsideFile(path, qv::kOutsideFileCapLarge);
  } catch (const qv::FileError& e) {
    // The exception alone does not tell a missing file from other problems, so the path is checked
    // again to choose the message.
    const bool missing =
        qv::CheckOutsideFile(path, qv::kOutsideFileCapLarge) == qv::OutsideFileProblem::Missing;
    qv::PromptWarning(missing ? path + "\nを開けません。" : std::string(e.what()));
    return false;
  }
  if (!Store()) return false;  // the gauges the CSV's columns refer to
  std::string message;
  if (!Data().ReadSurveysCsv(text, &message)) {
    qv::PromptWarning(path + "\n" + message + "\n読み込みは行われませんでした。");
    return false;
  }
  SetDataModified(1);
  ShowData();
  return true;
}

bool CPerDateDlg::Calculate() {
  if (!Store()) return false;
  CPerDateGroundWaterData& d = Data();
  if (!m_t.m_pCase) {
    qv::PromptWarning("計算するケースがありません。ケースウィンドウを開いてから実行してください。");
    return false;
  }
  // Set anew before each run, so the calculation uses the case current now.
  d.m_pCase = m_t.m_pCase;
  std::string message;
  wxBusyCursor busy;
  const bool ok = d.Run(m_list, &message);
  if (ok) SetDataModified(1);
  // Runs after a failure too, before the message, so the grids show what the data set then holds.
  ShowData();
  if (!ok) qv::PromptWarning(message);
  return ok;
}

void CPerDateDlg::Output(int what) {
  // Edited cells are stored before output, which also drops results calculated from the earlier
  // values.
  if (!Store()) return;
  RunStudyOutput(m_host, what);
}

namespace qv {

void InstallPerDateDialog() {
  CTaisakukou::ModeDialog d;
  d.show = [](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
    // The dialog keeps references to the caller's objects, which is sound because ShowModal
    // returns before this function does.
    CPerDateDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, t, a.list, FindPlanningPrintHost(a.view));
    dlg.ShowModal();
    return 0;
  };
  CTaisakukou::RegisterModeDialog(CTaisakukou::kGroundwaterObserved, std::move(d));
}

}  // namespace qv
