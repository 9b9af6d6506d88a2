/*
 * Passes each prompt through Ask to the one installed Prompts object, or answers by kind when none
 * is installed. The object is not owned here, so it must be replaced before it is destroyed.
 */
#include "lib/shell/prompts.h"

#include "lib/shell/dialog_ids.h"

namespace qv {

namespace {
Prompts* g_prompts = nullptr;

int Ask(PromptKind kind, const std::string& text, const PromptCaption& caption) {
  return g_prompts ? g_prompts->Show(kind, text, caption) : NoHandlerAnswer(kind);
}
}  // namespace

// Returns the replaced object so that the caller can put it back; null uninstalls.
Prompts* Prompts::Install(Prompts* prompts) {
  Prompts* previous = g_prompts;
  g_prompts = prompts;
  return previous;
}

Prompts* Prompts::Get() { return g_prompts; }

// With no one to ask, a question is never agreed to: YesNo gives IDNO, the kinds with a Cancel
// button give IDCANCEL. Plain messages give IDOK.
int NoHandlerAnswer(PromptKind kind) {
  switch (kind) {
    case PromptKind::YesNo: return IDNO;
    case PromptKind::OkCancel:
    case PromptKind::YesNoCancel: return IDCANCEL;
    default: return IDOK;
  }
}

void PromptInfo(const std::string& text, const PromptCaption& caption) {
  Ask(PromptKind::Info, text, caption);
}
void PromptWarning(const std::string& text, const PromptCaption& caption) {
  Ask(PromptKind::Warning, text, caption);
}
void PromptError(const std::string& text, const PromptCaption& caption) {
  Ask(PromptKind::Error, text, caption);
}
int PromptOkCancel(const std::string& text, const PromptCaption& caption) {
  return Ask(PromptKind::OkCancel, text, caption);
}
int PromptYesNo(const std::string& text, const PromptCaption& caption) {
  return Ask(PromptKind::YesNo, text, caption);
}
int PromptYesNoCancel(const std::string& text, const PromptCaption& caption) {
  return Ask(PromptKind::YesNoCancel, text, caption);
}

}  // namespace qv
