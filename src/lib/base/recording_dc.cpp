/*
 * Turns drawing calls into a list of records instead of pixels, so that the calls can be examined
 * afterwards. The Do hooks and the two state hooks all go through Add, which appends a record with
 * the points, brush and state of that moment; the hook then fills in what its operation needs
 * besides. The query methods filter that one list in call order. Text measuring records nothing
 * and works from the current font and mapping.
 */
#include "lib/base/recording_dc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// No points give a default Rect. Right and bottom are the largest coordinates themselves, not one
// past them.
Rect BoundsOf(const std::vector<Point>& pts) {
  if (pts.empty()) return {};
  Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Point& p : pts) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

// Decodes one UTF-8 sequence at s[i], advancing i; invalid bytes count as
// one character each.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte alone decides the length: E3 81 82 starts with 1110, so three bytes give 3, then
  // 0xC1, then 0x3042.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut short by the end of the string is taken as one byte, which keeps the loop below
  // within s.
  if (i + size_t(len) > s.size()) len = 1;
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
  i += size_t(len);
  return cp;
}

// A stray byte of 0x80 or more comes back as its own value and so counts as full width.
bool IsHalfWidth(char32_t cp) { return cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F); }

}  // namespace

Rect DrawRecord::Bounds() const { return BoundsOf(points); }
Rect DrawRecord::DeviceBounds() const { return BoundsOf(device); }

RecordingDC::RecordingDC(const DeviceCaps& caps, bool printing) : DC(caps), printing_(printing) {}

// The returned reference holds only until the next Add, which may move the vector's storage;
// callers use it at once.
DrawRecord& RecordingDC::Add(DrawOp op, std::vector<Point> pts) {
  DrawRecord r;
  r.op = op;
  r.device.reserve(pts.size());
  // Converted now, because a later mapping change would give other device points; it must also
  // come before pts is moved from.
  for (const Point& p : pts) r.device.push_back(LPtoDP(p));
  r.points = std::move(pts);
  r.brush = GetBrush();
  r.state = State();
  records_.push_back(std::move(r));
  return records_.back();
}

void RecordingDC::OnStateChanged(Change what) {
  // Indexed by the value of Change, so the order must match its enumerators.
  static const char* const kNames[] = {"Mapping", "Pen",   "Brush", "Font",
                                       "Colours", "Modes", "Clip",  "Restored"};
  // Clip changes are logged by name through OnStateCall already.
  if (what == Change::Clip || what == Change::Restored) return;
  Add(DrawOp::State, {}).name = kNames[static_cast<int>(what)];
}

void RecordingDC::OnStateCall(const char* name) {
  std::vector<Point> pts;
  // The hook receives only a name, so the point is read back from the DC.
  if (std::string_view(name) == "MoveTo") pts.push_back(GetCurrentPosition());
  Add(DrawOp::State, std::move(pts)).name = name;
}

void RecordingDC::DoLine(Point from, Point to) { Add(DrawOp::Line, {from, to}); }

void RecordingDC::DoPolyline(std::span<const Point> pts) { Add(DrawOp::Polyline, {pts.begin(), pts.end()}); }

void RecordingDC::DoPolyPolygon(std::span<const Point> pts, std::span<const int> counts) {
  Add(DrawOp::PolyPolygon, {pts.begin(), pts.end()}).counts.assign(counts.begin(), counts.end());
}

void RecordingDC::DoRectangle(const Rect& r) { Add(DrawOp::Rectangle, {r.TopLeft(), r.BottomRight()}); }

void RecordingDC::DoFillRect(const Rect& r, const Brush& brush) {
  // Replaces the selected brush that Add stored.
  Add(DrawOp::FillRect, {r.TopLeft(), r.BottomRight()}).brush = brush;
}

void RecordingDC::DoEllipse(const Rect& box) { Add(DrawOp::Ellipse, {box.TopLeft(), box.BottomRight()}); }

void RecordingDC::DoArc(ArcKind kind, const Rect& box, Point start, Point end) {
  DrawOp op = kind == ArcKind::Arc ? DrawOp::Arc : kind == ArcKind::Pie ? DrawOp::Pie : DrawOp::Chord;
  Add(op, {box.TopLeft(), box.BottomRight(), start, end});
}

void RecordingDC::DoSetPixel(Point p, Colour c) { Add(DrawOp::SetPixel, {p}).colour = c; }

void RecordingDC::DoTextOut(Point p, std::string_view utf8) {
  Add(DrawOp::Text, {p}).text = std::string(utf8);
}

int RecordingDC::CellHeight() const {
  int h = std::abs(GetFont().height);
  // Height 0 means 16 device pixels, so the logical result depends on the mapping in force.
  if (h == 0) h = static_cast<int>(std::lround(Mapping().LengthToLogicalY(16.0)));
  return std::max(h, 1);
}

int RecordingDC::HalfWidth() const {
  int w = std::abs(GetFont().width);
  return w > 0 ? w : std::max(CellHeight() / 2, 1);
}

Size RecordingDC::DoTextExtent(std::string_view utf8) const {
  const int half = HalfWidth();
  int width = 0;
  // NextCodePoint advances i by at least one byte, so the loop ends. With height 20 and width 0,
  // half is 10, and one ASCII letter plus one kanji measure 30.
  for (std::size_t i = 0; i < utf8.size();) width += IsHalfWidth(NextCodePoint(utf8, i)) ? half : 2 * half;
  return {width, CellHeight()};
}

TextMetrics RecordingDC::DoTextMetrics() const {
  TextMetrics m;
  m.height = CellHeight();
  m.ascent = static_cast<int>(std::lround(m.height * 0.8));
  // Taken as the remainder so that both parts add up to the height: 16 gives 13 and 3.
  m.descent = m.height - m.ascent;
  m.averageCharWidth = HalfWidth();
  return m;
}

// The pointers lead into records_, so the next recorded call or Clear can leave them dangling.
std::vector<const DrawRecord*> RecordingDC::FindIf(const std::function<bool(const DrawRecord&)>& pred) const {
  std::vector<const DrawRecord*> out;
  for (const DrawRecord& r : records_)
    if (pred(r)) out.push_back(&r);
  return out;
}

std::vector<const DrawRecord*> RecordingDC::Drawings() const {
  return FindIf([](const DrawRecord& r) { return r.op != DrawOp::State; });
}

std::vector<const DrawRecord*> RecordingDC::Find(DrawOp op) const {
  return FindIf([op](const DrawRecord& r) { return r.op == op; });
}

std::size_t RecordingDC::Count(DrawOp op) const { return Find(op).size(); }

std::size_t RecordingDC::CountIf(const std::function<bool(const DrawRecord&)>& pred) const {
  return FindIf(pred).size();
}

// Returns copies, which stay usable after Clear, unlike the record pointers.
std::vector<std::string> RecordingDC::Texts() const {
  std::vector<std::string> out;
  for (const DrawRecord& r : records_)
    if (r.op == DrawOp::Text) out.push_back(r.text);
  return out;
}

const DrawRecord* RecordingDC::FindText(std::string_view text) const {
  for (const DrawRecord& r : records_)
    if (r.op == DrawOp::Text && r.text == text) return &r;
  return nullptr;
}

}  // namespace qv
