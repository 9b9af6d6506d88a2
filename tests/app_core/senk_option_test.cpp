// The deformation-analysis hand-over on the sample site with a fake option
// program (a script that records its arguments and waits to be released).
#include "app/core/senk_option.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/common_terrain_xml.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "sample_site.h"

namespace fs = std::filesystem;

namespace {

// The line ends are dropped and a missing file gives an empty vector instead of an error, so a
// check on Argv() after a launch that never happened fails by its contents.
std::vector<std::string> Lines(const fs::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Each test gets its own folder, the sample site and an option object wired to the fake program.
// Test and child talk through two files: argv.txt appears once the script has started, and release
// lets it end. A test then replaces the dialog callbacks, the program path or the data path as it
// needs.
class SenkOption : public ::testing::Test {
 protected:
  void SetUp() override {
    filetest::InstallSampleSite(site_);
    // The process id keeps test programs running side by side apart. Clearing the folder first
    // matters because a leftover argv.txt or release would make a launch look recorded or already
    // released.
    dir_ = fs::temp_directory_path() / ("qv_senk_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The fake option program: its arguments one a line, then it waits
    // until the test (from inside the wait) releases it.
    fake_ = dir_ / "senk";
    // The stream is a temporary, so the file is closed at the end of this statement, before
    // anything tries to execute it. The script's wait is bounded: 400 polls of 0.05 s, about 20 s,
    // so a test that never releases it still ends.
    std::ofstream(fake_)
        << "#!/bin/sh\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$QV_FAKE_SENK_OUT\"\n"
           "i=0; while [ ! -f \"$QV_FAKE_SENK_RELEASE\" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n";
    fs::permissions(fake_, fs::perms::owner_all);
    ::setenv("QV_FAKE_SENK_OUT", (dir_ / "argv.txt").c_str(), 1);
    ::setenv("QV_FAKE_SENK_RELEASE", (dir_ / "release").c_str(), 1);

    // Case 0 is left out of the collected cases, so positions shift by one: site_.cases[1], the
    // active case, is entry 0 of the list and site_.cases[2] is entry 1.
    o_.site = theConditionList;
    o_.activeCase = site_.cases[1].kase.get();
    o_.collectCases = [this](CCaseArray* out) {
      for (std::size_t i = 1; i < site_.cases.size(); ++i) out->Add(site_.cases[i].kase.get());
    };
    // Only the path counts. No site.kw5 is written; the fec folder is placed beside it.
    o_.dataPath = (dir_ / "site.kw5").string();
    o_.launch.program = fake_.string();
    // shown_ keeps the latest state for the pump, while shows_ keeps the whole sequence, so a test
    // can tell one hide and one show from none at all.
    o_.launch.showMain = [this](bool shown) {
      shown_ = shown;
      shows_.push_back(shown);
    };
    // Called repeatedly while the launch waits. Visibility is sampled before release is written,
    // when the child cannot have ended normally yet. The shell creates argv.txt before filling it,
    // but an early release does no harm: the script finishes the argument loop before it first
    // looks for release.
    o_.launch.pump = [this] {
      if (!fs::exists(dir_ / "argv.txt")) return;
      hiddenWhileRunning_ = !shown_;
      std::ofstream(dir_ / "release") << "go";
    };
    // Starts the flag at 0, so that a 1 seen later comes from the step under test.
    SetDataModified(0);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    filetest::ResetAppState(site_);
  }

  // The fixture does not create this folder. A test either makes it or lets GetFecFolder do so.
  fs::path Fec() const { return dir_ / "fec"; }
  std::vector<std::string> Argv() const { return Lines(dir_ / "argv.txt"); }
  CStratumProp* Prop(int i) { return theConditionList->GetStratumProp(i); }

  // Declared before o_, and so destroyed after it, because o_ holds raw pointers to cases that
  // site_ owns.
  filetest::OpenSite site_;
  fs::path dir_, fake_;
  qv::DeformationOption o_;
  qv::RecordingPrompts prompts_;
  // Both start at the values that fail the check: if the window is never hidden, or the pump never
  // sees the child, hiddenWhileRunning_ stays false.
  bool shown_ = true, hiddenWhileRunning_ = false;
  std::vector<bool> shows_;
};

TEST(SenkNames, FecFolderTrimAndForbiddenCharacters) {
  EXPECT_EQ(qv::FecFolderFor("/work/site.kw5"), "/work/fec");
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  // An empty data path has no parent folder to use, so the folder goes under the user's data
  // directory instead.
  EXPECT_EQ(qv::FecFolderFor(""), "/xdg/Quenvale PRO Version5/fec");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(qv::TrimString(" \t盛土 A \t"), "盛土 A");
  EXPECT_EQ(qv::TrimString("  "), "");
  // The spaces here only separate the characters for display. A space itself is allowed in a name,
  // as "ケース 1" below shows.
  EXPECT_EQ(qv::ForbiddenNameCharacters(), "\\ / : * ? \" < > | ; ,");
  // Eleven names, one for each of the eleven forbidden characters.
  for (const char* bad : {"a/b", "a\\b", "c:", "*", "?", "\"q\"", "<", ">", "|", "a;b", "a,b"}) {
    EXPECT_FALSE(qv::IsValidNameFile(bad)) << bad;
  }
  for (const char* good : {"A", "ケース 1", "a.b-c_(d)"}) EXPECT_TRUE(qv::IsValidNameFile(good)) << good;
}

TEST_F(SenkOption, FecFolderIsMadeOrReportedAndNeverSearchedElsewhere) {
  std::string error;
  EXPECT_EQ(qv::GetFecFolder(o_.dataPath, &error), Fec().string());
  // Asking for the folder also creates it, which later tests rely on before writing case files.
  EXPECT_TRUE(fs::is_directory(Fec()));
  // A file where the folder's parent should be: no folder, a reason.
  std::ofstream(dir_ / "blocked") << "x";
  // "blocked" is a regular file, so no directory can be made beneath it. Failure is an empty
  // string plus a reason that names the path.
  EXPECT_EQ(qv::GetFecFolder((dir_ / "blocked" / "site.kw5").string(), &error), "");
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
  // An empty folder name must give no cases, not a listing of the current directory.
  EXPECT_TRUE(qv::FindCaseFiles("").empty());
}

TEST_F(SenkOption, CaseListMessagesOpenAndDelete) {
  qv::SenkCaseList list;
  list.LoadCaseList(qv::GetFecFolder(o_.dataPath));
  // With an empty list, opening and deleting give the same message; the messages are compared in
  // the order of the calls.
  EXPECT_FALSE(list.Open());
  EXPECT_FALSE(list.DeleteCase());
  EXPECT_FALSE(list.NewCase());  // no cases given
  EXPECT_EQ(prompts_.MessageTexts(), (std::vector<std::string>{qv::kNoFecCaseMessage, qv::kNoFecCaseMessage,
                                                               qv::kNothingToHandOverMessage}));
  // Written B first, so that finding A at index 0 shows the list is sorted by name. The directory
  // and the text file added next must be skipped, leaving two of the four entries.
  for (const char* n : {"B", "A"}) std::ofstream(Fec() / (std::string(n) + ".fec")) << "fec";
  fs::create_directories(Fec() / "dir.fec");
  std::ofstream(Fec() / "other.txt") << "x";
  list.LoadCaseList(Fec().string());
  ASSERT_EQ(list.Cases().size(), 2u);
  EXPECT_EQ(list.Cases()[0].name, "A");
  EXPECT_TRUE(list.IsExistingCase("B"));
  EXPECT_FALSE(list.IsExistingCase("b"));
  prompts_.shown.clear();
  // Cases exist now but none is selected, so the message differs from the one for an empty list.
  EXPECT_FALSE(list.Open());
  EXPECT_FALSE(list.DeleteCase());
  EXPECT_EQ(prompts_.MessageTexts(),
            (std::vector<std::string>{qv::kChooseFecCaseMessage, qv::kChooseDeleteCaseMessage}));

  // Delete: Cancel keeps, OK deletes; a file gone meanwhile is reported
  // and its entry stays.
  list.selection = 1;
  // Answers are used up in order, one for each question: the first delete is cancelled, the second
  // goes ahead.
  prompts_.answers = {qv::IDCANCEL, qv::IDOK};
  EXPECT_FALSE(list.DeleteCase());
  EXPECT_TRUE(list.DeleteCase());
  EXPECT_EQ(prompts_.Texts(qv::PromptKind::OkCancel).back(), "B を削除してもよろしいですか？");
  EXPECT_FALSE(fs::exists(Fec() / "B.fec"));
  ASSERT_EQ(list.Cases().size(), 1u);
  fs::remove(Fec() / "A.fec");
  // B was entry 1 and is gone, so the selection has to be set again to reach A, now the only
  // entry.
  list.selection = 0;
  prompts_.answers = {qv::IDOK};
  EXPECT_FALSE(list.DeleteCase());
  EXPECT_EQ(list.Cases().size(), 1u);
  EXPECT_EQ(prompts_.Count(qv::PromptKind::Error), 1);
  list.selection = 0;
  // Opening works from the list entry: A.fec has already been removed, yet its name is still
  // handed back.
  EXPECT_TRUE(list.Open());
  EXPECT_EQ(list.GetSelectedName(), "A");
  EXPECT_FALSE(list.IsNewCase());
}

TEST_F(SenkOption, OpeningCaseAPassesItsNameAndFileWithTheWindowHidden) {
  fs::create_directories(Fec());
  std::ofstream(Fec() / "A.fec") << "fec";
  // Stands in for the list dialog: it acts on the list as a user would and returns the code the
  // dialog would close with.
  o_.showCaseList = [](qv::SenkCaseList& list) {
    list.selection = 0;
    return list.Open() ? qv::IDOK : qv::IDCANCEL;
  };
  EXPECT_TRUE(qv::RunDeformationOptionStep(o_));
  // An existing case passes its own .fec file; a new one passes the common file instead, as the
  // next test shows.
  EXPECT_EQ(Argv(), (std::vector<std::string>{"/QUENVALE", "A", (Fec() / "A.fec").string()}));
  EXPECT_TRUE(hiddenWhileRunning_);
  EXPECT_EQ(shows_, (std::vector<bool>{false, true}));
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(SenkOption, NewCaseHandsOverThePickedCaseWithFillFlagsAndWaterLeftToRight) {
  // The water level drawn from right to left.
  CShape* water = theConditionList->GetShape(kKindWaterLevel, 0);
  // Reversing the shape onto itself turns the drawing direction in place. The assertion after it
  // guards the premise, since a line already running left to right would make the export check
  // meaningless.
  water->RevCopy(water);
  ASSERT_FALSE(water->IsLeftToRight());
  o_.showCaseList = [](qv::SenkCaseList& list) { return list.NewCase() ? qv::IDOK : qv::IDCANCEL; };
  o_.showNewCase = [](qv::SenkNewCase& form) {
    EXPECT_EQ(form.GetSource(), 0);  // the active case
    form.SelectSource(1);            // another case is picked
    // Picking a source also replaces the proposed name with that of the picked case.
    EXPECT_EQ(form.name, "地震時　すべり面2");
    EXPECT_EQ(form.Rows().size(), 3u);
    form.Rows()[0].fill = true;
    form.name = "  盛土ケース \"1\" ";
    EXPECT_FALSE(form.Ok());  // quotes refused; the marks are not written yet
    // The outer spaces are trimmed before the name is handed over, so the program receives
    // "盛土ケース".
    form.name = "  盛土ケース ";
    return form.Ok() ? qv::IDOK : qv::IDCANCEL;
  };
  EXPECT_TRUE(qv::RunDeformationOptionStep(o_));
  const std::string file = (Fec() / qv::kHemloCommonFile).string();
  EXPECT_EQ(Argv(), (std::vector<std::string>{"/QUENVALE", "盛土ケース", file}));
  EXPECT_TRUE(hiddenWhileRunning_);
  EXPECT_EQ(prompts_.MessageTexts(),
            std::vector<std::string>{std::string(qv::kBadCaseNameMessage) + qv::ForbiddenNameCharacters()});
  EXPECT_EQ(Prop(0)->m_bFillLayer, 1);
  EXPECT_EQ(Prop(1)->m_bFillLayer, 0);
  EXPECT_EQ(theDataModified, 1);
  EXPECT_FALSE(water->IsLeftToRight());  // restored after the export

  CHCmnStructure s;
  std::string error;
  ASSERT_TRUE(s.ReadXMLDirect(file, &error)) << error;
  std::vector<int> fills;
  std::string slide;
  for (int i = 0; i < s.GetFeatureSize(); ++i) {
    const CHCmnFeature& f = *s.GetFeature(i);
    if (f.IsStratumPolygon()) fills.push_back(f.GetFillLayer());
    if (f.IsSlide()) slide = f.GetName();
    if (f.IsWater()) {
      // Compares the start of the first shape with the end of the last, so it holds for a water
      // line split into several shapes as well.
      const double first = s.GetAtVertex(f.GetShape(0)->GetVertexNum())->GetX();
      const double last = s.GetAtVertex(f.GetShape(f.GetShapeSize() - 1)->GetVertexNum())->GetX();
      EXPECT_LT(first, last);
    }
  }
  // Row 0 was the only one marked, so the polygons carry 1, 0, 0 in file order.
  EXPECT_EQ(fills, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(slide, "すべり面2");  // the picked case, not the active one

  // Another XML reader sees the same flags.
  const fs::path out = dir_ / "etree.txt";
  const std::string cmd =
      "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
      "print(' '.join(f.get('fill') for f in r.iter('Feature') if f.get('kind') == 'stratum-polygon'))\" '" +
      file + "' > '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(Lines(out), std::vector<std::string>{"1 0 0"});
}

TEST_F(SenkOption, NewCaseRefusalsAndAnswersThatStartNothing) {
  // Every stratum marked: refused, nothing written into the properties.
  qv::SenkNewCase form;
  CCaseArray cases;
  o_.collectCases(&cases);
  form.SetData(&cases, theConditionList, o_.activeCase);
  for (auto& r : form.Rows()) r.fill = true;
  EXPECT_FALSE(form.Ok());
  // One unmarked stratum is enough to lift the first refusal, so the next two can only come from
  // the name.
  form.Rows()[2].fill = false;
  form.name = "a/b";
  EXPECT_FALSE(form.Ok());
  form.name = " ";
  // A lone space trims to nothing and asks for a name; it is not reported as a bad character.
  EXPECT_FALSE(form.Ok());
  EXPECT_EQ(prompts_.MessageTexts(),
            (std::vector<std::string>{qv::kAllFillLayersMessage,
                                      std::string(qv::kBadCaseNameMessage) + "\\ / : * ? \" < > | ; ,",
                                      qv::kEnterCaseNameMessage}));
  EXPECT_EQ(Prop(0)->m_bFillLayer, 0);
  EXPECT_EQ(theDataModified, 0);

  // A case with no terrain polygons has no row: refused as well.
  qv::SenkNewCase empty;
  CCase bare;
  bare.Init(theConditionList);
  CCaseArray one;
  one.Add(&bare);
  empty.SetData(&one, theConditionList, &bare);
  EXPECT_TRUE(empty.Rows().empty());
  EXPECT_FALSE(empty.Ok());

  // A listed name: No to overwriting starts nothing.
  fs::create_directories(Fec());
  std::ofstream(Fec() / "A.fec") << "fec";
  o_.showCaseList = [](qv::SenkCaseList& list) { return list.NewCase() ? qv::IDOK : qv::IDCANCEL; };
  o_.showNewCase = [](qv::SenkNewCase& f) {
    f.name = "A";
    return f.Ok() ? qv::IDOK : qv::IDCANCEL;
  };
  prompts_.answers = {qv::IDNO};
  EXPECT_TRUE(qv::RunDeformationOptionStep(o_));
  EXPECT_EQ(prompts_.Texts(qv::PromptKind::YesNo).back(),
            "このケース名 「A」 はすでに使われています。\n既存のデータは上書きされますがよろしいですか？");
  EXPECT_FALSE(fs::exists(dir_ / "argv.txt"));
  // The overwrite question comes before the export, so a No leaves no common file behind either.
  EXPECT_FALSE(fs::exists(Fec() / qv::kHemloCommonFile));

  // Cancel on the form brings the list back; closing the list ends.
  o_.showNewCase = [](qv::SenkNewCase&) { return qv::IDCANCEL; };
  // False tells the caller to run the step again and so show the list once more; true means the
  // step is finished.
  EXPECT_FALSE(qv::RunDeformationOptionStep(o_));
  o_.showCaseList = [](qv::SenkCaseList&) { return qv::IDCANCEL; };
  EXPECT_TRUE(qv::RunDeformationOptionStep(o_));
  EXPECT_FALSE(fs::exists(dir_ / "argv.txt"));
}

TEST_F(SenkOption, FailuresAreReportedNotSilent) {
  // The option program missing: it is not part of this system, said in
  // Japanese with where it is looked for; the window stays.
  o_.launch.program = (dir_ / "option" / "senk").string();
  fs::create_directories(Fec());
  std::ofstream(Fec() / "A.fec") << "fec";
  o_.showCaseList = [](qv::SenkCaseList& list) {
    list.selection = 0;
    return list.Open() ? qv::IDOK : qv::IDCANCEL;
  };
  EXPECT_TRUE(qv::RunDeformationOptionStep(o_));
  ASSERT_EQ(prompts_.Count(qv::PromptKind::Error), 1);
  const std::string missing = prompts_.Texts(qv::PromptKind::Error)[0];
  EXPECT_NE(missing.find(o_.launch.program), std::string::npos);
  EXPECT_NE(missing.find("このシステムには含まれていません"), std::string::npos) << missing;
  EXPECT_EQ(missing.find("No such file"), std::string::npos) << missing;
  // The missing program is noticed before the window is hidden, so there is no flicker and nothing
  // to restore.
  EXPECT_TRUE(shows_.empty());
  // A program that is there but may not run: the reason in Japanese.
  prompts_.shown.clear();
  fs::create_directories(dir_ / "option");
  std::ofstream(dir_ / "option" / "senk") << "#!/bin/sh\n";
  // Readable and writable but not executable, so the file is found and the start itself is denied.
  fs::permissions(dir_ / "option" / "senk", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(qv::RunDeformationOptionStep(o_));
  ASSERT_EQ(prompts_.Count(qv::PromptKind::Error), 1);
  const std::string denied = prompts_.Texts(qv::PromptKind::Error)[0];
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the message.
  EXPECT_EQ(denied.rfind("変形解析プログラムを起動できませんでした。\n" + o_.launch.program + "\n", 0), 0u)
      << denied;
  EXPECT_NE(denied.find("アクセスが拒否されました"), std::string::npos) << denied;
  EXPECT_TRUE(shows_.empty());

  // The fec folder cannot be made: said once for the list, again for a
  // new case, and nothing runs.
  prompts_.shown.clear();
  std::ofstream(dir_ / "blocked") << "x";
  o_.dataPath = (dir_ / "blocked" / "site.kw5").string();
  o_.showCaseList = [](qv::SenkCaseList& list) {
    EXPECT_TRUE(list.Cases().empty());
    return list.NewCase() ? qv::IDOK : qv::IDCANCEL;
  };
  o_.showNewCase = [](qv::SenkNewCase& f) { return f.Ok() ? qv::IDOK : qv::IDCANCEL; };
  EXPECT_TRUE(qv::RunDeformationOptionStep(o_));
  const auto errors = prompts_.Texts(qv::PromptKind::Error);
  // The first error comes from loading the list, the second from the new case, which still needs
  // somewhere to write its file.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].rfind(qv::kIntermediateFileMessage, 0), 0u) << errors[1];
  EXPECT_TRUE(shows_.empty());
}

}  // namespace
