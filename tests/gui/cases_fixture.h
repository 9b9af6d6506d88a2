#pragma once
// A running application with its main frame and input screen, a small site
// (two terrains of which one has a single point, a stratum line, a water
// level, two slip surfaces, two loads) and recorders in place of the
// message boxes, questions and the panes the frame talks to.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/frame_hooks.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompt_recorder.h"

class CCase;
class CChildFrame;
class CMainFrame;

namespace casetest {

class CasesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CMainFrame* Frame();
  std::vector<CChildFrame*> Windows();
  std::vector<std::string> Titles();
  // Fills the site in force and sizes every case to it.
  void BuildSite();
  // A case made through the new-case command with these combo positions
  // (terrain position, slip position with 0 = repeated arcs, water
  // position with 0 = none) and considered loads.
  CCase* AddCase(const std::string& name, int terrainPos, int slidePos, int waterPos,
                 std::vector<int> loadRows = {});
  CChildFrame* WindowOf(const CCase* c);

  std::filesystem::path dir_;
  // The messages shown, the save questions (answered answer_) and the
  // OK/Cancel questions (answered ok_); other questions get answer_.
  std::vector<std::string> Messages() const { return prompts_.MessageTexts(); }
  std::vector<std::string> Questions() const { return prompts_.Texts(qv::PromptKind::YesNoCancel); }
  std::vector<std::string> OkCancels() const { return prompts_.Texts(qv::PromptKind::OkCancel); }

  qv::RecordingPrompts prompts_;
  int answer_ = qv::IDNO;
  bool ok_ = true;
  // What the hooks saw.
  std::vector<std::string> hookCalls_;
  // The hooks in place before the test, put back afterwards.
  qv::FrameHooks savedHooks_;
};

}  // namespace casetest
