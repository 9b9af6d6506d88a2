// The viewer shows a built drawing (screenshot to the build folder), and the
// section-sheet builder renders in DC mode onto a bitmap of an A3 sheet.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "gui/gui_screenshot.h"
#include "interchange/cad_export.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/cad/ui/cad_view.h"
#include "lib/cad/cad_drawing.h"
#include "lib/cad/cad_render.h"
#include "lib/cad/cad_file.h"
#include "../cad/sample_drawing.h"

namespace {

struct Pixels {
  int red = 0, dark = 0;
};

Pixels Count(const wxImage& img) {
  Pixels p;
  for (int y = 0; y < img.GetHeight(); ++y) {
    for (int x = 0; x < img.GetWidth(); ++x) {
      const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
      if (r > 200 && g < 80 && b < 80) ++p.red;
      if (r < 80 && g < 80 && b < 80) ++p.dark;
    }
  }
  return p;
}

TEST(CadView, ShowsTheDrawingFittedToTheSheet) {
  CH_Zv5Gen2 control;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "CAD", wxDefaultPosition, wxSize(1000, 740));
  auto* view = new CCadView(frame, wxID_ANY, control, wxSize(980, 700));
  frame->Show();
  cadtest::SampleDrawing::Build(control);
  control.Redraw();
  wxYield();
  view->Update();
  ASSERT_TRUE(qvtest::SaveClientPng(view, "cad_viewer.png"));
  wxImage img(wxString::FromUTF8(std::string(QV_BINARY_DIR) + "/cad_viewer.png"));
  ASSERT_TRUE(img.IsOk());
  const Pixels p = Count(img);
  EXPECT_GT(p.red, 50);    // the red slip arcs
  EXPECT_GT(p.dark, 500);  // frame, lines and texts
  // The sheet centre is white, the corner grey ground.
  EXPECT_EQ(img.GetRed(5, 5), 160);
  frame->Destroy();
  wxYield();
}

TEST(CadView, SectionSheetBuilderDrawsOnAnA3DeviceContext) {
  // A3 landscape at 4 pixels per mm; MM_HIMETRIC has y up from the top-left
  // corner, so the sheet centre sits at (21000, -14850).
  wxBitmap bmp(1680, 1188);
  wxMemoryDC mem(bmp);
  mem.SetBackground(*wxWHITE_BRUSH);
  mem.Clear();
  qv::DeviceCaps caps;
  caps.ppiX = caps.ppiY = 101.6;
  caps.pagePixels = {1680, 1188};
  CH_Zv5Gen2 control;
  {
    qv::WxDC dc(mem, caps, true);
    CCadExport ex;
    ex.m_paperIndex = 3;
    for (int i = 0; i < 3; ++i)
      ex.m_layers[i] = {static_cast<short>(i), "c", "n", static_cast<short>(i == 1 ? 4 : 0)};
    ex.AttachControl(&control);
    ex.BeginDCMode(dc, 1.0, 0.0, 0.0, 21000.0, -14850.0);
    ex.SelectLayer(0);
    ex.SelectPen(-1);
    for (auto [x, y] :
         {std::pair{-200.0, -138.0}, {200.0, -138.0}, {200.0, 138.0}, {-200.0, 138.0}, {-200.0, -138.0}}) {
      ex.AddPoint(x, y);
    }
    ex.FlushPolyline();
    ex.ClearPoints();
    ex.DrawText("安定計算断面図 1:250", 0, 125, ex.GetLargeTextHeight(), ex.GetLargeTextHeight(), 0.0, 0.0,
                6);
    ex.DrawText("標高 (m)", -180, 0, 3.5, 3.5, 0.0, 1.5707963268, 24);
    ex.EndDCMode();
    // The section in model metres at 1:250 around model (50, 20).
    ex.BeginDCMode(dc, ex.PaperMmPerMetre(), 50.0, 20.0, 21000.0, -14850.0);
    ex.SelectLayer(0);
    ex.SelectPen(-1);
    for (auto [x, y] : {std::pair{0.0, 10.0}, {30.0, 10.0}, {60.0, 30.0}, {100.0, 30.0}}) ex.AddPoint(x, y);
    ex.FlushPolyline();
    ex.ClearPoints();
    ex.SelectLayer(1);
    ex.SelectPen(-1);
    ex.DrawArc(40.0, 45.0, 30.0, 4.2, 5.9);
    ex.EndDCMode();
  }  // the qv::WxDC goes before the bitmap leaves the memory DC
  mem.SelectObject(wxNullBitmap);
  wxImage img = bmp.ConvertToImage();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  ASSERT_TRUE(
      img.SaveFile(wxString::FromUTF8(std::string(QV_BINARY_DIR) + "/cad_dc_render.png"), wxBITMAP_TYPE_PNG));
  const Pixels p = Count(img);
  EXPECT_GT(p.red, 100);
  EXPECT_GT(p.dark, 1000);
  // The frame's left edge: x = -200 mm -> pixel 40.
  int darkOnEdge = 0;
  for (int y = 100; y < 1000; ++y)
    darkOnEdge += img.GetRed(40, y) < 80 || img.GetRed(41, y) < 80 || img.GetRed(39, y) < 80;
  EXPECT_GT(darkOnEdge, 800);
}

}  // namespace
