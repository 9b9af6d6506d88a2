// Every file section of the site model reads back exactly what it wrote,
// at each data-file version, and refuses damaged input cleanly.

#include <gtest/gtest.h>

#include "site_fixture.h"

using sitetest::DocVersionGuard;
using sitetest::MakeCase;
using sitetest::MakeSite;
using sitetest::Store;

namespace {

// Neighbouring versions differ in at least one stored field, as the table in
// OlderVersionsLeaveOutTheirFields shows, so dropping one loses a format step.
constexpr int kVersions[] = {412, 375, 302, 200, 104};

// Writes the site, one case and the static sections, as the data file does.
std::vector<std::uint8_t> WriteAll(CConditionList& site, CCase& c) {
  // ReadAll has to call the same four sections in this order, since each starts reading where the
  // one before it stopped.
  return Store([&](CArchive& ar) {
    site.Serialize(ar);
    c.Serialize(ar);
    CSpSlideFace::SerializeStrechStatus(ar);
    CCase::SerializeStatic(ar);
  });
}

void ReadAll(std::vector<std::uint8_t> bytes, CConditionList& site, CCase& c) {
  CArchive ar(CArchive::Mode::Load, std::move(bytes));
  site.Serialize(ar);
  c.Serialize(ar);
  CSpSlideFace::SerializeStrechStatus(ar);
  CCase::SerializeStatic(ar);
  // Catches a section that reads less than was written, which would otherwise go unnoticed when it
  // is the last one.
  EXPECT_TRUE(ar.AtEnd());
}

class SiteSerialize : public ::testing::TestWithParam<int> {
 protected:
  // The version is global. The fixture object is built anew for each parameter, so its destructor
  // restores the version after every run.
  DocVersionGuard guard;
};

// Comparing bytes covers fields that have no check of their own. It cannot notice a field that is
// neither written nor read; CommonFieldsSurviveEveryVersion compares the main values directly.
TEST_P(SiteSerialize, WriteReadWriteGivesTheSameBytes) {
  QklvSetDocVer(GetParam());
  auto site = MakeSite();
  CCase c = MakeCase(*site);
  CSpSlideFace::stretchStrengthHead = 4;
  CCase::SetBunkenFs(3);
  const auto first = WriteAll(*site, c);

  CConditionList back(false);
  CCase c2;
  ReadAll(first, back, c2);
  EXPECT_EQ(WriteAll(back, c2), first);
  // These two are static and outlive the test, and the guard restores only the version, so they
  // are reset by hand.
  CSpSlideFace::stretchStrengthHead = -1;
  CCase::SetBunkenFs(0);
}

TEST_P(SiteSerialize, CommonFieldsSurviveEveryVersion) {
  QklvSetDocVer(GetParam());
  auto site = MakeSite();
  CCase c = MakeCase(*site);
  CConditionList back(false);
  CCase c2;
  ReadAll(WriteAll(*site, c), back, c2);

  EXPECT_EQ(back.m_strSiteName, "現場Ａ");
  ASSERT_EQ(back.GetShapeSize(kKindTopograph), 1);
  auto* topo = static_cast<CSpTopograph*>(back.GetShape(kKindTopograph, 0));
  EXPECT_EQ(topo->GetName(), "地形1");
  EXPECT_EQ(topo->GetSize(), 4);
  ASSERT_NE(topo->GetPolyArray(), nullptr);
  auto* st = static_cast<CSpStratum*>(topo->GetPolyArray()->GetAt(0));
  // The name lives in the property record, not in the polygon, so this passes only if the read
  // links the two again.
  EXPECT_EQ(st->GetPropString(0), "粘性土");  // bound again after the read
  EXPECT_DOUBLE_EQ(st->GetPropValue(CStratumProp::kGammaT), 18);
  auto* slide = static_cast<CSpSlideFace*>(back.GetShape(kKindSlideFace, 0));
  EXPECT_EQ(slide->GetStyle(1), 1);
  EXPECT_EQ(slide->GetStrengthType(1), 4);
  auto* load = static_cast<CSpOverLoad*>(back.GetShape(kKindOverLoad, 0));
  EXPECT_DOUBLE_EQ(load->m_dLoad, 10);
  EXPECT_EQ(c2.GetCaseName(), "ケース1");
  EXPECT_EQ(c2.GetActive(kKindSlideFace), 0);
  EXPECT_TRUE(c2.IsActive(kKindOverLoad, 0));
  EXPECT_EQ(c2.m_nCalcType, 6);
  EXPECT_DOUBLE_EQ(c2.m_dFs, 1.05);
}

INSTANTIATE_TEST_SUITE_P(Versions, SiteSerialize, ::testing::ValuesIn(kVersions));

// What each older version leaves out: the field comes back at its default.
TEST(SiteSerializeVersions, OlderVersionsLeaveOutTheirFields) {
  DocVersionGuard guard;
  struct Row {
    int version;
    bool borings, records, orCentre, pointFlags, frameSettings, caseCracks, curves;
  };
  // Each row lists what survives a write and read at that version. At 302, for example, the point
  // flag returns as 1 and the crown crack as 3.0, but the load's frame value 300 comes back as
  // NO_VALUE.
  const Row rows[] = {
      {412, true, true, true, true, true, true, true},
      {375, true, true, true, true, true, true, false},
      {302, true, true, true, true, false, true, false},
      {200, true, true, true, false, false, false, false},
      {104, false, false, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.version);
    QklvSetDocVer(r.version);
    auto site = MakeSite();
    CCase c = MakeCase(*site);
    CConditionList back(false);
    CCase c2;
    ReadAll(WriteAll(*site, c), back, c2);
    EXPECT_EQ(back.GetShapeSize(kKindBoring), r.borings ? 1 : 0);
    EXPECT_EQ(back.GetCFSize(), r.records ? 1 : 0);
    auto* slide = static_cast<CSpSlideFace*>(back.GetShape(kKindSlideFace, 0));
    double x, y, rad;
    slide->GetOR(&x, &y, &rad);
    EXPECT_EQ(rad, r.orCentre ? 34 : NO_VALUE);
    EXPECT_EQ(back.GetShape(kKindStratumLine, 0)->GetAt(0)->flag, r.pointFlags ? 1 : 0);
    auto* load = static_cast<CSpOverLoad*>(back.GetShape(kKindOverLoad, 0));
    EXPECT_EQ(load->m_dWakuB, r.frameSettings ? 300 : NO_VALUE);
    EXPECT_EQ(c2.m_dCrownCrack, r.caseCracks ? 3.0 : NO_VALUE);
    // The fixture gives curve 1 two points, hence 2 where curves are stored.
    EXPECT_EQ(back.GetStratumProp(0)->GetSauTokuseiSize(1), r.curves ? 2 : 0);
  }
}

TEST(SiteSerializeVersions, ReferenceStandardsOnlyInTheCurrentVersion) {
  DocVersionGuard guard;
  CCase::SetBunkenFs(5);
  CCase::SetBunkenPFs(2);
  QklvSetDocVer(375);
  // Version 375 writes no bytes at all for this section, not even a placeholder, so older files
  // keep their layout.
  EXPECT_TRUE(Store([](CArchive& ar) { CCase::SerializeStatic(ar); }).empty());
  QklvSetDocVer(412);
  auto bytes = Store([](CArchive& ar) { CCase::SerializeStatic(ar); });
  // Cleared so that the 5 expected below can only have come from the archive.
  CCase::SetBunkenFs(0);
  CArchive in(CArchive::Mode::Load, bytes);
  CCase::SerializeStatic(in);
  EXPECT_EQ(CCase::GetBunkenFs(), 5);
  EXPECT_EQ(CCase::GetBunkenPFs(), 2);
  CCase::SetBunkenFs(0);
  CCase::SetBunkenPFs(0);
}

TEST(SiteSerializeVersions, SlopeDirectionOnlyInTheCurrentVersion) {
  DocVersionGuard guard;
  struct Row {
    int version, direction, readBack;
  };
  // For {375, 2, 0} the site holds 2, the file has no place for it, and the reader ends at 0
  // instead of the 1 it was preset to.
  const Row rows[] = {{412, 0, 0}, {412, 1, 1}, {412, 2, 2}, {375, 2, 0}, {104, 1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.version << " " << r.direction);
    QklvSetDocVer(r.version);
    auto site = MakeSite();
    site->SetNorimenProperty(r.direction);
    const auto bytes = Store([&](CArchive& ar) { site->Serialize(ar); });
    CConditionList back(false);
    back.SetNorimenProperty(1);  // the read replaces whatever was there
    CArchive in(CArchive::Mode::Load, bytes);
    back.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.GetNorimenProperty(), r.readBack);
    // At older versions the two sites may hold different directions, such as 2 and 0, yet must
    // store the same bytes because the direction is not written.
    EXPECT_EQ(Store([&](CArchive& ar) { back.Serialize(ar); }),
              r.version == 412 ? bytes : Store([&](CArchive& ar) { site->Serialize(ar); }));
  }
}

// Every truncation of a valid file fails with ArchiveError and leaves the
// site and case being read into exactly as they were.
TEST(SiteSerializeDamage, TruncatedInputFailsAndChangesNothing) {
  DocVersionGuard guard;
  QklvSetDocVer(412);
  auto site = MakeSite();
  CCase c = MakeCase(*site);
  const auto full = Store([&](CArchive& ar) {
    site->Serialize(ar);
    c.Serialize(ar);
  });
  CConditionList target(false);
  target.m_strSiteName = "元の現場";
  CCase targetCase;
  targetCase.SetCaseName("元のケース");
  // The site comes first in the full data, so this length is the boundary: a shorter cut breaks
  // the site, while a cut at or beyond it leaves the site whole and breaks the case.
  const std::size_t siteBytes = Store([&](CArchive& ar) { site->Serialize(ar); }).size();
  // Tries every length below 64, then every seventh: 64, 71, 78 and so on. The full length is
  // never reached, so each pass must throw.
  for (std::size_t len = 0; len < full.size(); len += (len < 64 ? 1 : 7)) {
    std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<long>(len));
    CArchive ar(CArchive::Mode::Load, cut);
    if (len < siteBytes) {
      EXPECT_THROW(target.Serialize(ar), qv::ArchiveError) << len;
      EXPECT_EQ(target.m_strSiteName, "元の現場");
      // The same target is used for all the cuts, so anything left behind by one failed read would
      // also show in the next.
      EXPECT_EQ(target.GetShapeSize(kKindTopograph), 0);
    } else {
      // Takes the intact site off the archive so that the case starts at its own first byte,
      // without touching the target.
      CConditionList scratch(false);
      scratch.Serialize(ar);
      EXPECT_THROW(targetCase.Serialize(ar), qv::ArchiveError) << len;
      EXPECT_EQ(targetCase.GetCaseName(), "元のケース");
    }
  }
}

// Absurd counts and flags are refused before anything is allocated.
TEST(SiteSerializeDamage, GarbageCountsAndFlagsAreRefused) {
  DocVersionGuard guard;
  QklvSetDocVer(412);
  struct Case {
    const char* what;
    std::int32_t count;
  };
  // The count of 1000 is plausible in itself; it has to be refused because only the two doubles
  // written below, 16 bytes, follow it.
  for (auto [what, count] :
       {Case{"negative", -1}, Case{"huge", 0x7FFFFFFF}, Case{"more than remains", 1000}}) {
    SCOPED_TRACE(what);
    CArchive ar(CArchive::Mode::Store);
    ar.WriteString("名前");
    ar << count;  // point count of a shape
    ar << 1.0 << 2.0;
    CArchive in(CArchive::Mode::Load, ar.TakeBytes());
    CShape s;
    EXPECT_THROW(s.Serialize(in), qv::ArchiveError);
  }
  // A stratum-polygon presence flag that is neither 0 nor 1.
  CSpTopograph t;
  // The terrain has a point but no strata, so nothing follows the presence flag and it can be
  // patched from the end of the bytes.
  t.Add(CDPoint(0, 0));
  auto bytes = Store([&](CArchive& ar) { t.Serialize(ar); });
  bytes.back() = 7;  // the last int32 is the flag (little-endian, high bytes 0)
  // With its lowest and highest bytes both 7, the flag reads as 0x07000007.
  bytes[bytes.size() - 4] = 7;
  CArchive in(CArchive::Mode::Load, bytes);
  CSpTopograph back;
  EXPECT_THROW(back.Serialize(in), qv::ArchiveError);
}

TEST(SiteSerializeDamage, UnknownSlopeDirectionIsRefused) {
  DocVersionGuard guard;
  QklvSetDocVer(412);
  auto site = MakeSite();
  auto bytes = Store([&](CArchive& ar) { site->Serialize(ar); });
  // Directions 0 to 2 read back in the test above, so 3 is the first value past the range. The
  // 0xFF case sets the lowest and highest bytes, giving 0xFF0000FF, which is -16776961 as a signed
  // number.
  for (std::uint8_t bad : {std::uint8_t{3}, std::uint8_t{0xFF}}) {
    // The direction is the section's last int32 (little-endian).
    auto damaged = bytes;
    damaged[damaged.size() - 4] = bad;
    if (bad == 0xFF) damaged.back() = 0xFF;  // a negative value
    CArchive in(CArchive::Mode::Load, damaged);
    CConditionList back(false);
    back.m_strSiteName = "元の現場";
    EXPECT_THROW(back.Serialize(in), qv::ArchiveError);
    EXPECT_EQ(back.m_strSiteName, "元の現場");
  }
}

TEST(SiteSerializeDamage, StratumNamingAMissingRecordIsRefused) {
  DocVersionGuard guard;
  QklvSetDocVer(412);
  auto site = MakeSite();
  auto* topo = static_cast<CSpTopograph*>(site->GetShape(kKindTopograph, 0));
  // The site has a single property record, at index 0, so 5 names none. Storing does not object;
  // the refusal has to come from the read, which must leave the receiving site empty.
  static_cast<CSpStratum*>(topo->GetPolyArray()->GetAt(0))->SetPropID(5);
  auto bytes = Store([&](CArchive& ar) { site->Serialize(ar); });
  CArchive in(CArchive::Mode::Load, bytes);
  CConditionList back(false);
  EXPECT_THROW(back.Serialize(in), qv::ArchiveError);
  EXPECT_EQ(back.GetShapeSize(kKindTopograph), 0);
}

}  // namespace
