// Reading a data file into the exchange state: every version window the
// file's sections change at, the case selection's steps after OK, the
// records against the site, and a failed read that keeps the state.
#include <gtest/gtest.h>

#include <cstring>

#include "datafile/site_reader.h"
#include "lib/base/cp932.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "modelexchange/exchange_state.h"
#include "mx_fixtures.h"

namespace {

using qv::mx::ExchangeState;

// These tests write sample files, read them into an ExchangeState and compare its answers with the
// site it then holds. The order of calls matters: Init makes the model, Load fills it but leaves
// no current case, and ChooseCase must follow before queries that depend on a case give an answer.
// A refused Load has to leave the site, the chosen case and the file-related statics as they were.
// Those statics belong to the whole process, so TearDown resets them before the next test.
class LoadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    filetest::OpenSite none;
    filetest::ResetAppState(none);
  }
  ExchangeState state_;
};

// Each version where a section appears or changes, and one each side.
TEST_F(LoadTest, ReadsEveryVersionAroundTheSectionChanges) {
  for (int version : {104, 199, 200, 299, 300, 389, 390, 391, 412}) {
    SCOPED_TRACE(version);
    const std::string path = mxtest::SampleFile(version);
    // Load answers 0 on a state that never had Init, so the first pass needs this call; later
    // passes repeat it to drop the previous version's model.
    state_.Init();
    ASSERT_EQ(state_.Load(path), 1);
    EXPECT_EQ(state_.CurrentCase(), -1);
    EXPECT_EQ(state_.GetShapeCount(0), -1);  // no case chosen yet
    ASSERT_EQ(state_.CaseCount(), 3);
    const auto rows = state_.SelectableCases();
    ASSERT_EQ(rows.size(), 2u);  // the input screen is not offered
    EXPECT_EQ(rows[0].name, "常時　すべり面1");
    EXPECT_EQ(rows[1].name, "地震時　すべり面2");
    EXPECT_EQ(state_.Site()->m_strSiteName, "見本現場　県道切土斜面");
    // The index counts all three cases, not the two offered rows: 2 is the last valid case here
    // but would already be past the end of rows.
    ASSERT_TRUE(state_.ChooseCase(2));
    EXPECT_EQ(state_.GetShapeCount(0), 1);
    EXPECT_EQ(state_.GetShapeCount(3), 1);
    // Kind 6 counts the stratum polygons held by the terrain, so it can be 3 while there is only
    // one terrain.
    EXPECT_EQ(state_.GetShapeCount(6), 3);
  }
}

TEST_F(LoadTest, RefusesWhatItCannotReadAndKeepsTheState) {
  const std::vector<std::uint8_t> good = mxtest::SampleBytes(412);
  auto patched = [&](int version) {
    std::vector<std::uint8_t> b = good;
    // The version is the first four bytes of the file, so this changes the version and leaves
    // every later byte good.
    std::memcpy(b.data(), &version, 4);
    return b;
  };
  std::vector<std::uint8_t> badMagic = good;
  // Byte 5 lies behind the version in bytes 0 to 3, so the version still reads 412 and only the
  // magic can cause the refusal.
  badMagic[5] = 'X';
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"version above the window", patched(413)},
      {"version below the window", patched(99)},
      {"other magic", badMagic},
      {"cut in the cases", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"empty", {}},
  };
  state_.Init();
  ASSERT_EQ(state_.Load(mxtest::WriteFile("good.kw5", good)), 1);
  // A chosen case makes the check below meaningful: a Load that dropped the selection would show
  // -1 instead of 1.
  ASSERT_TRUE(state_.ChooseCase(1));
  // The pointer itself is compared later, so a refused Load must keep the same site object; an
  // equal copy would not pass.
  const CConditionList* site = state_.Site();
  const qv::FileStatics statics = qv::FileStatics::Capture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(state_.Load(mxtest::WriteFile("bad.kw5", c.bytes)), 0);
    EXPECT_EQ(state_.Site(), site);
    EXPECT_EQ(state_.CurrentCase(), 1);
    EXPECT_EQ(state_.GetShapeCount(0), 1);
    EXPECT_TRUE(qv::FileStatics::Capture() == statics);
  }
  EXPECT_EQ(state_.Load((mxtest::TempDir() / "missing.kw5").string()), 0);
  ExchangeState noModel;
  EXPECT_EQ(noModel.Load(mxtest::SampleFile(412)), 0);  // Init first
}

TEST_F(LoadTest, ChosenCaseRebuildsTheStratumLinesFromItsPolygons) {
  state_.Init();
  ASSERT_EQ(state_.Load(mxtest::SampleFile(412)), 1);
  // Drop the stored lines: the rebuild must bring lines back.
  state_.Site()->GetShapeArrayPtr(kKindStratumLine)->DeleteAll();
  // With three cases the valid indexes are 0 to 2, so 3 and -1 are the nearest ones outside the
  // range.
  EXPECT_FALSE(state_.ChooseCase(3));
  EXPECT_FALSE(state_.ChooseCase(-1));
  ASSERT_TRUE(state_.ChooseCase(1));
  EXPECT_EQ(state_.CurrentCase(), 1);
  EXPECT_GT(state_.Site()->GetShapeSize(kKindStratumLine), 0);
  // Each case keeps one state entry per stratum line, so the rebuild has to resize all the cases,
  // not just the chosen one.
  for (int i = 0; i < state_.CaseCount(); ++i)
    EXPECT_EQ(state_.Case(i)->GetStateSize(kKindStratumLine), state_.Site()->GetShapeSize(kKindStratumLine));
}

// In an empty model AddShape creates a case and makes it current. Here cases exist but none is
// chosen, so the line goes into the site only.
TEST_F(LoadTest, ShapeAddedAfterALoadAloneTouchesNoCase) {
  state_.Init();
  ASSERT_EQ(state_.Load(mxtest::SampleFile(412)), 1);
  const int lines = state_.Site()->GetShapeSize(kKindStratumLine);
  std::vector<int> sizes;
  for (int i = 0; i < state_.CaseCount(); ++i)
    sizes.push_back(state_.Case(i)->GetStateSize(kKindStratumLine));
  const double x[] = {0, 10}, y[] = {5, 5};
  // The answer is the new shape's index, which equals the count before the call: with 4 lines
  // stored as 0 to 3, the next would be 4.
  EXPECT_EQ(state_.AddShape(kKindStratumLine, 2, x, y), lines);
  EXPECT_EQ(state_.CurrentCase(), -1);
  for (int i = 0; i < state_.CaseCount(); ++i)
    EXPECT_EQ(state_.Case(i)->GetStateSize(kKindStratumLine), sizes[i]);
}

TEST_F(LoadTest, RecordsCarryTheSiteTheCaseAndTheFilesSettings) {
  state_.Init();
  ASSERT_EQ(state_.Load(mxtest::SampleFile(412)), 1);
  ASSERT_TRUE(state_.ChooseCase(1));
  const CConditionList& site = *state_.Site();

  QklvCaseRecord rec;
  // The fill pattern exposes members that GetCasePac leaves alone; a four-byte member it never
  // writes reads 0x5a5a5a5a.
  std::memset(&rec, 0x5a, sizeof rec);
  ASSERT_TRUE(state_.GetCasePac(&rec));
  // The record holds CP932 text while the site keeps UTF-8, so each expected string is converted
  // before comparing.
  EXPECT_STREQ(rec.caseName, qv::Utf8ToCp932("常時　すべり面1").c_str());
  EXPECT_STREQ(rec.lineName, qv::Utf8ToCp932(site.m_strLineName).c_str());
  EXPECT_STREQ(rec.remarks, qv::Utf8ToCp932(site.m_strRemarks).c_str());
  EXPECT_EQ(rec.xLeft, site.m_dXMin);
  EXPECT_EQ(rec.xRight, site.m_dXMax);
  EXPECT_EQ(rec.yTop, site.m_dYMax);
  EXPECT_EQ(rec.yBottom, site.m_dYMin);
  EXPECT_EQ(rec.siUnit, CUnitFilter::IsEnableSIUnit());
  EXPECT_EQ(rec.fitWtoG, site.GetFitWtoG());
  EXPECT_EQ(rec.regDist, CSliceList::m_regDist);
  EXPECT_EQ(rec.ganmaW, CCase::GetGanmaW());
  EXPECT_EQ(rec.repeatSetting, state_.Case(1)->IsRepeatCaseSetting());
  EXPECT_EQ(rec.reserved, 0x5a5a5a5a);  // never written

  // Each polygon's record against its bound property.
  for (int i = 0; i < state_.GetShapeCount(6); ++i) {
    SCOPED_TRACE(i);
    QklvTisoRecord t;
    std::memset(&t, 0x5a, sizeof t);
    // Success is 0 here and failure -1, unlike GetCasePac, which answers true or false.
    ASSERT_EQ(state_.GetTisoProperty(&t, i), 0);
    const auto* poly = dynamic_cast<const CSpStratum*>(
        static_cast<CSpTopograph*>(site.GetShape(kKindTopograph, 0))->GetPolyArray()->GetAt(i));
    const CStratumProp* prop = poly->GetPropPtr();
    ASSERT_NE(prop, nullptr);
    EXPECT_STREQ(t.text0, qv::Utf8ToCp932(prop->m_strName).c_str());
    EXPECT_EQ(t.color, prop->m_color);
    EXPECT_EQ(t.gammaSat, prop->GetValue(CStratumProp::kGammaSat));
    EXPECT_EQ(t.gammaT, prop->GetValue(CStratumProp::kGammaT));
    EXPECT_EQ(t.phi, prop->GetValue(CStratumProp::kPhi));
    EXPECT_EQ(t.cohesion, prop->GetValue(CStratumProp::kC));
    EXPECT_EQ(t.strengthIncrease, prop->m_bStrengthIncrease);
    const unsigned char* tail = reinterpret_cast<const unsigned char*>(&t) + 148;
    EXPECT_EQ(tail[0], 0x5a);  // padding untouched
  }
}

TEST(Cp932Field, CutsOnACharacterBoundary) {
  char field[6];
  std::memset(field, 'x', sizeof field);
  // "あいう" is 6 CP932 bytes: five fit, so two characters and the zero.
  qv::mx::CopyCp932Field(field, sizeof field, "あいう");
  EXPECT_EQ(std::string(field), qv::Utf8ToCp932("あい"));
  // Single-byte letters can fill the field up to the terminator: five of the eight are kept and
  // the sixth byte is the zero.
  qv::mx::CopyCp932Field(field, sizeof field, "abcdefgh");
  EXPECT_STREQ(field, "abcde");
}

}  // namespace
