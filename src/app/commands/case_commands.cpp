// The main frame's case commands (recompose, delete, show the input
// screen), the check sheet, dropped files and the binding of the commands
// of this group to the frame.
#include <wx/aui/auibook.h>
#include <utility>

#include <wx/utils.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/case_rules.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/dialogs/new_case_dlg.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "app/settings_commands.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"

// Changes the name and composition of the active case; the input screen has none to change. The
// old name and shape indices are read before anything is written, because the later steps compare
// with them or look records up by them.
void CMainFrame::OnChangeCaseEntry() {
  CKLVwinDoc* doc = GetActiveDocument();
  if (!doc || doc->IsInputScreen() || !theConditionList) return;
  CCase* c = doc->GetCase();
  const std::string oldName = c->GetCaseName();
  CCaseArray cases;
  GetAllCases(&cases, false);
  CNewCaseDlg dlg(this);
  dlg.SetCaseData(theConditionList, &cases, c);
  if (dlg.DoModal() != qv::IDOK) return;

  // What the new composition changes, against the case as it was.
  const int oldTerrain = c->GetActive(kKindTopograph);
  const int oldSlide = c->GetActive(kKindSlideFace);
  const int oldWater = c->GetActive(kKindWaterLevel);
  // Example: with the terrain kept, going from slip surface 1 to 2 sets this. Going from -1 to 2
  // leaves it false, and slipGained catches that case instead.
  const bool terrainSlipChanged =
      dlg.GetTerrainIndex() != oldTerrain || (dlg.GetSlideIndex() != oldSlide && oldSlide != -1);
  // A new terrain calls for fitting the water level again even when the water index stays the
  // same.
  const bool waterChanged = dlg.GetTerrainIndex() != oldTerrain || dlg.GetWaterIndex() != oldWater;
  // A repeated-arc case given a slip surface has none entered yet.
  const bool slipGained = oldSlide == -1 && dlg.GetSlideIndex() >= 0;

  const std::string newName = dlg.GetCaseName();
  c->SetCaseName(newName);
  // The condition list, theTaisakukou and the calculation results refer to the case by name, so
  // each must follow the rename. theTaisakukou is touched only if it belongs to this case.
  theConditionList->ChangeCasename(oldName, newName);
  if (theTaisakukou && theTaisakukou->m_strCaseName == oldName) theTaisakukou->m_strCaseName = newName;
  RenameCaseInCalcResults(oldName, newName);

  // Must come before the cutting and fitting below, which work on the shapes the case now uses.
  dlg.ApplyComposition(c);
  SetCasePaneText(newName);
  if (terrainSlipChanged || slipGained) theConditionList->EntryCutSlide(c);
  if (waterChanged) theConditionList->EntryFitWater(c);

  // Remembered before the loop, which calls SetEditable for four kinds, so that the kind being
  // edited can be selected again afterwards. A negative value skips that and leaves the input
  // window as it is.
  const int editType = theConditionList->GetEditableType();
  for (int kind : {kKindTopograph, kKindWaterLevel, kKindSlideFace, kKindOverLoad}) {
    theConditionList->SetEditable(kind, c->GetActive(kind));
  }
  if (editType >= 0) {
    theConditionList->SetEditable(editType);
    const int n = theConditionList->GetEditableIndex(-1);
    qv::CallHook(qv::GetFrameHooks().selectInputShape, editType, n);
    InputTabChanged(editType, n);
  }
  RefreshWorkspace();

  doc->UpdateTitle(newName);
  theConditionList->RevInfoCasename(oldName, newName);
  SetDataModified(1);
  // Only the value 1 counts as a repeated-arc case; an ordinary case also gets its arc status
  // flags reset.
  const int rep = c->IsRepeatCaseSetting() == 1 ? 1 : 0;
  SetWorkspaceMode(rep);
  if (!rep) doc->GetArcCase()->ResetStatusFlags();
  RefreshWorkspace();
  RedrawAllViews();
}

// Closing the window is what deletes the case: the CChildFrame destructor releases the case and
// takes the document off the case list. Without an active case window nothing happens.
void CMainFrame::OnDeleteCase() {
  if (CChildFrame* w = GetActiveCaseWindow()) CloseCaseWindow(w);
}

// Brings an existing input screen to the front and makes a new one only when no window holds one,
// so repeated calls do not add a second.
void CMainFrame::OnShowInputScreen() {
  for (CChildFrame* w : GetCaseWindows()) {
    if (w->GetDocument()->IsInputScreen()) {
      ActivateCaseWindow(w);
      RefreshWorkspace();
      return;
    }
  }
  AddCaseWindow(std::make_unique<CKLVwinDoc>(qv::kInputScreenCaseName, true), true);
}

// The dialog hook returns no result, so a copy taken beforehand is compared with the sheet
// afterwards. The site is marked modified only if something differs.
void CMainFrame::OnCheckSheet() {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  if (!h.checkSheetDialog || !theMoridokouHantei) return;
  CMoridokouHantei before;
  before.Copy(theMoridokouHantei);
  h.checkSheetDialog();
  if (before.IsDifferent(theMoridokouHantei)) SetDataModified(1);
}

// OpenDroppedFile is given only the kind, so the path is put in theDroppedPath before the call. An
// empty path just clears the former one.
void CMainFrame::OnDropFile(const std::string& path) {
  theDroppedPath.clear();
  if (path.empty()) return;
  const int kind = qv::DroppedFileKind(path);
  theDroppedPath = path;
  theApp.OpenDroppedFile(kind);
  Refresh(false);
}

// Of several files dropped together only the first is opened.
void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
  if (event.GetNumberOfFiles() < 1) return;
  OnDropFile(event.GetFiles()[0].utf8_string());
}

void CMainFrame::BindCaseCommands() {
  // Binds a menu id to a member function without parameters. The inner handler copies the member
  // pointer, since it outlives this function.
  auto on = [this](int id, auto handler) {
    Bind(
        wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
  };
  auto newShape = [this](int id, int kind) {
    Bind(
        wxEVT_MENU, [this, kind](wxCommandEvent&) { NewShape(kind); }, id);
  };
  Bind(
      wxEVT_MENU, [](wxCommandEvent&) { theApp.OnNewSite(); }, qv::ID_NEW_SITE);
  Bind(
      wxEVT_MENU, [](wxCommandEvent&) { theApp.OnNewCase(); }, qv::ID_NEW_CASE);
  newShape(qv::ID_NEW_TERRAIN, kKindTopograph);
  newShape(qv::ID_NEW_STRATUM_LINE, kKindStratumLine);
  newShape(qv::ID_NEW_WATER_LEVEL, kKindWaterLevel);
  newShape(qv::ID_NEW_SLIP_SURFACE, kKindSlideFace);
  newShape(qv::ID_NEW_LOAD, kKindOverLoad);
  on(qv::ID_BORING_INPUT, &CMainFrame::OnBoringInput);
  on(qv::ID_MOUSE_INPUT, &CMainFrame::OnMouseInput);
  on(qv::ID_CHANGE_CASE_ENTRY, &CMainFrame::OnChangeCaseEntry);
  on(qv::ID_DELETE_CASE, &CMainFrame::OnDeleteCase);
  on(qv::ID_SHOW_INPUT_SCREEN, &CMainFrame::OnShowInputScreen);
  on(qv::ID_SITE_SETTINGS, &CMainFrame::OnSiteSettings);
  on(qv::ID_GRID_SETTINGS, &CMainFrame::OnGridSettings);
  on(qv::ID_STRATUM_NAMES, &CMainFrame::OnStratumNames);
  on(qv::ID_CHECK_SHEET, &CMainFrame::OnCheckSheet);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnRedrawIfAuto(); }, qv::ID_REDRAW_IF_AUTO);
  // The six point commands share one hook, and each handler carries its own id to tell the hook
  // which one was chosen.
  for (int id : {qv::ID_INSERT_POINT, qv::ID_DELETE_POINT, qv::ID_CUT_POINTS, qv::ID_COPY_POINTS,
                 qv::ID_PASTE_POINTS, qv::ID_CORRECT_POINTS}) {
    Bind(
        wxEVT_MENU, [id](wxCommandEvent&) { qv::CallHook(qv::GetFrameHooks().pointCommand, id); }, id);
  }
  // The argument here and in the next two bindings is the element kind: 0 for the centre range, 3
  // for a passing line, 1 for a non-passing line.
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnNewRepeatElement(0); }, qv::ID_NEW_CENTRE_RANGE);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnNewRepeatElement(3); }, qv::ID_NEW_PASS_LINE);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnNewRepeatElement(1); }, qv::ID_NEW_NOT_PASS_LINE);
  // CChildFrame's constructor turns on file dropping for its top-level window if that has no drop
  // target yet.
  Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
  qv::BindSettingsCommands(this);
  // The maker's home page (F1 and the help buttons), its support page and
  // the technical-information site.
  const std::pair<int, const char*> pages[] = {
      {qv::ID_HELP, "https://www.hemlo.example/"},
      {qv::ID_SUPPORT_PAGE, "https://www.hemlo.example/support/"},
      {qv::ID_TECH_INFO_PAGE, "https://www.hemlo.example/technical/"}};
  for (const auto& [id, url] : pages) {
    // The handler runs long after this function has returned, so it keeps its own copy of the
    // address.
    const std::string address = url;
    Bind(
        wxEVT_MENU, [address](wxCommandEvent&) { theApp.OpenWebPage(address); }, id);
  }

  // Mouse point input is for the input screen only; a normal case window
  // switches it off.
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& e) {
        // Update events may arrive before the notebook exists, so the active document is asked for
        // only once it does.
        CKLVwinDoc* doc = m_notebook ? GetActiveDocument() : nullptr;
        if (doc && doc->IsInputScreen()) {
          e.Enable(true);
          e.Check(theMouseInput != 0);
          return;
        }
        e.Check(false);
        e.Enable(false);
        // Clearing the flag first time round keeps later update events from redrawing all views
        // again. Without a document the flag is left alone.
        if (doc && theMouseInput) {
          theMouseInput = 0;
          RedrawAllViews();
        }
      },
      qv::ID_MOUSE_INPUT);
  // The check mark is read from the flag on each update event, so OnStratumNames only has to flip
  // the flag.
  Bind(
      wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Check(CSpStratum::m_bShowName); }, qv::ID_STRATUM_NAMES);
}
