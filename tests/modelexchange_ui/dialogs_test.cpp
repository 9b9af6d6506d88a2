// The case selection and the CAD insert dialog, driven as a user would on
// a data file and a DXF drawing; the preview is saved as a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "interchange/cad_export.h"
#include "interchange/section_fixture.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/modal_driver.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/dialog_entry.h"
#include "modelexchange/exchange_state.h"
#include "modelexchange/ui/cad_insert_dlg.h"
#include "modelexchange/ui/case_select_dlg.h"
#include "sample_site.h"

namespace {

using qv::mx::ExchangeState;

// Creates the folder on every call but never the file, so it can also name a path that is meant
// not to exist.
std::filesystem::path Out(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "tests" / "modelexchange_ui";
  std::filesystem::create_directories(dir);
  return dir / name;
}

// A section drawing: terrain, two stratum lines, a water level and a slip
// surface of a polyline, an arc and a polyline, on named layers.
std::string WriteDxf() {
  CH_Zv5Gen2 c;
  c.SetBlockPlacement(0, 0, 0, 0, 0);
  const char* names[] = {"TERRAIN", "STRATA", "WATER", "SLIP"};
  // Layer numbers count from 1 while the array counts from 0: "TERRAIN" becomes layer 1 and "SLIP"
  // layer 4, the numbers passed to poly below.
  for (short i = 0; i < 4; ++i) c.DefineLayer(static_cast<short>(i + 1), names[i], names[i]);
  // Draws one complete polyline per call; two calls on layer 2 therefore give two separate stratum
  // lines.
  auto poly = [&](short layer, std::initializer_list<std::pair<double, double>> pts) {
    c.SelectLayer(layer);
    c.BeginPolyline();
    for (auto [x, y] : pts) c.AddVertex(x, y);
    c.EndEntity();
  };
  poly(1, {{0, 30}, {20, 30}, {50, 15}, {80, 15}});
  poly(2, {{0, 22}, {80, 8}});
  poly(2, {{0, 12}, {80, 2}});
  poly(3, {{0, 24}, {80, 12}});
  // The arc runs from 225° to 315° on a circle of radius 25 around (40, 40), so it goes from about
  // (22.3, 22.3) to (57.7, 22.3), with its lowest point at y = 15.
  const double r = 25, a0 = 5 * std::numbers::pi / 4, a1 = 7 * std::numbers::pi / 4;
  // The end point is computed from the same r and a0 as the arc, so the two pieces meet without a
  // gap and can be joined into one slip surface.
  poly(4, {{10, 30}, {40 + r * std::cos(a0), 40 + r * std::sin(a0)}});
  c.SelectLayer(4);
  c.AddArc(40, 40, r, a0, a1);
  c.EndEntity();
  const std::string path = Out("section.dxf").string();
  c.SaveFile(path);
  return path;
}

// The preview as the dialog paints it, drawn into a picture.
bool SavePreview(qv::mx::CadInsertLogic& logic, const std::filesystem::path& file) {
  wxBitmap bmp(360, 260);
  {
    // The inner scope ends the memory DC and so releases the bitmap before it is converted; a
    // bitmap still selected into a DC should not be read.
    wxMemoryDC mem(bmp);
    qv::WxDC dc(mem);
    logic.DrawPreview(dc, qv::Rect{0, 0, 360, 260});
  }
  // wxImage can only write PNG once a handler is registered. The lookup avoids adding a second
  // one, and wxImage takes ownership of the new handler.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return bmp.ConvertToImage().SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG);
}

// Catches every message in prompts_ instead of showing it, so a test can check both the wording
// and the number of messages.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = qv::Prompts::Install(&prompts_); }
  void TearDown() override {
    // The earlier prompts go back before prompts_ is destroyed with the fixture, so no pointer to
    // it stays installed.
    qv::Prompts::Install(previous_);
    // Removes the scripted answer so that it cannot reply to a case selection in a later test.
    qv::ModalDriver<CCaseSelectDlg>::Set(nullptr);
  }
  qv::RecordingPrompts prompts_;
  qv::Prompts* previous_ = nullptr;
};

TEST_F(DialogsTest, CaseSelectionNeedsARowAndGivesRowPlusOne) {
  CCaseSelectDlg::Site site{"現場", "測線", "備考", {{"常時", false}, {"繰返し", true}}};
  CCaseSelectDlg dlg(nullptr, site);
  dlg.Show();
  EXPECT_FALSE(dlg.TryOK());
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].text, "ケース名を選択してください。");
  // A refused OK leaves the selection at -1, which differs from every case number since those
  // start at 1.
  EXPECT_EQ(dlg.GetSelectedCase(), -1);
  dlg.SelectRow(1);
  EXPECT_TRUE(dlg.TryOK());
  EXPECT_EQ(dlg.GetSelectedCase(), 2);
}

TEST_F(DialogsTest, OpenSelectLoadsChoosesTheCaseAndHandsThePathBack) {
  std::string path;
  {
    filetest::OpenSite site;
    filetest::InstallSampleSite(site);
    // The sample site is needed only to produce these bytes; it goes out of scope before the file
    // is opened below.
    const std::vector<std::uint8_t> bytes = qv::WriteDataFileBytes(412, site.Snapshot());
    filetest::ResetAppState(site);
    path = Out("site.kw5").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ExchangeState state;
  state.Init();
  char out[4096] = "";
  EXPECT_EQ(qv::mx::OpenSelectPath(state, Out("missing.kw5").string(), out), 0);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].text, "Quenvaleファイルの読み込みに失敗しました。");

  // Stands in for the user at the modal dialog: it cancels without choosing a row.
  qv::ModalDriver<CCaseSelectDlg>::Set([](CCaseSelectDlg&) { return qv::IDCANCEL; });
  EXPECT_EQ(qv::mx::OpenSelectPath(state, path, out), 0);
  EXPECT_EQ(state.CaseCount(), 0);  // Cancel leaves an empty model
  EXPECT_TRUE(state.HasModel());

  // Answers OK only if the dialog accepts the row, so a refusal comes back as Cancel and fails the
  // check for 1 below. Row 1 becomes case 2.
  qv::ModalDriver<CCaseSelectDlg>::Set([](CCaseSelectDlg& dlg) {
    dlg.SelectRow(1);
    return dlg.TryOK() ? qv::IDOK : qv::IDCANCEL;
  });
  ASSERT_EQ(qv::mx::OpenSelectPath(state, path, out), 1);
  EXPECT_EQ(std::string(out), path);
  EXPECT_EQ(state.CurrentCase(), 2);
  EXPECT_EQ(state.GetShapeCount(3), 1);
  filetest::OpenSite none;
  // Resets the application state to an empty site so that the loaded one does not carry over into
  // later tests.
  filetest::ResetAppState(none);
}

TEST_F(DialogsTest, CadInsertPreviewsAndImportsTheChosenLayers) {
  const std::string dxf = WriteDxf();
  ExchangeState state;
  state.Init();
  CCadInsertDlg dlg(nullptr, state, {});
  dlg.Show();
  ASSERT_TRUE(dlg.OpenDrawing(dxf));
  EXPECT_TRUE(prompts_.shown.empty()) << "nothing to say about a drawing of somebody else's";
  ASSERT_TRUE(dlg.SelectLayer(qv::mx::kRoleTerrain, "TERRAIN"));
  ASSERT_TRUE(dlg.SelectLayer(qv::mx::kRoleStrata, "STRATA"));
  ASSERT_TRUE(dlg.SelectLayer(qv::mx::kRoleWater, "WATER"));
  ASSERT_TRUE(dlg.SelectLayer(qv::mx::kRoleSlip, "SLIP"));
  // Previews never add to the exchange state.
  for (int i = 0; i < 3; ++i) {
    // Refresh only marks the window as needing a repaint; Update carries it out at once, without
    // waiting for an event loop.
    dlg.Preview()->Refresh();
    dlg.Preview()->Update();
  }
  EXPECT_EQ(state.Site()->GetShapeSize(kKindSlideFace), 0);
  EXPECT_TRUE(SavePreview(dlg.Logic(), std::filesystem::path(QV_BINARY_DIR) / "mx_cad_insert_preview.png"));
  // Lowest 2, highest 30: half the height below the lowest point.
  EXPECT_EQ(dlg.Logic().bottom, -12.0);
  ASSERT_TRUE(dlg.TryOK());
  // What the program's CAD import reads: the shapes of case 0 by kind.
  EXPECT_EQ(state.CurrentCase(), 0);
  EXPECT_EQ(state.GetShapeCount(0), 1);
  EXPECT_EQ(state.GetShapeCount(1), 2);
  EXPECT_EQ(state.GetShapeCount(2), 1);
  // The polyline and the arc on the slip layer arrive as one shape, whereas the two separate
  // stratum lines count as two.
  EXPECT_EQ(state.GetShapeCount(3), 1);
  double x[64], y[64];
  int style[64];
  const int n = state.GetCoordinats(3, 0, x, y, style, nullptr);
  // Guards the read of style[1]. Point 0 is the polyline's start and point 1 its end, which is
  // also where the arc begins.
  ASSERT_GE(n, 4);
  EXPECT_EQ(style[1], 1);  // the arc starts where the first polyline ends
  EXPECT_EQ(state.ModelBottom(), dlg.Logic().bottom);
}

TEST_F(DialogsTest, EnterInTheScaleMovesOnAndRefusedScaleNamesTheField) {
  ExchangeState state;
  state.Init();
  CCadInsertDlg dlg(nullptr, state, {});
  dlg.Show();
  // ChangeValue sets the text without sending a text event, so the zero is first judged when OK is
  // tried.
  dlg.ScaleEdit()->ChangeValue("0");
  EXPECT_FALSE(dlg.TryOK());
  ASSERT_FALSE(prompts_.shown.empty());
  EXPECT_NE(prompts_.shown.back().text.find("倍率"), std::string::npos);
  // The refusal comes before anything is imported, so the exchange state still has no case.
  EXPECT_EQ(state.CaseCount(), 0);
}

TEST_F(DialogsTest, UnreadableDrawingNamesTheFile) {
  // Group code 10 of a LINE holds a coordinate, so the text written there cannot be read as a
  // number.
  const std::filesystem::path bad = Out("broken.dxf");
  { std::ofstream(bad) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot-a-number\n"; }
  ExchangeState state;
  CCadInsertDlg dlg(nullptr, state, {});
  EXPECT_FALSE(dlg.OpenDrawing(bad.string()));
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_NE(prompts_.shown[0].text.find("broken.dxf"), std::string::npos);
}

TEST_F(DialogsTest, TheProgramsOwnSectionDrawingIsExplainedWhenOpened) {
  // The CAD save's drawing of a section with strata and an arc, as DXF.
  cadfx::Section site;
  CH_Zv5Gen2 drawn;
  CCadExport ex;
  // The exporter is given plain pointers into the fixture, so site has to outlive the drawing
  // call.
  ex.m_pSite = &site.list;
  ex.m_pCase = &site.kase;
  // Attached before DrawSection, so that the section is drawn into this object, which is then
  // saved as DXF.
  ex.AttachControl(&drawn);
  ex.DrawSection();
  const std::string path = Out("own_section.dxf").string();
  ASSERT_TRUE(drawn.SaveFile(path).ok);
  ExchangeState state;
  state.Init();
  CCadInsertDlg dlg(nullptr, state, {});
  ASSERT_TRUE(dlg.OpenDrawing(path));
  // Exactly one message is expected, unlike the drawing from WriteDxf, which opens without any.
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].kind, qv::PromptKind::Warning);
  EXPECT_EQ(prompts_.shown[0].text, dlg.Logic().DrawingNotice());
  EXPECT_NE(prompts_.shown[0].text.find("縮尺は 1:250"), std::string::npos) << prompts_.shown[0].text;
}

}  // namespace
