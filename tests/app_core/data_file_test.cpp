// The main data file: round trips in every version written, what each
// older version leaves out, refused headers and damaged files, saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "app/core/data_file.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/base/archive.h"
#include "lib/base/cp932.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/planning/seepage/seepage_state.h"
#include "sample_site.h"

namespace {

using filetest::OpenSite;
using Bytes = std::vector<std::uint8_t>;

// Keeps the installed cases in site_ and gives the tests three steps: Write turns the site in
// force into bytes, Read parses bytes without installing anything, and Open parses and installs.
// The split lets a test check that a read which does not succeed, or is never installed, leaves
// the globals alone.
class DataFileTest : public ::testing::Test {
 protected:
  // What a test installs also sits in process-wide globals, which would otherwise carry over into
  // the next test.
  void TearDown() override { filetest::ResetAppState(site_); }

  // Takes a new snapshot on each call, so an edit made between two calls shows up in the second
  // result.
  Bytes Write(int version) { return qv::WriteDataFileBytes(version, site_.Snapshot()); }

  // The bytes come from memory and the path is not opened; it is there for the messages that
  // several tests compare word for word. A loaded site stays inside the outcome until someone
  // installs it.
  qv::ReadOutcome Read(const Bytes& bytes) {
    CArchive ar(CArchive::Mode::Load, bytes);
    return qv::ReadDataFile(ar, "/data/site.kw5");
  }

  // Reads the bytes and puts the site in force, as File Open does.
  void Open(const Bytes& bytes) {
    qv::ReadOutcome r = Read(bytes);
    // A fatal assertion leaves only this helper, not the test that called it. The caller goes on
    // with the old site, which is why some tests assert the case count before they index the
    // cases.
    ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
    // Destroys the old cases before the install call runs. The assignment alone would destroy them
    // only after that call had returned.
    site_.cases.clear();
    site_.cases = qv::InstallLoadedSite(std::move(r.site));
  }

  OpenSite site_;
};

// Everything that a read must leave alone when it does not succeed.
struct InForce {
  // The member initialisers take the snapshot at construction, so an InForce has to be declared
  // after the test's setup and before its first read.
  CConditionList* list = theConditionList;
  // The name is copied because an equal pointer would not show that the list behind it had been
  // altered. Without a list it stays empty and is not compared.
  std::string siteName = theConditionList ? theConditionList->m_strSiteName : "";
  int version = theDocVersion;
  int libVersion = QklvGetDocVer();
  qv::FileStatics statics = qv::FileStatics::Capture();
  int results = GetCalcResultCount();
  int flowSteps = GetSafetyFlow()->GetSize();
  qv::PictureSettings picture = thePictureSettings;

  void ExpectUnchanged() const {
    EXPECT_EQ(theConditionList, list);
    if (list) {
      EXPECT_EQ(theConditionList->m_strSiteName, siteName);
    }
    EXPECT_EQ(theDocVersion, version);
    EXPECT_EQ(QklvGetDocVer(), libVersion);
    EXPECT_TRUE(qv::FileStatics::Capture() == statics);
    EXPECT_EQ(GetCalcResultCount(), results);
    EXPECT_EQ(GetSafetyFlow()->GetSize(), flowSteps);
    EXPECT_TRUE(thePictureSettings == picture);
  }
};

// Version 300 also brings a development-version warning, but its status is still Loaded, so Open
// accepts it.
constexpr int kVersions[] = {412, 391, 375, 370, 350, 302, 300, 200, 104};

// Equal bytes show that nothing the file holds is lost or altered on the way in and out. A field
// that is neither written nor read would go unnoticed here; the tests below look at the values
// themselves.
TEST_F(DataFileTest, WriteReadWriteGivesTheSameBytesInEveryVersion) {
  for (int version : kVersions) {
    SCOPED_TRACE(version);
    // Installed again in each round, because the previous Open left only what that round's version
    // can store.
    filetest::InstallFullSite(site_);
    const Bytes first = Write(version);
    Open(first);
    // The version in force becomes the file's own, in both the application and the library.
    EXPECT_EQ(theDocVersion, version);
    EXPECT_EQ(QklvGetDocVer(), version);
    EXPECT_EQ(Write(version), first);
  }
}

TEST_F(DataFileTest, CurrentVersionKeepsEverything) {
  filetest::InstallFullSite(site_);
  // The expected values are copied out now, since the reset below discards the site they come
  // from.
  const qv::FileStatics statics = qv::FileStatics::Capture();
  const qv::PictureSettings picture = thePictureSettings;
  const CArcCase arc = *site_.cases[2].arc;
  const CTansuiArc tansui = *site_.cases[1].tansui;
  const Bytes bytes = Write(412);
  filetest::ResetAppState(site_);
  // With other data in force, a part that the reader skipped would show the sample's value and not
  // pass by chance on what was left behind.
  filetest::InstallSampleSite(site_);  // a different site in force

  Open(bytes);
  ASSERT_EQ(site_.cases.size(), 3u);
  EXPECT_EQ(site_.cases[0].kase->m_nInputScreen, 1);
  EXPECT_EQ(site_.cases[2].kase->GetCaseName(), "地震時　すべり面2");
  EXPECT_TRUE(*site_.cases[2].arc == arc);
  EXPECT_EQ(site_.cases[2].arc->m_dCrackDepth, 1.75);
  EXPECT_EQ(site_.cases[2].arc->GetRepeatList(), theRepeatList);
  EXPECT_TRUE(*site_.cases[1].tansui == tansui);
  // The impounded-water levels come back with their results and deciding arcs.
  const CTansui& level = site_.cases[1].tansui->GetData().GetArrayUp().at(0);
  EXPECT_EQ(level.m_nMinFs, 1);
  EXPECT_DOUBLE_EQ(level.m_dMinFs, 1.2);
  EXPECT_EQ(site_.cases[1].tansui->GetFallMethod(), 1);
  // Fatal, because the next line dereferences the result.
  ASSERT_NE(theTaisakukou->GetModeData(40), nullptr);
  EXPECT_EQ(theTaisakukou->GetModeData(40)->bytes.size(), 4u);
  EXPECT_EQ(Seepage(*theTaisakukou).m_sause.m_strCaption, "降雨時");
  EXPECT_EQ(Seepage(*theTaisakukou).m_sause.m_stages.size(), 1u);
  EXPECT_TRUE(qv::FileStatics::Capture() == statics);
  EXPECT_TRUE(thePictureSettings == picture);
  EXPECT_EQ(theMoridokouHantei->m_strSiteName, "盛土工事Ａ");
  EXPECT_EQ(theConditionList->GetFitWtoG(), 1);
  EXPECT_EQ(theConditionList->GetHMax(), 0);
  EXPECT_EQ(GetCalcResultCount(), 2);
  EXPECT_EQ(GetSafetyFlow()->GetSize(), 2);
  EXPECT_EQ(GetSafetyFlow()->GetAt(1)->comment, "対策後");
}

// The shapes a case keeps of its composition are not in the file: reading
// enters them again, with the file's water-fitting setting.
TEST_F(DataFileTest, ReadingEntersTheCasesCutSlipSurfacesAndFittedWaterLevels) {
  filetest::InstallFullSite(site_);  // FitWtoG 1
  // The water level rises above the terrain on the right.
  theConditionList->GetShape(kKindWaterLevel, 0)->SetAt(2, CDPoint(70, 20));
  const Bytes bytes = Write(412);
  // Switched off after writing, so the fitted water levels expected below can come only from the
  // setting stored in the file.
  theConditionList->SetFitWtoG(0);
  Open(bytes);
  ASSERT_EQ(site_.cases.size(), 3u);
  const CCase& input = *site_.cases[0].kase;
  // Case 0 is the input screen, which gets no cut slip surface and no fitted water level.
  EXPECT_EQ(input.GetCutSlideFace(), nullptr);
  EXPECT_EQ(input.GetFitWaterLevel(), nullptr);
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    const CCase& c = *site_.cases[i].kase;
    const CShape* slide = c.GetActiveShape(kKindSlideFace, theConditionList);
    ASSERT_NE(c.GetCutSlideFace(), nullptr);
    EXPECT_EQ(c.GetCutSlideFace()->GetName(), slide->GetName());
    // Both slip surfaces end on the terrain: nothing is cut off.
    EXPECT_EQ(c.GetCutSlideFace()->Points(), slide->Points());
    const CSpWaterLevel* water = c.GetFitWaterLevel();
    ASSERT_NE(water, nullptr);
    const CShape* terrain = c.GetActiveShape(kKindTopograph, theConditionList);
    // The small tolerance absorbs rounding in the terrain height interpolated at each x.
    for (const CDPoint& p : water->Points()) EXPECT_LE(p.y, terrain->GetY(p.x) + 1e-9);
    // The fitted line ends at 15, below the 20 given to the raised point.
    EXPECT_EQ(water->GetAt(water->GetSize() - 1)->y, 15);
  }
  // The bytes still match, so the fitted level has not replaced the entered one: the raised point
  // is written out as it was entered.
  EXPECT_EQ(Write(412), bytes);
}

// What each older version leaves out: those parts come back as a new site
// has them (the picture settings as they were in force).
TEST_F(DataFileTest, OlderVersionsLeaveOutTheirFields) {
  // A true flag means that a file of this version carries the part. Going up the versions, flags
  // only turn on: 302 adds fields11to12 to what 200 has, and 375 adds flow and picture.
  struct Row {
    int version;
    bool tansui, fields11to12, fields13to14, checkSheet, flow, picture;
  };
  const Row rows[] = {
      {104, false, false, false, false, false, false}, {200, true, false, false, false, false, false},
      {302, true, true, false, false, false, false},   {375, true, true, false, false, true, true},
      {412, true, true, true, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version);
    filetest::InstallFullSite(site_);
    const Bytes bytes = Write(row.version);
    filetest::ResetAppState(site_);
    filetest::InstallSampleSite(site_);
    thePictureSettings.SetPath("in force");
    Open(bytes);

    const CMoridokouHantei fresh;
    // Each check compares "has the full site's value" with the flag, so a false flag also proves
    // that the value did not slip in from elsewhere.
    EXPECT_EQ(site_.cases[1].tansui->IsResult() > 0, row.tansui);
    EXPECT_EQ(CCase::GetQuakeKaju() == 1, row.fields11to12);
    EXPECT_EQ(CCase::GetAnchorCondition(5) == 6.5, row.fields11to12);
    EXPECT_EQ(CCase::GetGalUnit() == 981.0, row.fields13to14);
    EXPECT_EQ(CCase::GetKyMinusTo0() == 1, row.fields13to14);
    // Without a stored check sheet, the one in force must equal a newly constructed one.
    EXPECT_EQ(theMoridokouHantei->IsDifferent(fresh) != 0, row.checkSheet);
    EXPECT_EQ(GetSafetyFlow()->GetSize() == 2, row.flow);
    // The flag is negated here: the path set before reading survives exactly when the file has no
    // picture settings.
    EXPECT_EQ(thePictureSettings.path == "in force", !row.picture);
    // Always present.
    EXPECT_EQ(GetCalcResultCount(), 2);
    EXPECT_EQ(CCase::GetGanmaW(), 9.81);
    EXPECT_EQ(CSliceList::m_regDist, 2.5);
    EXPECT_EQ(CSpSlideFace::stretchTypeTail, 1);
    EXPECT_EQ(site_.cases[2].arc->GetResultKind(), CArcCase::kPlainSearch);
  }
}

TEST_F(DataFileTest, RefusedHeaderKeepsTheSiteAndTheVersionInForce) {
  filetest::InstallFullSite(site_);
  Bytes newer = Write(412);
  // The file starts with the version as two bytes, low byte first: 413 is 0x019D, so 0x9D and then
  // 0x01.
  newer[0] = 413 & 0xFF;
  newer[1] = 413 >> 8;
  Bytes wrongMagic = Write(412);
  wrongMagic[5] = 'X';
  // Differs from both 412 and 413, so a version left behind by a refused read would be noticed.
  theDocVersion = 302;  // the site in force came from a version-302 file
  QklvSetDocVer(302);
  const InForce before;
  for (const Bytes* bytes : {&newer, &wrongMagic}) {
    qv::ReadOutcome r = Read(*bytes);
    EXPECT_EQ(r.status, qv::ReadStatus::Refused);
    EXPECT_EQ(r.message,
              "'/data/site.kw5'を開くことができません。\nQuenvaleが読み込めるﾌｧｲﾙ形式ではありません。");
    EXPECT_EQ(r.site, nullptr);
    before.ExpectUnchanged();
  }
}

TEST_F(DataFileTest, ZeroLengthFileIsANewSiteAndDevelopmentVersionsWarn) {
  EXPECT_EQ(Read({}).status, qv::ReadStatus::NewSite);

  filetest::InstallSampleSite(site_);
  // The warning does not stop the load: 300 and 301 return a site with one warning, 302 returns it
  // with none.
  for (int version : {300, 301, 302}) {
    qv::ReadOutcome r = Read(Write(version));
    EXPECT_EQ(r.status, qv::ReadStatus::Loaded);
    if (version == 302) {
      EXPECT_TRUE(r.warnings.empty());
    } else {
      ASSERT_EQ(r.warnings.size(), 1u);
      EXPECT_EQ(r.warnings[0],
                "このファイル '/data/site.kw5' は開発中バージョンのものです。\n"
                "最低一度はデータ保存を行ってください。");
    }
  }
}

TEST_F(DataFileTest, JapaneseNamesAndLongPicturePathsSurvive) {
  filetest::InstallSampleSite(site_);
  // ① and № belong to CP932 but not to the basic JIS X 0208 set, and ～ is a character that
  // conversion tables map differently. The case name below adds half-width katakana, which take
  // one byte each.
  theConditionList->m_strSiteName = "急傾斜地①～崩壊対策（№２）";
  site_.cases[1].kase->SetCaseName("ｹｰｽ①　常時～");
  // The loop ends at 403 UTF-8 bytes (1 + 67 × 6), which are 269 bytes in CP932. That is more than
  // the 259 kept in the next test, so SetPath has to shorten it.
  std::string longPath = "/";
  while (longPath.size() < 400) longPath += "断面";  // 3 UTF-8 bytes, 2 in CP932
  thePictureSettings.SetPath(longPath);
  // The limit counts CP932 bytes, not the UTF-8 bytes held in memory.
  EXPECT_LE(qv::Cp932Length(thePictureSettings.path), qv::PictureSettings::kMaxPathBytes);
  // The shortened path is the one to compare with, since the full one is already gone before the
  // file is written.
  const std::string picturePath = thePictureSettings.path;

  Open(Write(412));
  EXPECT_EQ(theConditionList->m_strSiteName, "急傾斜地①～崩壊対策（№２）");
  EXPECT_EQ(site_.cases[1].kase->GetCaseName(), "ｹｰｽ①　常時～");
  EXPECT_EQ(thePictureSettings.path, picturePath);
}

TEST_F(DataFileTest, OverlongStoredPictureIsCutToTheBuffer) {
  // A file written by another program may hold a longer path.
  CArchive ar(CArchive::Mode::Store);
  ar.WriteString(std::string(600, 'a'));
  // Order and widths must match what LoadPictureSettings reads: the string, two 16-bit and two
  // 32-bit integers, one double, then eight more doubles.
  ar << std::uint16_t{1} << std::uint16_t{2} << std::int32_t{3} << std::int32_t{4} << 5.0;
  for (int i = 0; i < 8; ++i) ar << 1.0;
  CArchive in(CArchive::Mode::Load, ar.TakeBytes());
  const qv::PictureSettings s = qv::LoadPictureSettings(in);
  EXPECT_EQ(s.path, std::string(259, 'a'));
  // A correct value here shows that the reader stepped over all 600 stored characters, not just
  // the 259 it kept.
  EXPECT_EQ(s.paramDouble, 5.0);
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(DataFileTest, EveryTruncationIsRefusedAndChangesNothing) {
  filetest::InstallFullSite(site_);
  const Bytes bytes = Write(412);
  const InForce before;
  // Starts at 1 because zero bytes are read as a new site, not as damage.
  for (std::size_t n = 1; n < bytes.size(); ++n) {
    const qv::ReadOutcome r = Read(Bytes(bytes.begin(), bytes.begin() + n));
    // Only "not Loaded" is asked for, as a cut inside the header may be reported differently from
    // one further on.
    ASSERT_NE(r.status, qv::ReadStatus::Loaded) << n;
    ASSERT_FALSE(r.message.empty());
  }
  before.ExpectUnchanged();
  // Half the file includes the whole header, so the status is Failed and not Refused.
  const qv::ReadOutcome r = Read(Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2));
  EXPECT_EQ(r.status, qv::ReadStatus::Failed);
  EXPECT_EQ(r.message,
            "'/data/site.kw5'を読み込めませんでした。\nファイルが壊れているか、途中で切れています。\n"
            "開いていたデータはそのまま残っています。");
}

// A coordinate or value that no entry could give (NaN, an infinity, a
// magnitude past the no-value sentinel) marks the file as damaged; the
// sentinel itself, in either sign, is an empty field.
TEST_F(DataFileTest, NonFiniteAndAbsurdValuesAreRefusedAsDamage) {
  filetest::InstallSampleSite(site_);
  CCase* kase = site_.cases.at(1).kase.get();
  // Distinct values at distinct places, found again in the bytes.
  struct Place {
    const char* what;
    double marker;
    std::function<void(double)> set;
  };
  // Each entry sets one field in the site in force. The markers are all different, so each can be
  // traced to its own place in the file.
  const std::vector<Place> places = {
      {"terrain point", 1234.5678,
       [](double v) { theConditionList->GetShape(kKindTopograph, 0)->GetAt(1)->x = v; }},
      {"water level point", 2345.6789,
       [](double v) { theConditionList->GetShape(kKindWaterLevel, 0)->GetAt(0)->y = v; }},
      {"load", 3456.789,
       [](double v) {
         static_cast<CSpOverLoad*>(theConditionList->GetShape(kKindOverLoad, 0))->m_dLoad = v;
       }},
      {"stratum cohesion", 4567.891,
       [](double v) { theConditionList->GetStratumProp(0)->SetValue(CStratumProp::kC, v); }},
      {"seismic coefficient", 5678.912, [kase](double v) { kase->m_dKh = v; }},
  };
  for (const Place& p : places) p.set(p.marker);
  const Bytes clean = Write(412);
  const InForce before;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Place& p : places) {
    // The search relies on the archive storing a double as the same eight bytes that it has in
    // memory.
    std::uint8_t pattern[8];
    std::memcpy(pattern, &p.marker, 8);
    const auto at = std::search(clean.begin(), clean.end(), pattern, pattern + 8);
    ASSERT_NE(at, clean.end()) << p.what;
    // The marker must occur just once; otherwise the patch below could hit a different field.
    ASSERT_EQ(std::search(at + 1, clean.end(), pattern, pattern + 8), clean.end()) << p.what;
    struct Row {
      double value;
      bool refused;
    };
    // The last rows pin the limit: 1e33 is refused, while 9e32 in either sign still loads.
    for (const Row& row : {Row{nan, true}, Row{inf, true}, Row{-inf, true}, Row{1e308, true},
                           Row{-1e308, true}, Row{1e33, true}, Row{-9e32, false}, Row{9e32, false}}) {
      SCOPED_TRACE(std::string(p.what) + " = " + std::to_string(row.value));
      Bytes bad = clean;
      // Overwrites eight bytes in place, so the length and everything around the value stay intact
      // and only the value can cause a refusal.
      std::memcpy(&bad[static_cast<std::size_t>(at - clean.begin())], &row.value, 8);
      qv::ReadOutcome r = Read(bad);
      if (row.refused) {
        EXPECT_EQ(r.status, qv::ReadStatus::Failed);
        EXPECT_EQ(r.message, qv::MessageDamaged("/data/site.kw5"));
        before.ExpectUnchanged();
      } else {
        EXPECT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
      }
    }
  }
}

// What memory holds past the sentinel ("no value" there too) is written as
// the sentinel, so every file the program writes opens again.
TEST_F(DataFileTest, AbsurdValuesInMemoryAreWrittenAsNoValue) {
  filetest::InstallSampleSite(site_);
  // The same kind of value patched into the bytes is refused above; set in memory it passes
  // through the writer, which replaces it.
  theConditionList->GetShape(kKindTopograph, 0)->GetAt(1)->x = 1e300;
  Open(Write(412));
  EXPECT_EQ(theConditionList->GetShape(kKindTopograph, 0)->GetAt(1)->x, qv::kNoValue);
}

TEST_F(DataFileTest, RandomByteChangesAreReadOrRefusedSafely) {
  filetest::InstallFullSite(site_);
  const Bytes bytes = Write(412);
  const InForce before;
  // The fixed seed makes every run damage the same bytes. Plain remainders are used below because
  // the standard leaves the results of its distributions to each library.
  std::mt19937 rng(20240611);
  int loaded = 0;
  for (int i = 0; i < 3000; ++i) {
    Bytes damaged = bytes;
    // One to four changes per round; two may land on the same byte.
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int c = 0; c < changes; ++c) {
      const std::size_t at = rng() % damaged.size();
      // Every third round writes 0xFF, which pushes counts and lengths to extremes. A random byte
      // may equal the old one, so a round can leave the file undamaged.
      damaged[at] = (i % 3 == 0) ? 0xFF : static_cast<std::uint8_t>(rng());
    }
    qv::ReadOutcome r = Read(damaged);
    if (r.status == qv::ReadStatus::Loaded) {
      ++loaded;
      // A site that was read can be written again.
      CArchive ar(CArchive::Mode::Store);
      qv::SiteSnapshot s;
      // The snapshot takes plain pointers into r.site, which must stay alive until the write is
      // done.
      s.list = r.site->list.get();
      for (auto& c : r.site->cases) s.cases.push_back({c.kase.get(), c.arc.get(), c.tansui.get()});
      qv::WriteDataFile(ar, r.site->version, s);
    }
  }
  // Holds for the rounds that loaded too, because none of those sites was installed.
  before.ExpectUnchanged();
  // Guards against a reader that passes simply by refusing everything.
  EXPECT_GT(loaded, 0);  // changes inside values still read
}

TEST_F(DataFileTest, FailedSaveLeavesThePreviousFileAsItWas) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(QV_BINARY_DIR) / "data_file_test_save";
  // Clears what an earlier, interrupted run may have left.
  fs::remove_all(dir);
  fs::create_directories(dir);
  filetest::InstallSampleSite(site_);
  // A name that fits the folder (250 of the 255 bytes a name may have) but
  // leaves no room for the temporary file's longer name, whatever digits
  // the process id has: writing the temporary file fails.
  const fs::path target = dir / (std::string(246, 'k') + ".kw5");
  const Bytes before = Write(412);
  {
    // The inner block closes the stream, so the whole file is on disk before the save is tried.
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
    ASSERT_TRUE(out.good());
  }

  // Makes the new content differ from the old, so that a save which overwrote the target would
  // show in the byte comparison.
  theConditionList->m_strSiteName = "変更後";
  const std::string msg = qv::SaveDataFile(target, 412, site_.Snapshot());
  EXPECT_NE(msg.find("に保存できませんでした。"), std::string::npos) << msg;
  EXPECT_NE(msg.find("以前のファイルはそのまま残っています。"), std::string::npos);
  EXPECT_EQ(CArchive::LoadFile(target).Bytes(), before);
  // A folder that does not exist: there was no previous file to keep.
  const std::string none = qv::SaveDataFile(dir / "none" / "a.kw5", 412, site_.Snapshot());
  EXPECT_NE(none.find("に保存できませんでした。"), std::string::npos) << none;
  // The message must not speak of an earlier file when there was none.
  EXPECT_EQ(none.find("以前のファイル"), std::string::npos) << none;
  EXPECT_NE(none.find("ファイルは作られていません。"), std::string::npos) << none;
  fs::remove_all(dir);
}

TEST_F(DataFileTest, SaveThenReadFromDisk) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(QV_BINARY_DIR) / "data_file_test_disk.kw5";
  filetest::InstallFullSite(site_);
  // An empty message means that the save succeeded.
  ASSERT_EQ(qv::SaveDataFile(path, 412, site_.Snapshot()), "");
  const Bytes written = Write(412);
  qv::ReadOutcome r = qv::ReadDataFile(path);
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded);
  fs::remove(path);
  // A missing file is a failure with its own message, unlike an existing file of zero length,
  // which is a new site.
  qv::ReadOutcome missing = qv::ReadDataFile(path);
  EXPECT_EQ(missing.status, qv::ReadStatus::Failed);
  EXPECT_EQ(missing.message, qv::MessageCannotOpen(path.string()));
  // The site was read completely into memory, so it can be installed although its file has been
  // deleted.
  site_.cases = qv::InstallLoadedSite(std::move(r.site));
  EXPECT_EQ(Write(412), written);
}

}  // namespace
