// Repeated-arc settings: the ways of giving a centre range, the settings
// check, the list's elements, and the file sections of the list and the
// arc case.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/base/archive.h"
#include "lib/sitemodel/doc_version.h"
#include "repeat_fixture.h"

namespace qv::engine::testing {
namespace {

TEST(RepeatSettings, EveryWayGivesArcsThatMeetItsCondition) {
  CArcSetRadius s;
  s.m_dX1 = 20, s.m_dY1 = 30, s.m_dX2 = 40, s.m_dY2 = 40, s.m_nCountX = 3, s.m_nCountY = 2;
  s.m_dFrom = 5, s.m_dTo = 15, s.m_nCount = 3;
  s.m_dPx1 = 10, s.m_dPy1 = 10, s.m_dPx2 = 50, s.m_dPy2 = 20, s.m_nRangeCount = 4;
  struct Way {
    int way;
    int arcs;
    int nodes;
  };
  for (const Way w : {Way{0, 18, 6}, Way{1, 18, 6}, Way{2, 6, 6}, Way{3, 3, 3}, Way{4, 24, 6}}) {
    SCOPED_TRACE(w.way);
    s.m_nWay = w.way;
    if (w.way == 3) s.m_dFrom = 25, s.m_dTo = 35;
    ASSERT_EQ(s.CheckCondition(), CArcSet::kCheckOk);
    const auto t = s.MakeTrials();
    ASSERT_EQ(static_cast<int>(t.arcs.size()), w.arcs);
    EXPECT_EQ(s.TrialCount(), w.arcs);
    EXPECT_EQ(static_cast<int>(t.nodeX.size()), w.nodes);
    for (std::size_t i = 0; i < t.arcs.size(); ++i) {
      const TrialArc& a = t.arcs[i];
      EXPECT_DOUBLE_EQ(a.xc, t.nodeX[a.node]);
      EXPECT_DOUBLE_EQ(a.yc, t.nodeY[a.node]);
      const int k = static_cast<int>(i) % (w.arcs / w.nodes);
      switch (w.way) {
        case 0: EXPECT_DOUBLE_EQ(a.r, 5 + 5.0 * k); break;
        case 1: EXPECT_DOUBLE_EQ(a.yc - a.r, 5 + 5.0 * k); break;  // the lowest point at each elevation
        case 2: EXPECT_NEAR(std::hypot(a.xc - 10, a.yc - 10), a.r, 1e-12); break;
        case 3:
          EXPECT_NEAR(std::hypot(a.xc - 10, a.yc - 10), a.r, 1e-9);
          EXPECT_NEAR(std::hypot(a.xc - 50, a.yc - 20), a.r, 1e-9);
          EXPECT_GT(a.yc, 15);  // the centre above the chord
          break;
        case 4:
          EXPECT_NEAR(std::hypot(a.xc - (10 + 40.0 * k / 3), a.yc - (10 + 10.0 * k / 3)), a.r, 1e-9);
          break;
      }
    }
  }
  // Two pass points farther apart than a diameter: the trial is kept, marked.
  s.m_nWay = 3;
  s.m_dFrom = 10, s.m_dTo = 30;
  const auto t = s.MakeTrials();
  EXPECT_FALSE(t.arcs[0].geometryOk);
  EXPECT_TRUE(t.arcs[2].geometryOk);
}

TEST(RepeatSettings, CheckCodesAndMessages) {
  struct Row {
    const char* what;
    int way;
    void (*spoil)(CArcSetRadius&);
    int code;
  };
  const Row rows[] = {
      {"complete", 0, [](CArcSetRadius&) {}, CArcSet::kCheckOk},
      {"corner missing", 0, [](CArcSetRadius& s) { s.m_dX2 = kNoValue; }, CArcSet::kCheckCentreRange},
      {"no centres", 1, [](CArcSetRadius& s) { s.m_nCountY = 0; }, CArcSet::kCheckCentreRange},
      {"radius missing", 0, [](CArcSetRadius& s) { s.m_dTo = kNoValue; }, CArcSet::kCheckRadius},
      {"radius zero", 0, [](CArcSetRadius& s) { s.m_dFrom = 0; }, CArcSet::kCheckRadius},
      {"elevation missing", 1, [](CArcSetRadius& s) { s.m_dFrom = kNoValue; }, CArcSet::kCheckRadius},
      {"pass point missing", 2, [](CArcSetRadius& s) { s.m_dPy1 = kNoValue; }, CArcSet::kCheckPassPoint},
      {"pass points equal", 3, [](CArcSetRadius& s) { s.m_dPx2 = s.m_dPx1, s.m_dPy2 = s.m_dPy1; },
       CArcSet::kCheckPassPoint},
      {"two points need no centres", 3, [](CArcSetRadius& s) { s.m_dX1 = kNoValue; }, CArcSet::kCheckOk},
      {"range without points", 4, [](CArcSetRadius& s) { s.m_nRangeCount = 0; }, CArcSet::kCheckPassRange},
      {"too many arcs", 0, [](CArcSetRadius& s) { s.m_nCountX = s.m_nCountY = 10000; },
       CArcSet::kCheckTooMany},
      {"pass point in the no-pass stratum", 2, [](CArcSetRadius& s) { s.m_dPx1 = 10, s.m_dPy1 = 3; },
       CArcSet::kCheckInNotStratum},
      {"pass point on its edge", 2, [](CArcSetRadius& s) { s.m_dPx1 = 0, s.m_dPy1 = 3; }, CArcSet::kCheckOk},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    RepeatSite site;
    site.arc.SetActive(CArcCase::kNotStratum, 1, true);
    CArcSetRadius& s = *site.set;
    s.m_nWay = r.way;
    s.m_dPx1 = 35, s.m_dPy1 = 18, s.m_dPx2 = 50, s.m_dPy2 = 20, s.m_nRangeCount = 3;
    if (r.way == 3) s.m_dFrom = 20, s.m_dTo = 30;
    r.spoil(s);
    EXPECT_EQ(s.CheckCondition(), r.code);
  }
  EXPECT_EQ(CArcSet::CheckMessage(5, "A"), "円弧通過点が”不通過層”の中に設定されています。\n(A)");
  EXPECT_EQ(CArcSet::CheckMessage(2, "A"), "円弧中心範囲の設定が十分ではありません。\n(A)");
  EXPECT_EQ(CArcSet::CheckMessage(0, "A"), "");
}

TEST(RepeatList, AddRenameDeleteAndTheActiveSet) {
  CRepeatList list;
  EXPECT_EQ(list.AddArc(-1), -1);
  EXPECT_EQ(list.AddArc(5), -1);
  EXPECT_EQ(list.GetRepeatSize(0), 0);
  for (int way = 0; way <= 4; ++way) EXPECT_EQ(list.AddArc(way), way);
  EXPECT_EQ(list.GetArcSet(3)->GetSetType(), 3);
  EXPECT_EQ(list.GetArcSet(3)->GetRangeKind(), 3);
  EXPECT_EQ(list.m_nCurKind, 0);
  EXPECT_EQ(list.m_nCurIndex, 4);
  EXPECT_EQ(list.AddPassLine(), 0);
  EXPECT_EQ(list.AddPassLine(), 1);
  EXPECT_EQ(list.AddNotLine(), 0);
  EXPECT_EQ(list.GetSettingObjectPtr(0, 0)->GetName(), "中心範囲1");
  EXPECT_EQ(list.GetSettingObjectPtr(3, 1)->GetName(), "通過線2");
  EXPECT_EQ(list.GetSettingObjectPtr(1, 0)->GetName(), "不通過線1");
  EXPECT_EQ(list.GetSettingObjectPtr(2, 0), nullptr);  // layers are strata, not elements
  EXPECT_EQ(list.GetRepeatArray(2), nullptr);

  EXPECT_TRUE(list.RenameRepSet(0, 1, "斜面上部"));
  EXPECT_FALSE(list.RenameRepSet(3, 2, "x"));
  EXPECT_EQ(list.GetArcSet(1)->GetName(), "斜面上部");
  // Deleting keeps the order of the rest, and a new element's default name
  // never repeats one in use.
  EXPECT_TRUE(list.DeleteRepSet(3, 0));
  EXPECT_EQ(list.GetRepeatSize(3), 1);
  EXPECT_EQ(list.GetSettingObjectPtr(3, 0)->GetName(), "通過線2");
  EXPECT_EQ(list.AddPassLine(), 1);
  EXPECT_EQ(list.GetSettingObjectPtr(3, 1)->GetName(), "通過線3");
  EXPECT_FALSE(list.DeleteRepSet(3, 2));

  CArcCase arc;
  for (int i = 0; i < 5; ++i) arc.Add(0);
  EXPECT_EQ(list.GetActiveArcset(&arc), nullptr);
  EXPECT_EQ(list.GetActiveArcset(nullptr), nullptr);
  arc.SetActive(0, 2, true);
  arc.SetActive(3, 0, true);
  arc.SetActive(3, 1, true);  // lines are set side by side
  EXPECT_EQ(list.GetActiveArcset(&arc), list.GetArcSet(2));
  arc.SetActive(0, 1, true);  // one centre range at a time
  EXPECT_FALSE(arc.IsActive(0, 2));
  EXPECT_TRUE(arc.IsActive(3, 0) && arc.IsActive(3, 1));
  EXPECT_EQ(list.GetActiveArcset(&arc), list.GetArcSet(1));
  arc.SetActive(0, 2, true);
  arc.SetCurRepsetID();
  EXPECT_EQ(arc.GetCurRepsetID(), 2);

  // The settings dialog is the program's.
  EXPECT_EQ(list.ShowSetDlg(0, 0), 0);
  int shown = -1;
  CRepeatList::SetSettingsDialog([&](CRepeatList*, int kind, int index) {
    shown = kind * 10 + index;
    return 1;
  });
  EXPECT_EQ(list.ShowSetDlg(3, 1), 1);
  EXPECT_EQ(shown, 31);
  EXPECT_EQ(list.ShowSetDlg(3, 7), 0);
  CRepeatList::SetSettingsDialog({});
}

TEST(RepeatList, MouseClicksGoToTheCurrentElementInMouseModeOnly) {
  CRepeatList list;
  list.AddPassLine();
  EXPECT_FALSE(list.OnLButtonDown(nullptr, nullptr, CDPoint(1, 2)));  // not in mouse mode
  list.m_bMouseMode = 1;
  EXPECT_TRUE(list.OnLButtonDown(nullptr, nullptr, CDPoint(1, 2)));
  EXPECT_TRUE(list.OnLButtonDown(nullptr, nullptr, CDPoint(3, 4)));
  EXPECT_FALSE(list.OnLButtonDown(nullptr, nullptr, CDPoint()));
  EXPECT_EQ(static_cast<CRepLine*>(list.GetSettingObjectPtr(3, 0))->m_points.size(), 2u);
  list.AddArc(0);
  for (auto p : {CDPoint(1, 2), CDPoint(5, 6), CDPoint(7, 8)}) list.OnLButtonDown(nullptr, nullptr, p);
  const CArcSetRadius* s = list.GetArcSet(0);
  EXPECT_EQ(s->m_dX1, 7);
  EXPECT_EQ(s->m_dY1, 8);
  EXPECT_EQ(s->m_dX2, 5);
  EXPECT_EQ(s->m_dY2, 6);
}

std::vector<std::uint8_t> Store(CRepeatList& l) {
  CArchive ar(CArchive::Mode::Store);
  l.Serialize(ar);
  return ar.TakeBytes();
}

TEST(RepeatList, FileSectionRoundTripAndRefusedReads) {
  CRepeatList empty;
  // A list without elements writes the three zero counts of older files.
  EXPECT_EQ(Store(empty), std::vector<std::uint8_t>(12, 0));

  CRepeatList a;
  a.AddArc(0);
  a.AddArc(3);
  CArcSetRadius* s = a.GetArcSet(1);
  s->m_dPx1 = 1.5, s->m_dPy1 = 2.5, s->m_dPx2 = 9, s->m_dPy2 = 4, s->m_dFrom = 6, s->m_dTo = 8,
  s->m_nCount = 5;
  s->SetName("二点");
  a.AddNotLine();
  static_cast<CRepLine*>(a.GetSettingObjectPtr(1, 0))->m_points = {CDPoint(1, 2), CDPoint(3, 4)};
  a.AddPassLine();
  const auto bytes = Store(a);

  CRepeatList b;
  CArchive in(CArchive::Mode::Load, bytes);
  b.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(Store(b), bytes);
  ASSERT_EQ(b.GetRepeatSize(0), 2);
  EXPECT_TRUE(*b.GetArcSet(1) == *s);
  EXPECT_TRUE(*static_cast<CRepLine*>(b.GetSettingObjectPtr(1, 0)) ==
              *static_cast<CRepLine*>(a.GetSettingObjectPtr(1, 0)));

  // Cut short anywhere: refused, and the list keeps what it had.
  for (std::size_t n : {std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
    CRepeatList c;
    c.AddPassLine();
    CArchive cut(CArchive::Mode::Load, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
    EXPECT_THROW(c.Serialize(cut), qv::ArchiveError);
    EXPECT_EQ(c.GetRepeatSize(0), 0);
    EXPECT_EQ(c.GetRepeatSize(3), 1);
  }
}

std::vector<std::uint8_t> Store(CArcCase& a) {
  CArchive ar(CArchive::Mode::Store);
  a.Serialize(ar);
  return ar.TakeBytes();
}

CArcCase Load(const std::vector<std::uint8_t>& bytes) {
  CArcCase a;
  CArchive ar(CArchive::Mode::Load, bytes);
  a.Serialize(ar);
  EXPECT_TRUE(ar.AtEnd());
  return a;
}

TEST(ArcCaseFile, ResultsAndKeyRoundTripAndOlderVersionsDropTheMesh) {
  RepeatSite s;
  s.kase.m_dPlanFsN = 1.2;
  s.arc.m_key.m_bFsFilter = 1;
  s.arc.m_key.m_dFsLimit = 1.6;
  s.arc.m_nStrengthKind = 3;
  CRepMesh* mesh = s.Run();
  mesh->m_pSelect = mesh->GetMinFs();
  mesh->m_nSelect = 0;
  mesh->GetAt(10)->m_nShow = 1;
  s.arc.SerialResult(&s.arc.m_results);

  VersionScope v412(412);
  const auto bytes = Store(s.arc);
  CArcCase back = Load(bytes);
  EXPECT_TRUE(back == s.arc);
  EXPECT_EQ(Store(back), bytes);
  ASSERT_NE(back.GetResultMesh(), nullptr);
  EXPECT_EQ(back.GetResultMesh()->m_pSelect, back.GetResultMesh()->GetMinFs());
  EXPECT_EQ(back.m_results.size(), s.arc.m_results.size());  // filtered again on reading
  EXPECT_TRUE(back.IsArcCalcExist());

  // A copy owns its own mesh, with its results pointing into it.
  const CArcCase copy = s.arc;
  ASSERT_NE(copy.GetResultMesh(), s.arc.GetResultMesh());
  ASSERT_EQ(copy.m_results.size(), s.arc.m_results.size());
  for (const CRepMeshPoint* p : copy.m_results) EXPECT_EQ(p, copy.GetResultMesh()->GetAt(p->m_nSerial));

  // Before version 392 the settings are kept and the results are not.
  VersionScope v375(375);
  const CArcCase old = Load(Store(s.arc));
  EXPECT_EQ(old.GetResultMesh(), nullptr);
  EXPECT_EQ(old.m_nStrengthKind, 3);
  EXPECT_TRUE(old.m_key == s.arc.m_key);
}

TEST(ArcCaseFile, AnUntouchedArcCaseWritesTheShortSection) {
  VersionScope v(412);
  CArcCase plain;
  plain.Add(0);
  plain.SetActive(0, 0, true);
  const auto bytes = Store(plain);
  // Four flag lists (one flag in the first), strata, embankment stratum,
  // result kind and the two summary values.
  EXPECT_EQ(bytes.size(), 4u * 4 + 1 + 4 + 4 + 4 + 16);
  EXPECT_TRUE(Load(bytes) == plain);
  // Any repeated-arc setting brings the block.
  plain.m_key.m_nDispMode = 1;
  EXPECT_GT(Store(plain).size(), bytes.size());
  // A bad flag in the block is a corrupt file, and the arc case stays.
  auto bad = Store(plain);
  bad[bytes.size()] = 7;
  CArcCase target;
  CArchive ar(CArchive::Mode::Load, bad);
  EXPECT_THROW(target.Serialize(ar), qv::ArchiveError);
  EXPECT_TRUE(target == CArcCase());
}

}  // namespace
}  // namespace qv::engine::testing

namespace qv::engine::testing {
namespace {

// The crack depth of a soft-ground case follows the repeated-arc block only
// when it is given: an arc case without one writes the bytes it wrote
// before the depth existed.
TEST(ArcCaseFile, CrackDepthRoundTripsAndOnlyWhenGiven) {
  VersionScope v(412);
  CArcCase a;
  a.m_bSoftCrack = 1;
  a.m_nCrackKind = 1;
  a.SetWeakSoil(0);
  const auto without = Store(a);
  EXPECT_EQ(Load(without).m_dCrackDepth, kNoValue);
  a.m_dCrackDepth = 2.5;
  const auto with = Store(a);
  EXPECT_EQ(with.size(), without.size() + 8);
  const CArcCase back = Load(with);
  EXPECT_TRUE(back == a);
  EXPECT_EQ(back.m_dCrackDepth, 2.5);
  EXPECT_EQ(back.GetWeakSoil(), 0);
  // A negative depth is a damaged file.
  CArcCase bad = a;
  bad.m_dCrackDepth = -1;
  auto bytes = Store(bad);
  CArcCase target;
  CArchive ar(CArchive::Mode::Load, bytes);
  EXPECT_THROW(target.Serialize(ar), qv::ArchiveError);
}

}  // namespace
}  // namespace qv::engine::testing
