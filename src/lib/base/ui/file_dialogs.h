#pragma once
// The toolkit's file dialogs with the program's conventions: a Japanese
// title that says what the file is for (GTK's own fallback is English),
// texts taken as UTF-8, and a saved file that carries its kind's extension
// exactly once (qv::WithExtension).

#include <string>

class wxWindow;

namespace qv {

struct FileDialogTexts {
  std::string title;   // what the file is for ("Word出力", "データファイルを開く")
  std::string folder;  // "" for the toolkit's choice
  std::string name;    // proposed file name ("" none)
  std::string filter;  // "text|pattern|text|pattern"
};

// A save dialog (asks before replacing a file).  The chosen path with
// ".ext" added when its name does not end in it (ext without the dot; ""
// adds nothing); "" when the user cancelled.
std::string AskSavePath(wxWindow* parent, const FileDialogTexts& texts, const std::string& ext);
// An open dialog for an existing file; "" when the user cancelled.
std::string AskOpenPath(wxWindow* parent, const FileDialogTexts& texts);

}  // namespace qv
