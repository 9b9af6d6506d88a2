#include "app/app.h"
#include "app/core/case_list.h"
#include "app/frame_case_front.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/about_dlg.h"
#include "app/commands/frame_hooks.h"
#include "app/core/app_info.h"
#include "app/core/case_rules.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/frame_profile.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/help_files.h"
#include "app/core/lifecycle_trace.h"
#include "app/core/model_objects.h"
#include "app/file_commands.h"
#include "app/file_dialog_folder.h"
#include "app/input_install.h"
#include "app/section_sheet_install.h"
#include "input/geology_array.h"
#include "app/workspace/workspace_install.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"
#include "app/wx_profile.h"
#include "calc/calc_results.h"
#include "interchange/ipc/dde_server.h"
#include "interchange/ipc_core.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/unit_filter.h"

namespace fs = std::filesystem;

namespace qv {

CKLVwinApp& GetApp() {
  auto* app = dynamic_cast<CKLVwinApp*>(wxApp::GetInstance());
  if (!app) {
    std::fputs("quenva5: the application object is not running\n", stderr);
    std::abort();
  }
  return *app;
}

}  // namespace qv

namespace {

std::string Replace(std::string text, const std::string& value) {
  const auto pos = text.find("%s");
  if (pos != std::string::npos) text.replace(pos, 2, value);
  return text;
}

const char* const kCannotOpenMessage =
    "'%s'を開くことができません。\nこのﾌｧｲﾙが存在するか、ﾌｧｲﾙのﾊﾟｽは正しいかを確認してください。";
const char* const kSaveQuestion = "ﾌｧｲﾙ '%s'の内容は変更されています。\n保存しますか？";

}  // namespace

CKLVwinApp::CKLVwinApp() {
  // GTK's overlay scroll bars show only under the pointer: a study's field
  // pane or a list that runs past its window would look complete.  Made
  // before the toolkit starts, so every scrolled pane keeps its bars in
  // view; a user's own setting is kept.
  setenv("GTK_OVERLAY_SCROLLING", "0", 0);
}

CKLVwinApp::~CKLVwinApp() = default;

bool CKLVwinApp::OnInit() {
  if (!m_bRunStartupOnInit) return true;
  // A failed wx check is the program's fault, not a question for the
  // user: it goes to the error stream instead of a box nobody can answer.
  wxSetAssertHandler(
      [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "quenva5: wx check failed in %s (%s:%d): %s %s\n", func.utf8_str().data(),
                     file.utf8_str().data(), line, cond.utf8_str().data(), msg.utf8_str().data());
      });
  // The docking panes of the program; tests build frames with their own.
  qv::InstallWorkspacePane();
  qv::InstallInputWindow();
  qv::InstallSectionSheetOutputs();
  // The command line is the program's own (see command_line.h): the generic
  // wx parser, which would refuse "-gis", is not used.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
  if (InitInstance(args)) return true;
  ExitInstance();
  if (m_pMainFrame) m_pMainFrame->Destroy();
  return false;
}

int CKLVwinApp::OnExit() {
  ExitInstance();
  return wxApp::OnExit();
}

int CKLVwinApp::FilterEvent(wxEvent& event) {
  return CSplashWnd::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
}

void CKLVwinApp::SetProfileConfig(std::unique_ptr<wxConfigBase> config) {
  m_pendingConfig = std::move(config);
}

void CKLVwinApp::SetSettingsLocation(const qv::HanSetteiLocation& location) {
  m_hanLocation = location;
  m_bHaveLocation = true;
}

bool CKLVwinApp::InitInstance(const std::vector<std::string>& args) {
  m_bStarted = true;
  // The real File Open and Save, unless a test put its own in their place.
  if (!m_fileOpen && !m_fileSave) qv::InstallFileCommands(*this);
  m_cmdInfo = CMyCommandLineInfo();
  qv::ParseCommandLine(args, m_cmdInfo);
  {
    // The main frame makes the remembered folder current as it reads the
    // profile: a relative file on the command line means the folder the
    // program was started in.
    std::error_code ec;
    qv::ResolveCommandLinePaths(m_cmdInfo, fs::current_path(ec).string());
  }
  CSplashWnd::EnableSplashScreen(m_cmdInfo.m_bShowSplash);
  // The program's message boxes, unless a test installed its own.
  m_prompts.SetHidden(IsHidden());
  if (!qv::Prompts::Get()) qv::Prompts::Install(&m_prompts);

  SetDataModified(0);
  theDocVersion = kCurrentDocVersion;
  QklvSetDocVer(kCurrentDocVersion);

  // The application name first: it names the user's folders, where the
  // geology reference list (read as it is created) and klvHan.sti live.
  const wxString appName = wxString::FromUTF8(qv::ApplicationName());
  SetAppName(appName);
  SetVendorName(qv::kRegistryKey);
  wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
  ResolveSettingsLocation();
  CGeologyArray::SetFileLocation({m_hanLocation.programDir, m_hanLocation.userDataDir});

  qv::CreateModelObjects();
  m_profile = std::make_unique<qv::WxProfile>(m_pendingConfig ? std::move(m_pendingConfig)
                                                              : qv::WxProfile::CreateUserConfig(appName));
  m_recentFiles = std::make_unique<wxFileHistory>(qv::kRecentFileCount);
  LoadRecentFileList();
  // Dialogs fit the screen, open where they were left (the studies beside
  // the section view) and remember their size and place in the profile.
  qv::SetPlaceMemory({[this](const std::string& key) {
                        return m_profile ? m_profile->GetString(qv::kDialogPlaceSection, key, std::string())
                                         : std::string();
                      },
                      [this](const std::string& key, const std::string& value) {
                        if (m_profile) m_profile->WriteString(qv::kDialogPlaceSection, key, value);
                      }});
  qv::SetSectionWindowFinder(
      [this]() -> wxWindow* { return m_pMainFrame ? m_pMainFrame->GetActiveChildView() : nullptr; });
  m_bOwnPlacer = qv::InstallDialogPlacer();
  m_bOwnFolderHook = qv::InstallFileDialogFolder();

  LoadFrameLoadSettings();

  m_pMainFrame = new CMainFrame;
  if (!m_pMainFrame->Create()) {
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
    return false;
  }
  m_pMainFrame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == m_pMainFrame) m_pMainFrame = nullptr;
    e.Skip();
  });
  SetTopWindow(m_pMainFrame);
  qv::TraceLifecycle("main frame created");

  InstallCommonXmlDialogs();
  if (!ProcessShellCommand()) return false;

  if (!IsHidden()) m_pMainFrame->ShowWithCommand(qv::ReadShowCommand(*m_profile));

  SetAppMode(m_cmdInfo.m_nMode);

  if (m_nAppMode == 1 || m_nAppMode == 2) return RunBatchMode();

  if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) {
    OpenWithoutDialog(m_cmdInfo.m_strFileName);
  } else {
    // The profile may have put the older units in force; the input window
    // was built with SI captions.  (An opened file sets them itself.)
    qv::CallHook(qv::GetFrameHooks().setUnitLabels, CUnitFilter::m_bSIUnit);
    StartServer();
  }

  if (IsHidden() && m_dwDdeInst == 0) {
    // Without a window and without a DDE server nothing could reach or end
    // the program.
    std::fputs("quenva5: -hide needs the DDE server, which is not available; ending.\n", stderr);
    m_exitCode = 1;
    return false;
  }
  return true;
}

bool CKLVwinApp::ProcessShellCommand() {
  if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) {
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(m_cmdInfo.m_strFileName), ec);
    const bool batch = m_cmdInfo.m_nMode == 1 || m_cmdInfo.m_nMode == 2;
    // A batch run reports an unreadable terrain file itself, with its
    // exit status and "Error" in the result file.
    if (batch && (ec || !fs::is_regular_file(path, ec))) {
      m_pMainFrame->AddCaseWindow(qv::kInputScreenName, true);
      return true;
    }
    if (ec || !fs::is_regular_file(path, ec)) {
      ShowMessage(Replace(kCannotOpenMessage, m_cmdInfo.m_strFileName));
      m_exitCode = 1;
      return false;
    }
    m_cmdInfo.m_strFileName = path.string();
    AddToRecentFileList(m_cmdInfo.m_strFileName);
  }
  // The input screen; the file's own case windows replace it once read.
  m_pMainFrame->AddCaseWindow(qv::kInputScreenName, true);
  return true;
}

int CKLVwinApp::ExitInstance() {
  if (!m_bStarted) return m_exitCode;
  m_bStarted = false;
  // The settings files written at exit may ask about a read-only file:
  // the prompts stay until they are written.
  SaveFrameLoadSettings();
  qv::DeleteModelObjects();
  if (qv::Prompts::Get() == &m_prompts) qv::Prompts::Install(nullptr);
  DdeServerUninit(m_dwDdeInst);
  qv::ipc::SetRequestHandler({});
  m_dwDdeInst = 0;
  qv::TraceLifecycle("DDE server stopped");
  ClearAllCalcResults();
  if (m_bOwnPlacer) qv::RemoveDialogPlacer();
  m_bOwnPlacer = false;
  if (m_bOwnFolderHook) qv::RemoveFileDialogFolder();
  m_bOwnFolderHook = false;
  qv::SetSectionWindowFinder({});
  qv::SetPlaceMemory({});
  if (m_profile) {
    m_profile->Flush();
  }
  m_recentFiles.reset();
  m_profile.reset();
  return m_exitCode;
}

qv::Profile& CKLVwinApp::GetProfile() { return *m_profile; }

std::string CKLVwinApp::GetProductName() const { return qv::kProductName; }

std::string CKLVwinApp::MakeFrameTitle() const {
  return qv::FormatFrameTitle(qv::ApplicationName(), theDataPath);
}

int CKLVwinApp::SaveModifiedPrompt() {
  if (theDataModified != 1) return qv::IDNO;
  const std::string text = Replace(kSaveQuestion, theDataPath.empty() ? qv::kUntitledName : theDataPath);
  const int answer = qv::PromptYesNoCancel(text);
  if (answer == qv::IDYES) {
    if (!m_fileSave) {
      // Saying Yes must never lose the data: stop the caller instead.
      ShowMessage("データファイルの保存はまだ使用できません。");
      return qv::IDCANCEL;
    }
    m_fileSave();
    // A save that did not happen (Save As cancelled, or the write failed)
    // leaves the data modified: the caller must stop rather than discard
    // them.
    if (theDataModified == 1) return qv::IDCANCEL;
  }
  return answer;
}

void CKLVwinApp::ShowMessage(const std::string& text) { qv::PromptInfo(text); }

void CKLVwinApp::OpenWithoutDialog(const std::string& path) {
  theDataPath = path;
  theOpenWithoutDialog = 1;
  if (m_fileOpen) {
    m_fileOpen();
  } else {
    // Nothing was read: the site stays unsaved, so a later save cannot
    // overwrite the named file with an empty site.
    theDataPath.clear();
    ShowMessage("データファイルの読み込みはまだ使用できません。");
  }
  theOpenWithoutDialog = 0;
  if (m_pMainFrame) m_pMainFrame->UpdateFrameTitle();
}

// The list is kept under "File1".."File5", newest first.
void CKLVwinApp::LoadRecentFileList() {
  while (m_recentFiles->GetCount() > 0) m_recentFiles->RemoveFileFromHistory(0);
  for (int i = qv::kRecentFileCount - 1; i >= 0; --i) {
    const std::string path =
        m_profile->GetString(qv::kRecentFileSection, theRecentEntryNames[i], std::string());
    if (!path.empty()) m_recentFiles->AddFileToHistory(wxString::FromUTF8(path));
  }
}

void CKLVwinApp::SaveRecentFileList() {
  for (int i = 0; i < qv::kRecentFileCount; ++i) {
    const bool have = static_cast<size_t>(i) < m_recentFiles->GetCount();
    m_profile->WriteString(qv::kRecentFileSection, theRecentEntryNames[i],
                           have ? m_recentFiles->GetHistoryFile(i).utf8_string() : std::string());
  }
  m_profile->Flush();
}

void CKLVwinApp::AddToRecentFileList(const std::string& path) {
  if (!m_recentFiles) return;
  // Re-read first (another instance may have changed it) and write at once,
  // so the list survives an abnormal end.
  LoadRecentFileList();
  m_recentFiles->AddFileToHistory(wxString::FromUTF8(path));
  SaveRecentFileList();
}

void CKLVwinApp::OnOpenRecentFile(int id) {
  if (theTaisakukou && theTaisakukou->IsUseTaisaku()) {
    ShowMessage("現在この動作はできません。");
    return;
  }
  const int index = id - kFirstRecentFileCommand;
  if (index < 0 || index >= qv::kRecentFileCount) return;
  const std::string path =
      GetProfile().GetString(qv::kRecentFileSection, theRecentEntryNames[index], std::string());
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(fs::path(path), ec)) {
    if (!path.empty()) ShowMessage(Replace(kCannotOpenMessage, path));
    return;
  }
  // An MS-DOS edition file is read before the save question is asked.
  if (qv::DroppedFileKind(path) == 1) {
    ImportDosFile(path.c_str());
    return;
  }
  if (SaveModifiedPrompt() == qv::IDCANCEL) return;
  SetDataModified(0);
  OpenWithoutDialog(path);
}

void CKLVwinApp::ResolveSettingsLocation() {
  if (m_bHaveLocation) return;
  m_hanLocation.programDir =
      fs::path(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().utf8_string());
  m_hanLocation.userDataDir = fs::path(wxStandardPaths::Get().GetUserDataDir().utf8_string());
}

void CKLVwinApp::LoadFrameLoadSettings() {
  ResolveSettingsLocation();
  m_hanReadPath = m_hanLocation.ReadPath();
  std::string refusal;
  m_hanReadStatus = qv::LoadHanSetteiFile(m_hanSettei, m_hanReadPath, &refusal);
  if (m_hanReadStatus == qv::HanFileStatus::Missing) {
    ShowMessage(CHanSettei::kMissingFileMessage);
  } else if (m_hanReadStatus == qv::HanFileStatus::BadFormat) {
    ShowMessage(refusal.empty() ? std::string(CHanSettei::kBadFormatMessage)
                                : refusal + "\n初期設定値を使用します。");
  }
}

void CKLVwinApp::SaveFrameLoadSettings() {
  for (const fs::path& target : m_hanLocation.WriteTargets(m_hanReadPath, m_hanReadStatus)) {
    try {
      std::error_code ec;
      fs::create_directories(target.parent_path(), ec);
      // Settings the file already holds need no write (nor a question
      // about a read-only file); a read-only file is replaced only when
      // the user agrees, and declining keeps it as it is.
      if (qv::HanSetteiFileHolds(m_hanSettei, target)) return;
      const std::optional<qv::ReadOnlyFile> readOnly = qv::AskBeforeReplacing(target);
      if (!readOnly) return;
      qv::SaveHanSetteiFile(m_hanSettei, target, *readOnly);
      qv::TraceLifecycle("write klvHan.sti");
      return;
    } catch (const std::exception&) {
      // Not writable there: try the next place.
    }
  }
  std::fputs("quenva5: the slope-frame settings file klvHan.sti could not be written.\n", stderr);
}

void CKLVwinApp::OnAppAbout() {
  CAboutDlg dlg(m_pMainFrame);
  dlg.ShowModal();
}

void CKLVwinApp::OnHelpManual() {
  ResolveSettingsLocation();
  const qv::HelpTarget help = qv::FindHelp(m_hanLocation.programDir);
  if (help.kind == qv::HelpTarget::None) {
    ShowMessage(qv::HelpMissingMessage(m_hanLocation.programDir));
    return;
  }
  // The URL escapes what a path may hold (blanks, '#', non-ASCII names).
  const wxString url = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(help.path.string())));
  bool opened = false;
  if (m_helpLauncher) {
    opened = m_helpLauncher(url.utf8_string());
  } else if (help.kind == qv::HelpTarget::Html) {
    opened = LaunchBrowser(url.utf8_string());
  } else {
    // The toolkit's own (English) error would come first: only ours is shown.
    wxLogNull quiet;
    opened = wxLaunchDefaultApplication(wxString::FromUTF8(help.path.string()));
  }
  if (!opened) ShowMessage("ヘルプを開けませんでした。\n" + help.path.string());
}

bool CKLVwinApp::LaunchBrowser(const std::string& url) {
  if (m_helpLauncher) return m_helpLauncher(url);
  // Without a browser the toolkit logs an English error of its own, shown
  // before the caller's message: the caller alone says it, in Japanese.
  wxLogNull quiet;
  return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

void CKLVwinApp::OpenWebPage(const std::string& url) {
  if (!LaunchBrowser(url)) ShowMessage("ブラウザーでページを開けませんでした。\n" + url);
}
