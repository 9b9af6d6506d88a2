// The GIS link: loading a common terrain-data file into the cases, the
// result file "FsResult.xml", the IPC requests and the batch run over them.
#include "app/core/gis_link.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "app/core/case_host.h"
#include "app/core/klvwin_doc.h"
#include "calc/case_calculation.h"
#include "lib/base/outside_file.h"
#include "lib/engine/slice_list.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/save_question.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/common_terrain_site.h"
#include "lib/sitemodel/common_terrain_xml.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/xml_node.h"

namespace qv {

namespace {

// The method a calculation request uses: 修正Fellenius法(道路土工式).
constexpr int kRequestMethod = 8;

bool AskedToStop(CaseHost& host) {
  return !host.IsHidden() && theDataModified == 1 && host.SaveModifiedPrompt() == IDCANCEL;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d", &local);
  return buf;
}

// Why the case has no safety factor, as the calculation command says it:
// the check code of its slicing, or what the calculation itself left on
// its slices (calc null: no case was calculated).
std::string NoValueReason(const CCase* c, const CaseCalculation* calc) {
  if (!c || !calc || c->m_nInputScreen == 1) return "計算するケースがありません。";
  const std::string& reason = calc->Slices().GetReason();
  if (calc->SliceCode() >= 2) return CSliceList::CheckMessage(calc->SliceCode(), c->GetCaseName(), reason);
  return "ｹｰｽ ”" + c->GetCaseName() + "” の安全率を求められませんでした。" +
         (reason.empty() ? std::string() : "\n" + reason);
}

}  // namespace

void ComposeSlipSurfaceCase(CCase* c, int slide) {
  c->ResetStatusFlags();
  c->SetCaseName(theConditionList->GetShape(kKindSlideFace, slide)->GetName());
  // Active and shown, as the new-case dialog composes a case: a case whose
  // shapes take part in the calculation but are hidden draws no slip
  // surface and no water level.
  const int composed[][2] = {{kKindTopograph, 0}, {kKindSlideFace, slide}, {kKindWaterLevel, 0}};
  for (const auto& [kind, index] : composed) {
    if (c->SetActive(kind, index, true)) c->SetVisible(true, kind, index);
  }
  theConditionList->EntryCutSlide(c);
  theConditionList->EntryFitWater(c);
}

GisLoad LoadGisData(CaseHost& host, const std::string& path) {
  GisLoad out;
  CHCmnStructure file;
  if (!file.ReadXMLDirect(path, &out.error)) return out;
  if (AskedToStop(host)) {
    out.status = GisLoadStatus::kCancelled;
    return out;
  }
  SetDataModified(0);
  host.ResetSite();
  out.skipped = ReadCommonTerrain(file, theConditionList);
  // The input screen was opened on the empty site: it takes the new shapes.
  if (CCase* input = host.GetActiveCase()) input->AdjustDatasize(theConditionList);
  host.ShowInputScreen();
  {
    // The last case ends active, as if each had been selected as it opened.
    const CaseHost::BulkOpen bulk(host);
    for (int i = 0; i < theConditionList->GetShapeSize(kKindSlideFace); ++i) {
      const std::string name = theConditionList->GetShape(kKindSlideFace, i)->GetName();
      auto doc = std::make_unique<CKLVwinDoc>(name, false);
      ComposeSlipSurfaceCase(doc->GetCase(), i);
      doc->UpdateTitle(name);
      host.OpenCase(std::move(doc), i == 0);
    }
  }
  // Once, not after every case: the title, the workspace tree and a redraw
  // of every window after each of thousands of cases made a large file
  // quadratic, and only the last state is ever seen.
  host.UpdateTitle();
  SetDataModified(0);
  out.status = GisLoadStatus::kLoaded;
  return out;
}

bool SaveResultXml(const std::string& path, const std::string& text, std::string* error) {
  CXmlNode root;
  root.SetTag("VIVIVIVODORERIDORIVUZ", 1);
  CXmlNode* head = root.AddChildNode("HEAD", 1);
  head->AddChildNode("SITE_NAME", 0, theConditionList ? theConditionList->m_strSiteName : "");
  head->AddChildNode("LINE_NAME", 0, theConditionList ? theConditionList->m_strLineName : "");
  head->AddChildNode("NOTE", 0, theConditionList ? theConditionList->m_strRemarks : "");
  head->AddChildNode("DATE", 0, Today());
  root.AddChildNode("RESULT", 1)->AddChildNode("SAFETY_FACTOR", 0, text);
  // A read-only result file is replaced only when the user agrees; a hidden
  // run never does, and says the file was not written.
  const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(path);
  if (!readOnly) {
    if (error) *error = SaveError(path, SaveProblem::ReadOnly, "読み取り専用のファイルです").what();
    return false;
  }
  return root.FileSave(path, error, *readOnly);
}

ResultXml WriteResultXml(CaseHost& host, const std::string& path) {
  ResultXml out;
  CCase* c = host.GetActiveCase();
  std::unique_ptr<CaseCalculation> calc;
  if (c && theConditionList) {
    // The case's calculation with the request's method (a repeated-arc
    // case along its chosen arc, no layer marked); its values go into the
    // case, as the calculation command leaves them.
    c->m_nCalcType = kRequestMethod;
    calc = std::make_unique<CaseCalculation>(theConditionList, *c, kRequestMethod, std::vector<int>{});
    c->m_dFs = calc->fsN;
    c->m_dFsE = calc->fsE;
    c->m_dPr = calc->PairedPr(false);
    c->m_dPrE = calc->PairedPr(true);
    SetDataModified(1);
  }
  if (c && isvalids(c->m_dFs)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", c->m_dFs);
    out.text = buf;
  } else {
    out.text = kNoValueText;
    out.reason = NoValueReason(c, calc.get());
  }
  out.written = SaveResultXml(path, out.text, &out.error);
  return out;
}

ipc::Reply OnDdeRequest(CaseHost& host, const std::string& command, const std::string& parameter) {
  if (command == ipc::kCmdFileOpenXml) {
    // A FIFO, a device or a folder is refused before anything reads it: the
    // server would wait on it, or read it, for ever.
    std::string why;
    if (CheckOutsideFile(parameter, kOutsideFileCapLarge, &why) != OutsideFileProblem::None) {
      std::fprintf(stderr, "quenva5: %s\n", why.c_str());
      host.SetServerLoadRefused(true);
      return ipc::Reply{std::string(), false};
    }
    const GisLoad load = LoadGisData(host, parameter);
    if (load.status == GisLoadStatus::kUnreadable) std::fprintf(stderr, "quenva5: %s\n", load.error.c_str());
    host.SetServerLoadRefused(!load.Loaded());
    return ipc::Reply{std::string(), load.Loaded()};
  }
  if (command == ipc::kCmdCalcFs) {
    // After a refused load the site is not the file the client named: a
    // safety factor would belong to another slope.
    if (host.ServerLoadRefused()) {
      std::string error;
      if (!SaveResultXml(kRequestResultFile, kNoValueText, &error)) {
        std::fprintf(stderr, "quenva5: the result file was not written: %s\n", error.c_str());
      }
      return ipc::Reply{kNoValueText, true};
    }
    const ResultXml r = WriteResultXml(host, kRequestResultFile);
    if (!r.written)
      std::fprintf(stderr, "quenva5: %s を書き込めませんでした: %s\n", kRequestResultFile, r.error.c_str());
    return ipc::Reply{r.text, true};
  }
  if (command == ipc::kCmdEndProcess) {
    if (AskedToStop(host)) return ipc::Reply{std::string(), false};
    SetDataModified(0);
    host.EndProgram();
    return ipc::Reply{};
  }
  return ipc::Reply{};
}

std::string BatchResultPath(const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path base =
      folder.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(folder);
  return (base / kBatchResultFile).string();
}

namespace {

std::string ResultNote(const std::string& fullPath, const ResultXml& r) {
  const std::string file = "結果ファイル “" + fullPath + "” ";
  if (!r.written) return "quenva5: " + file + "を書き込めませんでした。\n";
  if (r.text == kNoValueText) return "quenva5: " + file + "に “" + kNoValueText + "” を書きました。\n";
  return "quenva5: " + file + "に安全率 " + r.text + " を書きました。\n";
}

}  // namespace

std::string WriteRefusedBatchResult(const std::string& folder) {
  const std::string path = BatchResultPath(folder);
  ResultXml r;
  r.text = kNoValueText;
  r.written = SaveResultXml(path, r.text, &r.error);
  std::string note = ResultNote(path, r);
  if (!r.written && !r.error.empty()) note.insert(note.size() - 1, " " + r.error);
  return note;
}

int RunGisBatch(CaseHost& host, const std::string& path, std::string* err, std::string* resultNote) {
  const GisLoad load = LoadGisData(host, path);
  std::string messages;
  auto say = [&messages](std::string text) {
    // One line per message on the error stream.
    for (char& ch : text)
      if (ch == '\n') ch = ' ';
    messages += "quenva5: " + text + "\n";
  };
  const std::string file = "“" + path + "”";
  if (!load.Loaded()) say(load.error);
  for (const std::string& s : load.skipped) say(file + " の " + s);
  // The full path now: the calculation must not move it.
  const std::string resultPath = BatchResultPath();
  // An unreadable file leaves no site to compute: the file says "Error".
  ResultXml r;
  if (load.Loaded()) {
    r = WriteResultXml(host, resultPath);
  } else {
    r.text = kNoValueText;
    r.written = SaveResultXml(resultPath, r.text, &r.error);
  }
  const std::string errorWritten =
      std::string("（") + kBatchResultFile + " には “" + kNoValueText + "” を書きました）";
  int status = kBatchOk;
  if (!r.written) {
    say("“" + resultPath + "” を書き込めませんでした: " + r.error);
    status = kBatchNotWritten;
  } else if (!load.Loaded()) {
    status = kBatchUnreadable;
  } else if (r.text == kNoValueText) {
    // A file without a slip surface opens no case to compute: say so, not
    // that the input screen has no safety factor.
    if (theConditionList->GetShapeSize(kKindSlideFace) == 0) {
      say(file + " にはすべり面がありません。安全率を計算できません" + errorWritten + "。");
    } else {
      say(file + ": " + r.reason + errorWritten);
    }
    status = kBatchNoValue;
  }
  if (err) *err = messages;
  if (resultNote) *resultNote = ResultNote(resultPath, r);
  return status;
}

}  // namespace qv
