// Reading MS-DOS edition files: refusals, the site built from the point
// lists (shared terrains, strata, names, range), the settings it carries,
// and a write-read round trip.
#include <gtest/gtest.h>

#include <cmath>

#include "dos_fixture.h"
#include "interchange/dosfile/dos_file_struct.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using namespace qv::dos;
using dosfx::P;

// One reader serves all reads of a test, so a new read must replace whatever the last one left in
// the case slots. The unit, rounding and case settings are process-wide statics, and resetting
// them on both sides keeps the tests independent of their order. A test reads, looks at the case
// copies and then takes the site, which it owns from there on.
class DosRead : public ::testing::Test {
 protected:
  void SetUp() override { CUnitFilter::ResetDefaults(); }
  void TearDown() override {
    CUnitFilter::ResetDefaults();
    CCase::ResetStatics();
  }
  bool Read(const dosfx::DosFile& d) { return Read(d.Bytes()); }
  bool Read(const std::vector<std::uint8_t>& bytes) {
    error.clear();
    return file.ReadBytes(bytes, "site.klv", &error);
  }
  std::vector<std::string> CaseNames() const {
    std::vector<std::string> out;
    for (int k = 0; k < 10; ++k)
      if (!file.IsCaseEmpty(k)) out.push_back(file.CaseCopy(k).GetCaseName());
    return out;
  }
  KlvDosFile file;
  std::string error;
};

// The size is the sum of the fixed parts: 64 bytes of magic, 882 of names, 270 of general records
// and ten case records of 192, so 64 + 882 + 270 + 1920 = 3136. The ten case records are there
// even without points, and a slot without points counts as empty.
TEST_F(DosRead, ADeluxeFileWithoutPointsHasNoCases) {
  dosfx::DosFile d;
  const auto bytes = d.Bytes();
  ASSERT_EQ(bytes.size(), 3136u);
  ASSERT_TRUE(Read(bytes)) << error;
  EXPECT_TRUE(CaseNames().empty());
  EXPECT_EQ(file.GetKind(), kDeluxe);
}

// Each row damages one place of a good file. Case records start at 1216 with the point count 96
// bytes in; points start at 3136, so 3136 + 48 * 2 + 22 is the strength code of the third point.
// Both fields are 16-bit little-endian, so FF FF reads as -1.
TEST_F(DosRead, DamagedFilesAreRefusedNamingFileAndField) {
  dosfx::DosFile good;
  good.SetCase(0, "A", dosfx::SlopeCase());
  const std::vector<std::uint8_t> bytes = good.Bytes();
  auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n); };
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> v) {
    auto b = bytes;
    std::copy(v.begin(), v.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* names;
  } cases[] = {
      {"fewer than 64 bytes", cut(63), "64"},
      {"wrong magic", patched(0, {'X'}), "識別子"},
      {"cut name block", cut(64 + 881), "882"},
      {"short general record", cut(946 + 269), "270"},
      {"short case record", cut(1216 + 192 * 3 + 100), "ケース4"},
      {"point count 201", patched(1216 + 96, {201, 0}), "201"},
      {"point count -1", patched(1216 + 96, {0xFF, 0xFF}), "-1"},
      {"strength code 5", patched(3136 + 48 * 2 + 22, {5, 0}), "強度の区分 5"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Read(c.bytes)) << c.what;
    EXPECT_NE(error.find(kReadFailedMessage), std::string::npos) << c.what;
    EXPECT_NE(error.find("site.klv"), std::string::npos) << c.what;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.what << ": " << error;
    // A refused read must hand out neither a half-built site nor one from an earlier read with the
    // same reader.
    EXPECT_EQ(file.TakeSiteModel(), nullptr) << c.what;
  }
}

TEST_F(DosRead, ACutPointListKeepsTheCasesBeforeItAndNamesTheCaseCut) {
  dosfx::DosFile d;
  d.SetCase(0, "A", dosfx::SlopeCase());
  d.SetCase(1, "B", dosfx::SlopeCase(5));
  d.SetCase(2, "C", dosfx::SlopeCase(10));
  auto bytes = d.Bytes();
  // The cut takes 202 bytes: 192 for the four records of C and 10 from the fourth record of B. B
  // is dropped whole instead of being kept with three points.
  bytes.resize(bytes.size() - 48 * 4 - 10);  // C entirely, B's last record partly
  ASSERT_TRUE(Read(bytes)) << error;
  EXPECT_EQ(CaseNames(), std::vector<std::string>{"A"});
  EXPECT_NE(file.Warning().find("ケース2 (B)"), std::string::npos) << file.Warning();
}

TEST_F(DosRead, AStandardFileReadsFrom1088AndLeavesPlanAndFsDecimals) {
  dosfx::DosFile d;
  d.kind = kStandard;
  d.cases[0].gammaW = 1.05;
  d.SetCase(0, "標準", dosfx::SlopeCase());
  const auto bytes = d.Bytes();
  ASSERT_EQ(bytes.size(), 3008u + 4 * 48);
  CUnitFilter::SetValidFs(3);
  CTaisakukou plan;
  plan.m_dosPlan.entries[2].first = 9.0;
  ASSERT_TRUE(Read(bytes)) << error;
  file.ApplyGeneralSettings(&plan);
  EXPECT_EQ(CaseNames(), std::vector<std::string>{"標準"});
  EXPECT_EQ(CUnitFilter::ValidDigit(13), 3);
  EXPECT_EQ(plan.m_dosPlan.entries[2].first, 9.0);
  // GetGanmaW reads one static shared by the cases although each record has its own value, so the
  // 1.05 of the first record does not last.
  EXPECT_EQ(CCase::GetGanmaW(), 1.0);  // the tenth record's value stays
}

TEST_F(DosRead, SettingsOfADeluxeFile) {
  dosfx::DosFile d;
  d.common.hmaxCode = 0;
  d.common.roundCode = 1;
  d.common.regDist = 1500;
  d.common.nu0 = 3;
  d.deluxe.setting[1] = 70;
  d.deluxe.first[1] = 2500;
  d.deluxe.firstCode[1] = 4;
  // The second array sits one place lower than setting and first: its index 0 belongs to plan
  // entry 1, so these 750 mm must arrive as 0.75 m in entries[1].
  d.deluxe.second[0] = 750;  // entry 1
  d.deluxe.fsDecimals = 3;
  d.cases[0].tan1 = 1.0;
  d.cases[0].c2 = 3.5;
  d.SetCase(0, "A", dosfx::SlopeCase());
  d.cases[0].fs = 1.15;
  d.cases[0].pr = 20.0;
  // SI units are switched on first so that the 0 expected after ApplyGeneralSettings can only come
  // from the file's settings.
  CUnitFilter::EnableSIUnit(1);
  CTaisakukou plan;
  ASSERT_TRUE(Read(d));
  EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), 1);  // nothing in force before it is applied
  file.ApplyGeneralSettings(&plan);
  EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), 0);
  EXPECT_EQ(CUnitFilter::GetRoundType(), 1);
  EXPECT_EQ(CUnitFilter::ValidDigit(13), 3);
  EXPECT_EQ(CSliceList::m_bEnRegDist, 1);
  EXPECT_DOUBLE_EQ(CSliceList::m_regDist, 1.5);
  EXPECT_EQ(CCase::GetNU0(), 3);
  const CDosPlanEntry& e = plan.m_dosPlan.entries[1];
  EXPECT_EQ(e.setting, 70);
  EXPECT_DOUBLE_EQ(e.first, 2.5);
  EXPECT_EQ(e.firstCode, 4);
  EXPECT_DOUBLE_EQ(e.second, 0.75);
  auto site = file.TakeSiteModel();
  EXPECT_EQ(site->GetHMax(), 1);
  // The converted angle falls about 1.5e-10 short of 45 degrees, and the tolerance of 1e-12 is
  // tight enough to tell it from an exact 45.
  EXPECT_NEAR(site->m_dSpecPhi1, 44.9999999998538, 1e-12);
  EXPECT_DOUBLE_EQ(site->m_dSpecC2, 3.5);
  EXPECT_FALSE(qv::isvalids(site->m_dSpecC1));
  // The recorded Fs becomes the assumed Fs of the case, whereas the writer fills the same field
  // from the computed one. The single pr value goes to both m_dPr and m_dPrE.
  EXPECT_DOUBLE_EQ(file.CaseCopy(0).m_dAssumedFs, 1.15);
  EXPECT_DOUBLE_EQ(file.CaseCopy(0).m_dPr, 20.0);
  EXPECT_DOUBLE_EQ(file.CaseCopy(0).m_dPrE, 20.0);
  // TearDown does not reset CSliceList, so the flag is cleared here to keep it out of later tests.
  CSliceList::m_bEnRegDist = 0;
}

// A repeated name takes the lowest free number, starting at 2. In the second row "A(2)" is already
// in use, so the third case becomes "A(3)". Empty names get a substitute first and are then
// numbered by the same rule.
TEST_F(DosRead, CaseNamesAreUnique) {
  const struct {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"A", "A", "A", "A", "A", "A", "A", "A", "A", "A"},
       {"A", "A(2)", "A(3)", "A(4)", "A(5)", "A(6)", "A(7)", "A(8)", "A(9)", "A(10)"}},
      {{"A", "A(2)", "A"}, {"A", "A(2)", "A(3)"}},
      {{"", "B", ""}, {"無名", "B", "無名(2)"}},
  };
  for (const auto& c : cases) {
    dosfx::DosFile d;
    for (std::size_t k = 0; k < c.in.size(); ++k)
      d.SetCase(static_cast<int>(k), c.in[k], dosfx::SlopeCase(static_cast<double>(k)));
    ASSERT_TRUE(Read(d)) << error;
    EXPECT_EQ(CaseNames(), c.out);
  }
}

// Cases with equal terrain points share one shape, so A and B both point to index 0 and C to index
// 1. A single stratum point cannot divide the ground, so the terrain of C keeps only the first
// stratum.
TEST_F(DosRead, SharedTerrainsAndStrata) {
  dosfx::DosFile d;
  d.SetCase(0, "A", dosfx::SlopeCase());
  d.SetCase(1, "B", dosfx::SlopeCase());                              // same terrain
  d.SetCase(2, "C", {P(0, 11, 4), P(20, 11), P(40, 21), P(70, 21)});  // one-point stratum line
  ASSERT_TRUE(Read(d)) << error;
  auto site = file.TakeSiteModel();
  ASSERT_EQ(site->GetShapeSize(kKindTopograph), 2);
  EXPECT_EQ(file.CaseCopy(0).GetActive(kKindTopograph), 0);
  EXPECT_EQ(file.CaseCopy(1).GetActive(kKindTopograph), 0);
  EXPECT_EQ(file.CaseCopy(2).GetActive(kKindTopograph), 1);
  ASSERT_EQ(site->GetStratumPropSize(), 2);
  EXPECT_EQ(site->GetStratumProp(0)->m_strName, "地層１");
  EXPECT_EQ(site->GetStratumProp(1)->m_strName, "地層２");
  auto propsOf = [&](int t) {
    std::vector<std::string> names;
    auto* topo = static_cast<CSpTopograph*>(site->GetShape(kKindTopograph, t));
    if (!topo->GetPolyArray()) return names;
    for (int i = 0; i < topo->GetPolyArray()->GetSize(); ++i)
      names.push_back(static_cast<CSpStratum*>(topo->GetPolyArray()->GetAt(i))->GetPropPtr()->m_strName);
    // Sorting keeps the check independent of the order in which the polygons were built.
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(propsOf(0), (std::vector<std::string>{"地層１", "地層２"}));
  EXPECT_EQ(propsOf(1), (std::vector<std::string>{"地層１"}));
  EXPECT_EQ(site->GetShapeSize(kKindStratumLine), 1);  // the one empty line
}

// Lower limits go down to a multiple of ten, and upper limits go one step past theirs: 70 gives
// 80, 12.5 gives 20 and -35 gives -40. Truncating towards zero would turn -35 into -30 and leave
// points outside the range.
TEST_F(DosRead, TheSiteRangeCoversEveryCaseAndRoundsDown) {
  const struct {
    std::vector<std::vector<PointRecord>> cases;
    double left, right, top, bottom;
  } cases[] = {
      // Non-negative data: the rounding of truncation.
      {{dosfx::SlopeCase()}, 0, 80, 30, 0},
      // The second case lies left of the first: the range covers both.
      {{dosfx::SlopeCase(), dosfx::SlopeCase(-35)}, -40, 80, 30, 0},
      // Lowest point -23.4: bottom -30, not -20.
      {{{P(-3, -23.4), P(20, -5), P(41, 12.5)}}, -10, 50, 20, -30},
  };
  for (const auto& c : cases) {
    dosfx::DosFile d;
    for (std::size_t k = 0; k < c.cases.size(); ++k) d.SetCase(static_cast<int>(k), "K", c.cases[k]);
    ASSERT_TRUE(Read(d)) << error;
    auto site = file.TakeSiteModel();
    EXPECT_DOUBLE_EQ(site->m_dXMin, c.left);
    EXPECT_DOUBLE_EQ(site->m_dXMax, c.right);
    EXPECT_DOUBLE_EQ(site->m_dYMax, c.top);
    EXPECT_DOUBLE_EQ(site->m_dYMin, c.bottom);
  }
}

// The first record has a stratum value but no terrain, so the terrain gains a fourth point at the
// height of the stratum.
TEST_F(DosRead, StratumValuesBeyondTheTerrainBecomeTerrainPoints) {
  dosfx::DosFile d;
  d.SetCase(0, "A", {P(-10, qv::kNoValue, 9), P(0, 10, 5), P(20, 10, 5), P(40, 20)});
  ASSERT_TRUE(Read(d)) << error;
  auto site = file.TakeSiteModel();
  const CShape* t = site->GetShape(kKindTopograph, 0);
  ASSERT_EQ(t->GetSize(), 4);
  EXPECT_DOUBLE_EQ(t->GetAt(0)->x, -9.999);  // the format's rounding: trunc(-10000 + 0.5)
  EXPECT_EQ(t->GetAt(0)->y, 9);
}

// The round trip is stable in the records, not in the model. Strength type 2 is written as code 3
// and read back as type 4, which is written as code 3 again, so the second export still matches
// the first.
TEST_F(DosRead, WhatIsWrittenReadsBack) {
  dosfx::WriteSite site;
  KlvDosFile out;
  site.Prepare(out);
  ASSERT_EQ(out.FillRecords(1.8, -1.0, nullptr), "");
  ASSERT_TRUE(Read(out.Encode())) << error;
  EXPECT_EQ(CaseNames(), std::vector<std::string>{"基本ケース"});
  auto read = file.TakeSiteModel();
  EXPECT_EQ(read->m_strLineName, "測線Ａ");
  auto* slip = static_cast<CSpSlideFace*>(file.CaseCopy(0).GetActiveShape(kKindSlideFace, read.get()));
  ASSERT_NE(slip, nullptr);
  ASSERT_EQ(slip->GetSize(), 4);
  EXPECT_EQ(slip->GetStyle(1), 1);  // the arc over sections 2 and 3
  EXPECT_EQ(slip->GetStyle(0), 0);
  EXPECT_EQ(slip->GetStrengthType(0), 5);
  EXPECT_EQ(slip->GetStrengthType(3), 4);  // stratum values are read as specified 1
  // Written again, the records are the same.
  KlvDosFile again;
  // The second writer gets only a plain pointer, so the site held by read has to outlive it.
  again.SetSiteModel(read.get());
  again.CaseCopy(0) = file.CaseCopy(0);
  for (int k = 1; k < 10; ++k) again.SetCaseEmpty(k, true);
  ASSERT_EQ(again.FillRecords(1.8, -1.0, nullptr), "");
  EXPECT_EQ(again.GetPointList(0), out.GetPointList(0));
}

}  // namespace
