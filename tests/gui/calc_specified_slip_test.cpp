// The specified-slip command with its dialogs on the sample site: the
// results kept in the result store are the engine's own numbers, and a
// cancelled pass keeps nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/radiobut.h>

#include "app/core/data_file.h"
#include "lib/shell/globals.h"
#include "calc/calc_results.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_reverse_dlg.h"
#include "calc/ui/calc_safety_rate_simple_dlg.h"
#include "calc/ui/calc_select_expansion_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "calc/ui/specified_slip_command.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/calc_driver.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompt_recorder.h"

namespace {

// Each test gets its own freshly read site, with the process-wide statics captured first and put
// back afterwards. The dialogs run without a user: a test installs a modal hook that recognises
// each dialog by dynamic_cast, presses its buttons and returns the modal result. The expected
// numbers come from Direct and the kept ones from Stored.
class SpecifiedSlipCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capture must come before the site's statics are applied below, otherwise TearDown would
    // restore the sample site's values and leak them into later tests.
    saved_ = qv::FileStatics::Capture();
    auto outcome = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
    ASSERT_EQ(outcome.status, qv::ReadStatus::Loaded) << outcome.message;
    site_ = std::move(outcome.site);
    site_->statics.Apply();
    // Cases with m_nInputScreen equal to 1 are left out here; the last test picks one of them
    // because the command does not calculate it. The pointers are borrowed from site_ and are
    // valid only while it lives.
    for (auto& r : site_->cases)
      if (r.kase->m_nInputScreen != 1) cases_.push_back(r.kase.get());
    // The result counts in the tests rest on these two cases: two methods give 4 stored results,
    // one method gives 2.
    ASSERT_EQ(cases_.size(), 2u);
    ui_.list = site_->list.get();
    ui_.collectCases = [this] { return cases_; };
    ui_.activeCase = [this] { return cases_[0]; };
    ClearAllCalcResults();
  }
  // The hook goes first because the lambdas capture locals of the test body by reference, and
  // those are gone by now.
  void TearDown() override {
    qv::SetCalcModalHook(nullptr);
    ClearAllCalcResults();
    saved_.Apply();
    SetDataModified(0);
  }

  // The engine's numbers for a copy of the case under a method.
  struct Numbers {
    double fs, fsE, pr, prE;
  };
  // Runs the engine directly on a copy, so the case held by the site keeps its own method and
  // results. This gives a reference that does not pass through the dialogs or the result store.
  Numbers Direct(const CCase& c, int type) {
    CCase copy(c);
    copy.m_nCalcType = type;
    copy.m_nTansuiType = copy.m_nJanbuType = -1;
    CCalcDriver d;
    d.CreateCalc(&copy);
    d.SetDataPtr(&copy, site_->list.get());
    Numbers n{};
    d.KeisanFsPr(&n.fs, &n.fsE, &n.pr, &n.prE, copy.m_dPlanFsN, copy.m_dPlanFsE, nullptr);
    return n;
  }
  // Returns the first stored result with this name and calculation type, or nullptr if there is
  // none, so callers assert before using it. The pointer refers to the store's own entry.
  const CCase* Stored(const std::string& name, int type) {
    for (int i = 0; i < GetCalcResultCount(); ++i)
      if (GetCalcResult(i)->GetCaseName() == name && GetCalcResult(i)->m_nCalcType == type)
        return GetCalcResult(i);
    return nullptr;
  }

  qv::FileStatics saved_;
  std::unique_ptr<qv::LoadedSite> site_;
  std::vector<CCase*> cases_;
  qv::SpecifiedSlipUi ui_;
  qv::RecordingPrompts prompts;
};

TEST_F(SpecifiedSlipCommandTest, TwoMethodsOnBothCasesReachTheStoreWithTheEnginesNumbers) {
  // Method selection: Fellenius, then simplified Janbu, then close.
  const std::vector<int> methods{0, 6};
  std::size_t pass = 0;
  std::vector<int> gridRows;
  // The hook is called for five dialogs: selection, calculation, selection, calculation,
  // selection. pass advances only in the calculation dialog, so it indexes the next method, and
  // the third selection finds it equal to 2 and closes. The return value 5 checked below matches
  // that number of dialogs.
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
      if (pass == methods.size()) {
        sel->PressClose();
        return wxID_CANCEL;
      }
      sel->ClickMethod(methods[pass]);
      sel->PressCalculate();
      return wxID_OK;
    }
    auto* calc = dynamic_cast<CCalcReverseDlg*>(&d);
    EXPECT_NE(calc, nullptr);
    gridRows.push_back(calc->CaseGrid()->GetMaxRows());
    ++pass;
    calc->PressBack();
    return wxID_OK;
  });
  EXPECT_EQ(qv::RunSpecifiedSlipCommand(ui_), 5);
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
  EXPECT_EQ(gridRows, (std::vector<int>{2, 2}));
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  ASSERT_EQ(GetCalcResultCount(), 4);
  EXPECT_EQ(theDataModified, 1);

  const CConditionList* list = site_->list.get();
  (void)list;
  for (const CCase* c : cases_) {
    // The method radio and the stored type are numbered differently: radio 6, clicked above, is
    // stored as type 5, while radio 0 stays type 0.
    for (int type : {0, 5}) {
      const CCase* r = Stored(c->GetCaseName(), type);
      ASSERT_NE(r, nullptr) << c->GetCaseName() << " " << type;
      const Numbers n = Direct(*c, type);
      // Two equal NO_VALUE results would pass the comparisons below, so the engine's factor must
      // first be a real number.
      EXPECT_TRUE(isvalids(n.fs));
      EXPECT_DOUBLE_EQ(r->m_dFs, n.fs) << c->GetCaseName() << " " << type;
      EXPECT_DOUBLE_EQ(r->m_dPr, n.pr) << c->GetCaseName() << " " << type;
      EXPECT_DOUBLE_EQ(r->m_dFsE, n.fsE);
      EXPECT_DOUBLE_EQ(r->m_dPrE, n.prE);
    }
  }
}

TEST_F(SpecifiedSlipCommandTest, EscapeInTheCalculationKeepsNothingAndReturnsToTheMethods) {
  int selections = 0;
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
      if (++selections == 2) {
        sel->PressClose();
        return wxID_CANCEL;
      }
      sel->PressCalculate();
      return wxID_OK;
    }
    auto* calc = dynamic_cast<CCalcReverseDlg*>(&d);
    calc->TypePlannedFs(1, false, "1.25");  // a recalculation, pending too
    EXPECT_GT(GetPendingCalcResultArray()->GetSize(), 0);
    calc->PressEscape();
    return wxID_CANCEL;
  });
  EXPECT_EQ(qv::RunSpecifiedSlipCommand(ui_), 3);
  EXPECT_EQ(selections, 2);
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  EXPECT_EQ(GetCalcResultCount(), 0);
  // A commit after the cancelled pass must add nothing, which shows the pending results were
  // dropped and not merely left uncommitted.
  CommitPendingCalcResults(site_->list.get(), 1);
  EXPECT_EQ(GetCalcResultCount(), 0);
}

TEST_F(SpecifiedSlipCommandTest, APlannedFactorTypedInTheGridRecalculatesThatCase) {
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
      // The store is empty at the first selection, so that one calculates; after the calculation
      // dialog is left with PressBack, the stored results let the next selection close.
      if (sel->Logic().NextStep() == -1 && GetCalcResultCount() > 0) {
        sel->PressClose();
        return wxID_CANCEL;
      }
      sel->ClickMethod(0);
      sel->PressCalculate();
      return wxID_OK;
    }
    auto* calc = dynamic_cast<CCalcReverseDlg*>(&d);
    CSpreadSheet7& g = *calc->CaseGrid();
    calc->TypePlannedFs(1, false, "1.5");
    EXPECT_EQ(cases_[0]->m_dPlanFsN, 1.5);
    // The expected text goes through the same rounding and formatting as the grid, so it follows
    // the unit settings instead of a fixed string.
    EXPECT_EQ(g.GetText(CCalcReverseDlg::kColPrN, 1),
              CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(cases_[0]->m_dPr, 25), 25));
    // Zero clears the planned factor: the case holds NO_VALUE, the planned cell is empty and the
    // Pr cell shows three blanks, not an empty string.
    calc->TypePlannedFs(1, false, "0");
    EXPECT_EQ(cases_[0]->m_dPlanFsN, NO_VALUE);
    EXPECT_EQ(g.GetText(CCalcReverseDlg::kColPlanFsN, 1), "");
    EXPECT_EQ(g.GetText(CCalcReverseDlg::kColPrN, 1), "   ");
    calc->PressBack();
    return wxID_OK;
  });
  qv::RunSpecifiedSlipCommand(ui_);
  const CCase* r = Stored(cases_[0]->GetCaseName(), 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_dPlanFsN, NO_VALUE);  // the last calculation is the one kept
}

TEST_F(SpecifiedSlipCommandTest, RestrictedModeShowsTheActiveCaseAndClosingCommits) {
  ui_.restricted = true;
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
      EXPECT_FALSE(sel->MethodRadio(0)->IsEnabled());
      EXPECT_EQ(sel->Logic().Radios().method, 6);
      // No method is clicked, since the restricted selection already stands on radio 6.
      sel->PressCalculate();
      return wxID_OK;
    }
    auto* simple = dynamic_cast<CCalcSafetyRateSimpleDlg*>(&d);
    EXPECT_NE(simple, nullptr);
    EXPECT_EQ(simple->Shown("method"), "安定計算 (簡易Janbu法)");
    EXPECT_EQ(simple->Shown("case"), cases_[0]->GetCaseName());
    EXPECT_EQ(simple->Shown("site"), site_->list->m_strSiteName);
    EXPECT_EQ(simple->Shown("fsN"),
              CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(cases_[0]->m_dFs, 13), 13));
    // Typing a planned factor recalculates the case and leaves the typing alone.
    simple->PlannedField(false)->TypeText("1.3");
    EXPECT_EQ(cases_[0]->m_dPlanFsN, 1.3);
    EXPECT_EQ(simple->PlannedField(false)->GetText(), "1.3");
    EXPECT_EQ(simple->Shown("prN"),
              CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(cases_[0]->m_dPr, 25), 25));
    // PressClose keeps the results and ends the command after two dialogs; PressEscape, used in
    // the last test, drops them and returns to the methods.
    simple->PressClose();
    return wxID_OK;
  });
  EXPECT_EQ(qv::RunSpecifiedSlipCommand(ui_), 2);  // closing ends the command
  EXPECT_EQ(GetCalcResultCount(), 2);              // every case, not only the one shown
}

// Results kept through the result list (opened from either calculation
// dialog before leaving it) mark the site modified just as leaving with the
// results does, so that closing the program asks to save them.
TEST_F(SpecifiedSlipCommandTest, ResultsKeptThroughTheResultListMarkTheSiteModified) {
  for (const bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "restricted" : "full");
    // Store and flag are reset for each mode, or the first mode's results would satisfy the checks
    // of the second.
    ClearAllCalcResults();
    SetDataModified(0);
    ui_.restricted = restricted;
    int lists = 0;
    qv::SetCalcModalHook([&](wxDialog& d) {
      if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
        if (GetCalcResultCount() > 0) {
          sel->PressClose();
          return wxID_CANCEL;
        }
        sel->PressCalculate();
        return wxID_OK;
      }
      // The result list opens from inside the calculation dialog's button press, so this same hook
      // is entered again while the outer call is still running.
      if (dynamic_cast<CSaftyItiranDlg*>(&d)) {
        ++lists;
        return wxID_CANCEL;
      }
      if (auto* calc = dynamic_cast<CCalcReverseDlg*>(&d)) {
        calc->PressResultList();
        calc->PressBack();
      } else if (auto* simple = dynamic_cast<CCalcSafetyRateSimpleDlg*>(&d)) {
        simple->PressPrint();
        simple->PressClose();
      }
      return wxID_OK;
    });
    qv::RunSpecifiedSlipCommand(ui_);
    EXPECT_EQ(lists, 1);
    // Two cases under one method give 2, so leaving the dialog after the list has kept the results
    // must not store them a second time.
    EXPECT_EQ(GetCalcResultCount(), 2);
    EXPECT_EQ(theDataModified, 1);
  }
}

TEST_F(SpecifiedSlipCommandTest, RestrictedModeRefusesAPlannedFactorForACaseItDidNotCalculate) {
  ui_.restricted = true;
  CCase* input = nullptr;
  for (auto& r : site_->cases)
    if (r.kase->m_nInputScreen == 1) input = r.kase.get();
  ui_.activeCase = [&] { return input; };
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
      sel->PressCalculate();
      return wxID_OK;
    }
    auto* simple = dynamic_cast<CCalcSafetyRateSimpleDlg*>(&d);
    simple->PlannedField(false)->TypeText("1.2");
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{CCalcSafetyRateSimpleDlg::kNoInformation});
    simple->PressEscape();  // back to the methods, nothing kept
    return wxID_CANCEL;
  });
  int passes = 0;
  // The first hook always presses Calculate and would never end the command. On the second redraw
  // it is replaced by one that closes the selection, giving selection, calculation, selection: 3.
  ui_.redraw = [&] {
    if (++passes == 2)
      qv::SetCalcModalHook([](wxDialog& d) {
        // The reference cast throws std::bad_cast if any dialog other than the selection appears
        // at this point.
        dynamic_cast<CCalcSelectExpansionDlg&>(d).PressClose();
        return wxID_CANCEL;
      });
  };
  EXPECT_EQ(qv::RunSpecifiedSlipCommand(ui_), 3);
  EXPECT_EQ(GetCalcResultCount(), 0);
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
}

}  // namespace
