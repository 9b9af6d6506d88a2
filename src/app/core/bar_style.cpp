/*
 * Turns three style words into the ticks and enabled flags of a dialog and back again. FromWords
 * unpacks the words once, each On... method recomputes only enabled flags from ticks the caller
 * has already stored, and Apply packs the ticks into the caller's words. Toolbar and dock settings
 * follow the same chain but never influence each other.
 */
#include "app/core/bar_style.h"

namespace qv {

namespace {

void SetBit(std::uint32_t& word, std::uint32_t bit, bool on) {
  if (on) {
    word |= bit;
  } else {
    word &= ~bit;
  }
}

}  // namespace

BarStyleState BarStyleState::FromWords(std::uint32_t fixedWord, std::uint32_t toolbarWord,
                                       std::uint32_t dockWord) {
  BarStyleState s;
  // The chain stops at the first clear bit. A toolbarWord of 0x300 ticks flat and gripper and
  // enables the close box unticked, while 0x600 counts as custom but leaves the gripper bits
  // unread because 0x100 is missing.
  const std::uint32_t anyStyle = kBarFlatButtons | kBarGripper | kBarGripperClose;
  // Each box is offered only when the one before it is ticked.
  if (toolbarWord & anyStyle) {
    s.toolbarCustom = 1;
    s.tbFlatEnabled = true;
    if (toolbarWord & kBarFlatButtons) {
      s.tbFlat = 1;
      s.tbGripperEnabled = true;
      if (toolbarWord & kBarGripper) {
        s.tbGripper = 1;
        s.tbGripperCloseEnabled = true;
        if (toolbarWord & kBarGripperClose) s.tbGripperClose = 1;
      }
    }
  } else {
    s.toolbarCustom = 0;
  }
  s.tbFixed = (fixedWord & kBarSizeFixed) ? 1 : 0;
  if (dockWord & anyStyle) {
    s.dockCustom = 1;
    s.dkFlatEnabled = true;
    if (dockWord & kBarFlatButtons) {
      s.dkFlat = 1;
      s.dkGripperEnabled = true;
      if (dockWord & kBarGripper) {
        s.dkGripper = 1;
        s.dkGripperCloseEnabled = true;
        s.dkGripperCloseMaxEnabled = true;
        if (dockWord & kBarGripperClose) s.dkGripperClose = 1;
        if (dockWord & kBarGripperCloseMax) s.dkGripperCloseMax = 1;
      }
    }
  } else {
    s.dockCustom = 0;
  }
  return s;
}

void BarStyleState::OnToolbarCustom() {
  tbFlatEnabled = true;
  tbGripperEnabled = tbFlat != 0;
  tbGripperCloseEnabled = tbFlat != 0 && tbGripper != 0;
}

void BarStyleState::OnToolbarStandard() { tbFlatEnabled = tbGripperEnabled = tbGripperCloseEnabled = false; }

void BarStyleState::OnToolbarFlat() {
  tbGripperEnabled = tbFlat != 0;
  tbGripperCloseEnabled = tbFlat != 0 && tbGripper != 0;
}

// Looks at the gripper tick alone, so it relies on being called while the gripper box is enabled,
// which already requires tbFlat.
void BarStyleState::OnToolbarGripper() { tbGripperCloseEnabled = tbGripper != 0; }

void BarStyleState::OnDockCustom() {
  dkFlatEnabled = true;
  dkGripperEnabled = dkFlat != 0;
  dkGripperCloseEnabled = dkGripperCloseMaxEnabled = dkFlat != 0 && dkGripper != 0;
}

void BarStyleState::OnDockStandard() {
  dkFlatEnabled = dkGripperEnabled = dkGripperCloseEnabled = dkGripperCloseMaxEnabled = false;
}

void BarStyleState::OnDockFlat() {
  dkGripperEnabled = dkFlat != 0;
  dkGripperCloseEnabled = dkGripperCloseMaxEnabled = dkFlat != 0 && dkGripper != 0;
}

void BarStyleState::OnDockGripper() { dkGripperCloseEnabled = dkGripperCloseMaxEnabled = dkGripper != 0; }

void BarStyleState::Apply(std::uint32_t& fixedWord, std::uint32_t& toolbarWord,
                          std::uint32_t& dockWord) const {
  // Ticks are written whether or not their boxes are enabled. Bits outside the style mask survive
  // both branches: standard turns 0x1F00 into 0x1000.
  if (toolbarCustom) {
    SetBit(toolbarWord, kBarFlatButtons, tbFlat != 0);
    SetBit(toolbarWord, kBarGripper, tbGripper != 0);
    SetBit(toolbarWord, kBarGripperClose, tbGripperClose != 0);
  } else {
    toolbarWord &= ~kBarStyleBits;
  }
  SetBit(fixedWord, kBarSizeFixed, tbFixed != 0);
  if (dockCustom) {
    SetBit(dockWord, kBarFlatButtons, dkFlat != 0);
    SetBit(dockWord, kBarGripper, dkGripper != 0);
    SetBit(dockWord, kBarGripperClose, dkGripperClose != 0);
    SetBit(dockWord, kBarGripperCloseMax, dkGripperCloseMax != 0);
  } else {
    dockWord &= ~kBarStyleBits;
  }
}

}  // namespace qv
