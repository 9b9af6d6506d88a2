// Pictograms of the toolbar commands that have no theme icon: small
// drawings of what each command does (a slope, a slip circle, water, loads,
// piles ...), drawn anti-aliased on a 16-unit grid and scaled to the
// button size.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/image.h>

#include "app/core/command_ids.h"
#include "app/frame/tool_images.h"

namespace qv {

namespace {

// The drawings share these colours so that ground, soil and water look alike from one button to
// the next.
const wxColour kGround(120, 80, 40);
const wxColour kSoil(226, 196, 146);
const wxColour kSoil2(196, 160, 110);
const wxColour kSoil3(160, 130, 96);
const wxColour kWater(30, 110, 230);
const wxColour kSlip(215, 30, 30);
const wxColour kInk(50, 50, 50);
const wxColour kGrey(150, 150, 150);
const wxColour kGreen(30, 150, 60);
const wxColour kConcrete(170, 170, 175);

// A point on the 16-unit grid, with y growing downwards.
struct P {
  double x, y;
};

// A drawing surface in 16 x 16 units.
class Pic {
 public:
  // The context is borrowed: Render owns it and must keep it alive for as long as the Pic is used.
  explicit Pic(wxGraphicsContext* gc) : gc_(gc) {}

  // Strokes an open line through the points in order. The width is in grid units, so it grows with
  // the button like the coordinates do.
  void Lines(std::initializer_list<P> pts, const wxColour& c, double w = 1.2, bool dashed = false) {
    wxGraphicsPath path = gc_->CreatePath();
    bool first = true;
    for (const P& p : pts) {
      if (first) path.MoveToPoint(p.x, p.y);
      else path.AddLineToPoint(p.x, p.y);
      first = false;
    }
    gc_->SetPen(Pen(c, w, dashed));
    gc_->StrokePath(path);
  }
  void Fill(std::initializer_list<P> pts, const wxColour& fill, const wxColour& edge = wxNullColour,
            double w = 0.8) {
    wxGraphicsPath path = gc_->CreatePath();
    bool first = true;
    for (const P& p : pts) {
      if (first) path.MoveToPoint(p.x, p.y);
      else path.AddLineToPoint(p.x, p.y);
      first = false;
    }
    // Joins the last point to the first, so that an edge pen also draws the closing side.
    path.CloseSubpath();
    gc_->SetBrush(gc_->CreateBrush(wxBrush(fill)));
    // The context keeps its last pen. Without an edge colour the null pen has to be set, or the
    // shape would be outlined with the pen of an earlier stroke.
    gc_->SetPen(edge.IsOk() ? Pen(edge, w, false) : wxGraphicsPen());
    gc_->DrawPath(path);
  }
  // An arc of the circle (cx, cy, r) from a0 to a1 degrees (0 = +x, 90 =
  // downwards on the picture).
  void Arc(double cx, double cy, double r, double a0, double a1, const wxColour& c, double w = 1.4,
           bool dashed = false) {
    wxGraphicsPath path = gc_->CreatePath();
    const double d = 3.14159265358979 / 180;
    // The path starts on the arc's own first point; otherwise AddArc could add a straight line
    // leading to it.
    path.MoveToPoint(cx + r * std::cos(a0 * d), cy + r * std::sin(a0 * d));
    // With y downwards, growing angles run clockwise. Deriving the direction from the order of a0
    // and a1 makes the arc cover the angles between them: 157 to 62 runs counterclockwise through
    // 90, not the long way round.
    path.AddArc(cx, cy, r, a0 * d, a1 * d, a1 > a0);
    gc_->SetPen(Pen(c, w, dashed));
    gc_->StrokePath(path);
  }
  void Rect(double x, double y, double w, double h, const wxColour& fill,
            const wxColour& edge = wxNullColour) {
    // Fill and edge are each optional here; an invalid colour selects a null brush or pen, which
    // also clears the one left by the previous shape.
    gc_->SetBrush(fill.IsOk() ? gc_->CreateBrush(wxBrush(fill)) : wxGraphicsBrush());
    gc_->SetPen(edge.IsOk() ? Pen(edge, 0.8, false) : wxGraphicsPen());
    gc_->DrawRectangle(x, y, w, h);
  }
  void Dot(double x, double y, double r, const wxColour& c) {
    gc_->SetBrush(gc_->CreateBrush(wxBrush(c)));
    gc_->SetPen(wxGraphicsPen());
    gc_->DrawEllipse(x - r, y - r, 2 * r, 2 * r);
  }
  // A short text (one or two letters) with its top-left at (x, y).
  void Text(double x, double y, const char* text, const wxColour& c, double height = 7, bool bold = true) {
    wxFont font(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS).Bold(bold));
    // This replaces the pixel size the font was created with. The default height of 7 gives 5.25
    // points, which the context's scale then enlarges with the rest of the drawing.
    font.SetFractionalPointSize(height * 0.75);
    gc_->SetFont(font, c);
    gc_->DrawText(wxString::FromUTF8(text), x, y);
  }
  // An arrow from a to b with a head at b.
  void Arrow(P a, P b, const wxColour& c, double w = 1.2) {
    Lines({a, b}, c, w);
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // A zero-length arrow has no direction, and the divisions below would be by zero.
    if (len <= 0) return;
    // (ux, uy) is the unit vector along the arrow. The head reaches back 2.6 units from b and 1.56
    // to each side: an arrow from (3, 6.5) to (3, 10.5) gets its rear corners at (1.44, 7.9) and
    // (4.56, 7.9).
    const double ux = dx / len, uy = dy / len, s = 2.6;
    Fill({b,
          {b.x - s * ux - s * 0.6 * uy, b.y - s * uy + s * 0.6 * ux},
          {b.x - s * ux + s * 0.6 * uy, b.y - s * uy - s * 0.6 * ux}},
         c);
  }
  // The water mark: an inverted triangle standing on (x, y).
  void WaterMark(double x, double y, double s = 2.2) {
    // s is half the width of the triangle and 1.3 * s its height, so the default mark is 4.4 wide
    // and 2.86 high.
    Fill({{x, y}, {x - s, y - s * 1.3}, {x + s, y - s * 1.3}}, kWater);
  }
  // A green plus in the lower right: "new".
  void NewMark() {
    // The white tile covers whatever lies below it, so the drawings call NewMark last and keep
    // their main lines out of that corner.
    Rect(10.5, 10.5, 5, 5, *wxWHITE, kGreen);
    Lines({{13, 11.3}, {13, 14.7}}, kGreen, 1.4);
    Lines({{11.3, 13}, {14.7, 13}}, kGreen, 1.4);
  }
  // A green tick in the lower right: "check".
  void CheckMark() { Lines({{9.5, 12}, {11.5, 14.5}, {15.5, 8.5}}, kGreen, 2.0); }

  // The standard slope: crest on the left, toe on the right.
  void Slope(const wxColour& fill = kSoil) {
    // The face from (5, 5) to (11, 11) lies on y = x. Several drawings rely on this to place
    // slices, water and fill against it, so moving these points means changing them as well.
    Fill({{0.5, 5}, {5, 5}, {11, 11}, {15.5, 11}, {15.5, 15.5}, {0.5, 15.5}}, fill);
    // Only the surface is stroked; giving Fill an edge colour would also outline the sides and the
    // bottom.
    Lines({{0.5, 5}, {5, 5}, {11, 11}, {15.5, 11}}, kGround, 1.3);
  }
  // The slip circle through the slope.
  void SlipArc(const wxColour& c = kSlip, double w = 1.5) { Arc(11, 1, 11, 157, 62, c, w); }

 private:
  wxGraphicsPen Pen(const wxColour& c, double w, bool dashed) {
    wxGraphicsPenInfo info(c, w, dashed ? wxPENSTYLE_SHORT_DASH : wxPENSTYLE_SOLID);
    // Round caps and joins keep the corners of these short, thick strokes from ending in spikes.
    info.Cap(wxCAP_ROUND).Join(wxJOIN_ROUND);
    return gc_->CreatePen(info);
  }
  wxGraphicsContext* gc_;
};

// Pictograms of the file and view commands; false for another command.
bool DrawFileAndView(int id, Pic& p) {
  // Each group returns true once it has drawn a command. An unknown id reaches the default branch
  // without touching the surface, so Draw can offer it to the next group.
  switch (id) {
    // ---- file ----
    case ID_DOS_IMPORT:
    case ID_DOS_EXPORT:
      // The old edition's diskette; the arrow leaves it (read) or enters it
      // (write).
      p.Fill({{0.5, 0.5}, {9.5, 0.5}, {11.5, 2.5}, {11.5, 11.5}, {0.5, 11.5}}, wxColour(50, 70, 130), kInk,
             0.8);
      p.Rect(3, 0.5, 5, 3.5, kConcrete);
      p.Rect(2.5, 6.5, 7, 5, *wxWHITE);
      if (id == ID_DOS_IMPORT) p.Arrow({9, 9}, {15, 15}, kGreen, 1.6);
      else p.Arrow({15.5, 15.5}, {9.5, 9.5}, kSlip, 1.6);
      return true;
    // ---- view ----
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
      p.Arc(6.5, 6.5, 4.5, 0, 360, kInk, 1.6);
      p.Lines({{10, 10}, {15, 15}}, kInk, 2.4);
      p.Lines({{4, 6.5}, {9, 6.5}}, kInk, 1.5);
      // Both zoom commands share the lens and the horizontal bar; this upright bar turns the minus
      // into a plus.
      if (id == ID_ZOOM_IN) p.Lines({{6.5, 4}, {6.5, 9}}, kInk, 1.5);
      return true;
    case ID_SLICE_DISPLAY:
      p.Slope();
      p.SlipArc();
      // Each slice line runs from the ground surface down to the slip circle. At x = 6.5 the top
      // is 6.5 on the face, and the bottom is 1 + sqrt(121 - 20.25), about 11.04. At x = 4 the top
      // is the crest at 5. The numbers come from Slope and SlipArc and must follow them.
      for (double x : {4.0, 6.5, 9.0, 11.5})
        p.Lines({{x, x <= 5 ? 5.0 : std::min(11.0, x)}, {x, 1 + std::sqrt(121 - (x - 11) * (x - 11))}}, kInk,
                0.9);
      return true;
    case ID_GRID_SETTINGS:
      // One list serves both directions: the upright lines stand at v and the level ones at v - 4,
      // that is at 1.5, 5.5 and 9.5. The axes come afterwards so that they lie on top.
      for (double v : {5.5, 9.5, 13.5}) {
        p.Lines({{v, 1}, {v, 12.5}}, kGrey, 0.8, true);
        p.Lines({{3.5, v - 4}, {15, v - 4}}, kGrey, 0.8, true);
      }
      p.Lines({{2.5, 0.5}, {2.5, 13.5}, {15.5, 13.5}}, kInk, 1.4);
      for (double v : {5.5, 9.5, 13.5}) p.Lines({{v, 13.5}, {v, 15.5}}, kInk, 1.0);
      return true;
    case ID_VIEW_WORKSPACE:
      // The trunk ends at 13.5, the y of the last branch below, so no stub hangs under the tree.
      p.Lines({{3, 2}, {3, 13.5}}, kInk, 1.0);
      for (double y : {4.5, 9.0, 13.5}) {
        p.Lines({{3, y}, {6, y}}, kInk, 1.0);
        p.Rect(6.5, y - 2, 3.5, 3.5, *wxWHITE, kInk);
        p.Lines({{7.2, y - 0.3}, {8.1, y + 0.8}, {9.6, y - 1.4}}, kGreen, 1.0);
        p.Lines({{11, y}, {15.5, y}}, kInk, 1.4);
      }
      return true;
    case ID_VIEW_INPUT_WINDOW:
      p.Rect(1, 1.5, 14, 13, *wxWHITE, kInk);
      p.Rect(1, 1.5, 14, 3, wxColour(120, 160, 220), kInk);
      for (double y : {7.5, 10.5}) p.Lines({{1, y}, {15, y}}, kGrey, 0.8);
      p.Lines({{5, 1.5}, {5, 14.5}}, kInk, 0.8);
      p.Lines({{10, 1.5}, {10, 14.5}}, kInk, 0.8);
      return true;
    case ID_SLOPE_INPUT_DIALOG:
      p.Fill({{1.5, 14}, {14.5, 14}, {14.5, 3}}, kSoil, kGround, 1.3);
      // Negative angles lie above the horizontal. The face rises 11 over 13 units, about 40
      // degrees, so the arc from -40 to 0 spans just the angle at the toe.
      p.Arc(1.5, 14, 5, -40, 0, kSlip, 1.2);
      p.Text(8.2, 8.6, "n", kInk, 6.5);
      return true;
    case ID_CHANGE_UNITS:
      p.Text(0.5, 0, "kN", kInk, 7.5);
      p.Text(10, 8, "t", kInk, 7.5);
      p.Arrow({2, 12}, {8.5, 12}, kWater, 1.2);
      p.Arrow({13.5, 7}, {13.5, 2}, kWater, 1.2);
      return true;
    default: return false;
  }
}

// Pictograms of the drawing and making commands; false for another command.
bool DrawMaking(int id, Pic& p) {
  switch (id) {
    // ---- make ----
    case ID_MOUSE_INPUT:
      p.Fill({{2, 1}, {2, 12}, {4.8, 9.4}, {7, 14}, {8.8, 13.2}, {6.6, 8.7}, {10.2, 8.5}}, *wxWHITE, kInk,
             1.0);
      p.Dot(13, 13, 2, kSlip);
      return true;
    case ID_NEW_TERRAIN:
      p.Lines({{0.5, 5}, {4, 4}, {8, 8}, {11, 9}}, kGround, 2.0);
      p.NewMark();
      return true;
    case ID_NEW_STRATUM_LINE:
      p.Lines({{0.5, 3}, {4, 3}, {9, 7.5}, {12, 8}}, kGround, 1.0);
      p.Lines({{0.5, 8}, {5, 8.5}, {9, 11}}, kGround, 1.8, true);
      p.NewMark();
      return true;
    case ID_NEW_WATER_LEVEL:
      p.Lines({{0.5, 7}, {5, 7.5}, {10, 9}}, kWater, 1.6);
      p.WaterMark(5, 7.3);
      p.NewMark();
      return true;
    case ID_NEW_SLIP_SURFACE:
      // The arc ends near (11.6, 8.7), above the tile of NewMark, which starts at y = 10.5.
      p.Arc(9, -1, 10, 160, 75, kSlip, 1.8);
      p.NewMark();
      return true;
    case ID_NEW_LOAD:
      p.Lines({{0.5, 10}, {10, 10}}, kGround, 1.4);
      for (double x : {2.0, 5.0, 8.0}) p.Arrow({x, 2}, {x, 9.2}, kInk, 1.1);
      p.Lines({{1, 2}, {9, 2}}, kInk, 1.1);
      p.NewMark();
      return true;
    case ID_BORING_INPUT:
      p.Lines({{0.5, 3}, {15.5, 3}}, kGround, 1.3);
      p.Rect(6, 3, 4, 12.5, *wxWHITE, kInk);
      for (double y : {7.0, 11.0}) p.Lines({{4.5, y}, {11.5, y}}, kInk, 1.0);
      p.Lines({{11, 9}, {15, 9}}, kWater, 1.1);
      p.WaterMark(13, 9, 1.8);
      return true;
    case ID_STRATUM_RECOGNITION:
      // Each layer is filled down to the bottom edge and the next one is painted over it. They
      // must be drawn from the top layer downwards, with the surface line last.
      p.Fill({{0.5, 4}, {5, 4}, {11, 10}, {15.5, 10}, {15.5, 15.5}, {0.5, 15.5}}, kSoil);
      p.Fill({{0.5, 8}, {8, 10}, {15.5, 12}, {15.5, 15.5}, {0.5, 15.5}}, kSoil2);
      p.Fill({{0.5, 12}, {15.5, 14}, {15.5, 15.5}, {0.5, 15.5}}, kSoil3);
      p.Lines({{0.5, 4}, {5, 4}, {11, 10}, {15.5, 10}}, kGround, 1.3);
      return true;
    default: return false;
  }
}

// Pictograms of the calculations and the automatic countermeasure calculations; false for another command.
bool DrawCalculations(int id, Pic& p) {
  switch (id) {
    // ---- calculate ----
    case ID_CALC_SPECIFIED:
      p.Slope();
      p.SlipArc();
      p.Text(8.5, 0, "Fs", kSlip, 7);
      return true;
    case ID_CALC_REPEATED_ARC:
      p.Slope();
      // Three radii around one centre stand for the repeated trial circles, and the block of six
      // dots below for trial centres.
      for (double r : {9.0, 10.5, 12.0}) p.Arc(11, 1, r, 165, 60, kSlip, 0.9);
      for (double x : {10.0, 12.0, 14.0})
        for (double y : {0.8, 2.6}) p.Dot(x, y, 0.55, kInk);
      return true;
    case ID_CALC_ARC_REVERSE:
      p.Slope();
      p.SlipArc();
      p.Text(8, 0, "cφ", kInk, 6.5);
      return true;
    case ID_CALC_TANSUI_ARC:
      p.Slope();
      // The left side of the water, from (9, 9) to (11, 11), lies on the face drawn by Slope. The
      // slip arc is drawn afterwards so that the water does not hide it.
      p.Fill({{9, 9}, {15.5, 9}, {15.5, 11}, {11, 11}}, wxColour(120, 170, 240));
      p.Lines({{9, 9}, {15.5, 9}}, kWater, 1.2);
      p.SlipArc();
      return true;
    case ID_CALC_WEAK_SOIL:
      p.Rect(0.5, 11, 15, 4.5, wxColour(150, 170, 140));
      p.Fill({{1, 11}, {5, 4}, {11, 4}, {15, 11}}, kSoil, kGround, 1.2);
      p.Lines({{8, 4}, {7, 6.5}, {8.6, 8}, {7.4, 10.5}}, kSlip, 1.4);
      return true;
    // ---- automatic countermeasure calculations ----
    case ID_SOIL_REMOVAL:
      p.Fill({{0.5, 8}, {6.5, 8}, {11, 11}, {15.5, 11}, {15.5, 15.5}, {0.5, 15.5}}, kSoil);
      // The dashed line is the surface before removal and follows the outline of Slope: (8.2, 8.2)
      // is a point on its face. The solid line below is the lowered ground.
      p.Lines({{0.5, 5}, {5, 5}, {8.2, 8.2}}, kGround, 1.0, true);
      p.Lines({{0.5, 8}, {6.5, 8}, {11, 11}, {15.5, 11}}, kGround, 1.3);
      p.Arrow({4, 6.5}, {4, 1}, kSlip, 1.2);
      return true;
    case ID_COUNTERWEIGHT_FILL:
      p.Slope();
      // The added soil rests on the face from (8.5, 8.5) to the toe at (11, 11).
      p.Fill({{8.5, 8.5}, {12, 8.5}, {15.5, 11}, {11, 11}}, kSoil2, kGround, 1.0);
      p.Arrow({14, 2}, {12, 7.5}, kGreen, 1.2);
      return true;
    case ID_ROAD_CUT_FILL:
      p.Fill({{0.5, 4}, {5, 4}, {7, 7}, {11, 7}, {13, 11}, {15.5, 11}, {15.5, 15.5}, {0.5, 15.5}}, kSoil);
      p.Lines({{0.5, 4}, {5, 4}, {7, 7}, {11, 7}, {13, 11}, {15.5, 11}}, kGround, 1.3);
      p.Rect(7, 6, 4, 1.3, kInk);
      p.Lines({{7.6, 6.6}, {10.4, 6.6}}, *wxWHITE, 0.5, true);
      return true;
    case ID_GROUNDWATER_LEVEL:
      p.Slope();
      p.Lines({{0.5, 7}, {8, 9.5}, {15.5, 10}}, kWater, 1.0, true);
      p.Lines({{0.5, 11}, {8, 12.5}, {15.5, 13}}, kWater, 1.5);
      p.Arrow({3, 6.5}, {3, 10.5}, kWater, 1.1);
      return true;
    case ID_UPLIFT:
      p.Slope();
      p.Rect(7, 3, 2, 12.5, kConcrete, kInk);
      p.Arrow({12.5, 9}, {12.5, 1.5}, kSlip, 1.4);
      return true;
    case ID_TANSUI_SPECIFIED_SLIP:
      p.Slope();
      p.Fill({{9, 9}, {15.5, 9}, {15.5, 11}, {11, 11}}, wxColour(120, 170, 240));
      p.Lines({{9, 9}, {15.5, 9}}, kWater, 1.2);
      p.Lines({{1.5, 5}, {4, 11}, {9, 13}, {14, 11}}, kSlip, 1.5);
      return true;
    case ID_GROUNDWATER_OBSERVED:
      p.Lines({{1, 14.5}, {15, 14.5}}, kInk, 1.0);
      p.Lines({{1, 1}, {1, 14.5}}, kInk, 1.0);
      p.Lines({{2, 10}, {5, 6}, {8, 8}, {11, 4}, {14, 7}}, kWater, 1.5);
      // The dots repeat the three inner points of the line above, so the two lists have to change
      // together.
      for (P d : {P{5, 6}, P{8, 8}, P{11, 4}}) p.Dot(d.x, d.y, 1.0, kWater);
      return true;
    default: return false;
  }
}

// Pictograms of the construction-stage checks, the pile range and the embankment work; false for another command.
bool DrawStudies(int id, Pic& p) {
  switch (id) {
    // ---- construction-stage checks ----
    case ID_CUT_STAGE_CHECK:
      p.Fill({{0.5, 2}, {3, 2}, {3, 5}, {6, 5}, {6, 8}, {9, 8}, {9, 15.5}, {0.5, 15.5}}, kSoil, kGround, 1.2);
      p.CheckMark();
      return true;
    case ID_FILL_STAGE_CHECK:
      // Three stacked tiers, each 3.5 high and 1.5 narrower on either side than the one below.
      // Tier 0 spans x 1 to 9 and y 14 to 10.5; tier 1 spans x 2.5 to 7.5 and starts at 10.5,
      // where tier 0 ends.
      for (int i = 0; i < 3; ++i)
        p.Fill({{1.0 + i * 1.5, 14 - i * 3.5},
                {9.0 - i * 1.5, 14 - i * 3.5},
                {9.0 - i * 1.5, 10.5 - i * 3.5},
                {1.0 + i * 1.5, 10.5 - i * 3.5}},
               i == 1 ? kSoil2 : kSoil, kGround, 0.8);
      p.CheckMark();
      return true;
    case ID_ANCHOR_STAGE_CHECK:
      p.Fill({{0.5, 1}, {8, 1}, {8, 15.5}, {0.5, 15.5}}, kSoil);
      p.Lines({{8, 1}, {8, 15.5}}, kGround, 1.3);
      p.Lines({{9.5, 5}, {2, 8}}, kInk, 1.3);
      // Drawn after the anchor line so that the plate covers its outer end.
      p.Rect(8.5, 3.5, 1.6, 3.2, kConcrete, kInk);
      p.CheckMark();
      return true;
    case ID_CUT_ANCHOR_STAGE_CHECK:
      p.Fill({{0.5, 1}, {4, 1}, {4, 5}, {8, 5}, {8, 15.5}, {0.5, 15.5}}, kSoil, kGround, 1.2);
      p.Lines({{9, 8}, {2, 11}}, kInk, 1.3);
      p.Rect(8, 6.5, 1.6, 3.2, kConcrete, kInk);
      p.CheckMark();
      return true;
    // ---- pile range ----
    case ID_PILE_RANGE_RESISTANCE:
      p.Slope();
      p.SlipArc(kSlip, 1.1);
      // x is the pile's centre line. The piles come after the slope and the arc and so stand in
      // front of both; the green bracket above spans them from 5 to 10.
      for (double x : {6.0, 8.5}) p.Rect(x - 0.7, 3, 1.4, 12.5, kConcrete, kInk);
      p.Lines({{5, 1.5}, {10, 1.5}}, kGreen, 1.2);
      p.Lines({{5, 0.5}, {5, 2.5}}, kGreen, 1.2);
      p.Lines({{10, 0.5}, {10, 2.5}}, kGreen, 1.2);
      return true;
    case ID_PILE_RANGE_UPLIFT:
      p.Slope();
      p.Rect(6.3, 3, 1.8, 12.5, kConcrete, kInk);
      p.Arrow({11, 9}, {11, 2}, kSlip, 1.2);
      p.Arrow({14, 6}, {14, 14}, kWater, 1.2);
      return true;
    // ---- embankment work ----
    case ID_CHECK_SHEET:
      p.Rect(2.5, 1.5, 11, 14, *wxWHITE, kInk);
      p.Rect(6, 0.5, 4, 2, kConcrete, kInk);
      for (double y : {5.5, 9.0, 12.5}) {
        p.Lines({{4, y}, {5, y + 1}, {6.8, y - 1.2}}, kGreen, 1.2);
        p.Lines({{8, y}, {12, y}}, kInk, 1.0);
      }
      return true;
    case ID_NEWMARK:
      p.Fill({{0.5, 14}, {12, 3}, {15.5, 3}, {15.5, 15.5}, {0.5, 15.5}}, kSoil);
      p.Fill({{5, 9}, {8.5, 5.5}, {11, 8}, {7.5, 11.5}}, kSoil2, kGround, 1.0);
      p.Arrow({6, 6}, {2.5, 9.5}, kSlip, 1.2);
      p.Lines({{0.5, 2.5}, {2, 0.5}, {3.5, 4}, {5, 0.5}, {6.5, 3}}, kInk, 1.0);
      return true;
    case ID_SEEPAGE:
      p.Slope();
      // The centre is near the lower left corner, and the negative angles pick the part of each
      // circle above it, giving two flow lines that bend down towards the toe.
      p.Arc(0.5, 16, 8, -70, -10, kWater, 1.2);
      p.Arc(0.5, 16, 12, -60, -22, kWater, 1.2);
      p.Arrow({11, 11.8}, {13.5, 12.3}, kWater, 1.0);
      return true;
    case ID_SIMPLE_SEEPAGE:
      p.Slope();
      p.Lines({{0.5, 7}, {6, 8.5}, {11, 11}}, kWater, 1.5);
      p.WaterMark(3, 7.6, 1.8);
      p.Text(9.5, 0, "S", kWater, 7.5);
      return true;
    case ID_DEFORMATION_ANALYSIS:
      // One pass draws a row and a column of the mesh, and the distortion grows with i. For i = 2
      // the row passes y = 10.6, 11.6 and 13.0 and the column x = 10.2, 11.4 and 12.6, while
      // column 0 stays straight.
      for (double i : {0.0, 1.0, 2.0, 3.0}) {
        const double y = 3 + i * 3.8;
        p.Lines({{1, y}, {8, y + i * 0.5}, {15, y + 0.8 + i * 0.8}}, kInk, 0.9);
        const double x = 1 + i * 4.6;
        p.Lines({{x, 3}, {x + 0.6 * i, 8}, {x + 1.2 * i, 14.4}}, kInk, 0.9);
      }
      p.Arrow({12, 4}, {14.5, 7}, kSlip, 1.1);
      return true;
    default: return false;
  }
}

// Returns false for a command without a pictogram.
bool Draw(int id, Pic& p) {
  // The || stops at the first group that knows the command, so one listed in two groups would get
  // the drawing of the earlier group.
  return DrawFileAndView(id, p) || DrawMaking(id, p) || DrawCalculations(id, p) || DrawStudies(id, p);
}

// The same drawing into an image of the size (transparent background).
wxImage Render(int id, int size, bool* drawn) {
  wxImage img(size, size);
  // The new alpha channel starts out opaque; the loop clears it so that the parts not drawn on
  // stay transparent.
  img.InitAlpha();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.SetAlpha(x, y, 0);
  {
    // The context writes its result back to the image at the latest when it is destroyed. The
    // inner block ends its life before img is returned.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(img));
    if (!gc) {
      *drawn = false;
      return img;
    }
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // Maps the 16-unit grid to the button: a size of 16 gives a factor of 1, and 32 gives 2.
    gc->Scale(size / 16.0, size / 16.0);
    Pic p(gc.get());
    *drawn = Draw(id, p);
  }
  return img;
}

}  // namespace

bool HasPictogram(int commandId) {
  bool drawn = false;
  // Answers by actually drawing, so no second list of commands has to be kept in step. It costs a
  // full render per call, and it also returns false when no graphics context can be created.
  Render(commandId, 16, &drawn);
  return drawn;
}

wxBitmap DrawPictogram(int commandId, int size) {
  bool drawn = false;
  wxImage img = Render(commandId, size, &drawn);
  if (!drawn) {
    // A command without a pictogram of its own: a plain grey tile, so the
    // button is still there to click and its tooltip says what it is.
    img = wxImage(size, size);
    // The replacement image has no alpha channel, so the tile is opaque. It also serves when
    // Render could not get a graphics context.
    img.SetRGB(wxRect(0, 0, size, size), 200, 200, 205);
  }
  return wxBitmap(img);
}

}  // namespace qv
