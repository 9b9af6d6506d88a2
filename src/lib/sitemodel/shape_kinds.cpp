/*
 * Gives each shape kind the data it holds beyond its points: polygons under a terrain, section
 * styles and strengths of a slide face, load and frame values, boring values. The base class
 * drives this code: Copy calls CopyKindData, Serialize calls SerializeKind once the points are in
 * place, and point edits call the hooks. The slide face needs those hooks to keep three arrays
 * parallel to its points. Field order and version tests in the SerializeKind methods are the file
 * format, so reading and writing share the same statements wherever possible.
 */
#include "lib/sitemodel/shape_kinds.h"

#include <algorithm>
#include <cmath>

#include "lib/base/archive.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/stratum.h"

using qv::site::IoValue;
using qv::site::IoInt;

// ---- CSpTopograph ------------------------------------------------------------

CSpTopograph::CSpTopograph(const CSpTopograph& o) : CShape(o) {
  // The array is owned, so a copy gets its own polygons. A null array stays null, which is a
  // different state from an empty one.
  if (o.m_polys) m_polys = std::make_unique<CShapeArray>(*o.m_polys);
}

CSpTopograph& CSpTopograph::operator=(const CSpTopograph& o) {
  if (this != &o) {
    CShape::operator=(o);
    m_polys = o.m_polys ? std::make_unique<CShapeArray>(*o.m_polys) : nullptr;
    // Undo data belongs to the polygons just replaced and must not be applied to the new ones.
    ClearPolyUndo();
  }
  return *this;
}

std::unique_ptr<CShape> CSpTopograph::Clone() const { return std::make_unique<CSpTopograph>(*this); }

// Takes ownership and frees the former array; null leaves the terrain without polygons. The undo
// state is not touched here.
void CSpTopograph::SetPolyArray(std::unique_ptr<CShapeArray> polys) { m_polys = std::move(polys); }

int CSpTopograph::AddNewStratum(std::unique_ptr<CSpStratum> s) {
  if (!s) return -1;
  if (!m_polys) m_polys = std::make_unique<CShapeArray>();
  return m_polys->Add(std::move(s));
}

int CSpTopograph::FindStratumFromProp(int propId) const {
  if (!m_polys) return -1;
  for (int i = 0; i < m_polys->GetSize(); ++i) {
    // Entries that are not a CSpStratum are skipped, and the first one with the property wins. The
    // result is an index into the polygon array, valid until that array changes.
    auto* s = dynamic_cast<CSpStratum*>(m_polys->GetAt(i));
    if (s && s->GetPropID() == propId) return i;
  }
  return -1;
}

void CSpTopograph::CopyKindData(const CShape* src) {
  auto* t = dynamic_cast<const CSpTopograph*>(src);
  if (!t) return;
  m_polys = t->m_polys ? std::make_unique<CShapeArray>(*t->m_polys) : nullptr;
  ClearPolyUndo();
}

void CSpTopograph::SerializeKind(CArchive& ar) {
  // The flag keeps "no array" and "an array with no polygons" apart in the file. On loading, the
  // initial value is overwritten by the one read.
  int has = m_polys ? 1 : 0;
  qv::site::IoFlag(ar, has, "stratum polygons");
  if (ar.IsStoring()) {
    if (m_polys) m_polys->Serialize(ar, kKindStratum);
  } else if (has) {
    // Filled before it replaces m_polys, so a damaged polygon section leaves the present polygons
    // alone.
    auto polys = std::make_unique<CShapeArray>();
    polys->Serialize(ar, kKindStratum);
    m_polys = std::move(polys);
  } else {
    m_polys.reset();
  }
}

// ---- simple kinds ------------------------------------------------------------

std::unique_ptr<CShape> CSpStratumLine::Clone() const { return std::make_unique<CSpStratumLine>(*this); }
std::unique_ptr<CShape> CSpWaterLevel::Clone() const { return std::make_unique<CSpWaterLevel>(*this); }

// ---- CSpSlideFace ------------------------------------------------------------

int CSpSlideFace::stretchTypeTail = 0;
// These settings are static: one set serves every slide face, and SerializeStrechStatus stores it
// apart from the shapes' own sections.
int CSpSlideFace::stretchTypeHead = 0;
double CSpSlideFace::stretchAngleTail = 0.0;
double CSpSlideFace::stretchAngleHead = 0.0;
int CSpSlideFace::stretchStrengthTail = -1;
int CSpSlideFace::stretchStrengthHead = -1;
bool CSpSlideFace::m_bDrawCorrect = true;

std::unique_ptr<CShape> CSpSlideFace::Clone() const { return std::make_unique<CSpSlideFace>(*this); }

int CSpSlideFace::GetStyle(int i) const {
  // Indexing m_style by a point index is valid because the hooks keep its length equal to
  // GetSize(). Out of range reads as 0, a straight section.
  return (i >= 0 && i < GetSize()) ? m_style[static_cast<std::size_t>(i)] : 0;
}

bool CSpSlideFace::SetStyle(int i, int style) {
  if (i < 0 || i >= GetSize() || style < 0 || style > 5) return false;
  m_style[static_cast<std::size_t>(i)] = style;
  return true;
}

std::vector<qv::SlipSection> CSpSlideFace::Sections() const {
  std::vector<qv::Pt> pts;
  for (const CDPoint& p : m_points) {
    // Stops at the first empty row instead of skipping it, because style i must stay with point i.
    // Valid, valid, empty, valid gives two points with styles 0 and 1.
    if (!p.IsValidPoint()) break;
    pts.push_back(p.ToPt());
  }
  return qv::SlipSections(pts, std::span<const int>(m_style).first(std::min(m_style.size(), pts.size())));
}

bool CSpSlideFace::IsSingleCircle(std::span<const qv::SlipSection> sections) const {
  if (qv::OnOneCircle(sections)) return true;
  if (!(isvalids(m_orX) && isvalids(m_orY) && isvalids(m_orR) && m_orR > 0)) return false;
  // The given circle stands while the surface still holds its arc: once the
  // points have been edited off it, the surface is the one drawn (a circle
  // kept from before would be calculated where nothing shows it).
  const double tol = std::max(1e-3, 1e-4 * m_orR);
  // The tolerance is 0.001 up to a radius of 10 and grows with the radius beyond that: 50 allows
  // 0.005. Centre distance and radius must both keep within it, and one matching arc is enough.
  for (const qv::SlipSection& s : sections)
    if (s.arc && std::hypot(s.arc->c.x - m_orX, s.arc->c.y - m_orY) <= tol &&
        std::fabs(s.arc->r - m_orR) <= tol)
      return true;
  return false;
}

std::vector<std::size_t> CSpSlideFace::StrengthPoints() const {
  const std::vector<qv::SlipSection> secs = Sections();
  // The same sections serve both calls, so the circle test and the strength points cannot disagree
  // about the surface.
  return qv::StrengthPoints(secs, IsSingleCircle(secs));
}

std::string CSpSlideFace::GetStyleString(int i) const {
  if (i < 0 || i >= GetSize()) return "";
  // Style 0 is a straight section; 1 to 5 are all shown as an arc.
  return GetStyle(i) == 0 ? "直線" : "円弧";
}

std::uint16_t CSpSlideFace::GetStrengthType(int i) const {
  return (i >= 0 && i < GetSize()) ? m_strengthType[static_cast<std::size_t>(i)] : 0;
}

bool CSpSlideFace::SetStrengthType(int i, std::uint16_t type) {
  if (i < 0 || i >= GetSize()) return false;
  m_strengthType[static_cast<std::size_t>(i)] = type;
  return true;
}

int CSpSlideFace::GetStrengthIndex(int i) const {
  return (i >= 0 && i < GetSize()) ? m_strengthIndex[static_cast<std::size_t>(i)] : 0;
}

bool CSpSlideFace::SetStrengthIndex(int i, int index) {
  if (i < 0 || i >= GetSize()) return false;
  m_strengthIndex[static_cast<std::size_t>(i)] = index;
  return true;
}

bool CSpSlideFace::InsertPoint(int i, const CDPoint& p, int style, std::uint16_t strengthType,
                               int strengthIndex) {
  // InsertAt runs PointInserted, which opens slot i in all three arrays; the lines below only
  // overwrite its zeros. A style outside 0 to 5 becomes 0 here, whereas SetStyle refuses it.
  if (!InsertAt(i, p)) return false;
  m_style[static_cast<std::size_t>(i)] = (style >= 0 && style <= 5) ? style : 0;
  m_strengthType[static_cast<std::size_t>(i)] = strengthType;
  m_strengthIndex[static_cast<std::size_t>(i)] = strengthIndex;
  return true;
}

// Stores the values unchecked. IsSingleCircle ignores them unless all three are valid and the
// radius is positive.
void CSpSlideFace::SetOR(double x, double y, double r) {
  m_orX = x;
  m_orY = y;
  m_orR = r;
}

void CSpSlideFace::GetOR(double* x, double* y, double* r) const {
  if (x) *x = m_orX;
  if (y) *y = m_orY;
  if (r) *r = m_orR;
}

void CSpSlideFace::PointInserted(int i) {
  // The point is already in the list, so these arrays are one entry short when the hook runs; i
  // may equal their length, which appends.
  m_style.insert(m_style.begin() + i, 0);
  m_strengthType.insert(m_strengthType.begin() + i, 0);
  m_strengthIndex.insert(m_strengthIndex.begin() + i, 0);
}

void CSpSlideFace::PointRemoved(int i) {
  m_style.erase(m_style.begin() + i);
  m_strengthType.erase(m_strengthType.begin() + i);
  m_strengthIndex.erase(m_strengthIndex.begin() + i);
}

void CSpSlideFace::PointsResized(int n) {
  // New entries are zero and entries below n survive, so resizing alone does not reset the
  // attributes of points that remain.
  m_style.resize(static_cast<std::size_t>(n), 0);
  m_strengthType.resize(static_cast<std::size_t>(n), 0);
  m_strengthIndex.resize(static_cast<std::size_t>(n), 0);
}

void CSpSlideFace::PointsReversed() {
  // Section i runs from point i to i + 1, so reversed sections keep their
  // attributes on the point that now starts them; the last point's own
  // attributes (no section) go to the end.
  const int n = GetSize();
  // With fewer than two points there is no section to turn round, and back() on an empty array
  // would be undefined.
  if (n < 2) return;
  auto rev = [n](auto& v) {
    auto last = v.back();
    // Styles 1, 0, 2, 0 on four points become 2, 0, 1, 0: the section that ran from point 2 to 3
    // now starts at point 0. The swap below then makes its 2 a 3.
    std::reverse(v.begin(), v.end() - 1);
    v.back() = last;
    (void)n;
  };
  rev(m_style);
  rev(m_strengthType);
  rev(m_strengthIndex);
  // A style whose arc depends on the direction (point/tangent) swaps kind.
  for (int& s : m_style) {
    // The tests must stay one else-if chain; separate ifs would turn a 2 into 3 and straight back.
    if (s == 2) s = 3;
    else if (s == 3) s = 2;
    else if (s == 4) s = 5;
    else if (s == 5) s = 4;
  }
}

void CSpSlideFace::CopyKindData(const CShape* src) {
  auto* f = dynamic_cast<const CSpSlideFace*>(src);
  if (!f) return;
  // Copy has already taken the points of src, so its arrays have the right length here.
  m_style = f->m_style;
  m_strengthType = f->m_strengthType;
  m_strengthIndex = f->m_strengthIndex;
  m_orX = f->m_orX;
  m_orY = f->m_orY;
  m_orR = f->m_orR;
}

void CSpSlideFace::SerializeKind(CArchive& ar) {
  const int ver = QklvGetDocVer();
  // No count is written: the loop relies on Serialize having loaded the points and resized the
  // arrays.
  for (int i = 0; i < GetSize(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    std::size_t at = ar.Position();
    IoInt(ar, m_style[k]);
    if (ar.IsLoading() && (m_style[k] < 0 || m_style[k] > 5)) throw qv::ArchiveError("bad section style", at);
    qv::site::IoU16(ar, m_strengthType[k]);
    if (ver >= 300) IoInt(ar, m_strengthIndex[k]);
  }
  if (ver >= 200) {
    IoValue(ar, m_orX, "single arc");
    IoValue(ar, m_orY, "single arc");
    IoValue(ar, m_orR, "single arc");
  } else if (ar.IsLoading()) {
    // Older files hold no given circle. Without values, IsSingleCircle is decided by the sections
    // alone.
    m_orX = m_orY = m_orR = qv::kNoValue;
  }
}

void CSpSlideFace::SerializeStrechStatus(CArchive& ar) {
  const int ver = QklvGetDocVer();
  // The locals start from the current settings, so the same Io calls can write them or overwrite
  // them.
  int typeTail = stretchTypeTail, typeHead = stretchTypeHead;
  double angleTail = stretchAngleTail, angleHead = stretchAngleHead;
  int strTail = stretchStrengthTail, strHead = stretchStrengthHead;
  IoInt(ar, typeTail);
  IoInt(ar, typeHead);
  IoValue(ar, angleTail, "extension angle");
  IoValue(ar, angleHead, "extension angle");
  if (ver >= 300) {
    IoInt(ar, strTail);
    IoInt(ar, strHead);
  } else {
    // Files below 300 lack these fields, so loading one restores the initial -1. When storing,
    // only the locals change.
    strTail = strHead = -1;
  }
  if (ar.IsLoading()) {
    // Assigned only once the whole block has been read.
    stretchTypeTail = typeTail;
    stretchTypeHead = typeHead;
    stretchAngleTail = angleTail;
    stretchAngleHead = angleHead;
    stretchStrengthTail = strTail;
    stretchStrengthHead = strHead;
  }
}

// ---- CSpOverLoad -------------------------------------------------------------

std::unique_ptr<CShape> CSpOverLoad::Clone() const { return std::make_unique<CSpOverLoad>(*this); }

void CSpOverLoad::SetDrawingData(const CShape* terrain, double offset) {
  // The points are derived data, rebuilt on each call. A missing terrain, a missing limit or an
  // end off the terrain leaves the shape empty.
  m_points.clear();
  if (terrain && isvalids(m_dXStart) && isvalids(m_dXEnd)) {
    // The limits may come in either order here, though IsValidSettings requires start below end.
    const double x0 = std::min(m_dXStart, m_dXEnd), x1 = std::max(m_dXStart, m_dXEnd);
    const double y0 = terrain->GetY(x0), y1 = terrain->GetY(x1);
    if (isvalids(y0) && isvalids(y1)) {
      m_points.emplace_back(x0, y0 + offset);
      for (const CDPoint& p : terrain->Points()) {
        // Strict limits keep a terrain vertex at x0 or x1 from doubling an end point. Terrain
        // (0,0), (10,5), (20,5) with range 5 to 15 and offset 1 gives (5,3.5), (10,6), (15,6).
        if (p.IsValidPoint() && p.x > x0 && p.x < x1) m_points.emplace_back(p.x, p.y + offset);
      }
      m_points.emplace_back(x1, y1 + offset);
    }
  }
  // The list was edited directly, so the hook has to be called by hand.
  PointsResized(GetSize());
}

double CSpOverLoad::CalcWaku(double factor) const {
  // A grid of frames b wide and h high at centre spacings lx and ly: of each
  // lx-by-ly cell the frames cover all but the open (lx-b)(ly-b) part, and
  // the infill fills that open part to the thickness he.  The weight per
  // unit slope area is gc*h*covered + ge*he*open (see docs/frame-load.md).
  if (!isvalids(m_dWakuB) || !isvalids(m_dWakuH) || !isvalids(m_dWakuLx) || !isvalids(m_dWakuLy) ||
      !isvalids(m_dGammaC) || !isvalids(factor))
    return qv::kNoValue;
  // Frame width, height and infill thickness are entered in thousandths of the unit used for the
  // spacings.
  const double b = m_dWakuB / 1000.0, h = m_dWakuH / 1000.0;
  const double lx = m_dWakuLx, ly = m_dWakuLy;
  if (b <= 0 || h <= 0 || lx <= 0 || ly <= 0 || m_dGammaC < 0) return qv::kNoValue;
  // Frames as wide as the spacing in either direction leave no opening.
  const double open = std::max(0.0, lx - b) * std::max(0.0, ly - b) / (lx * ly);
  // With b = h = 300 and lx = ly = 2, open is 1.7 * 1.7 / 4 = 0.7225. A gamma of 23 then gives 23
  // * 0.3 * 0.2775 = 1.91475.
  const double frame = m_dGammaC * h * (1.0 - open);
  double infill = 0.0;
  if (m_bNakazume) {
    // Infill fields count only while infill is on, so blanks in them do not spoil a plain frame.
    // Continuing the example, gamma 18 and thickness 200 add 18 * 0.2 * 0.7225 = 2.601.
    if (!isvalids(m_dWakuHe) || !isvalids(m_dGammaE) || m_dWakuHe < 0 || m_dGammaE < 0) return qv::kNoValue;
    infill = m_dGammaE * (m_dWakuHe / 1000.0) * open;
  }
  return (frame + infill) * factor;
}

bool CSpOverLoad::IsValidSettings() const {
  // A range of zero width fails too, since the comparison is strict.
  return isvalids(m_dLoad) && isvalids(m_dXStart) && isvalids(m_dXEnd) && m_dXStart < m_dXEnd;
}

void CSpOverLoad::CopyKaju(const CSpOverLoad* src) {
  // The null test also serves CopyKindData, whose cast yields null for a shape of another kind.
  if (!src || src == this) return;
  m_dLoad = src->m_dLoad;
  m_dXStart = src->m_dXStart;
  m_dXEnd = src->m_dXEnd;
  m_dWakuB = src->m_dWakuB;
  m_dWakuH = src->m_dWakuH;
  m_dWakuHe = src->m_dWakuHe;
  m_dWakuLy = src->m_dWakuLy;
  m_dWakuLx = src->m_dWakuLx;
  m_dGammaC = src->m_dGammaC;
  m_dGammaE = src->m_dGammaE;
  m_bNakazume = src->m_bNakazume;
}

void CSpOverLoad::CopyKindData(const CShape* src) { CopyKaju(dynamic_cast<const CSpOverLoad*>(src)); }

void CSpOverLoad::SerializeKind(CArchive& ar) {
  const int ver = QklvGetDocVer();
  IoValue(ar, m_dLoad, "load");
  IoValue(ar, m_dXStart, "load range");
  IoValue(ar, m_dXEnd, "load range");
  if (ver >= 375) {
    // The order of this list is the order in the file, with Ly ahead of Lx; rearranging it would
    // swap values in existing files.
    for (double* v : {&m_dWakuB, &m_dWakuH, &m_dWakuHe, &m_dWakuLy, &m_dWakuLx, &m_dGammaC, &m_dGammaE})
      IoValue(ar, *v, "slope frame");
    qv::site::IoFlag(ar, m_bNakazume, "infill");
  } else if (ar.IsLoading()) {
    // Older files have no frame data. Taking the defaults from a new object keeps values of an
    // earlier load from surviving in this one.
    CSpOverLoad fresh;
    m_dWakuB = fresh.m_dWakuB;
    m_dWakuH = fresh.m_dWakuH;
    m_dWakuHe = fresh.m_dWakuHe;
    m_dWakuLy = fresh.m_dWakuLy;
    m_dWakuLx = fresh.m_dWakuLx;
    m_dGammaC = fresh.m_dGammaC;
    m_dGammaE = fresh.m_dGammaE;
    m_bNakazume = 0;
  }
}

// ---- CSpBoring ---------------------------------------------------------------

std::unique_ptr<CShape> CSpBoring::Clone() const { return std::make_unique<CSpBoring>(*this); }

void CSpBoring::CopyKindData(const CShape* src) {
  auto* b = dynamic_cast<const CSpBoring*>(src);
  if (!b) return;
  m_dX = b->m_dX;
  m_dDepth = b->m_dDepth;
  m_dValues = b->m_dValues;
}

void CSpBoring::SerializeKind(CArchive& ar) {
  IoValue(ar, m_dX, "boring");
  IoValue(ar, m_dDepth, "boring");
  // No count is stored, so m_dValues must have the same number of entries when reading as when
  // writing.
  for (double& v : m_dValues) IoValue(ar, v, "boring");
}
