#include "app/file_dialog_folder.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>

namespace qv {

namespace {

namespace fs = std::filesystem;

void MakeCurrent(const wxString& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  // A folder that went away in the meantime leaves the current one.
  fs::current_path(fs::path(folder.utf8_string()), ec);
}

class FolderHook : public wxModalDialogHook {
 public:
  FolderHook() { Register(); }
  ~FolderHook() override { Unregister(); }

 protected:
  int Enter(wxDialog* d) override {
    auto* f = dynamic_cast<wxFileDialog*>(d);
    if (!f) return wxID_NONE;
    // A dialog without a folder of its own opens in the remembered one
    // (the toolkit would show its list of recent files instead).
    if (f->GetDirectory().empty()) {
      std::error_code ec;
      const fs::path cwd = fs::current_path(ec);
      if (!ec) f->SetDirectory(wxString::FromUTF8(cwd.string()));
    }
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override {
    if (auto* f = dynamic_cast<wxFileDialog*>(d)) FollowFileDialog(*f, f->GetReturnCode());
  }
};

std::unique_ptr<FolderHook>& TheHook() {
  static std::unique_ptr<FolderHook> hook;
  return hook;
}

}  // namespace

bool InstallFileDialogFolder() {
  if (TheHook()) return false;
  TheHook() = std::make_unique<FolderHook>();
  return true;
}

void RemoveFileDialogFolder() { TheHook().reset(); }

void FollowFileDialog(const wxFileDialogBase& dialog, int returnCode) {
  if (returnCode != wxID_OK) return;
  wxString path;
  if (dialog.HasFlag(wxFD_MULTIPLE)) {
    wxArrayString paths;
    dialog.GetPaths(paths);
    if (!paths.empty()) path = paths[0];
  } else {
    path = dialog.GetPath();
  }
  if (path.empty()) return;
  MakeCurrent(wxFileName(path).GetPath());
}

}  // namespace qv
