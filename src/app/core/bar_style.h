#pragma once
// The values of the bar-style dialog and its rules, without a window: which
// check boxes are ticked and enabled while the user edits, and how OK writes
// the three style words back.

#include <cstdint>

namespace qv {

// Extended style bits of the bars.
inline constexpr std::uint32_t kBarFlatButtons = 0x100;
inline constexpr std::uint32_t kBarGripper = 0x200;
inline constexpr std::uint32_t kBarGripperClose = 0x400;
inline constexpr std::uint32_t kBarGripperCloseMax = 0x800;  // other control bars only
inline constexpr std::uint32_t kBarStyleBits = 0xF00;
// Bit of the fixed word: toolbars of fixed size.
inline constexpr std::uint32_t kBarSizeFixed = 0x4;

struct BarStyleState {
  // 1 custom, 0 standard.
  int toolbarCustom = 1;
  int dockCustom = 1;
  // Toolbar check boxes: flat, gripper, gripper with close; "固定する".
  int tbFlat = 0, tbGripper = 0, tbGripperClose = 0, tbFixed = 0;
  // Control-bar check boxes: flat, gripper, with close, with close and maximise.
  int dkFlat = 0, dkGripper = 0, dkGripperClose = 0, dkGripperCloseMax = 0;
  // Enabled state of the seven style check boxes ("固定する" is always enabled).
  bool tbFlatEnabled = false, tbGripperEnabled = false, tbGripperCloseEnabled = false;
  bool dkFlatEnabled = false, dkGripperEnabled = false, dkGripperCloseEnabled = false,
       dkGripperCloseMaxEnabled = false;

  // The state the dialog opens with.
  static BarStyleState FromWords(std::uint32_t fixedWord, std::uint32_t toolbarWord, std::uint32_t dockWord);

  // The enabling chain, after the user changed a radio or a check box (the
  // value is set first).  Ticks stay as they are while disabled.
  void OnToolbarCustom();
  void OnToolbarStandard();
  void OnToolbarFlat();
  void OnToolbarGripper();
  void OnDockCustom();
  void OnDockStandard();
  void OnDockFlat();
  void OnDockGripper();

  // OK: the three words after the dialog's values.
  void Apply(std::uint32_t& fixedWord, std::uint32_t& toolbarWord, std::uint32_t& dockWord) const;
};

}  // namespace qv
