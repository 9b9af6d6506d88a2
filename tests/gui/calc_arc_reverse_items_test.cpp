// The back-analysis over repeated arcs beyond its run: the display filter
// (its OK without showing it: focus rule, key, SI caption), the details and
// the print items of the selected arc with the layers marked only while
// they are open, nothing without a selection, the saved print items and the
// reference standards of both print-item dialogs.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"
#include "gui/small_slope_arcs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/textctrl.h>

#include "lib/shell/globals.h"
#include "calc/arc_reverse_info.h"
#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/arc_reverse_info_dlg.h"
#include "calc/ui/arc_reverse_print_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_filter2_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "calc/ui/select_bunken_dlg.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/site_fixture.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompt_recorder.h"

namespace {

void Shot(wxWindow* w, const char* file) {
  w->Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  EXPECT_TRUE(qvtest::SaveClientPng(w, file));
  w->Hide();
}

class BoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prompts.agree = true;
    SetDataModified(0);
  }
  void TearDown() override {
    qv::SetCalcModalHook(nullptr);
    SetDataModified(0);
  }
  qv::RecordingPrompts prompts;
};

using Filter2DialogTest = BoxesTest;

TEST_F(Filter2DialogTest, OkTakesTheFieldsOnlyWithTheFocusOnOkAndNeedsNumbersForSwitchedOnLimits) {
  CRepeateKey key;
  key.m_bC0Filter = 1, key.m_dC0Limit = 5;
  key.m_bFsFilter = 1, key.m_dFsLimit = 1.5, key.m_nDispMode = 2;
  CCalcRepeatFilter2Dlg dlg(nullptr);
  dlg.SetData(&key);
  dlg.SetSi(1);
  EXPECT_EQ(dlg.UnitLabel()->GetCaption(), "(kN/m{^2})");
  EXPECT_TRUE(dlg.Switch(CCalcRepeatFilter2Dlg::kC0)->GetValue());
  EXPECT_EQ(dlg.Limit(CCalcRepeatFilter2Dlg::kC0)->GetValue(), 5);
  EXPECT_FALSE(dlg.Limit(CCalcRepeatFilter2Dlg::kPhi0)->IsEnabled());
  // φ0 switched on without a limit: refused, the key as it was.
  dlg.Switch(CCalcRepeatFilter2Dlg::kPhi0)->SetValue(true);
  EXPECT_FALSE(dlg.OnOK(dlg.OkButton()));
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0], "数値を入力してください。");
  EXPECT_EQ(key.m_bPhi0Filter, 0);
  EXPECT_EQ(theDataModified, 0);
  dlg.Limit(CCalcRepeatFilter2Dlg::kPhi0)->SetValue(20);
  dlg.Switch(CCalcRepeatFilter2Dlg::kDepth)->SetValue(true);
  dlg.Limit(CCalcRepeatFilter2Dlg::kDepth)->SetValue(4);
  dlg.Overhang()->SetValue(true);
  // Enter in a field only moves the focus on.
  EXPECT_FALSE(dlg.OnOK(dlg.Limit(CCalcRepeatFilter2Dlg::kC0)->TextCtrl()));
  EXPECT_EQ(key.m_bDepthFilter, 0);
  EXPECT_EQ(theDataModified, 0);
  EXPECT_TRUE(dlg.OnOK(dlg.OkButton()));
  EXPECT_EQ(key.m_bC0Filter, 1);
  EXPECT_EQ(key.m_dC0Limit, 5);
  EXPECT_EQ(key.m_bPhi0Filter, 1);
  EXPECT_EQ(key.m_dPhi0Limit, 20);
  EXPECT_EQ(key.m_bDepthFilter, 1);
  EXPECT_EQ(key.m_dDepthLimit, 4);
  EXPECT_EQ(key.m_bOverhang, 1);
  // The plain search's filter and display mode are not this dialog's.
  EXPECT_EQ(key.m_bFsFilter, 1);
  EXPECT_EQ(key.m_nDispMode, 2);
  EXPECT_EQ(theDataModified, 1);
  // Old units.
  CCalcRepeatFilter2Dlg old(nullptr);
  old.SetSi(0);
  EXPECT_EQ(old.UnitLabel()->GetCaption(), "(tf/m{^2})");
}

using ArcReversePrintDialogTest = BoxesTest;

TEST_F(ArcReversePrintDialogTest, SavedFlagsPageNumberPrintHookAndStandards) {
  qv::ArcReversePrintItems::Reset();
  CRepMeshPoint p;
  p.m_dX = 30.5, p.m_dY = 32.25, p.m_dR = 26.125;
  const CRepResultArray results{&p};
  // One page-number switch for every print-item dialog and the result list.
  CCase::SetPrintPageNum(1);
  int prints = 0, words = 0;
  CCalcRepeatPrint::SetPrintHooks([&](int) { ++prints; }, [&](int) { ++words; });
  {
    CArcReversePrintDlg dlg(nullptr);
    dlg.SetData(0, &results);
    EXPECT_EQ(dlg.GetText(0), CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(26.125, 33), 33));
    EXPECT_EQ(dlg.GetText(2), CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(32.25, 34), 34));
    EXPECT_TRUE(dlg.PageNumber()->GetValue());
    for (int i = 0; i < 12; ++i)
      if (dlg.Item(i)) {
        EXPECT_EQ(dlg.Item(i)->GetValue(), i <= 3) << i;
      }
    EXPECT_EQ(dlg.Item(10), nullptr);
    // Nothing chosen: the message, no print, the flags stored as 0.
    for (int i = 0; i < 12; ++i)
      if (dlg.Item(i)) dlg.Item(i)->SetValue(false);
    dlg.PageNumber()->SetValue(false);
    dlg.OnPrint();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"印刷項目を1つ以上選択してください。"});
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(CArcReversePrintDlg::GetPrintItem(0), 0);
    EXPECT_EQ(CCase::GetPrintPageNum(), 0);
    dlg.Item(7)->SetValue(true);
    dlg.OnWord();
    EXPECT_EQ(words, 1);
    EXPECT_EQ(CArcReversePrintDlg::GetPrintItem(7), 1);
  }
  {
    // The next dialog shows the choice; the repeated-arc search's set is its own.
    CArcReversePrintDlg dlg(nullptr);
    dlg.SetData(0, &results);
    EXPECT_TRUE(dlg.Item(7)->GetValue());
    EXPECT_FALSE(dlg.Item(0)->GetValue());
    dlg.OnPrint();
    EXPECT_EQ(prints, 1);
  }
  EXPECT_EQ(CCalcRepeatPrint::GetPrintItem(0), qv::RepeatPrintItems::Get(0));
  CCalcRepeatPrint::SetPrintHooks(nullptr, nullptr);
  qv::ArcReversePrintItems::Reset();

  // "基準選択" of both print-item dialogs opens the reference standards.
  int standards = 0;
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (dynamic_cast<CSelectBunkenDlg*>(&d)) ++standards;
    return wxID_CANCEL;
  });
  CArcReversePrintDlg reverse(nullptr);
  CCalcRepeatPrint repeat(nullptr);
  Shot(&repeat, "repeat_print_dialog.png");
  for (wxDialog* d : std::initializer_list<wxDialog*>{&reverse, &repeat}) {
    auto* button = dynamic_cast<wxButton*>(d->FindWindow(1431));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel().utf8_string(), "基準選択");
    wxCommandEvent click(wxEVT_BUTTON, 1431);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }
  EXPECT_EQ(standards, 2);
}

// The back-analysis dialog on the small slope with the upper stratum as the
// layer to back-analyse, φ given, c determined.
class ArcReverseItemsTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    site.kase.SetInActive(kKindSlideFace, 0);  // a repeated-arc case
    qvtest::UseSmallSlopeArcs(ui, site, arc, list);
    arc.m_key.m_dAssumedFs = 1.2;
  }
  // Runs the command; inner dialogs go to `inner` (the layer choice and the
  // c – φ setting are answered here), the back-analysis dialog to `body`.
  void Run(const std::function<void(CCalcArcReverseDlg&)>& body) {
    bool ran = false;
    qv::SetCalcModalHook([&](wxDialog& d) -> int {
      if (auto* layers = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
        layers->SetSelections(wxArrayInt(1, 0));
        layers->TransferDataFromWindow();
        return wxID_OK;
      }
      if (auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d)) {
        ran = true;
        body(*dlg);
        return wxID_CANCEL;
      }
      if (d.GetTitle().utf8_string() == "C,φの設定") {
        for (wxWindow* w : d.GetChildren())
          if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue("25");
        return wxID_OK;
      }
      ++innerOpened;
      return inner ? inner(d) : wxID_CANCEL;
    });
    qv::RunArcReverseCommand(ui);
    EXPECT_TRUE(ran);
  }
  qv::engine::testing::Site site;
  CRepeatList list;
  CArcCase arc;
  qv::ArcReverseUi ui;
  std::function<int(wxDialog&)> inner;
  int innerOpened = 0;
};

TEST_F(ArcReverseItemsTest, DetailsAndPrintMarkTheLayersOnlyWhileOpenAndNeedASelection) {
  Run([&](CCalcArcReverseDlg& dlg) {
    dlg.OnStart();
    ASSERT_GT(dlg.GetResultCount(), 0);
    ASSERT_EQ(dlg.GetSelectedIndex(), 0);
    // Without a selection neither button does anything.
    dlg.SelectResult(-1);
    dlg.OnDetails();
    dlg.OnPrint();
    EXPECT_EQ(innerOpened, 0);
    EXPECT_EQ(arc.m_nPrintIndex, -1);
    EXPECT_EQ(dlg.GetCaseCopy()->GetRepSlideFace(), nullptr);

    const CRepMeshPoint* chosen = (*dlg.GetResults())[1];
    dlg.SelectResult(1);
    std::vector<int> marksWhileOpen;
    inner = [&](wxDialog& d) {
      marksWhileOpen = qv::ArcReverseLayerMarks::Get();
      if (auto* info = dynamic_cast<CCalcArcReverseInfoDlg*>(&d)) {
        const qv::ArcReverseInfo& v = info->GetInfo();
        EXPECT_EQ(v.fs, chosen->m_dFsBack);
        EXPECT_EQ(v.c0, chosen->m_dC0);
        EXPECT_GT(v.totalT, 0);
        // Fellenius: the arc's own totals give its safety factor back.
        EXPECT_NEAR(v.totalS / v.totalT, chosen->m_dFsBack, 1e-6);
        CSpreadSheet7* grid = info->GetGrid();
        EXPECT_EQ(grid->GetText(5, 2),
                  CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(chosen->m_dFsBack, 13), 13));
        EXPECT_EQ(grid->GetText(4, 3), CUnitFilter::IsEnableSIUnit() == 1 ? "kN/m2" : "tf/m2");
        Shot(info, "arc_reverse_info_dialog.png");
      } else if (auto* print = dynamic_cast<CArcReversePrintDlg*>(&d)) {
        EXPECT_EQ(print->GetText(0), CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(chosen->m_dR, 33), 33));
        Shot(print, "arc_reverse_print_dialog.png");
      } else {
        ADD_FAILURE() << "unexpected dialog " << d.GetTitle().utf8_string();
      }
      return wxID_CANCEL;
    };
    dlg.OnDetails();
    EXPECT_EQ(marksWhileOpen, (std::vector<int>{1, 0}));
    EXPECT_TRUE(qv::ArcReverseLayerMarks::Get().empty());
    EXPECT_EQ(arc.m_nPrintIndex, 1);
    ASSERT_NE(dlg.GetCaseCopy()->GetRepSlideFace(), nullptr);
    EXPECT_EQ(dlg.GetCaseCopy()->m_dStrengthC, arc.m_dDetC);
    marksWhileOpen.clear();
    dlg.OnPrint();
    EXPECT_EQ(marksWhileOpen, (std::vector<int>{1, 0}));
    EXPECT_TRUE(qv::ArcReverseLayerMarks::Get().empty());
    EXPECT_EQ(innerOpened, 2);
  });
}

TEST_F(ArcReverseItemsTest, FilterReloadsTheResultsAndKeepsTheSelectedArc) {
  Run([&](CCalcArcReverseDlg& dlg) {
    dlg.OnStart();
    const int all = dlg.GetResultCount();
    ASSERT_GT(all, 2);
    // The arc with the largest c at φ = 0 stays selected through the filter.
    std::vector<const CRepMeshPoint*> res(dlg.GetResults()->begin(), dlg.GetResults()->end());
    int best = 0;
    for (int i = 0; i < all; ++i)
      if (res[static_cast<size_t>(i)]->m_dC0 > res[static_cast<size_t>(best)]->m_dC0) best = i;
    const CRepMeshPoint* keep = res[static_cast<size_t>(best)];
    dlg.SelectResult(best);
    std::vector<double> c0;
    for (const CRepMeshPoint* p : res)
      if (qv::isvalids(p->m_dC0)) c0.push_back(p->m_dC0);
    std::sort(c0.begin(), c0.end());
    const double limit = c0[c0.size() / 2];
    SetDataModified(0);
    inner = [&](wxDialog& d) {
      auto* f = dynamic_cast<CCalcRepeatFilter2Dlg*>(&d);
      if (!f) return wxID_CANCEL;
      f->Switch(CCalcRepeatFilter2Dlg::kC0)->SetValue(true);
      f->Limit(CCalcRepeatFilter2Dlg::kC0)->SetValue(limit);
      Shot(f, "arc_reverse_filter_dialog.png");
      return f->OnOK(f->OkButton()) ? wxID_OK : wxID_CANCEL;
    };
    dlg.OnFilter();
    const int shown = dlg.GetResultCount();
    EXPECT_LT(shown, all);
    EXPECT_GT(shown, 0);
    for (const CRepMeshPoint* p : *dlg.GetResults()) EXPECT_GE(p->m_dC0, limit);
    ASSERT_GE(dlg.GetSelectedIndex(), 0);
    EXPECT_EQ((*dlg.GetResults())[static_cast<size_t>(dlg.GetSelectedIndex())], keep);
    EXPECT_EQ(dlg.GetResultGrid()->GetActiveRow(), dlg.GetSelectedIndex() + 1);
    const std::string text = dlg.GetConditionText();
    EXPECT_EQ(text.rfind("C0≧", 0), 0u) << text;
    EXPECT_NE(text.find("表示件数 " + std::to_string(shown) + " / 全データ件数 " + std::to_string(all)),
              std::string::npos)
        << text;
    EXPECT_EQ(theDataModified, 1);
  });
  EXPECT_EQ(arc.m_key.m_bC0Filter, 1);
}

// Reopened, the dialog selects the arc the mesh had selected although the
// results come back in the order of the trials.
TEST_F(ArcReverseItemsTest, ReopeningSelectsTheArcTheMeshHadSelected) {
  const CRepMeshPoint* kept = nullptr;
  Run([&](CCalcArcReverseDlg& dlg) {
    dlg.OnStart();
    const CRepResultArray& res = *dlg.GetResults();
    const CRepMeshPoint* first = arc.GetResultMesh()->m_points.data();
    for (int i = 0; i < static_cast<int>(res.size()) && !kept; ++i)
      if (res[static_cast<size_t>(i)] - first != i) {
        dlg.SelectResult(i);
        kept = res[static_cast<size_t>(i)];
      }
  });
  ASSERT_NE(kept, nullptr);
  Run([&](CCalcArcReverseDlg& dlg) {
    const int i = dlg.GetSelectedIndex();
    ASSERT_GE(i, 0);
    EXPECT_EQ((*dlg.GetResults())[static_cast<size_t>(i)], kept);
    EXPECT_EQ(dlg.GetResultGrid()->GetActiveRow(), i + 1);
  });
}

// A filter that leaves no arc leaves no row of values behind.
TEST_F(ArcReverseItemsTest, AFilterThatHidesEveryArcLeavesNoValuesInTheGrid) {
  Run([&](CCalcArcReverseDlg& dlg) {
    dlg.OnStart();
    ASSERT_GT(dlg.GetResultCount(), 0);
    inner = [&](wxDialog& d) {
      auto* f = dynamic_cast<CCalcRepeatFilter2Dlg*>(&d);
      if (!f) return wxID_CANCEL;
      f->Switch(CCalcRepeatFilter2Dlg::kC0)->SetValue(true);
      f->Limit(CCalcRepeatFilter2Dlg::kC0)->SetValue(1e9);  // above every arc
      return f->OnOK(f->OkButton()) ? wxID_OK : wxID_CANCEL;
    };
    dlg.OnFilter();
    EXPECT_EQ(dlg.GetResultCount(), 0);
    for (int c = 2; c <= qv::kArcReverseCols; ++c)
      EXPECT_EQ(dlg.GetResultGrid()->GetText(c, 1), "") << "column " << c;
  });
}

}  // namespace
