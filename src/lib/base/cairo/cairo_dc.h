#pragma once
// A device context on cairo, for headless rendering of printed pages:
// PDF documents (fonts embedded as subsets) and PNG images.  Texts use the
// Noto CJK faces ("MS Gothic" and the default face -> Noto Sans CJK JP,
// "MS Mincho" -> Noto Serif CJK JP).
//
//   qv::PdfDocument pdf("out.pdf");
//   qv::DC& dc = pdf.BeginPage(11906, 16838);   // page size in twips
//   ... draw ...
//   pdf.EndPage();
//   pdf.Close();
//
//   qv::PngPage png(11906, 16838, 150);         // twips, pixels per inch
//   ... draw on png.Dc() ...
//   png.Save("page.png");

#include <memory>
#include <string>

#include "lib/base/dc.h"
#include "lib/base/safe_save.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace qv {

class CairoDC : public DC {
 public:
  // Draws on cr, whose user space must be device units of caps (the
  // documents below arrange that).
  CairoDC(cairo_t* cr, const DeviceCaps& caps, bool printing);
  ~CairoDC() override;

  bool IsPrinting() const override { return printing_; }
  // The cairo face of a platform face name.
  static std::string MapFaceName(const std::string& face);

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
  void ApplyClip();
  bool ApplyPen();                          // false for the null pen
  bool SetBrushSource(const Brush& brush);  // false for the null brush
  void ApplyFont() const;
  // Advance width of the text in the selected font, and the font's ascent
  // and descent (device units).
  struct Extents {
    double width = 0, ascent = 0, descent = 0;
  };
  Extents MeasureText(const std::string& text) const;
  void PathTo(Point p, bool first);
  void FillAndStroke(bool evenOdd);

  cairo_t* cr_;
  bool printing_;
};

// A PDF file of pages of any size.
class PdfDocument {
 public:
  // Device units of the pages' DCs: 1/ppi inch.  The file is written
  // through qv::SafeSave (cairo writes the temporary file): through links,
  // the old file kept on failure, a read-only file only with
  // ReadOnlyFile::Replace.
  explicit PdfDocument(const std::string& path, double ppi = 720.0,
                       ReadOnlyFile readOnly = ReadOnlyFile::Refuse);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  bool IsOk() const;
  // A new page of that size (twips); the DC lives until EndPage.
  DC& BeginPage(int widthTwips, int heightTwips);
  void EndPage();
  // Finishes the file; false when it could not be written.
  bool Close();
  // Why the file could not be created or written (naming it, in Japanese).
  const std::string& Error() const { return error_; }

 private:
  void Abandon(const std::string& reason);

  std::unique_ptr<SafeSave> save_;
  std::string error_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::unique_ptr<CairoDC> dc_;
  double ppi_;
  bool started_ = false;
};

// A page drawn on a cairo context that belongs to someone else (a print
// job's): the context's state is saved and set to plain drawing (source
// over, no clip, no path) for the page, and given back as it was after it.
// The context's user space must be device units of caps.
class BorrowedCairoPage {
 public:
  BorrowedCairoPage(cairo_t* cr, const DeviceCaps& caps);
  ~BorrowedCairoPage();
  BorrowedCairoPage(const BorrowedCairoPage&) = delete;
  BorrowedCairoPage& operator=(const BorrowedCairoPage&) = delete;

  DC& Dc() { return *dc_; }

 private:
  cairo_t* cr_;
  std::unique_ptr<CairoDC> dc_;
};

// One page as an RGB image.
class PngPage {
 public:
  PngPage(int widthTwips, int heightTwips, double ppi);
  ~PngPage();
  PngPage(const PngPage&) = delete;
  PngPage& operator=(const PngPage&) = delete;

  DC& Dc() { return *dc_; }
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  bool Save(const std::string& path);
  // The colour of a pixel (for tests).
  Colour PixelAt(int x, int y);
  // Encodes the part of the page inside the device rectangle as PNG bytes.
  std::string EncodeRegion(const Rect& deviceRect);

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::unique_ptr<CairoDC> dc_;
  int width_ = 0, height_ = 0;
};

}  // namespace qv
