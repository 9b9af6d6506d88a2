// Writing MS-DOS edition files: unit rule, point merging, the records the
// writer fills from the site, refusals, and units of an SI site.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "dos_fixture.h"
#include "interchange/dosfile/dos_file_struct.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using namespace qv::dos;

// Most tests here follow one path: build a WriteSite, change some values, let Prepare attach it to
// a KlvDosFile, and call FillRecords, where an empty string means success. Only then do the record
// getters, Encode and WriteFile have the site's data to work with. Unit and case settings are
// statics, hence the reset before and after each test.
class DosWrite : public ::testing::Test {
 protected:
  // Gravitational units unless a test switches to SI units.
  void SetUp() override {
    CUnitFilter::ResetDefaults();
    CUnitFilter::EnableSIUnit(0);
    CCase::ResetStatics();
  }
  void TearDown() override {
    CUnitFilter::ResetDefaults();
    CCase::ResetStatics();
  }
};

// The rule is trunc(m * 1000 + 0.5), which is not symmetric around zero. 12.3456 gives
// trunc(12346.1) = 12346, but -23.4 gives trunc(-23399.5) = -23399, one millimetre higher than the
// exact value.
TEST(DosRecords, MetresToMillimetresAddHalfAndTruncate) {
  const struct {
    double m;
    std::int32_t mm;
  } cases[] = {{-0.0004, 0}, {12.3456, 12346}, {-2.3456, -2345}, {1.2345, 1235}, {-23.4, -23399}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ToMm(c.m), c.mm) << c.m;
  // 1e15 mm does not fit 32 bits, and converting such a double directly is undefined in C++, so
  // the result has to stop at the largest value.
  EXPECT_EQ(ToMm(1e12), std::numeric_limits<std::int32_t>::max());
}

// A Writer appends, so the second check on w is for the sum of both general records. The fixed
// offsets used by the reader depend on these sizes, and one field too many would shift everything
// after it.
TEST(DosRecords, RecordSizesAndMagic) {
  Writer w;
  Encode(w, GeneralCommon{});
  EXPECT_EQ(w.Out().size(), kCommonSize);
  Encode(w, GeneralDeluxe{});
  EXPECT_EQ(w.Out().size(), kCommonSize + kDeluxeSize);
  Writer c;
  Encode(c, CaseRecord{});
  EXPECT_EQ(c.Out().size(), kCaseRecordSize);
  Writer p;
  Encode(p, PointRecord{});
  EXPECT_EQ(p.Out().size(), kPointRecordSize);
  EXPECT_EQ(Magic(kDeluxe).size(), kMagicSize);
  EXPECT_EQ(Magic(kStandard).substr(33), std::string(kMakerLine));
}

// MergePoint returns the index of the record it used. When x = 20 arrives the list holds 0, 10 and
// 30, so it goes in at 2. The second point at x = 10 fills the stratum column of the existing
// record and leaves its water value of 1000 alone.
TEST_F(DosWrite, MergePointKeepsOneRecordPerXInOrder) {
  CDosfileStruct s;
  s.MergePoint(CDPoint(10, 1), CDosfileStruct::kWater);                     // first record
  s.MergePoint(CDPoint(30, 2), CDosfileStruct::kWater);                     // appended
  s.MergePoint(CDPoint(0, 3), CDosfileStruct::kStratum);                    // at the front
  EXPECT_EQ(s.MergePoint(CDPoint(20, 4), CDosfileStruct::kSlip, 2, 3), 2);  // between
  EXPECT_EQ(s.MergePoint(CDPoint(10, 5), CDosfileStruct::kStratum), 1);     // same x
  ASSERT_EQ(s.GetSize(), 4);
  std::vector<std::int32_t> xs;
  for (const PointRecord& r : s.Records()) xs.push_back(r.x);
  EXPECT_EQ(xs, (std::vector<std::int32_t>{0, 10000, 20000, 30000}));
  EXPECT_EQ(s.Records()[1].stratum, 5000);
  EXPECT_EQ(s.Records()[1].water, 1000);
  EXPECT_EQ(s.Records()[2].terrain, kNoMm);
  EXPECT_EQ(s.Records()[2].kind, 2);
  EXPECT_EQ(s.Records()[2].code, 3);
}

TEST_F(DosWrite, PointRecordsOfTheCase) {
  dosfx::WriteSite site;
  CDosfileStruct s;
  s.Build(&site.list, &site.kase, -1);
  std::vector<PointRecord> r;
  // Four terrain points and four slip points share no x, so nothing is merged and 4 + 4 = 8
  // records result.
  ASSERT_EQ(s.CopyToRecords(&r), 8);
  EXPECT_EQ(r[0].x, 0);      // -0.0004 m
  EXPECT_EQ(r[2].x, 12346);  // 12.3456 m
  EXPECT_EQ(r[1].x, 5000);   // a slip point where the terrain has none
  EXPECT_EQ(r[1].terrain, kNoMm);
  // Kinds: ordinary, then the arc over sections 2 and 3, then ordinary;
  // codes from the methods specified 2, back-analysis, c = 0, stratum.
  const int kinds[] = {1, 2, 2, 1}, codes[] = {4, 1, 2, 3};
  int i = 0;
  for (const PointRecord& p : r) {
    if (p.slip == kNoMm) continue;
    EXPECT_EQ(p.kind, kinds[i]) << i;
    EXPECT_EQ(p.code, codes[i]) << i;
    ++i;
  }
  // Without this count the loop would also pass if slip points were left out.
  EXPECT_EQ(i, 4);
}

// A point is an arc point only where the section from it is calculated as
// an arc: an arc style whose arc cannot be built writes an ordinary point.
TEST_F(DosWrite, SlipPointKindsFollowTheCalculatedSections) {
  struct Row {
    const char* what;
    CDPoint second;  // point 2 of the fixture's surface
    int firstStyle;
    std::vector<int> kinds;
  } rows[] = {
      {"arc over sections 2 and 3", CDPoint(25, 8), 0, {1, 2, 2, 1}},
      {"three-point arc on collinear points", CDPoint(25, 13), 0, {1, 1, 1, 1}},
      {"tangent arc without a section before it", CDPoint(25, 8), 3, {1, 2, 2, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dosfx::WriteSite site;
    site.slip->SetAt(2, r.second);
    site.slip->SetStyle(0, r.firstStyle);
    CDosfileStruct s;
    s.Build(&site.list, &site.kase, -1);
    std::vector<int> kinds;
    for (const PointRecord& p : s.Records())
      if (p.slip != kNoMm) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, r.kinds);
  }
}

// Each value is different, so a mix-up between fields would show. Lengths are stored in
// millimetres, the angle as its tangent, and a strength that was not entered as kNoStrength.
TEST_F(DosWrite, RecordsFromTheSiteAndItsCase) {
  dosfx::WriteSite site;
  site.kase.m_dFs = 1.234;
  site.kase.m_dAssumedFs = 1.1;
  site.kase.m_dPr = 12.5;
  site.kase.m_bTschebWater = 1;
  site.kase.m_dWaterLevel1 = 7.25;
  site.list.m_dSpecC2 = 2.0;
  site.list.m_dSpecPhi2 = 45.0;
  CTaisakukou plan;
  plan.m_dosPlan.entries[0].first = 3.5;
  plan.m_dosPlan.entries[0].firstCode = 7;
  plan.m_dosPlan.entries[1].second = 1.25;
  KlvDosFile f;
  site.Prepare(f);
  ASSERT_EQ(f.FillRecords(1.8, -1.0, &plan), "");
  const CaseRecord& r = f.GetCaseRecord(0);
  EXPECT_EQ(r.pointCount, 8);
  EXPECT_DOUBLE_EQ(r.fs, 1.234);  // the computed Fs, not the assumed one
  EXPECT_DOUBLE_EQ(r.pr, 12.5);
  EXPECT_DOUBLE_EQ(r.c1, kNoStrength);
  EXPECT_DOUBLE_EQ(r.c2, 2.0);
  EXPECT_NEAR(r.tan2, 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.upperGamma, 1.8);
  EXPECT_EQ(f.GetCaseRecord(1).pointCount, 0);
  EXPECT_EQ(f.GetCommon().fixedWater, 7250);
  EXPECT_EQ(f.GetDeluxe().first[0], 3500);
  EXPECT_EQ(f.GetDeluxe().firstCode[0], 7);
  EXPECT_EQ(f.GetDeluxe().first[1], kNoMm);
  // The value set in plan entry 1 lands at index 0, the same shift by one that the reader undoes.
  EXPECT_EQ(f.GetDeluxe().second[0], 1250);
  EXPECT_EQ(f.Encode().size(), 3136u + 8 * 48);
}

TEST_F(DosWrite, MoreThan200RecordsRefuseTheExportNamingTheCase) {
  dosfx::WriteSite site;
  CShape* terrain = site.list.GetShape(kKindTopograph, 0);
  terrain->RemoveAll();
  // The terrain has a point at each whole metre from 0 to 200. The slip points at 5, 15, 25 and 35
  // merge into those, which leaves exactly 201 records, one above the limit.
  for (int i = 0; i < 201; ++i) terrain->Add(CDPoint(i, 10));
  KlvDosFile f;
  site.Prepare(f);
  const std::string why = f.FillRecords(-1.0, -1.0, nullptr);
  EXPECT_NE(why.find("基本ケース"), std::string::npos) << why;
  EXPECT_NE(why.find("200"), std::string::npos) << why;
}

// Stresses and unit weights are divided by the coefficient g, for example 19.6133 to 2.0.
// ProposedUnitWeight already returns the converted weight, so FillRecords must store its arguments
// as they are; dividing again would give 18 / g / g.
TEST_F(DosWrite, AnSiSiteIsWrittenInGravitationalUnits) {
  dosfx::WriteSite site;
  CUnitFilter::EnableSIUnit(1);
  const double g = CUnitFilter::GetCoefValue();
  CCase::SetGanmaW(9.81);
  site.list.m_dSpecC1 = 19.6133;
  site.kase.m_dPr = 98.0665;
  site.kase.m_dRevC = 9.80665;
  site.list.GetStratumProp(0)->SetValue(CStratumProp::kGammaT, 18.0);
  const double upper = ProposedUnitWeight(site.list.GetStratumProp(0));
  EXPECT_NEAR(upper, 18.0 / g, 1e-9);
  KlvDosFile f;
  site.Prepare(f);
  ASSERT_EQ(f.FillRecords(upper, -1.0, nullptr), "");
  const CaseRecord& r = f.GetCaseRecord(0);
  EXPECT_NEAR(r.gammaW, 9.81 / g, 1e-9);
  EXPECT_NEAR(r.c1, 2.0, 1e-9);
  EXPECT_NEAR(r.pr, 10.0, 1e-9);
  EXPECT_NEAR(r.adoptedC, 1.0, 1e-9);
  EXPECT_NEAR(r.upperGamma, 18.0 / g, 1e-9);
}

// The name of case k is in field k + 1. The first 41 bytes end after a whole two-byte character;
// the next one would make 43 and is dropped entirely, so no lone lead byte remains.
TEST_F(DosWrite, LongNamesAreCutAtAWholeCharacter) {
  dosfx::WriteSite site;
  site.kase.SetCaseName(std::string(39, 'a') + "あい");  // 39 + 2 + 2 bytes
  KlvDosFile f;
  site.Prepare(f);
  ASSERT_EQ(f.FillRecords(-1.0, -1.0, nullptr), "");
  EXPECT_EQ(f.GetNameBlock().fields[1], std::string(39, 'a') + qv::Utf8ToCp932("あ"));
}

// A missing folder makes the write fail even for a user with full rights, which a read-only file
// would not.
TEST_F(DosWrite, AFileThatCannotBeWrittenIsReportedWithPathAndReason) {
  dosfx::WriteSite site;
  KlvDosFile f;
  site.Prepare(f);
  ASSERT_EQ(f.FillRecords(-1.0, -1.0, nullptr), "");
  std::string error;
  EXPECT_FALSE(f.WriteFile("/nonexistent-folder/x.klv", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.klv"), std::string::npos) << error;
}

// Writes the sample the independent decoder (dos_decode_test.py) checks;
// the path comes from QV_DOS_SAMPLE, set by that ctest's fixture.
TEST_F(DosWrite, SampleForTheIndependentDecoder) {
  // Without the variable the test is skipped, so an ordinary run leaves no file behind.
  const char* out = std::getenv("QV_DOS_SAMPLE");
  if (!out) GTEST_SKIP() << "QV_DOS_SAMPLE not set";
  dosfx::WriteSite site;
  KlvDosFile f;
  site.Prepare(f);
  ASSERT_EQ(f.FillRecords(qv::dos::ProposedUnitWeight(site.list.GetStratumProp(0)), -1.0, nullptr), "");
  std::string error;
  ASSERT_TRUE(f.WriteFile(out, &error)) << error;
}

}  // namespace
