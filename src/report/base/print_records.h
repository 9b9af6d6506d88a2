#pragma once
// Small records that report sections gather before laying them out: rows
// of the input coordinate table (CPrnInpZahyoPoint, CPrnInpZahyo), known
// strengths (CPrnCFai) and a straight interval of a slip surface
// (CTyokusen).

#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"

class CDPoint;

// One row of the input coordinate table; -9e32 marks a column without a
// point (printed blank).
class CPrnInpZahyoPoint {
 public:
  CPrnInpZahyoPoint() = default;
  CPrnInpZahyoPoint(double x, double topographY, double waterLevelY, double slideFaceY, int slideFacePoint)
      : m_dX(x),
        m_dTopographY(topographY),
        m_dWaterLevelY(waterLevelY),
        m_dSlideFaceY(slideFaceY),
        m_nSlideFacePoint(slideFacePoint) {}
  virtual ~CPrnInpZahyoPoint() = default;

  double m_dX = qv::kNoValue;
  double m_dTopographY = qv::kNoValue;
  double m_dWaterLevelY = qv::kNoValue;
  double m_dSlideFaceY = qv::kNoValue;
  int m_nSlideFacePoint = -1;
};

// The rows of the coordinate table in table order; the list owns them.
class CPrnInpZahyo {
 public:
  CPrnInpZahyo() = default;
  virtual ~CPrnInpZahyo() = default;
  CPrnInpZahyo(const CPrnInpZahyo&) = delete;
  CPrnInpZahyo& operator=(const CPrnInpZahyo&) = delete;

  // The list owns the row from now on (a null row is kept as an empty entry).
  void Add(CPrnInpZahyoPoint* row);
  void AddPoint(double x, double topographY, double waterLevelY, double slideFaceY, int slideFacePoint);
  int GetSize() const { return static_cast<int>(m_aPoints.size()); }
  // The row at i (0 <= i < GetSize()), else null.
  CPrnInpZahyoPoint* GetAt(int i) const;
  // Deletes the row at i; any other i leaves the list unchanged.
  void RemoveAt(int i);
  // Inserts the row at i (clamped to the list's ends); the list owns it.
  void InsertAt(int i, CPrnInpZahyoPoint* row);

 private:
  std::vector<std::unique_ptr<CPrnInpZahyoPoint>> m_aPoints;
};

// One known strength: c, φ (degrees), tan φ and the strength's name.
class CPrnCFai {
 public:
  virtual ~CPrnCFai() = default;
  double m_dC = qv::kNoValue;
  double m_dPhi = qv::kNoValue;
  double m_dTanPhi = qv::kNoValue;
  std::string m_strName;
};

// A straight line through two points.
class CTyokusen {
 public:
  CTyokusen() = default;
  CTyokusen(CDPoint first, CDPoint second);
  CTyokusen(double x1, double x2, double y1, double y2) : m_dX1(x1), m_dX2(x2), m_dY1(y1), m_dY2(y2) {}
  virtual ~CTyokusen() = default;

  // Slope and intercept of the line.  A vertical line (x1 = x2) has no
  // slope: false is returned and both are set to the no-value sentinel,
  // so that no infinite or NaN value reaches a printed table.
  bool GetSlopeIntercept(double& slope, double& intercept) const;

  double m_dX1 = qv::kNoValue;
  double m_dX2 = qv::kNoValue;
  double m_dY1 = qv::kNoValue;
  double m_dY2 = qv::kNoValue;
};
