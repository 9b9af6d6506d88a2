/*
 * Filters a polyline's valid points and moves its name and points to or from an archive, in the
 * same field order both ways.
 */
#include "lib/engine/repeat/rep_element.h"

#include "lib/base/archive.h"
#include "lib/sitemodel/section_io.h"

namespace {
constexpr int kMaxLinePoints = 100000;
}

std::vector<qv::Pt> CRepLine::ValidPts() const {
  std::vector<qv::Pt> out;
  for (const CDPoint& p : m_points)
    if (p.IsValidPoint()) out.push_back(p.ToPt());
  return out;
}

// Layout: docs/data-file-sections.md, "Passing and non-passing line".
void CRepLine::Serialize(CArchive& ar) {
  using namespace qv::site;
  if (ar.IsStoring()) {
    ar.WriteString(m_strName);
    WriteCount32(ar, static_cast<int>(m_points.size()));
    for (CDPoint p : m_points) {
      IoValue(ar, p.x, "line point");
      IoValue(ar, p.y, "line point");
    }
    return;
  }
  // Read into locals and assigned last, so a read that throws leaves the line as it was.
  std::string name = ar.ReadString();
  // The 16 is the bytes of one point, two 8-byte coordinates.
  const int n = ReadCount32(ar, kMaxLinePoints, 16, "line points");
  std::vector<CDPoint> pts(n);
  for (CDPoint& p : pts) {
    IoValue(ar, p.x, "line point");
    IoValue(ar, p.y, "line point");
  }
  m_strName = std::move(name);
  m_points = std::move(pts);
}
