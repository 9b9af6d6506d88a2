// The countermeasure section of the data file: the groundwater study's
// record and records of unknown kinds survive a save, older sections and
// older-version saves are empty, cases are bound by name after reading, and
// a damaged section (truncated, mutated, framed wrong) is refused naming the
// section, never read past or crashed on.
#include <gtest/gtest.h>

#include <random>

#include "lib/base/archive.h"
#include "lib/planning/taisakukou.h"
#include "taisaku_section_io.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/planning/groundwater/groundwater_state.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "lib/planning/observation_dates/observation_dates_state.h"
#include "lib/planning/piles/piles_state.h"
#include "lib/planning/road/road_state.h"
#include "lib/planning/uplift/uplift_state.h"

namespace qv {
namespace {

// Sets values unlike their neighbours so that a field lost or swapped on reading shows. It stores
// the case's name but leaves m_pCase unset, because binding is tested apart from reading.
void FillGroundWater(CTaisakukou& t) {
  CGroundWaterData& d = Groundwater(t).m_groundWater;
  d.m_strCaseName = "ケース1";
  d.m_nCalcMode = 1;
  d.m_dLower[0] = 0;
  d.m_dLower[1] = 2;
  d.m_dLower[2] = 0.5;
  d.m_dX1 = 1, d.m_dY1 = 2, d.m_dX2 = 30, d.m_dY2 = 4;
  // The third level is the kNoValue marker, which has to come back as the marker and not as 0 or a
  // real level.
  d.m_dLevel[0] = 10, d.m_dLevel[1] = 8, d.m_dLevel[2] = kNoValue;
  d.m_nShift = CGroundWaterData::kExtend;
  auto row = std::make_unique<CGroundWaterRow>();
  row->m_dLevel = 10;
  row->m_dFsN = 1.234;
  row->m_dPrN = 56.5;
  row->m_strReason = "すべり面が地表と交わりません";
  d.m_rows1.push_back(std::move(row));
  d.m_rows1.emplace_back();  // a row not computed
  // The other list gets one row that exists but holds only defaults, unlike the null row above.
  // The lists differ in length, 2 and 1, so exchanging them would be noticed.
  d.m_rows0.push_back(std::make_unique<CGroundWaterRow>());
}

// Fills just one element of each array, so a test can also check that the untouched ones come back
// with their defaults.
void FillRoad(CKiriMoriData& d) {
  d.m_strCaseName = "ケース1";
  d.m_nMethod = 1;
  d.m_slopes[7] = {1.5, 5, 1, 0.02, 3, 1};
  d.m_centre[1].m_dLength[0] = 3.5;
  d.m_centre[1].m_dRange[2] = 0.5;
  d.m_nToe = 3, d.m_nHead = 1;
  d.m_dToeAngle = 30;
  d.m_strFillName = "盛土";
  d.m_dFillGammaT = 19;
  d.m_rows[1].push_back(std::make_unique<CKiriMoriRow>());
  // A null row between reading and writing must keep its place: the list has to come back with two
  // entries, the second one null.
  d.m_rows[1].push_back(nullptr);
  d.m_rows[1][0]->m_dCut = 12.5;
  d.m_rows[1][0]->m_strReason = "法面が地形に届きません";
}

TEST(TaisakuSection, RecordsSurviveTheFileAndCasesRebindByName) {
  CTaisakukou t;
  FillGroundWater(t);
  // Such a record is carried as its layout number and raw bytes, here 2 and {9, 8, 7}, and both
  // must come back equal.
  t.SetModeData(40, {2, {9, 8, 7}});  // a kind this program does not know
  const auto bytes = Save(t);
  // Eight bytes are the section's head: a four-byte layout version and a four-byte count of the
  // bytes that follow. Numbers are stored low byte first, so version 1 shows in byte 0.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes[0], 1);  // the layout version

  CTaisakukou back;
  ASSERT_EQ(Load(back, bytes), "");
  const CGroundWaterData& d = Groundwater(back).m_groundWater;
  EXPECT_EQ(d.m_strCaseName, "ケース1");
  EXPECT_EQ(d.m_nCalcMode, 1);
  EXPECT_EQ(d.m_nShift, CGroundWaterData::kExtend);
  EXPECT_EQ(d.m_dLower[2], 0.5);
  EXPECT_EQ(d.m_dY2, 4);
  EXPECT_EQ(d.m_dLevel[2], kNoValue);
  ASSERT_EQ(d.m_rows1.size(), 2u);
  ASSERT_NE(d.m_rows1[0], nullptr);
  EXPECT_EQ(d.m_rows1[0]->m_dFsN, 1.234);
  // FillGroundWater never set this field, so the default marker has to survive as well as the
  // computed values.
  EXPECT_EQ(d.m_rows1[0]->m_dFsE, kNoValue);
  EXPECT_EQ(d.m_rows1[0]->m_strReason, "すべり面が地表と交わりません");
  EXPECT_EQ(d.m_rows1[1], nullptr);
  EXPECT_EQ(d.m_rows0.size(), 1u);
  ASSERT_NE(back.GetModeData(40), nullptr);
  EXPECT_EQ(*back.GetModeData(40), (CTaisakukou::ModeData{2, {9, 8, 7}}));
  // The file holds only the case's name, so the pointer stays null until RebindCases looks the
  // name up.
  EXPECT_EQ(d.m_pCase, nullptr);
  EXPECT_EQ(Save(back), bytes);  // a file saved unedited keeps its bytes

  // Bound by name; a case that is gone leaves the record with its name.
  CCase kase;
  back.RebindCases([&](const std::string& name) { return name == "ケース1" ? &kase : nullptr; });
  EXPECT_EQ(Groundwater(back).m_groundWater.m_pCase, &kase);
  back.RebindCases([](const std::string&) { return nullptr; });
  EXPECT_EQ(Groundwater(back).m_groundWater.m_pCase, nullptr);
  EXPECT_EQ(Groundwater(back).m_groundWater.m_strCaseName, "ケース1");
}

TEST(TaisakuSection, EmptyAndOlderSectionsAreTheSingleZero) {
  CTaisakukou empty;
  // An object with nothing to save writes four zero bytes alone, without the byte count that
  // follows a non-zero layout.
  EXPECT_EQ(Save(empty), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  CTaisakukou t;
  FillGroundWater(t);
  {
    // The document version is global state. It is put back below, or the tests that run afterwards
    // would save as version 375 too.
    const int was = QklvGetDocVer();
    QklvSetDocVer(375);
    EXPECT_EQ(Save(t), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    QklvSetDocVer(was);
  }
  // The object is filled before the empty section is read, so the count of 0 shows that loading
  // drops what was there and does not merely find nothing.
  CTaisakukou back;
  FillGroundWater(back);
  back.SetModeData(40, {1, {1}});
  EXPECT_EQ(Load(back, {0, 0, 0, 0}), "");
  EXPECT_EQ(back.GetModeDataCount(), 0);
}

// Builds a section by hand, so that tests can frame it wrongly. The count is in bytes, not
// records: one record without data gives 12 bytes, and the section is then 8 + 12 = 20 bytes long.
std::vector<std::uint8_t> Section(std::int32_t layout, const std::vector<std::uint8_t>& records) {
  CArchive ar(CArchive::Mode::Store);
  ar << layout << static_cast<std::uint32_t>(records.size());
  if (!records.empty()) ar.Write(records.data(), records.size());
  return ar.TakeBytes();
}

// A record is a 12-byte head (kind, layout, byte count) and then its data. The count starts at
// offset 8, which the tests below rely on when they alter it.
std::vector<std::uint8_t> Record(std::int32_t kind, std::int32_t layout,
                                 const std::vector<std::uint8_t>& bytes) {
  CArchive ar(CArchive::Mode::Store);
  ar << kind << layout << static_cast<std::uint32_t>(bytes.size());
  if (!bytes.empty()) ar.Write(bytes.data(), bytes.size());
  return ar.TakeBytes();
}

// Takes the first part by value, so the caller's vector is left as it was.
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A record whose byte count runs past the section's end.
std::vector<std::uint8_t> LongRecord() {
  // The record is 14 bytes long with a count of 2. Raising the count to 9 claims 7 bytes more than
  // exist, while Section still counts the true 14, so the fault lies in the record alone.
  auto r = Record(40, 1, {1, 2});
  r[8] = 9;
  return r;
}

TEST(TaisakuSection, MalformedSectionsAreRefusedNamingTheSection) {
  CTaisakukou good;
  FillGroundWater(good);
  const auto bytes = Save(good);
  // Leaves out the eight-byte section head, which Section writes anew with a count that fits the
  // altered record.
  const std::vector<std::uint8_t> gwRecord(bytes.begin() + 8, bytes.end());
  std::vector<std::uint8_t> leftOver = gwRecord;
  // Count and data grow together, so the framing stays consistent and only the reader of the
  // record's fields can find the spare byte.
  leftOver[8] += 1;  // the record's byte count one more than its fields
  leftOver.push_back(0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"negative layout", Section(-1, {})},
      {"newer layout", Section(2, {})},
      {"byte count beyond the file", Cat(Section(1, {}), {}) /* patched below */},
      {"kind out of range", Section(1, Record(65, 1, {}))},
      {"negative kind", Section(1, Record(-1, 1, {}))},
      {"kind twice", Section(1, Cat(Record(40, 1, {}), Record(40, 1, {})))},
      {"record layout 0", Section(1, Record(40, 0, {}))},
      {"known kind of a newer layout", Section(1, Record(3, 2, {}))},
      {"record longer than the section", Section(1, LongRecord())},
      {"truncated record head", Section(1, {3, 0, 0, 0, 1})},
      {"known record with bytes over", Section(1, leftOver)},
      {"known record cut short", Section(1, Record(3, 1, {0, 0}))},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> b = c.bytes;
    // Byte 4 is the low byte of the section's count, after the four-byte layout. The count becomes
    // 50 with nothing behind it; the change is made on a copy because the table is const.
    if (std::string(c.what) == "byte count beyond the file") b[4] = 50;
    CTaisakukou t;
    const std::string why = Load(t, b);
    EXPECT_NE(why.find("countermeasure data (field 5)"), std::string::npos) << c.what << ": " << why;
  }
}

// Every truncation and many random byte changes of a full section read
// cleanly or are refused naming the section; nothing is read past its end.
TEST(TaisakuSectionFuzz, TruncationsAndMutationsAreRefusedOrRead) {
  CTaisakukou good;
  FillGroundWater(good);
  good.SetModeData(40, {1, {1, 2, 3}});
  // The uplift and pile-range records too, rows and a gap included.
  Uplift(good).m_haneage.m_strCaseName = "ケース1";
  Uplift(good).m_haneage.m_rows[0].push_back(std::make_unique<CHaneageRow>());
  Uplift(good).m_haneage.m_rows[0][0]->m_dFsN = 1.25;
  Piles(good).m_kuiTeikou.m_strCaseName = "ケース1";
  Piles(good).m_kuiTeikou.m_dX[1] = 7.5;
  Piles(good).m_kuihani.m_strCaseName = "ケース1";
  Piles(good).m_kuihani.m_rows[1].push_back(std::make_unique<CKuihaniRow>());
  Piles(good).m_kuihani.m_rows[1].push_back(nullptr);
  Piles(good).m_kuihani.m_rows[1][0]->m_strReason = "範囲外";
  FillRoad(Road(good).m_kiriMori);
  const auto bytes = Save(good);
  // The loop stops before the full length, since the whole section is valid. Each cut is read into
  // a new object so that nothing carries over.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    CTaisakukou t;
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    const std::string why = Load(t, cut);
    // Fewer than four bytes do not hold a whole layout number and may read as empty. From four on,
    // the layout says 1 and what it promises is missing, so a clean read would be an error.
    EXPECT_FALSE(why.empty() && n >= 4) << "truncated at " << n;
  }
  // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 rng(21);
  for (int round = 0; round < 3000; ++round) {
    auto b = bytes;
    // One to four bytes change. A draw may repeat a position or write the value already there, so
    // a round can leave the section valid.
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
    CTaisakukou t;
    const std::string why = Load(t, b);
    // "bytes left" is the Load helper's own answer when reading ends early, not an archive error,
    // so it does not name the section.
    if (!why.empty() && why != "bytes left") {
      EXPECT_NE(why.find("countermeasure data"), std::string::npos) << why;
    }
    if (why.empty()) (void)Save(t);  // whatever was read writes again
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(TaisakuSection, RoadRecordSurvivesTheFile) {
  CTaisakukou t;
  FillRoad(Road(t).m_kiriMori);
  const auto bytes = Save(t);
  CTaisakukou back;
  ASSERT_EQ(Load(back, bytes), "");
  const CKiriMoriData& b = Road(back).m_kiriMori;
  EXPECT_EQ(b.m_nMethod, 1);
  // The fifth value FillRoad gives slope 7 is the count, and the fourth, 0.02, is the ratio.
  EXPECT_EQ(b.m_slopes[7].m_nCount, 3);
  EXPECT_EQ(b.m_slopes[7].m_dRatio, 0.02);
  // Slope 0 was never filled and must still hold the marker.
  EXPECT_EQ(b.m_slopes[0].m_dN, kNoValue);
  EXPECT_EQ(b.m_centre[1].m_dRange[2], 0.5);
  EXPECT_EQ(b.m_strFillName, "盛土");
  ASSERT_EQ(b.m_rows[1].size(), 2u);
  EXPECT_EQ(b.m_rows[1][1], nullptr);
  EXPECT_EQ(b.m_rows[1][0]->m_dCut, 12.5);
  EXPECT_EQ(Save(back), bytes);
}

TEST(TaisakuSection, ByDateRecordKeepsBothDataObjects) {
  CTaisakukou t;
  // Only the second of the two data objects is filled. The first is checked at the end to be still
  // empty, so a record read into the wrong one would be noticed.
  CPerDateGroundWaterData& d = ObservationDates(t).m_perDate[1];
  d.m_strCaseName = "ケース2";
  d.m_gauges.push_back({"孔1", 20, 10, 35});
  auto s = std::make_unique<CPerDateGroundWater>();
  s->m_strTime = "2024/04/01";
  s->m_left = {0, 8};
  s->m_right = {70, 16};
  s->m_dDepth = {6};
  s->m_dFsN = 1.25;
  d.m_surveys.push_back(std::move(s));
  // Adds a null survey, which must still count as one of the two after reading.
  d.m_surveys.emplace_back();
  d.m_bCalc = 1;
  const auto bytes = Save(t);
  CTaisakukou back;
  ASSERT_EQ(Load(back, bytes), "");
  const CPerDateGroundWaterData& b = ObservationDates(back).m_perDate[1];
  EXPECT_EQ(b.m_strCaseName, "ケース2");
  EXPECT_EQ(b.IsExistCalcResult(), 1);
  ASSERT_EQ(b.GetSurveyCount(), 2);
  EXPECT_EQ(b.GetSurveyDataPointer(1), nullptr);
  // The level is worked out from the data read back and not compared as a stored field: the
  // gauge's 20 less the survey's depth of 6 gives 14.
  EXPECT_EQ(b.GetWaterLevel(0, 0), 14.0);
  EXPECT_EQ(b.GetSurveyDataPointer(0)->m_dFsN, 1.25);
  EXPECT_EQ(ObservationDates(back).m_perDate[0].GetSurveyCount(), 0);
  EXPECT_EQ(Save(back), bytes);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The impounded-water record of mode 5: levels, rows with results, the
// water model and its print items survive the file; every truncation and
// many byte changes are refused naming the section or read cleanly.
TEST(TaisakuSectionFuzz, ImpoundedWaterRecordSurvivesAndRefusesDamage) {
  CTaisakukou good;
  ImpoundedWater(good).m_strTansuiCase = "ケース1";
  // The study holds its water model through an owning pointer, so the model has to be made before
  // the reference below is taken.
  ImpoundedWater(good).m_tansui = std::make_unique<CTansuiData>();
  CTansuiData& d = *ImpoundedWater(good).m_tansui;
  d.m_nMethod = 3;
  d.m_bQuake = 1;
  d.m_levels[0] = {20, kNoValue, 2, 0.8, 1, 0, 0};
  d.m_levels[4] = {12, 18, kNoValue, kNoValue, 0, 1, 0};
  d.m_nResidualMode = 1;
  d.m_dRatio[1] = 0.25;
  d.m_residual[1] = {"残留2", {CDPoint(0, 11), CDPoint(10, 12)}};
  d.m_print[9] = 1;
  // Must come after the levels are set and before the rows are touched: the lines below index the
  // first upper and lower row.
  ASSERT_TRUE(d.MakeLevelRows(nullptr));
  d.GetArrayUp()[0].m_bCalculated = 1;
  d.GetArrayUp()[0].m_dMinFs = 1.234;
  d.GetArrayDown()[0].m_bPrint = 0;
  const auto bytes = Save(good);
  CTaisakukou back;
  ASSERT_EQ(Load(back, bytes), "");
  ASSERT_TRUE(ImpoundedWater(back).m_tansui);
  const CTansuiData& e = *ImpoundedWater(back).m_tansui;
  // The parts are compared before the whole, so that a failure tells which part was lost.
  EXPECT_TRUE(e.GetArrayUp() == d.GetArrayUp());
  EXPECT_TRUE(e.GetArrayDown() == d.GetArrayDown());
  EXPECT_TRUE(e.GetTansuiBase() == d.GetTansuiBase());
  for (int i = 0; i < CTansuiData::kLevelCount; ++i) EXPECT_TRUE(e.m_levels[i] == d.m_levels[i]) << i;
  EXPECT_TRUE(e.m_residual[1] == d.m_residual[1]);
  EXPECT_TRUE(e == d);
  EXPECT_EQ(ImpoundedWater(back).m_strTansuiCase, "ケース1");
  // Starts at four bytes because a shorter piece may read as empty. From there every cut must give
  // some message, and "bytes left" counts as one.
  for (std::size_t n = 4; n < bytes.size(); ++n) {
    CTaisakukou t;
    EXPECT_FALSE(Load(t, {bytes.begin(), bytes.begin() + static_cast<long>(n)}).empty())
        << "truncated at " << n;
  }
  std::mt19937 rng(5);
  for (int round = 0; round < 3000; ++round) {
    auto b = bytes;
    for (int k = 0, changes = 1 + static_cast<int>(rng() % 4); k < changes; ++k)
      b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
    CTaisakukou t;
    const std::string why = Load(t, b);
    if (!why.empty() && why != "bytes left") {
      EXPECT_NE(why.find("countermeasure data"), std::string::npos) << why;
    }
    // Whatever damaged values were accepted must also be writable, so saving is run for its effect
    // and its bytes are ignored.
    if (why.empty()) (void)Save(t);
  }
}

}  // namespace
}  // namespace qv
