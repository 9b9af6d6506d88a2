#pragma once
// A device context that draws nothing and records every call, with its
// arguments and the state in force, for tests of drawing code.
//
// Text is measured with a fixed metric so that layout does not depend on
// installed fonts: the cell height is |font height| (16 device pixels when
// the height is 0), the ascent 4/5 of it; a half-width character (ASCII,
// half-width katakana) is the font width wide, or half the cell height when
// the font width is 0; every other character is twice that.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/base/dc.h"

namespace qv {

enum class DrawOp {
  Line,         // LineTo: points {from, to}
  Polyline,     // points as given
  PolyPolygon,  // Polygon and PolyPolygon: all points, counts per polygon
  Rectangle,    // points {top-left, bottom-right} as given
  FillRect,     // points {top-left, bottom-right}; brush = the fill brush
  Ellipse,      // points {top-left, bottom-right}
  Arc,          // points {top-left, bottom-right, start, end}
  Pie,
  Chord,
  SetPixel,  // points {p}; colour = the pixel colour
  Text,      // points {p}; text
  State,     // a call that draws nothing: name says which
};

struct DrawRecord {
  DrawOp op = DrawOp::State;
  std::string name;           // DrawOp::State: "MoveTo", "SaveDC", "Pen", ...
  std::vector<Point> points;  // logical units, as passed
  std::vector<Point> device;  // the same points in device units
  std::vector<int> counts;    // DrawOp::PolyPolygon: points per polygon
  std::string text;           // DrawOp::Text
  Brush brush;                // the brush that fills (FillRect: its own)
  Colour colour;              // DrawOp::SetPixel
  DCState state;              // state in force when the call was made

  const Pen& pen() const { return state.pen; }
  const Font& font() const { return state.font; }
  // Bounding box of the logical points, normalised.
  Rect Bounds() const;
  // Bounding box of the device points, normalised.
  Rect DeviceBounds() const;
};

class RecordingDC : public DC {
 public:
  explicit RecordingDC(const DeviceCaps& caps = DeviceCaps{}, bool printing = false);

  bool IsPrinting() const override { return printing_; }
  void SetPrinting(bool printing) { printing_ = printing; }

  const std::vector<DrawRecord>& Records() const { return records_; }
  void Clear() { records_.clear(); }

  // Drawing records only (DrawOp::State left out), in call order.
  std::vector<const DrawRecord*> Drawings() const;
  std::vector<const DrawRecord*> Find(DrawOp op) const;
  std::vector<const DrawRecord*> FindIf(const std::function<bool(const DrawRecord&)>& pred) const;
  std::size_t Count(DrawOp op) const;
  std::size_t CountIf(const std::function<bool(const DrawRecord&)>& pred) const;
  // Texts drawn, in order.
  std::vector<std::string> Texts() const;
  // The first text record with exactly this text, or null.
  const DrawRecord* FindText(std::string_view text) const;

 protected:
  void OnStateChanged(Change what) override;
  void OnStateCall(const char* name) override;
  void DoLine(Point from, Point to) override;
  void DoPolyline(std::span<const Point> pts) override;
  void DoPolyPolygon(std::span<const Point> pts, std::span<const int> counts) override;
  void DoRectangle(const Rect& r) override;
  void DoFillRect(const Rect& r, const Brush& brush) override;
  void DoEllipse(const Rect& box) override;
  void DoArc(ArcKind kind, const Rect& box, Point start, Point end) override;
  void DoSetPixel(Point p, Colour c) override;
  void DoTextOut(Point p, std::string_view utf8) override;
  Size DoTextExtent(std::string_view utf8) const override;
  TextMetrics DoTextMetrics() const override;

 private:
  DrawRecord& Add(DrawOp op, std::vector<Point> pts);
  int CellHeight() const;
  int HalfWidth() const;

  bool printing_;
  std::vector<DrawRecord> records_;
};

}  // namespace qv
