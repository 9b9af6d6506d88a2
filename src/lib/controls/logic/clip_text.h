#pragma once
// Tab-separated clipboard text of a block of cells: cells by tab, rows by
// line break.  Spreadsheets and text editors exchange blocks this way.

#include <string>
#include <string_view>
#include <vector>

namespace qv {

using ClipBlock = std::vector<std::vector<std::string>>;  // rows of cells

// Rows split at "\r\n", "\n" or "\r"; one line break at the very end ends the
// last row and starts no new one.  A cell in double quotes (as spreadsheets
// write cells holding tabs or line breaks) loses its quotes, with "" read as
// one quote.  Rows may differ in length.  An empty text is an empty block.
ClipBlock ParseClipText(std::string_view text);

// The inverse: cells joined by tabs, rows by "\n", no line break after the
// last row.  Cells holding a tab, a line break or a leading quote are quoted.
std::string FormatClipText(const ClipBlock& block);

}  // namespace qv
