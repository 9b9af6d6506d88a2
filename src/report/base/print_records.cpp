/*
 * Keeps table rows in a list of owning pointers, where lookup and removal ignore positions outside
 * the list, and works out a line's slope and intercept from two points.
 */
#include "report/base/print_records.h"

#include <algorithm>

#include "lib/sitemodel/shape.h"

void CPrnInpZahyo::Add(CPrnInpZahyoPoint* row) { m_aPoints.emplace_back(row); }

void CPrnInpZahyo::AddPoint(double x, double topographY, double waterLevelY, double slideFaceY,
                            int slideFacePoint) {
  m_aPoints.push_back(
      std::make_unique<CPrnInpZahyoPoint>(x, topographY, waterLevelY, slideFaceY, slideFacePoint));
}

CPrnInpZahyoPoint* CPrnInpZahyo::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? m_aPoints[static_cast<std::size_t>(i)].get() : nullptr;
}

void CPrnInpZahyo::RemoveAt(int i) {
  if (i < 0 || i >= GetSize()) return;
  m_aPoints.erase(m_aPoints.begin() + i);
}

void CPrnInpZahyo::InsertAt(int i, CPrnInpZahyoPoint* row) {
  // With three rows, 9 becomes 3 and appends, and -2 becomes 0 and puts the row first.
  const int at = std::clamp(i, 0, GetSize());
  m_aPoints.emplace(m_aPoints.begin() + at, row);
}

CTyokusen::CTyokusen(CDPoint first, CDPoint second)
    : m_dX1(first.x), m_dX2(second.x), m_dY1(first.y), m_dY2(second.y) {}

bool CTyokusen::GetSlopeIntercept(double& slope, double& intercept) const {
  if (m_dX2 == m_dX1) {
    slope = intercept = qv::kNoValue;
    return false;
  }
  slope = (m_dY2 - m_dY1) / (m_dX2 - m_dX1);
  // Through (1, 2) and (3, 6) the slope is 4 / 2 = 2 and the intercept 2 - 2 * 1 = 0.
  intercept = m_dY1 - slope * m_dX1;
  return true;
}
