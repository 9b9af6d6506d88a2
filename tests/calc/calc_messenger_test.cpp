// The calculation's boxes built from the installed prompts keep the hooks'
// meaning: a warning with its own caption (empty stays empty), the
// program's warning and question under the program's name, and a question
// answered No when no prompts are installed.
#include <gtest/gtest.h>

#include "calc/calc_messenger.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompt_recorder.h"

namespace {

using qv::PromptKind;
using Shown = qv::RecordingPrompts::Shown;

TEST(CalcMessenger, FromPromptsRoutesEachHookToTheInstalledPrompts) {
  const qv::CalcMessenger m = qv::CalcMessenger::FromPrompts();
  ASSERT_EQ(qv::Prompts::Get(), nullptr);
  EXPECT_EQ(m.AskYesNo("q"), qv::IDNO);
  m.Warn("w", "T");  // shows nothing

  qv::RecordingPrompts rec;
  rec.answers = {qv::IDYES};
  m.Warn("w", "T");
  m.Warn("w2", "");
  m.AppWarn("a");
  EXPECT_EQ(m.AskYesNo("q"), qv::IDYES);
  EXPECT_EQ(m.AskYesNo("q2"), qv::IDNO);
  const std::vector<Shown> want = {{PromptKind::Warning, "w", "T"},
                                   {PromptKind::Warning, "w2", ""},
                                   {PromptKind::Warning, "a", std::nullopt},
                                   {PromptKind::YesNo, "q", std::nullopt},
                                   {PromptKind::YesNo, "q2", std::nullopt}};
  EXPECT_EQ(rec.shown, want);
}

}  // namespace
