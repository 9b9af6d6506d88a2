// The method radios of the specified-slip calculation and the case's method
// triple, both ways.
#include <gtest/gtest.h>

#include "calc/method_table.h"
#include "lib/engine/calc_driver.h"

namespace qv {
namespace {

TEST(MethodTable, EveryOfferedTripleRoundTripsThroughTheRadios) {
  struct Row {
    MethodRadios radios;
    MethodTriple triple;
    const char* name;
  };
  const Row rows[] = {
      {{0, 0, 0}, {0, -1, -1}, "Fellenius法"},
      {{0, 1, 0}, {1, 0, -1}, "Fellenius法(基準水面法)"},
      {{0, 2, 0}, {1, 1, -1}, "Fellenius法(フィルダム法)"},
      {{1, 0, 0}, {9, -1, -1}, "Fellenius法(土地改良基準)"},
      {{2, 0, 0}, {2, -1, -1}, "修正Fellenius法"},
      {{2, 1, 0}, {1, 2, -1}, "修正Fellenius法(基準水面法)"},
      {{2, 2, 0}, {1, 3, -1}, "修正Fellenius法(フィルダム法)"},
      {{3, 0, 0}, {8, -1, -1}, "修正Fellenius法(道路土工式)"},
      {{3, 1, 0}, {1, 4, -1}, "修正Fellenius法(道路土工式・基準水面法)"},
      {{3, 2, 0}, {1, 5, -1}, "修正Fellenius法(道路土工式・フィルダム法)"},
      {{4, 0, 0}, {3, -1, -1}, "Fellenius法(R/a補正)"},
      {{5, 0, 0}, {4, -1, -1}, "簡易Bishop法"},
      {{6, 0, 0}, {5, -1, -1}, "簡易Janbu法"},
      {{7, 0, 0}, {6, -1, 0}, "SHIN-Janbu法(初動すべり)"},
      {{7, 0, 3}, {6, -1, 3}, "SHIN-Janbu法(一体すべり)"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(TripleFromRadios(r.radios), r.triple) << r.name;
    EXPECT_EQ(RadiosFromTriple(r.triple), r.radios) << r.name;
    EXPECT_EQ(CCalcDriver::CalcNameFromID(r.triple.type, r.triple.tansui, r.triple.janbu), r.name);
  }
}

TEST(MethodTable, IncompleteOrUnofferedChoicesSelectNothing) {
  EXPECT_FALSE(TripleFromRadios({0, -1, -1}));  // Fellenius without water radio
  EXPECT_FALSE(TripleFromRadios({7, 0, -1}));   // SHIN-Janbu without analysis
  EXPECT_EQ(TripleFromRadios({-1, 0, 0}), (MethodTriple{-1, -1, -1}));
  for (MethodTriple t : {MethodTriple{7, -1, -1}, MethodTriple{1, 6, -1}, MethodTriple{6, -1, 4},
                         MethodTriple{-1, -1, -1}, MethodTriple{10, -1, -1}})
    EXPECT_EQ(RadiosFromTriple(t), (MethodRadios{-1, -1, -1})) << t.type;
}

// The repeated-arc search lists its formulas by id alone: every one needs a
// name, or its radio button is blank.
TEST(MethodTable, EverySearchFormulaHasAName) {
  for (int formula : {0, 2, 3, 4, 5, 6, 7, 8, 9})
    EXPECT_FALSE(CCalcDriver::CalcNameFromID(formula, -1, -1).empty()) << formula;
  EXPECT_EQ(CCalcDriver::CalcNameFromID(6, -1, -1), "SHIN-Janbu法");
}

}  // namespace
}  // namespace qv
