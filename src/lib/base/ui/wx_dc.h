#pragma once
// qv::DC over a wxDC: screen (wxPaintDC, wxClientDC), bitmaps (wxMemoryDC),
// printers and previews (the DC of a wxPrintout).
//
// The wxDC's own coordinates are taken as our device units; all mapping
// modes, rotation and alignment of text are done here, so the wxDC keeps
// whatever scale it was given (a print preview scales printer pixels onto
// its bitmap that way).
//
// Fonts: the faces the drawing code names ("MS Gothic", "MS Mincho" and
// their Japanese names) are drawn with the Noto CJK faces; a positive font
// height is the character cell (ascent + descent), as the drawing code
// expects, so the face's size is adjusted until its cell has that height.
// The requested average character width is not applied: glyphs keep their
// own proportions.

#include <functional>
#include <memory>
#include <string>

#include "lib/base/dc.h"

class wxDC;
class wxPrintout;
class wxFont;

namespace qv {

class BorrowedCairoPage;

class WxDC : public DC {
 public:
  // Device capabilities read from the wxDC: its resolution and size.
  WxDC(wxDC& dc, bool printing = false);
  // Explicit capabilities (e.g. a bitmap that stands for a given paper).
  WxDC(wxDC& dc, const DeviceCaps& caps, bool printing);
  ~WxDC() override;

  // For a page of a print preview: the device is the printer page in
  // printer pixels; the wxDC is scaled so that those pixels fill the
  // preview bitmap.  A print job's pages go through PrintoutPage.
  static std::unique_ptr<WxDC> ForPrintout(wxPrintout& printout);
  // The printer page of a printout in printer pixels.
  static DeviceCaps PrinterCaps(wxPrintout& printout);

  static DeviceCaps CapsOf(const wxDC& dc);

  bool IsPrinting() const override { return printing_; }
  wxDC& Target() { return dc_; }

  // The wx face drawn for a face name of the drawing code.
  static std::string MapFaceName(const std::string& face, bool fixedPitch);

 protected:
  void OnStateChanged(Change what) override;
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
  struct FontCache;
  bool Visible() const;  // false when clipped to nothing
  void ApplyPen();
  void ApplyBrush(const Brush& brush);
  void ApplyRop();
  Colour RopColour(Colour c) const;  // pen/brush colour under the raster op
  void ApplyClip();
  const wxFont& CurrentFont() const;

  wxDC& dc_;
  bool printing_;
  mutable std::unique_ptr<FontCache> fontCache_;
};

// The DC of one page of a printout.  A print job's page is drawn by the
// cairo renderer on the print context, as the reports' PDF pages are: the
// printer's own wx DC keeps state of its own over that context (its copy
// mode is cairo's SOURCE operator, which turns a PDF page into images and
// lets a box without a brush erase what it holds; a pen without ink still
// strokes; a hatch stays the source of the next text) and sets text
// smaller than it measures it.  A preview's page is drawn on its wx DC.
class PrintoutPage {
 public:
  // `adjust` may change the page's capabilities (a page drawn smaller
  // than the paper); empty: as the printout gives them.
  explicit PrintoutPage(wxPrintout& printout,
                        const std::function<DeviceCaps(const DeviceCaps&)>& adjust = {});
  ~PrintoutPage();
  PrintoutPage(const PrintoutPage&) = delete;
  PrintoutPage& operator=(const PrintoutPage&) = delete;

  // Null when the printout has no DC.
  DC* Dc() { return dc_; }

 private:
  std::unique_ptr<BorrowedCairoPage> paper_;
  std::unique_ptr<WxDC> wx_;
  DC* dc_ = nullptr;
};

}  // namespace qv
