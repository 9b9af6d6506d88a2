// The ground-anchor check: one row on a planar block against a hand
// calculation, the limiting cases of the anchor terms and of the required
// force in both forms and every method, the stages in installation order,
// the design quantities, refused input and the record's bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "lib/base/archive.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/anchor_force.h"
#include "lib/planning/earthwork/soil_site.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/construction/construction_state.h"

namespace {

using qv::engine::testing::Site;
constexpr double kDeg = std::numbers::pi / 180.0;

// A dry block of one soil (c 10, φ 20°, γ 20) on the plane from the toe
// (10, 10) to the head (30, 20): α = atan(1/2), mass area 50 m², L = √500.
struct PlaneSite : qv::earthwork::testing::SoilSite {
  PlaneSite(double phi = 20) : SoilSite({{0, 10}, {10, 10}, {20, 20}, {40, 20}}, {}, 10, phi) {
    SetPolyline({{10, 10}, {30, 20}});
    kase.SetCaseName("平面");
  }
};

std::unique_ptr<CAnchorStepInfo> Step(double x0, double x1, double pitch, double spacing, double theta) {
  auto s = std::make_unique<CAnchorStepInfo>();
  s->m_dFromX = x0, s->m_dToX = x1, s->m_dPitch = pitch, s->m_dSpacing = spacing, s->m_dTheta = theta;
  return s;
}

// Anchor data with the given design force per anchor (force kind 1).
void Design(CAnchorData& d, CCase* c, double td) {
  d.m_pCase = c;
  d.m_strCaseName = c->GetCaseName();
  d.m_nForceKind = 1;
  d.m_dDesignTd = td;
}

class AnchorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 1.0;
    CCase::SetGanmaW(9.81);
  }
  void TearDown() override {
    CSliceList::m_bEnRegDist = savedOn;
    CSliceList::m_regDist = savedWidth;
  }
  const int savedOn = CSliceList::m_bEnRegDist;
  const double savedWidth = CSliceList::m_regDist;
};

TEST_F(AnchorTest, OneRowOnAPlanarBlockMatchesTheHandCalculation) {
  // Row at x = 15 (head (15, 15)), θ = 20°, 2 m apart, 200 kN each: 100 kN/m.
  const double a = std::atan(0.5), th = 20 * kDeg, tanPhi = std::tan(20 * kDeg);
  const double W = 20 * 50, L = std::sqrt(500.0);
  const double S = 10 * L + W * std::cos(a) * tanPhi, T = W * std::sin(a);
  const double beta = a + th, P = 100;
  // Crossing of the row with the plane: 15 − t sin θ = 10 + (5 + t cos θ) / 2.
  const double t = 2.5 / (std::sin(th) + 0.5 * std::cos(th));
  struct Case {
    int effect, form;
    double fs;
  } cases[] = {
      {0, 0, (S + P * std::cos(beta)) / T},
      {1, 0, (S + P * std::sin(beta) * tanPhi) / T},
      {2, 0, (S + P * std::cos(beta) + P * std::sin(beta) * tanPhi) / T},
      {2, 1, (S + P * std::sin(beta) * tanPhi) / (T - P * std::cos(beta))},
  };
  for (const auto& c : cases) {
    PlaneSite site;
    CAnchorData d;
    Design(d, &site.kase, 200);
    d.m_nEffectKind = c.effect;
    d.m_nFormSwitch = c.form;
    d.m_steps.push_back(Step(15, 15, 1, 2, 20));
    std::string msg;
    ASSERT_TRUE(RunAnchorCheck(d, &site.list, &msg)) << msg;
    ASSERT_EQ(d.GetSizeAllAnchor(), 2);
    const CAnchor* s0 = d.GetArrayAnchor(0);
    const CAnchor* s1 = d.GetArrayAnchor(1);
    EXPECT_EQ(s0->m_strLabel, "当初状態");
    EXPECT_NEAR(s0->m_dFs, S / T, 1e-9);
    EXPECT_NEAR(s1->m_dFs, c.fs, 1e-9) << "effect " << c.effect << " form " << c.form;
    EXPECT_NEAR(s1->m_dFsBefore, S / T, 1e-9);
    EXPECT_NEAR(s1->m_ptCross.x, 15 + t * std::cos(th), 1e-9);
    EXPECT_NEAR(d.Get_BetaAngle(1), beta / kDeg, 1e-9);
    EXPECT_NEAR(s1->GetLengthFree(), t + 1.5, 1e-9);  // above the 4 m least free length
    EXPECT_NEAR(s1->m_dForce, 100, 1e-12);
    EXPECT_EQ(d.m_nCurIndex, 1);
  }
}

// The anchor terms on the circle of the driver site, for every method:
// the required force reaches the planned factor in both forms, no force
// leaves the factor, terms that vanish add nothing.
struct MethodCase {
  int calcType;
  const char* name;
};
const MethodCase kMethods[] = {{0, "Fellenius"}, {2, "modified Fellenius"}, {4, "Bishop"}, {5, "Janbu"}};

struct Sliced {
  Site site;
  CCalcDriver driver;
  CSliceList* own = nullptr;
  qv::engine::MethodParams p;
  explicit Sliced(int calcType) {
    site.kase.m_nCalcType = calcType;
    driver.SetDataPtr(&site.kase, &site.list);
    own = driver.CreateSliceList();
    EXPECT_TRUE(own && own->GetSize() > 0);
    EXPECT_TRUE(driver.MethodFor(own, &p));
  }
  qv::engine::SliceSet& Set() { return own->Core(); }
};

TEST_F(AnchorTest, RequiredForceGivesThePlannedFactorInBothFormsAndEveryMethod) {
  using namespace qv::anchor;
  const std::vector<RowGeometry> rows = {{40, 0.45, 2.0}, {55, 0.40, 2.5}, {30, 0.5, 2.0}};
  for (const auto& m : kMethods) {
    Sliced s(m.calcType);
    auto& set = s.Set();
    qv::engine::SliceSet copy = set;
    const double fs0 = qv::engine::ComputeFs(copy, s.p, qv::engine::State::kNormal).fs;
    ASSERT_TRUE(qv::isvalids(fs0)) << m.name;
    // No anchor force: the factor without anchors.
    EXPECT_NEAR(AnchorFs(set, s.p, qv::engine::State::kNormal, RowSums(rows, 2, 0.0), kNumerator), fs0, 1e-8)
        << m.name;
    for (int form : {kNumerator, kDenominator})
      for (double planned : {fs0 + 0.3, 1.0, fs0 - 0.1}) {
        const double td = RequiredAnchorForce(set, s.p, qv::engine::State::kNormal, rows, 2, form, planned);
        ASSERT_TRUE(qv::isvalids(td)) << m.name;
        EXPECT_NEAR(AnchorFs(set, s.p, qv::engine::State::kNormal, RowSums(rows, 2, td), form), planned, 1e-6)
            << m.name << " form " << form << " planned " << planned;
        EXPECT_EQ(td > 0, planned > fs0) << m.name;
      }
    // At a trial factor of 1 both forms ask the same force: a planned factor
    // of 1, for Janbu f0 (its factor is f0 times the trial factor).
    const double one = m.calcType == 5 ? qv::engine::JanbuF0(set, s.p.crackZoneDepth) : 1.0;
    EXPECT_NEAR(RequiredAnchorForce(set, s.p, qv::engine::State::kNormal, rows, 2, kNumerator, one),
                RequiredAnchorForce(set, s.p, qv::engine::State::kNormal, rows, 2, kDenominator, one), 1e-6)
        << m.name;
  }
}

TEST_F(AnchorTest, TermsThatVanishAddNothing) {
  using namespace qv::anchor;
  Sliced s(4);
  auto& set = s.Set();
  const double fs0 = AnchorFs(set, s.p, qv::engine::State::kNormal, {}, kNumerator);
  struct Case {
    const char* what;
    RowGeometry row;
    int effect;
  } cases[] = {
      {"β = 90°, restraining only", {90, 0.5, 2}, 0},
      {"φ = 0, tightening only", {45, 0.0, 2}, 1},
  };
  for (const auto& c : cases)
    for (int form : {kNumerator, kDenominator}) {
      const auto sums = RowSums({c.row}, c.effect, 500.0);
      EXPECT_NEAR(AnchorFs(set, s.p, qv::engine::State::kNormal, sums, form), fs0, 1e-12) << c.what;
      EXPECT_FALSE(qv::isvalids(
          RequiredAnchorForce(set, s.p, qv::engine::State::kNormal, {c.row}, c.effect, form, fs0 + 0.2)))
          << c.what;
    }
}

TEST_F(AnchorTest, StagesFollowTheInstallationOrderAndRiseWithEachRow) {
  for (int order : {0, 1}) {
    Site site;
    CAnchorData d;
    Design(d, &site.kase, 300);
    d.m_nInstallOrder = order;
    d.m_steps.push_back(Step(24, 36, 4, 2, 25));
    d.m_steps.push_back(std::make_unique<CAnchorStepInfo>());  // an empty step lays nothing
    std::string msg;
    ASSERT_TRUE(RunAnchorCheck(d, &site.list, &msg)) << msg;
    ASSERT_EQ(d.GetSizeAllAnchor(), 5);
    for (long i = 1; i < d.GetSizeAllAnchor(); ++i) {
      const CAnchor* a = d.GetArrayAnchor(i);
      const CAnchor* prev = d.GetArrayAnchor(i - 1);
      EXPECT_DOUBLE_EQ(a->m_dFsBefore, prev->m_dFs);
      EXPECT_GT(a->m_dFs, prev->m_dFs);
      if (i > 1) {
        EXPECT_EQ(order == 0, a->m_dElevation < prev->m_dElevation) << "order " << order;
      }
      EXPECT_GE(a->GetLengthFree(), 4.0);
    }
    CDPoint from, to;
    double pitch = 0;
    int count = 0;
    ASSERT_TRUE(d.GetValidAnchorRange(0, from, to, pitch, count));
    EXPECT_EQ(count, 4);
    EXPECT_DOUBLE_EQ(from.x, 24);
    EXPECT_DOUBLE_EQ(to.x, 36);
    EXPECT_FALSE(d.GetValidAnchorRange(1, from, to, pitch, count));
    EXPECT_EQ(d.IsSameHorizonSpace(d.m_nCurIndex), 1);
    // N4: the total force per metre of the four rows, 2 m apart.
    EXPECT_NEAR(d.GetArrayAnchor(4)->m_dN[3], d.Get_Td() * 4 / 2.0, 1e-9);
  }
}

// The report prints each stage's factor as one formula of ΣS, ΣT (N1, N2),
// P (N4), β = α + θ (N3 + mean θ) and tan φ: with the rows crossing at
// different α and φ, and for Bishop, that formula gives the stage's factor.
TEST_F(AnchorTest, StageValuesCloseTheOneRowFormulaForEveryFormAndEffect) {
  for (int method : {2, 4})
    for (int form : {0, 1})
      for (int effect : {0, 1, 2}) {
        Site site;
        site.kase.m_nCalcType = method;
        CAnchorData d;
        Design(d, &site.kase, 150);
        d.m_nFormSwitch = form;
        d.m_nEffectKind = effect;
        d.m_steps.push_back(Step(22, 38, 4, 2, 25));
        d.m_steps.push_back(Step(24, 24, 1, 3, 10));
        std::string msg;
        ASSERT_TRUE(RunAnchorCheck(d, &site.list, &msg)) << msg;
        const std::string what = "method " + std::to_string(method) + " form " + std::to_string(form) +
                                 " effect " + std::to_string(effect);
        double alphaMin = 1e9, alphaMax = -1e9;
        for (long i = 1; i < d.GetSizeAllAnchor(); ++i) {
          const CAnchor* a = d.GetArrayAnchor(i);
          alphaMin = std::min(alphaMin, a->m_dAlpha), alphaMax = std::max(alphaMax, a->m_dAlpha);
          const double beta = d.Get_EquivalentBeta(static_cast<int>(i));
          EXPECT_NEAR(a->m_dN[2] + d.Get_AveTheta(static_cast<int>(i)), beta, 1e-9) << what;
          const double p = a->m_dN[3], b = beta * kDeg, t = d.Get_EquivalentTanPhi(static_cast<int>(i));
          const double r = effect == 1 ? 0 : p * std::cos(b), f = effect == 0 ? 0 : p * std::sin(b) * t;
          const double fs =
              form == 0 ? (a->m_dN[0] + r + f) / a->m_dN[1] : (a->m_dN[0] + f) / (a->m_dN[1] - r);
          EXPECT_NEAR(fs, a->m_dFs, 1e-9 * a->m_dFs) << what << " stage " << i;
        }
        EXPECT_GT(alphaMax - alphaMin, 1.0) << "the rows should cross at different α";
      }
}

TEST_F(AnchorTest, LimitForceIsTheSmallerOfTendonAndBond) {
  Site site;
  CAnchorData d;
  d.m_pCase = &site.kase;
  d.m_nForceKind = 0;
  d.m_nTendon = 2;  // 3 strands: Tus 549, Tys 468
  d.m_dBondDiameter = 0.135;
  d.m_dBondStress = 400;
  d.m_dBondFs = 2.5;
  d.m_dPlanFs = 1.5;
  d.m_steps.push_back(Step(24, 36, 4, 2.5, 25));
  std::string msg;
  ASSERT_TRUE(RunAnchorCheck(d, &site.list, &msg)) << msg;
  const double tendon = std::min(0.65 * 549, 0.80 * 468);
  EXPECT_NEAR(d.Get_MinTendon(), tendon, 1e-9);
  const double need = std::max(0.0, d.m_dRequiredTd) * 2.5 / (std::numbers::pi * 0.135 * 400);
  EXPECT_NEAR(d.GetA(15), need, 1e-9);
  const double la = std::max(3.0, std::ceil(need));
  EXPECT_DOUBLE_EQ(d.GetA(9), la);
  const double bond = std::numbers::pi * 0.135 * la * 400 / 2.5;
  EXPECT_NEAR(d.Get_MinTdForLa(), bond, 1e-9);
  EXPECT_NEAR(d.Get_Td(), std::min(tendon, bond), 1e-9);
  EXPECT_NEAR(d.GetRatio(), d.Get_Td() / tendon, 1e-12);
  EXPECT_GE(d.Get_Td(), d.m_dRequiredTd);  // the bond length is chosen for it
}

TEST_F(AnchorTest, BadInputIsRefusedNamingTheField) {
  struct Case {
    const char* field;
    std::function<void(CAnchorData&)> spoil;
  } cases[] = {
      {"計画安全率", [](CAnchorData& d) { d.m_dPlanFs = 0; }},
      {"範囲 1 のピッチ", [](CAnchorData& d) { d.m_steps[0]->m_dPitch = 0; }},
      {"範囲 1 の水平間隔", [](CAnchorData& d) { d.m_steps[0]->m_dSpacing = -1; }},
      {"範囲 1 の打設角", [](CAnchorData& d) { d.m_steps[0]->m_dTheta = 95; }},
      {"範囲 1 の終点", [](CAnchorData& d) { d.m_steps[0]->m_dToX = 20; }},
      {"範囲 1 の範囲", [](CAnchorData& d) { d.m_steps[0]->m_dToX = 80; }},
      {"すべり面と交わりません", [](CAnchorData& d) { d.m_steps[0]->m_dFromX = d.m_steps[0]->m_dToX = 65; }},
      {"500", [](CAnchorData& d) { d.m_steps[0]->m_dPitch = 0.01; }},
      {"打設範囲", [](CAnchorData& d) { d.m_steps.clear(); }},
      {"設計アンカー力", [](CAnchorData& d) { d.m_dDesignTd = qv::kNoValue; }},
      {"アンカー体径", [](CAnchorData& d) { d.m_nForceKind = 0; }},
  };
  for (const auto& c : cases) {
    Site site;
    CAnchorData d;
    Design(d, &site.kase, 300);
    d.m_steps.push_back(Step(24, 36, 4, 2, 25));
    c.spoil(d);
    std::string msg;
    EXPECT_FALSE(RunAnchorCheck(d, &site.list, &msg)) << c.field;
    EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
    EXPECT_EQ(d.GetSizeAllAnchor(), 0);
    EXPECT_EQ(d.m_nCurIndex, -1);
  }
}

TEST_F(AnchorTest, RecordReadsBackAndRefusesDamagedBytes) {
  Site site;
  CTaisakukou good;
  CAnchorData& d = Construction(good).m_anchor;
  Design(d, &site.kase, 300);
  d.m_strText[0] = "12.7mm×3";
  d.m_steps.push_back(Step(24, 36, 4, 2, 25));
  d.m_steps.push_back(nullptr);
  std::string msg;
  ASSERT_TRUE(RunAnchorCheck(d, &site.list, &msg)) << msg;
  const auto bytes = d.ToBytes();
  CAnchorData back;
  back.FromBytes(bytes);
  EXPECT_EQ(back.ToBytes(), bytes);
  EXPECT_EQ(back.GetSizeAllAnchor(), d.GetSizeAllAnchor());
  EXPECT_EQ(back.m_tendons, d.m_tendons);
  EXPECT_DOUBLE_EQ(back.GetArrayAnchor(3)->m_dFs, d.GetArrayAnchor(3)->m_dFs);

  // Through the countermeasure section: the record of mode 12.
  const TaisakuRecordKind* kind = FindTaisakuRecordKind(CTaisakukou::kAnchorStage);
  ASSERT_NE(kind, nullptr);
  CArchive out(CArchive::Mode::Store);
  ASSERT_TRUE(kind->store(good, out));
  const auto stored = out.TakeBytes();
  EXPECT_EQ(stored, bytes);

  for (std::size_t n = 0; n < bytes.size(); ++n) {
    CAnchorData t;
    EXPECT_THROW(t.FromBytes({bytes.begin(), bytes.begin() + static_cast<long>(n)}), qv::ArchiveError) << n;
    EXPECT_TRUE(t.m_steps.empty());
  }
  std::mt19937 rng(23);
  for (int round = 0; round < 3000; ++round) {
    auto b = bytes;
    for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k)
      b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
    CAnchorData t;
    try {
      t.FromBytes(b);
    } catch (const qv::ArchiveError&) {
      EXPECT_TRUE(t.m_steps.empty());
    }
  }
}

}  // namespace

// The anchor dialog's form on the site, calculated: 50 kN per anchor, too
// little for the planned Fs 1.4 at every stage.
std::unique_ptr<qv::StudyForm> CalculatedForm(Site& site, CTaisakukou& t) {
  t.m_pCase = &site.kase;
  auto form = qv::MakeStudyForm(CTaisakukou::kAnchorStage, t, &site.list);
  if (!form) return nullptr;
  CAnchorData& d = Construction(t).m_anchor;
  Design(d, &site.kase, 50);
  d.m_dPlanFs = 1.4;
  d.m_steps[0] = Step(24, 36, 4, 2, 25);
  std::string msg;
  EXPECT_TRUE(form->Calculate(&msg)) << msg;
  return form;
}

// The anchor dialog's stage list shows the force adopted and, per stage,
// the force per anchor that brings that stage to the planned Fs: with it
// an "OUT" row becomes OK (its Fs is the planned one).
TEST_F(AnchorTest, StageListShowsTheAdoptedAndTheRequiredForce) {
  Site site;
  CTaisakukou t;
  const auto form = CalculatedForm(site, t);
  ASSERT_TRUE(form);
  CAnchorData& d = Construction(t).m_anchor;
  std::string msg;
  const std::vector<std::string> cols = form->Columns();
  const auto col = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(cols.begin(), cols.end(), name) - cols.begin());
  };
  const std::size_t adopted = col("採用Td (kN)"), needed = col("必要Td (kN)"), judge = col("判定");
  ASSERT_LT(judge, cols.size());
  const auto rows = form->Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][adopted], "-");  // no row installed yet
  EXPECT_EQ(rows[0][needed], "-");
  for (long i = 1; i < d.GetSizeAllAnchor(); ++i) {
    SCOPED_TRACE(i);
    const auto& row = rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row[adopted], "50.0");
    const double req = d.StageRequiredTd(i);
    ASSERT_TRUE(qv::isvalids(req));
    ASSERT_EQ(row[judge], "OUT");  // 50 kN is too little
    EXPECT_GT(req, 50);
    EXPECT_EQ(row[needed], qv::StudyFixedText(req, 1));
    // With the required force every row of that stage brings it to the
    // planned Fs (the last stage: the force sized for the whole works).
    CAnchorData again;
    Design(again, &site.kase, req);
    again.m_dPlanFs = d.m_dPlanFs;
    again.m_steps.push_back(Step(24, 36, 4, 2, 25));
    ASSERT_TRUE(RunAnchorCheck(again, &site.list, &msg)) << msg;
    EXPECT_NEAR(again.GetArrayAnchor(i)->m_dFs, d.m_dPlanFs, 1e-6);
  }
  EXPECT_NEAR(d.StageRequiredTd(d.GetSizeAllAnchor() - 1), d.m_dRequiredTd, 1e-9);
}

// The file keeps the required force of the last stage only: a study read
// again shows every stage's (the check run again on a copy gives the kept
// stages bit for bit), unless its inputs changed since the check.
TEST_F(AnchorTest, AReopenedStudyShowsEveryStagesRequiredForce) {
  Site site;
  CTaisakukou t;
  const auto form = CalculatedForm(site, t);
  ASSERT_TRUE(form);
  const auto rows = form->Rows();
  const std::vector<std::uint8_t> file = Construction(t).m_anchor.ToBytes();
  const std::vector<std::string> cols = form->Columns();
  const auto needed =
      static_cast<std::size_t>(std::find(cols.begin(), cols.end(), "必要Td (kN)") - cols.begin());

  CTaisakukou reopened;
  reopened.m_pCase = &site.kase;
  Construction(reopened).m_anchor.FromBytes(file);
  ASSERT_FALSE(
      qv::isvalids(Construction(reopened).m_anchor.GetArrayAnchor(1)->m_dRequiredTd));  // not in the file
  EXPECT_EQ(qv::MakeStudyForm(CTaisakukou::kAnchorStage, reopened, &site.list)->Rows(), rows);

  CTaisakukou changed;
  changed.m_pCase = &site.kase;
  Construction(changed).m_anchor.FromBytes(file);
  Construction(changed).m_anchor.m_dPlanFs = 1.6;  // typed after the check
  const auto shown = qv::MakeStudyForm(CTaisakukou::kAnchorStage, changed, &site.list)->Rows();
  ASSERT_EQ(shown.size(), rows.size());
  EXPECT_EQ(shown[1][needed], "-");
  EXPECT_EQ(shown.back()[needed], rows.back()[needed]);  // the kept one
}
