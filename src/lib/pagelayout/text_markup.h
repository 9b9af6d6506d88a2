#pragma once
// Sub- and superscript mark-up of report texts ("m{^2}", "γ{_sat}"), read
// by the shared parser of lib/base; reports can switch the mark-up off.

#include <string>
#include <string_view>
#include <vector>

#include "lib/base/text_markup.h"

namespace qv::layout {

// The runs of a text; with markup false the whole text is one normal run.
inline std::vector<MarkupRun> SplitMarkup(std::string_view text, bool markup = true) {
  if (markup) return ParseLabelMarkup(text);
  if (text.empty()) return {};
  return {{std::string(text), RunKind::Normal}};
}

}  // namespace qv::layout
