// The application's side of outside programs and batch runs: the server's
// start and its commands, the batch step, and the common terrain-data XML
// commands, all on the program's case list, which the main frame's case
// windows front (FrameCaseFront): the same code a run without a display uses.
#include <cstdio>

#include "app/app.h"
#include "app/core/common_xml_commands.h"
#include "app/core/globals.h"
#include "app/core/gis_link.h"
#include "app/core/lifecycle_trace.h"
#include "app/core/case_list.h"
#include "app/frame_case_front.h"
#include "app/main_frame.h"
#include "interchange/ipc/dde_server.h"
#include "interchange/ipc_core.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/common_terrain_xml.h"

#include "lib/base/ui/file_dialogs.h"

qv::CaseList& CKLVwinApp::GetCaseList() {
  if (!m_cases) {
    m_cases = std::make_unique<qv::CaseList>();
    m_caseFront = std::make_unique<qv::FrameCaseFront>(*this);
    m_cases->SetFront(m_caseFront.get());
  }
  return *m_cases;
}

int CKLVwinApp::LoadGisData(const std::string& path) {
  const qv::GisLoad load = qv::LoadGisData(GetCaseList(), path);
  if (load.status == qv::GisLoadStatus::kUnreadable) ShowMessage(load.error);
  return load.Loaded() ? 1 : 0;
}

std::string CKLVwinApp::WriteResultXml(const std::string& path) {
  const qv::ResultXml r = qv::WriteResultXml(GetCaseList(), path);
  if (!r.written) std::fprintf(stderr, "quenva5: %s\n", r.error.c_str());
  return r.text;
}

std::string CKLVwinApp::OnDdeRequest(const std::string& command, const std::string& parameter) {
  return qv::OnDdeRequest(GetCaseList(), command, parameter).text;
}

void CKLVwinApp::SaveCommonTerrainXml(const std::string& path) {
  qv::SaveCommonTerrainXml(GetCaseList(), path);
}

void CKLVwinApp::LoadCommonTerrainXml() { qv::LoadCommonTerrainXml(GetCaseList()); }

void CKLVwinApp::StartServer() {
  qv::ipc::SetRequestHandler([this](const std::string& command, const std::string& parameter) {
    return qv::OnDdeRequest(GetCaseList(), command, parameter);
  });
  std::string error;
  m_dwDdeInst = DdeServerInit(&error);
  if (m_dwDdeInst == 0)
    std::fprintf(stderr, "quenva5: ほかのプログラムのためのサーバーは動きません: %s\n", error.c_str());
  qv::TraceLifecycle("DDE server started");
}

bool CKLVwinApp::RunBatchMode() {
  std::string messages, note;
  const int status = qv::RunGisBatch(GetCaseList(), m_cmdInfo.m_strDataPath, &messages, &note);
  std::fputs(messages.c_str(), stderr);
  // The result file's path goes to the error stream only: a visible run
  // that computed its factor shows nothing.
  std::fputs(note.c_str(), stderr);
  if (!IsHidden() && !messages.empty()) ShowMessage(messages);
  theInteractiveClose = 0;
  m_exitCode = status;
  // A visible batch run keeps running with the site it built.
  return !IsHidden();
}

void CKLVwinApp::InstallCommonXmlDialogs() {
  CHCmnStructure::SetFileDialog([this](const std::string& folder, bool save) {
    const qv::FileDialogTexts texts{save ? "共通地形データの保存" : "共通地形データの読み込み", folder, "",
                                    "XML (*.xml)|*.xml"};
    return save ? qv::AskSavePath(m_pMainFrame, texts, "xml") : qv::AskOpenPath(m_pMainFrame, texts);
  });
  CHCmnStructure::SetErrorReporter([](const std::string& message) { qv::PromptError(message); });
}
