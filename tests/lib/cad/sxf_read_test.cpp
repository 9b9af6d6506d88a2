// SXF input: drawings written as .p21 and .sfc come back entity for entity;
// files written by hand from the public feature definitions (codes in
// quotes, \'...\' strings, forward references, composite figures placed
// turned, scaled and mirrored, escaped and CP932 text) read to the entities
// worked out by hand; and what is not drawn is named in the result's note.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "drawing_compare.h"
#include "lib/base/cp932.h"
#include "lib/cad/cad_file.h"
#include "lib/cad/h_zv5gen2.h"
#include "sample_drawing.h"

namespace {

using qv::cad::Drawing;
using qv::cad::Entity;
using qv::cad::EntityType;
using qv::cad::FileResult;

constexpr double kPi = 3.14159265358979323846;

// The sample section plus what else the writer emits: a colour of its own,
// every line type, several widths, a free paper size, and texts with a
// quote, a backslash and a CP932 character whose second byte is a
// backslash.
void BuildEveryFeature(CH_Zv5Gen2& c, int paper, int orientation) {
  cadtest::SampleDrawing::Build(c);
  c.SetSheet(static_cast<short>(paper), static_cast<short>(orientation), 10.0, 0.0, 0.0);
  c.SetBlockPlacement(0, 0, 0, 0, 0);
  c.SetBlockScale(1);
  for (int t = 0; t < qv::cad::kLineTypeCount; ++t) {
    const short pen = c.DefinePen("p" + std::to_string(t), static_cast<short>(t), 1, 0.13 + 0.11 * t,
                                  qv::cad::ColourRef(18 * t, 52, 86), 0, 0, nullptr);
    c.SelectLayer(static_cast<short>(3 + t));
    c.SelectPen(pen);
    c.BeginPolyline();
    c.AddVertex(-12.25 * t, 7.125);
    c.AddVertex(33.0625, -19.5 + t);
    c.AddVertex(40, 40);
    c.EndEntity();
    c.AddArc(5 * t, -3, 12.5, 1.25 * t, 0.5 - t);
    c.EndEntity();
  }
  c.SelectPen(-1);
  c.AddText("ソ'\\ 地形 O'Neil", -30.5, 60.25, 3.5, 2.5, 0.0, -0.75, 2 | 8 /*right, bottom*/);
  c.EndEntity();
  c.AddText("abc", 1, 2, 2, 2, 0.0, 3.0, 0 /*left, top*/);
  c.EndEntity();
}

TEST(CadSxfRead, EveryWriterFeatureComesBackFromBothForms) {
  struct Paper {
    int paper, orientation;
  } papers[] = {{3, 1}, {7, 0}, {0, 1}};
  for (const Paper& p : papers) {
    CH_Zv5Gen2 w;
    BuildEveryFeature(w, p.paper, p.orientation);
    for (bool comments : {false, true}) {
      SCOPED_TRACE("paper " + std::to_string(p.paper) + (comments ? " .sfc" : " .p21"));
      Drawing d;
      const FileResult r = qv::cad::ReadSxf(qv::cad::WriteSxf(w.Drawing(), "x", comments), "x", d);
      ASSERT_TRUE(r.ok) << r.Message();
      EXPECT_EQ(r.note, "");
      EXPECT_EQ(d.sheet.paper, p.paper);
      EXPECT_EQ(d.sheet.orientation, p.orientation);
      cadtest::ExpectSameEntities(w.Drawing(), d, 1e-6, cadtest::SxfAlign);
    }
  }
}

// ---- files written by hand --------------------------------------------------

struct Expect {
  EntityType type = EntityType::Polyline;
  std::string layer;
  std::uint32_t colour = 0;
  int lineType = 0;
  double width = 0.13;
  std::vector<double> xy;  // polyline points (x, y, x, y, ...); flattened curves: the first and last
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
  std::string text;
  double tx = 0, ty = 0, height = 0, charWidth = 0, angle = 0;
  unsigned align = 0;
  std::function<void(const Entity&)> more;
};

Expect Pen(EntityType type, std::string layer, std::uint32_t colour, int lineType, double width) {
  Expect e;
  e.type = type, e.layer = std::move(layer), e.colour = colour, e.lineType = lineType, e.width = width;
  return e;
}
Expect Poly(std::string layer, std::uint32_t colour, int type, double width, std::vector<double> xy,
            std::function<void(const Entity&)> more = {}) {
  Expect e = Pen(EntityType::Polyline, std::move(layer), colour, type, width);
  e.xy = std::move(xy);
  e.more = std::move(more);
  return e;
}
Expect ArcOf(std::string layer, std::uint32_t colour, int type, double width, double cx, double cy, double r,
             double a0, double a1) {
  Expect e = Pen(EntityType::Arc, std::move(layer), colour, type, width);
  e.cx = cx, e.cy = cy, e.r = r, e.a0 = a0, e.a1 = a1;
  return e;
}
Expect TextOf(std::string layer, std::uint32_t colour, std::string text, double tx, double ty, double h,
              double w, double angle, unsigned align) {
  Expect e = Pen(EntityType::Text, std::move(layer), colour, 0, 0.13);
  e.text = std::move(text);
  e.tx = tx, e.ty = ty, e.height = h, e.charWidth = w, e.angle = angle, e.align = align;
  return e;
}

void ExpectEntities(const Drawing& d, const std::vector<Expect>& want) {
  ASSERT_EQ(d.entities.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("entity " + std::to_string(i));
    const Entity& e = d.entities[i];
    const Expect& w = want[i];
    ASSERT_EQ(e.type, w.type);
    EXPECT_EQ(d.layers[static_cast<std::size_t>(e.layer)].name, w.layer);
    const qv::cad::Pen* pen = d.PenOf(e);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->colourA, w.colour);
    if (w.type != EntityType::Text) {
      EXPECT_EQ(pen->lineType, w.lineType);
      EXPECT_NEAR(pen->widthMm, w.width, 1e-12);
    }
    if (w.type == EntityType::Polyline) {
      ASSERT_GE(e.x.size() * 2, w.xy.size());
      if (!w.more) {
        ASSERT_EQ(e.x.size() * 2, w.xy.size());
      }
      const std::size_t n = w.xy.size() / 2;
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = w.more && k + 1 == n ? e.x.size() - 1 : k;  // flattened: first and last
        EXPECT_NEAR(e.x[at], w.xy[2 * k], 1e-9) << k;
        EXPECT_NEAR(e.y[at], w.xy[2 * k + 1], 1e-9) << k;
      }
      if (w.more) w.more(e);
    } else if (w.type == EntityType::Arc) {
      EXPECT_NEAR(e.cx, w.cx, 1e-9);
      EXPECT_NEAR(e.cy, w.cy, 1e-9);
      EXPECT_NEAR(e.radius, w.r, 1e-9);
      EXPECT_NEAR(e.start, w.a0, 1e-12);
      EXPECT_NEAR(e.end, w.a1, 1e-12);
    } else {
      EXPECT_EQ(e.text, w.text);
      EXPECT_NEAR(e.tx, w.tx, 1e-9);
      EXPECT_NEAR(e.ty, w.ty, 1e-9);
      EXPECT_NEAR(e.height, w.height, 1e-9);
      EXPECT_NEAR(e.width, w.charWidth, 1e-9);
      EXPECT_NEAR(e.angle, w.angle, 1e-12);
      EXPECT_EQ(e.align, w.align);
    }
  }
}

// Every vertex on the ellipse, and every chord's middle within 0.01 mm of it.
std::function<void(const Entity&)> OnEllipse(double cx, double cy, double rx, double ry, double rot) {
  return [=](const Entity& e) {
    auto level = [&](double x, double y) {
      const double u = (x - cx) * std::cos(rot) + (y - cy) * std::sin(rot);
      const double v = -(x - cx) * std::sin(rot) + (y - cy) * std::cos(rot);
      return u * u / (rx * rx) + v * v / (ry * ry);
    };
    ASSERT_GE(e.x.size(), 16u);
    for (std::size_t i = 0; i < e.x.size(); ++i) EXPECT_NEAR(level(e.x[i], e.y[i]), 1.0, 1e-12);
    for (std::size_t i = 0; i + 1 < e.x.size(); ++i) {
      // A point d inside the ellipse lies about 2 d / r below level 1.
      EXPECT_LT(1.0 - level((e.x[i] + e.x[i + 1]) / 2, (e.y[i] + e.y[i + 1]) / 2),
                2 * 0.01 / std::max(rx, ry));
    }
  };
}

const char* kHeader =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
    "FILE_NAME('hand','2024-05-01T09:00:00',('技術者'),('建設会社'),'SCADEC_API_Ver3.30','hand','');\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";

// Feature comments as civil-engineering CAD write them: codes in quotes,
// strings in \'...\', the sheet last, composite figures before their
// sfig_org_feature.
std::string Sfc(std::initializer_list<const char*> features) {
  std::string text = kHeader;
  int id = 10;
  for (const char* f : features) {
    text += "/*SXF\n#" + std::to_string(id) + " = " + f + "\nSXF*/\n";
    id += 10;
  }
  return qv::Utf8ToCp932(text + "ENDSEC;\nEND-ISO-10303-21;\n");
}

constexpr std::uint32_t kBlack = 0, kRed = qv::cad::ColourRef(255, 0, 0),
                        kBlue = qv::cad::ColourRef(0, 0, 255);

TEST(CadSxfRead, HandWrittenFilesGiveTheEntitiesWorkedOutByHand) {
  // A3 landscape: the origin moves by (-210, -148.5).
  const std::string sfc = Sfc({
      "layer_feature(\\'地形\\','1')",
      "layer_feature(\\'注記\\','1')",
      "pre_defined_colour_feature(\\'red\\')",
      "user_defined_colour_feature('10','20','30')",
      "pre_defined_font_feature(\\'dashed\\')",
      "width_feature('0.25')",
      "width_feature('0.3')",
      "text_font_feature(\\'ＭＳ ゴシック\\')",
      // The figure MARK: a line without a layer and an arc on 注記.
      "line_feature('0','1','1','1','0.0','0.0','10.0','0.0')",
      "arc_feature('2','1','1','1','0.0','0.0','5.0','1','0.0','90.0')",
      "sfig_org_feature(\\'MARK\\','4')",
      // The sheet: a line split over two lines of the file, a circle in a
      // user colour, line type and width, an ellipse turned 90°, MARK placed
      // turned 90° at twice its size and mirrored, and a text.
      "line_feature('1','2','1','3','10.0','20.0','110.0',\n'20.0')",
      "circle_feature('1','17','2','10','50.0','60.0','5.0')",
      "polyline_feature('1','4','1','1','3','(0,10.5,21)','(0,5,0)')",
      "ellipse_feature('2','1','1','1','100.0','100.0','20.0','10.0','90.0')",
      "sfig_locate_feature('1',\\'MARK\\','100.0','50.0','90.0','2.0','2.0')",
      "sfig_locate_feature('2',\\'MARK\\','300.0','200.0','0.0','1.0','-1.0')",
      "text_string_feature('2','1','1',\\'ソ地形 A\\','20.0','30.0','5.0','20.0','0.0','90.0','0.0','5','1')",
      "drawing_sheet_feature(\\'断面\\','3','1','0','0')",
  });
  const std::uint32_t user = qv::cad::ColourRef(10, 20, 30);
  const std::vector<Expect> sfcWant = {
      Poly("地形", kRed, 0, 0.25, {-200, -128.5, -100, -128.5}),
      ArcOf("地形", user, 1, 0.3, -160, -88.5, 5, 0, 2 * kPi),
      Poly("地形", kBlue, 0, 0.13, {-210, -148.5, -199.5, -143.5, -189, -148.5}),
      Poly("注記", kBlack, 0, 0.13, {-110, -28.5, -110, -28.5}, OnEllipse(-110, -48.5, 20, 10, kPi / 2)),
      Poly("地形", kBlack, 0, 0.13, {-110, -98.5, -110, -78.5}),
      ArcOf("注記", kBlack, 0, 0.13, -110, -98.5, 10, kPi / 2, kPi),
      Poly("注記", kBlack, 0, 0.13, {90, 51.5, 100, 51.5}),
      ArcOf("注記", kBlack, 0, 0.13, 90, 51.5, 5, -kPi / 2, 0),
      // 8 CP932 bytes: 4 full-width characters of 5 mm in 20 mm.
      TextOf("注記", kBlack, "ソ地形 A", -190, -118.5, 5, 5, kPi / 2, 6 | 24),
  };

  // Instances with references, upper case and out of order, a comment, an
  // instance over two lines, ISO escapes; a free sheet of 200 x 100 mm
  // (origin moved by (-100, -50)), a clockwise elliptic arc with equal
  // radii, a spline and a clothoid.
  const std::string p21 =
      std::string(kHeader) +
      "/* written by hand */\n"
      "#1=LINE_FEATURE(#30,#20,#40,#50,1.5,2.5,\n  3.5,4.5);\n"
      "#2=TEXT_STRING_FEATURE(#30,#20,#60,'\\X2\\5730\\X0\\''s \\\\ \\S\\a',50.,60.,4.,8.,0.,0.,0.,1,1);\n"
      "#3=ELLIPSE_ARC_FEATURE(#30,#20,#40,#50,100.,50.,10.,10.,0,0.,0.,90.);\n"
      "#4=SPLINE_FEATURE(#30,#20,#40,#50,0,4,(0.,0.,10.,10.),(0.,10.,10.,0.));\n"
      "#5=CLOTHOID_FEATURE(#30,#20,#40,#50,100.,50.,10.,1,90.,0.,10.);\n"
      "#10=DRAWING_SHEET_FEATURE('S',9,1,200.,100.);\n"
      "#20=PRE_DEFINED_COLOUR_FEATURE('blue');\n"
      "#30=LAYER_FEATURE('L1',1);\n"
      "#40=PRE_DEFINED_FONT_FEATURE('chain');\n"
      "#50=WIDTH_FEATURE(0.5);\n"
      "#60=TEXT_FONT_FEATURE('Gothic');\n"
      "ENDSEC;\nEND-ISO-10303-21;\n";
  const std::vector<Expect> p21Want = {
      Poly("L1", kBlue, 3, 0.5, {-98.5, -47.5, -96.5, -45.5}),
      // "地's \ á": 8 CP932 bytes (á, which CP932 lacks, as one) in 8 mm.
      TextOf("L1", kBlue, "地's \\ \u00e1", -50, 10, 4, 2, 0, 8),
      ArcOf("L1", kBlue, 3, 0.5, 0, 0, 10, kPi / 2, 2 * kPi),
      Poly("L1", kBlue, 3, 0.5, {-100, -50, -90, -50},
           [](const Entity& e) {
             double top = -1e9;
             for (double y : e.y) top = std::max(top, y);
             EXPECT_NEAR(top, -42.5, 0.01);  // the curve's highest point, at t = 0.5
           }),
      // A = 10 to L = 10: the Fresnel integrals give (9.7528768820,
      // 1.6371404738),
      // turned 90°.
      Poly("L1", kBlue, 3, 0.5, {0, 0, -1.6371404738, 9.7528768820},
           [](const Entity& e) { ASSERT_GE(e.x.size(), 4u); }),
  };

  struct Row {
    const char* name;
    std::string text;
    std::vector<Expect> want;
    int paper, orientation;
  } rows[] = {{"hand.sfc", sfc, sfcWant, 3, 1}, {"hand.p21", p21, p21Want, 4, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Drawing d;
    const FileResult r = qv::cad::ReadSxf(row.text, row.name, d);
    ASSERT_TRUE(r.ok) << r.Message();
    EXPECT_EQ(d.sheet.paper, row.paper);
    EXPECT_EQ(d.sheet.orientation, row.orientation);
    ExpectEntities(d, row.want);
  }
}

TEST(CadSxfRead, WhatIsNotDrawnIsCountedAndNamedInTheNote) {
  const std::string sfc = Sfc({
      "layer_feature(\\'L\\','1')",
      "layer_feature(\\'H\\','1')",
      // Two outlines: one shown (its curves carry no layer: the hatch's),
      // one only bounding the hatch.
      "polyline_feature('0','0','0','0','4','(0,10,10,0)','(0,0,10,0)')",
      "composite_curve_org_feature('2','1','1','1')",
      "line_feature('0','0','0','0','0','0','5','5')",
      "composite_curve_org_feature('1','1','1','0')",
      "fill_area_style_colour_feature('2','3','1','1','(2)')",
      "externally_defined_symbol_feature('1','1','1',\\'arrow\\','0','0','0','1')",
      "point_marker_feature('1','1','5.0','6.0','1','0.0','1.0')",
      "line_feature('0','1','1','1','0','0','1','1')",
      "mystery_feature('1')",
      "mystery_feature('2')",
      "drawing_sheet_feature(\\'S\\','9','1','100','100')",
  });
  Drawing d;
  const FileResult r = qv::cad::ReadSxf(sfc, "note.sfc", d);
  ASSERT_TRUE(r.ok) << r.Message();
  ASSERT_EQ(d.entities.size(), 2u);
  EXPECT_EQ(d.layers[static_cast<std::size_t>(d.entities[0].layer)].name, "H");  // the shown outline
  EXPECT_EQ(d.PenOf(d.entities[0])->colourA, qv::cad::ColourRef(255, 0, 0));
  EXPECT_EQ(d.entities[0].x, (std::vector<double>{-50, -40, -40, -50}));
  EXPECT_EQ(d.entities[1].x, (std::vector<double>{-45}));  // the point marker
  for (const char* part : {"mystery_feature 2 個", "externally_defined_symbol_feature) 1 個",
                           "fill_area_style_colour_feature) 1 個",
                           "表示しない複合曲線 (ハッチングの境界) 1 個", "画層のない図形 1 個"}) {
    EXPECT_NE(r.note.find(part), std::string::npos) << part << "\n" << r.note;
  }
  EXPECT_EQ(r.Message(), r.note);
}

}  // namespace
