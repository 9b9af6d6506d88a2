// Terrain-data loads, result files, the server's commands and the batch
// run, on the window-less case list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "app/core/case_list.h"
#include "app/core/common_xml_commands.h"
#include "app/core/gis_link.h"
#include "app/core/model_objects.h"
#include "app/core/workspace_compos.h"
#include "lib/engine/calc_driver.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace {

namespace fs = std::filesystem;

const std::string kSample = std::string(QV_SOURCE_DIR) + "/examples/common-terrain-slope.xml";

// A case list that records what a windowed host would show and can play a
// visible run with a given answer to the save question.
class TestHost : public qv::CaseList {
 public:
  bool IsHidden() const override { return !visible; }
  int SaveModifiedPrompt() override {
    ++questions;
    return answer;
  }
  CCase* OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool maximised) override {
    maximisedFlags.push_back(maximised);
    return qv::CaseList::OpenCase(std::move(doc), maximised);
  }
  bool visible = false;
  int answer = qv::IDNO;
  int questions = 0;
  std::vector<bool> maximisedFlags;
};

// Runs in a temporary folder (the result files land in the current one)
// and leaves no global model object behind.
class GisLink : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old = fs::current_path();
    m_dir = fs::temp_directory_path() / ("qv_gis_" + std::to_string(getpid()));
    fs::create_directories(m_dir);
    fs::current_path(m_dir);
    host.ResetSite();
  }
  void TearDown() override {
    host.CloseAll();
    qv::DeleteModelObjects();
    SetDataModified(0);
    qv::ipc::SetRequestHandler({});
    fs::current_path(m_old);
    fs::remove_all(m_dir);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TestHost host;
  fs::path m_dir, m_old;
};

TEST_F(GisLink, LoadOpensOneCasePerSlipSurfaceAndLeavesTheLastActive) {
  SetDataModified(1);
  host.maximisedFlags.clear();
  const qv::GisLoad load = qv::LoadGisData(host, kSample);
  ASSERT_EQ(load.status, qv::GisLoadStatus::kLoaded) << load.error;
  EXPECT_TRUE(load.skipped.empty());
  ASSERT_EQ(host.GetCount(), 3);
  EXPECT_TRUE(host.GetDocument(0)->IsInputScreen());
  EXPECT_EQ(host.GetDocument(1)->GetTitle(), "すべり面1");
  EXPECT_EQ(host.GetActiveCase()->GetCaseName(), "すべり面2");
  EXPECT_EQ(host.GetActiveCase()->GetActive(kKindSlideFace), 1);
  EXPECT_EQ(host.maximisedFlags, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(theDataModified, 0);
  EXPECT_EQ(theConditionList->m_strSiteName, "見本現場　県道切土斜面");
  // Each case shows what it computes, as a case composed by hand: its
  // terrain, slip surface and water level are drawn and ticked in the tree.
  for (int i = 1; i <= 2; ++i) {
    const CCase* c = host.GetDocument(i)->GetCase();
    SCOPED_TRACE(c->GetCaseName());
    for (auto [kind, index] : {std::pair{kKindTopograph, 0}, {kKindSlideFace, i - 1}, {kKindWaterLevel, 0}}) {
      EXPECT_TRUE(c->IsActive(kind, index)) << kind;
      EXPECT_TRUE(c->IsVisible(kind, index)) << kind;
    }
    EXPECT_FALSE(c->IsVisible(kKindSlideFace, 2 - i));  // the other case's slip surface
    // The components tree ticks them (the tree was "active" but unticked).
    qv::ComposTree tree;
    tree.RebuildTree(theConditionList, c, false);
    for (auto [kind, index] : {std::pair{kKindSlideFace, i - 1}, {kKindWaterLevel, 0}}) {
      EXPECT_EQ(tree.Tree().GetStateImage(tree.FindShapeItem(kind, index)), qv::kStateChecked) << kind;
    }
  }
}

TEST_F(GisLink, UnreadableFileOrCancelledQuestionChangesNothing) {
  ASSERT_EQ(qv::LoadGisData(host, kSample).status, qv::GisLoadStatus::kLoaded);
  CConditionList* site = theConditionList;
  struct Case {
    std::string path;
    bool visible;
    int answer;
    qv::GisLoadStatus status;
    int questions;
  } cases[] = {
      {"missing.xml", true, qv::IDNO, qv::GisLoadStatus::kUnreadable, 0},  // nothing asked
      {kSample, true, qv::IDCANCEL, qv::GisLoadStatus::kCancelled, 1},     // the site stays
      {kSample, false, qv::IDCANCEL, qv::GisLoadStatus::kLoaded, 0},       // hidden: nothing asked
      {kSample, true, qv::IDNO, qv::GisLoadStatus::kLoaded, 1},
  };
  for (const Case& k : cases) {
    SetDataModified(1);
    host.visible = k.visible;
    host.answer = k.answer;
    host.questions = 0;
    const qv::GisLoad load = qv::LoadGisData(host, k.path);
    EXPECT_EQ(load.status, k.status) << k.path;
    EXPECT_EQ(host.questions, k.questions) << k.path;
    // Only an unreadable file has something to say.
    EXPECT_EQ(load.error.empty(), k.status != qv::GisLoadStatus::kUnreadable) << load.error;
    if (!load.Loaded()) {
      EXPECT_EQ(theConditionList, site);
      EXPECT_EQ(host.GetCount(), 3);
      EXPECT_EQ(theDataModified, 1);
    }
  }
}

TEST_F(GisLink, ResultFileHoldsTheEngineSafetyFactorOfMethodEight) {
  ASSERT_EQ(qv::LoadGisData(host, kSample).status, qv::GisLoadStatus::kLoaded);
  CCase copy = *host.GetActiveCase();
  copy.m_nCalcType = 8;
  CCalcDriver d;
  d.CreateCalc(&copy);
  d.SetDataPtr(&copy, theConditionList);
  double fs = 0, fse = 0, pr = 0, pre = 0;
  d.KeisanFsPr(&fs, &fse, &pr, &pre, copy.m_dPlanFsN, copy.m_dPlanFsE, nullptr);
  ASSERT_TRUE(isvalids(fs));

  const qv::ResultXml r = qv::WriteResultXml(host, "out.xml");
  ASSERT_TRUE(r.written) << r.error;
  char expect[32];
  std::snprintf(expect, sizeof expect, "%.3f", fs);
  EXPECT_EQ(r.text, expect);
  EXPECT_EQ(host.GetActiveCase()->m_nCalcType, 8);
  EXPECT_EQ(host.GetActiveCase()->m_dFs, fs);
  EXPECT_EQ(theDataModified, 1);  // method and results changed in the case

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file("out.xml"));
  pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "VIVIVIVODORERIDORIVUZ");
  std::string order;
  for (pugi::xml_node n : root.child("HEAD").children()) order += std::string(n.name()) + " ";
  EXPECT_EQ(order, "SITE_NAME LINE_NAME NOTE DATE ");
  EXPECT_STREQ(root.child("HEAD").child_value("LINE_NAME"), "測線 No.3");
  EXPECT_EQ(std::string(root.child("RESULT").child_value("SAFETY_FACTOR")), expect);
}

TEST_F(GisLink, ServerCommands) {
  qv::ipc::SetRequestHandler(
      [this](const std::string& c, const std::string& p) { return qv::OnDdeRequest(host, c, p); });
  // A path holding commas is taken whole after the first comma.
  const fs::path odd = m_dir / "a,b,c.xml";
  fs::copy_file(kSample, odd);
  EXPECT_TRUE(qv::ipc::DdeExecuteCommand("DDE_FILEOPEN_XML," + odd.string()).processed);
  EXPECT_EQ(host.GetCount(), 3);

  const qv::ipc::Reply lower = qv::ipc::DdeExecuteCommand("ddereq_calc_fs");
  EXPECT_EQ(lower.text, "");
  EXPECT_FALSE(fs::exists(qv::kRequestResultFile));
  const qv::ipc::Reply calc = qv::ipc::DdeExecuteCommand("DDEREQ_CALC_FS");
  EXPECT_NE(calc.text, qv::kNoValueText);
  EXPECT_NE(Read(qv::kRequestResultFile).find(calc.text), std::string::npos);

  // Ending a visible run with modified data asks first; Cancel keeps it.
  host.visible = true;
  host.answer = qv::IDCANCEL;
  SetDataModified(1);
  EXPECT_FALSE(qv::ipc::DdeExecuteCommand("DDE_ENDPROCESS").processed);
  EXPECT_FALSE(host.IsEndRequested());
  // So does a load; Cancel refuses it and keeps the site.
  EXPECT_FALSE(qv::ipc::DdeExecuteCommand("DDE_FILEOPEN_XML," + odd.string()).processed);
  EXPECT_EQ(host.GetCount(), 3);
  EXPECT_EQ(theDataModified, 1);
  host.answer = qv::IDNO;
  EXPECT_TRUE(qv::ipc::DdeExecuteCommand("DDE_ENDPROCESS").processed);
  EXPECT_TRUE(host.IsEndRequested());
  EXPECT_EQ(theDataModified, 0);
}

// After a refused load the site is not the file the client named: the
// next request answers "Error" (in the result file too), however the load
// was refused, until a load succeeds.  Paths that would stall a reader
// (a FIFO without a writer, an endless device) are refused at once.
TEST_F(GisLink, RequestAfterARefusedLoadAnswersErrorUntilALoadSucceeds) {
  qv::ipc::SetRequestHandler(
      [this](const std::string& c, const std::string& p) { return qv::OnDdeRequest(host, c, p); });
  const std::string good = kSample;
  std::ofstream(m_dir / "bad.xml") << "<CommonTerrainData><Site>";
  const fs::path fifo = m_dir / "fifo.xml";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string what, path;
    int answer = qv::IDNO;  // to the save question, asked with modified data
  } const cases[] = {
      {"missing", (m_dir / "missing.xml").string()},
      {"empty path", ""},
      {"malformed", (m_dir / "bad.xml").string()},
      {"folder", m_dir.string()},
      {"FIFO", fifo.string()},
      {"endless device", "/dev/zero"},
      {"question cancelled", good, qv::IDCANCEL},
  };
  for (const Case& c : cases) {
    host.visible = false;
    ASSERT_TRUE(qv::ipc::DdeExecuteCommand("DDE_FILEOPEN_XML," + good).processed) << c.what;
    const std::string fs = qv::ipc::DdeExecuteCommand("DDEREQ_CALC_FS").text;
    ASSERT_NE(fs, qv::kNoValueText) << c.what;

    host.visible = true;
    host.answer = c.answer;
    EXPECT_FALSE(qv::ipc::DdeExecuteCommand("DDE_FILEOPEN_XML," + c.path).processed) << c.what;
    EXPECT_EQ(host.GetCount(), 3) << c.what;  // the old site stays for the user
    EXPECT_EQ(qv::ipc::DdeExecuteCommand("DDEREQ_CALC_FS").text, qv::kNoValueText) << c.what;
    EXPECT_NE(Read(qv::kRequestResultFile).find(qv::kNoValueText), std::string::npos) << c.what;
    EXPECT_EQ(qv::ipc::DdeExecuteCommand("DDEREQ_CALC_FS").text, qv::kNoValueText) << c.what;

    host.answer = qv::IDNO;
    SetDataModified(0);
    ASSERT_TRUE(qv::ipc::DdeExecuteCommand("DDE_FILEOPEN_XML," + good).processed) << c.what;
    EXPECT_EQ(qv::ipc::DdeExecuteCommand("DDEREQ_CALC_FS").text, fs) << c.what;
  }
}

TEST_F(GisLink, BatchExitStatuses) {
  std::ofstream("noslip.xml") << "<CommonTerrainData version=\"1\"><Site/><Area left=\"0\" right=\"1\" "
                                 "bottom=\"0\" top=\"1\"/><Grid values=\"0 1 1 0\"/><Vertices/><Features/>"
                                 "</CommonTerrainData>";
  std::ofstream("broken.xml") << "<CommonTerrainData version=\"1\">\n<Site";
  // The sample slope with one three-point arc from the crown (20, 30) to
  // the toe (45, 15) whose middle point (32, 50) stands above the ground:
  // its circle's lower arc would give a safety factor nobody drew.
  {
    std::string text = Read(kSample);
    const auto from = text.find("    <Feature kind=\"slip-surface\"");
    const auto to = text.find("    <Feature kind=\"water-level\"");
    text.replace(from, to - from,
                 "    <Feature kind=\"slip-surface\" name=\"上向き円弧\" colour=\"#FF0000\">\n"
                 "      <Point vertex=\"1\" style=\"1\" strength=\"2\"/><Point vertex=\"99\" style=\"0\" "
                 "strength=\"2\"/><Point vertex=\"2\" style=\"0\" strength=\"2\"/>\n    </Feature>\n");
    text.replace(text.find("  </Vertices>"), 0, "    <Vertex id=\"99\" x=\"32\" y=\"50\"/>\n");
    std::ofstream("arc-above.xml") << text;
  }
  struct Case {
    std::string input;
    bool blockResult;
    int status;
    const char* fileSays;  // null: no file
    const char* message;
  } cases[] = {
      {kSample, false, qv::kBatchOk, nullptr, ""},
      {"broken.xml", false, qv::kBatchUnreadable, "Error", "“broken.xml” の 2 行目: XML として読めません"},
      {"noslip.xml", false, qv::kBatchNoValue, "Error", "“noslip.xml” にはすべり面がありません。"},
      {"arc-above.xml", false, qv::kBatchNoValue, "Error",
       "すべり面 “上向き円弧” の３点円弧（1～3 点目）の中間点 2 点目（x=32.000, y=50.000）が地表（y=22.800）"
       "より上にあります。"},
      {kSample, true, qv::kBatchNotWritten, nullptr, "FsResult.xml” を書き込めませんでした"},
  };
  for (const Case& k : cases) {
    fs::remove_all(qv::kBatchResultFile);
    if (k.blockResult) fs::create_directory(qv::kBatchResultFile);
    std::string err;
    EXPECT_EQ(qv::RunGisBatch(host, k.input, &err), k.status) << k.input;
    EXPECT_NE(err.find(k.message), std::string::npos) << err;
    if (k.fileSays) {
      EXPECT_NE(Read(qv::kBatchResultFile).find(k.fileSays), std::string::npos);
    }
    if (k.status == qv::kBatchOk) {
      EXPECT_EQ(Read(qv::kBatchResultFile).find("Error"), std::string::npos);
    }
  }
  fs::remove_all(qv::kBatchResultFile);
}

TEST_F(GisLink, CommonXmlSaveIsRefusedOnTheInputScreenAndReadGivesAnEditableSite) {
  qv::RecordingPrompts prompts;
  ASSERT_EQ(qv::LoadGisData(host, kSample).status, qv::GisLoadStatus::kLoaded);
  // The input screen (or no case) cannot be saved: a message, no file.
  host.OpenCase(std::make_unique<CKLVwinDoc>("入力画面", true), false);
  EXPECT_FALSE(qv::SaveCommonTerrainXml(host, "x.xml"));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, qv::kCommonXmlInputScreenMessage);
  EXPECT_FALSE(fs::exists("x.xml"));

  // A slip-surface case is written and read back as a new site with only
  // the input screen, terrain 0 editable, marked modified.
  host.ResetSite();
  ASSERT_EQ(qv::LoadGisData(host, kSample).status, qv::GisLoadStatus::kLoaded);
  ASSERT_TRUE(qv::SaveCommonTerrainXml(host, "x.xml"));
  SetDataModified(0);
  ASSERT_TRUE(qv::LoadCommonTerrainXml(host, "x.xml"));
  EXPECT_EQ(host.GetCount(), 1);
  EXPECT_EQ(theConditionList->GetEditableType(), kKindTopograph);
  EXPECT_EQ(theConditionList->GetEditableIndex(kKindTopograph), 0);
  EXPECT_EQ(theConditionList->GetShapeSize(kKindSlideFace), 1);  // the case's own slip surface
  EXPECT_TRUE(host.GetActiveCase()->IsVisible(kKindStratumLine, 0));
  EXPECT_EQ(theDataModified, 1);

  // A visible run asks before replacing modified data; Cancel keeps them.
  host.visible = true;
  host.answer = qv::IDCANCEL;
  CConditionList* site = theConditionList;
  EXPECT_FALSE(qv::LoadCommonTerrainXml(host, "x.xml"));
  EXPECT_EQ(theConditionList, site);
  EXPECT_EQ(host.questions, 1);
}

}  // namespace
