// Every writer of the program on the one save road: a read-only file is
// replaced only with the user's consent (and stays read-only), a symbolic
// link is written through (the link stays, its target gets the content), a
// failed write keeps the old file, the mode is kept, and the failure names
// the file with a Japanese reason.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/data_file.h"
#include "app/core/gis_link.h"
#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/item_lists_editor.h"
#include "input/geology_array.h"
#include "input/han_settei.h"
#include "interchange/dosfile/klv_dos_file.h"
#include "lib/base/cairo/cairo_dc.h"
#include "lib/base/safe_save.h"
#include "lib/base/save_test_util.h"
#include "lib/cad/cad_file.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/shell/save_question.h"
#include "lib/sitemodel/common_terrain_xml.h"
#include "lib/xlsreport/xls_writer.h"
#include "sample_site.h"

namespace {

namespace fs = std::filesystem;
using qv::ReadOnlyFile;

using savetest::EntriesIn;
using savetest::ModeOf;
using savetest::Put;
using savetest::Slurp;

// One writer: writes its file at the path; "" when written, else the
// message the user would see.
struct Writer {
  const char* name;
  // Also the name of the entry in the test folder, so it has to be unique among the writers: the
  // link test leaves its files in place and counts them.
  const char* file;
  std::function<std::string(const fs::path&, ReadOnlyFile)> write;
};

// Brings writers that report by throwing to the same contract as the others: the exception's text
// on failure, an empty string on success. Anything not derived from std::exception passes through
// and fails the test.
std::string Caught(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// The tests tell a replaced file from an untouched one by comparing with this text, so no writer
// may produce exactly these bytes.
const std::string kOld = "old file\n";

class SaveRoads : public ::testing::Test {
 protected:
  // The real folder holds link targets and the files of the failing writes. It is also the one
  // entry that remains when a test expects a count of 1 in dir_.
  void SetUp() override {
    dir_ = savetest::FreshDir("qv_save_roads");
    fs::create_directories(dir_ / "real");
    filetest::InstallSampleSite(site_);
  }
  void TearDown() override {
    filetest::ResetAppState(site_);
    // The overload with an error code keeps a failed clean-up from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The data-file entry captures the fixture and takes its snapshot when it is called, so the list
  // must not outlive the test. A writer added here is covered by the three tests that loop over
  // the list, provided its message names the path and gives the reason.
  std::vector<Writer> Writers() {
    std::vector<Writer> w;
    w.push_back({"data file", "site.kw5", [this](const fs::path& p, ReadOnlyFile ro) {
                   return qv::SaveDataFile(p, 412, site_.Snapshot(), ro);
                 }});
    // SaveDrawing gets no format argument, only the path, so the three extensions are what sets
    // these entries apart.
    for (const char* file : {"sheet.dxf", "sheet.zvk", "sheet.sfc"}) {
      w.push_back({"CAD drawing", file, [](const fs::path& p, ReadOnlyFile ro) {
                     const qv::cad::FileResult r = qv::cad::SaveDrawing(qv::cad::Drawing{}, p.string(), ro);
                     return r.ok ? std::string() : r.Message();
                   }});
    }
    w.push_back({"MS-DOS file", "site.klv", [](const fs::path& p, ReadOnlyFile ro) {
                   std::string error;
                   return qv::dos::KlvDosFile().WriteFile(p.string(), &error, ro) ? std::string() : error;
                 }});
    w.push_back({"terrain XML", "terrain.xml", [](const fs::path& p, ReadOnlyFile ro) {
                   std::string error;
                   return CHCmnStructure().WriteXMLDirect(p.string(), &error, ro) ? std::string() : error;
                 }});
    w.push_back({"klvHan.sti", "klvHan.sti", [](const fs::path& p, ReadOnlyFile ro) {
                   return Caught([&] { qv::SaveHanSetteiFile(CHanSettei(), p, ro); });
                 }});
    w.push_back({"klvGeology.sti", "klvGeology.sti", [](const fs::path& p, ReadOnlyFile ro) {
                   return Caught([&] { CGeologyArray().Save(p, ro); });
                 }});
    w.push_back({"MoridokouHantei.ini", "MoridokouHantei.ini", [](const fs::path& p, ReadOnlyFile ro) {
                   CMoridokouHantei lists;
                   lists.SetDefaultItems(-1);
                   std::string reason;
                   // SaveItemLists hands back only the reason, so the path is put in front to meet
                   // the tests' check for the file name.
                   return lists.SaveItemLists(p, &reason, ro) ? std::string() : p.string() + ": " + reason;
                 }});
    w.push_back({"spreadsheet", "book.xlsx", [](const fs::path& p, ReadOnlyFile ro) {
                   qv::XlsSheet sheet;
                   sheet.name = "盛土工";
                   sheet.cells[{0, 0}] = {"安全率", 0};
                   std::string error;
                   return qv::WriteXlsx({qv::XlsFormat{}}, {sheet}, p.string(), error, ro) ? std::string()
                                                                                           : error;
                 }});
    w.push_back({"Word document", "report.docx", [](const fs::path& p, ReadOnlyFile ro) {
                   std::string error;
                   return qv::layout::DocxOutput::Write(p.string(), {}, ro, &error) ? std::string() : error;
                 }});
    w.push_back({"PDF", "sheet.pdf", [](const fs::path& p, ReadOnlyFile ro) {
                   qv::PdfDocument pdf(p.string(), 720.0, ro);
                   // A failure can show when the document is opened or only when it is closed, so
                   // both places return the error.
                   if (!pdf.IsOk()) return pdf.Error();
                   qv::DC& dc = pdf.BeginPage(11906, 16838);
                   dc.MoveTo(0, 0);
                   dc.LineTo(100, 100);
                   pdf.EndPage();
                   return pdf.Close() ? std::string() : pdf.Error();
                 }});
    return w;
  }

  fs::path dir_;
  filetest::OpenSite site_;
};

TEST_F(SaveRoads, ReadOnlyFilesOnlyWithConsentAndTheyStayReadOnly) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(std::string(w.name) + " " + w.file);
    const fs::path path = dir_ / w.file;
    Put(path, kOld, 0444);
    // The refusal is tried first, while the old content is still there to compare with. The same
    // file then goes through the Replace call, which must succeed and leave mode 0444.
    const std::string refused = w.write(path, ReadOnlyFile::Refuse);
    EXPECT_NE(refused.find(path.string()), std::string::npos) << refused;
    EXPECT_NE(refused.find("読み取り専用"), std::string::npos) << refused;
    EXPECT_EQ(Slurp(path), kOld);

    EXPECT_EQ(w.write(path, ReadOnlyFile::Replace), "");
    EXPECT_NE(Slurp(path), kOld);
    EXPECT_EQ(ModeOf(path), 0444u);
    // Removing a file needs write permission on its folder, not on the file, so the read-only mode
    // does not get in the way. Each round has to clean up for the final count to hold.
    fs::remove(path);
  }
  EXPECT_EQ(EntriesIn(dir_), 1u);  // no temporary left behind
}

TEST_F(SaveRoads, LinksAreWrittenThroughWithTheTargetsMode) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(std::string(w.name) + " " + w.file);
    const fs::path link = dir_ / w.file, target = dir_ / "real" / w.file;
    Put(target, kOld, 0640);
    // A relative link target is resolved from the folder of the link, so this points at the file
    // in dir_ / "real".
    fs::create_symlink(fs::path("real") / w.file, link);
    // The target's owner may write to it, so Refuse has nothing to refuse and the save goes
    // through without consent.
    EXPECT_EQ(w.write(link, ReadOnlyFile::Refuse), "");
    EXPECT_TRUE(fs::is_symlink(link));
    const std::string written = Slurp(target);
    EXPECT_NE(written, kOld);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(ModeOf(target), 0640u);
  }
  const std::size_t writers = Writers().size();
  // With twelve writers this is twelve targets, and dir_ holds twelve links plus the real folder,
  // thirteen in all. A temporary file left in either folder would raise its count.
  EXPECT_EQ(EntriesIn(dir_ / "real"), writers);
  EXPECT_EQ(EntriesIn(dir_), writers + 1);
}

TEST_F(SaveRoads, FailedWritesKeepTheOldFileAndSayWhyInJapanese) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(std::string(w.name) + " " + w.file);
    // A folder where the file should be.
    const fs::path folder = dir_ / w.file;
    fs::create_directory(folder);
    // Consent is given in advance, so the failure has to come from the folder in the way and not
    // from the read-only check.
    const std::string msg = w.write(folder, ReadOnlyFile::Replace);
    EXPECT_NE(msg.find(folder.string()), std::string::npos) << msg;
    EXPECT_NE(msg.find("フォルダーがあります"), std::string::npos) << msg;
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove(folder);

    // A write that fails part-way: the file-size limit stands in for a full
    // disk.  Nothing is printed while the limit holds.
    const fs::path path = dir_ / "real" / w.file;
    // Mode 0604 is unlike the usual 0644 or 0600, so a file recreated with default permissions
    // would be noticed below.
    Put(path, kOld, 0604);
    std::string full;
    {
      savetest::FileSizeLimit limit(16);
      full = w.write(path, ReadOnlyFile::Refuse);
    }
    EXPECT_NE(full.find(path.string()), std::string::npos) << full;
    // These are the C library's English texts for the size-limit error and for error number zero.
    // The first would mean that the system text reached the user untranslated, the second that the
    // error number was lost before the message was made.
    EXPECT_EQ(full.find("File too large"), std::string::npos) << full;
    EXPECT_EQ(full.find("Success"), std::string::npos) << full;
    EXPECT_EQ(Slurp(path), kOld);
    EXPECT_EQ(ModeOf(path), 0604u);
    fs::remove(path);
  }
  // Counts both folders after the failures, so a temporary file abandoned by an interrupted write
  // shows up here.
  EXPECT_EQ(EntriesIn(dir_ / "real"), 0u);
  EXPECT_EQ(EntriesIn(dir_), 1u);
}

// The writers' callers ask before a read-only file is replaced, in the
// data-file save's words; Cancel leaves the file, OK replaces it.
TEST_F(SaveRoads, CallersAskBeforeReplacingAReadOnlyFile) {
  const fs::path result = dir_ / "FsResult.xml";
  const fs::path lists = dir_ / "MoridokouHantei.ini";
  const qv::SideFileLocation listsWhere = qv::checksheet::ItemListsLocation(dir_, dir_ / "user");
  const fs::path word = dir_ / "report.docx";
  // Answers the choice of path in place of a dialog. It refers to the local word, so it has to be
  // cleared before this test returns.
  qv::layout::DocxOutput::SetPathChooser([&] { return word.string(); });
  struct Road {
    const char* name;
    fs::path file;
    std::function<bool()> save;
  } roads[] = {
      {"asking helper", dir_ / "any.txt",
       [&] {
         // Cancel gives an empty result, which stops the save. Otherwise the value carries the
         // consent on to SafeSaveFile.
         const auto ro = qv::AskBeforeReplacing(dir_ / "any.txt");
         return ro && Caught([&] { qv::SafeSaveFile(dir_ / "any.txt", "new", *ro); }).empty();
       }},
      {"result XML", result, [&] { return qv::SaveResultXml(result.string(), "1.234", nullptr); }},
      {"answer lists", lists,
       [&] {
         CMoridokouHantei data;
         data.SetDefaultItems(-1);
         return qv::checksheet::SaveItemLists(data, listsWhere);
       }},
      {"Word document", word,
       [&] {
         qv::layout::DocxOutput out;
         return out.Begin() && out.Finish();
       }},
  };
  // Each road meets the same file three times: read-only with Cancel, read-only with OK, then
  // writable. The order matters, since the Cancel step needs the old content and the OK step must
  // still find mode 0444.
  for (const Road& r : roads) {
    SCOPED_TRACE(r.name);
    Put(r.file, kOld, 0444);
    {
      // A new recorder in each block starts the prompt count at zero, so exactly one question is
      // expected per save.
      qv::RecordingPrompts prompts;
      prompts.answers = {qv::IDCANCEL};
      EXPECT_FALSE(r.save());
      ASSERT_EQ(prompts.Count(qv::PromptKind::OkCancel), 1);
      EXPECT_EQ(prompts.Texts(qv::PromptKind::OkCancel)[0], qv::ReadOnlyReplaceQuestion(r.file));
      EXPECT_EQ(Slurp(r.file), kOld);
    }
    {
      qv::RecordingPrompts prompts;
      prompts.answers = {qv::IDOK};
      EXPECT_TRUE(r.save());
      EXPECT_EQ(prompts.Count(qv::PromptKind::OkCancel), 1);
      EXPECT_NE(Slurp(r.file), kOld);
      EXPECT_EQ(ModeOf(r.file), 0444u);
    }
    {
      // A writable file: no question.
      fs::permissions(r.file, static_cast<fs::perms>(0644));
      qv::RecordingPrompts prompts;
      EXPECT_TRUE(r.save());
      EXPECT_TRUE(prompts.shown.empty());
    }
  }
  // The chooser is static and would otherwise keep a reference to a local that is about to go.
  qv::layout::DocxOutput::SetPathChooser({});
  // Without prompts (a hidden run) the answer is Cancel: the result file of
  // a batch run is then reported as not written, with the reason.
  Put(result, kOld, 0444);
  std::string error;
  EXPECT_FALSE(qv::SaveResultXml(result.string(), "1.234", &error));
  EXPECT_NE(error.find("読み取り専用"), std::string::npos) << error;
  EXPECT_EQ(Slurp(result), kOld);
}

}  // namespace

namespace {

// The settings written at exit: an unchanged list is not written at all (no
// question even when its file is read-only); a changed one asks, and
// Cancel keeps the read-only file as it is.
TEST_F(SaveRoads, SettingsWrittenAtExitAskOnlyWhenTheyChanged) {
  const fs::path file = dir_ / CGeologyArray::kFileName;
  CGeologyArray().Save(file);
  fs::permissions(file, static_cast<fs::perms>(0444));
  const std::string before = Slurp(file);
  // The location is static and shared with other tests, so it is kept here and put back after the
  // block.
  const qv::GeologyFileLocation saved = CGeologyArray::GetFileLocation();
  CGeologyArray::SetFileLocation({dir_, dir_ / "user"});
  {
    qv::RecordingPrompts prompts;
    CGeologyArray list;
    // Reading first makes the list equal to the file, which is what lets the following write pass
    // without a question.
    list.ReadData();
    list.WriteData();
    EXPECT_TRUE(prompts.shown.empty());

    CGeologyData soil;
    soil.m_strName = "砂質土";
    // One soil in place of the list that was read makes the content differ from the file, so the
    // next write has something to save.
    list.SetData({soil});
    prompts.answers = {qv::IDCANCEL};
    list.WriteData();
    EXPECT_EQ(prompts.Count(qv::PromptKind::OkCancel), 1);
    EXPECT_EQ(Slurp(file), before);
    EXPECT_FALSE(fs::exists(dir_ / "user")) << "declining writes nothing elsewhere";

    // The list still differs from the file after the Cancel, so writing again asks again, and this
    // time the file is replaced.
    prompts.answers = {qv::IDOK};
    list.WriteData();
    EXPECT_NE(Slurp(file), before);
    EXPECT_EQ(ModeOf(file), 0444u);
  }
  CGeologyArray::SetFileLocation(saved);

  const fs::path han = dir_ / "klvHan.sti";
  qv::SaveHanSetteiFile(CHanSettei(), han);
  EXPECT_TRUE(qv::HanSetteiFileHolds(CHanSettei(), han));
  CHanSettei changed;
  // Adding to the current value makes the settings differ whatever the default is.
  changed.Sunpou(0).m_b += 1;
  EXPECT_FALSE(qv::HanSetteiFileHolds(changed, han));
}

}  // namespace
