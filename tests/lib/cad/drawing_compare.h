#pragma once
// A drawing as a drawing file carries it, for comparing what was written
// with what was read back: each polyline, arc and text in sheet mm with its
// layer's name and its pen's colour, line type and width.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lib/cad/cad_drawing.h"

namespace cadtest {

struct Carried {
  qv::cad::Entity e;  // sheet mm, block 0
  std::string layer;
  std::uint32_t colour = 0;
  int lineType = 0;
  double width = 0.13;
};

inline std::vector<Carried> CarriedEntities(const qv::cad::Drawing& d) {
  std::vector<Carried> out;
  for (const qv::cad::Entity& stored : d.entities) {
    if (stored.type == qv::cad::EntityType::Other) continue;
    if (stored.type == qv::cad::EntityType::Polyline && stored.x.empty()) continue;
    Carried c;
    c.e = d.ToSheet(stored);
    const std::string& name = d.layers[static_cast<std::size_t>(stored.layer)].name;
    c.layer = name.empty() ? std::to_string(stored.layer) : name;
    if (const qv::cad::Pen* p = d.PenOf(stored)) {
      c.colour = p->colourA;
      c.lineType = p->lineType;
      c.width = p->widthMm;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// The entities of `read` are those of `written` within `tol` mm; text
// alignment as `align` maps the written flags.
template <typename AlignMap>
void ExpectSameEntities(const qv::cad::Drawing& written, const qv::cad::Drawing& read, double tol,
                        AlignMap align) {
  const auto want = CarriedEntities(written), got = CarriedEntities(read);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("entity " + std::to_string(i));
    const auto &w = want[i], &g = got[i];
    ASSERT_EQ(g.e.type, w.e.type);
    EXPECT_EQ(g.layer, w.layer);
    EXPECT_EQ(g.colour, w.colour);
    switch (w.e.type) {
      case qv::cad::EntityType::Polyline:
        ASSERT_EQ(g.e.x.size(), w.e.x.size());
        for (std::size_t k = 0; k < w.e.x.size(); ++k) {
          EXPECT_NEAR(g.e.x[k], w.e.x[k], tol);
          EXPECT_NEAR(g.e.y[k], w.e.y[k], tol);
        }
        break;
      case qv::cad::EntityType::Arc:
        EXPECT_NEAR(g.e.cx, w.e.cx, tol);
        EXPECT_NEAR(g.e.cy, w.e.cy, tol);
        EXPECT_NEAR(g.e.radius, w.e.radius, tol);
        EXPECT_NEAR(g.e.start, w.e.start, 1e-12);
        EXPECT_NEAR(g.e.end, w.e.end, 1e-12);
        break;
      default:  // a text carries its colour, not a line type or width
        EXPECT_EQ(g.e.text, w.e.text);
        EXPECT_NEAR(g.e.tx, w.e.tx, tol);
        EXPECT_NEAR(g.e.ty, w.e.ty, tol);
        EXPECT_NEAR(g.e.width, w.e.width, tol);
        EXPECT_NEAR(g.e.height, w.e.height, tol);
        EXPECT_NEAR(g.e.angle, w.e.angle, 1e-12);
        EXPECT_EQ(g.e.align, align(w.e.align));
        continue;
    }
    EXPECT_EQ(g.lineType, w.lineType);
    EXPECT_NEAR(g.width, w.width, 1e-12);
  }
}

// SXF's base point has rows bottom, middle and top: the baseline shares the
// bottom row and comes back as bottom.
inline unsigned SxfAlign(unsigned written) {
  static const unsigned kColumn[3] = {0, 6, 2};
  return kColumn[qv::cad::HorizontalAlign(written)] | (qv::cad::VerticalAlign(written) == 0 ? 0u : 8u);
}

}  // namespace cadtest
