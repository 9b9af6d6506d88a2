// The prompt interface as callers see it: with nothing installed every
// question answers its "no" and the boxes without a question do nothing;
// the recorder keeps kind, text and caption, answers from its queue, then
// its rule by kind, its fallback or each question's yes, and gives the
// previous prompts back when it goes.
#include <gtest/gtest.h>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/shell/prompts.h"

namespace {

using qv::PromptKind;
using Shown = qv::RecordingPrompts::Shown;

TEST(Prompts, WithNothingInstalledQuestionsAnswerCancelOrNo) {
  ASSERT_EQ(qv::Prompts::Get(), nullptr);
  EXPECT_EQ(qv::PromptOkCancel("a"), qv::IDCANCEL);
  EXPECT_EQ(qv::PromptYesNo("a", "caption"), qv::IDNO);
  EXPECT_EQ(qv::PromptYesNoCancel("a"), qv::IDCANCEL);
  qv::PromptInfo("a");  // nothing to show them on, nothing happens
  qv::PromptWarning("a");
  qv::PromptError("a", "");
}

TEST(Prompts, RecorderKeepsWhatWasShownAndAnswersFromItsQueue) {
  qv::RecordingPrompts outer;
  {
    qv::RecordingPrompts rec;
    EXPECT_EQ(qv::Prompts::Get(), &rec);
    rec.answers = {qv::IDYES, qv::IDOK};
    qv::PromptWarning("w", "Title");
    EXPECT_EQ(qv::PromptYesNoCancel("q1"), qv::IDYES);
    EXPECT_EQ(qv::PromptOkCancel("q2", ""), qv::IDOK);
    EXPECT_EQ(qv::PromptYesNo("q3"), qv::IDNO) << "queue empty, no fallback: the no-handler answer";
    rec.fallback = qv::IDYES;
    EXPECT_EQ(qv::PromptYesNo("q4"), qv::IDYES);
    qv::PromptInfo("i");
    qv::PromptError("e");
    const std::vector<Shown> want = {
        {PromptKind::Warning, "w", "Title"},     {PromptKind::YesNoCancel, "q1", std::nullopt},
        {PromptKind::OkCancel, "q2", ""},        {PromptKind::YesNo, "q3", std::nullopt},
        {PromptKind::YesNo, "q4", std::nullopt}, {PromptKind::Info, "i", std::nullopt},
        {PromptKind::Error, "e", std::nullopt}};
    EXPECT_EQ(rec.shown, want);
    EXPECT_EQ(rec.Count(PromptKind::YesNo), 2);
    EXPECT_TRUE(outer.shown.empty());
  }
  EXPECT_EQ(qv::Prompts::Get(), &outer) << "the inner recorder gives the prompts back";
}

TEST(Prompts, InformationBoxesDoNotTakeAnAnswerFromTheQueue) {
  qv::RecordingPrompts rec;
  rec.answers = {qv::IDYES};
  qv::PromptInfo("i");
  qv::PromptWarning("w");
  EXPECT_EQ(qv::PromptYesNo("q"), qv::IDYES);
  EXPECT_TRUE(rec.answers.empty());
}

// After the queue: the rule by kind, else the fallback, else "agree" (OK
// for OK/Cancel, Yes for the others), else the no-handler answer.
TEST(Prompts, RecorderAnswersByRuleThenFallbackThenAgreement) {
  qv::RecordingPrompts rec;
  rec.agree = true;
  EXPECT_EQ(qv::PromptOkCancel("a"), qv::IDOK);
  EXPECT_EQ(qv::PromptYesNo("b"), qv::IDYES);
  EXPECT_EQ(qv::PromptYesNoCancel("c"), qv::IDYES);
  rec.fallback = qv::IDNO;
  EXPECT_EQ(qv::PromptYesNoCancel("d"), qv::IDNO);
  rec.answer = [](PromptKind k) { return k == PromptKind::OkCancel ? qv::IDCANCEL : qv::IDYES; };
  EXPECT_EQ(qv::PromptOkCancel("e"), qv::IDCANCEL);
  rec.answers = {qv::IDOK};
  EXPECT_EQ(qv::PromptOkCancel("f"), qv::IDOK);
  qv::PromptWarning("w");
  qv::PromptInfo("i");
  EXPECT_EQ(rec.MessageTexts(), (std::vector<std::string>{"w", "i"}));
  EXPECT_EQ(rec.Texts(PromptKind::OkCancel), (std::vector<std::string>{"a", "e", "f"}));
}

}  // namespace
