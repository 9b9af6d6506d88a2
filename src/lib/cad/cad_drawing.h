#pragma once
// The drawing held by the CAD-drawing control: sheet, blocks, pens, the 256
// layers and the entities, with the block transform from the coordinates an
// entity was given in to sheet millimetres.
//
// Sheet coordinates are millimetres from the sheet centre, y up.  A block
// says how its entities' coordinates reach the sheet:
//   mode 0: they are sheet millimetres already (the scale is ignored);
//   mode 1: a point p lands on  sheet point + (p - model point) * 1000 / N,
//           with N the block's scale (model metres drawn at 1:N); arc radii
//           scale the same way, text sizes never (they are paper mm).
// Entities keep the coordinates they were given in, with their block index,
// so a drawing can hand them back in either system.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::cad {

inline constexpr int kLayerCount = 256;
// Pen index of an entity that takes its layer's pen.
inline constexpr int kPenByLayer = -1;

struct Sheet {
  int paper = 1;        // 0-12, the section-sheet builder's paper order
  int orientation = 1;  // 1 landscape
  double margin = 0.0;  // mm
  double spare1 = 0.0;  // two values the hosts pass as 0.0, kept as given
  double spare2 = 0.0;
  friend bool operator==(const Sheet&, const Sheet&) = default;
};

struct Block {
  int mode = 0;  // 0 sheet mm, 1 model coordinates at 1:scale
  double sheetX = 0.0, sheetY = 0.0;
  double modelX = 0.0, modelY = 0.0;
  int scale = 1;  // N of 1:N; below 1 is read as 1
  friend bool operator==(const Block&, const Block&) = default;

  // Sheet mm per block unit: 1 in mode 0, 1000 / N in mode 1.
  double Factor() const;
  void ToSheet(double x, double y, double& sx, double& sy) const;
};

// Colours are 0x00BBGGRR, the platform's COLORREF layout.
inline constexpr std::uint32_t ColourRef(int r, int g, int b) {
  return static_cast<std::uint32_t>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
inline constexpr int RedOf(std::uint32_t c) { return static_cast<int>(c & 255); }
inline constexpr int GreenOf(std::uint32_t c) { return static_cast<int>((c >> 8) & 255); }
inline constexpr int BlueOf(std::uint32_t c) { return static_cast<int>((c >> 16) & 255); }

// Line types: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
inline constexpr int kLineTypeCount = 5;

struct Pen {
  std::string label;
  int lineType = 0;
  int widthIndex = 1;
  double widthMm = 0.13;
  std::uint32_t colourA = 0;  // drawn on a white sheet
  std::uint32_t colourB = 0;  // the alternative colour, kept for the files
  std::vector<double> dashes;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Layer {
  std::string caption;
  std::string name;
  int pen = kPenByLayer;  // none set
  friend bool operator==(const Layer&, const Layer&) = default;
};

enum class EntityType : int { Other = 0, Polyline = 1, Arc = 2, Text = 3 };

struct Entity {
  EntityType type = EntityType::Other;
  int layer = 0;
  int pen = kPenByLayer;
  int block = 0;
  // Polyline vertices (block coordinates).
  std::vector<double> x, y;
  // Arc: centre, radius (block units) and angles in radians as given.
  double cx = 0.0, cy = 0.0, radius = 0.0, start = 0.0, end = 0.0;
  // Text: string (UTF-8), position (block coordinates), character width and
  // height (paper mm), the spare value, angle (radians), Windows align flags.
  std::string text;
  double tx = 0.0, ty = 0.0, width = 0.0, height = 0.0, spare = 0.0, angle = 0.0;
  unsigned align = 0;
  friend bool operator==(const Entity&, const Entity&) = default;
};

struct Drawing {
  Sheet sheet;
  std::vector<Pen> pens;
  std::array<Layer, kLayerCount> layers{};
  std::vector<Block> blocks{Block{}};  // never empty
  std::vector<Entity> entities;

  const Block& BlockOf(const Entity& e) const;
  // The pen an entity is drawn with (its own, else its layer's), or null.
  const Pen* PenOf(const Entity& e) const;
  // A copy of the entity in sheet mm (block 0 of mode 0 afterwards).
  Entity ToSheet(const Entity& e) const;
  // Entities on each layer.
  std::array<long, kLayerCount> CountPerLayer() const;
  friend bool operator==(const Drawing&, const Drawing&) = default;
};

// Paper size in mm (long side, short side) of the paper index 0-12; A1 for
// anything else.
void PaperSize(int paper, double& longSide, double& shortSide);
// The sheet's width and height in mm (landscape unless orientation is 0).
void SheetSize(const Sheet& sheet, double& width, double& height);

// Windows text-align flags split into the horizontal part (0 left, 1 centre,
// 2 right) and the vertical part (0 top, 1 baseline, 2 bottom).
int HorizontalAlign(unsigned flags);
int VerticalAlign(unsigned flags);

// Flattens an arc (angles in radians, counter-clockwise from start to end,
// taken past start) into points whose chords stay within tol * radius of
// the circle; appends at least 2 points, at most 1025.
void FlattenArc(double cx, double cy, double r, double a0, double a1, double tol, std::vector<double>& xs,
                std::vector<double>& ys);

}  // namespace qv::cad
