// The seepage analysis's record in the countermeasure section: settings,
// stage rows, drainage layers, results with their accepted arcs and the
// nodal heads come back as written; a damaged record is refused naming the
// section and leaves the live driver as it was; truncations and mutations
// never crash or read past the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "lib/base/archive.h"
#include "lib/planning/byte_fuzz.h"
#include "lib/planning/taisaku_section_io.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/seepage/seepage_state.h"

namespace qv {
namespace {

// Fills a driver with a transient case and the awkward values its record must carry: an empty face
// name, unset numbers, a null drain, a null result and a row without heads. The three tests below
// share it, so a changed value here needs the same change in their expectations.
void FillSeepage(CSauseDriver& d) {
  d.m_strCaseName = "堤防";
  d.m_nKind = 0;
  d.m_dMeshSize = 0.5;
  d.m_nFlowUnit = CSauseDriver::kPerHour;
  d.m_nCharSelector = 1;
  d.m_nFaceSetting = 1;
  d.m_faces[0].push_back({1, 2, 3, 4, "舗装"});
  d.m_faces[1].push_back({5, 6, 7, 8, ""});
  d.m_strCaption = "降雨と洪水";
  d.m_bFixLeft = 1, d.m_bFixRight = 0;
  d.m_stages.push_back({0, 3600, 600, 10, 4, kNoValue});
  d.m_stages.push_back({3600, 7200, 1200, 0, 6, kNoValue});
  d.m_points.push_back({10, 3});
  auto drain = std::make_unique<CSauseDrain>();
  drain->m_prop.m_strName = "ドレーン";
  drain->m_prop.m_strCharName = "砕石";
  drain->m_prop.SetValue(CStratumProp::kHydro1, 1e-2);
  drain->m_prop.SetSauTokusei(2, {{0, 1}, {1, 0.01}});
  drain->m_bUse = 0;
  drain->m_dBand = {20, 0, 30, 0, 0.5};
  drain->m_dTheta = {35, 5};
  d.m_drains.push_back(std::move(drain));
  d.m_drains.push_back(nullptr);
  d.m_nSeismic = 1;
  d.m_nPrint = {1, 0, 1, 0};
  // Must equal the length of a row's head list when it has one: row 0 holds three heads, row 1
  // none, and both are accepted beside a 3.
  d.m_nMeshNodes = 3;
  d.m_rows.push_back({600, 10, 1.5e-6, 2.5e-7, {-0.25}, {5, 5.1, 5.2}});
  d.m_rows.push_back({1200, 10, 2e-6, 3e-7, {kNoValue}, {}});
  auto r0 = std::make_unique<CSauseResultSuii>();
  r0->m_dFsN = 1.31;
  r0->m_dFsE = 1.02;
  CRepMeshPoint arc;
  arc.m_dX = 12, arc.m_dY = 20, arc.m_dR = 15, arc.m_dFs = 1.31, arc.m_nStatus = kRepArcOk;
  r0->SetAcceptData(&arc);
  d.m_results.push_back(std::move(r0));
  d.m_results.push_back(nullptr);
  d.m_nSelected = 1;
  d.m_strRunMessage = "完了";
}

using qv::Load;
using qv::Save;

TEST(SauseRecord, EverythingComesBackThroughTheSection) {
  CTaisakukou t;
  FillSeepage(Seepage(t).m_sause);
  CTaisakukou back;
  ASSERT_EQ(Load(back, Save(t)), "");
  const CSauseDriver& d = Seepage(back).m_sause;
  EXPECT_EQ(d.m_strCaseName, "堤防");
  EXPECT_EQ(d.IsTeijouKeisan(), 0);
  EXPECT_EQ(d.m_dMeshSize, 0.5);
  EXPECT_EQ(d.m_nFlowUnit, CSauseDriver::kPerHour);
  EXPECT_EQ(d.GetCharKind(), 1);
  EXPECT_EQ(d.m_faces[0], Seepage(t).m_sause.m_faces[0]);
  EXPECT_EQ(d.m_faces[1], Seepage(t).m_sause.m_faces[1]);
  EXPECT_EQ(d.m_strCaption, "降雨と洪水");
  EXPECT_EQ(d.m_bFixRight, 0);
  EXPECT_EQ(d.m_stages, Seepage(t).m_sause.m_stages);
  EXPECT_EQ(d.m_points, Seepage(t).m_sause.m_points);
  ASSERT_EQ(d.m_drains.size(), 2u);
  ASSERT_NE(d.m_drains[0], nullptr);
  EXPECT_EQ(d.m_drains[1], nullptr);
  EXPECT_EQ(d.m_drains[0]->m_prop.m_strCharName, "砕石");
  EXPECT_EQ(d.m_drains[0]->m_prop.GetValue(CStratumProp::kHydro1), 1e-2);
  EXPECT_EQ(d.m_drains[0]->m_prop.GetSauTokuseiSize(2), 2);
  EXPECT_EQ(d.m_drains[0]->m_prop.GetSauTokuseiData(2, 1)->y, 0.01);
  EXPECT_EQ(d.m_drains[0]->m_dBand[4], 0.5);
  EXPECT_EQ(d.m_drains[0]->m_dTheta[1], 5);
  // One drain has its use flag at 0 and the other slot is null, so the query has to step over the
  // null and still answer no.
  EXPECT_FALSE(d.AnyDrainInUse());
  EXPECT_EQ(d.m_nPrint, (std::array<int, 4>{1, 0, 1, 0}));
  ASSERT_EQ(d.m_rows.size(), 2u);
  EXPECT_EQ(d.m_rows[0].m_dHead, (std::vector<double>{5, 5.1, 5.2}));
  EXPECT_EQ(d.m_rows[0].m_dObsHead, (std::vector<double>{-0.25}));
  EXPECT_EQ(d.m_rows[1].m_dFlow2, 3e-7);
  ASSERT_EQ(d.m_results.size(), 2u);
  ASSERT_NE(d.m_results[0]->GetAcceptData(), nullptr);
  EXPECT_EQ(d.m_results[0]->GetAcceptData()->m_dR, 15);
  EXPECT_EQ(d.m_results[0]->m_dFsE, 1.02);
  EXPECT_EQ(d.m_results[1], nullptr);
  // The selected step has a row but no result: the accessors say so.
  EXPECT_NE(d.SelectedRow(), nullptr);
  EXPECT_EQ(d.SelectedResult(), nullptr);
}

// FromBytes takes over a whole record or throws with the driver unchanged. The caption tells
// which: the damaged bytes carry another one, so a reader that assigned as it went along could
// lose the one set here.
TEST(SauseRecord, DamagedRecordIsRefusedAndTheLiveDriverKept) {
  CSauseDriver d;
  FillSeepage(d);
  auto bytes = d.ToBytes();
  CSauseDriver live;
  live.m_strCaption = "前の解析";
  // Heads that do not match the mesh's node count.
  CSauseDriver bad;
  FillSeepage(bad);
  // Row 0 still has three heads, so a count of 4 contradicts it; ToBytes writes the mismatch and
  // the reader has to catch it.
  bad.m_nMeshNodes = 4;
  EXPECT_THROW(live.FromBytes(bad.ToBytes()), ArchiveError);
  EXPECT_EQ(live.m_strCaption, "前の解析");
  // The record before this byte is complete and consistent, so only the surplus can cause the
  // refusal: the bytes must be used up exactly.
  bytes.push_back(0);
  EXPECT_THROW(live.FromBytes(bytes), ArchiveError);
  EXPECT_EQ(live.m_strCaption, "前の解析");
}

TEST(SauseRecordFuzz, TruncationsAndMutationsAreRefusedOrRead) {
  CTaisakukou good;
  FillSeepage(Seepage(good).m_sause);
  const auto bytes = Save(good);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    CTaisakukou t;
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    // Prefixes of 0 to 3 bytes may load without a message; from 4 bytes on, a cut section must
    // give one.
    EXPECT_FALSE(Load(t, cut).empty() && n >= 4) << "truncated at " << n;
  }
  const int rounds = testing::FuzzRounds(3000);
  // The fixed seed gives the same random sequence on each run, so a failing round can be met
  // again.
  std::mt19937 rng(26);
  for (int round = 0; round < rounds; ++round) {
    auto b = bytes;
    testing::MutateBytes(b, rng);
    CTaisakukou t;
    const std::string why = Load(t, b);
    // A mutation may leave the section readable, leave bytes unread or be refused; only a refusal
    // has to name the section.
    if (!why.empty() && why != "bytes left") {
      EXPECT_NE(why.find("countermeasure data"), std::string::npos) << why;
    }
    // A changed value that was accepted must also be fit to write; the bytes are dropped because
    // only the walk through the loaded data matters.
    if (why.empty()) (void)Save(t);
  }
}

}  // namespace
}  // namespace qv
