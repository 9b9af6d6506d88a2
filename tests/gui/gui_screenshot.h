#pragma once
// Pictures of windows for a person to look at: the client area of a window
// as it is on screen, saved as PNG into the build folder.  Each save also
// probes what the picture shows, so that a test of a picture fails when the
// window drew nothing: the picture is not one flat colour, and every control
// of the window that is on screen has ink (pixels of another colour than its
// own background) inside the part of its rectangle the picture holds; a
// print preview shows a white page with print in its canvas.  A test adds
// probes of its own (ShowsColour: the curve of the expected colour
// is there) through the `probes` argument.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/prntbase.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace qvtest {

// Lets a window that was just shown or resized settle: under a window
// manager its size and place arrive in later events.  Pumps events until
// the window's rectangle stays the same for a tenth of a second (two
// seconds at the most).
inline void SettleWindow(wxWindow* w) {
  wxRect last;
  int same = 0;
  for (int i = 0; i < 200 && same < 10; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
    const wxRect now = w->GetRect();
    same = now == last ? same + 1 : 0;
    last = now;
  }
}

// A probe of a picture: what it must show.
using PictureProbe = std::function<::testing::AssertionResult(const wxImage&)>;

// Pixels of `area` whose colour differs from the area's commonest colour by
// more than a faint shade (antialiasing of the background does not count).
inline int InkPixels(const wxImage& img, wxRect area) {
  area.Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
  if (area.IsEmpty()) return 0;
  const unsigned char* d = img.GetData();
  auto at = [&](int x, int y) { return d + 3 * (static_cast<long>(y) * img.GetWidth() + x); };
  std::unordered_map<unsigned, int> count;
  unsigned common = 0;
  int best = 0;
  for (int y = area.y; y < area.GetBottom() + 1; ++y)
    for (int x = area.x; x < area.GetRight() + 1; ++x) {
      const unsigned char* p = at(x, y);
      const unsigned key = p[0] << 16 | p[1] << 8 | p[2];
      if (++count[key] > best) best = count[key], common = key;
    }
  const int r = common >> 16 & 255, g = common >> 8 & 255, b = common & 255;
  int ink = 0;
  for (int y = area.y; y < area.GetBottom() + 1; ++y)
    for (int x = area.x; x < area.GetRight() + 1; ++x) {
      const unsigned char* p = at(x, y);
      if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) > 48) ++ink;
    }
  return ink;
}

// The picture holds at least `minPixels` pixels of colour `c` (each channel
// within `tolerance`): a curve, a fill or a mark drawn in that colour.
inline PictureProbe ShowsColour(wxColour c, int minPixels, int tolerance = 24) {
  return [=](const wxImage& img) -> ::testing::AssertionResult {
    const unsigned char* d = img.GetData();
    const long n = static_cast<long>(img.GetWidth()) * img.GetHeight();
    int found = 0;
    for (long i = 0; i < n; ++i, d += 3)
      if (std::abs(d[0] - c.Red()) <= tolerance && std::abs(d[1] - c.Green()) <= tolerance &&
          std::abs(d[2] - c.Blue()) <= tolerance)
        ++found;
    if (found >= minPixels) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the picture has " << found << " pixels of " << c.GetAsString(wxC2S_HTML_SYNTAX).utf8_string()
           << ", at least " << minPixels << " expected";
  };
}

// `area` of the picture shows a printed page: white paper (a tenth of the
// area at least) with dark print on it (text and lines).
inline PictureProbe ShowsPrintedPage(wxRect area) {
  return [=](const wxImage& img) -> ::testing::AssertionResult {
    wxRect a = area;
    a.Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
    long paper = 0, print = 0;
    for (int y = a.y; y < a.GetBottom() + 1; ++y)
      for (int x = a.x; x < a.GetRight() + 1; ++x) {
        const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
        if (r >= 245 && g >= 245 && b >= 245) ++paper;
        else if (r + g + b < 240) ++print;
      }
    if (paper * 10 >= static_cast<long>(a.width) * a.height && print >= 50)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no printed page in the preview (" << paper << " paper and "
                                         << print << " print pixels in " << a.width << "x" << a.height << ")";
  };
}

// The picture is not one flat colour: something was drawn.
inline ::testing::AssertionResult HasInk(const wxImage& img) {
  const int ink = InkPixels(img, wxRect(0, 0, img.GetWidth(), img.GetHeight()));
  if (ink >= 20) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the picture is blank (" << ink << " pixels off its background)";
}

// Every control of `w` (its descendants without children of their own that
// are controls, shown, not a window of their own) that the picture holds
// at least half of has ink there; `checked` counts them.  A label without
// text is left alone.
inline ::testing::AssertionResult ControlsHaveInk(wxWindow* w, const wxImage& img, int* checked = nullptr) {
  std::ostringstream blank;
  int n = 0;
  const wxRect all(0, 0, img.GetWidth(), img.GetHeight());
  std::function<void(wxWindow*, wxRect)> visit = [&](wxWindow* parent, wxRect clip) {
    for (wxWindow* c : parent->GetChildren()) {
      if (c->IsTopLevel() || !c->IsShownOnScreen()) continue;
      const wxRect full(w->ScreenToClient(c->GetScreenPosition()), c->GetSize());
      wxRect r = full;
      r.Intersect(clip);
      if (r.width < 3 || r.height < 3) continue;
      if (!c->GetChildren().empty()) {
        wxRect inner(w->ScreenToClient(c->ClientToScreen(wxPoint(0, 0))), c->GetClientSize());
        visit(c, inner.Intersect(r));
        continue;
      }
      // Native controls only: a window of our own (a graph, a list) may be
      // empty by right, and the test probes what it draws (ShowsColour).
      if (!c->IsKindOf(wxCLASSINFO(wxControl))) continue;
      if (auto* label = dynamic_cast<wxStaticText*>(c); label && label->GetLabel().empty()) continue;
      // A control scrolled almost out of its pane may show only its padding.
      if (2 * r.height < full.height || 2 * r.width < full.width) continue;
      ++n;
      if (InkPixels(img, r) < 3)
        blank << "\n  " << wxString(c->GetClassInfo()->GetClassName()).utf8_string() << " \""
              << c->GetLabel().utf8_string() << "\" at " << r.x << "," << r.y << " " << r.width << "x"
              << r.height;
    }
  };
  visit(w, all);
  if (checked) *checked = n;
  if (blank.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "controls drawn blank:" << blank.str();
}

// Saves `img` to `file` (a relative name goes into the build folder) and
// runs the probes on it.
inline ::testing::AssertionResult SaveAndProbe(const wxImage& img, const std::string& file,
                                               const std::vector<PictureProbe>& probes) {
  std::filesystem::path path(file);
  if (path.is_relative()) path = std::filesystem::path(QV_BINARY_DIR) / path;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!img.IsOk() || !img.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG))
    return ::testing::AssertionFailure() << path.string() << " was not written";
  for (const PictureProbe& probe : probes) {
    ::testing::AssertionResult r = probe(img);
    if (!r) return ::testing::AssertionFailure() << path.filename().string() << ": " << r.message();
  }
  return ::testing::AssertionSuccess();
}

// Saves the client area of `w` to `file`, with `popup` (a window of its
// own, which the client area does not hold; may be null) drawn where it
// stands over it.  A relative name goes into the build folder.  Succeeds
// when the file was written and the picture shows ink, every control of `w`
// in it shows ink, the popup's place shows ink, and `probes` pass.
inline ::testing::AssertionResult SaveClientPngWithPopup(wxWindow* w, wxWindow* popup,
                                                         const std::string& file,
                                                         std::vector<PictureProbe> probes = {}) {
  w->Update();
  const wxSize size = w->GetClientSize();
  if (size.x <= 0 || size.y <= 0)
    return ::testing::AssertionFailure() << file << ": the window has no client area";
  wxRect popupArea;
  if (popup) popupArea = wxRect(w->ScreenToClient(popup->GetScreenPosition()), popup->GetClientSize());
  auto grab = [&] {
    wxBitmap bmp(size);
    {
      wxMemoryDC mem(bmp);
      wxClientDC dc(w);
      mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
      if (popup) {
        popup->Update();
        wxClientDC pdc(popup);
        mem.Blit(popupArea.x, popupArea.y, popupArea.width, popupArea.height, &pdc, 0, 0);
      }
    }
    return bmp.ConvertToImage();
  };
  // A print preview shows a page with print on it in its canvas.
  if (dynamic_cast<wxPreviewFrame*>(w))
    for (wxWindow* c : w->GetChildren())
      if (c->IsKindOf(wxCLASSINFO(wxPreviewCanvas)))
        probes.insert(probes.begin(),
                      ShowsPrintedPage(wxRect(w->ScreenToClient(c->GetScreenPosition()), c->GetSize())));
  probes.insert(probes.begin(), [w](const wxImage& i) { return ControlsHaveInk(w, i); });
  probes.insert(probes.begin(), HasInk);
  if (popup)
    probes.push_back([popupArea](const wxImage& i) -> ::testing::AssertionResult {
      if (InkPixels(i, popupArea) >= 3) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "the popup is blank";
    });
  // A window just shown may not have drawn all of itself yet: the picture
  // is taken again, after the pending events, until the probes pass (two
  // seconds at the most); the last one is kept.
  wxImage img = grab();
  auto pass = [&](const wxImage& i) {
    for (const PictureProbe& probe : probes)
      if (!probe(i)) return false;
    return true;
  };
  for (int i = 0; i < 100 && !pass(img); ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
    w->Update();
    img = grab();
  }
  return SaveAndProbe(img, file, probes);
}

// Saves the client area of `w` to `file` (probed as above).
inline ::testing::AssertionResult SaveClientPng(wxWindow* w, const std::string& file,
                                                std::vector<PictureProbe> probes = {}) {
  return SaveClientPngWithPopup(w, nullptr, file, std::move(probes));
}

// Saves what `paint` draws on a bitmap of `size` to `file` (a window that
// a dialog covers paints itself there); succeeds when the picture shows ink
// and `probes` pass.
inline ::testing::AssertionResult SavePaintPng(wxSize size, const std::function<void(wxDC&)>& paint,
                                               const std::string& file,
                                               std::vector<PictureProbe> probes = {}) {
  if (size.x <= 0 || size.y <= 0) return ::testing::AssertionFailure() << file << ": nothing to paint on";
  wxBitmap bmp(size.x, size.y, 24);
  {
    wxMemoryDC mdc(bmp);
    paint(mdc);
  }
  probes.insert(probes.begin(), HasInk);
  return SaveAndProbe(bmp.ConvertToImage(), file, probes);
}

// Saves what `view` paints (its PaintTo into a bitmap of its client size).
template <class View>
::testing::AssertionResult SavePaintPng(View* view, const std::string& file,
                                        std::vector<PictureProbe> probes = {}) {
  return SavePaintPng(
      view->GetClientSize(), [view](wxDC& dc) { view->PaintTo(dc); }, file, std::move(probes));
}

}  // namespace qvtest
