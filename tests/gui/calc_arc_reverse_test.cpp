// The back-analysis over repeated arcs through its command on a small
// slope: the layer choice at opening, the run with the c – φ setting
// opened at once, the deciding arc in red, header sorting that keeps the
// selection, the restored strength kind, a cancelled layer choice, and a
// screenshot of the dialog with results.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"
#include "gui/small_slope_arcs.h"

#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/textctrl.h>

#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/arc_reverse_info_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "lib/base/archive.h"
#include "lib/base/sentinel.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/site_fixture.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
namespace fs = std::filesystem;

class ArcReverseDialogTest : public qvtest::SmallSlopeArcsTest<qv::ArcReverseUi> {
 protected:
  void SetUp() override {
    SmallSlopeArcsTest::SetUp();
    arc.m_key.m_dAssumedFs = 1.2;
    arc.m_nStrengthKind = 3;
  }
};

// Answers the layer choice with the upper stratum; false for other dialogs.
bool AnswerLayers(wxDialog& d) {
  auto* layers = dynamic_cast<wxMultiChoiceDialog*>(&d);
  if (!layers) return false;
  layers->SetSelections(wxArrayInt(1, 0));
  layers->TransferDataFromWindow();  // as the OK button does
  return true;
}

// Answers the c – φ setting: φ given (25°), c determined.
int AnswerCFai(wxDialog& d, int* opened) {
  ++*opened;
  for (wxWindow* w : d.GetChildren())
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue("25");
  return wxID_OK;
}

TEST_F(ArcReverseDialogTest, LayersRunDecidingArcSortAndScreenshot) {
  bool ran = false;
  int cfaiOpened = 0;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (AnswerLayers(d)) return wxID_OK;
    auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d);
    if (!dlg) return AnswerCFai(d, &cfaiOpened);
    ran = true;
    EXPECT_EQ(dlg->GetLayersText(), "上層");
    EXPECT_FALSE(dlg->GetResultGrid()->IsShown());
    dlg->OnStart();
    EXPECT_EQ(cfaiOpened, 1);  // the c – φ setting opens after the run by itself
    EXPECT_EQ(arc.m_nDetermined, 1);
    EXPECT_EQ(arc.m_dDetPhi, 25);
    const int n = dlg->GetResultCount();
    EXPECT_GT(n, 0);
    if (n <= 0) return wxID_CANCEL;
    CSpreadSheet7* grid = dlg->GetResultGrid();
    const auto& res = *dlg->GetResults();
    // Sorted by the back-analysis safety factor; the least decides and is red.
    double prev = -1e300;
    for (const CRepMeshPoint* p : res)
      if (p->m_dFsBack > -1e30) {
        EXPECT_GE(p->m_dFsBack, prev);
        prev = p->m_dFsBack;
      }
    EXPECT_EQ(res[0]->m_dFsBack, arc.m_dMinFsBack);
    EXPECT_EQ(grid->Model().ForeAt(11, 1), (qv::Colour{255, 0, 0}));
    EXPECT_EQ(grid->Model().ForeAt(10, 1), (qv::Colour{0, 0, 0}));  // φ was given, not determined
    EXPECT_EQ(grid->Model().ForeAt(11, 2) == (qv::Colour{255, 0, 0}), res[1]->m_dFsBack == arc.m_dMinFsBack);
    EXPECT_EQ(dlg->GetSelectedIndex(), 0);
    // Radius header: the selected arc stays selected.
    const CRepMeshPoint* selected = res[0];
    dlg->OnGridClick(4, 0);
    EXPECT_GE(dlg->GetSelectedIndex(), 0);
    if (dlg->GetSelectedIndex() < 0) return wxID_CANCEL;
    EXPECT_EQ(res[static_cast<size_t>(dlg->GetSelectedIndex())], selected);
    EXPECT_GE(res[0]->m_dR, res[static_cast<size_t>(n - 1)]->m_dR);
    dlg->OnGridClick(4, 0);
    EXPECT_LE(res[0]->m_dR, res[static_cast<size_t>(n - 1)]->m_dR);
    dlg->OnGridClick(11, 0);  // back to the least safety factor first after two clicks
    dlg->OnGridClick(11, 0);
    EXPECT_EQ(res[0]->m_dFsBack, arc.m_dMinFsBack);
    // Cancelling the c – φ setting keeps the grid.
    qv::SetCalcModalHook([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_FALSE(dlg->OnCFai());
    EXPECT_EQ(dlg->GetResultCount(), n);
    dlg->Show();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    dlg->Update();
    EXPECT_TRUE(qvtest::SaveClientPng(dlg, (fs::path(QV_BINARY_DIR) / "arc_reverse_dialog.png").string()));
    dlg->Hide();
    return wxID_CANCEL;
  });
  qv::RunArcReverseCommand(ui);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(prompts.Texts().empty()) << (prompts.Texts().empty() ? "" : prompts.Texts()[0]);
  EXPECT_EQ(arc.m_nStrengthKind, 3);  // restored after the dialog
  EXPECT_EQ(arc.m_bBackAnalysis, 1);
}

// Results read from the data file carry no search: a new c – φ setting
// must still back-analyse every arc (c for φ = 19.6 here) and show it in
// the grid and the details, not leave the old values or nothing.
TEST_F(ArcReverseDialogTest, ResultsReadFromTheFileAreBackAnalysedForANewPhi) {
  int cfaiOpened = 0;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (AnswerLayers(d)) return wxID_OK;
    if (auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d)) {
      dlg->OnStart();
      return wxID_CANCEL;
    }
    return AnswerCFai(d, &cfaiOpened);  // φ = 25
  });
  qv::RunArcReverseCommand(ui);
  ASSERT_TRUE(isvalids(arc.m_dDetC));
  const double cAt25 = arc.m_dDetC;

  // Saved and opened again.
  CArchive out(CArchive::Mode::Store);
  arc.Serialize(out);
  CArcCase read;
  read.Init(&list);
  CArchive in(CArchive::Mode::Load, out.Bytes());
  read.Serialize(in);
  arc = std::move(read);
  ASSERT_FALSE(arc.HasSearchContext());
  EXPECT_EQ(arc.m_dDetC, cAt25);

  bool ran = false;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* info = dynamic_cast<CCalcArcReverseInfoDlg*>(&d)) {
      // Row 3: the determined c; row 4: the given φ.
      EXPECT_EQ(info->GetGrid()->GetText(5, 3),
                CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(arc.m_dDetC, 3), 3));
      EXPECT_EQ(info->GetGrid()->GetText(5, 4), CUnitFilter::ValidValStr(19.6, 10));
      return wxID_CANCEL;
    }
    auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d);
    if (!dlg) {
      for (wxWindow* w : d.GetChildren())
        if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue("19.6");
      return wxID_OK;
    }
    ran = true;
    EXPECT_TRUE(dlg->OnCFai());
    EXPECT_EQ(arc.m_dDetPhi, 19.6);
    EXPECT_TRUE(isvalids(arc.m_dDetC));
    EXPECT_NE(arc.m_dDetC, cAt25);
    // The deciding row shows c, φ and Fs.
    int row = 0;
    const auto& res = *dlg->GetResults();
    for (size_t i = 0; i < res.size() && !row; ++i)
      if (res[i]->m_dFsBack == arc.m_dMinFsBack) row = static_cast<int>(i) + 1;
    if (row <= 0) {
      ADD_FAILURE() << "no deciding arc";
      return wxID_CANCEL;
    }
    CSpreadSheet7* grid = dlg->GetResultGrid();
    for (int col : {9, 10, 11}) EXPECT_NE(grid->GetText(col, row), "") << "column " << col;
    dlg->SelectResult(row - 1);
    dlg->OnDetails();
    return wxID_CANCEL;
  });
  qv::RunArcReverseCommand(ui);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(prompts.Texts().empty()) << (prompts.Texts().empty() ? "" : prompts.Texts()[0]);
}

// The start refuses a missing assumed safety factor and points to
// "[計算式の選択]", whose dialog takes it; letters are refused there.
TEST_F(ArcReverseDialogTest, TheAssumedFactorIsSetWhereTheMessageSays) {
  arc.m_key.m_dAssumedFs = -9e32;
  std::string refusedEntry;
  int formulaShown = 0;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (AnswerLayers(d)) return wxID_OK;
    auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d);
    if (dlg) {
      dlg->OnStart();
      EXPECT_EQ(dlg->GetResultCount(), 0);
      dlg->OnSelectFormula();
      return wxID_CANCEL;
    }
    // The formula selection: its assumed safety factor field.
    wxTextCtrl* fs = nullptr;
    std::vector<wxWindow*> all(d.GetChildren().begin(), d.GetChildren().end());
    for (wxWindow* w : all)
      if (auto* t = dynamic_cast<wxTextCtrl*>(w)) fs = t;
    EXPECT_EQ(d.GetTitle().utf8_string(), "計算式の選択");
    if (!fs) {
      ADD_FAILURE() << "the formula selection has no assumed safety factor";
      return wxID_CANCEL;
    }
    // First letters, refused with a message and asked again; then 1.2.
    if (++formulaShown == 1) {
      EXPECT_EQ(fs->GetValue(), "");
      fs->SetValue("abc");
    } else {
      refusedEntry = prompts.Texts().empty() ? "" : prompts.Texts().back();
      fs->SetValue("1.2");
    }
    return wxID_OK;
  });
  qv::RunArcReverseCommand(ui);
  ASSERT_GE(prompts.Texts().size(), 2u);
  EXPECT_EQ(prompts.Texts()[0],
            "仮定安全率が設定されていないため計算できません。[計算式の選択] にて確認してください。");
  EXPECT_EQ(formulaShown, 2);
  EXPECT_EQ(refusedEntry, "仮定安全率には 0 より大きい数値を入力してください。");
  EXPECT_EQ(arc.m_key.m_dAssumedFs, 1.2);
}

TEST_F(ArcReverseDialogTest, CancelledLayerChoiceClosesWithoutARunAndUnmarkedLayersRefuseTheStart) {
  bool shown = false;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (dynamic_cast<CCalcArcReverseDlg*>(&d)) shown = true;
    return wxID_CANCEL;
  });
  EXPECT_EQ(qv::RunArcReverseCommand(ui), wxID_CANCEL);
  EXPECT_FALSE(shown);
  EXPECT_EQ(arc.GetResultMesh(), nullptr);

  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d);
    if (!dlg) return wxID_OK;  // the layer choice accepted with nothing chosen
    dlg->OnStart();
    EXPECT_EQ(dlg->GetResultCount(), 0);
    return wxID_CANCEL;
  });
  qv::RunArcReverseCommand(ui);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0], "逆算する層 が設定されていません。[不明層の設定] にて確認してください。");
  EXPECT_EQ(arc.m_nStrengthKind, 3);
}
}  // namespace
