// The check-sheet dialog's page and save protocol.
#include "checksheet/sheets/kentou_dlg_logic.h"

#include "lib/base/cp932.h"

namespace qv::checksheet {

int FowCaptionOffset(const std::string& caption) { return Utf8ToCp932(caption).size() > 12 ? 10 : 16; }

const char* KentouDlgLogic::HelpPage(int page) {
  // The deformation page's help is an HTML page like the others (a web
  // archive does not render in the help pane).
  static const char* pages[kPageCount] = {"md1.htm", "md2.htm", "md3.htm", "md4.htm", "md5.htm", "md6.htm"};
  return page >= 0 && page < kPageCount ? pages[page] : "";
}

void KentouDlgLogic::Init() {
  current_ = kSitePage;
  SelectPage(kSitePage);
}

void KentouDlgLogic::SelectPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  if (KentouSheet* s = Current(); s && current_ != page) s->SaveSheet();
  for (int b = 0; b <= kOutputButton; ++b) {
    const bool want = b == page;
    if (selected_[b] == want) continue;
    if (want) current_ = b;
    selected_[b] = want;
    if (setButton) setButton(b, want);
    if (b < kPageCount && sheets_[b]) sheets_[b]->ShowSheet(want);
  }
  if (showHelp) showHelp(HelpPage(current_));
}

void KentouDlgLogic::OnOK() {
  if (KentouSheet* s = Current()) s->SaveSheet();
}

void KentouDlgLogic::OnOutput() {
  if (KentouSheet* s = Current()) s->SaveSheet();
  if (runOutput) runOutput();
}

void KentouDlgLogic::OnEditItems() {
  KentouSheet* s = Current();
  if (s) s->SaveSheet();
  const int category = s ? s->GetEditCategory() : -1;
  if (runEditor && runEditor(category) && s) s->ReloadSheet();
}

}  // namespace qv::checksheet
