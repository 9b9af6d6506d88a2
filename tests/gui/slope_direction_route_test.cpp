// The slope direction chosen in "現場の設定" reaches the calculation: on the
// sample site, the specified-slip command through its dialogs gives the
// automatic factor bit for bit when the direction is set the way the slope
// rises, and no factor (the calculation says the mass has no drive) when
// it is set against it.
#include <filesystem>

#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_reverse_dlg.h"
#include "calc/ui/calc_select_expansion_dlg.h"
#include "cases_fixture.h"
#include "lib/base/sentinel.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace fs = std::filesystem;

namespace casetest {
namespace {

TEST_F(CasesTest, SlopeDirectionFromTheSiteSettingsReachesTheCalculation) {
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", dir_ / "site.kw5");
  Frame()->OnDropFile((dir_ / "site.kw5").string());
  CChildFrame* window = nullptr;
  for (CChildFrame* w : Windows()) {
    CCase* c = w->GetDocument()->GetCase();
    if (!w->GetDocument()->IsInputScreen() && c != nullptr && c->IsRepeatCaseSetting() == 0) {
      window = w;
      break;
    }
  }
  ASSERT_NE(window, nullptr) << "the sample has a specified-slip case";
  CCase* kase = window->GetDocument()->GetCase();
  ASSERT_EQ(theConditionList->GetNorimenProperty(), CConditionList::kSlopeAutomatic);
  const bool risesRight = kase->IsRightUpper(theConditionList) != 0;

  // The specified-slip command by Fellenius: the case's normal Fs after it.
  auto calculate = [&] {
    int selections = 0;
    kase->m_dFs = qv::kNoValue;
    qv::SetCalcModalHook([&](wxDialog& d) -> int {
      if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
        if (++selections > 1) {
          sel->PressClose();
          return wxID_CANCEL;
        }
        sel->ClickMethod(0);
        sel->PressCalculate();
        return wxID_OK;
      }
      if (auto* calc = dynamic_cast<CCalcReverseDlg*>(&d)) {
        calc->PressBack();
        return wxID_OK;
      }
      return wxID_CANCEL;
    });
    wxCommandEvent e(wxEVT_MENU, qv::ID_CALC_SPECIFIED);
    window->GetView()->ProcessWindowEvent(e);
    qv::SetCalcModalHook(nullptr);
    return kase->m_dFs;
  };
  auto setDirection = [&](int direction) {
    CInputNewDataDlg::Driver::Set([direction](CInputNewDataDlg& dlg) {
      qv::SiteSettingsForm f = dlg.GetFields();
      f.direction = direction;
      dlg.SetFields(f);
      EXPECT_TRUE(dlg.TakeOK());
      return qv::IDOK;
    });
    Frame()->OnSiteSettings();
    CInputNewDataDlg::Driver::Set(nullptr);
    EXPECT_EQ(theConditionList->GetNorimenProperty(), direction);
  };

  const double automatic = calculate();
  ASSERT_TRUE(isvalids(automatic)) << (Messages().empty() ? "" : Messages().back());
  const int with = risesRight ? CConditionList::kSlopeRisesRight : CConditionList::kSlopeRisesLeft;
  const int against = risesRight ? CConditionList::kSlopeRisesLeft : CConditionList::kSlopeRisesRight;

  setDirection(against);
  EXPECT_EQ(kase->IsRightUpper(theConditionList) != 0, !risesRight);
  EXPECT_FALSE(isvalids(calculate()));

  setDirection(with);
  EXPECT_EQ(calculate(), automatic);
}

}  // namespace
}  // namespace casetest
