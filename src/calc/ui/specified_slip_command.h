#pragma once
// The entry of the section view's command "指定すべり計算": the command of
// calc/calc_command.h with the program's dialogs (the method selection, and
// the calculation dialog or, in the restricted mode, the simple one) and
// message boxes.

#include <functional>
#include <vector>

class CCase;
class CConditionList;
class wxWindow;

namespace qv {

struct SpecifiedSlipUi {
  wxWindow* parent = nullptr;  // the section view
  CConditionList* list = nullptr;
  // The cases of all case windows without the input screen.
  std::function<std::vector<CCase*>()> collectCases;
  // The new-case command; null when cancelled.
  std::function<CCase*()> newCase;
  // The case of the active case window (the restricted mode shows it).
  std::function<CCase*()> activeCase;
  bool restricted = false;
  // After each dialog: the view redraws itself.
  std::function<void()> redraw;
};

// Runs the command; returns the number of dialogs shown.
int RunSpecifiedSlipCommand(const SpecifiedSlipUi& ui);

}  // namespace qv
