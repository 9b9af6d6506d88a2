// The settings dialogs' forms: what OK writes, what it refuses (writing
// nothing), and what a form that is dropped (Cancel) leaves.
#include <gtest/gtest.h>

#include <array>

#include "lib/shell/globals.h"
#include "app/core/settings_forms.h"
#include "input/given_strength_form.h"
#include "lib/engine/slice_list.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

// Puts the static settings back as the test found them.
class SettingsForms : public ::testing::Test {
 protected:
  // The units are saved before the reset. The other statics were already captured by the member
  // initialisers, which run when the fixture is constructed, before this method.
  void SetUp() override {
    units = CUnitFilter::GetSettings();
    CUnitFilter::ResetDefaults();
    theDataModified = 0;
    // Used for a question with no queued answer, so a test that expects a refusal by the user has
    // to change it.
    prompts.fallback = qv::IDOK;
  }
  void TearDown() override {
    CUnitFilter::SetSettings(units);
    CCase::SetNU0(nu0);
    CCase::SetGanmaW(ganmaW);
    CCase::SetGalUnit(gal);
    CCase::SetQuakeKaju(quake);
    CCase::SetKyMinusTo0(ky);
    CSliceList::m_regDist = regDist;
    CSliceList::m_bEnRegDist = enReg;
    CSpSlideFace::stretchTypeTail = stretch[0];
    CSpSlideFace::stretchStrengthTail = stretch[1];
    CSpSlideFace::stretchStrengthHead = stretch[2];
    theDataModified = 0;
  }
  qv::UnitSettings units;
  // These initialisers are the saved copies that TearDown writes back. A new static changed by a
  // test needs both a copy here and a line there, or its value leaks into the next test.
  int nu0 = CCase::GetNU0(), quake = CCase::GetQuakeKaju(), ky = CCase::GetKyMinusTo0();
  double ganmaW = CCase::GetGanmaW(), gal = CCase::GetGalUnit();
  double regDist = CSliceList::m_regDist;
  int enReg = CSliceList::m_bEnRegDist;
  // The order is type at the tail, strength at the tail, strength at the head; TearDown relies on
  // these positions.
  int stretch[3] = {CSpSlideFace::stretchTypeTail, CSpSlideFace::stretchStrengthTail,
                    CSpSlideFace::stretchStrengthHead};
  CConditionList site;
  qv::RecordingPrompts prompts;
};

TEST_F(SettingsForms, SpecifiedStrengthsStoreNegativeOrEmptyAsNotSpecified) {
  // The fields are the first cohesion and angle, then the second pair. Normalising turns -1.0 into
  // kNoValue and leaves the other three as they are.
  qv::GivenStrengthForm f{12.5, qv::kNoValue, -1.0, 30.0};
  f.Normalised().WriteTo(site);
  EXPECT_EQ(site.m_dSpecC1, 12.5);
  EXPECT_EQ(site.m_dSpecPhi1, qv::kNoValue);
  EXPECT_EQ(site.m_dSpecC2, qv::kNoValue);
  EXPECT_EQ(site.m_dSpecPhi2, 30.0);
  EXPECT_EQ(qv::CohesionUnitCaption(), "(kN/m{^2})");
}

TEST_F(SettingsForms, CalcConditionsAskEachTimeAndRefuseMissingWaterWeight) {
  CCase::SetGalUnit(981.0);
  qv::CalcConditionForm f = qv::CalcConditionForm::From(site);
  // The leading space is part of the item's text, so a comparison without it would fail.
  EXPECT_EQ(f.galText, " 981");
  f.nu0 = 0;
  f.hMax = 0;
  f.ganmaW = 9.81;
  f.galText = "975";
  prompts.fallback = qv::IDCANCEL;
  // The question comes before any write, so Cancel leaves both the static gal value and the site's
  // own setting alone.
  EXPECT_FALSE(f.Apply(site));
  EXPECT_EQ(CCase::GetGalUnit(), 981.0);  // nothing written
  EXPECT_EQ(site.GetHMax(), 1);
  prompts.fallback = qv::IDOK;
  ASSERT_TRUE(f.Apply(site));
  // One question for the cancelled call and one for the accepted call: the earlier answer is not
  // remembered.
  EXPECT_EQ(prompts.Count(qv::PromptKind::OkCancel), 2);
  EXPECT_EQ(CCase::GetGalUnit(), 975.0);
  EXPECT_EQ(site.GetHMax(), 0);
  EXPECT_EQ(CCase::GetGanmaW(), 9.81);
  EXPECT_EQ(theDataModified, 1);
  EXPECT_EQ(prompts.Texts(qv::PromptKind::Info).back(),
            "震度係数の換算値を変更しました。必要に応じて再計算してください。");
  // An unknown gal falls back to " 980" on the next opening.
  EXPECT_EQ(qv::GalItemIndex(975.0), 1);

  f.nu0 = 1;
  // The gal value is unchanged by now, so the refusal comes from the missing water weight alone,
  // and the stored 9.81 survives it.
  f.ganmaW = qv::kNoValue;
  EXPECT_FALSE(f.Apply(site));
  EXPECT_EQ(prompts.Texts(qv::PromptKind::Warning).back(), qv::kNotEnteredMsg);
  EXPECT_EQ(CCase::GetGanmaW(), 9.81);
}

// Without prompts the question is cancelled and nothing is written; with
// them the boxes show under the program's name.
TEST_F(SettingsForms, WithoutPromptsTheQuestionCancels) {
  CCase::SetGalUnit(981.0);
  qv::CalcConditionForm f = qv::CalcConditionForm::From(site);
  f.ganmaW = 9.81;
  f.galText = "975";
  // Install returns the recorder it replaces. It has to be put back before the second half, which
  // reads the messages from it.
  qv::Prompts* recorder = qv::Prompts::Install(nullptr);
  EXPECT_FALSE(f.Apply(site));
  EXPECT_EQ(CCase::GetGalUnit(), 981.0);
  qv::Prompts::Install(recorder);

  // The same form succeeds without being filled in again, so the cancelled call left it usable.
  ASSERT_TRUE(f.Apply(site));
  EXPECT_EQ(CCase::GetGalUnit(), 975.0);
  EXPECT_GE(prompts.Count(qv::PromptKind::OkCancel), 1);
  EXPECT_EQ(prompts.Count(qv::PromptKind::Info), 1);
  for (const auto& s : prompts.shown) EXPECT_EQ(s.caption, std::nullopt) << s.text;
}

TEST_F(SettingsForms, SliceWidth) {
  // The fields are the in-use flag and the width. A negative width is refused without marking the
  // data modified.
  qv::SliceWidthForm f{true, -1.0};
  EXPECT_FALSE(f.Apply());
  EXPECT_EQ(theDataModified, 0);
  f.width = 2.5;
  ASSERT_TRUE(f.Apply());
  EXPECT_EQ(CSliceList::m_regDist, 2.5);
  EXPECT_EQ(CSliceList::m_bEnRegDist, 1);
  EXPECT_EQ(theDataModified, 1);
}

// A width in use below the narrowest one the calculations take is refused
// with the field named; off, a stored width is kept as it is.
TEST_F(SettingsForms, SliceWidthHasALowerBoundWhileInUse) {
  // The bound is inclusive: 0.0099 is refused and 0.01 is taken. The last row shows that 1e-4
  // passes once the width is not in use.
  struct Row {
    bool enabled;
    double width;
    bool taken;
  } rows[] = {{true, 1e-4, false},
              {true, 0.0, false},
              {true, 0.0099, false},
              {true, 0.01, true},
              {false, 1e-4, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.width);
    prompts.shown.clear();
    // Each row starts from 1.0, a value none of the rows uses, so a refused row can be seen to
    // have kept the old width.
    CSliceList::m_regDist = 1.0;
    EXPECT_EQ(qv::SliceWidthForm({r.enabled, r.width}).Apply(), r.taken);
    EXPECT_EQ(CSliceList::m_regDist, r.taken ? r.width : 1.0);
    if (!r.taken) {
      ASSERT_EQ(prompts.Texts(qv::PromptKind::Warning).size(), 1u);
      EXPECT_EQ(prompts.Texts(qv::PromptKind::Warning)[0].rfind("スライス最大幅 d max = ", 0), 0u)
          << prompts.Texts(qv::PromptKind::Warning)[0];
      EXPECT_NE(prompts.Texts(qv::PromptKind::Warning)[0].find("0.01 m 以上"), std::string::npos);
    }
  }
}

TEST_F(SettingsForms, UnitDigitsFollowTheSystem) {
  qv::UnitForm f = qv::UnitForm::Current();
  ASSERT_EQ(f.system, 0);
  f.prIndex = 1;
  f.cIndex = 1;
  f.fsIndex = 1;
  f.faiIndex = 3;
  // The index runs opposite to the flag: system 0 is SI, with IsEnableSIUnit 1, and system 1 is
  // the older units, with 0.
  f.system = 1;
  EXPECT_TRUE(f.CoefEnabled());
  // The four digit choices are valid; only the coefficient is missing. Nothing is written, so the
  // units are still SI afterwards.
  EXPECT_FALSE(f.Apply());  // changed system without a coefficient
  EXPECT_EQ(prompts.Texts(qv::PromptKind::Warning).back(), "(t) <-> (kN) の変換係数が設定されていません。");
  EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), 1);
  EXPECT_EQ(theDataModified, 0);
  f.coefIndex = 5;
  ASSERT_TRUE(f.Apply());
  EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), 0);
  EXPECT_EQ(CUnitFilter::ValidDigit(25), 2);  // "2桁" of the older units
  EXPECT_EQ(CUnitFilter::ValidDigit(3), 3);
  EXPECT_EQ(CUnitFilter::ValidDigit(13), 3);
  EXPECT_EQ(CUnitFilter::ValidDigit(10), 3);
  EXPECT_EQ(CUnitFilter::GetCoefDigit(), 5);
  // The same radio position means different digits in each system: position 1 is "2桁" in the older
  // units and "1桁" in SI.
  EXPECT_EQ(qv::PrDigitCaptions(1)[1], "2桁");
  EXPECT_EQ(qv::PrDigitCaptions(0)[1], "1桁");
  // Reopened under the older units, the same radios are selected.
  const qv::UnitForm again = qv::UnitForm::Current();
  EXPECT_EQ(again.prIndex, 1);
  EXPECT_EQ(again.cIndex, 1);
  // A coefficient is needed only while the chosen system differs from the one in force, and here
  // they are equal again.
  EXPECT_FALSE(again.CoefEnabled());
}

TEST_F(SettingsForms, GridSortsRangesAndRefusesStepsOfZeroOrLess) {
  // The dialog shows the section's range, the one the view draws.
  site.m_dXMin = 0;
  site.m_dXMax = 90;
  site.m_dYMin = 20;
  site.m_dYMax = 50;
  qv::GridForm f = qv::GridForm::From(site);
  EXPECT_EQ((std::array<double, 4>{f.x1, f.x2, f.y1, f.y2}), (std::array<double, 4>{0, 90, 20, 50}));
  // Both ranges are entered backwards, and Apply has to order them before storing.
  f.x1 = 100;
  f.x2 = 0;
  f.y1 = 50;
  f.y2 = -20;
  // The width ignores the order of the ends: 100 and 0 give "100.0". A missing end gives an empty
  // text.
  EXPECT_EQ(qv::GridForm::Width(f.x1, f.x2), "100.0");
  EXPECT_EQ(qv::GridForm::Width(f.x1, qv::kNoValue), "");
  for (double bad : {0.0, -5.0}) {
    // Working on a copy keeps f valid, so the bad step is the only reason for each refusal.
    qv::GridForm g = f;
    g.labelY = bad;
    EXPECT_FALSE(g.Apply(site));
    EXPECT_EQ(site.m_dXMax, 90.0);
  }
  EXPECT_EQ(prompts.Texts(qv::PromptKind::Warning).size(), 2u);
  EXPECT_EQ(theDataModified, 0);
  // The ordered ranges, 0 to 100 and -20 to 50, go into both the section limits and the grid
  // limits.
  ASSERT_TRUE(f.Apply(site));
  EXPECT_EQ((std::array<double, 4>{site.m_dXMin, site.m_dXMax, site.m_dYMin, site.m_dYMax}),
            (std::array<double, 4>{0, 100, -20, 50}));
  EXPECT_EQ((std::array<double, 4>{site.m_dGridXMin, site.m_dGridXMax, site.m_dGridYMin, site.m_dGridYMax}),
            (std::array<double, 4>{0, 100, -20, 50}));
  EXPECT_EQ(theDataModified, 1);
  // The mode alone does not mark the data modified.
  theDataModified = 0;
  // The ranges already match what is stored, so the mode is the only difference this call makes.
  f.mode = 2;
  ASSERT_TRUE(f.Apply(site));
  EXPECT_EQ(site.m_nGridMode, 2);
  EXPECT_EQ(theDataModified, 0);
}

TEST_F(SettingsForms, SliceInfoAllOffSwitchesTheDisplayOff) {
  SHOWINFO s;
  qv::SliceInfoForm f = qv::SliceInfoForm::From(s);
  f.SetAll(true);
  f.WriteTo(s);
  // Item 0 follows the others: set when everything is on, cleared when everything is off.
  EXPECT_EQ(s.items[0], 1);
  EXPECT_EQ(s.items[11], 1);
  f.SetAll(false);
  f.WriteTo(s);
  EXPECT_EQ(s.items[0], 0);
}

TEST_F(SettingsForms, SlideStretchKeptStrengthStoresMinusOne) {
  CSpSlideFace::stretchStrengthTail = 4;
  CSpSlideFace::stretchStrengthHead = -1;
  qv::SlideStretchForm f = qv::SlideStretchForm::Current();
  // A stored -1 stands for keeping the strength, so 4 at the tail reads as not kept and -1 at the
  // head as kept.
  EXPECT_FALSE(f.keepTail);
  EXPECT_TRUE(f.keepHead);
  f.typeTail = 1;
  EXPECT_FALSE(f.AngleTailEnabled());
  // Keeping wins over the strength still held in the form: the tail had 4, but -1 is stored.
  f.keepTail = true;
  f.keepHead = false;
  f.strengthHead = 2;
  f.Apply();
  EXPECT_EQ(CSpSlideFace::stretchStrengthTail, -1);
  EXPECT_EQ(CSpSlideFace::stretchStrengthHead, 2);
  EXPECT_EQ(CSpSlideFace::stretchTypeTail, 1);
  EXPECT_EQ(qv::StrengthMethodName(4), "指定値１");
}

}  // namespace
