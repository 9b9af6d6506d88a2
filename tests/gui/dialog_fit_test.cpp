// Dialogs on a laptop's 1366 x 768 screen: every dialog fits the work area
// with its results in view (a table of all of them), the resizable ones
// give the room they gain to their result list, each remembers its size
// and place, and the studies open beside the section view.  Screenshots of
// the study dialogs at that size go to build/screenshots.  And a failed wx
// assertion fails the test it happens in.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/core/command_ids.h"
#include "app/klvwin_view.h"
#include "checksheet/moridokou_hantei.h"
#include "checksheet/ui/kentou_sheets.h"
#include "checksheet/ui/moridokou_kentou_dlg.h"
#include "gui_screenshot.h"
#include "gui_typing.h"
#include "laptop_fit.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/controls/spread_sheet.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/profile.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/step_runner.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/planning/ui/groundwater_dlg.h"
#include "lib/planning/ui/perdate_dlg.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

namespace fs = std::filesystem;

using qvtest::ExpectAllColumns;
using qvtest::ExpectFits;
using qvtest::kBorder;
using qvtest::kLaptop;
using qvtest::LaptopScreen;
using qvtest::Shot;

// A resizable dialog gives the room it gains to its results.
void ExpectResultsGrow(wxTopLevelWindow* dlg, wxWindow* result, const std::string& name) {
  const wxSize before = result->GetSize();
  const wxSize was = dlg->GetSize();
  dlg->SetSize(was.x + 120, was.y + 100);
  qvtest::SettleWindow(dlg);
  dlg->Layout();
  EXPECT_GE(result->GetSize().y, before.y + 80) << name;
  EXPECT_GE(result->GetSize().x, before.x + 100) << name;
  dlg->SetSize(was);
  qvtest::SettleWindow(dlg);
  dlg->Layout();
}

TEST(WxAssertion, FailsTheTestItHappensIn) {
  EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberately failed"), "wx assertion failed");
  // The check sheet's old fault: a minimum above the maximum.
  static wxFrame* frame = nullptr;
  frame = new wxFrame(nullptr, wxID_ANY, "hints");
  EXPECT_NONFATAL_FAILURE(frame->SetSizeHints(wxSize(300, 300), wxSize(200, 200)), "min width/height");
  frame->Destroy();
}

TEST(DialogPlace, BesideTheSectionWhereThereIsRoom) {
  const wxRect area(0, 0, 1366, 740);
  struct Case {
    wxRect section;
    wxSize size;
    wxPoint at;
  };
  const Case cases[] = {
      {{0, 40, 700, 600}, {600, 500}, {700, 40}},     // room on the right
      {{600, 40, 766, 600}, {560, 500}, {40, 40}},    // on the left
      {{100, 40, 1000, 700}, {600, 500}, {766, 40}},  // neither: the right edge, which has more room
      {{300, 40, 1066, 700}, {600, 500}, {0, 40}},    // neither: the left edge
      {{0, 400, 700, 340}, {600, 500}, {700, 240}},   // moved up to stay on the screen
      {{0, 0, 1366, 740}, {1400, 800}, {0, 0}},       // larger than the screen: its corner
  };
  for (const Case& c : cases) {
    const wxPoint at = qv::PlaceBeside(c.section, c.size, area);
    EXPECT_EQ(at, c.at) << c.section.x << "," << c.section.y << " " << c.size.x;
  }
}

TEST(DialogPlace, RemembersSizeAndPlaceAndKeepsThemOnTheScreen) {
  LaptopScreen laptop;
  std::map<std::string, std::string> stored;
  qv::SetPlaceMemory({[&](const std::string& k) { return stored.count(k) ? stored[k] : std::string(); },
                      [&](const std::string& k, const std::string& v) { stored[k] = v; }});
  auto make = [] {
    auto* d = new wxDialog(nullptr, wxID_ANY, "remembered", wxDefaultPosition, wxSize(400, 300),
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    d->SetMinSize(wxSize(200, 150));
    return d;
  };
  wxDialog* d = make();
  qv::PlaceWindow(d, "test_dialog", false);
  // Under a window manager the first place arrives in a later event: a
  // move made before it would be overtaken by it.
  d->Show();
  qvtest::SettleWindow(d);
  d->SetSize(500, 40, 450, 350);
  qvtest::SettleWindow(d);
  d->Hide();
  ASSERT_EQ(stored["test_dialog"], "500 40 450 350");
  d->Destroy();
  wxDialog* again = make();
  qv::PlaceWindow(again, "test_dialog", false);
  EXPECT_EQ(again->GetRect(), wxRect(500, 40, 450, 350));
  again->Destroy();
  // A place off this screen (a larger one's) is brought back onto it,
  // a size larger than it is shrunk, one smaller than the least is grown.
  // Nothing usable stored: over the middle of the screen (it has no
  // parent), at its own size.
  for (auto [text, rect] : {std::pair{"3000 2000 450 350", wxRect(916, 418, 450, 350)},
                            {"-50 0 2000 2000", wxRect(0, 28, 1366, 740)},
                            {"10 40 50 50", wxRect(10, 40, 200, 150)},
                            {"garbage", wxRect()}}) {
    stored["test_dialog"] = text;
    wxDialog* w = make();
    qv::PlaceWindow(w, "test_dialog", false);
    if (rect.IsEmpty()) {
      EXPECT_EQ(w->GetSize(), wxSize(400, 300)) << text;
      // The display's middle, kept on the laptop's work area.
      const wxSize display = wxGetDisplaySize();
      const int x = std::clamp(display.x / 2 - 200, kLaptop.x, kLaptop.GetRight() + 1 - 400);
      EXPECT_NEAR(w->GetPosition().x, x, 2) << text;
      EXPECT_TRUE(kLaptop.Contains(w->GetRect())) << text;
    } else {
      EXPECT_EQ(w->GetRect(), rect) << text;
    }
    w->Destroy();
  }
  qv::SetPlaceMemory({});
}

TEST(DialogFit, CheckSheetScrollsItsSheetsOnALaptop) {
  LaptopScreen laptop;
  const fs::path user = fs::temp_directory_path() / ("qv_fit_checksheet_" + std::to_string(::getpid()));
  fs::create_directories(user);
  {
    CMoridokouHantei data;
    CMoridokouKentouDlg dlg(nullptr, fs::path(QV_BINARY_DIR) / "src" / "app", user);
    dlg.SetHanteiData(&data);
    dlg.OnInitDialog();
    qv::PlaceWindow(&dlg, qv::PlaceKey(&dlg), false);
    dlg.Show();
    qvtest::SettleWindow(&dlg);
    for (int page : {5, 3, 4}) {
      dlg.SelectPage(page);
      qvtest::SettleWindow(&dlg);
      ExpectFits(&dlg, dlg.HelpPane(), "check sheet page " + std::to_string(page));
      // The sheet's grids are reached by scrolling its area.
      auto* area = dynamic_cast<wxScrolledWindow*>(dlg.Sheet(page)->GetParent());
      ASSERT_NE(area, nullptr);
      EXPECT_GE(area->GetVirtualSize().y, dlg.Sheet(page)->GetSize().y) << page;
      EXPECT_GT(area->GetClientSize().y, 300) << page;
      EXPECT_TRUE(qvtest::SaveClientPng(&dlg, Shot("checksheet_page" + std::to_string(page))));
    }
    dlg.Hide();
  }
  fs::remove_all(user);
}

class StudyDialogFit : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("dialog fit"));
    ASSERT_TRUE(theTaisakukou);
    frame->Move(kLaptop.GetPosition());
    qv::SetSectionWindowFinder([this]() -> wxWindow* { return view; });
  }
  void TearDown() override {
    qv::SetSectionWindowFinder({});
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
  }
  // The dialog stands beside the view, or, where neither side has room,
  // at the screen's edge.
  void ExpectBesideView(wxTopLevelWindow* dlg, const std::string& name) {
    const wxRect v = view->GetScreenRect();
    const wxRect d = dlg->GetRect();
    const bool beside = d.x >= v.GetRight() || d.GetRight() <= v.x;
    const bool atEdge =
        std::abs(d.GetRight() - kLaptop.GetRight()) <= kBorder || std::abs(d.x - kLaptop.x) <= kBorder;
    EXPECT_TRUE(beside || atEdge) << name << " at " << d.x << " over the view " << v.x << ".."
                                  << v.GetRight();
  }
  qv::RecordingPrompts prompts;
};

TEST_F(StudyDialogFit, EveryStudyDialogFitsALaptopBesideTheSection) {
  LaptopScreen laptop;
  struct Study {
    int command;
    const char* name;
  };
  const Study studies[] = {
      {qv::ID_SOIL_REMOVAL, "soil_removal"},
      {qv::ID_COUNTERWEIGHT_FILL, "counterweight_fill"},
      {qv::ID_ROAD_CUT_FILL, "road_cut_fill"},
      {qv::ID_UPLIFT, "uplift"},
      {qv::ID_TANSUI_SPECIFIED_SLIP, "tansui_specified_slip"},
      {qv::ID_PILE_RANGE_RESISTANCE, "pile_resistance"},
      {qv::ID_PILE_RANGE_UPLIFT, "pile_uplift"},
      {qv::ID_CUT_STAGE_CHECK, "cut_stage"},
      {qv::ID_FILL_STAGE_CHECK, "fill_stage"},
  };
  for (const Study& s : studies) {
    bool seen = false;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      seen = true;
      qvtest::SettleWindow(&dlg);
      ExpectFits(&dlg, dlg.GetResults(), s.name);
      ExpectAllColumns(dlg.GetResults(), s.name);
      ExpectBesideView(&dlg, s.name);
      EXPECT_TRUE(qvtest::SaveClientPng(&dlg, Shot("study_" + std::string(s.name))));
      ExpectResultsGrow(&dlg, dlg.GetResults(), s.name);
    });
    prompts.answers.push_back(qv::IDOK);  // a construction-stage question
    view->RunCommand(s.command);
    EXPECT_TRUE(seen) << s.name << (prompts.Texts().empty() ? "" : ": " + prompts.Texts().back());
    prompts.answers.clear();
    theTaisakukou->SetMode(CTaisakukou::kIdle);
  }
  // The modeless anchor checks, placed as they show.
  for (auto [command, name] : {std::pair{qv::ID_ANCHOR_STAGE_CHECK, "anchor_stage"},
                               {qv::ID_CUT_ANCHOR_STAGE_CHECK, "cut_anchor_stage"}}) {
    prompts.answers.push_back(qv::IDOK);
    view->RunCommand(command);
    CStudyDlg* dlg =
        command == qv::ID_ANCHOR_STAGE_CHECK ? qv::OpenAnchorDialog() : qv::OpenCutAnchorDialog();
    ASSERT_TRUE(dlg) << name << (prompts.Texts().empty() ? "" : ": " + prompts.Texts().back());
    qvtest::SettleWindow(dlg);
    ExpectFits(dlg, dlg->GetResults(), name);
    ExpectBesideView(dlg, name);
    EXPECT_TRUE(qvtest::SaveClientPng(dlg, Shot(std::string("study_") + name)));
    ExpectResultsGrow(dlg, dlg->GetResults(), name);
    dlg->Close();
    qvtest::PumpEvents();
    prompts.answers.clear();
  }
}

TEST_F(StudyDialogFit, CalculatedRowsStayInViewWithEveryColumn) {
  LaptopScreen laptop;
  CStepRunner runner;
  std::string why;
  ASSERT_TRUE(runner.SetCase(theConditionList, doc->GetCase(), &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double head = qv::earthwork::LineY(runner.Input().section.terrain, base->HeadX());
  bool calculated = false;
  qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
    qvtest::TypeThreeSoilRemovals(dlg, head);
    calculated = dlg.Calculate();
    qvtest::SettleWindow(&dlg);
    EXPECT_GE(dlg.GetResults()->GetItemCount(), 3);
    ExpectFits(&dlg, dlg.GetResults(), "soil removal with rows");
    ExpectAllColumns(dlg.GetResults(), "soil removal with rows");
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, Shot("study_soil_removal_rows")));
  });
  view->RunCommand(qv::ID_SOIL_REMOVAL);
  EXPECT_TRUE(calculated) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
}

TEST_F(StudyDialogFit, ImpoundedWaterFieldsStandByLevel) {
  LaptopScreen laptop;
  bool seen = false;
  qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
    seen = true;
    // Each level's fields on one line: the same top, left to right in the
    // order of the form.
    std::map<std::string, std::vector<wxWindow*>> byLevel;
    const auto& fields = dlg.GetForm().Fields();
    for (int i = 0; i < dlg.GetFieldCount(); ++i)
      if (!fields[static_cast<std::size_t>(i)].group.empty())
        byLevel[fields[static_cast<std::size_t>(i)].group].push_back(dlg.GetFieldControl(i));
    EXPECT_EQ(byLevel.size(), 5u);
    int lastTop = -1;
    for (const char* level : {"最高水位", "A水位", "B水位", "C水位", "最低水位"}) {
      const auto& row = byLevel[level];
      ASSERT_GE(row.size(), 4u) << level;
      for (wxWindow* c : row) EXPECT_EQ(c->GetPosition().y, row.front()->GetPosition().y) << level;
      EXPECT_GT(row.front()->GetPosition().y, lastTop) << level << " stands below the level above";
      lastTop = row.front()->GetPosition().y;
    }
    // The level columns line up: "標高" of every level in one column.
    for (const auto& [level, row] : byLevel)
      EXPECT_EQ(row.front()->GetPosition().x, byLevel["A水位"].front()->GetPosition().x);
  });
  view->RunCommand(qv::ID_TANSUI_SPECIFIED_SLIP);
  EXPECT_TRUE(seen);
}

TEST_F(StudyDialogFit, GroundwaterDialogsFitALaptop) {
  LaptopScreen laptop;
  CPlanningPrintHost* host = FindPlanningPrintHost(view);
  theTaisakukou->m_pCase = doc->GetCase();
  {
    CGroundWaterDlg dlg(frame, *theTaisakukou, theConditionList, host);
    qv::PlaceWindow(&dlg, qv::PlaceKey(&dlg), true);
    dlg.Show();
    qvtest::SettleWindow(&dlg);
    ExpectFits(&dlg, dlg.GetGrid(), "groundwater");
    ExpectBesideView(&dlg, "groundwater");
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, Shot("study_groundwater")));
    ExpectResultsGrow(&dlg, dlg.GetGrid(), "groundwater");
    dlg.Hide();
  }
  {
    CPerDateDlg dlg(frame, *theTaisakukou, theConditionList, host);
    qv::PlaceWindow(&dlg, qv::PlaceKey(&dlg), true);
    dlg.Show();
    qvtest::SettleWindow(&dlg);
    ExpectFits(&dlg, nullptr, "groundwater by date");
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, Shot("study_groundwater_by_date")));
    dlg.Hide();
  }
}

}  // namespace
