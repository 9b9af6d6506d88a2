// The check-sheet dialog: layout, the flow buttons, the help pane and the
// commands; the page and save protocol is KentouDlgLogic's.
#include "checksheet/ui/moridokou_kentou_dlg.h"

#include <algorithm>
#include <cstring>

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/item_lists_editor.h"
#include "checksheet/ui/dialog_units.h"
#include "checksheet/ui/edit_comboitem_dlg.h"
#include "checksheet/ui/fow_button.h"
#include "checksheet/ui/kentou_sheets.h"
#include "checksheet/ui/moridokou_print_dlg.h"
#include "input/ui/enter_navigation.h"
#include "lib/base/outside_file.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/dialog_ids.h"

namespace {

using qv::ToWx;

struct FlowButtonText {
  int id;
  const char* caption;
};
// In page order; the last is the output button.
constexpr FlowButtonText kFlow[7] = {
    {1025, "重要度判定\n性能レベル"},
    {1026, "常時の作用に対する\n盛土の安定照査"},
    {1027, "常時の作用に対する\n盛土の変形照査"},
    {1028, "降雨時の作用に対する\n盛土の安定照査"},
    {1029, "地震時の作用に対する\n盛土の安定・変形照査"},
    {1031, "現場の設定"},
    {1030, "出力"},
};
// Top to bottom as the study goes: site first, output last.
constexpr int kFlowOrder[7] = {5, 0, 1, 2, 3, 4, 6};

// The HTML pane breaks lines only at blanks, which Japanese text has none
// of: a blank after each comma, full stop and closing bracket lets a long
// sentence wrap there.
std::string WithBreaks(const std::string& html) {
  std::string out;
  out.reserve(html.size() + html.size() / 16);
  for (std::size_t i = 0; i < html.size(); ++i) {
    out += html[i];
    for (const char* mark : {"、", "。", "）", "」", "・"}) {
      const std::size_t n = std::strlen(mark);
      if (i + 1 >= n && html.compare(i + 1 - n, n, mark) == 0) out += ' ';
    }
  }
  return out;
}

}  // namespace

CMoridokouKentouDlg::CMoridokouKentouDlg(wxWindow* parent, const std::filesystem::path& programDir,
                                         const std::filesystem::path& userDataDir)
    : wxDialog(parent, 339, ToWx("盛土工検討チェックリスト"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_programDir(programDir),
      m_lists(qv::checksheet::ItemListsLocation(programDir, userDataDir)) {
  // The sheets were drawn for a 9-point dialog font; the desktop's default
  // is larger.
  SetFont(GetFont().Scaled(0.85f));
}

CMoridokouKentouDlg::~CMoridokouKentouDlg() = default;

void CMoridokouKentouDlg::SetHanteiData(CMoridokouHantei* data) { m_data = data; }

namespace {
wxSize FlowButtonSize() { return qv::checksheet::DluToPixels(wxSize(74, 28)); }
wxSize SheetSize() { return qv::checksheet::DluToPixels(wxSize(260, 413)); }
wxSize HelpSize() { return qv::checksheet::DluToPixels(wxSize(339, 413)); }
}  // namespace

void CMoridokouKentouDlg::OnInitDialog() {
  if (m_initialised || !m_data) return;
  m_initialised = true;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  wxSizer* flow = MakeFlowColumn();
  body->Add(flow, 0, wxALL, 4);
  body->Add(MakeSheetArea(flow->GetMinSize().y), 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
  body->Add(MakeHelpPane(flow->GetMinSize().y), 1, wxEXPAND | wxALL, 4);
  top->Add(body, 1, wxEXPAND);
  top->Add(MakeButtonRow(), 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(top);
  BindCommands();

  // The width can be dragged between 610 and 1210 pixels; the height
  // between the flow buttons' column and the sheets' full height, which
  // it opens at (the placer fits it to the screen).
  const wxSize fitted = GetSize();
  const int full = fitted.y - m_area->GetMinSize().y + SheetSize().y;
  ApplySizeLimits();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // A window manager's frame, once known, moves wx's limits by the
    // difference from its guess: ours are put back.
    if (GetMinSize().x != kMinWidth || GetMaxSize().x != kMaxWidth) ApplySizeLimits();
    FitArea(GetClientSize().x);
    e.Skip();
  });

  StartFlow();
  // It opens as wide as the site sheet and the help pane ask (within the
  // limits), as high as a sheet (the placer fits it to the screen).
  const int width = fitted.x - kAreaLeast - kHelpLeast + AreaWant() + HelpSize().x;
  SetSize(std::clamp(width, kMinWidth, kMaxWidth), std::max(fitted.y, full));
  FitArea(GetClientSize().x);
  Layout();
}

// The flow of the check: its seven buttons joined by arrows.
wxSizer* CMoridokouKentouDlg::MakeFlowColumn() {
  auto* flow = new wxBoxSizer(wxVERTICAL);
  for (int k = 0; k < 7; ++k) {
    const int b = kFlowOrder[k];
    m_buttons[b] = new CFowButton(this, kFlow[b].id, ToWx(kFlow[b].caption), FlowButtonSize());
    if (k > 0)
      flow->Add(new wxStaticText(this, wxID_ANY, ToWx("▼")), 0, wxALIGN_CENTER | wxTOP | wxBOTTOM,
                qv::checksheet::DluToPixels(wxSize(0, k == 6 ? 20 : 8)).y);
    flow->Add(m_buttons[b], 0, wxALIGN_CENTER);
  }
  return flow;
}

// The sheets scroll in their area: a page taller or wider than the window
// leaves its grids a scroll away instead of cut off.  The width is
// FitArea's; the height follows the window, down to the flow buttons'
// column.
wxWindow* CMoridokouKentouDlg::MakeSheetArea(int least) {
  m_area = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
  auto* area = new wxBoxSizer(wxVERTICAL);
  m_sheets = {new CMoridokouKentouSheet1(m_area, m_data), new CMoridokouKentouSheet2(m_area, m_data),
              new CMoridokouKentouSheet3(m_area, m_data), new CMoridokouKentouSheet4(m_area, m_data),
              new CMoridokouKentouSheet5(m_area, m_data), new CMoridokouKentouSheetGenba(m_area, m_data)};
  for (CKentouSheetBase* s : m_sheets) {
    s->SetMinSize(wxSize(wxDefaultCoord, SheetSize().y));  // as wide as its grids
    s->Hide();
    area->Add(s, 0);
  }
  m_area->SetSizer(area);
  m_area->SetScrollRate(10, 10);
  m_area->SetMinSize(wxSize(kAreaLeast, least));
  return m_area;
}

// Narrower than a short line of help the pane would not read; lower, it
// scrolls.
wxWindow* CMoridokouKentouDlg::MakeHelpPane(int least) {
  m_help = new wxHtmlWindow(this, 1470, wxDefaultPosition, HelpSize());
  m_help->SetMinSize(wxSize(kHelpLeast, least));
  return m_help;
}

wxSizer* CMoridokouKentouDlg::MakeButtonRow() {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddSpacer(FlowButtonSize().x + 8);
  auto* edit = new wxButton(this, 1484, ToWx("登録文字編集"));
  buttons->Add(edit, 0, wxRIGHT, 8);
  buttons->AddStretchSpacer();
  auto* close = new wxButton(this, wxID_OK, ToWx("閉じる"));
  close->SetDefault();
  buttons->Add(close, 0);
  return buttons;
}

void CMoridokouKentouDlg::BindCommands() {
  for (int b = 0; b < 6; ++b)
    Bind(
        wxEVT_BUTTON, [this, b](wxCommandEvent&) { SelectPage(b); }, kFlow[b].id);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOutput(); }, kFlow[6].id);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditItems(); }, 1484);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
  // Enter moves on to the next control (grids handle it themselves).
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    for (wxWindow* f = wxWindow::FindFocus(); f; f = f->GetParent())
      if (dynamic_cast<CSpreadSheet7*>(f)) return e.Skip();
    if (!qv::EnterMovesFocus(this, e)) e.Skip();
  });
}

// The flow's logic over the sheets, with the item lists loaded; it shows
// the first page.
void CMoridokouKentouDlg::StartFlow() {
  std::array<qv::checksheet::KentouSheet*, 6> sheets{};
  for (int i = 0; i < 6; ++i) sheets[static_cast<std::size_t>(i)] = m_sheets[static_cast<std::size_t>(i)];
  m_flow = qv::checksheet::KentouDlgLogic(sheets);
  m_flow.setButton = [this](int b, bool selected) {
    m_buttons[static_cast<std::size_t>(b)]->SetSelected(selected);
  };
  m_flow.showHelp = [this](const std::string& file) { ShowHelpPage(file); };
  m_flow.runOutput = [this] {
    CMoridokouPrintDlg dlg(nullptr, m_programDir);
    dlg.SetHanteiData(m_data);
    dlg.DoModal();
  };
  m_flow.runEditor = [this](int category) {
    CMoridokouKentouEditComboitemDlg dlg(this, m_lists);
    if (category != -1) dlg.SetCategory(category);
    dlg.SetHanteiData(m_data);
    return dlg.DoModal() == qv::IDOK;
  };
  qv::checksheet::LoadItemLists(*m_data, m_lists);
  m_flow.Init();
}

int CMoridokouKentouDlg::AreaWant() const {
  int want = 0;
  for (const CKentouSheetBase* s : m_sheets)
    if (s->IsShown()) want = std::max(want, s->GetBestSize().x);
  return want + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_area);
}

void CMoridokouKentouDlg::FitArea(int clientWidth) {
  // The sheet in view gets its full width as long as the help pane keeps
  // its least; a narrower window scrolls the sheet sideways.
  const int others = GetSizer()->GetMinSize().x - m_area->GetMinSize().x;
  const int width = std::clamp(clientWidth - others, kAreaLeast, std::max(kAreaLeast, AreaWant()));
  if (width != m_area->GetMinSize().x) m_area->SetMinSize(wxSize(width, m_area->GetMinSize().y));
  m_area->FitInside();
}

void CMoridokouKentouDlg::SelectPage(int page) {
  m_flow.SelectPage(page);
  // A wider sheet widens the window, up to its limit and the screen's,
  // so that the help pane beside it keeps a readable width.
  const int others = GetSizer()->GetMinSize().x - m_area->GetMinSize().x - kHelpLeast;
  const int want = others + AreaWant() + kHelpReadable;
  const wxRect screen = qv::WorkArea(this);
  const int frame = GetSize().x - GetClientSize().x;
  const int most = std::min(kMaxWidth, screen.width) - frame;
  if (GetClientSize().x < std::min(want, most)) {
    SetClientSize(std::min(want, most), GetClientSize().y);
    const wxRect r = GetRect();
    if (r.GetRight() > screen.GetRight()) Move(std::max(screen.x, screen.GetRight() + 1 - r.width), r.y);
  }
  FitArea(GetClientSize().x);
  Layout();
}

void CMoridokouKentouDlg::ApplySizeLimits() {
  // The least height is what the layout needs; the height has no maximum,
  // so no minimum can exceed it (a minimum above the maximum is a failed
  // check in wx, which a window manager's frame could bring about).
  SetSizeHints(wxSize(kMinWidth, GetMinSize().y), wxSize(kMaxWidth, wxDefaultCoord));
}

bool CMoridokouKentouDlg::Show(bool show) {
  const bool changed = wxDialog::Show(show);
  // Showing lays the window out again from its sizer: the width limits
  // stay ours.
  if (show && m_area) ApplySizeLimits();
  return changed;
}

void CMoridokouKentouDlg::ShowHelpPage(const std::string& file) {
  m_helpFile = file;
  const std::filesystem::path path = m_programDir / "PrnFiles" / file;
  // Our pages are UTF-8 HTML; read here so the pane never guesses the type
  // or the encoding from the file name.  Only a regular file is read: a
  // folder in its place used to throw out of the stream.
  std::string html;
  try {
    html = qv::ReadOutsideFile(path, qv::kOutsideFileCapSmall);
  } catch (const qv::FileError& e) {
    if (qv::CheckOutsideFile(path, qv::kOutsideFileCapSmall) == qv::OutsideFileProblem::Missing) {
      m_help->SetPage(ToWx("<html><body><p>ヘルプのページ「") + wxString::FromUTF8(path.string()) +
                      ToWx("」が見つかりません。</p></body></html>"));
    } else {
      wxString text = wxString::FromUTF8(e.what());
      text.Replace("&", "&amp;");
      text.Replace("<", "&lt;");
      text.Replace(">", "&gt;");
      m_help->SetPage(ToWx("<html><body><p>") + text + ToWx("</p></body></html>"));
    }
    return;
  }
  m_help->SetPage(wxString::FromUTF8(WithBreaks(html)));
}

void CMoridokouKentouDlg::OnOK() { m_flow.OnOK(); }
void CMoridokouKentouDlg::OnOutput() { m_flow.OnOutput(); }
void CMoridokouKentouDlg::OnEditItems() { m_flow.OnEditItems(); }

int CMoridokouKentouDlg::DoModal() {
  OnInitDialog();
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}
