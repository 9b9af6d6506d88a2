/*
 * Moves terrain data between the site in memory and an XML file, with a CHCmnStructure as the
 * intermediate form in both directions. Saving builds that structure from the condition list and
 * the active case, then writes it. Loading fills it completely before the site is reset, so a
 * failed read or a cancelled question leaves the current site alone.
 */
#include "app/core/common_xml_commands.h"

#include <filesystem>

#include "app/core/app_info.h"
#include "app/core/case_host.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/common_terrain_site.h"
#include "lib/sitemodel/common_terrain_xml.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

namespace {

std::string CurrentFolder() {
  // The error_code overload yields an empty path on failure instead of throwing.
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

}  // namespace

bool SaveCommonTerrainXml(CaseHost& host, const std::string& path) {
  CCase* c = host.GetActiveCase();
  if (!c || c->m_nInputScreen == 1 || !theConditionList) {
    PromptInfo(kCommonXmlInputScreenMessage);
    return false;
  }
  CHCmnStructure s;
  const int all[3] = {1, 1, 1};
  BuildCommonTerrain(*theConditionList, *c, {kProductName, GetVersionString(2), GetOptionNames(all)}, &s);
  // Without a path the user chooses one in the save dialog.
  const std::string target = path.empty() ? CHCmnStructure::ChooseFile(CurrentFolder(), true) : path;
  if (target.empty()) return false;
  // No value means the save ends here without a message; otherwise the answer goes on to the
  // writer, which needs it for a read-only target.
  const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(target);
  if (!readOnly) return false;
  std::string error;
  if (s.WriteXMLDirect(target, &error, *readOnly)) return true;
  PromptError("共通地形データを保存できませんでした。\n" + error);
  return false;
}

bool LoadCommonTerrainXml(CaseHost& host, const std::string& path) {
  CHCmnStructure s;
  if (path.empty()) {
    if (!s.ReadXML(CurrentFolder())) return false;
  } else {
    std::string error;
    if (!s.ReadXMLDirect(path, &error)) {
      PromptError("共通地形データを読み込めませんでした。\n" + error);
      return false;
    }
  }
  // Last point of return: from ResetSite onwards the old site is gone.
  if (!host.IsHidden() && theDataModified == 1 && host.SaveModifiedPrompt() == IDCANCEL) return false;
  host.ResetSite();
  const std::vector<std::string> skipped = ReadCommonTerrain(s, theConditionList);
  // The case is sized to the list only after the reader has filled it. The loop relies on the kind
  // numbers from kKindTopograph to kKindOverLoad being consecutive.
  if (CCase* input = host.GetActiveCase()) {
    input->AdjustDatasize(theConditionList);
    for (int kind = kKindTopograph; kind <= kKindOverLoad; ++kind) input->SetVisible(true, kind, -1);
  }
  // Index 0 exists only if the file brought at least one terrain.
  if (theConditionList->GetShapeSize(kKindTopograph) > 0) theConditionList->SetEditable(kKindTopograph, 0);
  SendToMainFrame(UM_REFRESHWORKSPACE, 0, 0);
  SendToMainFrame(UM_SETEDITSHAPE, 0, 0);
  SendToMainFrame(UM_RELOADGRID, 0, 0);
  SendToMainFrame(UM_SETAUTOREDRAW, 1, 0);
  // The site came from no data file: closing must not lose it silently.
  SetDataModified(1);
  // Skipped items do not make the load fail; the result is still true.
  if (!skipped.empty()) {
    std::string text = "読み込まなかったデータがあります。";
    for (const std::string& line : skipped) text += "\n" + line;
    PromptWarning(text);
  }
  return true;
}

}  // namespace qv
