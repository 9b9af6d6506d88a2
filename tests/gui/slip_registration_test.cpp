// "すべり面登録" of the repeated-arc search and of the back-analysis over
// repeated arcs, pressed as the user does: the registration dialog shows
// the selected arc's centre and radius, refuses a name longer than the
// site keeps (naming the field, the dialog stays), and the name taken is
// the new slip surface's.  (The impounded-water arc list's button is in
// calc_tansui_arc_test.cpp.)
#include <gtest/gtest.h>

#include "gui/small_slope_arcs.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/textctrl.h>

#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/ui/slide_name_dlg.h"
#include "gui/slip_name_answer.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

template <class Ui>
class SlipRegistration : public qvtest::SmallSlopeArcsTest<Ui> {};

using RepeatedArcRegistration = SlipRegistration<qv::RepeatedArcUi>;
using ArcReverseRegistration = SlipRegistration<qv::ArcReverseUi>;

TEST_F(RepeatedArcRegistration, ShowsTheArcAndRefusesALongName) {
  const CShapeArray& faces = *site.list.GetShapeArrayPtr(kKindSlideFace);
  const int before = faces.GetSize();
  qvtest::SlipNameAnswer answer(prompts);
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* name = dynamic_cast<CSlideNameDlg*>(&d)) return answer(*name);
    auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    dlg->OnStart();
    EXPECT_GT(dlg->GetResultCount(), 1);
    dlg->SelectResult(1);
    answer.arc = (*dlg->GetResults())[1];
    qvtest::ClickButton(dlg, "すべり面登録");
    return wxID_CANCEL;
  });
  qv::RunRepeatedArcCommand(ui);
  EXPECT_EQ(answer.asked, 1);
  ASSERT_EQ(faces.GetSize(), before + 1);
  EXPECT_EQ(faces.GetAt(before)->GetName(), qvtest::SlipNameAnswer::kTaken);
}

TEST_F(ArcReverseRegistration, ShowsTheArcAndRefusesALongName) {
  arc.m_key.m_dAssumedFs = 1.2;
  arc.m_nStrengthKind = 3;
  const CShapeArray& faces = *site.list.GetShapeArrayPtr(kKindSlideFace);
  const int before = faces.GetSize();
  qvtest::SlipNameAnswer answer(prompts);
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* name = dynamic_cast<CSlideNameDlg*>(&d)) return answer(*name);
    if (auto* layers = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
      layers->SetSelections(wxArrayInt(1, 0));
      layers->TransferDataFromWindow();
      return wxID_OK;
    }
    auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d);
    if (!dlg) {
      // The c – φ setting after the run: φ given.
      for (wxWindow* w : d.GetChildren())
        if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue("25");
      return wxID_OK;
    }
    dlg->OnStart();
    EXPECT_GT(dlg->GetResultCount(), 0);
    dlg->SelectResult(0);
    answer.arc = (*dlg->GetResults())[0];
    qvtest::ClickButton(dlg, "すべり面登録");
    return wxID_CANCEL;
  });
  qv::RunArcReverseCommand(ui);
  EXPECT_EQ(answer.asked, 1);
  ASSERT_EQ(faces.GetSize(), before + 1);
  EXPECT_EQ(faces.GetAt(before)->GetName(), qvtest::SlipNameAnswer::kTaken);
}

}  // namespace
