// The repeated-arc search through its dialog on a small slope: the search
// fills the grid sorted by the least safety factor with the minimum in
// red, header clicks sort and keep the selection, an arc registers as a
// slip surface, the dialog's controls follow a resize, and a screenshot
// of the dialog with results is saved.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"
#include "gui/small_slope_arcs.h"

#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "lib/shell/globals.h"
#include "calc/repeat_graph.h"
#include "calc/repeat_grid.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/calc_weak_soil_dlg.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/case_calculation.h"
#include "calc/slice_figure.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "calc/ui/slide_name_dlg.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/calc_driver.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/site_fixture.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompt_recorder.h"

namespace {
namespace fs = std::filesystem;

void SaveShot(wxWindow* w, const fs::path& file) {
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  w->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(w, file.string()));
}

template <class T>
T* FindChild(wxWindow& parent) {
  for (wxWindow* w : parent.GetChildren())
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

class RepeatedArcDialogTest : public qvtest::SmallSlopeArcsTest<qv::RepeatedArcUi> {
 protected:
  void SetUp() override {
    SmallSlopeArcsTest::SetUp();
    ui.redraw = [this] { ++redraws; };
  }
  int redraws = 0;
};

TEST_F(RepeatedArcDialogTest, SearchSortRegisterAndScreenshot) {
  const int surfaces = site.list.GetShapeArrayPtr(kKindSlideFace)->GetSize();
  bool ran = false;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* name = dynamic_cast<CSlideNameDlg*>(&d)) {
      EXPECT_EQ(name->GetNameText().rfind("R", 0), 0u);
      return name->TakeOK() ? wxID_OK : wxID_CANCEL;
    }
    auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    ran = true;
    EXPECT_FALSE(dlg->GetResultGrid()->IsShown());  // no results yet
    dlg->OnStart();
    const int n = dlg->GetResultCount();
    EXPECT_EQ(n, 27);
    CSpreadSheet7* grid = dlg->GetResultGrid();
    EXPECT_TRUE(grid->IsShown());
    // Sorted by the normal safety factor, the least first and in red.
    const auto& res = *dlg->GetResults();
    double prev = -1;
    for (const CRepMeshPoint* p : res)
      if (p->IsValid()) {
        EXPECT_GE(p->m_dFs, prev);
        prev = p->m_dFs;
      }
    EXPECT_EQ(grid->GetText(5, 1), CUnitFilter::ValidValStr(res[0]->m_dFs, 13));
    EXPECT_EQ(grid->Model().ForeAt(5, 1), (qv::Colour{255, 0, 0}));
    EXPECT_EQ(dlg->GetSelectedIndex(), 0);
    // The header of column 4 (radius) sorts; the selected arc stays selected.
    const CRepMeshPoint* selected = res[0];
    dlg->OnGridClick(4, 0);
    EXPECT_EQ(res[static_cast<size_t>(dlg->GetSelectedIndex())], selected);
    EXPECT_GE(res[0]->m_dR, res[static_cast<size_t>(n - 1)]->m_dR);  // first click: flag 1
    // Display marks through the check-box column.
    dlg->OnGridButtonClicked(1, 2, 1);
    EXPECT_EQ(res[1]->m_nShow, 1);
    dlg->OnAllOff();
    EXPECT_EQ(res[1]->m_nShow, 0);
    EXPECT_EQ(grid->GetText(1, 2), "0");
    EXPECT_NE(dlg->GetConditionText().find("表示件数 27 / 全データ件数 27"), std::string::npos);
    // Register the selected arc as a slip surface.
    dlg->OnRegisterSlip();
    // The controls follow a larger dialog.
    dlg->Show();
    SaveShot(dlg, fs::path(QV_BINARY_DIR) / "repeated_arc_dialog.png");
    const wxRect gridBefore = grid->GetRect();
    const wxSize size = dlg->GetSize();
    dlg->SetSize(size.x + 100, size.y + 60);
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    EXPECT_EQ(grid->GetRect().width, gridBefore.width + 100);
    EXPECT_EQ(grid->GetRect().height, gridBefore.height + 60);
    dlg->Hide();
    return wxID_CANCEL;
  });
  qv::RunRepeatedArcCommand(ui);
  EXPECT_TRUE(ran);
  EXPECT_EQ(site.list.GetShapeArrayPtr(kKindSlideFace)->GetSize(), surfaces + 1);
  // Closing keeps the results with the arc case.
  ASSERT_NE(arc.GetResultMesh(), nullptr);
  EXPECT_EQ(arc.m_results.size(), 27u);
  EXPECT_EQ(list.IsShowResult(), 0);
}

// The details and the print items work on the case copy's slip surface,
// which must be the selected arc's: none for an arc without a result,
// never the arc selected before.
// "計算式の選択" offers the harbour formula (7) with its water switch and
// level: a file's 7 stays 7 on OK, an emptied level refuses the start with
// the message that points back here, and a level lets the search run.
TEST_F(RepeatedArcDialogTest, HarbourFormulaIsOfferedWithItsWaterLevelAndKept) {
  arc.m_key.m_nFormula = 7;
  arc.m_key.m_bWaterLevel = 1;
  arc.m_key.m_dWaterLevel = 15.0;
  int step = 0;
  std::string shownFormula, shownLevel;
  bool switchOn = false, levelEnabled = false;
  int resultsAfterRefusal = -1, resultsAfterRun = -1;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d)) {
      dlg->OnSelectFormula();  // OK as it opened
      dlg->OnSelectFormula();  // the level emptied
      dlg->OnStart();
      resultsAfterRefusal = dlg->GetResultCount();
      dlg->OnSelectFormula();  // the level 15 again
      dlg->OnStart();
      resultsAfterRun = dlg->GetResultCount();
      return wxID_CANCEL;
    }
    EXPECT_EQ(d.GetTitle().utf8_string(), "計算式の選択");
    auto* radio = FindChild<wxRadioBox>(d);
    auto* water = dynamic_cast<wxCheckBox*>(d.FindWindow("waterSwitch"));
    auto* level = dynamic_cast<wxTextCtrl*>(d.FindWindow("waterLevel"));
    if (!radio || !water || !level) {
      ADD_FAILURE() << "the formula selection lacks the harbour formula's controls";
      return wxID_CANCEL;
    }
    switch (++step) {
      case 1:
        shownFormula = radio->GetStringSelection().utf8_string();
        shownLevel = level->GetValue().utf8_string();
        switchOn = water->GetValue() && water->IsEnabled();
        levelEnabled = level->IsEnabled();
        break;
      case 2: level->SetValue(""); break;
      default: level->SetValue("15"); break;
    }
    return wxID_OK;
  });
  qv::RunRepeatedArcCommand(ui);
  EXPECT_EQ(shownFormula, "チェボタリオフ法（港湾式）");
  EXPECT_EQ(shownLevel, "15.000");
  EXPECT_TRUE(switchOn);
  EXPECT_TRUE(levelEnabled);
  EXPECT_EQ(resultsAfterRefusal, 0);
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_EQ(prompts.Texts()[0],
            "チェボタリオフ法の湛水標高が入力されていません。[計算式の選択] にて確認してください。");
  EXPECT_GT(resultsAfterRun, 0);
  EXPECT_EQ(arc.m_key.m_nFormula, 7);
  EXPECT_EQ(arc.m_key.m_bWaterLevel, 1);
  EXPECT_EQ(arc.m_key.m_dWaterLevel, 15.0);
}

TEST_F(RepeatedArcDialogTest, DetailsAndPrintTakeTheSelectedArcOnly) {
  CCase* copy = nullptr;
  ui.setCalcCase = [&](CCase* c) {
    if (c) copy = c;
  };
  int details = 0, prints = 0;
  bool detailsHadFace = false, printHadFace = false;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (dynamic_cast<CCalcSafetyRateDlg*>(&d)) {
      ++details;
      detailsHadFace = copy->GetRepSlideFace() != nullptr;
      return wxID_CANCEL;
    }
    if (dynamic_cast<CCalcRepeatPrint*>(&d)) {
      ++prints;
      printHadFace = copy->GetRepSlideFace() != nullptr;
      return wxID_CANCEL;
    }
    auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    dlg->OnStart();
    const CRepResultArray& res = *dlg->GetResults();
    int valid = -1, invalid = -1;
    for (int i = 0; i < static_cast<int>(res.size()); ++i)
      (res[static_cast<size_t>(i)]->IsValid() ? valid : invalid) = i;
    if (valid < 0 || invalid < 0) {
      ADD_FAILURE() << "the slope needs arcs with and without a result";
      return wxID_CANCEL;
    }
    dlg->SelectResult(valid);
    dlg->OnDetails();
    EXPECT_TRUE(detailsHadFace);
    dlg->SelectResult(invalid);
    dlg->OnDetails();
    EXPECT_FALSE(detailsHadFace) << "the details show the arc selected before";
    dlg->SelectResult(valid);
    dlg->OnPrint();
    EXPECT_TRUE(printHadFace);
    dlg->SelectResult(invalid);
    dlg->OnPrint();
    EXPECT_FALSE(printHadFace) << "the print shows the arc selected before";
    return wxID_CANCEL;
  });
  qv::RunRepeatedArcCommand(ui);
  EXPECT_EQ(details, 2);
  EXPECT_EQ(prints, 2);
}

// "詳細情報" as the button opens it: a titled dialog whose grids hold the
// chosen arc's case and values (its safety factor as the grid shows it)
// and whose second tab draws the arc's slices.  Screenshots of both tabs.
TEST_F(RepeatedArcDialogTest, DetailsShowTheChosenArcLikeASpecifiedSlip) {
  site.kase.SetInActiveAll(kKindSlideFace);  // a case of repeated arcs
  ASSERT_EQ(site.kase.IsRepeatCaseSetting(), 1);
  int shown = 0;
  const CRepMeshPoint* chosen = nullptr;
  CCase* copy = nullptr;
  ui.setCalcCase = [&](CCase* c) {
    if (c) copy = c;
  };
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* details = dynamic_cast<CCalcSafetyRateDlg*>(&d)) {
      ++shown;
      EXPECT_EQ(details->GetTitle().utf8_string().rfind("詳細情報 (" + site.kase.GetCaseName() + " : ", 0),
                0u)
          << details->GetTitle().utf8_string();
      EXPECT_EQ(details->InfoGrid()->GetText(1, 1), site.kase.GetCaseName());
      EXPECT_EQ(details->ValuesGrid()->GetText(3, 1), "Fs");
      EXPECT_EQ(details->ValuesGrid()->GetText(5, 1),
                CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(chosen->m_dFs, 13), 13));
      EXPECT_EQ(details->ValuesGrid()->GetText(4, 3), CUnitFilter::IsEnableSIUnit() ? "kN/m" : "tf/m");
      details->Show();
      details->ShowTab(0);
      SaveShot(details, fs::path(QV_BINARY_DIR) / "repeated_arc_details_values.png");
      details->ShowTab(1);
      SaveShot(details, fs::path(QV_BINARY_DIR) / "repeated_arc_details_slices.png");
      // The slice tab draws the arc's slices.
      qv::RecordingDC rec;
      CSliceFigure fig;
      fig.SetTarget(qv::Rect{0, 0, 600, 400}, &rec);
      const qv::CaseCalculation calc(&site.list, *copy, qv::CaseCalculation::SlicedBy{});
      EXPECT_TRUE(fig.Draw(calc));
      EXPECT_GT(rec.Drawings().size(), 10u);
      details->Hide();
      return wxID_CANCEL;
    }
    auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    dlg->OnStart();
    chosen = (*dlg->GetResults())[0];  // the least safety factor
    dlg->SelectResult(0);
    dlg->OnDetails();
    return wxID_CANCEL;
  });
  qv::RunRepeatedArcCommand(ui);
  EXPECT_EQ(shown, 1);
}

// A filter that leaves no arc leaves no row of values behind.
TEST_F(RepeatedArcDialogTest, AFilterThatHidesEveryArcLeavesNoValuesInTheGrid) {
  bool ran = false;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* f = dynamic_cast<CCalcRepeatFilter*>(&d)) {
      f->Fields().fs = 1;
      f->Fields().fsLimit = 0.001;  // below every arc
      f->TransferToControls();
      return f->TakeOK() ? wxID_OK : wxID_CANCEL;
    }
    auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    ran = true;
    dlg->OnStart();
    dlg->OnFilter();
    EXPECT_EQ(dlg->GetResultCount(), 0);
    CSpreadSheet7* grid = dlg->GetResultGrid();
    for (int c = 2; c <= qv::kRepeatGridCols; ++c) EXPECT_EQ(grid->GetText(c, 1), "") << "column " << c;
    EXPECT_NE(dlg->GetConditionText().find("表示件数 0 / 全データ件数 27"), std::string::npos);
    return wxID_CANCEL;
  });
  qv::RunRepeatedArcCommand(ui);
  EXPECT_TRUE(ran);
}

// Reopened, the dialog selects the arc the mesh had selected, although the
// results come back in the order of the trials.
TEST_F(RepeatedArcDialogTest, ReopeningSelectsTheArcTheMeshHadSelected) {
  const CRepMeshPoint* kept = nullptr;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    dlg->OnStart();  // sorted by the safety factor
    const CRepResultArray& res = *dlg->GetResults();
    const CRepMeshPoint* first = arc.GetResultMesh()->m_points.data();
    for (int i = 0; i < static_cast<int>(res.size()) && !kept; ++i)
      if (res[static_cast<size_t>(i)] - first != i) {
        kept = res[static_cast<size_t>(i)];
        dlg->SelectResult(i);
      }
    return wxID_CANCEL;
  });
  qv::RunRepeatedArcCommand(ui);
  ASSERT_NE(kept, nullptr);
  const CRepMeshPoint* selectedOnOpening = nullptr;
  int activeRow = -1;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d)) {
      const int i = dlg->GetSelectedIndex();
      if (i >= 0 && i < dlg->GetResultCount())
        selectedOnOpening = (*dlg->GetResults())[static_cast<size_t>(i)];
      activeRow = dlg->GetResultGrid()->GetActiveRow();
    }
    return wxID_CANCEL;
  });
  qv::RunRepeatedArcCommand(ui);
  EXPECT_EQ(selectedOnOpening, kept);
  EXPECT_EQ(activeRow, qv::IndexOfResult(arc.m_results, kept) + 1);
}

TEST_F(RepeatedArcDialogTest, RefusalsShowTheirMessageAndShowNoDialog) {
  int shown = 0;
  qv::SetCalcModalHook([&](wxDialog&) {
    ++shown;
    return wxID_CANCEL;
  });
  arc.SetActive(0, 0, false);
  EXPECT_EQ(qv::RunRepeatedArcCommand(ui), 0);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0].rfind("繰り返し円弧の中心範囲が設定されていません。", 0), 0u);
  // A back-analysis case with results: No leaves it untouched.
  arc.SetActive(0, 0, true);
  arc.m_bBackAnalysis = 1;
  CRepMeshPoint p;
  arc.m_results.push_back(&p);
  prompts.agree = false;
  EXPECT_EQ(qv::RunRepeatedArcCommand(ui), 0);
  EXPECT_EQ(arc.m_bBackAnalysis, 1);
  EXPECT_EQ(arc.m_results.size(), 1u);
  EXPECT_EQ(shown, 0);
}

// Every search command that would clear another search's results makes its
// own run check first: an arc set the search cannot run over is refused
// before the question, and the Newmark results stay.
TEST_F(RepeatedArcDialogTest, ARefusedSearchAsksNothingAndKeepsOtherResults) {
  int shown = 0;
  qv::SetCalcModalHook([&](wxDialog&) {
    ++shown;
    return wxID_CANCEL;
  });
  list.GetActiveArcset(&arc)->m_nCount = 0;  // no radius to try
  arc.m_bNewmark = 1;
  arc.SetResultMesh(std::make_unique<CRepMesh>(), CArcCase::kNewmark);
  CRepMeshPoint p;
  const struct {
    const char* name;
    int (*run)(const qv::RepeatedArcUi&);
  } commands[] = {{"繰り返し円弧計算", qv::RunRepeatedArcCommand},
                  {"Cφ逆算", qv::RunArcReverseCommand},
                  {"盛土亀裂", qv::RunWeakSoilCommand}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    arc.m_results.assign(1, &p);
    prompts.shown.clear();
    EXPECT_EQ(c.run(ui), 0);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0].rfind("円弧中心範囲の設定が十分ではありません。", 0), 0u)
        << prompts.Texts()[0];
    EXPECT_EQ(arc.m_results.size(), 1u);
    EXPECT_NE(arc.GetResultMesh(), nullptr);
    EXPECT_EQ(arc.m_bNewmark, 1);
  }
  EXPECT_EQ(shown, 0);
}

TEST_F(RepeatedArcDialogTest, PrintItemsRefuseAnEmptyChoice) {
  qv::RepeatPrintItems::Reset();
  CCalcRepeatPrint dlg(nullptr);
  CRepMeshPoint p;
  p.m_dX = 1, p.m_dY = 2, p.m_dR = 3, p.m_dFs = 1.2, p.m_dPr = 4;
  CRepResultArray a{&p};
  dlg.SetData(0, &a, 0);
  EXPECT_EQ(dlg.GetText(5), "");  // no seismic values
  EXPECT_TRUE(dlg.Item(0)->GetValue());
  for (int i = 0; i < 12; ++i)
    if (dlg.Item(i)) dlg.Item(i)->SetValue(false);
  EXPECT_FALSE(dlg.StoreItems());
  EXPECT_EQ(prompts.Texts().back(), "印刷項目を1つ以上選択してください。");
  EXPECT_EQ(CCalcRepeatPrint::GetPrintItem(0), 0);
  qv::RepeatPrintItems::Reset();
}
}  // namespace

namespace {
TEST(RepeatGraphDialogs, StylesSetTheCombosAndOkWritesTheKey) {
  qv::RepGraphStyleList& styles = qv::RepGraphStyleList::Instance();
  styles.styles.clear();
  styles.current = 0;
  CRepeateKey key;
  key.m_nGraphKey = {4, 5, -1, 4};
  CDlgRpeatGraphSetting dlg(nullptr);
  dlg.SetData(&key);
  EXPECT_EQ(dlg.Value(2)->GetSelection(), 5);  // "-"
  // Two styles added from the combos, then the first chosen again.
  std::vector<std::string> names{"first", "second"};
  size_t next = 0;
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (auto* t = dynamic_cast<CDlgRepeateGraphTouroku*>(&d)) t->SetValue(wxString::FromUTF8(names[next++]));
    return wxID_OK;
  });
  dlg.OnAdd();
  dlg.Value(0)->SetSelection(2);  // depth
  dlg.Value(1)->SetSelection(3);  // slip-surface length
  dlg.OnAdd();
  qv::SetCalcModalHook(nullptr);
  ASSERT_EQ(styles.styles.size(), 2u);
  dlg.Styles()->SetSelection(0);
  dlg.OnStyleChanged();
  EXPECT_EQ(dlg.Value(0)->GetSelection(), 0);
  EXPECT_EQ(dlg.Value(1)->GetSelection(), 1);
  dlg.Styles()->SetSelection(1);
  dlg.OnStyleChanged();
  ASSERT_TRUE(dlg.TakeOK());
  EXPECT_EQ(key.m_nGraphKey, (std::array<int, 4>{6, 17, -1, 4}));
  EXPECT_EQ(key.m_nStyleIndex, 1);
  EXPECT_EQ(styles.current, 1);
  styles.styles.clear();
  styles.current = 0;
}

TEST(RepeatGraphDialogs, GraphDrawsOneDotPerResultIntoItsBitmap) {
  std::vector<CRepMeshPoint> pts(3);
  for (int i = 0; i < 3; ++i) {
    pts[static_cast<size_t>(i)].m_nStatus = kRepArcOk;
    pts[static_cast<size_t>(i)].m_dFs = 1.0 + 0.2 * i;
    pts[static_cast<size_t>(i)].m_dPr = 10.0 * i;
  }
  CRepResultArray a{&pts[0], &pts[1], &pts[2]};
  CRepeateKey key;
  CDlgRepeateGraph1 dlg(nullptr);
  dlg.SetData(&a, &key);
  const wxImage img = dlg.GetGraph()->Snapshot().ConvertToImage();
  // Something besides white was drawn.
  int coloured = 0;
  for (int y = 0; y < img.GetHeight(); y += 2)
    for (int x = 0; x < img.GetWidth(); x += 2)
      if (img.GetRed(x, y) != img.GetGreen(x, y) || img.GetGreen(x, y) != img.GetBlue(x, y)) ++coloured;
  EXPECT_GT(coloured, 10);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  img.SaveFile(wxString((fs::path(QV_BINARY_DIR) / "repeated_arc_graph.png").string()), wxBITMAP_TYPE_PNG);
}
}  // namespace

namespace {
TEST(RepeatFilterDialog, OkWritesTheKeyAndASwitchedOnLimitMustBeANumber) {
  qv::RecordingPrompts prompts;
  prompts.agree = true;
  CRepeateKey key;
  key.m_bFsFilter = 1, key.m_dFsLimit = 1.5;
  CCalcRepeatFilter dlg(nullptr);
  dlg.SetData(&key);
  qv::RepeatFilterFields& f = dlg.Fields();
  EXPECT_EQ(f.fs, 1);
  // Switch the depth filter on with an empty limit: refused, key unchanged.
  f.depth = 1;
  dlg.TransferToControls();
  EXPECT_FALSE(dlg.TakeOK());
  EXPECT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(key.m_bDepthFilter, 0);
  f.depthLimit = 4.0, f.dispMode = 2;
  dlg.TransferToControls();
  EXPECT_TRUE(dlg.TakeOK());
  EXPECT_EQ(key.m_bDepthFilter, 1);
  EXPECT_DOUBLE_EQ(key.m_dDepthLimit, 4.0);
  EXPECT_EQ(key.m_nDispMode, 2);
  EXPECT_DOUBLE_EQ(key.m_dFsLimit, 1.5);
  SetDataModified(0);
}
}  // namespace
