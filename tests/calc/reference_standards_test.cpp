/*
 * Checks the citation texts, names and pictures looked up by a standard's index, and the choice
 * object of the dialog. That object copies the two indices from the statics of CCase when it is
 * constructed and writes them back only through Store, so dropping it leaves the statics alone.
 */
#include <gtest/gtest.h>

#include "calc/reference_standards.h"
#include "lib/sitemodel/case.h"

namespace qv {
namespace {

TEST(ReferenceStandards, TextsStartWithTheirCitationAndOutOfRangeMeansNone) {
  const struct {
    int index;
    const char* assumedHead;
    const char* plannedHead;
  } cases[] = {
      {1, "社団法人　日本道路協会　平成21年6月 P400,402,403 (一部修正)\n\n",
       "社団法人　日本道路協会　平成21年6月　　P403\n\n"},
      {8, "社団法人　全国防災協会　平成22年5月　　P270\n\n",
       "社団法人　全国防災協会　平成22年5月　　P271\n\n"},
  };
  for (auto& k : cases) {
    // A search from position 0 backwards can match only at the start, so this tests the prefix.
    EXPECT_EQ(AssumedFsStandardText(k.index).rfind(k.assumedHead, 0), 0u) << k.index;
    EXPECT_EQ(PlannedFsStandardText(k.index).rfind(k.plannedHead, 0), 0u) << k.index;
  }
  for (int i : {0, -1, 9}) {
    EXPECT_EQ(AssumedFsStandardText(i), "基準なし");
    EXPECT_EQ(PlannedFsStandardText(i), "基準なし");
  }
  EXPECT_EQ(ReferenceStandardName(0), "基準なし");
  EXPECT_EQ(ReferenceStandardPicture(0), 2327);
  EXPECT_EQ(ReferenceStandardPicture(8), 335);
}

TEST(ReferenceStandards, TheChoiceIsStoredOnlyWhenAsked) {
  CCase::SetBunkenFs(2);
  CCase::SetBunkenPFs(3);
  ReferenceStandardsChoice choice;
  EXPECT_EQ(choice.assumed, 2);
  EXPECT_EQ(choice.planned, 3);
  choice.assumed = 8;
  EXPECT_EQ(CCase::GetBunkenFs(), 2);  // cancel: nothing stored
  choice.Store();
  EXPECT_EQ(CCase::GetBunkenFs(), 8);
  // The statics outlive the test, so both go back to 0, no standard.
  CCase::SetBunkenFs(0);
  CCase::SetBunkenPFs(0);
}

}  // namespace
}  // namespace qv
