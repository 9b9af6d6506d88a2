#pragma once
// The device-context interface through which the program draws: the section
// view, graphs and diagrams, printed pages and previews.  Backends: WxDC
// (lib/base/ui/wx_dc.h: screen, bitmap, printer and preview) and RecordingDC
// (lib/base/recording_dc.h: a list of records for tests).
//
// It is shaped after the platform device context the drawing code was
// designed against, so that code reads the same:
//  - all coordinates passed in are logical units of the current mapping
//    (lib/base/dc_mapping.h); the metric modes have y up;
//  - pens, brushes and fonts are values "selected" into the DC; Select*
//    returns the previous value so the caller can put it back;
//  - a pen of width 0 is one device pixel wide whatever the mapping; dashed
//    and dotted styles are drawn only for pens of at most one device pixel
//    (wider ones come out solid, as on the platform);
//  - font height is in logical units: positive = character cell height,
//    negative = character (em) height; escapement in tenths of a degree,
//    counter-clockwise as seen in the logical coordinate frame, so that a
//    y-up mapping turns the visual direction round (escapement 900 reads
//    upwards on screen; in LoMetric the same visual result needs 2700);
//  - Rectangle, Ellipse, Polygon are outlined with the pen and filled with
//    the brush; Arc/Pie/Chord go counter-clockwise as seen on the device
//    from the ray through `start` to the ray through `end`;
//  - the clip region is a rectangle held in device units: it does not move
//    when the mapping changes afterwards;
//  - SaveDC/RestoreDC keep the whole state (mapping, objects, colours,
//    modes, clip, current position).
//
// Text is UTF-8.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/base/dc_mapping.h"
#include "lib/base/dc_types.h"

namespace qv {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 0;  // logical units; 0 = one device pixel
  Colour colour = kBlack;
  friend bool operator==(const Pen&, const Pen&) = default;
};

inline constexpr Pen SolidPen(int width, Colour c) { return {PenStyle::Solid, width, c}; }
inline constexpr Pen NullPen() { return {PenStyle::Null, 0, kBlack}; }

enum class BrushStyle { Solid, Hatched, Null };
enum class Hatch { Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Colour colour = kWhite;
  Hatch hatch = Hatch::Horizontal;  // for BrushStyle::Hatched
  friend bool operator==(const Brush&, const Brush&) = default;
};

inline constexpr Brush SolidBrush(Colour c) { return {BrushStyle::Solid, c, Hatch::Horizontal}; }
inline constexpr Brush HatchBrush(Hatch h, Colour c) { return {BrushStyle::Hatched, c, h}; }
inline constexpr Brush NullBrush() { return {BrushStyle::Null, kWhite, Hatch::Horizontal}; }

inline constexpr int kFwNormal = 400;
inline constexpr int kFwBold = 700;

struct Font {
  std::string face;    // e.g. "MS Gothic"; empty = the backend's default face
  int height = 0;      // logical units (see above); 0 = a default of 16 pixels
  int width = 0;       // average character width, logical; 0 = natural
  int escapement = 0;  // tenths of a degree
  int weight = kFwNormal;
  bool italic = false;
  bool underline = false;
  bool fixedPitch = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// Text alignment flags (same values as the platform's TA_* flags, which some
// stored drawing data carries).  Combine one horizontal and one vertical.
enum TextAlign : unsigned {
  kTaLeft = 0,
  kTaRight = 2,
  kTaCenter = 6,
  kTaTop = 0,
  kTaBottom = 8,
  kTaBaseline = 24,
};
inline constexpr unsigned kTaHorizontalMask = 6;
inline constexpr unsigned kTaVerticalMask = 24;

enum class BkMode { Transparent = 1, Opaque = 2 };

// Raster operation of pens and brushes: NotXorPen draws a rubber band that a
// second identical draw erases.
enum class RasterOp { CopyPen, NotXorPen, XorPen, Not };

struct TextMetrics {
  int height = 0;  // ascent + descent, logical units
  int ascent = 0;
  int descent = 0;
  int averageCharWidth = 0;
};

// Everything that SaveDC keeps.
struct DCState {
  DcMapping mapping;
  Pen pen;
  Brush brush;
  Font font;
  Colour textColour = kBlack;
  Colour bkColour = kWhite;
  BkMode bkMode = BkMode::Opaque;
  unsigned textAlign = kTaLeft | kTaTop;
  RasterOp rop = RasterOp::CopyPen;
  std::optional<Rect> clip;  // device units, normalised; none = whole device
  Point position;            // current position (logical) for LineTo
};

class DC {
 public:
  explicit DC(const DeviceCaps& caps);
  virtual ~DC();
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;

  // ---- Device ------------------------------------------------------------
  // True for printer and print-preview devices.
  virtual bool IsPrinting() const = 0;
  const DeviceCaps& GetDeviceCaps() const { return state_.mapping.GetDeviceCaps(); }

  // ---- Mapping -----------------------------------------------------------
  MapMode SetMapMode(MapMode mode);
  MapMode GetMapMode() const { return state_.mapping.GetMapMode(); }
  Point SetWindowOrg(Point p);
  Point SetWindowOrg(int x, int y) { return SetWindowOrg(Point{x, y}); }
  Point GetWindowOrg() const { return state_.mapping.GetWindowOrg(); }
  Point SetViewportOrg(Point p);
  Point SetViewportOrg(int x, int y) { return SetViewportOrg(Point{x, y}); }
  Point GetViewportOrg() const { return state_.mapping.GetViewportOrg(); }
  Size SetWindowExt(Size s);
  Size SetWindowExt(int cx, int cy) { return SetWindowExt(Size{cx, cy}); }
  Size GetWindowExt() const { return state_.mapping.GetWindowExt(); }
  Size SetViewportExt(Size s);
  Size SetViewportExt(int cx, int cy) { return SetViewportExt(Size{cx, cy}); }
  Size GetViewportExt() const { return state_.mapping.GetViewportExt(); }
  const DcMapping& Mapping() const { return state_.mapping; }

  Point LPtoDP(Point p) const { return state_.mapping.LPtoDP(p); }
  Point DPtoLP(Point p) const { return state_.mapping.DPtoLP(p); }
  Rect LPtoDP(const Rect& r) const { return state_.mapping.LPtoDP(r); }
  Rect DPtoLP(const Rect& r) const { return state_.mapping.DPtoLP(r); }

  // ---- Objects and modes -------------------------------------------------
  Pen SelectPen(const Pen& pen);
  const Pen& GetPen() const { return state_.pen; }
  Brush SelectBrush(const Brush& brush);
  const Brush& GetBrush() const { return state_.brush; }
  Font SelectFont(const Font& font);
  const Font& GetFont() const { return state_.font; }
  Colour SetTextColor(Colour c);
  Colour GetTextColor() const { return state_.textColour; }
  Colour SetBkColor(Colour c);
  Colour GetBkColor() const { return state_.bkColour; }
  BkMode SetBkMode(BkMode m);
  BkMode GetBkMode() const { return state_.bkMode; }
  unsigned SetTextAlign(unsigned flags);
  unsigned GetTextAlign() const { return state_.textAlign; }
  RasterOp SetROP2(RasterOp op);
  RasterOp GetROP2() const { return state_.rop; }

  // ---- Lines and shapes (logical units) ----------------------------------
  Point MoveTo(Point p);  // returns the previous position
  Point MoveTo(int x, int y) { return MoveTo(Point{x, y}); }
  void LineTo(Point p);  // from the current position; p becomes current
  void LineTo(int x, int y) { LineTo(Point{x, y}); }
  Point GetCurrentPosition() const { return state_.position; }
  void Polyline(std::span<const Point> pts);  // fewer than 2 points: nothing
  void Polygon(std::span<const Point> pts);   // closed; fewer than 2: nothing
  // Several closed polygons filled together (alternate rule); counts[i]
  // points each, taken in order from pts.  Counts that overrun pts are cut.
  void PolyPolygon(std::span<const Point> pts, std::span<const int> counts);
  void Rectangle(const Rect& r);
  void Rectangle(int l, int t, int r, int b) { Rectangle(Rect{l, t, r, b}); }
  // Fills without outline with the given brush (the selected one unchanged).
  void FillRect(const Rect& r, const Brush& brush);
  void FillSolidRect(const Rect& r, Colour c) { FillRect(r, SolidBrush(c)); }
  void Ellipse(const Rect& box);
  void Arc(const Rect& box, Point start, Point end);
  void Pie(const Rect& box, Point start, Point end);
  void Chord(const Rect& box, Point start, Point end);
  void SetPixel(Point p, Colour c);

  // ---- Text --------------------------------------------------------------
  // Draws at p according to the text alignment, font and colours.
  void TextOut(Point p, std::string_view utf8);
  void TextOut(int x, int y, std::string_view utf8) { TextOut(Point{x, y}, utf8); }
  // Unrotated size of the text in logical units (absolute values).
  Size GetTextExtent(std::string_view utf8) const { return DoTextExtent(utf8); }
  TextMetrics GetTextMetrics() const { return DoTextMetrics(); }

  // ---- Clipping ----------------------------------------------------------
  // Narrows the clip region to its intersection with r (logical units).
  void IntersectClipRect(const Rect& r);
  void IntersectClipRect(int l, int t, int r, int b) { IntersectClipRect(Rect{l, t, r, b}); }
  // Replaces the clip region by r (logical units).
  void SelectClipRect(const Rect& r);
  // Removes clipping.
  void ResetClip();
  // Clip rectangle in device units; none when not clipped.
  const std::optional<Rect>& GetClipDevice() const { return state_.clip; }
  // The visible area in logical units, normalised: the clip rectangle or
  // the whole page.
  Rect GetClipBox() const;

  // ---- State stack -------------------------------------------------------
  // Saves the state and returns its number (1, 2, ...).
  int SaveDC();
  // Restores the state saved as `saved` (positive) or `-n` levels back
  // (-1 = the last one) and drops every later save.  False when there is no
  // such saved state (nothing changes then).
  bool RestoreDC(int saved = -1);

  const DCState& State() const { return state_; }

 protected:
  // What changed, for backends that push state to a device.
  enum class Change { Mapping, Pen, Brush, Font, Colours, Modes, Clip, Restored };
  virtual void OnStateChanged(Change) {}

  // Drawing primitives in logical units; the state in force is State().
  virtual void DoLine(Point from, Point to) = 0;
  virtual void DoPolyline(std::span<const Point> pts) = 0;
  virtual void DoPolyPolygon(std::span<const Point> pts, std::span<const int> counts) = 0;
  virtual void DoRectangle(const Rect& r) = 0;
  virtual void DoFillRect(const Rect& r, const Brush& brush) = 0;
  virtual void DoEllipse(const Rect& box) = 0;
  enum class ArcKind { Arc, Pie, Chord };
  virtual void DoArc(ArcKind kind, const Rect& box, Point start, Point end) = 0;
  virtual void DoSetPixel(Point p, Colour c) = 0;
  virtual void DoTextOut(Point p, std::string_view utf8) = 0;
  virtual Size DoTextExtent(std::string_view utf8) const = 0;
  virtual TextMetrics DoTextMetrics() const = 0;

  // Record hook for state calls that draw nothing (SaveDC, clip, ...):
  // RecordingDC logs them, other backends ignore them.
  virtual void OnStateCall(const char* /*name*/) {}

  void SetDeviceCaps(const DeviceCaps& caps);

 private:
  DCState state_;
  std::vector<DCState> saved_;
};

}  // namespace qv
