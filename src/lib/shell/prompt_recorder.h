#pragma once
// Prompts for tests: while it lives it is the installed prompts, records
// every box (kind, text, caption) and answers questions from `answers` in
// order, then from `answer` (a test's rule by kind) when set, then with
// `fallback` (or, with `agree` set, each kind's yes: IDOK for OK/Cancel,
// IDYES otherwise; else the no-handler answer of the kind); when it goes,
// the prompts it replaced are back.

#include <deque>
#include <functional>
#include <vector>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

namespace qv {

class RecordingPrompts : public Prompts {
 public:
  struct Shown {
    PromptKind kind;
    std::string text;
    PromptCaption caption;
    bool operator==(const Shown&) const = default;
  };

  RecordingPrompts() : previous_(Prompts::Install(this)) {}
  ~RecordingPrompts() override {
    if (Prompts::Get() == this) Prompts::Install(previous_);
  }
  RecordingPrompts(const RecordingPrompts&) = delete;
  RecordingPrompts& operator=(const RecordingPrompts&) = delete;

  int Show(PromptKind kind, const std::string& text, const PromptCaption& caption) override {
    shown.push_back({kind, text, caption});
    if (!IsQuestion(kind)) return NoHandlerAnswer(kind);
    if (!answers.empty()) {
      const int a = answers.front();
      answers.pop_front();
      return a;
    }
    if (answer) return answer(kind);
    if (fallback) return *fallback;
    if (agree) return kind == PromptKind::OkCancel ? IDOK : IDYES;
    return NoHandlerAnswer(kind);
  }
  // How many boxes of `kind` were shown.
  int Count(PromptKind kind) const { return static_cast<int>(Texts(kind).size()); }

  // The texts of the boxes of `kind` shown, in order.
  std::vector<std::string> Texts(PromptKind kind) const {
    return TextsWhere([kind](const Shown& s) { return s.kind == kind; });
  }
  // The texts of the boxes without a question (information, warning,
  // error), in order.
  std::vector<std::string> MessageTexts() const {
    return TextsWhere([](const Shown& s) { return !IsQuestion(s.kind); });
  }
  // The texts of every box shown, in order.
  std::vector<std::string> Texts() const {
    return TextsWhere([](const Shown&) { return true; });
  }

  std::vector<Shown> shown;
  std::deque<int> answers;
  std::function<int(PromptKind kind)> answer;
  std::optional<int> fallback;
  bool agree = false;

 private:
  static bool IsQuestion(PromptKind kind) {
    return kind == PromptKind::OkCancel || kind == PromptKind::YesNo || kind == PromptKind::YesNoCancel;
  }
  template <class Pred>
  std::vector<std::string> TextsWhere(Pred keep) const {
    std::vector<std::string> t;
    for (const Shown& s : shown)
      if (keep(s)) t.push_back(s.text);
    return t;
  }
  Prompts* previous_;
};

}  // namespace qv
