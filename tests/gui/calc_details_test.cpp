// The result details of a case of the sample site, and the method
// selection's button of the method-specific conditions.
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/panel.h>
#include <wx/dataobj.h>

#include "app/core/data_file.h"
#include "calc/safety_details.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/calc_select_expansion_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/ui/calc_select_driver.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace {

// Loads the sample site for each test and keeps borrowed pointers to its cases, which stay valid
// as long as site_ lives. The file statics are captured before the load and put back afterwards.
class CalcDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qv::FileStatics::Capture();
    auto outcome = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
    ASSERT_EQ(outcome.status, qv::ReadStatus::Loaded);
    site_ = std::move(outcome.site);
    site_->statics.Apply();
    for (auto& r : site_->cases)
      if (r.kase->m_nInputScreen != 1) cases_.push_back(r.kase.get());
  }
  void TearDown() override {
    // The hook captures a local of the test by reference and must not outlive it.
    CCalcSelectDriver::SetModalHook(nullptr);
    saved_.Apply();
  }
  qv::FileStatics saved_;
  std::unique_ptr<qv::LoadedSite> site_;
  std::vector<CCase*> cases_;
};

TEST_F(CalcDialogsTest, DetailsShowTheValuesAndCopyTheSliceTable) {
  CCase* c = cases_.at(0);
  // A copy taken before the dialog sees the case, as the reference for the comparison after
  // painting.
  const CCase before(*c);
  CCalcSafetyRateDlg dlg(nullptr);
  dlg.SetData(c, site_->list.get());
  dlg.Initialise();
  EXPECT_EQ(dlg.GetTitle().utf8_string(), "詳細情報 (" + c->GetCaseName() + " : Fellenius法)");
  EXPECT_EQ(dlg.InfoGrid()->GetText(1, 1), c->GetCaseName());
  const auto rows = qv::BuildDetailRows(c, site_->list.get());
  // Grid rows count from 1 and the built rows from 0, hence r - 1. Columns 3 and 5 hold the symbol
  // and the normal value.
  for (int r = 1; r <= 12; ++r) {
    EXPECT_EQ(dlg.ValuesGrid()->GetText(3, r), rows[static_cast<std::size_t>(r - 1)].symbol);
    EXPECT_EQ(dlg.ValuesGrid()->GetText(5, r), rows[static_cast<std::size_t>(r - 1)].normal.text);
  }
  const std::string text = dlg.CopySliceTable();
  EXPECT_EQ(text, qv::SliceTableText(c, site_->list.get()));
  // The clipboard may be unavailable, for example while another program holds it. The check is
  // then skipped, and the returned text has already been compared.
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) {
      EXPECT_EQ(data.GetText().utf8_string(), text);
    }
    wxTheClipboard->Close();
  }
  // The picture tab paints without touching the case.
  dlg.Show();
  dlg.ShowTab(1);
  dlg.Picture()->Refresh();
  // Refresh only marks the picture as dirty; Update paints it immediately, so the comparisons
  // below run after the drawing code.
  dlg.Picture()->Update();
  EXPECT_EQ(c->m_dFs, before.m_dFs);
  EXPECT_EQ(c->m_bQuake, before.m_bQuake);
  dlg.Hide();
}

TEST_F(CalcDialogsTest, ConditionsButtonOpensTheEnginesDialogOfTheMethod) {
  CCaseArray cases;
  for (CCase* c : cases_) cases.Add(c);
  CCalcSelectExpansionDlg dlg(nullptr);
  dlg.SetData(&cases, site_->list.get());
  dlg.Initialise();
  int shown = 0;
  // Counts the engine's condition dialogs and cancels each one, so no user input is needed.
  CCalcSelectDriver::SetModalHook([&](CConditionDlgBase&) {
    ++shown;
    return wxID_CANCEL;
  });
  dlg.ClickMethod(2);
  dlg.ClickWater(0);
  EXPECT_FALSE(dlg.ConditionsButton()->IsEnabled());
  dlg.ClickMethod(6);  // simplified Janbu has crack settings
  EXPECT_TRUE(dlg.ConditionsButton()->IsEnabled());
  dlg.PressConditions();
  EXPECT_EQ(shown, 1);
  // The button number is not the stored type: method 6 is stored as 5. The value is kept even
  // though the conditions dialog was cancelled.
  EXPECT_EQ(cases_[0]->m_nCalcType, 5);  // the choice was written first
}

}  // namespace
