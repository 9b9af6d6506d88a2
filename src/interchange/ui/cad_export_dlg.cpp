// The CAD save dialog: paper and scale lists, the section in the embedded
// CAD-drawing control, and the save by extension.
#include "interchange/ui/cad_export_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>

#include "interchange/cad_output.h"
#include "lib/base/file_filter.h"
#include "lib/base/ui/wx_string.h"
#include "lib/cad/ui/cad_view.h"
#include "lib/shell/modal_driver.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"

namespace {

using qv::ToWx;

// Holds the one chooser shared by every dialog in the process. Being a function-local static, it
// is constructed on first use, so a caller during static initialisation still finds it ready. An
// empty function means the toolkit's file dialog is used.
CCadExportDlg::FileChooser& Chooser() {
  static CCadExportDlg::FileChooser c;
  return c;
}

}  // namespace

// Stays in force for later dialogs too; pass an empty function to get the toolkit's file dialog
// back.
void CCadExportDlg::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

// Builds and wires the controls but leaves both lists empty and draws nothing; InitDialog does
// that once the data pointers are set.
CCadExportDlg::CCadExportDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("CADデータに保存"), wxDefaultPosition, wxDefaultSize) {
  // Dialog units of the original layout.
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(size(263, 253));
  new wxStaticText(this, wxID_ANY, ToWx("図面サイズ"), at(7, 8), size(36, 12));
  m_paperList = new wxChoice(this, 1422, at(45, 6), wxSize(size(119, 12).x, -1));
  new wxStaticText(this, wxID_ANY, ToWx("スケール"), at(175, 8), size(28, 12));
  m_scaleList = new wxChoice(this, 1424, at(205, 6), wxSize(size(47, 12).x, -1));
  m_view = new CCadView(this, 1423, m_control, size(254, 200));
  m_view->Move(at(5, 26));
  auto* ok = new wxButton(this, wxID_OK, ToWx("CAD出力"), at(174, 233), size(40, 14));
  new wxButton(this, wxID_CANCEL, ToWx("閉じる"), at(218, 233), size(40, 14));
  ok->SetDefault();
  SetEscapeId(wxID_CANCEL);
  // The handler does not call Skip(), so wxDialog's own closing on wxID_OK never runs and
  // OnCadOutput alone decides whether the dialog closes.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCadOutput(); });
  m_paperList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPaperChanged(); });
  m_scaleList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnScaleChanged(); });
}

CCadExportDlg::~CCadExportDlg() = default;

// Keeps the pointers without touching the drawing, so call it before DoModal, whose first step
// draws the section.
void CCadExportDlg::SetData(CConditionList* list, CCase* kase) {
  m_export.m_pSite = list;
  m_export.m_pCase = kase;
}

void CCadExportDlg::SetArcData(CRepeatList* repeats, CArcCase* arcCase) {
  m_export.m_pRepeatList = repeats;
  m_export.m_pArcCase = arcCase;
}

void CCadExportDlg::SetTansuiArc(CTansuiArc* arc) { m_export.m_pTansuiArc = arc; }
void CCadExportDlg::SetTaisakukou(CTaisakukou* taisaku) { m_export.m_pTaisaku = taisaku; }

// Takes the starting indices from the builder, so lists and drawing agree. Clearing first keeps a
// repeated call from doubling the entries. SetSelection sends no wxEVT_CHOICE, hence the explicit
// Draw at the end.
void CCadExportDlg::InitDialog() {
  m_nPaper = m_export.m_paperIndex;
  m_nScale = m_export.m_scaleIndex;
  m_paperList->Clear();
  for (const std::string& label : qv::cadx::PaperLabels(m_export)) m_paperList->Append(ToWx(label));
  m_paperList->SetSelection(m_nPaper);
  m_scaleList->Clear();
  for (const std::string& label : qv::cadx::ScaleLabels(m_export)) m_scaleList->Append(ToWx(label));
  m_scaleList->SetSelection(m_nScale);
  Draw();
}

// Fills and draws before looking for a driver, so a driver meets the dialog in the same state as a
// user.
int CCadExportDlg::DoModal() {
  InitDialog();
  if (qv::ModalDriver<CCadExportDlg>::IsSet()) return qv::ModalDriver<CCadExportDlg>::Run(*this);
  return ShowModal();
}

// The builder learns the dialog's choices here and nowhere else, so the indices must be stored
// before the section is drawn.
void CCadExportDlg::Draw() {
  m_export.m_scaleIndex = m_nScale;
  m_export.m_paperIndex = m_nPaper;
  m_export.AttachControl(&m_control);
  m_export.DrawSection();
}

// Changes just the control's sheet. The builder keeps its old paper index until the next Draw,
// while a save already uses the new sheet because it reads m_control.
void CCadExportDlg::OnPaperChanged() {
  if (m_paperList->GetSelection() == wxNOT_FOUND) return;
  m_nPaper = m_paperList->GetSelection();
  // The sheet takes the paper's own margin, as at attaching; the section
  // keeps its text heights until it is drawn again.
  m_control.SetSheet(static_cast<short>(m_nPaper), 1, CCadExport::PaperMargin(m_nPaper), 0.0, 0.0);
  m_control.Redraw();
}

// Unlike a paper change, a new scale rebuilds the whole section.
void CCadExportDlg::OnScaleChanged() {
  if (m_scaleList->GetSelection() == wxNOT_FOUND) return;
  m_nScale = m_scaleList->GetSelection();
  Draw();
  m_control.Redraw();
}

std::string CCadExportDlg::ChooseFile() {
  if (Chooser()) return Chooser()(this);
  wxWindow* parent =
      wxTheApp != nullptr && wxTheApp->GetTopWindow() != nullptr ? wxTheApp->GetTopWindow() : this;
  wxFileDialog dlg(parent, ToWx("CADデータの保存"), wxEmptyString, wxEmptyString,
                   ToWx(qv::ToolkitFilter(qv::cadx::kCadSaveFilter)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  return dlg.ShowModal() == wxID_OK ? dlg.GetPath().utf8_string() : std::string();
}

bool CCadExportDlg::OnCadOutput() {
  const std::string chosen = ChooseFile();
  if (chosen.empty()) {
    CloseWith(wxID_CANCEL);
    return true;
  }
  // The name is completed before the question about replacing, so that the question concerns the
  // very file that will be written.
  const std::string path = qv::cadx::CompleteCadPath(chosen);
  const std::optional<qv::ReadOnlyFile> readOnly = qv::AskBeforeReplacing(path);
  if (!readOnly) return false;  // the read-only file stays; another name may be chosen
  const qv::cad::FileResult r = qv::cadx::SaveDrawing(m_control, path, *readOnly);
  if (!r.ok) {
    qv::PromptError("ファイルに保存できませんでした。\n" + r.Message() + "\n別の保存先を選んでください。",
                    std::string("CADデータに保存"));
    return false;
  }
  CloseWith(wxID_OK);
  return true;
}

// Under a test driver the dialog is not modal and EndModal would assert, so the code is recorded
// first and GetClosedCode can report it either way.
void CCadExportDlg::CloseWith(int code) {
  m_nClosed = code;
  if (IsModal()) EndModal(code);
}
