#pragma once
// Sub- and superscript mark-up of report texts: "m{^2}" writes the 2 raised
// and small, "γ{_sat}" writes "sat" lowered and small.  Braces that open no
// mark-up ("{x}") and unclosed ones are plain text.

#include <string>
#include <string_view>
#include <vector>

namespace qv::layout {

enum class Script { Normal, Super, Sub };

struct TextRun {
  std::string text;
  Script script = Script::Normal;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of a text; with markup false the whole text is one normal run.
std::vector<TextRun> SplitMarkup(std::string_view text, bool markup = true);

// The text without the mark-up characters (what a reader of the document
// sees as characters).
std::string PlainText(std::string_view text, bool markup = true);

}  // namespace qv::layout
