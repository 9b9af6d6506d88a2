/*
 * Lets the user choose paper, scale and block placement for a section sheet, keeps the choice in
 * the flow data and passes the sheet to installed handlers for file output and printing. SetData
 * has to come before DoModal, which fills the controls from the flow and then places the blocks.
 * Later changes of paper, scale or pattern go from the controls into the flow first, and only
 * after a successful save are the blocks placed again and the preview repainted. Nudges skip the
 * controls and move the stored positions directly. The handlers are static, so every instance of
 * the dialog shares them.
 */
#include "calc/ui/safty_danmen_cad_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/globals.h"
#include "calc/ui/calc_dialog_support.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/safty_danmen.h"

namespace {

constexpr char kCaption[] = "安定解析断面図";
using qv::ToWx;

// The handlers sit in function-local statics, built on first use, so a setter called while another
// file's globals are still being constructed finds a live object. Until one is set, the
// std::function is empty and tests false.
CSaftyDanmenCadDlg::CadWriter& Writer() {
  static CSaftyDanmenCadDlg::CadWriter w;
  return w;
}
CSaftyDanmenCadDlg::FileChooser& Chooser() {
  static CSaftyDanmenCadDlg::FileChooser c;
  return c;
}

CSaftyDanmenCadDlg::A3Printer& Printer() {
  static CSaftyDanmenCadDlg::A3Printer p;
  return p;
}

CSaftyDanmenCadDlg::SheetPreview& Preview() {
  static CSaftyDanmenCadDlg::SheetPreview p;
  return p;
}

}  // namespace

void CSaftyDanmenCadDlg::SetSheetPreview(SheetPreview preview) { Preview() = std::move(preview); }

void CSaftyDanmenCadDlg::SetA3Printer(A3Printer printer) { Printer() = std::move(printer); }

void CSaftyDanmenCadDlg::SetCadWriter(CadWriter writer) { Writer() = std::move(writer); }
void CSaftyDanmenCadDlg::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

CSaftyDanmenCadDlg::CSaftyDanmenCadDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(kCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  SetClientSize(860, 520);
  m_preview = new wxWindow(this, wxID_ANY, wxPoint(8, 8), wxSize(600, 460));
  // wxAutoBufferedPaintDC needs this background style and asserts without it.
  m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    // Built ahead of the early return below, because a paint handler must create its paint DC even
    // when it draws nothing; on Windows the area would otherwise stay invalid and paint events
    // would keep coming.
    wxAutoBufferedPaintDC paint(m_preview);
    qv::WxDC dc(paint);
    const wxSize sz = m_preview->GetClientSize();
    if (!m_pFlow) return;
    if (Preview() && Preview()(dc, qv::Rect{0, 0, sz.x, sz.y}, *this)) return;
    // With a case, the case decides through GetCFID, where -1 counts as no; without one the flow
    // decides through IsCFai.
    const bool showCF = m_pCase ? m_pCase->GetCFID(m_pList) != -1 : m_pFlow->IsCFai(m_pList);
    qv::DrawSheetLayoutPreview(&dc, qv::Rect{0, 0, sz.x, sz.y}, *m_pFlow->GetCadPos(), m_pFlow->m_nPaper,
                               m_pCase != nullptr, showCF);
  });
  const int x = 620;
  new wxStaticText(this, wxID_ANY, ToWx("図面サイズ"), wxPoint(x, 12));
  m_paper = new wxChoice(this, wxID_ANY, wxPoint(x, 30), wxSize(230, -1));
  for (const std::string& label : qv::SheetPaperLabels()) m_paper->Append(ToWx(label));
  new wxStaticText(this, wxID_ANY, ToWx("スケール       1："), wxPoint(x, 70));
  m_scale = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxPoint(x + 100, 66), wxDefaultSize,
                           wxSP_ARROW_KEYS, 1, CSaftyDanmen::kMaxScale, CSaftyDanmen::kDefaultScale);
  new wxStaticBox(this, wxID_ANY, ToWx("配置パターン"), wxPoint(x, 104), wxSize(230, 120));
  static const char* patterns[4] = {"パターンＡ", "パターンＢ", "パターンＣ", "手動調整"};
  for (int i = 0; i < 4; ++i) {
    // Only the first button carries wxRB_GROUP. The other three join its group, so choosing one
    // clears the rest.
    m_pattern[static_cast<std::size_t>(i)] =
        new wxRadioButton(this, wxID_ANY, ToWx(patterns[i]), wxPoint(x + 12, 126 + 24 * i), wxDefaultSize,
                          i == 0 ? wxRB_GROUP : 0);
    m_pattern[static_cast<std::size_t>(i)]->Bind(wxEVT_RADIOBUTTON,
                                                 [this](wxCommandEvent&) { OnLayoutChanged(); });
  }
  new wxStaticBox(this, wxID_ANY, ToWx("配置位置の手動調整"), wxPoint(x, 232), wxSize(230, 200));
  static const char* arrows[4] = {"↑", "↓", "←", "→"};
  static const wxPoint at[4] = {{x + 92, 254}, {x + 92, 314}, {x + 42, 284}, {x + 142, 284}};
  for (int d = 0; d < 4; ++d) {
    m_arrow[static_cast<std::size_t>(d)] =
        new wxButton(this, wxID_ANY, ToWx(arrows[d]), at[d], wxSize(46, 28));
    // The index d is captured by value and is the direction code: 0 up, 1 down, 2 left, 3 right.
    // The key handler below uses the same codes.
    m_arrow[static_cast<std::size_t>(d)]->Bind(wxEVT_BUTTON, [this, d](wxCommandEvent&) { OnNudge(d); });
  }
  static const char* moves[4] = {"断面図", "フロー", "条件・結果表", "Ｃφ関係図"};
  for (int i = 0; i < 4; ++i) {
    // Two columns by two rows: i = 3 gives column 1 and row 1, so the box lands at x + 122, 382.
    m_move[static_cast<std::size_t>(i)] =
        new wxCheckBox(this, wxID_ANY, ToWx(moves[i]), wxPoint(x + 12 + 110 * (i % 2), 354 + 28 * (i / 2)));
    // A tick is only saved. It does not go through OnLayoutChanged, so the blocks are not placed
    // anew.
    m_move[static_cast<std::size_t>(i)]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SaveLayout(); });
  }
  auto* cad = new wxButton(this, wxID_ANY, ToWx("CAD出力"), wxPoint(x, 480), wxSize(74, 28));
  cad->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCadOutput(); });
  auto* print = new wxButton(this, wxID_ANY, ToWx("A3 印刷"), wxPoint(x + 78, 480), wxSize(74, 28));
  print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintA3(); });
  new wxButton(this, wxID_CANCEL, ToWx("閉じる"), wxPoint(x + 156, 480), wxSize(74, 28));
  SetEscapeId(wxID_CANCEL);
  // The sheet's preview takes the room of a larger window.
  qv::GrowWithWindow(this, m_preview);
  m_paper->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLayoutChanged(); });
  m_scale->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { OnLayoutChanged(); });
  // The arrow keys move the blocks wherever the focus is; Enter moves on.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    // The arrow cases return without Skip, so the focused choice, spin control or radio button
    // does not act on the same key as well.
    switch (e.GetKeyCode()) {
      case WXK_UP: OnNudge(0); return;
      case WXK_DOWN: OnNudge(1); return;
      case WXK_LEFT: OnNudge(2); return;
      case WXK_RIGHT: OnNudge(3); return;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
        // On a button, Enter is passed on so that it still presses the button; on other controls
        // it moves the focus to the next one.
        if (auto* b = dynamic_cast<wxButton*>(FindFocus())) {
          e.Skip();
          (void)b;
          return;
        }
        Navigate();
        return;
      default: e.Skip();
    }
  });
}

// Keeps the pointers without taking ownership, so the three objects must outlive the dialog's use
// of them. With a null flow, loading, saving, placing and nudging all do nothing.
void CSaftyDanmenCadDlg::SetData(CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow) {
  m_pList = list;
  m_pCase = caseOrNone;
  m_pFlow = flow;
}

int CSaftyDanmenCadDlg::DoModal() {
  LoadLayout();
  ApplyPattern();
  return qv::RunCalcModal(*this);
}

void CSaftyDanmenCadDlg::LoadLayout() {
  if (!m_pFlow) return;
  // While this is set, SaveLayout and OnLayoutChanged return at once, so an event raised by a
  // half-filled set of controls cannot overwrite the flow.
  m_bLoading = true;
  const qv::SheetLayout l = qv::LoadSheetLayout(*m_pFlow);
  // A stored paper index outside the list falls back to the default paper; a pattern outside 0 to
  // 3 leaves the radio buttons as they are.
  m_paper->SetSelection(l.paper >= 0 && l.paper < qv::kSheetPapers ? l.paper : CSaftyDanmen::kDefaultPaper);
  m_scale->SetValue(l.scale);
  if (l.pattern >= 0 && l.pattern < 4) m_pattern[static_cast<std::size_t>(l.pattern)]->SetValue(true);
  for (std::size_t i = 0; i < m_move.size(); ++i) m_move[i]->SetValue(l.move[i] != 0);
  EnableManualControls(l.pattern);
  m_bLoading = false;
}

qv::SheetLayout CSaftyDanmenCadDlg::ControlLayout() const {
  qv::SheetLayout l;
  l.paper = m_paper->GetSelection();
  l.scale = m_scale->GetValue();
  // Stays -1 when no radio button is set, which can happen after a load with an unknown pattern.
  l.pattern = -1;
  for (int i = 0; i < 4; ++i)
    if (m_pattern[static_cast<std::size_t>(i)]->GetValue()) l.pattern = i;
  for (std::size_t i = 0; i < m_move.size(); ++i) l.move[i] = m_move[i]->GetValue() ? 1 : 0;
  return l;
}

bool CSaftyDanmenCadDlg::SaveLayout() {
  if (!m_pFlow || m_bLoading) return false;
  const qv::SheetLayout l = ControlLayout();
  // Compared before the save, since afterwards the flow would already hold the new values and the
  // site would not be marked as modified.
  const bool changed = !(l == qv::LoadSheetLayout(*m_pFlow));
  const std::string problem = qv::SaveSheetLayout(l, m_pFlow);
  EnableManualControls(l.pattern);
  if (!problem.empty()) {
    qv::PromptWarning(problem, kCaption);
    return false;
  }
  // The layout is saved with the site.
  if (changed) SetDataModified(1);
  return true;
}

void CSaftyDanmenCadDlg::EnableManualControls(int pattern) {
  const bool on = qv::ManualControlsEnabled(pattern);
  for (wxButton* b : m_arrow) b->Enable(on);
  for (wxCheckBox* c : m_move) c->Enable(on);
}

// Works from the flow, not from the controls, so a changed control has to be saved before this is
// called.
void CSaftyDanmenCadDlg::ApplyPattern() {
  if (!m_pFlow) return;
  // As the builder does at every drawing: patterns A-C place the blocks
  // anew, the manual pattern keeps them.
  const bool caseCF = m_pCase && m_pCase->GetCFID(m_pList) != -1;
  qv::ApplySheetPattern(m_pFlow->GetCadPos(), m_pCase != nullptr, caseCF, m_pFlow->IsCFai(m_pList),
                        m_pFlow->GetNum());
  m_preview->Refresh();
}

void CSaftyDanmenCadDlg::OnLayoutChanged() {
  if (m_bLoading || !SaveLayout()) return;
  ApplyPattern();
}

void CSaftyDanmenCadDlg::OnNudge(int direction) {
  // When NudgeSheetLayout returns false, the site is not marked as modified and the preview is not
  // redrawn.
  if (!m_pFlow || !qv::NudgeSheetLayout(m_pFlow->GetCadPos(), direction)) return;
  SetDataModified(1);
  m_preview->Refresh();
}

void CSaftyDanmenCadDlg::OnCadOutput() {
  SaveLayout();
  if (!Writer()) {
    qv::PromptInfo("安定解析断面図のCAD出力はまだ使用できません。\n配置の設定は保存されています。", kCaption);
    CloseWith(wxID_OK);
    return;
  }
  std::string path;
  // An installed chooser replaces the file dialog. Either way an empty path means cancelled, and
  // the writer is not called.
  if (Chooser()) {
    path = Chooser()(this);
  } else {
    wxFileDialog dlg(
        wxTheApp ? wxTheApp->GetTopWindow() : this, ToWx("CADデータに保存"), wxEmptyString, wxEmptyString,
        ToWx("ZORVIK5 ﾌｧｲﾙ (*.ZVK)|*.ZVK;*.zvk|DXF ﾌｧｲﾙ (*.DXF)|*.DXF;*.dxf|p21 ﾌｧｲﾙ (*.p21)|*.P21;*.p21|"
             "sfc ﾌｧｲﾙ (*.sfc)|*.SFC;*.sfc"),
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() == wxID_OK) path = dlg.GetPath().utf8_string();
  }
  if (!path.empty()) {
    std::string error;
    if (!Writer()(path, *this, &error))
      qv::PromptWarning(
          "ファイル \"" + path + "\" に保存できませんでした。" + (error.empty() ? "" : "\n" + error),
          kCaption);
  }
  CloseWith(wxID_OK);
}

// The code is recorded even when no modal loop is running, so a caller that invokes the event
// methods directly can still read it through GetClosedCode.
void CSaftyDanmenCadDlg::CloseWith(int code) {
  m_nClosed = code;
  if (IsModal()) EndModal(code);
}

// Unlike the CAD output, printing leaves the dialog open, whether or not a printer is installed.
void CSaftyDanmenCadDlg::OnPrintA3() {
  SaveLayout();
  if (!Printer()) {
    qv::PromptInfo("安定解析断面図の A3 印刷はまだ使用できません。", kCaption);
    return;
  }
  // The print lays the blocks out as the sheet does.
  ApplyPattern();
  std::string error;
  if (!Printer()(*this, &error)) qv::PromptWarning(error, kCaption);
}
