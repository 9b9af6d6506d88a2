// The Newmark analysis data: named records (add, rename, delete), the
// strengths of the property records, the arc list's filters and least ky,
// and both analyses' records and the arc case's list through the data
// file, with truncated and mutated files refused and nothing read past.
#include <gtest/gtest.h>

#include <random>

#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/newmark/strength.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/taisaku_section_io.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/stratum.h"
#include "lib/planning/newmark/newmark_state.h"

namespace qv {
namespace {

namespace nm = qv::engine::newmark;

// Samples are 0.01 s apart and repeat in sevens from -250 to 350 (i = 0 gives -250, i = 6 gives
// 350, i = 7 gives -250 again), so both signs occur and neighbouring samples differ.
nm::Accelerogram Wave(const std::string& name, int n) {
  nm::Accelerogram a;
  a.name = name;
  for (int i = 0; i < n; ++i) {
    a.t.push_back(0.01 * i);
    a.a.push_back(100.0 * (i % 7) - 250.0);
  }
  return a;
}

// Only the first record gets steps, so the file tests carry a record with a result beside one
// without.
void Fill(CNewmarkCommon& n, int kind) {
  n.m_nKind = kind;
  n.AddRecord(Wave("EW", 50));
  n.AddRecord(Wave("NS", 20));
  DatNewmark s;
  s.m = {0.01, 0.2, 0.1, 0.05, 0.001, kNewmarkNoKy, 10.0, 20.0, 30.0};
  n.m_records[0].result.steps.assign(3, s);
  n.m_bResidual = 1;
  n.m_bMovedArc = 1;
  n.m_print[11] = 1;
  n.m_dKyPeak = 0.21;
  n.m_cont = {1, 2, 3};
  n.m_ra[0].m_dR = 12;
  n.m_ra[0].m_dA = 9;
  n.SetResultCase("ケース1");
}

TEST(NewmarkData, RecordsAreNamedRenamedAndDeleted) {
  CNewmarkData d;
  EXPECT_EQ(d.GetCurrentDataName(), "");
  EXPECT_EQ(d.GetCurrentResult(), nullptr);
  // AddRecord returns the index of the new record and makes that record the current one. A name
  // already taken gets a number, which keeps the names distinct.
  EXPECT_EQ(d.AddRecord(Wave("kobe", 3)), 0);
  EXPECT_EQ(d.AddRecord(Wave("kobe", 3)), 1);  // same file twice
  EXPECT_EQ(d.GetCurrentDataName(), "kobe (2)");
  // RenameRecord returns a message when it refuses and an empty string when it succeeds. Blanks
  // around a name are dropped, so a name of blanks alone counts as none.
  EXPECT_NE(d.RenameRecord(1, "kobe"), "");  // name in use
  EXPECT_NE(d.RenameRecord(1, "  "), "");
  EXPECT_EQ(d.RenameRecord(1, " 八戸 "), "");
  EXPECT_EQ(d.GetCurrentDataName(), "八戸");
  // No result yet: no series, no final step.
  EXPECT_EQ(d.GetCurrentResult(), nullptr);
  EXPECT_EQ(d.GetFinalResult(), nullptr);
  // The final result is the last step of the current record. Here that is step 3, and its rotation
  // 0.5 at radius 10 gives 0.5 × 10 = 5, exact in binary, so plain equality holds.
  d.m_records[1].result.steps.resize(4);
  d.m_records[1].result.steps[3].m.rot = 0.5;
  ASSERT_NE(d.GetFinalResult(), nullptr);
  EXPECT_EQ(d.GetFinalResult()->GetDisplacement(10.0), 5.0);
  // Deleting the record before the current one keeps the current record.
  EXPECT_TRUE(d.DeleteRecord(0));
  // The current index has to fall from 1 to 0 together with the record it points to. Deleting the
  // last record sets it to -1, and a further delete returns false.
  EXPECT_EQ(d.GetCurrentDataName(), "八戸");
  EXPECT_TRUE(d.DeleteRecord(0));
  EXPECT_EQ(d.m_nCurrent, -1);
  EXPECT_FALSE(d.DeleteRecord(0));
}

TEST(NewmarkData, StrengthsFallBackToTheStratumAndTheGridWritesProperties) {
  CConditionList list;
  auto p = std::make_unique<CStratumProp>();
  p->m_strName = "砂質土";
  p->SetValue(CStratumProp::kC, 10);
  p->SetValue(CStratumProp::kPhi, 30);
  p->SetValue(12, 35);  // peak φ only
  p->SetValue(13, 2);   // residual c only
  list.AddNewStratumProp(std::move(p));
  // Refers to the property held by the list, so what WriteStrengthGrid stores below can be read
  // through it.
  const CStratumProp& prop = *list.GetStratumProp(0);
  // c and φ fall back separately: the peak takes c = 10 from the stratum and its own φ = 35. The
  // residual φ falls back to the stratum's 30, not to the peak's 35.
  EXPECT_EQ(nm::StratumStrength(prop, false).c, 10);
  EXPECT_EQ(nm::StratumStrength(prop, false).phiDeg, 35);
  EXPECT_EQ(nm::StratumStrength(prop, true).c, 2);
  EXPECT_EQ(nm::StratumStrength(prop, true).phiDeg, 30);

  auto rows = ReadStrengthGrid(list);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].peakPhi, 35);
  // The grid leaves a value blank if it was not given, rather than showing the stratum's 10 that
  // StratumStrength would use.
  EXPECT_TRUE(IsNoValue(rows[0].peakC));
  rows[0].resPhi = 95;  // refused, nothing written
  // Starts as true, so the refused call has to clear it.
  bool changed = true;
  EXPECT_NE(WriteStrengthGrid(list, rows, &changed).find("砂質土"), std::string::npos);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(IsNoValue(prop.GetValue(14)));
  rows[0].resPhi = 20;
  EXPECT_EQ(WriteStrengthGrid(list, rows, &changed), "");
  EXPECT_TRUE(changed);
  EXPECT_EQ(prop.GetValue(14), 20);
  // Writing the same rows again returns no message but reports no change, so success alone does
  // not mean that the properties were modified.
  EXPECT_EQ(WriteStrengthGrid(list, rows, &changed), "");
  EXPECT_FALSE(changed);
}

TEST(NewmarkData, ArcListFiltersAndLeastKy) {
  nm::NewmarkArcList l;
  auto arc = [](double ky, double fs, double depth) {
    nm::NewmarkArc a;
    a.kyPeak = ky, a.fs = fs, a.depth = depth;
    return a;
  };
  l.all = {arc(0.30, 1.5, 3), arc(0.10, 1.1, 1), arc(kNoValue, 0.9, 5), arc(0.20, 1.3, 6)};
  // Arc 1 has the least ky, 0.10; arc 2 has none and must not win as if its marker were a number.
  EXPECT_EQ(l.LeastKy(), 1);
  l.filters.bDepth = 1;
  l.filters.depthLimit = 2;  // deeper than 2 m only
  EXPECT_EQ(l.Listed(), (std::vector<int>{0, 2, 3}));
  // The depth filter drops arc 1, leaving 0.30 and 0.20. The answer is the index in the whole
  // list, 3, not the position 2 among the listed arcs.
  EXPECT_EQ(l.LeastKy(), 3);
  l.filters.bKy = 1;
  l.filters.kyLimit = 0.25;  // an arc without ky never passes a ky filter
  EXPECT_EQ(l.Listed(), (std::vector<int>{3}));
  l.filters.bFs = 1;
  l.filters.fsLimit = 1.2;
  // Arc 3, the last one left, has Fs 1.3 above the limit 1.2. With nothing listed the result is
  // -1, which must not be used as an index.
  EXPECT_EQ(l.LeastKy(), -1);
}

TEST(NewmarkData, BothAnalysesSurviveTheFile) {
  CTaisakukou t;
  Fill(Newmark(t).m_newmark, CNewmarkData::kArcsKind);
  Fill(Newmark(t).m_newmarkRa, CNewmarkData::kSlipKind);
  // Clears the steps that Fill gave the first record, although the second one was added last. The
  // case name is set afterwards, so the file has to carry a name without a result.
  Newmark(t).m_newmarkRa.ClearCurrentResult(-1);
  Newmark(t).m_newmarkRa.m_strCaseName = "ケース2";
  CTaisakukou back;
  ASSERT_EQ(Load(back, Save(t)), "");
  // The cast to the base class limits the comparison to the stored data.
  EXPECT_TRUE(static_cast<const CNewmarkData&>(Newmark(back).m_newmark) == Newmark(t).m_newmark);
  EXPECT_TRUE(static_cast<const CNewmarkData&>(Newmark(back).m_newmarkRa) == Newmark(t).m_newmarkRa);
  EXPECT_TRUE(Newmark(back).m_newmark.HasResult());
  EXPECT_EQ(Newmark(back).m_newmark.m_strCaseName, "ケース1");
  EXPECT_FALSE(Newmark(back).m_newmarkRa.HasResult());
  EXPECT_EQ(Newmark(back).m_newmarkRa.m_strCaseName, "ケース2");
  EXPECT_EQ(PrintedNewmark(back), &Newmark(back).m_newmark);
  // A fresh object keeps no record at all.
  CTaisakukou empty;
  EXPECT_EQ(Save(empty), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(NewmarkDataFuzz, TruncationsAndMutationsAreRefusedOrRead) {
  CTaisakukou good;
  Fill(Newmark(good).m_newmark, CNewmarkData::kArcsKind);
  const auto bytes = Save(good);
  // Starts at four bytes, the size of an empty object's file. Every longer prefix must fail as a
  // whole, without leaving the records read before the cut.
  for (std::size_t n = 4; n < bytes.size(); ++n) {
    CTaisakukou t;
    const std::string why = Load(t, {bytes.begin(), bytes.begin() + static_cast<long>(n)});
    EXPECT_FALSE(why.empty()) << "truncated at " << n;
    EXPECT_EQ(Newmark(t).m_newmark.GetDataCount(), 0) << "a refused file changed the data, at " << n;
  }
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(25);
  for (int round = 0; round < 3000; ++round) {
    auto b = bytes;
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
    CTaisakukou t;
    // A changed byte may still give a readable file, so neither outcome is asserted; the round
    // only has to get through loading and saving.
    if (Load(t, b).empty()) (void)Save(t);  // whatever was read writes again
  }
}

TEST(NewmarkData, ArcCaseListRidesInTheRepeatedArcBlock) {
  CArcCase arc;
  arc.m_bNewmark = 1;
  nm::NewmarkArc a;
  a.serial = 4, a.x = 1, a.y = 2, a.r = 3, a.kyPeak = 0.2, a.kyResidual = 0.15;
  arc.m_newmarkArcs.all = {a, a};
  arc.m_newmarkArcs.selected = 1;
  arc.m_newmarkArcs.filters.bFs = 1;
  arc.m_newmarkArcs.filters.fsLimit = 1.5;
  CArchive out(CArchive::Mode::Store);
  arc.Serialize(out);
  const auto bytes = out.TakeBytes();
  CArcCase back;
  CArchive in(CArchive::Mode::Load, bytes);
  back.Serialize(in);
  // Reading must use exactly the bytes written, or whatever follows this block in a larger file
  // would be read from the wrong place.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(back.m_newmarkArcs == arc.m_newmarkArcs);
  // A case without a list writes what it wrote before (no Newmark flag).
  CArcCase plain;
  CArchive o2(CArchive::Mode::Store);
  plain.Serialize(o2);
  CArcCase p2;
  CArchive i2(CArchive::Mode::Load, o2.TakeBytes());
  p2.Serialize(i2);
  EXPECT_TRUE(p2.m_newmarkArcs.empty());
  // Truncated lists are refused and leave the case as it was.
  for (std::size_t n = bytes.size() - 40; n < bytes.size(); ++n) {
    // Between 1 and 40 bytes are missing from the end. Serialize reports this by throwing, and the
    // list must still be empty then, not half filled.
    CArcCase t;
    CArchive cut(CArchive::Mode::Load, {bytes.begin(), bytes.begin() + static_cast<long>(n)});
    EXPECT_THROW(t.Serialize(cut), ArchiveError) << n;
    EXPECT_TRUE(t.m_newmarkArcs.empty());
  }
}

}  // namespace
}  // namespace qv
