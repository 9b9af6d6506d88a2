// Block transform, pen lookup and the small geometric helpers of the drawing.
#include "lib/cad/cad_drawing.h"

#include <algorithm>
#include <cmath>

namespace qv::cad {

// Metres to millimetres, then 1:N: at scale 500 one model metre becomes 1000 / 500 = 2 sheet mm.
// Raising N to at least 1 avoids a division by zero or a mirrored block.
double Block::Factor() const { return mode == 1 ? 1000.0 / std::max(scale, 1) : 1.0; }

void Block::ToSheet(double x, double y, double& sx, double& sy) const {
  if (mode != 1) {
    sx = x;
    sy = y;
    return;
  }
  const double f = Factor();
  // With model point 100, sheet point -50 and factor 2, x = 110 lands at -50 + 10 * 2 = -30.
  sx = sheetX + (x - modelX) * f;
  sy = sheetY + (y - modelY) * f;
}

const Block& Drawing::BlockOf(const Entity& e) const {
  // An index outside the vector falls back to a default mode 0 block, whose coordinates pass
  // through unchanged.
  if (e.block >= 0 && static_cast<std::size_t>(e.block) < blocks.size()) return blocks[e.block];
  static const Block kSheet{};
  return kSheet;
}

const Pen* Drawing::PenOf(const Entity& e) const {
  int pen = e.pen;
  // Any negative pen defers to the layer, whose own pen may be negative too; the result is then
  // null. The returned pointer refers into `pens`, so changing that vector can invalidate it.
  if (pen < 0 && e.layer >= 0 && e.layer < kLayerCount) pen = layers[e.layer].pen;
  if (pen < 0 || static_cast<std::size_t>(pen) >= pens.size()) return nullptr;
  return &pens[pen];
}

Entity Drawing::ToSheet(const Entity& e) const {
  const Block& b = BlockOf(e);
  Entity s = e;
  s.block = 0;
  // The count comes from x alone, so y must hold at least as many values.
  for (std::size_t i = 0; i < s.x.size(); ++i) b.ToSheet(e.x[i], e.y[i], s.x[i], s.y[i]);
  b.ToSheet(e.cx, e.cy, s.cx, s.cy);
  s.radius = e.radius * b.Factor();
  b.ToSheet(e.tx, e.ty, s.tx, s.ty);
  return s;
}

std::array<long, kLayerCount> Drawing::CountPerLayer() const {
  std::array<long, kLayerCount> n{};
  for (const Entity& e : entities) {
    // Entities with a layer outside 0-255 are counted nowhere, so the counts can add up to less
    // than the number of entities.
    if (e.layer >= 0 && e.layer < kLayerCount) ++n[e.layer];
  }
  return n;
}

void PaperSize(int paper, double& longSide, double& shortSide) {
  // The row number is the paper index, long side first; the range check below must match the
  // number of rows.
  static const int kSizes[13][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210},
                                    {1030, 728}, {728, 515}, {515, 364}, {364, 257}, {1000, 707},
                                    {707, 500},  {500, 353}, {353, 250}};
  if (paper < 0 || paper > 12) paper = 1;
  longSide = kSizes[paper][0];
  shortSide = kSizes[paper][1];
}

void SheetSize(const Sheet& sheet, double& width, double& height) {
  double l, s;
  PaperSize(sheet.paper, l, s);
  width = sheet.orientation == 0 ? s : l;
  height = sheet.orientation == 0 ? l : s;
}

int HorizontalAlign(unsigned flags) {
  // Centre (6) contains the bit of right (2), so both bits are masked and compared as one value;
  // testing bit 2 alone would take centred text for right-aligned. The vertical flags overlap the
  // same way, with baseline 24 and bottom 8.
  switch (flags & 6u) {
    case 6: return 1;
    case 2: return 2;
    default: return 0;
  }
}

int VerticalAlign(unsigned flags) {
  switch (flags & 24u) {
    case 24: return 1;
    case 8: return 2;
    default: return 0;
  }
}

void FlattenArc(double cx, double cy, double r, double a0, double a1, double tol, std::vector<double>& xs,
                std::vector<double>& ys) {
  constexpr double kTwoPi = 6.283185307179586;
  double sweep = a1 - a0;
  if (!std::isfinite(sweep)) sweep = 0.0;
  sweep = std::fmod(sweep, kTwoPi);
  if (sweep < 0) sweep += kTwoPi;
  // A whole turn such as 0 to 2π leaves a remainder of 0 and is restored here; equal angles stay
  // at 0 and give two coincident points.
  if (sweep == 0.0 && a1 != a0) sweep = kTwoPi;  // a full circle
  tol = std::clamp(tol, 1e-9, 1.0);
  // A chord spanning angle s strays from the circle by r * (1 - cos(s / 2)), solved here for s.
  // With tol 0.01 the step is about 0.283, so a full circle takes 23 chords.
  const double step = 2.0 * std::acos(1.0 - tol);
  int n = static_cast<int>(std::ceil(sweep / step));
  // The upper limit wins over the tolerance: a full circle cannot get closer than about 4.7e-6 of
  // the radius.
  n = std::clamp(n, 1, 1024);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + sweep * i / n;
    xs.push_back(cx + r * std::cos(a));
    ys.push_back(cy + r * std::sin(a));
  }
}

}  // namespace qv::cad
