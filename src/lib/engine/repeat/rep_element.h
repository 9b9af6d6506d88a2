#pragma once
// Elements of the site's repeated-arc settings: the common base (a name and
// a file section) and the passing and non-passing lines.

#include <algorithm>
#include <string>
#include <vector>

#include "lib/sitemodel/shape.h"

class CArchive;

class CRepeatElement {
 public:
  virtual ~CRepeatElement() = default;
  const std::string& GetName() const { return m_strName; }
  void SetName(const std::string& name) { m_strName = name; }
  virtual void Serialize(CArchive& ar) = 0;

  std::string m_strName;
};

// A passing line (the trial arc must cross it) or a non-passing line (the
// arc must not cross it): a polyline in model coordinates.
class CRepLine : public CRepeatElement {
 public:
  // The valid points, in order.
  std::vector<qv::Pt> ValidPts() const;
  void Serialize(CArchive& ar) override;
  friend bool operator==(const CRepLine& a, const CRepLine& b) {
    return a.m_strName == b.m_strName && a.m_points.size() == b.m_points.size() &&
           std::equal(a.m_points.begin(), a.m_points.end(), b.m_points.begin(),
                      [](const CDPoint& p, const CDPoint& q) { return p.x == q.x && p.y == q.y; });
  }

  std::vector<CDPoint> m_points;
};
