// The stratum dialogs on the sample site: each opens once through DoModal
// (a driver stands in for the user), shows the site's data and is saved as
// a picture in the build folder.  The section view starts the property
// list from a double-click and the non-passing strata dialog from its
// command.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"
#include "gui/gui_typing.h"
#include "gui/section_view_fixture.h"

#include <tuple>

#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "app/core/data_file.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/core/model_objects.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/strata_commands.h"
#include "input/geology_array.h"
#include "input/ui/edit_polygon_dlg.h"
#include "input/ui/input_geology_dlg.h"
#include "input/ui/input_tiso_prop_list_dlg.h"
#include "lib/controls/input_notice.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/ui/notpass_strata_dlg.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

// Shows the window for the capture only. The repeated Yield calls let pending size and paint
// events run first, since the drivers call this without an event loop of their own to paint the
// window.
void Picture(wxWindow& w, const std::string& name) {
  w.Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  w.Update();
  EXPECT_TRUE(qvtest::SaveClientPng(&w, std::string(QV_BINARY_DIR) + "/" + name));
  w.Hide();
}

// The dialogs reach their data partly through globals and static drivers, so SetUp installs the
// fixture's own objects and TearDown takes them out again. A driver left behind would hold
// references to the locals of a finished test.
class StrataDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    outcome = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
    ASSERT_EQ(outcome.status, qv::ReadStatus::Loaded) << outcome.message;
    // Borrowed from outcome, which owns the site and has to live as long as this pointer is used.
    site = outcome.site->list.get();
    for (int t = 0; t < site->GetShapeSize(kKindTopograph); ++t) {
      auto* terrain = dynamic_cast<CSpTopograph*>(site->GetShape(kKindTopograph, t));
      // The loop does not stop at the first match, so the last terrain that has at least one
      // polygon is the one the tests use.
      if (terrain && terrain->GetPolyArray() && terrain->GetPolyArray()->GetSize() > 0) terrainIndex = t;
    }
    ASSERT_GE(terrainIndex, 0);
    kase.Init(site);
    kase.SetActive(kKindTopograph, terrainIndex, true);
    // The global is about to point at a member of this fixture, so the old pointer is kept for
    // TearDown to put back before that member is destroyed.
    savedGeology = theGeologyArray;
    // Two soils in a known order: the clay is the second entry, which the geology dialog shows in
    // grid row 2.
    geology.SetData({{"砂質土", 19.0, 20.0, 30.0, 0.0}, {"粘性土", 16.0, 17.0, 0.0, 25.0}});
    theGeologyArray = &geology;
    // The checks of the flag start from an unmodified site, whatever ran before.
    SetDataModified(0);
  }
  void TearDown() override {
    theGeologyArray = savedGeology;
    CInputTisoPropListDlg::Driver::Set(nullptr);
    CInputGeologyDlg::Driver::Set(nullptr);
    CEditPolygonDlg::Driver::Set(nullptr);
    SetDataModified(0);
  }

  qv::ReadOutcome outcome;
  CConditionList* site = nullptr;
  int terrainIndex = -1;
  CCase kase;
  CGeologyArray geology;
  CGeologyArray* savedGeology = nullptr;
};

// Two drivers nest here: OnReference in the property list opens the geology dialog, whose own
// driver picks the clay and accepts. The soil name then stands in the property grid, but the outer
// dialog is cancelled, so the stratum record and the modified flag must be untouched.
TEST_F(StrataDialogs, PropertyListTakesAReferenceValueAndCancelKeepsTheSite) {
  const std::string before = site->GetStratumProp(0)->m_strSoilName;
  CInputGeologyDlg::Driver::Set([](CInputGeologyDlg& g) {
    // Grid cells are addressed column first and rows count from 1, so this is column 1 of the
    // second soil.
    EXPECT_EQ(g.Grid().GetText(1, 2), "粘性土");
    Picture(g, "geology_dialog.png");
    // The active row decides which soil the reference hands back, so it is set before TakeOK.
    g.Grid().SetActiveCell(1, 2);
    g.TakeOK();
    return qv::IDOK;
  });
  CInputTisoPropListDlg::Driver::Set([&](CInputTisoPropListDlg& d) {
    EXPECT_EQ(d.Grid().GetMaxRows(), site->GetStratumPropSize());
    EXPECT_EQ(d.Grid().GetText(1, 1), site->GetStratumProp(0)->m_strName);
    // The reference is asked for from the soil column, so the cell is moved there before
    // IsReferenceEnabled is checked.
    d.Grid().Core().UserMoveTo(qv::TisoPropList::kColSoil, 1);
    EXPECT_TRUE(d.IsReferenceEnabled());
    d.OnReference();
    EXPECT_EQ(d.Grid().GetText(qv::TisoPropList::kColSoil, 1), "粘性土");
    Picture(d, "stratum_property_list.png");
    return qv::IDCANCEL;
  });
  CInputTisoPropListDlg dlg(nullptr);
  dlg.SetStrata(site);
  EXPECT_EQ(dlg.DoModal(), qv::IDCANCEL);
  EXPECT_EQ(site->GetStratumProp(0)->m_strSoilName, before);
  EXPECT_EQ(theDataModified, 0);
}

// Values a calculation cannot use are refused where they are typed, with a
// note naming the field; one that came with the file stops OK, named.
TEST_F(StrataDialogs, PropertyListRefusesUnusableValuesByName) {
  using L = qv::TisoPropList;
  site->GetStratumProp(1)->SetValue(CStratumProp::kC, -2.0);  // as a damaged file may hold it
  qv::RecordingPrompts prompts;
  CInputTisoPropListDlg::Driver::Set([&](CInputTisoPropListDlg& d) {
    // The driver runs in place of the modal loop, so the dialog is shown and its events are pumped
    // here before any keys go to the grid.
    d.Show();
    qvtest::PumpEvents();
    struct Row {
      int col;
      const char* keys;
      const char* field;  // named by the note; "" when the value is taken
    } rows[] = {
        {L::kColGammaSat, "0\n", "飽和重量 γsat"}, {L::kColGammaT, "-18\n", "湿潤重量 γt"},
        {L::kColC, "-5\n", "粘着力 C、C0"},        {L::kColPhi, "95\n", "内部 摩擦角 φ"},
        {L::kColGammaSat, "19.5\n", ""},
    };
    // Each entry types into row 1. A refused value must leave the old text in the cell and raise a
    // note with the field's name; the last entry, 19.5, must be taken.
    for (const Row& r : rows) {
      SCOPED_TRACE(r.keys);
      // Without this, a note left by the previous entry could satisfy the check of the current
      // one.
      qv::HideInputNotice();
      const std::string before = d.Grid().GetText(r.col, 1);
      d.Grid().SetActiveCell(r.col, 1);
      qvtest::TypeInto(d.Grid().GridWindow()->GetGridWindow(), r.keys);
      if (*r.field) {
        EXPECT_EQ(d.Grid().GetText(r.col, 1), before);
        EXPECT_NE(qv::ShownInputNotice().find(r.field), std::string::npos) << qv::ShownInputNotice();
      } else {
        // Compared as a number, so the test does not depend on how many decimals the grid writes.
        EXPECT_DOUBLE_EQ(std::stod(d.Grid().GetText(r.col, 1)), 19.5);
      }
    }
    // The last entry of the table was accepted and left no note, so one more refusal is provoked
    // for the picture.
    d.Grid().SetActiveCell(L::kColPhi, 1);
    qvtest::TypeInto(d.Grid().GridWindow()->GetGridWindow(), "95\n");
    qvtest::PumpEvents();
    EXPECT_TRUE(qvtest::SaveClientPngWithPopup(&d, qv::ShownInputNoticeWindow(),
                                               "stratum_property_list_refused.png"));
    qv::HideInputNotice();
    // OK with the file's negative cohesion: refused, named, the cell shown.
    EXPECT_FALSE(d.TakeOK());
    // The refused OK moves the cursor to the offending cell: stratum record 1 is grid row 2,
    // because records count from 0 and rows from 1.
    EXPECT_EQ(d.Grid().GetActiveCol(), L::kColC);
    EXPECT_EQ(d.Grid().GetActiveRow(), 2);
    // Once the bad cell holds 2, nothing else stands in the way and the second TakeOK succeeds.
    d.Grid().Core().UserEdit(L::kColC, 2, "2");
    EXPECT_TRUE(d.TakeOK());
    return qv::IDOK;
  });
  CInputTisoPropListDlg dlg(nullptr);
  dlg.SetStrata(site);
  EXPECT_EQ(dlg.DoModal(), qv::IDOK);
  const std::vector<std::string> warnings = prompts.Texts(qv::PromptKind::Warning);
  // Refusals while typing use the note beside the grid and not a message box, so the only warning
  // recorded comes from the refused OK.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("粘着力 C、C0 には 0 ～ 99999.9 の値"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("2 行目"), std::string::npos) << warnings[0];
  // Accepting writes the grid to the site: 19.5 typed in row 1 reaches record 0, and the corrected
  // 2 in row 2 reaches record 1.
  EXPECT_EQ(site->GetStratumProp(0)->GetValue(CStratumProp::kGammaSat), 19.5);
  EXPECT_EQ(site->GetStratumProp(1)->GetValue(CStratumProp::kC), 2.0);
}

// While the editor is open, the site's special point marks the first vertex of the first polygon.
// The dialog lives in an inner block so that it has been both closed and destroyed before the
// point is checked to be invalid again.
TEST_F(StrataDialogs, CoordinatesEditorShowsThePolygonsByName) {
  // The cast needs no check because SetUp chose terrainIndex by the same cast and a non-empty
  // polygon array.
  auto* polys = dynamic_cast<CSpTopograph*>(site->GetShape(kKindTopograph, terrainIndex))->GetPolyArray();
  CEditPolygonDlg::Driver::Set([&](CEditPolygonDlg& d) {
    EXPECT_EQ(static_cast<int>(d.Combo().GetCount()), polys->GetSize());
    EXPECT_EQ(d.Grid().GetMaxRows(), polys->GetAt(0)->GetSize());
    EXPECT_EQ(site->GetSpecialPoint(), *polys->GetAt(0)->GetAt(0));
    Picture(d, "stratum_coordinates_editor.png");
    return qv::IDCANCEL;
  });
  {
    CEditPolygonDlg dlg(nullptr);
    dlg.SetData(site, &kase, nullptr, nullptr);
    EXPECT_EQ(dlg.DoModal(), qv::IDCANCEL);
  }
  EXPECT_FALSE(site->GetSpecialPoint().IsValidPoint());
}

// Records the main-window messages the stratum commands send.
struct MessageLog : qv::MessageTarget {
  std::vector<std::tuple<unsigned, qv::WPARAM, qv::LPARAM>> sent;
  // Messages are only stored and never passed on, so nothing in a main window reacts to them
  // during a test.
  qv::LRESULT HandleMessage(unsigned msg, qv::WPARAM w, qv::LPARAM l) override {
    sent.emplace_back(msg, w, l);
    return 0;
  }
};

// The command context is given the case but not the site, so the test puts its own site and
// message log into the program's globals first. Both are restored at the end, as the log is a
// local and the site belongs to the fixture.
TEST_F(StrataDialogs, RecognitionThroughTheProgramsServices) {
  MessageLog log;
  qv::MessageTarget* savedTarget = qv::GetMainMessageTarget();
  qv::SetMainMessageTarget(&log);
  CConditionList* savedSite = theConditionList;
  theConditionList = site;
  qv::RecordingPrompts prompts;
  prompts.agree = true;  // yes, set the strata now
  int shown = 0;
  CInputTisoPropListDlg::Driver::Set([&](CInputTisoPropListDlg& d) {
    ++shown;
    d.TakeOK();
    return qv::IDOK;
  });
  // A recognition from scratch: every polygon gets a new record.
  auto* terrain = dynamic_cast<CSpTopograph*>(site->GetShape(kKindTopograph, terrainIndex));
  for (int i = 0; i < terrain->GetPolyArray()->GetSize(); ++i)
    dynamic_cast<CSpStratum*>(terrain->GetPolyArray()->GetAt(i))->SetPropID(-1);
  // Recognition appends and does not replace: the count must grow by the n it returns, so a site
  // with 4 records and 3 recognised strata would end with 7.
  const int records = site->GetStratumPropSize();
  auto ctx = qv::MakeStrataCommandContext(nullptr, &kase, false);
  const int n = qv::RunStratumRecognition(ctx);
  EXPECT_GT(n, 0);
  EXPECT_EQ(site->GetStratumPropSize(), records + n);
  // Agreeing to the prompt opens the property list once for the whole recognition, not once per
  // stratum.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(theDataModified, 1);
  ASSERT_FALSE(prompts.shown.empty());
  EXPECT_NE(prompts.shown[0].text.find("個の地層を認識しました。"), std::string::npos);
  // The order matters here: the workspace refresh is sent first, then the message that makes the
  // terrain the shape being edited, with its index as the last argument.
  EXPECT_EQ(std::get<0>(log.sent.at(0)), qv::UM_REFRESHWORKSPACE);
  EXPECT_EQ(log.sent.at(1), std::make_tuple(static_cast<unsigned>(qv::UM_SETEDITSHAPE), qv::WPARAM{0},
                                            static_cast<qv::LPARAM>(terrainIndex)));
  qv::SetMainMessageTarget(savedTarget);
  theConditionList = savedSite;
}

// A case window's section view on the sample site, for the commands that
// start from the view: the double-click and the non-passing strata.
class StrataViewCommands : public qvtest::SectionViewTest {
 protected:
  // The log is installed before the view opens and is not cleared afterwards, so Refreshes() would
  // also count a refresh sent while opening. The modified flag, by contrast, is reset last, so
  // that a test sees only what its own command sets.
  void SetUp() override {
    savedTarget = qv::GetMainMessageTarget();
    qv::SetMainMessageTarget(&log);
    prompts.agree = true;
    // A fatal assertion inside a helper returns from that helper alone; the wrapper makes SetUp
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("strata"));
    auto* terrain =
        dynamic_cast<CSpTopograph*>(doc->GetCase()->GetActiveShape(kKindTopograph, theConditionList));
    ASSERT_TRUE(terrain && terrain->GetPolyArray());
    polys = terrain->GetPolyArray();
    SetDataModified(0);
  }
  // The driver and the hook capture test locals, and the log is a fixture member, so all three are
  // detached before the view is closed.
  void TearDown() override {
    CInputTisoPropListDlg::Driver::Set(nullptr);
    CNotPassStrataDlg::SetModalHook({});
    qv::SetMainMessageTarget(savedTarget);
    CloseSectionView();
    SetDataModified(0);
  }
  int Refreshes() const {
    int n = 0;
    for (const auto& m : log.sent) n += std::get<0>(m) == qv::UM_REFRESHWORKSPACE;
    return n;
  }

  MessageLog log;
  qv::MessageTarget* savedTarget = nullptr;
  qv::RecordingPrompts prompts;
  // Borrowed from the active terrain of the open document, so it is usable only until
  // CloseSectionView.
  CShapeArray* polys = nullptr;
};

// The driver notes the polygon's record index at the moment the list opens, which tells the two
// ways in apart: the menu leaves an out-of-range index alone, while a double-click first replaces
// it with the last record's.
TEST_F(StrataViewCommands, DoubleClickPointsTheClickedPolygonsStaleRecordAtTheLastRecord) {
  const CDPoint inTopSoil(8, 27.5);
  CSpStratum* clicked =
      theConditionList->GetPointedStratum(inTopSoil, doc->GetCase()->GetActive(kKindTopograph));
  ASSERT_NE(clicked, nullptr);
  const int records = theConditionList->GetStratumPropSize();
  // Valid indices run from 0 to records - 1, so this lies past the end: with 5 records the last is
  // 4 and the stale index is 7.
  const int stale = records + 2;
  std::vector<int> seen;  // the polygon's record index when the list opens
  CInputTisoPropListDlg::Driver::Set([&](CInputTisoPropListDlg&) {
    seen.push_back(clicked->GetPropID());
    return qv::IDCANCEL;
  });
  // From the menu the polygon keeps its index.
  clicked->SetPropID(stale);
  view->RunCommand(qv::ID_STRATUM_SETTINGS);
  // A double-click outside every polygon opens nothing.
  view->OnLButtonDblClk({2, 2});
  // A double-click on it points it at the last record.
  const qv::Point at = view->GetViewInf().LPtoDP(inTopSoil.x, inTopSoil.y);
  view->OnLButtonDblClk(at);
  // Exactly two openings: the menu command with the stale index, then the double-click with the
  // last record. The click outside the polygons adds no entry.
  EXPECT_EQ(seen, (std::vector<int>{stale, records - 1}));
  EXPECT_EQ(clicked->GetPropID(), records - 1);
  EXPECT_EQ(clicked->GetPropPtr(), theConditionList->GetStratumProp(records - 1));
  // The view must forget the clicked stratum when the dialog closes; otherwise the next menu
  // command would be treated as a double-click and change the index again.
  EXPECT_EQ(view->GetDoubleClickedStratum(), nullptr);
  // The menu command after the double-click is a menu command again.
  clicked->SetPropID(stale);
  view->RunCommand(qv::ID_STRATUM_SETTINGS);
  EXPECT_EQ(seen.back(), stale);
}

// Runs the command three times on the same arc case: cancelled, accepted unchanged, accepted with
// changes. Only the last may alter the states, set the modified flag and send a refresh, so each
// step relies on the one before having left no trace.
TEST_F(StrataViewCommands, NonPassingStrataDialogSetsTheViewsArcCase) {
  CArcCase* arc = doc->GetArcCase();
  ASSERT_NE(arc, nullptr);
  ASSERT_GE(polys->GetSize(), 2);
  // Starting with one stratum marked lets the test see that the dialog loads the existing states,
  // and not just an empty list.
  arc->SetActive(CArcCase::kNotStratum, 1, true);
  auto states = [&] {
    std::vector<bool> v;
    for (int i = 0; i < polys->GetSize(); ++i) v.push_back(arc->IsActive(CArcCase::kNotStratum, i));
    return v;
  };
  const std::vector<bool> before = states();

  // Cancel: whatever was checked, the arc case stays as it was.
  CNotPassStrataDlg::SetModalHook([&](CNotPassStrataDlg& d) {
    wxCheckListBox* list = d.GetList();
    EXPECT_EQ(static_cast<int>(list->GetCount()), polys->GetSize());
    for (int i = 0; i < polys->GetSize(); ++i) {
      const auto* s = dynamic_cast<CSpStratum*>(polys->GetAt(i));
      EXPECT_EQ(list->GetString(static_cast<unsigned>(i)).utf8_string(), s->GetPropString(0)) << i;
      EXPECT_EQ(list->IsChecked(static_cast<unsigned>(i)), i == 1) << i;
    }
    Picture(d, "notpass_strata_dialog.png");
    // The change is even taken over with TakeOK, yet the hook answers Cancel, so the command has
    // to go by the modal result before it touches the arc case.
    list->Check(0, true);
    d.TakeOK();
    return wxID_CANCEL;
  });
  view->RunCommand(qv::ID_NOT_PASS_STRATUM);
  EXPECT_EQ(states(), before);
  EXPECT_EQ(theDataModified, 0);
  EXPECT_EQ(Refreshes(), 0);

  // OK without a change: nothing to save, nothing to refresh.
  CNotPassStrataDlg::SetModalHook([](CNotPassStrataDlg& d) {
    d.TakeOK();
    return wxID_OK;
  });
  view->RunCommand(qv::ID_NOT_PASS_STRATUM);
  EXPECT_EQ(states(), before);
  EXPECT_EQ(theDataModified, 0);
  EXPECT_EQ(Refreshes(), 0);

  // OK with the first stratum checked and the second unchecked.
  CNotPassStrataDlg::SetModalHook([](CNotPassStrataDlg& d) {
    d.GetList()->Check(0, true);
    d.GetList()->Check(1, false);
    d.TakeOK();
    return wxID_OK;
  });
  view->RunCommand(qv::ID_NOT_PASS_STRATUM);
  EXPECT_TRUE(arc->IsActive(CArcCase::kNotStratum, 0));
  EXPECT_FALSE(arc->IsActive(CArcCase::kNotStratum, 1));
  EXPECT_EQ(theDataModified, 1);
  // Two strata changed, but the command refreshes once for the whole dialog.
  EXPECT_EQ(Refreshes(), 1);
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace

// The zoom is armed, then the editor is opened from its command, and the driver samples the state
// while the dialog is up. Checking after the command returned would not show whether the zoom was
// disarmed before or after the dialog.
TEST_F(StrataViewCommands, CoordinateEditorDisarmsTheZoomFirst) {
  view->OnZoomIn();
  ASSERT_TRUE(view->GetZoomState().armed);
  // Starts as true so that the test also fails if the editor never opens and the driver never
  // runs.
  bool armedWhenShown = true;
  CEditPolygonDlg::Driver::Set([&](CEditPolygonDlg&) {
    armedWhenShown = view->GetZoomState().armed;
    return qv::IDCANCEL;
  });
  view->RunCommand(qv::ID_EDIT_STRATUM_COORDINATES);
  CEditPolygonDlg::Driver::Set(nullptr);
  EXPECT_FALSE(armedWhenShown);
  EXPECT_TRUE(prompts.shown.empty());
}
