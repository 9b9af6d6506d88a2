#pragma once
// The extension a save dialog's file must carry.  What the user typed is
// kept as it stands when it already ends in the extension, in any case
// ("list.docx", "LIST.DOCX"); otherwise the extension is added ("list" ->
// "list.docx", "list.txt" -> "list.txt.docx"), so the file is found again
// under its kind.

#include <string>

namespace qv {

// ext without the dot ("docx"); an empty ext or an empty path leaves the
// path unchanged.
std::string WithExtension(const std::string& path, const std::string& ext);

}  // namespace qv
