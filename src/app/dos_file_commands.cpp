// The MS-DOS edition's file on the application: the import replaces the
// site and the case windows with a file's content, the export writes the
// site and up to ten cases.  The reading and writing are
// interchange/dosfile; this file asks the user and rebuilds the windows.
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/app_info.h"
#include "app/commands/frame_hooks.h"
#include "app/core/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "interchange/dosfile/dos_import_notice.h"
#include "interchange/dosfile/klv_dos_file.h"
#include "interchange/ui/save_dos_file_dlg.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

using qv::dos::KlvDosFile;

namespace {

// Opens one case window per case copy of the file that has data.
void OpenCaseWindows(CMainFrame* frame, const KlvDosFile& dos) {
  for (int k = 0; k < qv::dos::kCaseCount; ++k) {
    if (dos.IsCaseEmpty(k)) continue;
    const std::string& name = dos.CaseCopy(k).GetCaseName();
    auto doc = std::make_unique<CKLVwinDoc>(name, false);
    *doc->GetCase() = dos.CaseCopy(k);
    doc->UpdateTitle(name);
    CCase* c = doc->GetCase();
    if (c->GetActive(kKindSlideFace) != -1) theConditionList->EntryCutSlide(c);
    if (c->GetActive(kKindWaterLevel) != -1) theConditionList->EntryFitWater(c);
    frame->AddCaseWindow(std::move(doc), true);
  }
}

// The name the export proposes: the data file's, with ".klv"; for a site
// never saved, the last MS-DOS file's, else the untitled name.
std::string ProposedDosName(const std::string& dataPath, const std::string& lastPath) {
  if (!dataPath.empty()) return std::filesystem::path(dataPath).replace_extension(".klv").string();
  if (!lastPath.empty()) return lastPath;
  return std::string(qv::kUntitledName) + ".klv";
}

}  // namespace

bool CKLVwinApp::ImportDosFile(const char* path) {
  // A countermeasure in use holds the case and the site it works on.
  if (theTaisakukou && theTaisakukou->IsUseTaisaku()) {
    ShowMessage("現在この動作はできません。");
    return false;
  }
  std::string file;
  if (path) {
    file = path;
  } else {
    auto chosen = qv::ChooseFileFor(*this, {false, "klv", KlvDosFile::LastPath(), qv::dos::kDosFileFilter,
                                            "KLV(MS-DOS版)ファイルの読み込み"});
    if (!chosen) return false;
    file = *chosen;
  }
  // The whole file is read and checked before anything is asked or
  // replaced: a refused file leaves the site, its windows, the modified
  // flag and the data path as they were.
  KlvDosFile dos;
  std::string error;
  if (!dos.ReadFile(file, &error)) {
    qv::PromptError(error);
    return false;
  }
  if (SaveModifiedPrompt() == qv::IDCANCEL) return false;

  std::unique_ptr<CConditionList> site = dos.TakeSiteModel();
  CMainFrame* frame = GetMainFrame();
  if (frame) qv::SendToMainFrame(qv::UM_SETAUTOREDRAW, 0, 0);
  CloseAllCases(false);
  // Nothing refers to the replaced site model once its cases are closed.
  delete theConditionList;
  theConditionList = site.release();
  dos.ApplyGeneralSettings(theTaisakukou);
  theDataPath = file;
  SetDataModified(0);
  AddToRecentFileList(file);
  if (frame) {
    frame->OnShowInputScreen();
    if (CCase* input = frame->GetActiveCase()) {
      input->AdjustDatasize(theConditionList);
      input->ResetStatusFlags();
    }
    OpenCaseWindows(frame, dos);
    frame->RefreshWorkspace();
    qv::SendToMainFrame(qv::UM_SETEDITSHAPE, kKindTopograph, 0);
    qv::SendToMainFrame(qv::UM_RELOADGRID, kKindTopograph, 0);
    qv::SendToMainFrame(qv::UM_SETAUTOREDRAW, 1, 0);
    frame->UpdateFrameTitle();
    frame->RedrawAllViews();
  }
  // The file switched the program to gravitational units.
  qv::CallHook(qv::GetFrameHooks().setUnitLabels, CUnitFilter::IsEnableSIUnit());
  if (!dos.Warning().empty()) qv::PromptWarning(dos.Warning());
  // The file's strata come without unit weights: say which to enter.
  const std::string missing = qv::dos::MissingValuesNotice(*theConditionList, dos);
  if (!missing.empty()) qv::PromptWarning(missing);
  return true;
}

void CKLVwinApp::ExportDosFile() {
  CMainFrame* frame = GetMainFrame();
  if (!frame || !theConditionList) return;
  std::vector<CCase*> cases;
  for (CChildFrame* w : frame->GetCaseWindows())
    if (!w->GetDocument()->IsInputScreen()) cases.push_back(w->GetDocument()->GetCase());
  if (cases.size() > qv::dos::kCaseCount) {
    qv::PromptInfo("KLVdx形式で保存できるｹｰｽは10個までです。\n\"" +
                   cases[qv::dos::kCaseCount]->GetCaseName() + "\"以降のｹｰｽは保存されません。");
  }
  auto chosen = qv::ChooseFileFor(*this, {true, "klv", ProposedDosName(theDataPath, KlvDosFile::LastPath()),
                                          qv::dos::kDosFileFilter, "KLV(MS-DOS版)ファイルの保存"});
  if (!chosen) return;

  KlvDosFile dos;
  dos.SetSiteModel(theConditionList);
  for (int k = 0; k < qv::dos::kCaseCount; ++k) {
    const bool have = static_cast<std::size_t>(k) < cases.size();
    if (have) dos.CaseCopy(k) = *cases[static_cast<std::size_t>(k)];
    dos.SetCaseEmpty(k, !have);
  }
  double upper = -1.0, lower = -1.0;
  if (theConditionList->GetStratumPropSize() >= 2) {
    CSaveDosFileDlg dlg(frame);
    dlg.SetData(theConditionList);
    if (dlg.DoModal() != qv::IDOK) return;
    dos.SetLowerStratum(dlg.GetLowerStratum());
    upper = dlg.GetUpperWeight();
    lower = dlg.GetLowerStratum() >= 0 ? dlg.GetLowerWeight() : -1.0;
  } else {
    upper = qv::dos::ProposedUnitWeight(theConditionList->GetStratumProp(0));
  }
  // Everything is checked before the file is touched.
  const std::string refusal = dos.FillRecords(upper, lower, theTaisakukou);
  if (!refusal.empty()) {
    qv::PromptError("KLV(MS-DOS版)ﾌｧｲﾙを書き込めませんでした。\n" + *chosen + "\n" + refusal);
    return;
  }
  const std::optional<qv::ReadOnlyFile> readOnly = qv::AskBeforeReplacing(*chosen);
  if (!readOnly) return;
  KlvDosFile::LastPath() = *chosen;
  std::string error;
  if (!dos.WriteFile(*chosen, &error, *readOnly)) qv::PromptError(error);
}
