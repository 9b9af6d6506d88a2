// The shell's services as the subsystems see them: messages reach whatever
// main target is installed (none: every message answers 0), the recorder
// stands in for the frame and gives the previous one back, the modified
// flag has one setter, and each dialog type has its own modal driver.
#include <gtest/gtest.h>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/message_recorder.h"
#include "lib/shell/messages.h"
#include "lib/shell/modal_driver.h"

namespace {

using Sent = qv::MessageRecorder::Sent;

TEST(ShellMessages, ReachTheInstalledTargetAndAnswerZeroWithoutOne) {
  ASSERT_EQ(qv::GetMainMessageTarget(), nullptr);
  EXPECT_EQ(qv::SendToMainFrame(qv::UM_GETCURRENTVERSION), 0) << "no frame installed";
  {
    qv::MessageRecorder outer;
    outer.answer = [](const Sent& s) { return static_cast<qv::LRESULT>(s.wParam) * 10; };
    EXPECT_EQ(qv::SendToMainFrame(qv::UM_SHAPERENAMED, 3, -1), 30);
    {
      qv::MessageRecorder inner;
      qv::SendToMainFrame(qv::UM_REFRESHWORKSPACE);
      qv::SendToMainFrame(qv::UM_REFRESHWORKSPACE);
      EXPECT_EQ(inner.Count(qv::UM_REFRESHWORKSPACE), 2);
    }
    EXPECT_EQ(qv::GetMainMessageTarget(), &outer) << "the inner recorder gives the target back";
    qv::SendToMainFrame(qv::UM_SETAUTOREDRAW, 1);
    EXPECT_EQ(outer.sent, (std::vector<Sent>{{qv::UM_SHAPERENAMED, 3, -1}, {qv::UM_SETAUTOREDRAW, 1, 0}}));
  }
  EXPECT_EQ(qv::GetMainMessageTarget(), nullptr);
}

TEST(ShellState, SetDataModifiedSetsAndClearsTheOneFlag) {
  SetDataModified(1);
  EXPECT_EQ(theDataModified, 1);
  SetDataModified(0);
  EXPECT_EQ(theDataModified, 0);
}

struct DialogA {
  int value = 0;
};
struct DialogB {};

TEST(ShellModalDriver, EachDialogTypeHasItsOwnDriver) {
  EXPECT_FALSE(qv::ModalDriver<DialogA>::IsSet());
  qv::ModalDriver<DialogA>::Set([](DialogA& d) {
    d.value = 7;
    return qv::IDOK;
  });
  EXPECT_FALSE(qv::ModalDriver<DialogB>::IsSet());
  DialogA a;
  EXPECT_EQ(qv::ModalDriver<DialogA>::Run(a), qv::IDOK);
  EXPECT_EQ(a.value, 7);
  qv::ModalDriver<DialogA>::Set(nullptr);
  EXPECT_FALSE(qv::ModalDriver<DialogA>::IsSet());
}

}  // namespace
