#pragma once
// CRepeatCFaiGraph: the C – tan φ picture of a back-analysis over repeated
// arcs, drawn into a rectangle of a qv::DC (the printed frame
// "繰円-Cφ関係図").  Every back-analysed arc gives its line from (0, c at
// φ = 0) to (tan φ at c = 0, 0), when both are not negative; the
// determined pair of the arc case is marked with a circle.  x is tan φ, y is c.

#include "lib/base/dc_types.h"

class CArcCase;
namespace qv {
class DC;
}

class CRepeatCFaiGraph {
 public:
  // The plot fills rect (logical units of dc, y up or down as the DC maps
  // it); the axes run to 1.1 × the largest tan φ and c.
  void SetClientArea(qv::DC* dc, const qv::Rect& rect, double maxTanPhi, double maxC);
  void PaintFrame(qv::DC* dc);
  void PaintData(qv::DC* dc, const CArcCase* arc);
  // The largest c at φ = 0 and tan φ at c = 0 of the arc case's results
  // (-9e32 none): a frame with neither stays empty.
  static void Extremes(const CArcCase* arc, double* maxC, double* maxTanPhi);

 private:
  qv::Point Map(double tanPhi, double c) const;
  qv::Rect m_rect;
  double m_maxT = 1, m_maxC = 1;
};
