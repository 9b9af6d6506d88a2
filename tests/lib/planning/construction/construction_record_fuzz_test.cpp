// The records of the construction-stage checks in the countermeasure
// section (the cut project, the fill project, the anchor works and the
// cut-and-anchor work) against damaged bytes: every truncation and many
// mutations (bytes overwritten, inserted and dropped) are refused and leave
// the live record as it was, or read into a record that writes and reads
// back unchanged.  QV_FUZZ_ROUNDS sets the mutations per record (the
// sanitizer build is the place for long runs).

#include <gtest/gtest.h>

#include <random>

#include "lib/base/archive.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/byte_fuzz.h"
#include "lib/planning/taisaku_section_io.h"
#include "lib/planning/construction/construction_state.h"

namespace qv {
namespace {

void FillProject(CProjectLineData& p, const std::string& plan) {
  p.m_strCaseName = plan;
  CProjectLineBase& b = *p.GetBase();
  b.m_strBaseCase = "現況";
  b.m_strPlanCase = plan;
  b.m_dPlanFs = 1.25;
  b.m_dUpper = 21, b.m_dLower = 16, b.m_dStep = 1;
  b.m_ptRef = CDPoint(30, 18);
  b.m_dFillGammaT = 19, b.m_dFillGammaSat = 20, b.m_dFillC = 5, b.m_dFillPhi = 30;
  for (int i = 0; i < 4; ++i) {
    if (i == 2) {
      b.m_stages.push_back(nullptr);  // a row not computed
      continue;
    }
    auto s = std::make_unique<CProjectStage>();
    s->m_bComputed = i != 3;
    s->m_dElevation = 21 - i;
    s->m_dFs = 1.4 - 0.05 * i;
    s->m_dPr = 12.5 * i;
    s->m_dCutVolume = 40.0 * i;
    s->m_dFillVolume = i;
    if (i == 3) s->m_strReason = "すべり面が地表に達しません";
    b.m_stages.push_back(std::move(s));
  }
  b.m_nCurStage = 1;
}

void FillAnchor(CAnchorData& d) {
  d.m_strCaseName = "計画";
  d.m_nForceKind = 1;
  d.m_nEffectKind = 1;
  d.m_nFormSwitch = 1;
  d.m_dDesignTd = 300;
  d.m_dBondDiameter = 0.135;
  d.m_dBondStress = 800;
  d.m_dTendonDiameter = 0.0127;
  d.m_dTendonBond = 1600;
  d.m_dBondLength = 4.5;
  d.m_strText[0] = "12.7mm×3";
  d.m_strText[2] = "注記";
  d.m_nTendon = 1;
  for (double x : {24.0, 32.0}) {
    auto s = std::make_unique<CAnchorStepInfo>();
    s->m_dFromX = x, s->m_dToX = x + 4, s->m_dPitch = 2, s->m_dSpacing = 2.5, s->m_dTheta = 25;
    d.m_steps.push_back(std::move(s));
  }
  d.m_steps.push_back(nullptr);
  for (int i = 0; i < 3; ++i) {
    auto a = std::make_unique<CAnchor>();
    a->m_bComputed = 1;
    a->m_nStage = i;
    a->m_nStep = i ? 0 : -1;
    a->m_strLabel = i ? "" : "当初状態";
    if (i) a->m_ptAnchor = CDPoint(22 + 2 * i, 18 - i), a->m_ptCross = CDPoint(28 + 2 * i, 12 - i);
    a->m_dFs = 1.0 + 0.1 * i;
    a->m_dFsBefore = 1.0 + 0.1 * (i - 1);
    a->m_dForce = 120.0 * i, a->m_dTheta = 25, a->m_dAlpha = 30, a->m_dBeta = 55;
    a->m_dPhi = 30, a->m_dTanPhi = 0.577, a->m_dSpacing = 2.5, a->m_dLengthFree = 6.5;
    for (int k = 0; k < 4; ++k) a->m_dN[k] = 100.0 * (k + 1) + i;
    d.m_anchors.push_back(std::move(a));
  }
  d.m_anchors.push_back(nullptr);
  d.m_nCurIndex = 2;
  d.m_dRequiredTd = 280;
  d.m_strReason = "";
}

// A section holding all four records.
void FillSection(CTaisakukou& t) {
  Construction(t).m_pProjectKirido = std::make_unique<CProjectLineData>(CProjectLineData::kCut);
  FillProject(*Construction(t).m_pProjectKirido, "計画");
  Construction(t).m_pProjectMorido = std::make_unique<CProjectLineData>(CProjectLineData::kFill);
  FillProject(*Construction(t).m_pProjectMorido, "盛土計画");
  FillAnchor(Construction(t).m_anchor);
  Construction(t).m_pCutAnchor = std::make_unique<CCutAnchorData>();
  FillProject(Construction(t).m_pCutAnchor->m_project, "計画");
  FillAnchor(Construction(t).m_pCutAnchor->m_anchor);
}

std::vector<std::uint8_t> RecordBytes(const TaisakuRecordKind& kind, const CTaisakukou& t) {
  CArchive out(CArchive::Mode::Store);
  if (!kind.store(t, out)) return {};
  return out.TakeBytes();
}

// Loads one record into t; "" when read, else the refusal.
std::string LoadRecord(const TaisakuRecordKind& kind, CTaisakukou& t,
                       const std::vector<std::uint8_t>& bytes) {
  CArchive in(CArchive::Mode::Load, bytes);
  try {
    kind.load(t, in, 1);
  } catch (const ArchiveError& e) {
    return e.what();
  }
  return in.AtEnd() ? "" : "bytes left";
}

class ConstructionRecordFuzz : public ::testing::TestWithParam<int> {};

TEST_P(ConstructionRecordFuzz, DamagedRecordIsRefusedAndTheLiveRecordKept) {
  const TaisakuRecordKind* kind = FindTaisakuRecordKind(GetParam());
  ASSERT_NE(kind, nullptr);
  CTaisakukou full;
  FillSection(full);
  const auto bytes = RecordBytes(*kind, full);
  ASSERT_FALSE(bytes.empty());
  // The live section: the full one as the file gave it.
  CTaisakukou live;
  ASSERT_EQ(Load(live, Save(full)), "");
  ASSERT_EQ(RecordBytes(*kind, live), bytes);
  {
    CTaisakukou back;
    ASSERT_EQ(LoadRecord(*kind, back, bytes), "");
    EXPECT_EQ(RecordBytes(*kind, back), bytes);
  }
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_NE(LoadRecord(*kind, live, {bytes.begin(), bytes.begin() + static_cast<long>(n)}), "")
        << "truncated at " << n;
    ASSERT_EQ(RecordBytes(*kind, live), bytes) << "truncated at " << n;
  }
  std::mt19937 rng(static_cast<unsigned>(31 + GetParam()));
  int refused = 0;
  const int rounds = testing::FuzzRounds(2000);
  for (int round = 0; round < rounds; ++round) {
    auto b = bytes;
    testing::MutateBytes(b, rng);
    CTaisakukou t;
    ASSERT_EQ(Load(t, Save(live)), "");
    if (!LoadRecord(*kind, t, b).empty()) {
      ++refused;
      ASSERT_EQ(RecordBytes(*kind, t), bytes) << "round " << round;
      continue;
    }
    // What was read writes, and reads back as it was written.
    const auto again = RecordBytes(*kind, t);
    if (again.empty()) continue;  // a record without its case is not kept
    CTaisakukou u;
    ASSERT_EQ(LoadRecord(*kind, u, again), "") << "round " << round;
    EXPECT_EQ(RecordBytes(*kind, u), again) << "round " << round;
  }
  EXPECT_GT(refused, rounds / 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConstructionRecordFuzz,
                         ::testing::Values(CTaisakukou::kCutStage, CTaisakukou::kFillStage,
                                           CTaisakukou::kAnchorStage, CTaisakukou::kCutAnchorStage));

// The whole section with the four records: damage anywhere is refused
// naming the section, or what was read writes and reads back the same.
TEST(ConstructionSectionFuzz, TruncationsAndMutationsAreRefusedOrRead) {
  CTaisakukou full;
  FillSection(full);
  const auto bytes = Save(full);
  for (std::size_t n = 4; n < bytes.size(); ++n) {
    CTaisakukou t;
    EXPECT_FALSE(Load(t, {bytes.begin(), bytes.begin() + static_cast<long>(n)}).empty())
        << "truncated at " << n;
  }
  std::mt19937 rng(37);
  for (int round = 0, rounds = testing::FuzzRounds(2000); round < rounds; ++round) {
    auto b = bytes;
    testing::MutateBytes(b, rng);
    CTaisakukou t;
    const std::string why = Load(t, b);
    if (!why.empty()) {
      if (why != "bytes left") {
        EXPECT_NE(why.find("countermeasure data"), std::string::npos) << why;
      }
      continue;
    }
    const auto again = Save(t);
    CTaisakukou u;
    ASSERT_EQ(Load(u, again), "") << "round " << round;
    EXPECT_EQ(Save(u), again) << "round " << round;
  }
}

}  // namespace
}  // namespace qv
