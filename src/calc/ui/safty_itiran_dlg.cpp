/*
 * Shows the stored calculation results in a grid, from which they can be deleted, inspected,
 * printed or drawn as a section sheet. Opening the dialog opens a session on the condition list,
 * and the grid is always filled from that session's rows, so each deletion goes through the
 * session and is followed by a refill. Printing and section sheets run through installed handlers,
 * and their buttons stay disabled while none is set. The print switches are loaded on opening and
 * stored again on printing and on closing, with PressClose doing the closing work once per
 * opening.
 */
#include "calc/ui/safty_itiran_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "calc/calc_results.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/select_bunken_dlg.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_label.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace qv {
namespace {
// Built on first use, so a handler can be installed while globals in other files are still being
// constructed.
ResultListOutput& Output() {
  static ResultListOutput o;
  return o;
}
SectionSheetRunner& Sections() {
  static SectionSheetRunner r;
  return r;
}
// The list is there whenever this file is linked in.
const bool s_registered = (RegisterResultList(), true);
}  // namespace

void SetResultListOutput(ResultListOutput output) { Output() = std::move(output); }
void SetSectionSheetRunner(SectionSheetRunner runner) { Sections() = std::move(runner); }

// Installs a runner that creates a new dialog for each call. The mode flag has to be set before
// DoModal, because Initialise reads it.
void RegisterResultList() {
  SetResultListRunner([](wxWindow*, CConditionList* list) {
    CSaftyItiranDlg dlg(nullptr);
    dlg.SetConditionList(list);
    dlg.m_bListOnly = false;
    dlg.DoModal();
  });
}

// The same dialog in list-only mode: the note about the latest results is hidden, and the session
// is opened with the flag set.
void ShowResultListForPrinting(CConditionList* list) {
  CSaftyItiranDlg dlg(nullptr);
  dlg.SetConditionList(list);
  dlg.m_bListOnly = true;
  dlg.DoModal();
}

}  // namespace qv

namespace {
using qv::ToWx;
constexpr int kCols = 9;
}  // namespace

CSaftyItiranDlg::CSaftyItiranDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("計算結果一覧と印刷"), wxDefaultPosition, wxSize(900, 560),
               wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX) {
  (void)qv::s_registered;
  Build();
}

// Covers a dialog destroyed without its close button having been pressed. The check boxes still
// exist here, since the base class destroys the child windows only after this body has run.
CSaftyItiranDlg::~CSaftyItiranDlg() { PressClose(); }

void CSaftyItiranDlg::Build() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_latest = new CH_Label(this, wxID_ANY, "最新の計算結果は青色で表示されています");
  m_latest->SetForeColor(qv::Rgb(0, 0, 255));
  top->Add(m_latest, 0, wxALL, 4);
  m_grid = new CSpreadSheet7(this, wxID_ANY, kCols, 1);
  top->Add(m_grid, 1, wxALL | wxEXPAND, 4);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto button = [&](const char* caption) {
    auto* b = new wxButton(this, wxID_ANY, ToWx(caption));
    row->Add(b, 0, wxALL, 3);
    return b;
  };
  m_details = button("詳細情報と\n有効抵抗力図");
  m_delete = button("選択行を消去");
  m_deleteAll = button("全て消去");
  auto* standards = button("基準選択");
  m_single = button("単断面\n（１ケース）");
  m_flow = button("複数断面\n(安全率フロー)");
  top->Add(row, 0);

  auto* items = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("印刷項目"));
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  auto* report = new wxStaticBoxSizer(wxVERTICAL, items->GetStaticBox(), ToWx("安定計算報告書"));
  auto* detail = new wxStaticBoxSizer(wxVERTICAL, items->GetStaticBox(), ToWx("詳細データ"));
  const auto& info = qv::ResultPrintSwitchItems();
  for (int n = 0; n < qv::kResultPrintSwitchCount; ++n) {
    // Switches 0 to 5 go into the report box, 6 to 10 into the detail box and the rest straight
    // into the outer box. Each check box must have the box it is placed in as its parent.
    wxSizer* into = n <= 5 ? report : n <= 10 ? detail : items;
    wxWindow* parent = n <= 5    ? report->GetStaticBox()
                       : n <= 10 ? detail->GetStaticBox()
                                 : items->GetStaticBox();
    m_items[static_cast<std::size_t>(n)] =
        new wxCheckBox(parent, info[static_cast<std::size_t>(n)].id, ToWx(info[n].caption));
    // The two inner boxes join the outer one just before its first own switch, so they stand above
    // it. This relies on there being at least twelve switches.
    if (n == 11) {
      groups->Add(report, 0, wxALL, 3);
      groups->Add(detail, 0, wxALL, 3);
      items->Add(groups);
    }
    into->Add(m_items[static_cast<std::size_t>(n)], 0, wxALL, 2);
  }
  m_pageNum = new wxCheckBox(items->GetStaticBox(), 1231, ToWx("左上にページ数を印刷"));
  items->Add(m_pageNum, 0, wxALL, 2);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(items, 1, wxALL, 4);
  auto* side = new wxBoxSizer(wxVERTICAL);
  m_print = new wxButton(this, 1227, ToWx("印刷"));
  m_word = new wxButton(this, 1105, ToWx("Word出力"));
  auto* close = new wxButton(this, wxID_CANCEL, ToWx("閉じる"));
  for (wxButton* b : {m_print, m_word, close}) side->Add(b, 0, wxALL, 3);
  bottom->Add(side, 0, wxALIGN_BOTTOM);
  top->Add(bottom, 0, wxEXPAND);
  SetSizer(top);

  m_details->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDetails(); });
  m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDeleteSelected(); });
  m_deleteAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDeleteAll(); });
  standards->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressStandards(); });
  m_single->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressSection(false); });
  m_flow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressSection(true); });
  m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressPrint(false); });
  m_word->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressPrint(true); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Runs before the modal loop ends; the destructor's later call then finds m_closed set and
    // does nothing.
    PressClose();
    if (IsModal()) EndModal(wxID_CANCEL);
  });
}

void CSaftyItiranDlg::Initialise() {
  // Reset so that a dialog opened a second time does its closing work again.
  m_closed = false;
  // Held from here until PressClose. It also marks the dialog as initialised, which PressClose
  // checks.
  m_rounding = std::make_unique<qv::RoundingGuard>();
  m_latest->Show(!m_bListOnly);
  CSpreadSheet7& g = *m_grid;
  g.SetText(0, 0, "");
  g.SetText(1, 0, "C,φ番号");
  g.SetText(2, 0, "ケース");
  g.SetText(3, 0, "計算式");
  const auto heads = qv::ResultColumnHeaders();
  // The six result headers follow the three fixed ones, so c = 0 fills column 4 and c = 5 fills
  // column 9.
  for (int c = 0; c < 6; ++c) g.SetText(4 + c, 0, heads[static_cast<std::size_t>(c)]);
  // Must come before FillResultGrid and the dropped-results message, as both read the session.
  m_session.Open(m_list, m_bListOnly);
  // The calculation dialog that opened the list finds nothing left to keep
  // when it is left; the results it made are kept here.
  if (m_session.CommittedNewResults()) SetDataModified(1);
  FillResultGrid();
  const auto sw = qv::GetResultPrintSwitches();
  for (int n = 0; n < qv::kResultPrintSwitchCount; ++n)
    m_items[static_cast<std::size_t>(n)]->SetValue(sw[n] != 0);
  m_pageNum->SetValue(CCase::GetPrintPageNum() != 0);
  // Showing or hiding the note at the top changes the space left for the grid, so the sizers are
  // run again.
  Layout();
  const std::string dropped = qv::DroppedResultsMessage(m_session.Dropped());
  if (!dropped.empty()) qv::PromptInfo(dropped, GetTitle().utf8_string());
}

int CSaftyItiranDlg::DoModal() {
  Initialise();
  return qv::RunCalcModal(*this);
}

void CSaftyItiranDlg::FillResultGrid() {
  CSpreadSheet7& g = *m_grid;
  // Redrawing is held back while the cells are filled and has to be switched on again below.
  g.SetReDraw(false);
  const auto& rows = m_session.Rows();
  g.SetMaxRows(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    g.SetText(0, r, std::to_string(r));
    for (int c = 0; c < kCols; ++c) {
      g.SetText(c + 1, r, rows[i].cells[static_cast<std::size_t>(c)]);
      // A cell marked as centred is centred in any column. Otherwise the first three columns are
      // aligned left and the six result columns right.
      g.SetTypeHAlign(c + 1, r,
                      rows[i].centred[static_cast<std::size_t>(c)] ? qv::HAlign::Center
                      : c >= 3                                     ? qv::HAlign::Right
                                                                   : qv::HAlign::Left);
      g.SetForeColor(c + 1, r, rows[i].latest ? qv::Rgb(0, 0, 255) : qv::kBlack);
      g.SetLock(c + 1, r, true);
    }
  }
  g.FitColWidthToText(1, kCols);
  g.SetReDraw(true);
  const bool any = m_session.HasResults();
  // Enables the buttons by whether results exist; the four lines below then narrow this for
  // buttons that also need an installed handler.
  for (wxButton* b : {m_details, m_print, m_delete, m_deleteAll, m_word, m_single, m_flow}) b->Enable(any);
  m_print->Enable(any && static_cast<bool>(qv::Output()));
  m_word->Enable(any && static_cast<bool>(qv::Output()));
  m_single->Enable(any && static_cast<bool>(qv::Sections()));
  m_flow->Enable(any && static_cast<bool>(qv::Sections()));
}

int CSaftyItiranDlg::ActiveRow() const { return m_grid->GetActiveRow(); }

void CSaftyItiranDlg::PressDeleteSelected() {
  const int r = ActiveRow();
  // Row 0 is the header and results start at row 1, so with 3 results only rows 1 to 3 are
  // accepted.
  if (r < 1 || r > GetCalcResultCount()) return;
  if (qv::PromptOkCancel("この計算結果を消去します。\nよろしいですか？", GetTitle().utf8_string()) !=
      qv::IDOK)
    return;
  // DeleteRow takes the grid row counted from 1, unlike GetCalcResult, which counts from 0.
  m_session.DeleteRow(r);
  FillResultGrid();
}

void CSaftyItiranDlg::PressDeleteAll() {
  if (GetCalcResultCount() == 0) return;
  const std::string title = GetTitle().utf8_string();
  if (qv::PromptOkCancel("全ての計算結果を消去します。\nよろしいですか？", title) != qv::IDOK) return;
  // Cancel here only keeps the C,φ records; the results are deleted either way.
  const bool records = qv::PromptOkCancel("C,φ逆算値ﾘｽﾄの内容も消去しますか？", title) == qv::IDOK;
  m_session.DeleteAll(records);
  FillResultGrid();
}

void CSaftyItiranDlg::PressDetails() {
  const int r = ActiveRow();
  if (r < 1 || r > GetCalcResultCount()) return;
  CCalcSafetyRateDlg dlg(nullptr);
  dlg.SetData(GetCalcResult(r - 1), m_list);
  dlg.RunModal();
}

void CSaftyItiranDlg::StoreSwitches() {
  qv::PrintSwitches sw{};
  for (int n = 0; n < qv::kResultPrintSwitchCount; ++n)
    sw[n] = m_items[static_cast<std::size_t>(n)]->GetValue() ? 1 : 0;
  qv::SetResultPrintSwitches(sw);
  CCase::SetPrintPageNum(m_pageNum->GetValue() ? 1 : 0);
}

void CSaftyItiranDlg::PressPrint(bool word) {
  // GetCurrentCalcResult below depends on this index. Grid row 1 is result 0, and the header row
  // gives -1.
  SetCurrentCalcResultIndex(ActiveRow() - 1);
  // Without a result the report has no page: say so rather than print nothing.
  if (!GetCurrentCalcResult()) {
    qv::PromptWarning("印刷する計算結果がありません。", GetTitle().utf8_string());
    return;
  }
  // Stored before the check, because the check reads the stored switches and not the boxes. The
  // ticks are therefore kept even when the check refuses them.
  StoreSwitches();
  const std::string msg = qv::CheckPrintItems(qv::GetResultPrintSwitches());
  if (!msg.empty()) {
    qv::PromptWarning(msg, GetTitle().utf8_string());
    return;
  }
  if (qv::Output()) qv::Output()(word);
  SetCurrentCalcResultIndex(-1);
}

void CSaftyItiranDlg::PressStandards() {
  CSelectBunkenDlg dlg(nullptr);
  dlg.DoModal();
}

void CSaftyItiranDlg::PressSection(bool flow) {
  if (!qv::Sections()) return;
  // Only the single-section sheet needs a current result; the flow sheet gets a null result and
  // leaves the index alone.
  if (!flow) SetCurrentCalcResultIndex(ActiveRow() - 1);
  qv::Sections()(flow, flow ? nullptr : GetCurrentCalcResult(), m_list);
}

void CSaftyItiranDlg::PressClose() {
  // Without the guard object the dialog was never initialised, and its empty boxes must not
  // overwrite the stored switches.
  if (m_closed || !m_rounding) return;
  m_closed = true;
  StoreSwitches();
  m_rounding.reset();
}
