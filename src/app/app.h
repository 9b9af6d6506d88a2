#pragma once
// CKLVwinApp: the one application object.  It parses the command line,
// creates the global model objects, names the application and its profile,
// reads the slope-frame settings, creates the main frame and the input
// screen, and then opens the file named on the command line or starts the
// DDE server.  At exit it writes the slope-frame settings, deletes the
// global objects and stops the DDE server.
//
// Start-up and shutdown are plain methods (InitInstance, ExitInstance) so
// tests can run them step by step; OnInit and OnExit call them.  The
// question and message boxes, the profile, the settings folders and the
// file commands can be replaced before InitInstance.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app/core/command_line.h"
#include "app/core/han_settei_location.h"
#include "app/wx_prompts.h"
#include "input/han_settei.h"

class CCase;
class CMainFrame;
class wxConfigBase;
class wxFileHistory;

namespace qv {
class CaseList;
class FrameCaseFront;
class Profile;
class WxProfile;
struct GisLoad;
struct ResultXml;
}  // namespace qv

class CKLVwinApp : public wxApp {
 public:
  using FileCommand = std::function<void()>;

  CKLVwinApp();
  ~CKLVwinApp() override;

  // wx entry points: run InitInstance on the process's command line (unless
  // switched off for a test harness) and ExitInstance.
  bool OnInit() override;
  int OnExit() override;
  int FilterEvent(wxEvent& event) override;
  void SetRunStartupOnInit(bool run) { m_bRunStartupOnInit = run; }

  // Start-up; false when the program is to end (ExitInstance still runs).
  bool InitInstance(const std::vector<std::string>& args);
  // Shutdown; returns the exit code.  Runs once after InitInstance.
  int ExitInstance();

  // ---- replaceable services (set before InitInstance) ----
  void SetProfileConfig(std::unique_ptr<wxConfigBase> config);
  void SetSettingsLocation(const qv::HanSetteiLocation& location);
  // The program's and the user's folders (settings files beside the program).
  const qv::HanSetteiLocation& GetSettingsLocation() const { return m_hanLocation; }
  // File Open (reads theDataPath when theOpenWithoutDialog is 1) and File
  // Save, provided by the data-file commands.
  void SetFileOpenHandler(FileCommand handler) { m_fileOpen = std::move(handler); }
  void SetFileSaveHandler(FileCommand handler) { m_fileSave = std::move(handler); }
  // Opens a help URL ("file://..."); without one the desktop's browser
  // (or, for the manual, its PDF viewer).  Returns whether it opened.
  using UrlLauncher = std::function<bool(const std::string& url)>;
  void SetHelpLauncher(UrlLauncher launcher) { m_helpLauncher = std::move(launcher); }

  // ---- services ----
  // When the data are modified, asks whether to save them (Yes runs File
  // Save) and returns the answer; IDNO without asking otherwise.  Callers
  // stop on IDCANCEL.
  int SaveModifiedPrompt();
  bool IsRestrictedMode() const { return m_nAppMode == 1; }
  void SetAppMode(int mode) { m_nAppMode = mode; }
  int GetAppMode() const { return m_nAppMode; }
  std::string GetProductName() const;
  // "Quenvale PRO Version5 - [<file name or 無題>]".
  std::string MakeFrameTitle() const;
  CHanSettei* GetHanSettei() { return &m_hanSettei; }
  bool IsHidden() const { return m_cmdInfo.m_bHide != 0; }
  CMainFrame* GetMainFrame() const { return m_pMainFrame; }
  qv::Profile& GetProfile();
  wxFileHistory* GetRecentFileList() const { return m_recentFiles.get(); }
  // Adds the path to the recent-file list and writes the list at once.
  void AddToRecentFileList(const std::string& path);
  // The recent-file commands, kFirstRecentFileCommand + 0..4: opens that
  // entry after the save question.
  static constexpr int kFirstRecentFileCommand = 57616;
  void OnOpenRecentFile(int id);
  // An information box under the program's name through the installed
  // prompts (qv::PromptInfo); on stderr only when hidden.
  void ShowMessage(const std::string& text);

  // Slope-frame settings file at start-up and at exit.
  // Where klvHan.sti and the geology list are read and written.
  void ResolveSettingsLocation();
  void LoadFrameLoadSettings();
  void SaveFrameLoadSettings();

  // Commands.
  void OnAppAbout();
  void OnHelpManual();
  // Opens a web page in the desktop's browser (through the help launcher
  // when one is set); a failure is said in Japanese, with the address.
  void OpenWebPage(const std::string& url);

  // Data-file commands (file_commands.cpp).  OnFileOpen returns 1 when a
  // file was read or taken as a new site, 0 otherwise.
  int OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void SaveOldVersion(int n);
  static bool IsOldExtension(const std::string& ext);
  void OpenDroppedFile(int kind);
  // The MS-DOS edition's file (dos_file_commands.cpp).  ImportDosFile reads
  // the file (a dialog when path is null) and, after the save question,
  // replaces the site and the case windows; false when nothing changed.
  bool ImportDosFile(const char* path);
  void OnImportDosFile() { ImportDosFile(nullptr); }
  void ExportDosFile();

  // Case windows, new site and new case (app_cases.cpp).
  // Opens a case window: the input screen when none is open, else a case
  // composed in the new-case dialog.  The new case, or null on Cancel.
  CCase* NewCase();
  void OnNewCase() { NewCase(); }
  // The save question, the reset and the site settings (and the boring
  // dialog when theBoringStartup is 1).
  void OnNewSite();
  // An empty site with only the input screen, unsaved, in SI units.
  void ResetSite();
  // Closes every case window without asking.
  void CloseAllCases(bool endSession);
  // Converts every case, the site and the stored results to SI units (1)
  // or back to the older units (0).
  void ConvertAllUnits(int si);

  // Outside programs and batch runs (app_gis.cpp), on the case windows:
  // a site from a terrain-data file, the result file of the active case,
  // the server's commands, and the common terrain-data XML commands.
  int LoadGisData(const std::string& path);
  std::string WriteResultXml(const std::string& path);
  std::string OnDdeRequest(const std::string& command, const std::string& parameter);
  void SaveCommonTerrainXml(const std::string& path);
  void OnSaveCommonTerrainXml() { SaveCommonTerrainXml(std::string()); }
  void LoadCommonTerrainXml();
  void OnLoadCommonTerrainXml() { LoadCommonTerrainXml(); }
  // Adds the shapes of a CAD drawing to the site (model-exchange library).
  void OnImportCadData();
  // The open case documents; the main frame's case windows front them.
  qv::CaseList& GetCaseList();

  // Settings commands (settings_commands.cpp): the unit dialog with the
  // conversion it may need, its update rule (the restricted mode imposes SI
  // units and disables it) and the slip-surface extension dialog.
  void OnChangeUnits();
  void OnUpdateChangeUnits(wxUpdateUIEvent& e);
  void OnSlideStretch();

  int m_nAppMode = 0;             // 0 normal, 1 restricted ("simple"), 2 GIS batch
  std::uint32_t m_dwDdeInst = 0;  // DDE instance id; 0 when no server runs
  CHanSettei m_hanSettei;

 private:
  bool ProcessShellCommand();
  bool RunBatchMode();
  // File Open of path without a dialog.
  void OpenWithoutDialog(const std::string& path);
  void LoadRecentFileList();
  void SaveRecentFileList();

  void StartServer();
  void InstallCommonXmlDialogs();

  CMyCommandLineInfo m_cmdInfo;
  std::unique_ptr<qv::CaseList> m_cases;
  std::unique_ptr<qv::FrameCaseFront> m_caseFront;
  bool m_bRunStartupOnInit = true;
  bool m_bStarted = false;
  bool m_bOwnPlacer = false;      // the dialog placer is the one InitInstance installed
  bool m_bOwnFolderHook = false;  // the file dialogs' folder hook is the one InitInstance installed
  int m_exitCode = 0;
  CMainFrame* m_pMainFrame = nullptr;
  std::unique_ptr<wxConfigBase> m_pendingConfig;
  std::unique_ptr<qv::WxProfile> m_profile;
  std::unique_ptr<wxFileHistory> m_recentFiles;
  bool m_bHaveLocation = false;
  qv::HanSetteiLocation m_hanLocation;
  UrlLauncher m_helpLauncher;
  bool LaunchBrowser(const std::string& url);
  std::filesystem::path m_hanReadPath;
  qv::HanFileStatus m_hanReadStatus = qv::HanFileStatus::Missing;
  // The program's message boxes, installed at start-up (lib/shell/prompts.h).
  qv::WxPrompts m_prompts;
  FileCommand m_fileOpen;
  FileCommand m_fileSave;
};

namespace qv {
// The running application object.
CKLVwinApp& GetApp();
}  // namespace qv

// The application object, as the rest of the program names it.
#define theApp (::qv::GetApp())
