// The Newmark dialog on a repeated-arc slope: a record loaded from a file,
// the strength grid written into the property records, Calculate filling
// the arc list (least ky selected) and the result line, a refused grid
// value named in the message, typed strengths kept across a switch; the
// mode-15 command refuses a search whose method does not suit; the arc
// list and the graphs take a larger window's room.  A screenshot goes to
// the build folder.
#include <gtest/gtest.h>

#include <fstream>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>

#include "gui_screenshot.h"
#include "lib/engine/repeat_fixture.h"
#include "lib/engine/site_fixture.h"
#include "lib/planning/newmark/newmark_common.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/newmark_dlg.h"
#include "lib/sitemodel/case.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/planning/newmark/newmark_state.h"

namespace {

struct NewmarkDialogTest : ::testing::Test {
  qv::engine::testing::RepeatSite site;
  CNewmarkCommon nm;
  qv::RecordingPrompts prompts;
  std::string recordPath = ::testing::TempDir() + "newmark_pulse.csv";

  void SetUp() override {
    site.kase.m_nCalcType = 2;
    nm.SetData(nullptr, &site.list, &site.kase, &site.repeats, &site.arc);
    std::ofstream f(recordPath);
    f << "time,acc\n";
    for (int i = 0; i <= 600; ++i) f << 0.01 * i << "," << (i >= 50 && i <= 150 ? 250.0 : 0.0) << "\n";
  }
};

TEST_F(NewmarkDialogTest, CalculatesTheArcsAndTheSelectedArcsSliding) {
  CNewmarkDialog dlg(nullptr, nm, &site.list, nullptr);
  ASSERT_EQ(dlg.GetForm().LoadRecord(recordPath), "");
  dlg.GetForm().SetSwitches(true, false, false);
  // A value that is no number is refused naming the stratum; nothing runs.
  wxGrid* grid = dlg.GetStrengthGrid();
  grid->SetCellValue(0, 5, "abc");
  EXPECT_FALSE(dlg.Calculate());
  ASSERT_FALSE(prompts.MessageTexts().empty());
  EXPECT_NE(prompts.MessageTexts().back().find("地層「"), std::string::npos);
  EXPECT_TRUE(site.arc.m_newmarkArcs.empty());
  // The residual c typed into the grid is written into property 13.
  grid->SetCellValue(0, 5, "");
  grid->SetCellValue(0, 4, "2.5");
  ASSERT_TRUE(dlg.Calculate()) << prompts.MessageTexts().back();
  EXPECT_EQ(site.list.GetStratumProp(0)->GetValue(13), 2.5);
  EXPECT_GT(dlg.GetArcList()->GetItemCount(), 0);
  EXPECT_GE(site.arc.m_newmarkArcs.selected, 0);
  EXPECT_NE(std::string(dlg.GetResultLine()->GetLabel().utf8_str()).find("最終変位"), std::string::npos);
  EXPECT_TRUE(dlg.Modified());
  ASSERT_NE(nm.GetFinalResult(), nullptr);
  dlg.Show();
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "newmark_dlg.png"));
  dlg.Hide();
}

// A sparse record (six samples, a triangle a little above ky peaking at
// t = 1): the mass stops soon after the sample at t = 2, and the graph
// draws it at rest from there (build/newmark_sparse.png), where a line
// through the samples would rise until t = 6; the result line names the
// arc.
TEST_F(NewmarkDialogTest, SparseRecordGraphShowsTheMassAtRest) {
  CNewmarkDialog dlg(nullptr, nm, &site.list, nullptr);
  ASSERT_EQ(dlg.GetForm().CalculateArcs(), "");
  const auto* arc = site.arc.m_newmarkArcs.Selected();
  ASSERT_NE(arc, nullptr);
  const std::string sparse = ::testing::TempDir() + "newmark_sparse.csv";
  {
    std::ofstream f(sparse);
    f << "time,acc\n0,0\n1," << (arc->kyPeak + 0.05) * CCase::GetGalUnit() << "\n2,0\n6,0\n8,0\n10,0\n";
  }
  ASSERT_EQ(dlg.GetForm().LoadRecord(sparse), "");
  ASSERT_TRUE(dlg.Calculate()) << (prompts.MessageTexts().empty() ? "" : prompts.MessageTexts().back());
  const std::string line = dlg.GetResultLine()->GetLabel().utf8_string();
  EXPECT_EQ(line.rfind("円弧 中心 (", 0), 0u) << line;
  const NewmarkForm::Series g = dlg.GetForm().Graph();
  ASSERT_EQ(g.t.size(), 6u);
  const double final = g.disp.back();
  ASSERT_GT(final, 0.0);
  ASSERT_LT(g.disp[2], final);  // still moving at the sample t = 2
  // The motion reaches its final displacement at the stop, well before the
  // next sample (t = 6), and stays there.
  std::size_t stop = 0;
  while (stop < g.motionDisp.size() && g.motionDisp[stop] < final - 1e-12) ++stop;
  ASSERT_LT(stop, g.motionT.size());
  EXPECT_GT(g.motionT[stop], 2.0);
  EXPECT_LT(g.motionT[stop], 3.0);
  for (std::size_t i = stop; i < g.motionT.size(); ++i)
    EXPECT_NEAR(g.motionDisp[i], final, 1e-12) << g.motionT[i];
  dlg.SetSize(900, 700);
  dlg.Show();
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
  EXPECT_TRUE(qvtest::SaveClientPng(dlg.GetGraph(), "newmark_sparse.png"));
  dlg.Hide();
}

// A switch reloads the dialog: the strengths typed and not yet stored stay
// as typed (a text that is no number too, for Calculate to name), Calculate
// writes them, and a value shown unchanged is written back unrounded.
TEST_F(NewmarkDialogTest, TypedStrengthsSurviveASwitchAndStayUnrounded) {
  site.list.GetStratumProp(0)->SetValue(13, 1.234567891);
  CNewmarkDialog dlg(nullptr, nm, &site.list, nullptr);
  ASSERT_EQ(dlg.GetForm().LoadRecord(recordPath), "");
  wxGrid* grid = dlg.GetStrengthGrid();
  ASSERT_GT(grid->GetNumberRows(), 1);
  grid->SetCellValue(1, 4, "2.5");
  grid->SetCellValue(0, 5, "abc");
  wxCheckBox* residual = dlg.GetSwitch(0);
  residual->SetValue(!residual->GetValue());
  wxCommandEvent e(wxEVT_CHECKBOX, residual->GetId());
  e.SetEventObject(residual);
  e.SetInt(residual->GetValue());
  residual->ProcessWindowEvent(e);
  EXPECT_EQ(dlg.GetForm().Residual(), residual->GetValue());
  EXPECT_EQ(grid->GetCellValue(1, 4), "2.5");
  EXPECT_EQ(grid->GetCellValue(0, 5), "abc");
  EXPECT_FALSE(dlg.Calculate());
  ASSERT_FALSE(prompts.MessageTexts().empty());
  EXPECT_NE(prompts.MessageTexts().back().find("地層「"), std::string::npos);
  grid->SetCellValue(0, 5, "");
  ASSERT_TRUE(dlg.Calculate()) << prompts.MessageTexts().back();
  EXPECT_EQ(site.list.GetStratumProp(1)->GetValue(13), 2.5);
  EXPECT_EQ(site.list.GetStratumProp(0)->GetValue(13), 1.234567891);
}

// A larger window gives its room to the arc list (height) and the graphs
// (width and height); the buttons stay at the bottom.
TEST_F(NewmarkDialogTest, ArcListAndGraphsGrowWithTheWindow) {
  CNewmarkDialog dlg(nullptr, nm, &site.list, nullptr);
  dlg.SetSize(dlg.GetMinSize());
  dlg.Layout();
  const wxSize list = dlg.GetArcList()->GetSize(), graph = dlg.GetGraph()->GetSize();
  const wxWindow* close = dlg.FindWindow(wxID_CANCEL);
  ASSERT_NE(close, nullptr);
  const int below = dlg.GetClientSize().y - close->GetRect().GetBottom();
  dlg.SetSize(dlg.GetSize() + wxSize(200, 150));
  dlg.Layout();
  EXPECT_EQ(dlg.GetArcList()->GetSize(), list + wxSize(0, 150));
  EXPECT_EQ(dlg.GetGraph()->GetSize(), graph + wxSize(200, 150));
  EXPECT_EQ(dlg.GetClientSize().y - close->GetRect().GetBottom(), below);
}

TEST_F(NewmarkDialogTest, MethodOtherThanModifiedFelleniusIsRefusedWithAMessage) {
  site.kase.m_nCalcType = 0;
  const std::string m = CNewmarkDialog::CheckRepeatParams(nm);
  EXPECT_NE(m.find("修正Fellenius法"), std::string::npos);
  // Through the registered dialog: the message, no dialog, result 0.
  qv::InstallNewmarkDialogs();
  CTaisakukou t;
  Newmark(t).m_newmark.SetData(nullptr, &site.list, &site.kase, &site.repeats, &site.arc);
  t.SetMode(CTaisakukou::kNewmarkArcs);
  EXPECT_EQ(t.ShowDlg(nullptr, &site.list, nullptr, nullptr, &site.arc, &site.repeats, nullptr), 0);
  ASSERT_FALSE(prompts.MessageTexts().empty());
  EXPECT_EQ(prompts.MessageTexts().back(), m);
}

// The arc list of the print words means something only where arcs were
// searched: the specified surface's dialog greys it (with the reason on
// the pointer) and keeps its stored value; the report of that kind with
// only the arc list switched on is no report at all.
TEST_F(NewmarkDialogTest, ArcListWordIsGreyedForTheSpecifiedSurface) {
  qv::engine::testing::Site slip;
  slip.SetArcLineArc();
  CNewmarkCommon ra;
  ra.SetData(nullptr, &slip.list, &slip.kase, nullptr, nullptr);
  struct Row {
    CNewmarkCommon* analysis;
    bool applies;
  } rows[] = {{&nm, true}, {&ra, false}};
  for (const Row& r : rows) {
    CNewmarkDialog dlg(nullptr, *r.analysis, r.applies ? &site.list : &slip.list, nullptr);
    wxCheckBox* word = dlg.GetPrintWord(PrintNewmarkSet::kArcListWord);
    EXPECT_EQ(word->IsEnabled(), r.applies);
    EXPECT_TRUE(word->GetValue());  // the stored value, shown as it is
    EXPECT_EQ(word->GetToolTipText().empty(), r.applies);
    for (int i = 0; i < PrintNewmarkSet::kWords; ++i) {
      EXPECT_TRUE(i == PrintNewmarkSet::kArcListWord || dlg.GetPrintWord(i)->IsEnabled()) << i;
    }
    PrintNewmarkSet only;
    only.words.fill(0);
    only[PrintNewmarkSet::kArcListWord] = 1;
    EXPECT_EQ(only.IsPrintFor(r.applies), r.applies);
  }
}

// Closes the first Newmark dialog shown after noting what the report
// prints while it is open.
class PrintedWhileOpen : public wxModalDialogHook {
 public:
  explicit PrintedWhileOpen(const CTaisakukou& t) : m_t(t) { Register(); }
  ~PrintedWhileOpen() override { Unregister(); }
  const CNewmarkCommon* printed = nullptr;
  int shown = 0;

 protected:
  int Enter(wxDialog* d) override {
    if (!dynamic_cast<CNewmarkDialog*>(d)) return wxID_NONE;
    ++shown;
    printed = PrintedNewmark(m_t);
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  const CTaisakukou& m_t;
};

// With the specified-surface dialog open the report is of that analysis,
// even when the repeated-arc one holds a result; afterwards the stored
// one again.
TEST(NewmarkSlipDialog, PrintsItsOwnAnalysisWhileOpen) {
  qv::RecordingPrompts prompts;
  qv::engine::testing::Site s;
  s.SetArcLineArc();
  qv::InstallNewmarkDialogs();
  CTaisakukou t;
  t.m_pCase = &s.kase;
  // A stored repeated-arc result.
  Newmark(t).m_newmark.SetResultCase("ケース1");
  ASSERT_EQ(PrintedNewmark(t), &Newmark(t).m_newmark);
  t.SetMode(CTaisakukou::kNewmarkSlip);
  PrintedWhileOpen hook(t);
  t.ShowDlg(nullptr, &s.list, nullptr, nullptr, nullptr, nullptr, nullptr);
  t.SetMode(CTaisakukou::kIdle);
  ASSERT_EQ(hook.shown, 1) << (prompts.MessageTexts().empty() ? "" : prompts.MessageTexts().back());
  EXPECT_EQ(hook.printed, &Newmark(t).m_newmarkRa);
  EXPECT_EQ(PrintedNewmark(t), &Newmark(t).m_newmark);
}

}  // namespace
