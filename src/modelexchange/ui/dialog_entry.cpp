// The two opening exports' dialogs: the toolkit is started here only, with
// the host's application object when it has one, else with our own (ended
// when the library is unloaded); without a display they answer 0.
#include "modelexchange/dialog_entry.h"

#include <cstdlib>
#include <cstring>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "modelexchange/exchange_state.h"
#include "modelexchange/ui/cad_insert_dlg.h"
#include "modelexchange/ui/case_select_dlg.h"

namespace qv::mx {

namespace {

// Our own toolkit start, when the host had none.
struct OwnToolkit {
  // Set only after wxEntryStart succeeded, so the destructor never cleans up a toolkit that the
  // host started.
  bool started = false;
  ~OwnToolkit() {
    if (started) wxEntryCleanup();
  }
} ownToolkit;

// An existing application object settles it at once. Otherwise a display is looked for before
// anything is started, because starting the toolkit without one would fail.
bool ToolkitReady() {
  if (wxTheApp) return true;
  if (ownToolkit.started) return false;  // started once and gone again
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display; either of the two is enough.
  if ((!x || !*x) && (!wl || !*wl)) return false;
  // Static storage keeps the argument vector valid after this function returns. As in main, a null
  // ends it.
  static char name[] = "H_QklvIn5";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  // The instance has to be set first so that wxEntryStart uses this object as the application.
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return false;
  ownToolkit.started = true;
  return true;
}

// Message boxes for a host that installed no prompts of its own.
class BoxPrompts : public Prompts {
 public:
  // Each kind of prompt picks its buttons and icon, and any kind not tested here gets the
  // information box. A result other than OK, Yes or No, such as a closed box, counts as Cancel.
  int Show(PromptKind kind, const std::string& text, const PromptCaption& caption) override {
    long style = wxOK | wxICON_INFORMATION;
    if (kind == PromptKind::Warning) style = wxOK | wxICON_WARNING;
    if (kind == PromptKind::Error) style = wxOK | wxICON_ERROR;
    if (kind == PromptKind::OkCancel) style = wxOK | wxCANCEL | wxICON_QUESTION;
    if (kind == PromptKind::YesNo) style = wxYES_NO | wxICON_QUESTION;
    if (kind == PromptKind::YesNoCancel) style = wxYES_NO | wxCANCEL | wxICON_QUESTION;
    const int r = wxMessageBox(ToWx(text), ToWx(caption.value_or("Quenvale PRO")), style);
    if (r == wxOK) return IDOK;
    if (r == wxYES) return IDYES;
    if (r == wxNO) return IDNO;
    return IDCANCEL;
  }
};

// Lends box_ to Prompts for the length of one call, and only when nothing is installed. The
// destructor body runs before box_ is destroyed, so no pointer to it stays installed.
class PromptsScope {
 public:
  PromptsScope() {
    if (!Prompts::Get()) previous_ = Prompts::Install(&box_), installed_ = true;
  }
  ~PromptsScope() {
    if (installed_) Prompts::Install(previous_);
  }

 private:
  BoxPrompts box_;
  Prompts* previous_ = nullptr;
  bool installed_ = false;
};

wxWindow* HostWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

// The file is loaded before the dialog because the site texts and case rows come from the state.
// Cancel therefore calls Init on a state that Load has already filled.
int OpenSelectPath(ExchangeState& state, const std::string& path, char* pathOut) {
  if (!state.Load(path)) {
    PromptInfo("Quenvaleファイルの読み込みに失敗しました。");
    return 0;
  }
  CCaseSelectDlg::Site site;
  site.siteName = state.Site()->m_strSiteName;
  site.lineName = state.Site()->m_strLineName;
  site.remarks = state.Site()->m_strRemarks;
  site.rows = state.SelectableCases();
  CCaseSelectDlg dlg(nullptr, site);
  if (dlg.DoModal() != IDOK) {
    state.Init();
    return 0;
  }
  state.ChooseCase(dlg.GetSelectedCase());
  // The buffer must hold path.size() + 1 bytes, the last for the ending null; its size is not
  // passed in. A null pathOut skips the copy.
  if (pathOut) std::memcpy(pathOut, path.c_str(), path.size() + 1);
  return 1;
}

// Cancelling the file dialog returns before the state is touched. The prompts scope spans the
// whole call, so the messages of OpenSelectPath have a box to appear in.
int RunOpenSelect(ExchangeState& state, char* pathOut) {
  if (!ToolkitReady()) return 0;
  PromptsScope prompts;
  wxFileDialog files(HostWindow(), ToWx("データファイルを開く"), "", "",
                     ToWx("Quenvale Version5 DataFile (*.kw5)|*.kw5|Quenvale Versions (*.k45, *.kw4, *.kw3, "
                          "*.kw2, *.klw)|*.k45;*.kw4;*.kw3;*.kw2;*.klw|全てのファイル(*.*)|*.*"),
                     wxFD_OPEN);
  if (files.ShowModal() != wxID_OK) return 0;
  return OpenSelectPath(state, files.GetPath().utf8_string(), pathOut);
}

int RunOpenCadFile(ExchangeState& state, const CadInsertOptions& options) {
  if (!ToolkitReady()) return 0;
  PromptsScope prompts;
  CCadInsertDlg dlg(nullptr, state, options);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

}  // namespace qv::mx
