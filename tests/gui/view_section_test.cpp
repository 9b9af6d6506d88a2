// The section view in a window: the sample site drawn, zoomed, fitted,
// clicked and printed.  The pictures go to the build folder for a person to
// look at: section_view.png, section_view_zoomed.png, section_print.png and
// section_print.pdf (the screen print through the printing framework's
// printout onto a PDF surface).
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/pagelayout/docx_output.h"
#include "report/base/prn_klv.h"

#include "gui/section_view_fixture.h"

#include <dlfcn.h>

#include <wx/graphics.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/core/data_file.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/command_ids.h"
#include "lib/shell/message_recorder.h"
#include "lib/shell/messages.h"
#include "app/core/model_objects.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/core/picture_settings.h"
#include "app/view/section_picture_window.h"
#include "app/view/view_printing.h"
#include "interchange/ui/cad_export_dlg.h"
#include "lib/shell/modal_driver.h"
#include "lib/picture/picture.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/shell/prompt_recorder.h"

namespace {

namespace fs = std::filesystem;

std::string OutPath(const char* name) { return (fs::path(QV_BINARY_DIR) / name).string(); }

void SavePng(const wxBitmap& bmp, const char* name) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  ASSERT_TRUE(bmp.SaveFile(OutPath(name), wxBITMAP_TYPE_PNG));
}

wxColour PixelAt(const wxBitmap& bmp, qv::Point p) {
  const wxImage img = bmp.ConvertToImage();
  return wxColour(img.GetRed(p.x, p.y), img.GetGreen(p.x, p.y), img.GetBlue(p.x, p.y));
}

class SectionViewWindow : public qvtest::SectionViewTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenSectionView("section view")); }

  void TearDown() override {
    CKLVwinView::SetCoordinateTextSink(nullptr);
    theMouseInput = 0;
    CloseSectionView();
  }

  wxBitmap Render() {
    const wxSize s = view->GetClientSize();
    wxBitmap bmp(s.x, s.y, 24);
    wxMemoryDC dc(bmp);
    view->PaintTo(dc);
    dc.SelectObject(wxNullBitmap);
    return bmp;
  }

  qv::RecordingPrompts prompts;
};

TEST_F(SectionViewWindow, DrawsTheSampleSiteFittedAndZoomed) {
  ASSERT_EQ(view->GetClientSize(), wxSize(800, 600));
  const wxBitmap fitted = Render();
  SavePng(fitted, "section_view.png");
  // The top stratum is filled with its colour where it lies.
  ViewInf& vi = view->GetViewInf();
  const qv::Point inTopSoil = vi.LPtoDP(8, 27.5);
  EXPECT_EQ(PixelAt(fitted, inTopSoil), wxColour(0xE0, 0xC0, 0x80));
  EXPECT_EQ(PixelAt(fitted, {2, 2}), *wxWHITE);

  // Zoom at the window's centre: the scale doubles and the section scrolls.
  const double scale = vi.m_dScale;
  view->OnZoomIn();
  EXPECT_TRUE(view->GetZoomState().armed);
  view->OnLButtonDown({400, 300}, false);
  view->OnLButtonUp({400, 300});
  EXPECT_FALSE(view->GetZoomState().armed);
  EXPECT_TRUE(vi.m_bZoomed);
  EXPECT_DOUBLE_EQ(vi.m_dScale, scale * 2);
  EXPECT_GT(view->GetVirtualSize().x, 800);
  wxTheApp->ProcessIdle();
  SavePng(Render(), "section_view_zoomed.png");

  // A right click while armed cancels the zoom and opens no menu.
  view->OnZoomIn();
  bool menu = false;
  view->OnContextMenu({-1, -1}, [&](const std::vector<qv::MenuEntry>&) { menu = true; });
  EXPECT_FALSE(menu);
  EXPECT_FALSE(view->GetZoomState().armed);

  view->OnZoomOut();
  EXPECT_FALSE(vi.m_bZoomed);
  EXPECT_EQ(view->GetVirtualSize(), view->GetClientSize());
  EXPECT_TRUE(view->CanZoomIn());
}

TEST_F(SectionViewWindow, WheelSizesTheArmedBandAndOtherwiseZoomsAboutThePointer) {
  Render();
  ViewInf& vi = view->GetViewInf();
  auto wheel = [&](int rotation) {
    wxMouseEvent ev(wxEVT_MOUSEWHEEL);
    ev.SetPosition(wxPoint(300, 200));
    ev.m_wheelRotation = rotation;
    ev.m_wheelDelta = 120;
    ev.m_linesPerAction = 3;
    ev.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(ev);
  };
  // Unarmed: a notch away from the user zooms in; the model point under
  // the pointer stays under it.
  const double fitted = vi.m_dScale;
  const CDPoint before = view->ClientToModel({300, 200});
  wheel(120);
  ASSERT_TRUE(vi.m_bZoomed);
  EXPECT_NEAR(vi.m_dScale, fitted * qv::kWheelZoomStep, 1e-9);
  wxTheApp->ProcessIdle();
  const CDPoint after = view->ClientToModel({300, 200});
  EXPECT_NEAR(after.x, before.x, 2 / vi.m_dScale);
  EXPECT_NEAR(after.y, before.y, 2 / vi.m_dScale);
  // An event without rotation (smooth scrolling sends them) keeps the zoom
  // of the section and of the window alike.
  const wxSize zoomedSize = view->GetVirtualSize();
  wheel(0);
  EXPECT_TRUE(vi.m_bZoomed);
  EXPECT_EQ(view->GetVirtualSize(), zoomedSize);
  // Back towards the user past the fitted scale: fitted again.
  wheel(-240);
  EXPECT_FALSE(vi.m_bZoomed);
  EXPECT_EQ(view->GetVirtualSize(), view->GetClientSize());

  // Armed: the wheel only sizes the band, within its limits, and the
  // section neither scrolls nor zooms.
  view->OnZoomIn();
  wheel(120);
  EXPECT_DOUBLE_EQ(view->GetZoomState().ratio, 4.0 * 1.12);
  wheel(120000);
  EXPECT_DOUBLE_EQ(view->GetZoomState().ratio, 20.0);
  EXPECT_FALSE(vi.m_bZoomed);
}

TEST_F(SectionViewWindow, DraggingWhileArmedZoomsToTheDraggedArea) {
  Render();
  ViewInf& vi = view->GetViewInf();
  // The toe of the sample slope, dragged from its lower right to its upper
  // left corner.
  const qv::Point a = vi.LPtoDP(35, 12), b = vi.LPtoDP(55, 22);
  const CDPoint centre = view->ClientToModel({(a.x + b.x) / 2, (a.y + b.y) / 2});
  view->OnZoomIn();
  view->OnLButtonDown(b, false);
  view->OnMouseMove(a, false);
  EXPECT_EQ(view->GetZoomState().band, (qv::Rect{a.x, b.y, b.x, a.y}));
  view->OnLButtonUp(a);
  EXPECT_FALSE(view->GetZoomState().armed);
  ASSERT_TRUE(vi.m_bZoomed);
  wxTheApp->ProcessIdle();
  // The dragged area's centre is now at the window's centre.
  // (Within the few pixels the whole-pixel scroll positions allow.)
  const CDPoint mid = view->ClientToModel({400, 300});
  EXPECT_NEAR(mid.x, centre.x, 4 / vi.m_dScale);
  EXPECT_NEAR(mid.y, centre.y, 4 / vi.m_dScale);
  SavePng(Render(), "section_view_drag_zoomed.png");

  // A second zoom from the zoomed view, by a click at a point: its band's
  // content comes to the window, not the top-left corner of the section.
  const qv::Point click{500, 350};
  const wxSize client = view->GetClientSize();
  const qv::Rect band = qv::ZoomRubberBand(click, {client.x, client.y}, qv::kDefaultZoomRatio);
  const CDPoint corner = view->ClientToModel({band.left, band.top});
  view->OnZoomIn();
  view->OnLButtonDown(click, false);
  view->OnLButtonUp(click);
  wxTheApp->ProcessIdle();
  const CDPoint topLeft = view->ClientToModel({0, 0});
  EXPECT_NEAR(topLeft.x, corner.x, 4 / vi.m_dScale);
  EXPECT_NEAR(topLeft.y, corner.y, 4 / vi.m_dScale);
}

TEST_F(SectionViewWindow, ABoringIsDrawnWithItsWaterLayerSlipAndNameMarks) {
  // A boring in the middle of the sample slope, shown in the view's case.
  auto* boring = static_cast<CSpBoring*>(theConditionList->CreateShape(kKindBoring));
  boring->SetName("B-2");
  boring->m_dX = 35;
  boring->m_dDepth = 14;
  boring->m_dValues[0] = 28;   // collar
  boring->m_dValues[1] = 4;    // water
  boring->m_dValues[2] = 9;    // slip surface
  boring->m_dValues[3] = 2.5;  // stratum boundaries
  boring->m_dValues[4] = 6.5;
  CCase* kase = view->GetCase();
  kase->AdjustDatasize(theConditionList);
  const int index = theConditionList->GetShapeSize(kKindBoring) - 1;
  kase->SetVisible(true, kKindBoring, index);
  const wxBitmap bmp = Render();
  SavePng(bmp, "section_view_boring.png");
  ViewInf& vi = view->GetViewInf();
  const wxImage img = bmp.ConvertToImage();
  auto near = [&](qv::Point p, auto pred) {
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -12; dx <= 12; ++dx)
        if (pred(img.GetRed(p.x + dx, p.y + dy), img.GetGreen(p.x + dx, p.y + dy),
                 img.GetBlue(p.x + dx, p.y + dy)))
          return true;
    return false;
  };
  // Red slip-surface bar at depth 9, blue water mark at depth 4.
  EXPECT_TRUE(near(vi.LPtoDP(35, 19), [](int r, int g, int b) { return r > 180 && g < 60 && b < 60; }));
  EXPECT_TRUE(near(vi.LPtoDP(35, 24), [](int r, int, int b) { return b > 180 && r < 60; }));
  // The hole is white inside, between the layer ticks.
  EXPECT_EQ(PixelAt(bmp, vi.LPtoDP(35, 23)), *wxWHITE);
}

TEST_F(SectionViewWindow, PointInputSendsRoundedPointsAndTheStatusTextFollowsTheMouse) {
  std::vector<std::string> status;
  CKLVwinView::SetCoordinateTextSink([&](const std::string& s) { status.push_back(s); });
  Render();  // a paint fits the transform to the window
  view->OnMouseMove({123, 234}, false);
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].rfind("(X , Y) = (", 0), 0u);

  // The point lives only while it is sent: the stand-in frame copies it.
  std::vector<CDPoint> points;
  {
    qv::MessageRecorder frame;
    frame.answer = [&](const qv::MessageRecorder::Sent& m) -> qv::LRESULT {
      if (m.msg == qv::UM_ADDPOINT && m.wParam) points.push_back(*reinterpret_cast<const CDPoint*>(m.wParam));
      return 0;
    };
    theMouseInput = 1;
    view->OnLButtonDown({123, 234}, false);
  }
  ASSERT_EQ(points.size(), 1u);
  const CDPoint& p = points[0];
  EXPECT_DOUBLE_EQ(std::round(p.x * 1000) / 1000, p.x);
  EXPECT_DOUBLE_EQ(std::round(p.y * 1000) / 1000, p.y);
  const CDPoint raw = view->ClientToModel({123, 234});
  EXPECT_NEAR(p.x, raw.x, 0.0005);
  EXPECT_FALSE(view->IsPanning());

  // Without point input a click selects and starts panning until release.
  theMouseInput = 0;
  view->OnLButtonDown({400, 300}, false);
  EXPECT_TRUE(view->IsPanning());
  view->OnLButtonUp({400, 300});
  EXPECT_FALSE(view->IsPanning());
}

TEST_F(SectionViewWindow, MessagesOpenTheirDialogsOrSayThereIsNothingToShow) {
  // The CAD output of the impounded-water dialog and command 32985 open the
  // CAD save dialog on the view's case.
  int opened = 0;
  qv::ModalDriver<CCadExportDlg>::Set([&](CCadExportDlg& dlg) {
    ++opened;
    EXPECT_EQ(dlg.Builder().m_pCase, view->GetCase());
    return wxID_CANCEL;
  });
  prompts.shown.clear();
  EXPECT_EQ(qv::SendMessage(view, qv::UM_DXFOUTPUT, 0, 0), 0);
  view->RunCommand(qv::ID_DXF_OUTPUT);
  qv::ModalDriver<CCadExportDlg>::Set({});
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(prompts.shown.empty());
  // The result details of the planning library's results say when there is none.
  for (auto [msg, text] :
       {std::pair{qv::UM_SAFETYRATEDIALOG, "表示する計算結果がありません。"},
        std::pair{qv::UM_REPEATPRINTDIALOG, "表示する浸透流解析の計算結果がありません。"}}) {
    prompts.shown.clear();
    EXPECT_EQ(qv::SendMessage(view, msg, 0, 0), 0);
    ASSERT_EQ(prompts.Texts().size(), 1u) << std::hex << msg;
    EXPECT_EQ(prompts.Texts()[0], text);
  }
  for (unsigned msg : {qv::UM_DELETECUTPROJECT, qv::UM_DELETEFILLPROJECT}) {
    theTaisakukou->SetMode(12);
    qv::SendMessage(view, msg, 0, 0);
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  }
}

// The word-processor output of the input data: written where the chooser
// says, nothing when it is cancelled, and the print kind back to 0.
TEST_F(SectionViewWindow, WordOutputWritesTheInputDataOrNothingWhenCancelled) {
  CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
  const std::string path = std::string(QV_BINARY_DIR) + "/reports/input-data-view.docx";
  std::filesystem::create_directories(std::string(QV_BINARY_DIR) + "/reports");
  std::filesystem::remove(path);
  std::string chosen;
  qv::layout::DocxOutput::SetPathChooser([&chosen] { return chosen; });
  view->RunCommand(qv::ID_WORD_INPUT_DATA);  // cancelled
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);
  chosen = path;
  view->RunCommand(qv::ID_WORD_INPUT_DATA);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);
  EXPECT_TRUE(prompts.Texts().empty());
  qv::layout::DocxOutput::SetPathChooser({});
  CPrnKLV::SetTemplateFolderOverride("");
}

TEST_F(SectionViewWindow, CountermeasureCommandWithoutItsDialogSaysSoAndLeavesTheModeIdle) {
  // Two modes stand in for one without a dialog: theirs are taken away for
  // the test and put back after.
  for (int mode : {CTaisakukou::kSoilRemoval, CTaisakukou::kRoadCutFill})
    CTaisakukou::UnregisterModeDialog(mode);
  struct PutBack {
    ~PutBack() { qv::InstallStudyDialogs(); }
  } putBack;
  for (int id : {qv::ID_SOIL_REMOVAL, qv::ID_ROAD_CUT_FILL}) {
    prompts.shown.clear();
    EXPECT_TRUE(view->RunCommand(id));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("この計算はまだ使用できません。"), std::string::npos)
        << prompts.Texts()[0];
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  }
}

TEST_F(SectionViewWindow, SectionPictureWindowShowsTheCaseAndGivesItsSettingsBackOnClose) {
  const qv::PictureSettings saved = thePictureSettings;
  thePictureSettings.cornerX = {1, 2, 3, 4};
  thePictureSettings.param32a = 7;
  // The sample's first case has its terrain active: strata, then lines.
  doc->GetCase()->SetActive(kKindTopograph, 0, true);
  view->OnSectionPicture();
  ASSERT_NE(qv::SectionPictureWindow::Get(), nullptr);
  EXPECT_TRUE(qv::picture::IsWindowOpen());
  EXPECT_EQ(qv::SectionPictureWindow::Get()->GetTitle(), wxString::FromUTF8("イメージ ウィンドウ"));
  ASSERT_FALSE(qv::picture::Objects().empty());
  EXPECT_EQ(qv::picture::Objects()[0].kind, qv::picture::ObjectKind::FillPolygon);
  {
    wxBitmap bmp(800, 560, 24);
    wxMemoryDC dc(bmp);
    {
      qv::WxDC wdc(dc);
      qv::picture::DrawPicture(&wdc, {0, 0, 800, 560});
    }
    dc.SelectObject(wxNullBitmap);
    SavePng(bmp, "section_picture.png");
  }
  // A second command refills the open window.
  const std::size_t count = qv::picture::Objects().size();
  view->OnSectionPicture();
  EXPECT_EQ(qv::picture::Objects().size(), count);

  thePictureSettings = qv::PictureSettings{};
  // The picture's width as the window closes becomes its width setting.
  const int width = qv::SectionPictureWindow::Get()->GetCanvas()->GetClientSize().x;
  qv::SectionPictureWindow::Get()->Close(true);
  wxTheApp->ProcessIdle();
  EXPECT_EQ(qv::SectionPictureWindow::Get(), nullptr);
  EXPECT_FALSE(qv::picture::IsWindowOpen());
  EXPECT_TRUE(qv::picture::Objects().empty());
  EXPECT_EQ(thePictureSettings.cornerX[3], 4);
  EXPECT_EQ(thePictureSettings.param32a, width);
  thePictureSettings = saved;
}

// A print driver that only records what the view hands it.
struct RecordingDriver : CViewPrintDriver {
  std::vector<int>* kinds;
  explicit RecordingDriver(std::vector<int>* k) : kinds(k) {}
  bool PreparePrinting(CKLVwinView& v, CPrintInfo&) override {
    kinds->push_back(v.GetPrintState().picture.printKind);
    return false;  // the print stops here
  }
  void BeginPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void PrintPage(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void EndPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
};

TEST_F(SectionViewWindow, InputDataCommandsPrintKind100AndLeaveZero) {
  // Without a print driver: a message, and the kind goes back to 0.
  CKLVwinView::SetPrintDriver(nullptr);
  EXPECT_TRUE(view->RunCommand(qv::ID_PRINT_INPUT_DATA));
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);

  std::vector<int> kinds;
  CKLVwinView::SetPrintDriver(std::make_unique<RecordingDriver>(&kinds));
  view->RunCommand(qv::ID_PRINT_INPUT_DATA);
  CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
  EXPECT_EQ(kinds, std::vector<int>{100});
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);
}

// A graphics context made on a native cairo context knows no size, and a
// DC on it then clips everything away once its clip is reset; it is given
// the page's size here.
// The size fields are protected: reached through member pointers taken in
// a derived class, applied to the context itself (no cast to a type it is
// not).
struct GraphicsContextSize : wxGraphicsContext {
  static void Set(wxGraphicsContext* gc, double w, double h) {
    gc->*(&GraphicsContextSize::m_width) = w;
    gc->*(&GraphicsContextSize::m_height) = h;
  }
};

// The screen print's printout on a page of A4 landscape at 150 dpi.
void SetUpPage(wxPrintout& p, wxDC& dc) {
  p.SetDC(&dc);
  p.SetPPIScreen(96, 96);
  p.SetPPIPrinter(150, 150);
  p.SetPageSizePixels(1754, 1240);
  p.SetPageSizeMM(297, 210);
  p.SetPaperRectPixels(wxRect(0, 0, 1754, 1240));
}

TEST_F(SectionViewWindow, ScreenPrintFillsThePageAndKeepsTheView) {
  Render();
  const ViewInf before = view->GetViewInf();
  {
    wxBitmap page(1754, 1240, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    qv::ScreenPrintout printout(view);
    SetUpPage(printout, dc);
    ASSERT_TRUE(printout.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    SavePng(page, "section_print.png");
    // The section is centred on the page: its middle holds no white.
    EXPECT_NE(PixelAt(page, {877, 700}), *wxWHITE);
  }
  const ViewInf& after = view->GetViewInf();
  EXPECT_EQ(after.m_dScale, before.m_dScale);
  EXPECT_EQ(after.m_ptRef, before.m_ptRef);
  EXPECT_EQ(after.m_bPrint, before.m_bPrint);
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);

  // The same printout onto a PDF page through cairo, when the library is there.
  void* cairo = dlopen("libcairo.so.2", RTLD_NOW);
  if (!cairo) GTEST_SKIP() << "no cairo library: the print stays a PNG";
  using SurfaceCreate = void* (*)(const char*, double, double);
  auto pdfCreate = reinterpret_cast<SurfaceCreate>(dlsym(cairo, "cairo_pdf_surface_create"));
  auto create = reinterpret_cast<void* (*)(void*)>(dlsym(cairo, "cairo_create"));
  auto scale = reinterpret_cast<void (*)(void*, double, double)>(dlsym(cairo, "cairo_scale"));
  auto destroy = reinterpret_cast<void (*)(void*)>(dlsym(cairo, "cairo_destroy"));
  auto finish = reinterpret_cast<void (*)(void*)>(dlsym(cairo, "cairo_surface_finish"));
  auto surfaceDestroy = reinterpret_cast<void (*)(void*)>(dlsym(cairo, "cairo_surface_destroy"));
  ASSERT_TRUE(pdfCreate && create && scale && destroy && finish && surfaceDestroy);
  const std::string pdf = OutPath("section_print.pdf");
  void* surface = pdfCreate(pdf.c_str(), 842, 595);  // A4 landscape in points
  void* cr = create(surface);
  scale(cr, 72.0 / 150, 72.0 / 150);
  {
    wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    ASSERT_TRUE(gc);
    GraphicsContextSize::Set(gc, 1754, 1240);
    wxGCDC dc(gc);
    qv::ScreenPrintout printout(view);
    SetUpPage(printout, dc);
    ASSERT_TRUE(printout.OnPrintPage(1));
  }
  destroy(cr);
  finish(surface);
  surfaceDestroy(surface);
  dlclose(cairo);
  std::ifstream in(pdf, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(fs::file_size(pdf), 2000u);
}

}  // namespace
