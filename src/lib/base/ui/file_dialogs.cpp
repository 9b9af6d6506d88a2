#include "lib/base/ui/file_dialogs.h"

#include <filesystem>
#include <system_error>

#include <wx/filedlg.h>

#include "lib/base/file_extension.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

namespace qv {

namespace {

std::string Ask(wxWindow* parent, const FileDialogTexts& t, long style) {
  wxFileDialog dlg(parent, wxString::FromUTF8(t.title), wxString::FromUTF8(t.folder),
                   wxString::FromUTF8(t.name), wxString::FromUTF8(t.filter), style);
  // The window title too: GTK's own is English when the message is not it.
  dlg.SetTitle(wxString::FromUTF8(t.title));
  return dlg.ShowModal() == wxID_OK ? dlg.GetPath().utf8_string() : std::string();
}

}  // namespace

std::string AskSavePath(wxWindow* parent, const FileDialogTexts& texts, const std::string& ext) {
  FileDialogTexts t = texts;
  for (;;) {
    const std::string typed = Ask(parent, t, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const std::string path = WithExtension(typed, ext);
    if (path == typed) return path;
    // The dialog asked about the name typed; the name saved is another.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) ||
        PromptYesNo("「" + path + "」は既にあります。\n上書きしますか？") == IDYES)
      return path;
    const std::filesystem::path p(path);
    t.folder = p.parent_path().string();
    t.name = p.filename().string();
  }
}

std::string AskOpenPath(wxWindow* parent, const FileDialogTexts& texts) {
  return Ask(parent, texts, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

}  // namespace qv
