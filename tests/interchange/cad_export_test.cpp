// The section-sheet builder: control preparation order, pens, tables and
// transforms, and its primitives in control mode and on a recording DC.
#include "interchange/cad_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/base/recording_dc.h"
#include "lib/cad/h_zv5gen2.h"

namespace {

// A control that logs the calls it gets.
class RecordingControl : public CH_Zv5Gen2 {
 public:
  // One entry per call, in call order. Each override logs first and then runs the base method, so
  // Drawing() also holds the real result.
  std::vector<std::string> calls;
  // Arguments of the latest AddArc and AddText; a further call overwrites them.
  std::vector<double> arcs, texts;
  void SetDrawingMode(long m) override {
    Log("SetDrawingMode " + std::to_string(m));
    CH_Zv5Gen2::SetDrawingMode(m);
  }
  void ResetDrawing() override {
    Log("ResetDrawing");
    CH_Zv5Gen2::ResetDrawing();
  }
  void SetSheet(short p, short o, double m, double a, double b) override {
    Log("SetSheet " + std::to_string(p) + " " + std::to_string(o) + " " + Num(m));
    CH_Zv5Gen2::SetSheet(p, o, m, a, b);
  }
  void SetBlockPlacement(short m, double a, double b, double c, double d) override {
    Log("SetBlockPlacement " + std::to_string(m));
    CH_Zv5Gen2::SetBlockPlacement(m, a, b, c, d);
  }
  void SetBlockScale(short s) override {
    Log("SetBlockScale " + std::to_string(s));
    CH_Zv5Gen2::SetBlockScale(s);
  }
  void ClearDrawing() override {
    Log("ClearDrawing");
    CH_Zv5Gen2::ClearDrawing();
  }
  // The log leaves out both colours and the dash lengths; colours have to be checked through
  // Drawing(). The base method's pen ID is returned because the exporter stores it.
  short DefinePen(const std::string& l, short t, short w, double mm, long a, long b, short n,
                  const double* d) override {
    Log("DefinePen " + l + " " + std::to_string(t) + " " + std::to_string(w) + " " + Num(mm) + " " +
        std::to_string(n));
    return CH_Zv5Gen2::DefinePen(l, t, w, mm, a, b, n, d);
  }
  void SelectLayer(short l) override {
    Log("SelectLayer " + std::to_string(l));
    CH_Zv5Gen2::SelectLayer(l);
  }
  void SelectPen(short p) override {
    Log("SelectPen " + std::to_string(p));
    CH_Zv5Gen2::SelectPen(p);
  }
  void BeginPolyline() override {
    Log("BeginPolyline");
    CH_Zv5Gen2::BeginPolyline();
  }
  // Coordinates are not logged, so the call list proves the number of vertices but not their
  // positions.
  void AddVertex(double x, double y) override {
    Log("AddVertex");
    CH_Zv5Gen2::AddVertex(x, y);
  }
  void AddArc(double cx, double cy, double r, double a0, double a1) override {
    Log("AddArc");
    arcs = {cx, cy, r, a0, a1};
    CH_Zv5Gen2::AddArc(cx, cy, r, a0, a1);
  }
  void AddText(const std::string& t, double x, double y, double w, double h, double s, double a,
               short al) override {
    Log("AddText " + t);
    texts = {x, y, w, h, s, a, static_cast<double>(al)};
    CH_Zv5Gen2::AddText(t, x, y, w, h, s, a, al);
  }
  void EndEntity() override {
    Log("EndEntity");
    CH_Zv5Gen2::EndEntity();
  }

 private:
  // %g drops trailing zeros, so 1.40 is logged as 1.4 and 20.0 as 20; expected strings have to be
  // written that way.
  static std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  void Log(std::string s) { calls.push_back(std::move(s)); }
};

TEST(CadExport, AttachControlPreparesTheControlInOrderAndKeepsPenIds) {
  CCadExport ex;
  EXPECT_EQ(ex.m_scaleIndex, 3);
  EXPECT_EQ(ex.m_paperIndex, 1);
  RecordingControl c;
  ex.AttachControl(&c);
  const std::vector<std::string> head = {"SetDrawingMode 1",    "ResetDrawing",    "SetSheet 1 1 20",
                                         "SetBlockPlacement 0", "SetBlockScale 1", "ClearDrawing"};
  // Six preparation calls are followed by one DefinePen for each of the 14 pens, 20 in all. The
  // call at index 6 + i therefore defines pen i: index 9 is pen 3 and index 16 is pen 10.
  ASSERT_EQ(c.calls.size(), head.size() + 14);
  EXPECT_EQ(std::vector<std::string>(c.calls.begin(), c.calls.begin() + 6), head);
  EXPECT_EQ(c.calls[6], "DefinePen 0.25黒 0 3 0.25 0");
  EXPECT_EQ(c.calls[9], "DefinePen 0.13黒 2 1 0.13 2");
  EXPECT_EQ(c.calls[14], "DefinePen 0.18青 3 2 0.18 4");
  EXPECT_EQ(c.calls[16], "DefinePen 1.40黄 0 8 1.4 0");
  // The control numbers its pens from 0 in the order of definition, so the stored IDs match the
  // table positions.
  for (short i = 0; i < 14; ++i) EXPECT_EQ(ex.m_penIds[i], i);
  EXPECT_EQ(c.Drawing().pens[4].colourA, 0x0000ffu);  // red as COLORREF
}

TEST(CadExport, TablesFollowThePaperGroupAndTheScale) {
  CCadExport ex;
  struct Case {
    int paper;
    double large, small, margin, titleW;
  };
  // Each case takes a different paper index with its own text heights, margin and title width. The
  // indices are not in order of size: 10 has larger text than 7, and 4 has the smallest here.
  for (const Case& c : {Case{0, 20, 7, 20, 100}, Case{10, 14, 5, 20, 100}, Case{7, 10, 3.5, 10, 70},
                        Case{12, 7, 2.5, 10, 50}, Case{4, 5, 1.8, 10, 35}}) {
    ex.m_paperIndex = c.paper;
    // Left unset because GetSheetFrame fills all three by reference.
    double m, w, h;
    ex.GetSheetFrame(m, w, h);
    EXPECT_EQ(ex.GetLargeTextHeight(), c.large) << c.paper;
    EXPECT_EQ(ex.GetSmallTextHeight(), c.small) << c.paper;
    EXPECT_EQ(m, c.margin) << c.paper;
    EXPECT_EQ(w, c.titleW) << c.paper;
  }
  // The default scale index 3 selects 1:250, and 1000 mm / 250 gives 4 mm of paper per metre.
  EXPECT_DOUBLE_EQ(ex.PaperMmPerMetre(), 4.0);  // 1:250
  ex.m_scales[0] = 300;                         // a free scale in entry 0
  // Index 0 makes the entry just written take effect: 1000 / 300 is about 3.33 mm per metre.
  ex.m_scaleIndex = 0;
  EXPECT_DOUBLE_EQ(ex.PaperMmPerMetre(), 1000.0 / 300);
}

TEST(CadExport, ControlModePassesValuesUnchanged) {
  CCadExport ex;
  RecordingControl c;
  ex.AttachControl(&c);
  // Drops the 20 preparation calls so that the list below holds the primitives alone.
  c.calls.clear();
  ex.FlushPolyline();  // none buffered: an empty polyline
  ex.AddPoint(1, 2);
  ex.FlushPolyline();  // one point: a polyline of one vertex
  // FlushPolyline leaves the points in the buffer, so they have to be cleared before another
  // polyline is started.
  ex.ClearPoints();
  // The start angle is greater than the end angle, an arc across zero; the control must get both
  // as given, without normalising.
  ex.DrawArc(1, 2, 3, 6.1, 0.2);
  ex.DrawText("Ｆｓ", 5, 6, 3.5, 3.5, 0.0, 1.5707963268, 24);
  ex.SelectPen(-1);
  EXPECT_EQ(c.calls,
            (std::vector<std::string>{"BeginPolyline", "EndEntity", "BeginPolyline", "AddVertex", "EndEntity",
                                      "AddArc", "EndEntity", "AddText Ｆｓ", "EndEntity", "SelectPen -1"}));
  EXPECT_EQ(c.arcs, (std::vector<double>{1, 2, 3, 6.1, 0.2}));
  EXPECT_EQ(c.texts, (std::vector<double>{5, 6, 3.5, 3.5, 0.0, 1.5707963268, 24}));
  EXPECT_EQ(ex.PointCount(), 0);
  // Two polylines, the arc and the text make four entities. The empty polyline counts too, while
  // choosing a pen adds none.
  ASSERT_EQ(c.Drawing().entities.size(), 4u);
  EXPECT_TRUE(c.Drawing().entities[0].x.empty());
}

TEST(CadExport, DcModeTransformsTruncatesAndRestoresThePen) {
  CCadExport ex;
  RecordingControl c;
  ex.AttachControl(&c);
  ex.m_layers[0].pen = 5;  // layer 0: red, solid
  // Here 3 is the layer number and 8 its pen. SelectLayer(3) below has to find the entry by that
  // number, since it sits at index 1.
  ex.m_layers[1] = {3, "c", "n", 8};
  qv::RecordingDC dc;
  // Kept to check at the end that EndDCMode gives the DC its earlier pen back.
  const qv::Pen own = dc.GetPen();
  // Model metres at 1:250 (4 mm/m, 400 device units per metre), origin
  // (10, 20), offset (1000, -2000).
  ex.BeginDCMode(dc, 4.0, 10.0, 20.0, 1000.0, -2000.0);
  // HiMetric units are 0.01 mm, so 4 mm per metre becomes 400 units per metre, and y grows upwards
  // as in the model.
  EXPECT_EQ(dc.GetMapMode(), qv::MapMode::HiMetric);
  // 0.00251 m times 400 is 1.004, and with the offset 1001.004, which is cut to 1001.
  EXPECT_EQ(ex.ToDevice(10.00251, 20.0), (qv::Point{1001, -2000}));
  EXPECT_EQ(ex.ToDevice(9.99749, 20.0), (qv::Point{998, -2000}));  // toward zero: 998.996
  ex.SelectPen(-1);                                                // before any layer: layer 0's pen
  EXPECT_EQ(dc.GetPen(), (qv::Pen{qv::PenStyle::Solid, 1, qv::Rgb(255, 0, 0)}));
  c.calls.clear();
  ex.SelectLayer(3);
  EXPECT_EQ(c.calls, std::vector<std::string>{"SelectLayer 3"});  // forwarded in DC mode too
  ex.SelectPen(-1);
  EXPECT_EQ(dc.GetPen(), (qv::Pen{qv::PenStyle::DashDot, 1, qv::Rgb(0, 0, 255)}));
  ex.AddPoint(10, 20);
  ex.FlushPolyline();  // one point: a move only
  EXPECT_EQ(dc.Drawings().size(), 0u);
  EXPECT_EQ(dc.GetCurrentPosition(), (qv::Point{1000, -2000}));
  // The earlier point is still buffered after its flush, so this second one completes a line from
  // (1000, -2000) to (1400, -1600).
  ex.AddPoint(11, 21);
  ex.FlushPolyline();
  ASSERT_EQ(dc.Count(qv::DrawOp::Line), 1u);
  EXPECT_EQ(dc.Find(qv::DrawOp::Line)[0]->points[1], (qv::Point{1400, -1600}));
  ex.DrawArc(10, 20, 1, 0, 3.14159265358979 / 2);
  const auto* arc = dc.Find(qv::DrawOp::Arc).at(0);
  // The radius of 1 m is 400 units around (1000, -2000), which gives the first two points as
  // corners of the bounding box. The third is the start at angle 0, to the right of the centre,
  // and the fourth the end at 90 degrees, above it.
  EXPECT_EQ(arc->points, (std::vector<qv::Point>{{600, -1600}, {1400, -2400}, {1400, -2000}, {1000, -1600}}));
  ex.DrawText("断面", 10, 20, 5, 5, 0.0, 1.5707963268, 6);
  const auto* text = dc.FindText("断面");
  ASSERT_NE(text, nullptr);
  // The font angle is in tenths of a degree and has the opposite sign: 1.5707963268 radians, or 90
  // degrees, becomes -900.
  EXPECT_EQ(text->font().escapement, -900);
  // 5 mm times 100 units gives 500; the 4 mm per metre scale does not enter. The width comes out
  // at half the height.
  EXPECT_EQ(text->font().height, 500);  // paper mm, whatever the scale
  EXPECT_EQ(text->font().width, 250);
  // The alignment is read from the state stored with the drawn text, because the DC itself has
  // gone back to 0 by now.
  EXPECT_EQ(text->state.textAlign, 6u);
  EXPECT_EQ(dc.GetTextAlign(), 0u);  // alignment and font restored
  EXPECT_EQ(dc.GetFont(), qv::Font{});
  ex.EndDCMode();
  EXPECT_EQ(dc.GetPen(), own);
  EXPECT_FALSE(ex.IsDCMode());
}

}  // namespace
