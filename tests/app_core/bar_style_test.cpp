// The bar-style dialog's rules: the opening state, the enabling chain and
// the words that OK writes.
#include <gtest/gtest.h>

#include "app/core/bar_style.h"

namespace {

using qv::BarStyleState;

// In the toolbar word 0x100 is flat, 0x200 the gripper and 0x400 its close button. A tick shows
// only if the bits before it are set too: 0x500 has the close bit but no gripper, so the close box
// stays empty and disabled.
TEST(BarStyle, OpeningStateFollowsTheChainOfBits) {
  struct Row {
    std::uint32_t toolbar;
    int custom, flat, gripper, close;
    bool flatEn, gripperEn, closeEn;
  };
  const Row rows[] = {
      {0x000, 0, 0, 0, 0, false, false, false},
      {0x800, 0, 0, 0, 0, false, false, false},  // 0x800 alone is not a toolbar style
      {0x100, 1, 1, 0, 0, true, true, false},
      {0x300, 1, 1, 1, 0, true, true, true},
      {0x700, 1, 1, 1, 1, true, true, true},
      // a gripper without flat buttons: custom, nothing ticked, only flat offered
      {0x200, 1, 0, 0, 0, true, false, false},
      {0x500, 1, 1, 0, 0, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.toolbar);
    const BarStyleState s = BarStyleState::FromWords(0, r.toolbar, 0);
    EXPECT_EQ(s.toolbarCustom, r.custom);
    EXPECT_EQ(s.tbFlat, r.flat);
    EXPECT_EQ(s.tbGripper, r.gripper);
    EXPECT_EQ(s.tbGripperClose, r.close);
    EXPECT_EQ(s.tbFlatEnabled, r.flatEn);
    EXPECT_EQ(s.tbGripperEnabled, r.gripperEn);
    EXPECT_EQ(s.tbGripperCloseEnabled, r.closeEn);
  }
  // The dock word has one more box: 0xB00 is 0x100, 0x200 and 0x800, and here 0x800 does count, as
  // dkGripperCloseMax. The missing 0x400 leaves dkGripperClose unticked but still enabled, because
  // the gripper is on.
  const BarStyleState d = BarStyleState::FromWords(0x4, 0, 0xB00);
  EXPECT_EQ(d.tbFixed, 1);
  EXPECT_EQ(d.dockCustom, 1);
  EXPECT_EQ(d.dkGripperClose, 0);
  EXPECT_EQ(d.dkGripperCloseMax, 1);
  EXPECT_TRUE(d.dkGripperCloseEnabled && d.dkGripperCloseMaxEnabled);
}

// Apply changes the words in place, so they must still hold the values the state was read from.
// Clearing tbFixed removes 0x4 and leaves 0x1.
TEST(BarStyle, OkWithCustomRewritesTheBitsAndKeepsTheRest) {
  std::uint32_t fixed = 0x4 | 0x1, toolbar = 0x200 | 0x800 | 0x30, dock = 0x300;
  BarStyleState s = BarStyleState::FromWords(fixed, toolbar, dock);
  s.tbFixed = 0;
  s.Apply(fixed, toolbar, dock);
  // 0x200 is cleared (its box was not ticked); 0x800 and the other bits stay.
  EXPECT_EQ(toolbar, 0x800u | 0x30u);
  EXPECT_EQ(fixed, 0x1u);
  EXPECT_EQ(dock, 0x300u);
}

// Custom leaves 0x800 of the toolbar word alone, but Standard removes it with the other three:
// 0xF30 becomes 0x30.
TEST(BarStyle, StandardClearsAllFourBitsEvenWithBoxesTicked) {
  std::uint32_t fixed = 0, toolbar = 0xF00 | 0x30, dock = 0xF00;
  BarStyleState s = BarStyleState::FromWords(fixed, toolbar, dock);
  ASSERT_EQ(s.tbFlat, 1);
  s.toolbarCustom = 0;
  s.OnToolbarStandard();
  s.dockCustom = 0;
  s.OnDockStandard();
  EXPECT_FALSE(s.tbFlatEnabled || s.tbGripperEnabled || s.tbGripperCloseEnabled);
  EXPECT_EQ(s.tbFlat, 1);  // ticks stay while disabled
  s.Apply(fixed, toolbar, dock);
  EXPECT_EQ(toolbar, 0x30u);
  EXPECT_EQ(dock, 0u);
}

// Set the field first, then call its handler: the handlers read the ticks to decide which boxes
// are enabled.
TEST(BarStyle, EnablingChainWhileEditing) {
  BarStyleState s = BarStyleState::FromWords(0, 0, 0);
  s.toolbarCustom = 1;
  s.OnToolbarCustom();
  EXPECT_TRUE(s.tbFlatEnabled);
  EXPECT_FALSE(s.tbGripperEnabled);
  s.tbFlat = 1;
  s.OnToolbarFlat();
  EXPECT_TRUE(s.tbGripperEnabled);
  EXPECT_FALSE(s.tbGripperCloseEnabled);
  s.tbGripper = 1;
  s.OnToolbarGripper();
  EXPECT_TRUE(s.tbGripperCloseEnabled);
  // Unticking flat disables both boxes below it, although the gripper had been ticked.
  s.tbFlat = 0;
  s.OnToolbarFlat();
  EXPECT_FALSE(s.tbGripperEnabled || s.tbGripperCloseEnabled);

  // With flat and gripper already ticked, one call of OnDockCustom enables the whole chain, not
  // just the next box.
  s.dockCustom = 1;
  s.dkFlat = 1;
  s.dkGripper = 1;
  s.OnDockCustom();
  EXPECT_TRUE(s.dkFlatEnabled && s.dkGripperEnabled && s.dkGripperCloseEnabled && s.dkGripperCloseMaxEnabled);
  s.dkGripper = 0;
  s.OnDockGripper();
  EXPECT_FALSE(s.dkGripperCloseEnabled || s.dkGripperCloseMaxEnabled);
  s.OnDockStandard();
  EXPECT_FALSE(s.dkFlatEnabled || s.dkGripperEnabled);
}

}  // namespace
