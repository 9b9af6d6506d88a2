#pragma once
// CTansuiArc: a case's impounded-water arc.  Each case window owns one.  It
// keeps the water levels of the impounded-water calculation over repeated
// arcs and, once calculated, the deciding arc with its safety factor.  The
// calculation, its dialogs and drawing come with the planning library.

#include "lib/base/sentinel.h"

class CArchive;

class CTansuiArc {
 public:
  // Conditions: high and low water level (elevations) and the number of
  // drawdown steps between them (1 to kMaxSteps).
  static constexpr int kMaxSteps = 1000;
  double m_dHighWater = qv::kNoValue;
  double m_dLowWater = qv::kNoValue;
  int m_nSteps = 1;

  // True once a calculation has stored its result.
  bool IsResult() const { return m_bResult != 0; }
  void SetResult(double minFs, double centreX, double centreY, double radius);
  void ClearResult();
  double GetMinFs() const { return m_dMinFs; }
  double GetCentreX() const { return m_dCentreX; }
  double GetCentreY() const { return m_dCentreY; }
  double GetRadius() const { return m_dRadius; }

  // Conditions, the result flag and, when set, the result.  Reading leaves
  // the object unchanged unless the whole section was read.
  void Serialize(CArchive& ar);

  friend bool operator==(const CTansuiArc&, const CTansuiArc&) = default;

 private:
  void Exchange(CArchive& ar);

  int m_bResult = 0;
  double m_dMinFs = qv::kNoValue;
  double m_dCentreX = qv::kNoValue;
  double m_dCentreY = qv::kNoValue;
  double m_dRadius = qv::kNoValue;
};
