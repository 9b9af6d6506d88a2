#pragma once
// CHuhowaGraph: the unsaturated characteristics of a stratum or drainage
// layer drawn into a frame: effective saturation Se against suction on the
// left, relative conductivity kr on a log axis on the right.  The record's
// characteristic kind t says which curves hold them (curves 2t and 2t + 1):
//   kind 0: curve 0 Se(s), curve 1 kr(Se);
//   kind 1: curve 2 kr(s), curve 3 Se(s).
// Other kinds draw the frame with a note.  Drawing goes through qv::DC
// alone, so the dialog and the printed report share it.

#include <cstdint>
#include <vector>

#include "lib/base/dc.h"
#include "lib/sitemodel/stratum.h"

class CHuhowaGraph {
 public:
  int m_nMode = 0;                          // 0 both curves, 1 Se only, 2 kr only
  std::uint8_t m_bOption = 0;               // 1: paper (black lines, no colours)
  const CStratumProp* m_pRecord = nullptr;  // the stratum's or layer's record

  // The characteristic kind of the record and the frame (logical units of
  // the DC that Draw receives).
  void SetData(int kind, const qv::Rect& rect);
  void Draw(qv::DC* dc) const;

  // One curve as plotted: x and y of its points (suction or Se; Se or kr).
  struct Curve {
    std::vector<double> x, y;
    bool krOnY = false;  // y on the log axis
    bool seOnX = false;  // x is the effective saturation
  };
  // The Se curve and the kr curve of the record for `kind` (empty curves
  // for another kind or no record).
  static Curve SeCurve(const CStratumProp* rec, int kind);
  static Curve KrCurve(const CStratumProp* rec, int kind);
  // The decades of the kr axis: from 10^lowest up to 10^0.
  static int LowestDecade(const Curve& kr);

 private:
  int m_nKind = 0;
  qv::Rect m_rect;
};
