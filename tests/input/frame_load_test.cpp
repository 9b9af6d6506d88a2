// The slope-frame load: the frame-load formula by hand-computed cases, the
// load aid (results, reference values, "代入"), its opening from the load
// form, and the reference-table dialogs' OK, Cancel and pick.

#include <gtest/gtest.h>

#include <cmath>

#include "input/han_dlg_logic.h"
#include "input/input_fixture.h"
#include "input/load_form_logic.h"
#include "input/waku_aid_logic.h"
#include "lib/controls/logic/grid_cells.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using inputtest::AddShape;

// Widths and heights are in millimetres, spacings in metres and weights per cubic metre: 200
// enters the sums below as 0.2. Infill is off by default, with its height and weight undefined.
CSpOverLoad Frame(double b, double h, double lx, double ly, double gc, int infill = 0,
                  double he = qv::kNoValue, double ge = qv::kNoValue) {
  CSpOverLoad l;
  l.m_dWakuB = b;
  l.m_dWakuH = h;
  l.m_dWakuLx = lx;
  l.m_dWakuLy = ly;
  l.m_dGammaC = gc;
  l.m_bNakazume = infill;
  l.m_dWakuHe = he;
  l.m_dGammaE = ge;
  return l;
}

// Each row gives a frame and the load worked out by hand. An expected value of none means that the
// formula must answer "undefined" rather than some number.
TEST(FrameLoad, HandComputedCases) {
  const double none = qv::kNoValue;
  struct Row {
    const char* what;
    CSpOverLoad load;
    double factor, expected;
  } rows[] = {
      // cover = 1 - 1.0^2/1.2^2 = 0.305556; 24.5 * 0.2 * cover
      {"frame only", Frame(200, 200, 1.2, 1.2, 24.5), 1.0, 1.4972222},
      // + 18 * 0.155 * 0.694444 = 1.9375
      {"frame and infill", Frame(200, 200, 1.2, 1.2, 24.5, 1, 155, 18), 1.0, 3.4347222},
      {"factor scales", Frame(200, 200, 1.2, 1.2, 24.5, 1, 155, 18), 2.0, 6.8694444},
      // unequal spacings: open = (2-0.3)(1.5-0.3)/3 = 0.68; 23 * 0.3 * 0.32
      {"unequal spacings", Frame(300, 300, 2.0, 1.5, 23), 1.0, 2.208},
      // infill box unchecked: he and gamma e are not read
      {"infill not counted", Frame(200, 200, 1.2, 1.2, 24.5, 0, none, none), 1.0, 1.4972222},
      // frames wider than the spacing both ways cover the slope: 23 * 0.3
      {"frames cover all", Frame(1000, 300, 0.5, 0.5, 23, 1, 200, 18), 1.0, 6.9},
      {"no frame width", Frame(none, 200, 1.2, 1.2, 24.5), 1.0, none},
      {"zero spacing", Frame(200, 200, 0.0, 1.2, 24.5), 1.0, none},
      {"infill without weight", Frame(200, 200, 1.2, 1.2, 24.5, 1, 155, none), 1.0, none},
  };
  // The frames' share of the slope is 1 minus the open part. With frames 1.0 m wide at 0.5 m
  // spacing, both openings are -0.5, and their product 0.25 over 0.25 would make the slope look
  // fully open. An opening below zero therefore has to count as none, which gives 23 * 0.3 = 6.9.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const double q = r.load.CalcWaku(r.factor);
    // The expected figures are written to seven decimals, so they are compared within 1e-6. An
    // undefined result has no such nearness and is only tested for being undefined.
    if (isvalids(r.expected)) EXPECT_NEAR(q, r.expected, 1e-6);
    else EXPECT_FALSE(isvalids(q));
  }
}

// A terrain (0,0)-(10,0)-(20,10) with a load from X 10 to 20 on it: the
// load lies on the 45-degree part, L = 10*sqrt(2).
struct AidFixture : ::testing::Test {
  // Each member is built on the one before: the host on site and recorder, the form on the host.
  // Keep this order.
  CConditionList site;
  inputtest::Recorder rec;
  qv::InputHost host = inputtest::MakeHost(&site, rec);
  qv::LoadFormLogic form{host};
  CSpOverLoad* load = nullptr;

  void SetUp() override {
    // The unit switch is static and outlives a test, so each test starts by setting it. One test
    // below turns it off for a moment.
    CUnitFilter::EnableSIUnit(1);
    AddShape(site, kKindTopograph, "地形1", {CDPoint(0, 0), CDPoint(10, 0), CDPoint(20, 10)});
    site.SetEditable(kKindTopograph, 0);
    site.CreateShape(kKindOverLoad)->SetName("荷重1");
    site.SetEditable(kKindOverLoad, 0);
    // Points into the site's own load, so the tests see directly what form and aid write to the
    // model.
    load = static_cast<CSpOverLoad*>(site.GetShape(kKindOverLoad, 0));
    form.ReloadGrid(0);
  }
  // Field 0 of the form is the start X and field 1 the end X. Field 2, used further down, is the
  // load q.
  void Range(double from, double to) {
    form.FieldEdited(0, from);
    form.FieldEdited(1, to);
  }
};

TEST_F(AidFixture, RangeMissingRefusesTheAid) {
  qv::RecordingPrompts prompts;
  // Only the start X is given. Without an end there is no length to work with, so the aid is
  // refused before the dialog callback runs.
  form.FieldEdited(0, 10);
  bool ran = false;
  EXPECT_EQ(qv::OpenFrameLoadAid(form, host, [&](auto&&...) { return ran = true; }), 0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{qv::kFrameRangeMissing});
}

TEST_F(AidFixture, AssignWritesTheLoadPerSliceWidth) {
  // The range comes first, as the aid does not open without it.
  Range(10, 20);
  const int modifiedBefore = rec.modified;
  // Filled inside the callback and checked after it, since the aid is only handed to the callback.
  std::string terrain, length, perSlice, perLine;
  const int r =
      qv::OpenFrameLoadAid(form, host, [&](const std::string& t, CSpOverLoad*, qv::WakuAidLogic& aid) {
        aid.Init(true);
        terrain = t;
        length = aid.LengthText();
        // The lines up to infill only set plain members, as the dialog's controls would.
        // FieldsEdited then takes them over, so it has to come before the results are read.
        aid.b = aid.h = 200;
        aid.lx = aid.ly = 1.2;
        aid.gammaC = 24.5;
        aid.he = 155;
        aid.gammaE = 18;
        aid.infill = true;
        aid.FieldsEdited();
        perSlice = aid.PerSliceText();
        perLine = aid.PerLineText();
        aid.Assign();
        return true;
      });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(terrain, "地形1");
  EXPECT_EQ(length, "14.142");
  // 3.4347 per unit slope length; times sqrt(2) per unit horizontal length.
  EXPECT_EQ(perLine, "3.4");
  // 3.4347 * 1.41421 = 4.857 shows as 4.9. Had the sum started from the rounded 3.4, it would give
  // 4.808 and show 4.8, so this also checks that rounding comes last.
  EXPECT_EQ(perSlice, "4.9");
  // The load receives the figure as displayed, 4.9, and not the 4.857 behind it.
  EXPECT_DOUBLE_EQ(load->m_dLoad, 4.9);
  EXPECT_DOUBLE_EQ(form.q, 4.9) << "the form shows the new q";
  EXPECT_GT(rec.modified, modifiedBefore);
}

TEST_F(AidFixture, CloseKeepsQButNotTheFrameSettingsOut) {
  Range(10, 20);
  form.FieldEdited(2, 7.0);
  // Counted after the range and q were typed, so that only the change made in the aid can raise
  // it.
  const int modifiedBefore = rec.modified;
  qv::OpenFrameLoadAid(form, host, [&](const std::string&, CSpOverLoad*, qv::WakuAidLogic& aid) {
    aid.Init(true);
    aid.b = 150;
    aid.FieldsEdited();
    return false;  // "閉じる"
  });
  // Assign was not called, so the q typed before stays, while the frame width has already gone to
  // the load.
  EXPECT_DOUBLE_EQ(load->m_dLoad, 7.0);
  EXPECT_DOUBLE_EQ(load->m_dWakuB, 150);
  EXPECT_GT(rec.modified, modifiedBefore) << "the typed frame width is a change of the model";
  // Opening and closing without a change leaves the flag alone.
  const int again = rec.modified;
  // The generic lambda takes whatever the aid passes and closes at once.
  qv::OpenFrameLoadAid(form, host, [](auto&&...) { return false; });
  EXPECT_EQ(rec.modified, again);
}

TEST_F(AidFixture, ReferenceValuesAndInfill) {
  Range(10, 20);
  CHanSettei settings;
  qv::WakuAidLogic aid;
  // Works on the aid directly, without OpenFrameLoadAid, so terrain name and load are handed over
  // here.
  aid.SetData("地形1", load);
  aid.Init(false);
  // The captions follow the argument of Init: false gives the tf units although the setup switched
  // the unit filter to SI.
  EXPECT_EQ(aid.WeightCaption(), "(tf/m{^3})");
  EXPECT_EQ(aid.LoadCaption(), "(tf/m{^2})");
  // A height unlike a real section's, so that a copied one would show up below.
  aid.he = 999;
  aid.FieldsEdited();
  // Stands in for the section table. It fills the record passed in and returns true for "chosen".
  // Records count from 0, so this is the second one.
  aid.pickSunpou = [&](CDataSunpou& s) {
    s = settings.Sunpou(1);
    return true;
  };
  aid.pickJuuryo = [&](int table, CDataJuuryo& j) {
    j = settings.Juuryo(table, 3);
    return true;
  };
  aid.OnRefSunpou();
  EXPECT_EQ(load->m_dWakuB, 200);
  EXPECT_EQ(load->m_dWakuH, 200);
  EXPECT_EQ(load->m_dWakuHe, 999) << "the section's he is not taken";
  // The spans its name gives are.
  EXPECT_DOUBLE_EQ(load->m_dWakuLx, 1.2);
  EXPECT_DOUBLE_EQ(load->m_dWakuLy, 1.2);
  EXPECT_DOUBLE_EQ(aid.lx, 1.2);
  // The table gives record 3 in both units, and the switch decides at the moment of the pick which
  // one is taken. Table 0 fills the frame's weight while SI is off, table 1 the infill's after it
  // is on again.
  CUnitFilter::EnableSIUnit(0);
  aid.OnRefJuuryo(0);
  CUnitFilter::EnableSIUnit(1);
  aid.OnRefJuuryo(1);
  EXPECT_DOUBLE_EQ(load->m_dGammaC, 2.45) << "tf/m3 in the older units";
  EXPECT_DOUBLE_EQ(load->m_dGammaE, 23.0) << "kN/m3 in SI units";
  aid.lx = aid.ly = 1.2;
  aid.infill = true;
  // Replaces the 999 from above with a plausible height before the loads are compared.
  aid.he = 155;
  aid.FieldsEdited();
  const double withInfill = aid.PerLine();
  aid.infill = false;
  aid.FieldsEdited();
  EXPECT_EQ(load->m_bNakazume, 0);
  // Infill adds a positive term to the load, so leaving it out must give less with all other
  // fields alike.
  EXPECT_LT(aid.PerLine(), withInfill);
  // A cancelled chooser changes nothing.
  aid.pickSunpou = [](CDataSunpou& s) {
    // Fills the record and still reports a cancel: the aid has to go by the return value, not by
    // what the record holds.
    s = CDataSunpou(1, 1, 1, "x");
    return false;
  };
  aid.OnRefSunpou();
  EXPECT_EQ(load->m_dWakuB, 200);
}

TEST_F(AidFixture, EqualXGivesNoPerSliceValue) {
  Range(10, 10);
  qv::WakuAidLogic aid;
  aid.SetData("地形1", load);
  *load = Frame(200, 200, 1.2, 1.2, 24.5);
  // The assignment above replaced the whole load, its X range included, so the range is set again.
  // Start and end are equal, which leaves a horizontal length of 0 to divide by.
  load->m_dXStart = load->m_dXEnd = 10;
  aid.Init(true);
  EXPECT_EQ(aid.PerSliceText(), "");
  // The load per unit of slope length needs no range: 1.4972 shows as 1.5.
  EXPECT_EQ(aid.PerLineText(), "1.5");
  aid.Assign();
  // Assigning without a result leaves q undefined instead of writing 0.
  EXPECT_FALSE(isvalids(load->m_dLoad));
}

// ---- reference-table dialogs ----

qv::SheetModel Grid(const qv::HanTableLogic& l) {
  // Plays the dialog's sheet: sized by the logic and filled from its records. Changes to it reach
  // the settings through TakeOK alone.
  qv::SheetModel g(l.Cols(), l.Rows());
  l.Fill(g);
  return g;
}

TEST(HanTableLogic, EditModeOkWritesCancelDoesNot) {
  // Table -1 is the section table, 0 and 1 are the two weight tables. The last row empties a cell,
  // which must become an undefined value and not 0.
  struct Row {
    int table;
    int col;
    const char* text;
  } rows[] = {{-1, 1, "250"}, {-1, 4, "新断面"}, {0, 2, "25.5"}, {1, 3, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.table) + "/" + std::to_string(r.col));
    CHanSettei settings;
    // A copy of the untouched settings. The comparison below covers the whole object, so a change
    // in a neighbouring record or table fails the test as well.
    const CHanSettei factory = settings;
    {
      qv::HanTableLogic cancelled(&settings, r.table, 0);
      qv::SheetModel g = Grid(cancelled);
      g.SetText(r.col, 2, r.text);
      // Cancel: nothing reaches the settings.
    }
    EXPECT_EQ(settings, factory);
    qv::HanTableLogic dlg(&settings, r.table, 0);
    qv::SheetModel g = Grid(dlg);
    g.SetText(r.col, 2, r.text);
    // The active row passed is 1 although row 2 was edited: in edit mode the whole grid is taken,
    // not just the active row.
    dlg.TakeOK(g, 1);
    CHanSettei expected = factory;
    // For the name column atof yields 0 from the text, but v is not used there.
    const double v = *r.text ? std::atof(r.text) : qv::kNoValue;
    if (r.table < 0) {
      // Grid row 2 is record 1, as rows count from 1 and records from 0.
      CDataSunpou& s = expected.Sunpou(1);
      if (r.col == 1) s.m_b = v;
      if (r.col == 4) s.m_name = r.text;
    } else {
      CDataJuuryo& j = expected.Juuryo(r.table, 1);
      if (r.col == 2) j.m_weightKn = v;
      if (r.col == 3) j.m_weightTf = v;
    }
    EXPECT_EQ(settings, expected);
  }
}

TEST(HanTableLogic, GridShowsBothUnitsAndEmptyCells) {
  CHanSettei settings;
  qv::HanTableLogic dlg(&settings, 0, 0);
  qv::SheetModel g = Grid(dlg);
  EXPECT_EQ(qv::GetTextStr(g, 1, 4), "コンクリート＋鉄筋");
  EXPECT_DOUBLE_EQ(qv::GetText(g, 2, 4), 24.5);
  EXPECT_DOUBLE_EQ(qv::GetText(g, 3, 4), 2.45);
  EXPECT_EQ(qv::GetTextStr(g, 2, 5), "") << "the sentinel shows as an empty cell";
  EXPECT_EQ(dlg.Title(), "単位体積重量");
}

TEST(HanTableLogic, RestoreDefaultsTouchesOnlyItsTable) {
  CHanSettei settings;
  settings.Juuryo(0, 0).m_name = "edited 0";
  settings.Juuryo(1, 0).m_name = "edited 1";
  settings.Sunpou(0).m_b = 1;
  qv::HanTableLogic dlg(&settings, 1, 0);
  dlg.RestoreDefaults();
  // The grid is filled after the restore because TakeOK reads the cells. One filled earlier would
  // write "edited 1" back.
  qv::SheetModel g = Grid(dlg);
  dlg.TakeOK(g, 1);
  const CHanSettei factory;
  EXPECT_EQ(settings.Juuryo(1, 0), factory.Juuryo(1, 0));
  EXPECT_EQ(settings.Juuryo(0, 0).m_name, "edited 0");
  EXPECT_EQ(settings.Sunpou(0).m_b, 1);
}

TEST(HanTableLogic, PickModeHandsOutTheActiveRowOnly) {
  CHanSettei settings;
  const CHanSettei before = settings;
  qv::HanTableLogic sections(&settings, -1, 1);
  qv::SheetModel g = Grid(sections);
  g.SetText(1, 3, "1");  // not written back in pick mode
  sections.TakeOK(g, 3);
  // Active row 3 is record 2. It is compared with the copy taken at the start, so the "1" typed
  // into the grid must not show in the handed-out section either.
  EXPECT_EQ(sections.SelectedSunpou(), before.Sunpou(2));
  EXPECT_EQ(settings, before);
  qv::HanTableLogic weights(&settings, 1, 1);
  weights.TakeOK(Grid(weights), 8);  // an empty row
  EXPECT_EQ(weights.SelectedJuuryo(), CDataJuuryo());
}

TEST(HanTableLogic, EditedSettingsSurviveTheFile) {
  CHanSettei settings;
  qv::HanTableLogic dlg(&settings, -1, 0);
  qv::SheetModel g = Grid(dlg);
  g.SetText(1, 7, "700");
  g.SetText(4, 7, "特注枠　4.000m×4.000m");
  dlg.TakeOK(g, 1);
  // A real file in the temporary folder. The name holds wide characters, so the trip also checks
  // that the text encoding survives.
  const auto path = std::filesystem::temp_directory_path() / "qv_frame_load_klvHan.sti";
  qv::SaveHanSetteiFile(settings, path);
  CHanSettei read;
  EXPECT_EQ(qv::LoadHanSetteiFile(read, path), qv::HanFileStatus::Loaded);
  // Removed before the last checks. The ones above do not end the test when they fail, so the file
  // goes in that case too.
  std::filesystem::remove(path);
  EXPECT_EQ(read, settings);
  EXPECT_EQ(read.Sunpou(6).m_name, "特注枠　4.000m×4.000m");
  EXPECT_EQ(read.Sunpou(6).m_b, 700);
}

}  // namespace

namespace {

// On a calculation case the load lies on the case's active terrain, not on
// the terrain being edited.
TEST_F(AidFixture, LoadOnACaseLiesOnItsActiveTerrain) {
  AddShape(site, kKindTopograph, "地形2", {CDPoint(0, 5), CDPoint(30, 5)});
  const CShape* caseTerrain = site.GetShape(kKindTopograph, 1);
  // Set after the form was built on the host, and the form must still see it. The second terrain
  // is level at Y 5, so length and height both tell which terrain was used.
  host.activeCaseTerrain = [caseTerrain] { return caseTerrain; };
  Range(10, 20);
  // From X 10 to 20 the edited terrain rises by 10, which makes 14.142. The level one would give
  // 10.
  EXPECT_NEAR(form.Length(), 10.0 * std::sqrt(2.0), 1e-9) << "input screen: the edited terrain";
  rec.caseState = qv::ActiveCaseState::NormalCase;
  // Changing the state alone does not move the load. Apply places it again, now on the case's
  // terrain.
  form.Apply();
  EXPECT_NEAR(form.Length(), 10.0, 1e-9);
  ASSERT_GT(load->GetSize(), 0);
  EXPECT_DOUBLE_EQ(load->Points()[0].y, 5.0);
}

}  // namespace
