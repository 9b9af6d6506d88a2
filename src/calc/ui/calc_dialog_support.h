#pragma once
// What the calculation dialogs share (their message boxes go through the
// installed prompts, lib/shell/prompts.h): running a dialog modally (a test may take the dialog over instead
// of showing it), and the hooks through which they reach windows that other
// parts of the program provide.

#include <functional>
#include <string>

#include "calc/method_select.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

class wxButton;
class wxDialog;
class wxSizer;
class wxWindow;
class CCaseArray;
class CConditionList;

namespace qv {

// The search dialogs' "印刷" before an arc of the result list is chosen.
inline constexpr char kNoArcToPrintMessage[] =
    "印刷する計算結果がありません。\n計算を行い、結果一覧から印刷する円弧を選んでください。";

// Runs a dialog modally; with a hook set (tests) the hook gets the dialog,
// ready to be used, and its return value is taken as the modal result.
using CalcModalHook = std::function<int(wxDialog& dialog)>;
void SetCalcModalHook(CalcModalHook hook);
int RunCalcModal(wxDialog& dialog);

// The result list of the stored results in its from-calculation mode: the
// list, its print and word-processor commands are another part's; until it
// registers itself the buttons that open it stay disabled.
using ResultListRunner = std::function<void(wxWindow* parent, CConditionList* list)>;
void SetResultListRunner(ResultListRunner runner);
const ResultListRunner& GetResultListRunner();

// "OK" and "ｷｬﾝｾﾙ" at the right under `top`'s rows; returns the OK button.
wxButton* AddOkCancel(wxDialog* dialog, wxSizer* top);

// Escape and the title bar's close button both run `onEscape` instead of
// closing the dialog: it decides what becomes of the pass's results.
void RouteEscapeAndClose(wxDialog* dialog, std::function<void()> onEscape);

// Keeps the rounding switch of the unit filter for the life of a dialog.
class RoundingGuard {
 public:
  RoundingGuard();
  ~RoundingGuard();
  RoundingGuard(const RoundingGuard&) = delete;
  RoundingGuard& operator=(const RoundingGuard&) = delete;

 private:
  int m_saved;
};

}  // namespace qv
