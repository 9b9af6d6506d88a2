#pragma once
// CSliceFigure: the slice-division diagram (upper half) and the
// effective-resistance diagram (lower half) of one calculated slip surface
// (with the stratum boundaries and the water level inside the mass),
// drawn into a rectangle of a device context.  On screen (MM_TEXT) it draws
// in pixels; on any other mapping (printed pages, y up) in its print style.
//
//   CSliceFigure fig;
//   fig.SetTarget(rect, &dc);
//   fig.Draw(calc);  // the case's calculation (qv::CaseCalculation)
//
// It shows the normal state: the calculation's normal safety factor and
// restraint force, and the effective resistance of its slices at that
// factor.  A surface without slices, or one whose effective resistance is
// zero throughout, draws nothing.

#include "lib/base/dc.h"

class CSliceList;

namespace qv {
class CaseCalculation;
}

class CSliceFigure {
 public:
  CSliceFigure();

  void SetTarget(const qv::Rect& target, qv::DC* dc);
  // Returns false when nothing was drawn.
  bool Draw(const qv::CaseCalculation& calc);

  // The tick step for a range in a number of divisions, and the decimals
  // its labels take.
  static double StepFor(double range, int divisions);
  static int DecimalsOf(double step);
  // The Ru axis for the smallest and largest Ru: 10 % beyond both ends,
  // starting at 0 unless Ru goes below -0.0001.
  static void RuLimits(double minRu, double maxRu, double* top, double* bottom);

  // What the last draw computed.
  double GetScale() const { return m_dScale; }
  double GetXStep() const { return m_dXStep; }
  int GetXDecimals() const { return m_nXDec; }
  double GetRuStep() const { return m_dRuStep; }
  double GetRuTop() const { return m_dRuTop; }
  double GetRuBottom() const { return m_dRuBottom; }
  double GetFs() const { return m_dFs; }
  double GetPr() const { return m_dPr; }
  // Where an x and an effective resistance of the last drawn figure land
  // on the device (for marks drawn over the figure).
  int DeviceX(double x) const { return MapX(x); }
  int DeviceRu(double ru) const { return MapRu(ru); }

 private:
  void DrawSlices(const CSliceList& slices);
  // The stratum boundaries and the water level within the mass.
  void DrawStrataAndWater(const CSliceList& slices);
  void DrawSurface(const CSliceList& slices);
  void DrawRu(const qv::CaseCalculation& calc);
  void DrawXAxisLabels(int yAxis);
  void DrawTitle(const char* title, int yAxis);
  int MapX(double x) const;
  int MapY(double y) const;
  int MapRu(double ru) const;
  qv::Font LabelFont(bool vertical) const;

  qv::DC* m_pDC = nullptr;
  qv::Rect m_rcTarget;
  qv::Size m_size;
  qv::Point m_origin;
  double m_dYSign = 1.0;
  int m_nFont = 12;
  int m_nMarker = 2;
  double m_dScale = 0;
  double m_dRuScale = 0;
  double m_dXStep = 0, m_dYStep = 0;
  double m_dRuStep = 0;
  int m_nXDec = 0, m_nYDec = 0;
  int m_nRuDec = 0;
  double m_dWidth110 = 0, m_dHeight110 = 0;
  double m_dXMin, m_dYMax, m_dXMax, m_dYMin;
  double m_dFs = 0;
  double m_dRuTop = 0, m_dRuBottom = 0;
  double m_dPr;
};
