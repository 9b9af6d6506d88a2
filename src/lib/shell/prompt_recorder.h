#pragma once
// Prompts for tests: while it lives it is the installed prompts, records
// every box (kind, text, caption) and answers questions from `answers` in
// order, then with `fallback` (the no-handler answer of the kind when that
// is unset); when it goes, the prompts it replaced are back.

#include <deque>
#include <vector>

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
    const bool question = kind == PromptKind::OkCancel || kind == PromptKind::YesNo ||
                          kind == PromptKind::YesNoCancel;
    if (!question) return NoHandlerAnswer(kind);
    if (!answers.empty()) {
      const int a = answers.front();
      answers.pop_front();
      return a;
    }
    return fallback ? *fallback : NoHandlerAnswer(kind);
  }
  // How many boxes of `kind` were shown.
  int Count(PromptKind kind) const {
    int n = 0;
    for (const Shown& s : shown) n += s.kind == kind ? 1 : 0;
    return n;
  }

  std::vector<Shown> shown;
  std::deque<int> answers;
  std::optional<int> fallback;

 private:
  Prompts* previous_;
};

}  // namespace qv
