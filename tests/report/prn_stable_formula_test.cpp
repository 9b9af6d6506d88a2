// The formula pages of the stability report: method names and templates,
// the slots recomputed for a case (the numbers on paper must be the
// engine's), and the blocks the safety-factor, restraint-force and
// effective-resistance items lay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/unit_filter.h"
#include "stable_fixture.h"

namespace {

using stabletest::Printed;
using stabletest::StableView;
using Blocks = std::vector<std::string>;

// Each row gives the method keys (calculation type, impounded-water type, Janbu type) and the
// texts they must lead to. The templates are indexed by purpose, 0 to 5. Rows with an empty name
// or empty templates pin what comes back for a combination without one, such as type 12.
TEST(StableMethods, NamesTemplatesAndLengthTermSlots) {
  struct Row {
    int type, tansui, janbu;
    const char* name;
    std::array<const char*, 6> templates;
    const char* slot101;
    const char* slot102;
  };
  const Row rows[] = {
      {0,
       -1,
       -1,
       "Fellenius法",
       {"FelleNo.hfm", "PrFelleNo.hfm", "PFelleNo.hfm", "ChkFelleNo.hfm", "CFai0Felle.hfm", "BasFelleNo.hfm"},
       "l",
       ""},
      {1,
       3,
       -1,
       "修正Fellenius法(フィルダム法)",
       {"FelleFill.hfm", "PrFelleFill.hfm", "PFelleFill.hfm", "ChkFelleTansui.hfm", "CFai0FelleTansui.hfm",
        "BasFelleFill.hfm"},
       "l・cos{^2}α",
       ""},
      {1,
       4,
       -1,
       "修正Fellenius法(道路土工式・基準水面法)",
       {"FelleKijun.hfm", "PrFelleKijun.hfm", "PFelleKijun.hfm", "ChkFelleTansui.hfm", "CFai0FelleTansui.hfm",
        "BasFelleKijun.hfm"},
       "d・cosα",
       ""},
      {1, 6, -1, "", {"", "", "", "ChkFelleTansui.hfm", "CFai0FelleTansui.hfm", ""}, "l", ""},
      // The slot rule looks at the impounded-water type alone.
      {2,
       4,
       -1,
       "修正Fellenius法",
       {"FelleRevise.hfm", "PrFelleRevise.hfm", "PFelleRevise.hfm", "ChkFelleRevise.hfm",
        "CFai0FelleRevise.hfm", "BasFelleRevise.hfm"},
       "d・cosα",
       ""},
      {8,
       -1,
       -1,
       "修正Fellenius法(道路土工式)",
       {"FelleReviseUB.hfm", "PrFelleRevise.hfm", "PFelleReviseUB.hfm", "ChkFelleReviseUB.hfm",
        "CFai0FelleReviseUB.hfm", "BasFelleReviseUB.hfm"},
       "l",
       ""},
      {9,
       -1,
       -1,
       "Fellenius法(土地改良基準)",
       {"FelleNorin.hfm", "PrFelleNorin.hfm", "PFelleNorin.hfm", "ChkFelleNorin.hfm", "CFai0Felle.hfm",
        "BasFelleNorin.hfm"},
       "l",
       ""},
      {6,
       -1,
       2,
       "SHIN-Janbu法(単独すべり)",
       {"ShinJanbu.hfm", "PrShinJanbu.hfm", "PShinJanbu.hfm", "ChkShinJanbu.hfm", "CFai0ShinJanbu.hfm",
        "BasShinJanbu.hfm"},
       "l",
       ""},
      {6,
       -1,
       4,
       "",
       {"ShinJanbu.hfm", "PrShinJanbu.hfm", "PShinJanbu.hfm", "ChkShinJanbu.hfm", "CFai0ShinJanbu.hfm",
        "BasShinJanbu.hfm"},
       "l",
       ""},
      {7,
       -1,
       -1,
       "チェボタリオフ法",
       {"FelleChebo.hfm", "PrFelleChebo.hfm", "PFelleChebo.hfm", "ChkFelleChebo.hfm", "CFai0Felle.hfm",
        "BasFelleChebo.hfm"},
       "l",
       ""},
      {12, -1, -1, "", {"", "", "", "", "", ""}, "l", ""},
  };
  // One view and one report serve all the rows, so a slot left over from the previous row would
  // show up as a mismatch in the next one.
  StableView view;
  Printed p(view);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << " / " << r.tansui << " / " << r.janbu);
    EXPECT_EQ(CPrnStable::GetMethodName(r.type, r.tansui, r.janbu), r.name);
    // GetFormulaTemplate receives the type and the impounded-water type as arguments but not the
    // Janbu type, so the report's own members are set to match the row before it is called.
    p.report.m_nCalcType = r.type;
    p.report.m_nJanbuType = r.janbu;
    for (int purpose = 0; purpose < 6; ++purpose)
      EXPECT_EQ(p.report.GetFormulaTemplate(r.type, r.tansui, purpose), r.templates[purpose]) << purpose;
    // Slots 101 and 102 are filled as a side effect of the GetFormulaTemplate calls above, so they
    // can only be read after those calls.
    EXPECT_EQ(view.items[101], r.slot101);
    EXPECT_EQ(view.items[102], r.slot102);
    // Purpose 6 is one past the last column of the table and must give an empty name.
    EXPECT_EQ(p.report.GetFormulaTemplate(r.type, r.tansui, 6), "");
  }
  // SHIN-Janbu with every section back-analysed has a back-analysis page of its own.
  view.BackAnalysedSurface();
  // The loop ends on type 12, so the type is set back to 6 by hand. The surface changed after the
  // report was built, and purpose 4 must still switch from CFai0ShinJanbu.hfm to
  // CFai0ShinJanbu2.hfm.
  p.report.m_nCalcType = 6;
  EXPECT_EQ(p.report.GetFormulaTemplate(6, -1, 4), "CFai0ShinJanbu2.hfm");
}

// GetFormulaBlocks chooses the blocks from the method, the number of strength groups, the U
// setting, the print mode and the base. With two groups, for example, impounded water at base 0
// gives formula 2 and modified Fellenius at base 1 gives formula 3. In the Fellenius-type rows the
// legend follows the base: 4 for base 0 and 5 for base 1.
TEST(StableMethods, FormulaAndLegendBlocks) {
  struct Row {
    const char* what;
    // A tansuiMode of 2 stands for an arc print, and a base of 1 asks for the seismic variant.
    int type, janbu, tansuiMode, enableU, headCrack, base;
    bool oneGroup;
    // Block numbers within the method's template, separated by commas when several blocks are
    // laid. An empty text means that nothing is laid.
    const char* formula;
    const char* legend;
  };
  const Row rows[] = {
      {"Fellenius, one group", 0, -1, 0, 1, 0, 0, true, "0", "4"},
      {"Fellenius seismic, two groups, no U in an arc print", 0, -1, 2, 0, 0, 1, false, "9", "5"},
      {"no U counts only in arc prints", 2, -1, 0, 0, 0, 1, false, "3", "5"},
      {"impounded water ignores U", 1, -1, 2, 0, 0, 0, false, "2", "4"},
      {"Bishop seismic", 4, -1, 0, 1, 0, 1, false, "1", "3"},
      {"Janbu with head crack", 5, -1, 0, 1, 1, 0, false, "0", "2,7"},
      {"Janbu without head crack", 5, -1, 0, 1, 0, 1, false, "1", "3,6"},
      {"SHIN-Janbu single slide seismic", 6, 2, 0, 1, 0, 1, false, "5", "9"},
      {"unknown method", 11, -1, 0, 1, 0, 0, false, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh view for each row keeps the U setting, head crack and strength group of one row out
    // of the next.
    StableView view;
    if (r.oneGroup) view.OneStrengthGroup();
    view.site.kase.m_nCalcType = r.type;
    view.site.kase.m_nJanbuType = r.janbu;
    view.site.kase.SetEnableU(r.enableU);
    view.site.kase.m_bHeadCrack = r.headCrack;
    Printed p(view, nullptr, r.tansuiMode);
    std::string f, l;
    p.report.GetFormulaBlocks(f, l, r.base, nullptr);
    EXPECT_EQ(f, r.formula);
    EXPECT_EQ(l, r.legend);
  }
}

// The kind sums up the sections of the slip surface: 0 when their strengths are known, 1 when they
// are back-analysed, 2 when both occur. Strength types 0 and 1 count as back-analysed, while 2, 4
// and 5 count as known. So {0, 2} has one section of each sort and gives 2.
TEST(StableMethods, BackCalculatedStrengthKindOfTheSlipSurface) {
  struct Row {
    const char* what;
    int type;
    std::vector<int> strengths;  // per section; empty: a surface of one point
    int kind;
  };
  const Row rows[] = {
      {"stratum values", 0, {2, 2}, 0},
      {"specified strengths", 4, {4, 5}, 0},
      {"every section back-analysed", 0, {0, 1}, 1},
      {"mixed", 0, {0, 2}, 2},
      {"one point, Bishop", 4, {}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StableView view;
    view.site.kase.m_nCalcType = r.type;
    // A surface cut down to one point has no section left and so no known strength. It must be
    // reported as kind 1, even for Bishop.
    if (r.strengths.empty()) {
      while (view.site.face->GetSize() > 1) view.site.face->RemoveAt(view.site.face->GetSize() - 1);
    } else {
      // The strength type belongs to a section and is set by the section's index, so {0, 1} makes
      // sections 0 and 1 back-analysed in two different ways.
      for (std::size_t i = 0; i < r.strengths.size(); ++i)
        view.site.face->SetStrengthType(static_cast<int>(i), static_cast<std::uint16_t>(r.strengths[i]));
    }
    Printed p(view);
    EXPECT_EQ(p.report.GetBackCalcStrengthKind(), r.kind);
  }
}

// A back-analysed surface whose toe lies under the ground: carried up with
// stratum values, the extension is a known strength beside the back-analysed
// sections; carried up keeping the back-analysed strength, it is not.
TEST(StableMethods, AnExtensionWithAStrengthOfItsOwnCountsAsAKnownStrength) {
  struct Row {
    const char* what;
    // The value goes into stretchStrengthTail: 2 gives the extension the stratum values, and -1
    // lets it keep the strength of the surface.
    int tailStrength;
    int kind;
    std::size_t known;
  };
  const Row rows[] = {
      {"toe carried up with stratum values", 2, 2, 1},
      {"toe carried up keeping its strength", -1, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StableView view;
    view.site.kase.m_dStrengthC = 10;
    view.site.kase.m_dStrengthPhi = 20;
    CSpSlideFace& face = *view.site.face;
    // The fixture's surface is replaced by a three-point line. The centre and radius are set to no
    // value as well, so that nothing of the former circle stays with the new points.
    face.RemoveAll();
    face.SetOR(qv::kNoValue, qv::kNoValue, qv::kNoValue);
    const CDPoint pts[] = {{14, 8}, {30, 5}, {48, 20}};
    for (int i = 0; i < 3; ++i) face.InsertPoint(i, pts[i], 0, 0, 0);
    // The stretch settings are static members, shared by every slide face in the program. They are
    // set before the report is built, so that it sees the extension from the start.
    CSpSlideFace::stretchTypeTail = 2;
    CSpSlideFace::stretchAngleTail = 30;
    CSpSlideFace::stretchStrengthTail = r.tailStrength;
    Printed p(view);
    EXPECT_EQ(p.report.GetBackCalcStrengthKind(), r.kind);
    // The list is filled only by this call. The extension must appear in it exactly when it also
    // turned the kind into 2.
    p.report.MakeKnownCFaiList();
    EXPECT_EQ(p.report.m_aKnownCFai.size(), r.known);
    if (r.known) {
      // The extension runs through the upper stratum, so its entry carries that stratum's name.
      EXPECT_EQ(p.report.m_aKnownCFai[0]->m_strName, "上層");
    }
    // The static settings go back to their defaults, or later tests would get an extended toe. The
    // checks above are EXPECTs for this reason too: a fatal ASSERT would leave the function before
    // the reset.
    CSpSlideFace::stretchTypeTail = 0;
    CSpSlideFace::stretchAngleTail = 0;
    CSpSlideFace::stretchStrengthTail = -1;
  }
}

// The formula of the Fellenius family is followed by the note on N − U
// exactly when the calculation conditions clip it; other methods never.
TEST(StableMethods, TheNUSettingIsNotedUnderTheFelleniusFormula) {
  struct Row {
    const char* what;
    int type, tansui, nu0;
    bool noted;
  };
  const Row rows[] = {
      {"Fellenius, clipped", 0, -1, 1, true},
      {"Fellenius, as it is", 0, -1, 0, false},
      {"impounded modified Fellenius, clipped", 1, 2, 1, true},
      {"Bishop, clipped", 4, -1, 1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StableView view;
    view.site.kase.m_nCalcType = r.type;
    view.site.kase.m_nTansuiType = r.tansui;
    view.site.kase.m_dWaterLevel1 = 12;
    // The N − U setting is static and not part of the case, so a new view does not clear it. It is
    // put back to 0 straight after printing, before any check.
    CCase::SetNU0(r.nu0);
    Printed p(view);
    p.report.PrintCFaiFormula();
    CCase::SetNU0(0);
    const auto b = p.Blocks();
    // The note is block 14 of CFaiDec.hfm. Counting it, instead of only looking for it, also
    // catches a note laid twice.
    EXPECT_EQ(std::count(b.begin(), b.end(), "CFaiDec.hfm:14"), r.noted ? 1 : 0);
  }
}

// ---- the numbers on paper are the engine's ------------------------------------------

struct Method {
  // The name goes into the failure trace. The function changes only the fields its method needs,
  // on top of the fixture's default case.
  const char* name;
  std::function<void(CCase&)> set;
};

// Adds an earthquake and both planned safety factors. The factors 1.2 (normal) and 1.0 (seismic)
// appear again as literals in the required-force check of
// PrintedValuesAreTheEnginesForEveryMethod, so change them together.
void Quake(CCase& c) {
  c.m_bQuake = 1;
  c.m_dKh = 0.15;
  c.m_dPlanFsN = 1.2;
  c.m_dPlanFsE = 1.0;
}

// The list is built once and shared by the two tests that run over the methods. An entry added
// here is therefore checked both for its printed numbers and for the blocks it lays.
const std::vector<Method>& Methods() {
  static const std::vector<Method> methods = {
      {"Fellenius", [](CCase& c) { c.m_nCalcType = 0; }},
      {"Fellenius seismic",
       [](CCase& c) {
         c.m_nCalcType = 0;
         Quake(c);
       }},
      {"modified Fellenius seismic",
       [](CCase& c) {
         c.m_nCalcType = 2;
         Quake(c);
       }},
      {"road-earthwork modified Fellenius",
       [](CCase& c) {
         c.m_nCalcType = 8;
         Quake(c);
       }},
      {"land-improvement Fellenius",
       [](CCase& c) {
         c.m_nCalcType = 9;
         Quake(c);
       }},
      {"R/a on a single circle",
       [](CCase& c) {
         c.m_nCalcType = 3;
         Quake(c);
       }},
      {"Tschebotarioff with reservoir",
       [](CCase& c) {
         c.m_nCalcType = 7;
         c.m_bTschebWater = 1;
         c.m_dWaterLevel1 = 12;
         Quake(c);
       }},
      {"reference-water-surface method",
       [](CCase& c) {
         // No earthquake is set here, nor in the integrated slide, so the seismic and
         // required-force checks are skipped for these two entries.
         c.m_nCalcType = 1;
         c.m_nTansuiType = 2;
         c.m_dWaterLevel1 = 12;
       }},
      {"fill-dam method seismic",
       [](CCase& c) {
         c.m_nCalcType = 1;
         c.m_nTansuiType = 5;
         c.m_dWaterLevel1 = 12;
         Quake(c);
       }},
      {"simplified Bishop seismic",
       [](CCase& c) {
         c.m_nCalcType = 4;
         Quake(c);
       }},
      {"simplified Janbu with a water-filled head crack",
       [](CCase& c) {
         c.m_nCalcType = 5;
         // The water in the crack gives a head force, which the printed formula adds to the
         // denominator through slot 88.
         c.m_bHeadCrack = 1;
         c.m_dHeadCrack = 2;
         Quake(c);
       }},
      {"SHIN-Janbu initial slide",
       [](CCase& c) {
         c.m_nCalcType = 6;
         c.m_nJanbuType = 0;
         c.m_dCrownCrack = 3;
         c.m_dCrownCrack2 = 1;
         Quake(c);
       }},
      {"SHIN-Janbu single slide",
       [](CCase& c) {
         c.m_nCalcType = 6;
         c.m_nJanbuType = 2;
         // The collapse values matter for Janbu type 2, the only one whose formula has an extra
         // denominator term, in slot 81 or 92.
         c.m_dCollapseWall = 4;
         c.m_dCollapseWall2 = 1;
         c.m_dCollapseAngle = 30;
         c.m_dCollapseGammaT = 18;
         c.m_dCollapseGammaSat = 20;
         Quake(c);
       }},
      {"SHIN-Janbu integrated slide",
       [](CCase& c) {
         c.m_nCalcType = 6;
         c.m_nJanbuType = 3;
         c.m_dCollapseWall = 4;
         c.m_dCollapseWall2 = 2;
       }},
  };
  return methods;
}

// What the printed formula of the method gives from its printed values.
double FromPrintedFormula(const Printed& p, bool seismic) {
  // Slots 0 and 1 hold the resisting and driving sums at normal time, slots 5 and 6 the seismic
  // ones.
  const double s = p.Value(seismic ? 5 : 0), t = p.Value(seismic ? 6 : 1);
  const int type = p.report.m_nCalcType;
  // Outside the two Janbu types the factor is the plain ratio. The Janbu types go on to add the
  // extra forces to the denominator and to multiply by the correction in slot 97.
  if (type != 5 && type != 6) return s / t;
  // Slot 88 is blank when there is no head force, and a blank must count as zero here.
  double e = qv::isvalids(p.Value(88)) ? p.Value(88) : 0.0;
  if (type == 6 && p.report.m_nJanbuType == 2) e += p.Value(seismic ? 92 : 81);
  // With a correction of 1.05, a resisting sum of 600, a driving sum of 480 and extra forces of
  // 20, this gives 1.05 × 600 / 500 = 1.26.
  return p.Value(97) * s / (t + e);
}

TEST(StableFormulaSymbols, PrintedValuesAreTheEnginesForEveryMethod) {
  // Half a unit of the last printed digit, the largest error rounding can make: 0.0005 for three
  // decimals. The added 1e-9 absorbs floating-point noise at an exact half.
  const double fsTol = 0.5 * std::pow(10.0, -CUnitFilter::ValidDigit(13)) + 1e-9;
  for (const Method& m : Methods()) {
    SCOPED_TRACE(m.name);
    StableView view;
    m.set(view.site.kase);
    // The engine's own numbers, on a case of its own.
    const stabletest::EngineRun run(view);
    const double fsN = run.fsN, fsE = run.fsE, prN = run.prN, prE = run.prE;
    // Without a valid factor from the engine there is nothing to compare, so the test stops and
    // shows the engine's reason.
    ASSERT_TRUE(qv::isvalids(fsN)) << run.slices.GetReason();

    Printed p(view);
    p.report.SetFormulaSymbols(nullptr);
    EXPECT_NEAR(p.Value(2), fsN, fsTol);
    // The sums in the formula are rounded on paper too, so their quotient gets a little more room
    // than the factor itself.
    EXPECT_NEAR(FromPrintedFormula(p, false), p.Value(2), fsTol + 1e-4);
    if (view.site.kase.m_bQuake) {
      ASSERT_TRUE(qv::isvalids(fsE));
      EXPECT_NEAR(p.Value(7), fsE, fsTol);
      EXPECT_NEAR(FromPrintedFormula(p, true), p.Value(7), fsTol + 1e-4);
      // A whole unit of the last digit, twice the room given to the factor, so a force rounded up
      // instead of to the nearest also passes.
      const double prTol = std::pow(10.0, -stabletest::Digits(25));
      EXPECT_NEAR(p.Value(3), prN, prTol);
      EXPECT_NEAR(p.Value(8), prE, prTol);
      // The Fellenius family prints its required force from the sums.
      if (view.site.kase.m_nCalcType != 4 && view.site.kase.m_nCalcType < 5 && !view.site.kase.GetIsBunbo()) {
        // Required force = planned factor × driving sum − resisting sum. With sums of 500 and 550
        // at normal time that is 1.2 × 500 − 550 = 50. The denominator form is left out by the
        // condition above.
        EXPECT_NEAR(1.2 * p.Value(1) - p.Value(0), p.Value(3), 0.02);
        EXPECT_NEAR(1.0 * p.Value(6) - p.Value(5), p.Value(8), 0.02);
      }
    }
  }
}

// Every method's pages lay only blocks its templates have, each where it
// fits, from the templates of its method.
TEST(StableFormulaSymbols, EveryMethodLaysExistingBlocksOfItsOwnTemplates) {
  for (const Method& m : Methods()) {
    // The number of cases in the C-φ record decides which back-analysis pages follow: none without
    // a record, the check page with one or two cases, and the back-analysis formula with exactly
    // one.
    for (int cases : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << m.name << ", C-φ record of " << cases << " cases");
      StableView view;
      m.set(view.site.kase);
      if (cases > 0) {
        view.BackAnalysedSurface();
        view.site.kase.m_dAssumedFs = 1.0;
        // With two cases the record holds the same case pointer twice. Only the count matters
        // here.
        SCF* rec =
            view.AddRecord(std::vector<CCase*>(static_cast<std::size_t>(cases), &view.site.kase), true, 5.0);
        rec->m_dPhi = 20.0;
      }
      Printed p(view);
      p.report.PrintCalcCondition();
      // A new page between the items lets each one start with full height, so an overflow reported
      // below comes from the item itself.
      p.report.NewPage(false);
      p.report.PrintBackCalc();
      p.report.NewPage(false);
      p.report.PrintFsPr();
      p.report.NewPage(false);
      p.report.PrintEffectiveResistance();
      std::set<std::string> files;
      for (const auto& t : p.engine->Trace()) {
        if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
        files.insert(t.file);
        // Found means that the template has a block of this number, and overflow that the block
        // did not fit where it was laid.
        EXPECT_TRUE(t.found) << t.file << ":" << t.block;
        EXPECT_FALSE(t.overflow) << t.file << ":" << t.block;
      }
      const CCase& c = view.site.kase;
      // Purpose 1, the required-force template, is not asked for, because its blocks are laid only
      // with a planned factor and some methods here set none.
      for (int purpose : {0, 2, 5})
        EXPECT_TRUE(files.count(p.report.GetFormulaTemplate(c.m_nCalcType, c.m_nTansuiType, purpose)))
            << purpose;
      if (cases > 0) {
        EXPECT_TRUE(files.count(p.report.GetFormulaTemplate(c.m_nCalcType, c.m_nTansuiType, 3)));
      }
      if (cases == 1) {
        // The surface is back-analysed in this branch, so SHIN-Janbu expects its separate page,
        // CFai0ShinJanbu2.hfm.
        EXPECT_TRUE(files.count(p.report.GetFormulaTemplate(c.m_nCalcType, c.m_nTansuiType, 4)));
      }
    }
  }
}

TEST(StableFormulaSymbols, SnapshotOfTheCaseSlots) {
  StableView view;
  view.OneStrengthGroup();
  CCase& c = view.site.kase;
  c.m_dAssumedFs = 1.0;
  c.m_nFsRelation = 1;
  Printed p(view);
  p.report.SetFormulaSymbols(nullptr);
  EXPECT_EQ(view.items[47], "kN");
  EXPECT_EQ(view.items[100], "ΣW・sinα");
  // No planned factor and no head force in the Fellenius method: blank
  // fields, not a huge number.
  for (int slot : {10, 48, 88}) EXPECT_EQ(view.items[slot].find_first_not_of(' '), std::string::npos) << slot;
  EXPECT_EQ(view.items[20], "粘着力");
  EXPECT_EQ(view.items[93], "震度係数にかかわるスライス重量");
  // One group: the first slice's strength is the group's.
  EXPECT_NEAR(p.Value(15), 8.0, 1e-9);
  EXPECT_NEAR(p.Value(13), 25.0, 1e-9);
  // tan 25° is about 0.4663. Printed with three decimals it would read 0.466, which is 0.0003 off
  // and within the half unit of 0.0005.
  EXPECT_NEAR(p.Value(14), std::tan(25.0 / 180 * M_PI), 0.5 * std::pow(10.0, -CUnitFilter::ValidDigit(11)));
  // ΣS = c·ΣL + (ΣN − ΣU)·tanφ with the printed numbers.
  EXPECT_NEAR(p.Value(15) * p.Value(16) + (p.Value(17) - p.Value(18)) * std::tan(25.0 / 180 * M_PI),
              p.Value(0), 0.05);
  EXPECT_EQ(view.items[77], "＞");
  // The comparison is strict, as the sign in slot 77 says, so a factor of exactly 1.0 must read
  // OUT.
  EXPECT_EQ(view.items[79], p.Value(2) > 1.0 ? "...OK" : "...OUT");
  // The report's case keeps its results and settings.
  EXPECT_FALSE(qv::isvalids(c.m_dFs));

  // The earthquake flag changes the printed driving term from ΣW・sinα to ΣT, so the case is given
  // to the report again and the slots are filled anew.
  c.m_bQuake = 1;
  p.report.SetCase(&c);
  p.report.SetFormulaSymbols(nullptr);
  EXPECT_EQ(view.items[100], "ΣT");
}

// ---- blocks laid by items 3 and 4 -------------------------------------------------------

TEST(StableFsPr, BlocksOfTheSafetyFactorAndRestraintForcePages) {
  struct Row {
    const char* what;
    std::function<void(StableView&)> set;
    std::function<void(CPrnStable&)> print;
    // Only the end of the sequence is compared, so what an item lays before it may change freely.
    // An entry of "|" marks a page break, after which the page heading CaseMemoT.hfm:0 is laid
    // again.
    Blocks tail;  // the last blocks laid
  };
  auto fsPr = [](CPrnStable& r) { r.PrintFsPr(); };
  const Row rows[] = {
      {"Fellenius, no earthquake, no planned factor",
       [](StableView&) {},
       fsPr,
       {"CaseMemoT.hfm:1", "Gyokan.hfm:0", "FsPrRuBun.hfm:1", "SlideSum.hfm:0", "SlideSum.hfm:1",
        "SlideSum.hfm:3", "Gyokan.hfm:1", "FsPrRuBun.hfm:2", "FelleNo.hfm:0", "Gyokan.hfm:1",
        "FelleNo.hfm:4"}},
      {"earthquake, only the seismic planned factor",
       [](StableView& v) {
         v.site.kase.m_bQuake = 1;
         v.site.kase.m_dKh = 0.15;
         // With no normal planned factor, the restraint-force part lays the seismic section
         // FsPrRuBun.hfm:10 without section 9 before it. The next row sets both factors and gets
         // both sections.
         v.site.kase.m_dPlanFsE = 1.0;
       },
       fsPr,
       {"CaseMemoT.hfm:1", "Gyokan.hfm:0",
        "FsPrRuBun.hfm:6", "Genba.hfm:2",
        "SlideSum.hfm:0",  "SlideSum.hfm:2",
        "SlideSum.hfm:3",  "Gyokan.hfm:1",
        "Midasi.hfm:0",    "Gyokan.hfm:2",
        "FsPrRuBun.hfm:7", "FelleNo.hfm:0",
        "Gyokan.hfm:1",    "Midasi.hfm:0",
        "Gyokan.hfm:2",    "FsPrRuBun.hfm:8",
        "FelleNo.hfm:1",   "|",
        "CaseMemoT.hfm:0", "FelleNo.hfm:5",
        "SetumeiT.hfm:5",  "|",
        "CaseMemoT.hfm:0", "CaseMemoT.hfm:1",
        "Gyokan.hfm:0",    "FsPrRuBun.hfm:10",
        "PrFelleNo.hfm:1", "Gyokan.hfm:2",
        "PrFelleNo.hfm:7"}},
      {"earthquake, both planned factors, denominator form",
       [](StableView& v) {
         Quake(v.site.kase);
         v.site.kase.SetIsBunbo(1);
       },
       fsPr,
       {"|", "CaseMemoT.hfm:0", "CaseMemoT.hfm:1", "Gyokan.hfm:0", "Midasi.hfm:0", "Gyokan.hfm:2",
        "FsPrRuBun.hfm:9", "PrFelleNo.hfm:2", "Gyokan.hfm:1", "Midasi.hfm:0", "Gyokan.hfm:2",
        "FsPrRuBun.hfm:10", "PrFelleNo.hfm:3", "Gyokan.hfm:2", "PrFelleNo.hfm:7"}},
      {"modified Fellenius, two groups, seismic sum table",
       [](StableView& v) {
         v.site.kase.m_nCalcType = 2;
         // The table is a heading (block 4), one seismic row (block 6) for each of the two groups,
         // and the total (block 7).
         v.site.kase.m_bQuake = 1;
       },
       [](CPrnStable& r) { r.PrintSlideSumTable(); },
       {"Genba.hfm:2", "SlideSum.hfm:4", "SlideSum.hfm:6", "SlideSum.hfm:6", "SlideSum.hfm:7"}},
      {"simplified Bishop, seismic, with legend",
       [](StableView& v) { Quake(v.site.kase), v.site.kase.m_nCalcType = 4; },
       [](CPrnStable& r) { r.PrintFsFormula(true, true); },
       {"KaniBishop.hfm:1", "|", "CaseMemoT.hfm:0", "KaniBishop.hfm:3", "SetumeiT.hfm:6", "SetumeiT.hfm:7"}},
      {"SHIN-Janbu single slide, seismic, with legend",
       [](StableView& v) {
         Quake(v.site.kase);
         v.site.kase.m_nCalcType = 6;
         v.site.kase.m_nJanbuType = 2;
       },
       [](CPrnStable& r) { r.PrintFsFormula(true, true); },
       {"ShinJanbu.hfm:5", "Gyokan.hfm:1", "ShinJanbu.hfm:12", "|", "CaseMemoT.hfm:0", "ShinJanbu2.hfm:3",
        "ShinJanbu.hfm:11", "ShinJanbu.hfm:14", "ShinJanbu.hfm:10", "ShinJanbu.hfm:15", "|",
        "CaseMemoT.hfm:0", "ShinJanbu.hfm:9"}},
      {"R/a required force with legend, seismic",
       [](StableView& v) {
         Quake(v.site.kase);
         v.site.kase.m_nCalcType = 3;
       },
       [](CPrnStable& r) { r.PrintPrFormula(true, true); },
       // A single circle has no R/a points: the R/a form of the formula.
       {"PrFelleCorrRA.hfm:9", "|", "CaseMemoT.hfm:0", "Gyokan.hfm:2", "PrFelleCorrRA.hfm:7"}},
      {"effective resistance, Fellenius",
       [](StableView&) {},
       [](CPrnStable& r) { r.PrintEffectiveResistance(); },
       {"CaseMemoT.hfm:1", "Gyokan.hfm:0", "FsPrRuBun.hfm:4", "PFelleNo.hfm:0", "PFelleNo.hfm:2",
        "Gyokan.hfm:2", "PFelleNo.hfm:4", "|", "CaseMemoT.hfm:0", "CaseMemoT.hfm:1", "Gyokan.hfm:0",
        "Picture.hfm:2"}},
      {"effective resistance of an arc print without pore-water pressure",
       [](StableView& v) { v.site.kase.SetEnableU(0); },
       [](CPrnStable& r) {
         // An arc print without U takes block 6 of PFelleNo.hfm where the ordinary Fellenius row
         // above has block 2. The mode is set on the report, since the loop builds it without one.
         r.SetTansuiMode(2);
         r.PrintEffectiveResistanceFormula(false, true);
       },
       {"PFelleNo.hfm:0", "PFelleNo.hfm:6", "Gyokan.hfm:2", "PFelleNo.hfm:4"}},
      {"effective resistance, SHIN-Janbu single slide",
       [](StableView& v) {
         v.site.kase.m_nCalcType = 6;
         v.site.kase.m_nJanbuType = 2;
       },
       [](CPrnStable& r) { r.PrintEffectiveResistanceFormula(false, true); },
       {"PShinJanbu.hfm:0", "PShinJanbu.hfm:6", "Gyokan.hfm:2", "PShinJanbu.hfm:10", "PShinJanbu.hfm:11"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StableView view;
    r.set(view);
    // The one-group setup is chosen by words in the row's label, so rewording a label can change
    // what is tested. "Fellenius, no" picks the first row and "only" the second. The others keep
    // the fixture's two groups.
    if (std::string(r.what).find("Fellenius, no") != std::string::npos ||
        std::string(r.what).find("only") != std::string::npos)
      view.OneStrengthGroup();
    Printed p(view);
    // The mark leaves out whatever was laid before the row's own print call.
    const std::size_t from = p.Mark();
    r.print(p.report);
    const Blocks all = p.Blocks(from);
    // This must stay fatal, because the subtraction below would run past the beginning of a
    // shorter list.
    ASSERT_GE(all.size(), r.tail.size());
    EXPECT_EQ(Blocks(all.end() - static_cast<std::ptrdiff_t>(r.tail.size()), all.end()), r.tail);
    // This looks at the whole trace, so a missing block is caught even ahead of the compared tail.
    for (const auto& t : p.engine->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      EXPECT_TRUE(t.found) << t.file << ":" << t.block;
    }
  }
}

TEST(StableFsPr, SumTableOfManyGroupsContinuesOnANewPage) {
  StableView view;
  // A cohesion growing with depth gives every slice a group of its own.
  for (CStratumProp* prop : {view.site.upper, view.site.lower}) {
    prop->m_bStrengthIncrease = 1;
    prop->SetValue(CStratumProp::kIncK, 1.0);
    prop->SetValue(CStratumProp::kIncH, 30.0);
  }
  Printed p(view);
  p.report.PrintSlideSumTable();
  const int groups = p.report.GetCFaiGroupCount();
  // More groups than one page holds are needed for the table to break. With 26 groups, 21 rows fit
  // on the first page and 5 move to the next.
  ASSERT_GT(groups, 25);
  int rows = 0;
  std::vector<int> perPage;
  for (const std::string& b : p.Blocks()) {
    // Block 4 is the table heading, laid again on each page, so it opens a new count. It has to
    // come before the first row, because the next line adds to the last count.
    if (b == "SlideSum.hfm:4") perPage.push_back(0);
    if (b == "SlideSum.hfm:5") ++perPage.back(), ++rows;
  }
  // The page break must neither drop nor repeat a group.
  EXPECT_EQ(rows, groups);
  ASSERT_GE(perPage.size(), 2u);
  // 21 rows is what the first page holds below its headings, so a change in row or heading height
  // shows up here.
  EXPECT_EQ(perPage[0], 21);
}

}  // namespace
