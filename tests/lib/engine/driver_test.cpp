#include <gtest/gtest.h>

#include "lib/base/archive.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/calc_res_array.h"
#include "lib/engine/slice_list.h"
#include "core_fixtures.h"
#include "site_fixture.h"

namespace qv::engine {
namespace {

using testing::Site;

struct Results {
  double fsN, fsE, prN, prE;
};

Results Calc(Site& s, double pN = kNoValue, double pE = kNoValue) {
  CSliceList sl;
  EXPECT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0);
  CCalcDriver d;
  d.CreateCalc(&s.kase);
  d.SetDataPtr(&s.kase, &s.list);
  Results r{};
  d.KeisanFsPr(&r.fsN, &r.fsE, &r.prN, &r.prE, pN, pE, &sl);
  return r;
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 0.5;
    CCase::SetGanmaW(9.81);
  }
};

TEST_F(DriverTest, BoundSiteGivesTheCoreResult) {
  Site s;
  SliceSet set = testing::Slices(testing::SlopeSite(), SlipSurface::MakeCircle(30, 32, 26), 0.5);
  for (int type : {0, 2, 4, 5}) {
    s.kase.m_nCalcType = type;
    MethodParams p;
    p.method = *MethodOfCalcType(type, -1);
    const double want = ComputeFs(set, p, State::kNormal).fs;
    EXPECT_NEAR(Calc(s).fsN, want, 1e-9) << type;
  }
}

// The site's N − U setting reaches the calculation of a case: with the
// water at the ground the toe slices have N < U, and the Fellenius family
// then gives the core's clipped factor; Bishop and Janbu are not concerned.
TEST_F(DriverTest, TheNUSettingClipsTheFelleniusFamilyOnly) {
  Site s;
  CShape* water = s.list.GetShapeArrayPtr(kKindWaterLevel)->GetAt(0);
  water->RemoveAll();
  for (auto p : {CDPoint(0, 10), CDPoint(20, 10), CDPoint(40, 20), CDPoint(70, 20)}) water->Add(p);
  for (int type : {0, 2, 4, 5, 8, 9}) {
    SCOPED_TRACE(type);
    s.kase.m_nCalcType = type;
    const double asIs = Calc(s).fsN;
    CCase::SetNU0(1);
    const double clipped = Calc(s).fsN;
    CCase::SetNU0(0);
    CSliceList sl;
    ASSERT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0);
    MethodParams p;
    p.method = *MethodOfCalcType(type, -1);
    if (!IsFelleniusFamily(p.method)) {
      EXPECT_EQ(clipped, asIs);
      continue;
    }
    p.clipNU = true;
    EXPECT_NEAR(clipped, ComputeFs(sl.Core(), p, State::kNormal).fs, 1e-9);
    if (type == 0 || type == 9) {
      EXPECT_GT(clipped, asIs);
    }
  }
}

TEST_F(DriverTest, SeismicAndRestraintResultsFollowTheCaseSettings) {
  Site s;
  s.kase.m_dKh = 0.15;
  Results r = Calc(s, 1.2, 1.0);
  EXPECT_EQ(r.fsE, kNoValue);  // the earthquake is not considered
  EXPECT_EQ(r.prE, kNoValue);
  EXPECT_TRUE(isvalids(r.prN));
  s.kase.m_bQuake = 1;
  r = Calc(s, 1.2, 1.0);
  EXPECT_LT(r.fsE, r.fsN);
  // Pr vanishes at the safety factor; the denominator form differs elsewhere.
  EXPECT_NEAR(Calc(s, r.fsN, r.fsE).prN, 0.0, 1e-8);
  EXPECT_NEAR(Calc(s, r.fsN, r.fsE).prE, 0.0, 1e-8);
  const double numer = Calc(s, 1.5).prN;
  s.kase.SetIsBunbo(1);
  const double denom = Calc(s, 1.5).prN;
  EXPECT_GT(numer, 0);
  EXPECT_GT(denom, 0);
  EXPECT_NE(numer, denom);
  EXPECT_EQ(Calc(s, 0.0).prN, kNoValue);
}

TEST_F(DriverTest, VariantsReduceToTheirBaseMethodWithoutTheirExtras) {
  Site s;
  auto fsOf = [&](int type, int tansui = -1, int janbu = -1) {
    s.kase.m_nCalcType = type;
    s.kase.m_nTansuiType = tansui;
    s.kase.m_nJanbuType = janbu;
    return Calc(s).fsN;
  };
  const double fel = fsOf(0), mod = fsOf(2), janbu = fsOf(5);
  EXPECT_NE(fel, mod);  // the water makes the two Fellenius forms differ
  EXPECT_DOUBLE_EQ(fsOf(9), fel);
  EXPECT_DOUBLE_EQ(fsOf(7), fel);
  EXPECT_DOUBLE_EQ(fsOf(8), mod);
  EXPECT_DOUBLE_EQ(fsOf(3), fel);  // a single arc has no R/a correction
  // Impounded water with the reservoir below the whole mass.
  s.kase.m_dWaterLevel1 = -100;
  for (int t = 0; t < 6; ++t) EXPECT_NEAR(fsOf(1, t), t < 2 ? fel : mod, 1e-12) << t;
  // SHIN-Janbu and the head crack without water in the crack.
  s.kase.m_dCrownCrack = 0;
  s.kase.m_dCollapseWall = 0;
  for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(fsOf(6, -1, j), janbu) << j;
  s.kase.m_bHeadCrack = 1;
  s.kase.m_dHeadCrack = 0;
  EXPECT_DOUBLE_EQ(fsOf(5), janbu);
  s.kase.m_dHeadCrack = 2;
  EXPECT_LT(fsOf(5), janbu);  // water in the crack pushes the mass
}

TEST_F(DriverTest, CheckCodesMessagesAndReasons) {
  struct Case {
    const char* what;
    void (*spoil)(Site&);
    int code;
    const char* message;
    const char* reason;  // the line GetReason adds to the message
  } cases[] = {
      {"fine", [](Site&) {}, 0, nullptr, ""},
      {"no slip surface", [](Site& s) { s.kase.SetInActiveAll(kKindSlideFace); }, 1, nullptr, ""},
      {"no terrain", [](Site& s) { s.kase.SetInActiveAll(kKindTopograph); }, 2,
       "ｹｰｽ ”ケース1” にはｱｸﾃｨﾌﾞな地形が設定されていません。", ""},
      {"no strata", [](Site& s) { static_cast<CSpTopograph*>(s.list.GetShape(0, 0))->SetPolyArray(nullptr); },
       3, "ｹｰｽ ”ケース1” は地層の認識がされていません。", ""},
      {"no property",
       [](Site& s) {
         auto* t = static_cast<CSpTopograph*>(s.list.GetShape(0, 0));
         auto* st = static_cast<CSpStratum*>(t->GetPolyArray()->GetAt(1));
         st->SetPropID(-1);
         st->SetPropPtr(nullptr);
       },
       4, "ｹｰｽ ”ケース1” には地層属性が未定義の地層が存在します。",
       "の 2 番目の地層に地層属性がありません。"},
      {"no unit weight", [](Site& s) { s.lower->SetValue(CStratumProp::kGammaSat, kNoValue); }, 5,
       "ｹｰｽ ”ケース1” には 湿潤重量、飽和重量 が未設定の地層が存在します。",
       "地層 “下層” の飽和重量 γsat が未設定です。"},
      {"no stratum c", [](Site& s) { s.upper->SetValue(CStratumProp::kC, kNoValue); }, 6,
       "ｹｰｽ ”ケース1” はすべり面強度に地層値が指定されていますが、\nすべり面強度 C、φが未設定の地層が存在します。\n"
       "C、φ値が不明な場合でも仮の値を設定してください。",
       "地層 “上層” のすべり面強度 C が未設定です。"},
      {"no specified pair", [](Site& s) { s.SetCircle(30, 32, 26, 4); }, 7,
       "ｹｰｽ ”ケース1” はすべり面強度に指定値が指定されていますが、\n指定値が未設定です。",
       "指定値１の C、φ が未設定です（[設定]-[指定強度]）。"},
      // A three-point arc in the air has its middle point above the ground:
      // refused before its circle's lower arc is looked at.
      {"surface in the air", [](Site& s) { s.SetCircle(30, 60, 5); }, 8,
       "ｹｰｽ ”ケース1” はｽﾗｲｽを作成することが出来ません。",
       "の３点円弧（1～3 点目）の中間点 2 点目（x=28.290, y=55.302）が地表（y=14.145）より上にあります。"},
      {"straight surface in the air",
       [](Site& s) {
         s.SetCircle(30, 60, 5);
         for (int i = 0; i < 3; ++i) s.face->SetStyle(i, 0);
         s.face->SetOR(kNoValue, kNoValue, kNoValue);
       },
       8, nullptr,
       "すべり面が地表面より下を通っていません（すべり面が地形の上にあるか、地形と交わっていません）。"},
      {"surface below the bottom", [](Site& s) { s.SetCircle(30, 32, 33); }, 8, nullptr,
       "すべり面がモデルの底面 (Y = 0.000) より下を通っています。"},
      {"mass past the section's end", [](Site& s) { s.SetCircle(62, 34, 18); }, 8, nullptr,
       "すべる土塊が地形の左右の端を越えています。"},
      // A width in use below the narrowest one (from a file or an older
      // program) is refused with the field named, never computed slowly.
      {"slice width too narrow", [](Site&) { CSliceList::m_regDist = 0.001; }, 8, nullptr,
       "スライス最大幅 d max = 0.001 m は小さすぎます。0.01 m 以上にしてください。[設定]-[スライス最大幅]"},
  };
  for (const auto& c : cases) {
    Site s;
    CSliceList::m_regDist = 0.5;
    c.spoil(s);
    CSliceList sl;
    EXPECT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), c.code) << c.what;
    EXPECT_NE(sl.GetReason().find(c.reason), std::string::npos) << c.what << ": " << sl.GetReason();
    if (*c.reason == 0) {
      EXPECT_EQ(sl.GetReason(), "") << c.what;
    }
    if (c.message) {
      EXPECT_EQ(CSliceList::CheckMessage(c.code, s.kase.GetCaseName()), c.message) << c.what;
      EXPECT_EQ(CSliceList::CheckMessage(c.code, s.kase.GetCaseName(), sl.GetReason()),
                std::string(c.message) + (*c.reason ? "\n" + sl.GetReason() : ""))
          << c.what;
    }
    EXPECT_EQ(sl.GetSize() > 0, c.code == 0) << c.what;
  }
  EXPECT_EQ(CSliceList::CheckMessage(-3, "x"), "指定すべり計算を開始できません。");
  CSliceList::m_regDist = 0.5;
  Site s;
  s.list.m_dSpecC1 = 12;
  s.list.m_dSpecPhi1 = 20;
  s.SetCircle(30, 32, 26, 4);
  CSliceList sl;
  EXPECT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0);
  EXPECT_EQ(sl.GetSlicePtr(0)->GetResult().c, 12);
}

// Values no soil has pass the check (older files may hold them), but the
// factor stays without value and the slices say which stratum and value
// are at fault, so that no "Error!" goes unexplained and no number is
// made from them.
TEST_F(DriverTest, UnusableStratumValuesGiveNoFactorAndSayWhy) {
  struct Case {
    const char* what;
    void (*spoil)(Site&);
    const char* reason;  // empty: a factor
  } cases[] = {
      {"fine", [](Site&) {}, ""},
      {"negative wet weight", [](Site& s) { s.upper->SetValue(CStratumProp::kGammaT, -18); },
       "地層 “上層” の湿潤重量 γt が負の値 (-18.0 (kN/m3)) です。[設定]-[地層の設定] で直してください。"},
      {"zero saturated weight", [](Site& s) { s.lower->SetValue(CStratumProp::kGammaSat, 0); },
       "地層 “下層” の飽和重量 γsat が 0.0 (kN/m3) です。0 より大きい値が必要です。[設定]-[地層の設定] で直してください。"},
      {"negative cohesion", [](Site& s) { s.upper->SetValue(CStratumProp::kC, -5); },
       "地層 “上層” の粘着力 C が負の値 (-5.0 (kN/m2)) です。[設定]-[地層の設定] で直してください。"},
      {"φ of 90°", [](Site& s) { s.lower->SetValue(CStratumProp::kPhi, 90); },
       "地層 “下層” の内部摩擦角 φ (90.0 (°)) が 0 以上 90 未満の範囲にありません。[設定]-[地層の設定] で直してください。"},
      // The cohesion of a stratum is not used where the section takes c = 0.
      {"negative cohesion under c = 0",
       [](Site& s) {
         s.upper->SetValue(CStratumProp::kC, -5);
         s.SetCircle(30, 32, 26, kStrengthStratumC0);
       },
       ""},
  };
  for (const auto& c : cases) {
    Site s;
    c.spoil(s);
    CSliceList sl;
    ASSERT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0) << c.what;
    CCalcDriver d;
    d.CreateCalc(&s.kase);
    d.SetDataPtr(&s.kase, &s.list);
    double fsN = 0, fsE = 0, prN = 0, prE = 0;
    d.KeisanFsPr(&fsN, &fsE, &prN, &prE, 1.2, kNoValue, &sl);
    EXPECT_EQ(sl.GetReason(), c.reason) << c.what;
    EXPECT_EQ(isvalids(fsN), *c.reason == 0) << c.what;
    EXPECT_EQ(isvalids(prN), *c.reason == 0) << c.what;
  }
}

TEST_F(DriverTest, CaseParamsSuitTheMethod) {
  Site s;
  CCalcDriver d;
  auto check = [&](int type, int janbu = -1) {
    s.kase.m_nCalcType = type;
    s.kase.m_nJanbuType = janbu;
    d.SetDataPtr(&s.kase, &s.list);
    return d.CheckCaseParams();
  };
  EXPECT_EQ(check(4), 1);  // a single arc suits Bishop
  EXPECT_EQ(check(3), 0);  // but not the R/a correction
  EXPECT_EQ(check(1), 0);  // no impounded-water settings
  EXPECT_EQ(check(6, 0), 0);
  s.kase.m_dCrownCrack = 1;
  EXPECT_EQ(check(6, 0), 1);
  EXPECT_EQ(check(6, 2), 0);
  EXPECT_EQ(check(-1), 0);
  s.face->RemoveAll();
  for (auto p : {CDPoint(5, 10), CDPoint(25, 4), CDPoint(55, 20)}) s.face->Add(p);
  s.face->SetOR(kNoValue, kNoValue, kNoValue);
  EXPECT_EQ(check(4), 0);  // a polyline does not suit Bishop
  EXPECT_EQ(check(5), 1);
}

TEST_F(DriverTest, BackAnalysisOfTheCaseLine) {
  Site s;
  s.SetCircle(30, 32, 26, 0);  // back-analysed strength
  s.kase.m_dStrengthC = 5;
  s.kase.m_dStrengthPhi = 10;
  for (int type : {0, 4}) {
    s.kase.m_nCalcType = type;
    CSliceList sl;
    ASSERT_EQ(sl.SetSliceArray(&s.list, &s.kase), 0);
    CCalcDriver d;
    d.SetDataPtr(&s.kase, &s.list);
    d.CreateCalc(&s.kase);
    double c = 0, t = 0;
    ASSERT_EQ(d.KeisanReverse(&sl, &c, &t, 1.0), 1);
    EXPECT_NEAR(d.KeisanTFFromC(&sl, c, 1.0), 0.0, 1e-9);
    EXPECT_NEAR(d.KeisanCFromTF(&sl, t, 1.0), 0.0, 1e-6);
    // A point in between recomputes to the assumed factor.
    s.kase.m_dStrengthC = c / 2;
    s.kase.m_dStrengthPhi = std::atan(d.KeisanTFFromC(&sl, c / 2, 1.0)) * 180 / kPi;
    EXPECT_NEAR(Calc(s).fsN, 1.0, 1e-7) << type;
  }
}

TEST_F(DriverTest, SliceValuesAndTotalsForTheReports) {
  Site s;
  s.kase.m_bQuake = 1;
  s.kase.m_dKh = 0.1;
  CSliceList sl;
  ASSERT_EQ(sl.SetSliceArray(&s.list, &s.kase), 0);
  CCalcDriver d;
  d.SetDataPtr(&s.kase, &s.list);
  double fn, fe, pn, pe;
  d.KeisanFsPr(&fn, &fe, &pn, &pe, kNoValue, kNoValue, &sl);
  EXPECT_NEAR(sl.GetTotalS() / sl.GetTotalT(), fn, 1e-12);
  EXPECT_NEAR(sl.GetTotalSe() / sl.GetTotalTTe(), fe, 1e-12);
  double sumN = 0, sumW = 0;
  for (int i = 0; i < sl.GetSize(); ++i) {
    const RESULTSLICE& r = sl.GetSlicePtr(i)->GetResult();
    sumN += r.N - r.Ne;
    sumW += r.W;
    EXPECT_NEAR(r.T, r.W * std::sin(r.alpha), 1e-9);
    EXPECT_GE(sl.GetSlicePtr(i)->GetTisoCount(), 1);
  }
  EXPECT_NEAR(sumN, sl.GetTotalNNe(), 1e-9);
  EXPECT_TRUE(sl.IsRightUpper());
  EXPECT_EQ(sl.GetKukanSize(), 1);
  int first, last;
  CDPoint a, b;
  bool isArc;
  CArc arc;
  ASSERT_TRUE(sl.GetKukanInfo(0, first, last, a, b, isArc, arc));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, sl.GetSize() - 1);
  EXPECT_TRUE(isArc);
  // The effective resistance closes at 0 at the head at Fs.
  EXPECT_NEAR(d.GetCalcBase()->GetRu(sl.GetSize() - 1, &sl, nullptr, fn), 0.0, 1e-8);
}

TEST(CalcResArray, SameParametersReplaceAndTheStoreRoundTrips) {
  CCalcResArray store;
  CCase a, b;
  a.SetCaseName("A");
  b.SetCaseName("B");
  a.m_dFs = 1.1;
  EXPECT_EQ(store.Add(&a, nullptr), 0);
  EXPECT_EQ(store.Add(&b, nullptr), 1);
  a.m_dFs = 1.3;
  EXPECT_EQ(store.Add(&a, nullptr), 0);  // recalculated: replaces
  a.m_nCalcType = 4;
  EXPECT_EQ(store.Add(&a, nullptr), 2);  // another method: kept apart
  EXPECT_EQ(store.GetSize(), 3);
  EXPECT_DOUBLE_EQ(store.GetAt(0)->m_dFs, 1.3);
  int found = -1;
  EXPECT_EQ(store.GetIndexSameParam(&b, nullptr, &found), 1);
  EXPECT_EQ(found, 1);
  store.ChangeCasename("A", "C");
  EXPECT_EQ(store.DeleteCase("C"), 2);
  EXPECT_EQ(store.GetSize(), 1);

  CArchive out(CArchive::Mode::Store);
  store.Serialize(out);
  CArchive in(CArchive::Mode::Load, out.Bytes());
  CCalcResArray back;
  back.Serialize(in);
  ASSERT_EQ(back.GetSize(), 1);
  EXPECT_EQ(back.GetAt(0)->GetCaseName(), "B");
  EXPECT_EQ(back.GetAt(5), nullptr);
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

// Arc – straight – arc: the head arc (through three points, A M B) meets
// the straight section B C at an angle, the toe arc leaves it tangentially.
// The R/a correction scales each arc's S and T by its radius over the
// distance from its centre to the straight section's line.
TEST(DriverRa, ArcLineArcScalesTheArcsByRadiusOverArm) {
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 0.5;
  testing::Site s;
  s.face->RemoveAll();
  s.face->SetOR(kNoValue, kNoValue, kNoValue);
  const CDPoint A(50, 20), M(46, 15), B(42, 12), C(22, 6), D(8, 10);
  s.face->InsertPoint(0, A, 1, 2, 0);
  s.face->InsertPoint(1, M, 0, 2, 0);
  s.face->InsertPoint(2, B, 0, 2, 0);
  s.face->InsertPoint(3, C, 3, 2, 0);
  s.face->InsertPoint(4, D, 0, 2, 0);
  CCalcDriver d;
  s.kase.m_nCalcType = 3;
  d.SetDataPtr(&s.kase, &s.list);
  ASSERT_EQ(d.CheckCaseParams(), 1);

  const auto head = CircleThrough3(A.ToPt(), M.ToPt(), B.ToPt());
  ASSERT_TRUE(head);
  const Pt b = B.ToPt(), c = C.ToPt();
  const double arm = std::fabs(Cross(c - b, head->c - b)) / Length(c - b);
  const double fHead = head->r / arm;

  CSliceList plain;
  ASSERT_EQ(plain.SetSliceArray(&s.list, &s.kase), 0);
  s.kase.m_nCalcType = 0;
  d.SetDataPtr(&s.kase, &s.list);
  double fsPlain, e;
  d.KeisanFs(&fsPlain, &e, &plain);
  double S = 0, T = 0;
  for (const Slice& sl : plain.Core().slices) {
    const double f = sl.piece == 2 ? fHead : 1.0;  // pieces run in x: toe arc, line, head arc
    S += f * sl.s;
    T += f * sl.t;
  }
  s.kase.m_nCalcType = 3;
  d.SetDataPtr(&s.kase, &s.list);
  CSliceList ra;
  ASSERT_EQ(ra.SetSliceArray(&s.list, &s.kase), 0);
  double fsRa;
  d.KeisanFs(&fsRa, &e, &ra);
  EXPECT_NEAR(fsRa, S / T, 1e-9);
  EXPECT_NE(fsRa, fsPlain);
  EXPECT_NEAR(ra.GetKukanRa(2), fHead, 1e-9);
  EXPECT_NEAR(ra.GetKukanRa(0), 1.0, 1e-9);  // tangent: no correction
  EXPECT_EQ(ra.GetKukanRa(1), kNoValue);
  EXPECT_NEAR(ra.m_dRaS[0] + ra.m_dRaS[1] + ra.m_dRaS[2], ra.GetTotalS(), 1e-9);
}

}  // namespace
}  // namespace qv::engine

#include "lib/base/recording_dc.h"
#include "lib/sitemodel/view_inf.h"

namespace qv::engine {
namespace {

TEST(SliceListDraw, SidesBasesAndTheSwitchedValues) {
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 2.0;
  testing::Site s;
  CSliceList sl;
  ASSERT_EQ(sl.SetSliceArray(&s.list, &s.kase), 0);
  ViewInf vi;
  vi.m_dXMin = 0;
  vi.m_dXMax = 70;
  vi.m_dYMin = 0;
  vi.m_dYMax = 40;
  FitView(vi, qv::Size{800, 600});
  qv::RecordingDC dc;
  // A page heading's font left selected by what drew before: the labels
  // keep their own size, and the heading's font is back afterwards.
  qv::Font heading;
  heading.height = 400;
  dc.SelectFont(heading);
  SHOWINFO show;  // the default: slice numbers only
  sl.Draw(&dc, &vi, &show);
  EXPECT_EQ(dc.Count(qv::DrawOp::Polyline), static_cast<std::size_t>(sl.GetSize()));
  for (const qv::DrawRecord* t : dc.Find(qv::DrawOp::Text)) EXPECT_EQ(t->font().height, 12) << t->text;
  EXPECT_EQ(dc.SelectFont(qv::Font{}).height, 400);
  const auto texts = dc.Texts();
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(sl.GetSize()));
  EXPECT_EQ(texts.front(), "1");
  EXPECT_EQ(texts.back(), std::to_string(sl.GetSize()));
  dc.Clear();
  show[4] = 0;
  show[6] = 1;
  show[8] = 1;
  sl.Draw(&dc, &vi, &show);
  EXPECT_EQ(dc.Texts().front(), "C=8.00");
  EXPECT_EQ(dc.Count(qv::DrawOp::Ellipse), static_cast<std::size_t>(sl.GetSize()));

  // Every value switched on: the blocks are far wider than a slice, and no
  // text may be drawn over another.
  dc.Clear();
  for (int k = 1; k <= 11; ++k) show[k] = 1;
  sl.Draw(&dc, &vi, &show);
  const auto drawn = dc.Find(qv::DrawOp::Text);
  ASSERT_EQ(drawn.size(), static_cast<std::size_t>(sl.GetSize()) * 10);
  // Measured in the labels' own font (the drawing puts the old one back).
  qv::Font labels;
  labels.height = static_cast<int>(std::lround(12 * vi.GetFontMultiple()));
  dc.SelectFont(labels);
  std::vector<qv::Rect> boxes;
  for (const qv::DrawRecord* t : drawn) {
    const qv::Size e = dc.GetTextExtent(t->text);
    const qv::Point p = t->points.front();  // centre-bottom aligned
    boxes.push_back(qv::Rect{p.x - e.cx / 2, p.y - e.cy, p.x + (e.cx + 1) / 2, p.y});
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const qv::Rect& a = boxes[i];
      const qv::Rect& b = boxes[j];
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
          << drawn[i]->text << " and " << drawn[j]->text;
    }
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

TEST(SlideDrawObj, CircleShapeAndItsCut) {
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 1.0;
  testing::Site s;
  CSliceList sl;
  ASSERT_EQ(sl.SetSliceArray(&s.list, &s.kase), 0);
  const CSlideDrawObj shape = sl.GetSlideShape();
  ASSERT_EQ(shape.GetSize(), 2);
  const CArc* arc = shape.ArcOfPoint(0);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(shape.ArcOfPoint(1), nullptr);
  const auto& set = sl.Core();
  EXPECT_NEAR(arc->GetStart().x, set.xL, 1e-9);
  EXPECT_NEAR(arc->GetEnd().x, set.xR, 1e-9);
  EXPECT_LT(arc->GetMid().y, 32.0);  // the lower half of the circle
  const double xm = 0.5 * (set.xL + set.xR);
  auto pieces = shape.CutAtX(xm);
  ASSERT_EQ(pieces.size(), 2u);
  const CDPoint* cut = pieces[0]->GetAt(pieces[0]->GetSize() - 1);
  EXPECT_NEAR(cut->x, xm, 1e-12);
  EXPECT_NEAR(std::hypot(cut->x - 30, cut->y - 32), 26, 1e-9);
  EXPECT_NEAR(pieces[1]->ArcOfPoint(0)->GetStart().y, cut->y, 1e-9);
  EXPECT_NEAR(pieces[0]->ArcOfPoint(0)->GetEnd().y, cut->y, 1e-9);
  EXPECT_EQ(shape.CutAtX(set.xL - 1).size(), 1u);
}

}  // namespace
}  // namespace qv::engine
