#include "app/file_commands.h"

#include <algorithm>
#include <filesystem>

#include "lib/base/ui/file_dialogs.h"

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "lib/shell/messages.h"
#include "app/core/app_info.h"
#include "app/core/case_rules.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/file_names.h"
#include "app/core/old_version_loss.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "app/view/section_picture_window.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {

FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

std::optional<std::string> ChooseFile(CKLVwinApp& app, const FileDialogRequest& req) {
  if (Chooser()) return Chooser()(req);
  // The filters use "|" throughout and end in "||", as wx does without the end.
  std::string filter = req.filter;
  while (!filter.empty() && filter.back() == '|') filter.pop_back();
  const std::filesystem::path initial(req.initialName);
  const FileDialogTexts texts{
      req.title.empty() ? (req.save ? "名前を付けて保存" : "ファイルを開く") : req.title,
      initial.parent_path().string(), initial.filename().string(), filter};
  const std::string path = req.save ? AskSavePath(app.GetMainFrame(), texts, req.defaultExt)
                                    : AskOpenPath(app.GetMainFrame(), texts);
  if (path.empty()) return std::nullopt;
  return path;
}

void SetVersionInForce(int version) {
  theDocVersion = version;
  QklvSetDocVer(version);
}

void UpdateTitle(CKLVwinApp& app) {
  if (app.GetMainFrame()) app.GetMainFrame()->UpdateFrameTitle();
}

// One case window per record; the last one opened is the active one.
void OpenCaseWindows(CMainFrame* frame, std::vector<CaseRecord> records) {
  for (CaseRecord& r : records) frame->AddCaseWindow(std::make_unique<CKLVwinDoc>(std::move(r)));
}

// A zero-length file is taken as a new site: the same reset, site
// settings and SI units as the new-site command, then marked modified.
// The save question does not come up again: the flag is already clear.
void MakeNewSite(CKLVwinApp& app) {
  app.OnNewSite();
  SetDataModified(1);
}

// A read-only file is replaced only when the user says so: the write
// goes through a new file renamed over it, which its permissions would not
// stop.  Asked of every save, whatever the format.
bool WriteTo(CKLVwinApp& app, const std::string& path, int version) {
  const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(path);
  if (!readOnly) return false;
  const std::string error = SaveDataFile(path, version, CurrentSiteSnapshot(app.GetMainFrame()), *readOnly);
  if (error.empty()) return true;
  app.ShowMessage(error);
  return false;
}

}  // namespace

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

std::optional<std::string> ChooseFileFor(CKLVwinApp& app, const FileDialogRequest& req) {
  return ChooseFile(app, req);
}

SiteSnapshot CurrentSiteSnapshot(CMainFrame* frame) {
  SiteSnapshot s;
  s.list = theConditionList;
  s.repeat = theRepeatList;
  s.taisaku = theTaisakukou;
  s.hantei = theMoridokouHantei;
  if (SectionPictureWindow* w = SectionPictureWindow::Get()) w->TakeSettings();
  s.picture = &thePictureSettings;
  if (frame) {
    for (CChildFrame* w : frame->GetCaseWindows()) {
      const CKLVwinDoc* doc = w->GetDocument();
      s.cases.push_back({doc->GetCase(), doc->GetArcCase(), doc->GetTansuiArc()});
    }
  }
  return s;
}

namespace {

// Reads the file and, when it is taken, puts its site in force.  On any
// failure the site in force, its case windows and theDataPath stay.
int OpenPath(CKLVwinApp& app, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    app.ShowMessage(MessageCannotOpen(path));
    return 0;
  }
  // An MS-DOS edition file (".klv" in any letter case) goes to the import,
  // which reads it before it asks anything.
  if (DroppedFileKind(path) == 1) return app.ImportDosFile(path.c_str()) ? 1 : 0;
  ReadOutcome r = ReadDataFile(path);
  for (const std::string& w : r.warnings) app.ShowMessage(w);
  switch (r.status) {
    case ReadStatus::NewSite:
      // Said first: the user expects the file's site, not an empty one.
      app.ShowMessage(MessageEmptyFile(path));
      MakeNewSite(app);
      return 1;
    case ReadStatus::Refused:
    case ReadStatus::Failed: app.ShowMessage(r.message); return 0;
    case ReadStatus::Loaded: break;
  }
  theDataPath = path;
  app.AddToRecentFileList(path);
  CMainFrame* frame = app.GetMainFrame();
  app.CloseAllCases(false);
  std::vector<CaseRecord> records = InstallLoadedSite(std::move(r.site));
  if (frame) {
    SendToMainFrame(UM_SETAUTOREDRAW, 0, 0);
    OpenCaseWindows(frame, std::move(records));
    // The panes show the new site: its tree, and its first terrain in the
    // input window with the units it was saved in.
    frame->RefreshWorkspace();
    SendToMainFrame(UM_SETEDITSHAPE, kKindTopograph, 0);
    SendToMainFrame(UM_RELOADGRID, kKindTopograph, 0);
    SendToMainFrame(UM_SETAUTOREDRAW, 1, 0);
    frame->RedrawAllViews();
  }
  UpdateTitle(app);
  CallHook(GetFrameHooks().setUnitLabels, CUnitFilter::IsEnableSIUnit());
  CSpSlideFace::m_bDrawCorrect = true;
  return 1;
}

}  // namespace

int FileOpen(CKLVwinApp& app) {
  if (theOpenWithoutDialog) {
    // The caller named the file in theDataPath; the site in force has no
    // other path to keep (start-up) or the caller kept it.
    const std::string path = theDataPath;
    const int opened = OpenDataFile(app, path);
    if (!opened && theDataPath == path) theDataPath.clear();
    return opened;
  }
  const unsigned char modified = theDataModified;
  const int answer = app.SaveModifiedPrompt();
  if (answer == IDCANCEL) return 0;
  SetDataModified(0);
  auto chosen = ChooseFile(app, {false, "kw5", theDataPath, kOpenFilter, "データファイルを開く"});
  const int opened = chosen ? OpenPath(app, *chosen) : 0;
  // Nothing was opened: unsaved edits the user kept (No) stay marked.
  if (!opened && answer == IDNO) SetDataModified(modified);
  return opened;
}

int OpenDataFile(CKLVwinApp& app, const std::string& path) {
  if (DroppedFileKind(path) == 1) return app.ImportDosFile(path.c_str()) ? 1 : 0;
  // Asked while the site in force still has its own path, so that Yes
  // saves it there and not over the file being opened.
  if (app.SaveModifiedPrompt() == IDCANCEL) return 0;
  SetDataModified(0);
  return OpenPath(app, path);
}

bool FileSaveAs(CKLVwinApp& app) {
  SetVersionInForce(kDocVersionCurrent);
  auto chosen =
      ChooseFile(app, {true, "kw5", SuggestSaveAsName(theDataPath), kSaveFilter, "名前を付けて保存"});
  if (!chosen) return false;
  if (!WriteTo(app, *chosen, kDocVersionCurrent)) return false;
  app.AddToRecentFileList(*chosen);
  theDataPath = *chosen;
  SetDataModified(0);
  UpdateTitle(app);
  return true;
}

bool FileSave(CKLVwinApp& app) {
  SetVersionInForce(kDocVersionCurrent);
  if (theDataPath.empty() || IsOldExtension(ExtensionOf(theDataPath))) return FileSaveAs(app);
  if (!WriteTo(app, theDataPath, kDocVersionCurrent)) return false;
  SetDataModified(0);
  return true;
}

bool SaveOldVersion(CKLVwinApp& app, int n) {
  const OldVersionFormat* f = GetOldVersionFormat(n);
  if (!f) return false;
  // What the format cannot hold is said before anything is written.
  if (qv::PromptOkCancel(OldVersionLossNotice(n)) != qv::IDOK) return false;
  auto chosen = ChooseFile(app, {true, f->defaultExt, SuggestOldVersionName(theDataPath, f->defaultExt),
                                 f->filter, "Version" + std::to_string(n) + " 形式で保存"});
  if (!chosen) return false;
  SetVersionInForce(f->version);
  const bool ok = WriteTo(app, *chosen, f->version);
  SetVersionInForce(kDocVersionCurrent);
  return ok;
}

void OpenDroppedFile(CKLVwinApp& app, int kind) {
  if (kind == 1) {
    app.ImportDosFile(theDroppedPath.c_str());
    return;
  }
  OpenDataFile(app, theDroppedPath);
}

void InstallFileCommands(CKLVwinApp& app) {
  app.SetFileOpenHandler([&app] { FileOpen(app); });
  app.SetFileSaveHandler([&app] { FileSave(app); });
}

}  // namespace qv

int CKLVwinApp::OnFileOpen() { return qv::FileOpen(*this); }
void CKLVwinApp::OnFileSave() { qv::FileSave(*this); }
void CKLVwinApp::OnFileSaveAs() { qv::FileSaveAs(*this); }
void CKLVwinApp::SaveOldVersion(int n) { qv::SaveOldVersion(*this, n); }
bool CKLVwinApp::IsOldExtension(const std::string& ext) { return qv::IsOldExtension(ext); }
void CKLVwinApp::OpenDroppedFile(int kind) { qv::OpenDroppedFile(*this, kind); }
