// The section-sheet builder's tables, its control preparation and its
// drawing primitives in control mode and DC mode.
#include "interchange/cad_export.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "lib/cad/cad_drawing.h"
#include "lib/cad/cad_render.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/shape.h"

namespace {

constexpr std::uint32_t kBlack = qv::cad::ColourRef(0, 0, 0);
constexpr std::uint32_t kWhite = qv::cad::ColourRef(255, 255, 255);
constexpr std::uint32_t kRed = qv::cad::ColourRef(255, 0, 0);
constexpr std::uint32_t kBlue = qv::cad::ColourRef(0, 0, 255);
constexpr std::uint32_t kGreen = qv::cad::ColourRef(0, 255, 0);
constexpr std::uint32_t kYellow = qv::cad::ColourRef(255, 255, 0);

// Truncated toward zero and kept inside int (far points stay far).
int Trunc(double v) {
  // Both tests are negated so that NaN, which fails every ordered comparison, returns INT_MIN
  // instead of reaching the cast, where a value outside int is undefined behaviour.
  if (!(v > INT_MIN)) return INT_MIN;
  if (!(v < INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

}  // namespace

// A row's position is its key in these tables: a pen's index is the id SelectPen takes, and the
// rows of text heights and sheet frames are numbered by PaperGroupOf. Inserting or reordering a
// row changes what existing indices mean, including the defaults m_scaleIndex 3 and m_paperIndex
// 1.
CCadExport::CCadExport()
    : m_scales{2000, 1000, 500, 250, 200, 100, 50, 25, 20, 10},
      m_pens{{{"0.25黒", 0, 3, kBlack, kWhite},
              {"0.18黒", 0, 2, kBlack, kWhite},
              {"0.13黒", 0, 1, kBlack, kWhite},
              {"0.13黒", 2, 1, kBlack, kWhite},
              {"0.50赤", 0, 5, kRed, kRed},
              {"0.18赤", 0, 2, kRed, kRed},
              {"0.13赤", 2, 1, kRed, kRed},
              {"0.18青", 0, 2, kBlue, kBlue},
              {"0.18青", 3, 2, kBlue, kBlue},
              {"0.18緑", 0, 2, kGreen, kGreen},
              {"1.40黄", 0, 8, kYellow, kYellow},
              {"1.00黄", 0, 7, kYellow, kYellow},
              {"0.50黄", 0, 5, kYellow, kYellow},
              {"0.13黄", 3, 1, kYellow, kYellow}}},
      m_textHeights{{20, 10, 7}, {14, 7, 5}, {10, 5, 3.5}, {7, 3.5, 2.5}, {5, 2.5, 1.8}},
      m_sheetFrames{{20, 100, 60}, {20, 100, 60}, {10, 70, 42}, {10, 50, 30}, {10, 35, 21}} {
  // The sizes are the control's own paper table, in the same order.
  static const char* kNames[kPaperCount] = {"A0",     "A1",     "A2",     "A3",     "A4",
                                            "JIS B1", "JIS B2", "JIS B3", "JIS B4", "ISO B1",
                                            "ISO B2", "ISO B3", "ISO B4"};
  for (int i = 0; i < kPaperCount; ++i) {
    double longSide, shortSide;
    qv::cad::PaperSize(i, longSide, shortSide);
    m_papers[i] = {kNames[i], static_cast<int>(longSide), static_cast<int>(shortSide)};
  }
}

// Defined here because the header only forward-declares CDPoint, and destroying the unique_ptr
// elements of m_points needs the complete type.
CCadExport::~CCadExport() = default;

// The paper index and the tables must be set before this call, since the sheet and its margin are
// sent to the control here; changing m_paperIndex afterwards does not update it. Null detaches,
// after which the primitives draw nothing in control mode.
void CCadExport::AttachControl(CH_Zv5Gen2* control) {
  m_pControl = control;
  if (m_pControl == nullptr) return;
  double margin, tw, th;
  GetSheetFrame(margin, tw, th);
  m_pControl->SetDrawingMode(1);
  m_pControl->ResetDrawing();
  m_pControl->SetSheet(static_cast<short>(m_paperIndex), 1, margin, 0.0, 0.0);
  m_pControl->SetBlockPlacement(0, 0.0, 0.0, 0.0, 0.0);
  m_pControl->SetBlockScale(1);
  DefinePens();
}

void CCadExport::DefinePens() {
  if (m_pControl == nullptr) return;
  m_pControl->ClearDrawing();
  for (int i = 0; i < kPenCount; ++i) {
    const CCadPen& p = m_pens[i];
    // The clamps keep the lookups inside the 5 dash patterns and 9 widths. Width index 3, for
    // example, reads kWidths[2], which is 0.25 mm.
    const int type = std::clamp(p.lineType, 0, 4);
    const int w = std::clamp(p.widthIndex, 1, 9);
    m_penIds[i] =
        m_pControl->DefinePen(p.label, static_cast<short>(p.lineType), static_cast<short>(p.widthIndex),
                              kWidths[w - 1], static_cast<long>(p.colourA), static_cast<long>(p.colourB),
                              static_cast<short>(kDashCounts[type]), kDashes[type]);
  }
}

int CCadExport::PaperGroup() const { return PaperGroupOf(m_paperIndex); }

// These values repeat the first column of m_sheetFrames, which a static method cannot read, so the
// two must be changed together.
double CCadExport::PaperMargin(int paper) {
  static constexpr double kMargins[5] = {20, 20, 10, 10, 10};
  return kMargins[PaperGroupOf(paper)];
}

// An index outside the 13 papers falls into group 1, so the result can always index the five-row
// tables.
int CCadExport::PaperGroupOf(int paper) {
  switch (paper) {
    case 0:
    case 5:
    case 9: return 0;
    case 1:
    case 6:
    case 10: return 1;
    case 2:
    case 7:
    case 11: return 2;
    case 3:
    case 8:
    case 12: return 3;
    case 4: return 4;
    default: return 1;
  }
}

double CCadExport::GetLargeTextHeight() const { return m_textHeights[PaperGroup()][0]; }
double CCadExport::GetMediumTextHeight() const { return m_textHeights[PaperGroup()][1]; }
double CCadExport::GetSmallTextHeight() const { return m_textHeights[PaperGroup()][2]; }

void CCadExport::GetSheetFrame(double& margin, double& titleWidth, double& titleHeight) const {
  const int g = PaperGroup();
  margin = m_sheetFrames[g][0];
  titleWidth = m_sheetFrames[g][1];
  titleHeight = m_sheetFrames[g][2];
}

// The section-sheet dialog's setup overwrites a scale entry with the flow data's number, so a
// denominator below 1 is raised to 1 before dividing. 1:250 gives 1000 / 250 = 4 mm per metre.
double CCadExport::PaperMmPerMetre() const {
  const int i = std::clamp(m_scaleIndex, 0, kScaleCount - 1);
  return 1000.0 / std::max<int>(m_scales[i], 1);
}

void CCadExport::AddPoint(double x, double y) { m_points.push_back(std::make_unique<CDPoint>(x, y)); }

void CCadExport::ClearPoints() { m_points.clear(); }

// The number is kept here as well because in DC mode SelectPen(-1) looks the pen up through
// m_curLayer. Select the layer first, then the pen.
void CCadExport::SelectLayer(int number) {
  m_curLayer = number;
  if (m_pControl != nullptr) m_pControl->SelectLayer(static_cast<short>(number));
}

// A number that no entry carries gets the pen of the first entry, so the result never depends on
// the layer being defined.
int CCadExport::LayerPen(int number) const {
  for (const CCadLayer& l : m_layers) {
    if (l.number == number) return l.pen;
  }
  return m_layers[0].pen;
}

// In control mode the id, -1 included, goes to the control as it is. In DC mode it is resolved
// here, and an index outside the pen table leaves the DC's current pen in place.
void CCadExport::SelectPen(int id) {
  if (!m_bDCMode) {
    if (m_pControl != nullptr) m_pControl->SelectPen(static_cast<short>(id));
    return;
  }
  // The control's pen ids are 0-13 in definition order, so an id is also
  // the pen table's index.
  const int index = id == -1 ? LayerPen(m_curLayer) : id;
  if (index < 0 || index >= kPenCount || m_pDC == nullptr) return;
  const CCadPen& p = m_pens[index];
  const qv::Pen pen{
      qv::cad::PenStyleOf(p.lineType), 1,
      qv::Rgb(qv::cad::RedOf(p.colourA), qv::cad::GreenOf(p.colourA), qv::cad::BlueOf(p.colourA))};
  const qv::Pen previous = m_pDC->SelectPen(pen);
  // Only the first pen replaced is the DC's own; later ones come from this table. Overwriting it
  // on each call would make EndDCMode put back a table pen.
  if (!m_savedPen) m_savedPen = previous;
}

// With 4 mm per metre and 100 units per mm, k is 400, so a point 2.5 m right of the origin lands
// 1000 units right of the offset.
qv::Point CCadExport::ToDevice(double x, double y) const {
  const double k = m_devPerMm * m_mmPerMetre;
  return {Trunc((x - m_originX) * k + m_offsetX), Trunc((y - m_originY) * k + m_offsetY)};
}

// The points stay in m_points after drawing, so the caller must call ClearPoints before collecting
// the next line, or the two lines are joined. In DC mode a single point only moves the pen
// position.
void CCadExport::FlushPolyline() {
  if (!m_bDCMode) {
    if (m_pControl == nullptr) return;
    m_pControl->BeginPolyline();
    for (const auto& p : m_points) m_pControl->AddVertex(p->x, p->y);
    m_pControl->EndEntity();
    return;
  }
  if (m_pDC == nullptr) return;
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    const qv::Point d = ToDevice(m_points[i]->x, m_points[i]->y);
    if (i == 0) {
      m_pDC->MoveTo(d);
    } else {
      m_pDC->LineTo(d);
    }
  }
}

void CCadExport::DrawArc(double cx, double cy, double radius, double start, double end) {
  if (!m_bDCMode) {
    if (m_pControl == nullptr) return;
    m_pControl->AddArc(cx, cy, radius, start, end);
    m_pControl->EndEntity();
    return;
  }
  if (m_pDC == nullptr) return;
  const qv::Point c = ToDevice(cx, cy);
  const double r = radius * m_devPerMm * m_mmPerMetre;
  // In HiMetric y grows upward, so the box's upper edge is c.y + r. The angles are in radians and
  // become points on the circle: start 0 gives (c.x + r, c.y).
  const qv::Rect box{Trunc(c.x - r), Trunc(c.y + r), Trunc(c.x + r), Trunc(c.y - r)};
  const qv::Point from{Trunc(c.x + r * std::cos(start)), Trunc(c.y + r * std::sin(start))};
  const qv::Point to{Trunc(c.x + r * std::cos(end)), Trunc(c.y + r * std::sin(end))};
  m_pDC->Arc(box, from, to);
}

void CCadExport::DrawText(const std::string& text, double x, double y, double charWidth, double charHeight,
                          double spare, double angle, unsigned align) {
  if (!m_bDCMode) {
    if (m_pControl == nullptr) return;
    m_pControl->AddText(text, x, y, charWidth, charHeight, spare, angle, static_cast<short>(align));
    m_pControl->EndEntity();
    return;
  }
  if (m_pDC == nullptr) return;
  qv::Font font;
  font.face = "MS Mincho";  // drawn with an installed Mincho face (Noto Serif CJK JP)
  // Text sizes use the device factor alone, without the model scale: a height of 3.5 mm is 350
  // units at 1:100 and at 1:500. The font width is half the character width, so 3.5 mm becomes
  // 175.
  font.height = Trunc(charHeight * m_devPerMm);
  font.width = Trunc(charWidth * m_devPerMm / 2);
  // Radians become tenths of a degree with the sign reversed, so a quarter turn is -900.
  font.escapement = Trunc(-(angle / kPiForText * 180) * 10);
  font.weight = qv::kFwNormal;
  const qv::Font oldFont = m_pDC->SelectFont(font);
  const unsigned oldAlign = m_pDC->SetTextAlign(align);
  m_pDC->TextOut(ToDevice(x, y), text);
  m_pDC->SetTextAlign(oldAlign);
  m_pDC->SelectFont(oldFont);
}

// Only the address of dc is kept, so it must outlive the drawing up to EndDCMode. Resetting the
// saved pen lets the next SelectPen record the pen of this DC.
void CCadExport::BeginDCMode(qv::DC& dc, double mmPerMetre, double originX, double originY, double offsetX,
                             double offsetY) {
  m_pDC = &dc;
  m_bDCMode = true;
  dc.SetMapMode(qv::MapMode::HiMetric);
  m_devPerMm = 100.0;
  m_mmPerMetre = mmPerMetre;
  m_originX = originX;
  m_originY = originY;
  m_offsetX = offsetX;
  m_offsetY = offsetY;
  m_savedPen.reset();
}

void CCadExport::EndDCMode() {
  // The saved pen is empty when no table pen was selected, and then there is nothing to put back.
  if (m_pDC != nullptr && m_savedPen) m_pDC->SelectPen(*m_savedPen);
  m_savedPen.reset();
  m_pDC = nullptr;
  m_bDCMode = false;
}
