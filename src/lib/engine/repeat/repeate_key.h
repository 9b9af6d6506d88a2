#pragma once
// CRepeateKey: the search key of an arc case: the calculation formula of
// the repeated-arc search, the display filters of its results, the sort
// and graph keys and the drawing settings of the result mesh.

#include <array>
#include <cstdint>

#include "lib/base/sentinel.h"

class CArchive;
class CCase;
class CRepMeshPoint;

class CRepeateKey {
 public:
  // True when the result passes the display filters (Fs below, Pr above,
  // depth below the limit, the back-analysis limits, the overhang
  // exclusion).  A switched-on filter never passes an undefined value.  The
  // display mode is applied per mesh node by CArcCase::SerialResult.
  bool PassFilter(const CRepMeshPoint& p) const;

  // Brings the key into a consistent state when an arc dialog opens (mode
  // 0): a filter whose limit is undefined is switched off, the display
  // mode and the graph keys out of their ranges fall back to their
  // defaults.
  void ParameterCleaning(int mode);
  // The same when the dialog closes, so the key stored with the arc case
  // is always consistent.
  void ParameterKeeping(int mode);
  // Writes the formula settings into a case: the calculation type (a
  // formula of -1 keeps the case's own), the pore-water switch, the
  // assumed safety factor and the impounded-water level of formula 7.
  void SetParamToCase(CCase* c) const;

  // The colour scale of the graph and the contour: blue at the lower end of
  // the colour range, through green and yellow to red at the upper end
  // (0x00BBGGRR); grey for an undefined value.
  std::uint32_t GetColor(double v) const;

  void Serialize(CArchive& ar);
  friend bool operator==(const CRepeateKey&, const CRepeateKey&) = default;

  // Display filters.
  int m_bFsFilter = 0, m_bPrFilter = 0, m_bDepthFilter = 0;
  double m_dFsLimit = qv::kNoValue, m_dPrLimit = qv::kNoValue, m_dDepthLimit = qv::kNoValue;
  // 0 all results, 1 the least Fs of each mesh node, 2 the largest Pr of
  // each node, 3 both.
  int m_nDispMode = 0;
  int m_bOverhang = 0;  // exclude arcs that leave the ground above their centre
  // Back-analysis filters: c at φ = 0 and φ at c = 0 not below the limits.
  int m_bC0Filter = 0, m_bPhi0Filter = 0;
  double m_dC0Limit = qv::kNoValue, m_dPhi0Limit = qv::kNoValue;

  // Formula.
  int m_bPoreWater = 1;
  int m_nFormula = -1;  // calculation type; -1 the case's own
  int m_bSeismic = 0;   // seismic results calculated (set by the search)
  int m_bBackAnalysis = 0;
  double m_dAssumedFs = qv::kNoValue;
  int m_bWaterLevel = 0;  // formula 7: impounded-water level given
  double m_dWaterLevel = qv::kNoValue;

  // Graph: value ids of the X axis, Y axis, size and colour (-1 none), and
  // the chosen graph style.
  std::array<int, 4> m_nGraphKey{4, 5, -1, 4};
  int m_nStyleIndex = 0;

  // Drawing of the mesh: contour lines of the least Fs of each node (on,
  // interval, count at most), the colour range of the scale.
  int m_bContour = 1;
  double m_dContourStep = 0.1;
  int m_nContourCount = 20;
  double m_dColorMin = 1.0, m_dColorMax = 2.0;
};
