/*
 * Draws a one-line caption whose markup can set some runs smaller and shifted off the baseline.
 * ParseLabelMarkup splits the caption into runs, LayoutRuns measures and places them, and
 * DrawCaption paints them into a rectangle. The best size comes from the same layout as the
 * painting, so the two agree as long as both use the same font.
 */
#include "lib/controls/h_label.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {

wxFont ScriptFont(const wxFont& normal) {
  wxFont f = normal;
  // A 10 point caption gets 7 point small runs.
  f.SetFractionalPointSize(normal.GetFractionalPointSize() * 0.7);
  return f;
}

// Supplies qv::LayoutLabel with text measurements from the device context. The current font serves
// as the normal one and is set again before returning, since measuring switches fonts.
qv::LabelLayout LayoutRuns(wxDC& dc, const std::vector<qv::MarkupRun>& runs) {
  wxFont normal = dc.GetFont();
  wxFont small = ScriptFont(normal);
  auto measure = [&](const std::string& s, bool isSmall) {
    dc.SetFont(isSmall ? small : normal);
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent(wxString::FromUTF8(s), &w, &h, &descent);
    // The extent's height includes the descent, so the ascent is what remains.
    return qv::TextMetrics{w, h - descent, descent};
  };
  qv::LabelLayout l = qv::LayoutLabel(runs, measure);
  dc.SetFont(normal);
  return l;
}

}  // namespace

CH_Label::CH_Label(wxWindow* parent, wxWindowID id, const std::string& caption, const wxPoint& pos,
                   const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(parent ? parent->GetBackgroundColour()
                             : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  Bind(wxEVT_PAINT, &CH_Label::OnPaint, this);
  SetCaption(caption);
}

void CH_Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  runs_ = qv::ParseLabelMarkup(caption);
  // wxWidgets caches the best size; without this, sizers would go on using the width of the old
  // caption.
  InvalidateBestSize();
  Refresh();
}

void CH_Label::SetAlignment(qv::HAlign align) {
  align_ = align;
  Refresh();
}

void CH_Label::SetForeColor(qv::Colour c) {
  SetForegroundColour(wxColour(c.r, c.g, c.b));
  Refresh();
}

void CH_Label::SetBackColor(qv::Colour c) {
  SetBackgroundColour(wxColour(c.r, c.g, c.b));
  Refresh();
}

qv::LabelLayout CH_Label::DrawCaption(wxDC& dc, const wxRect& rect, const std::string& caption,
                                      qv::HAlign align) {
  std::vector<qv::MarkupRun> runs = qv::ParseLabelMarkup(caption);
  qv::LabelLayout l = LayoutRuns(dc, runs);
  int x = rect.x;
  // With a 100 pixel rectangle and a 60 pixel caption, centring adds 20 and right alignment 40. A
  // caption wider than the rectangle starts to the left of it in both cases.
  if (align == qv::HAlign::Center) x += (rect.width - l.width) / 2;
  if (align == qv::HAlign::Right) x += rect.width - l.width;
  // Centres the caption's height and then goes down by the ascent: height 30, ascent 12 and
  // descent 4 put the baseline 19 below the top.
  int baseline = rect.y + (rect.height - (l.ascent + l.descent)) / 2 + l.ascent;
  wxFont normal = dc.GetFont();
  wxFont small = ScriptFont(normal);
  for (const qv::PlacedRun& p : l.runs) {
    dc.SetFont(p.small ? small : normal);
    wxCoord w = 0, h = 0, descent = 0;
    wxString text = wxString::FromUTF8(p.run.text);
    dc.GetTextExtent(text, &w, &h, &descent);
    // DrawText wants the top left corner, so each run's own ascent is taken off the shared
    // baseline.
    dc.DrawText(text, x + p.x, baseline + p.shift - (h - descent));
  }
  dc.SetFont(normal);
  return l;
}

wxSize CH_Label::DoGetBestSize() const {
  wxClientDC dc(const_cast<CH_Label*>(this));
  dc.SetFont(GetFont());
  qv::LabelLayout l = LayoutRuns(dc, runs_);
  // The extra width matches the 2 pixels that OnPaint trims from either side.
  return wxSize(l.width + 4, l.ascent + l.descent + 4);
}

void CH_Label::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  // With the paint background style nothing is erased beforehand, so the whole area is filled
  // here.
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  dc.SetBackgroundMode(wxTRANSPARENT);
  wxRect r = GetClientRect();
  r.Deflate(2, 0);
  DrawCaption(dc, r, caption_, align_);
}
