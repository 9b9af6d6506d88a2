#pragma once
// The one way the program asks the user something or tells them something:
// information, warning and error boxes and the OK/Cancel, Yes/No and
// Yes/No/Cancel questions, each with an optional caption.  No toolkit types:
// the application installs the real message boxes at start-up, tests
// install a RecordingPrompts (prompt_recorder.h).
//
// With nothing installed, information, warning and error boxes do nothing
// and every question answers its "no": Cancel for OK/Cancel and
// Yes/No/Cancel, No for Yes/No.  Code that asks must be safe with that
// answer.

#include <optional>
#include <string>

namespace qv {

enum class PromptKind { Info, Warning, Error, OkCancel, YesNo, YesNoCancel };

// No caption given: the box shows the program's name.  An empty caption
// shows an empty title bar.
using PromptCaption = std::optional<std::string>;

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Shows the box and returns the answer (dialog_ids.h: IDOK, IDCANCEL,
  // IDYES, IDNO); for the three boxes without a question the answer is
  // not used.
  virtual int Show(PromptKind kind, const std::string& text, const PromptCaption& caption) = 0;

  // The installed prompts (null: none).  Install returns the one it replaces.
  static Prompts* Install(Prompts* prompts);
  static Prompts* Get();
};

// The answer the question of `kind` gets when no prompts are installed.
int NoHandlerAnswer(PromptKind kind);

// Through the installed prompts.
void PromptInfo(const std::string& text, const PromptCaption& caption = std::nullopt);
void PromptWarning(const std::string& text, const PromptCaption& caption = std::nullopt);
void PromptError(const std::string& text, const PromptCaption& caption = std::nullopt);
int PromptOkCancel(const std::string& text, const PromptCaption& caption = std::nullopt);  // IDOK / IDCANCEL
int PromptYesNo(const std::string& text, const PromptCaption& caption = std::nullopt);     // IDYES / IDNO
int PromptYesNoCancel(const std::string& text,
                      const PromptCaption& caption = std::nullopt);  // IDYES / IDNO / IDCANCEL

}  // namespace qv
