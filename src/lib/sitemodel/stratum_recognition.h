#pragma once
// Stratum recognition: the closed regions between a terrain line, the
// stratum lines and the model bottom become the terrain's stratum polygons.
//
// The section reaches from the terrain's left end to its right end and from
// the terrain down to the model bottom.  Stratum lines are cut at that
// outline: a line never divides anything above the ground, below the
// bottom or beyond the terrain's ends.  See docs/stratum-recognition.md.

#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/sitemodel/planar_arrangement.h"

namespace qv {

// Why a recognition gave no polygons.
enum class TisoStatus {
  Ok,
  NoTerrain,        // no terrain line at that index
  TerrainTooShort,  // fewer than two valid points
  TerrainNoWidth,   // all terrain points at one x
  BottomNotBelow,   // the model bottom is not below every terrain point
  NoRegion,         // nothing closed (cannot happen for a sound terrain)
};

// The message the view shows for a status ("" for Ok).
std::string TisoStatusText(TisoStatus s);

struct StrataInput {
  std::vector<Pt> terrain;             // in its stored order
  std::vector<std::vector<Pt>> lines;  // stratum lines
  double bottom = -9e32;               // model bottom; no value: below everything
  double siteBottom = -9e32;           // the site's lower Y bound ("現場の設定")
};

struct StrataResult {
  TisoStatus status = TisoStatus::Ok;
  double bottom = 0.0;          // the bottom used
  std::vector<Region> regions;  // clockwise, top to bottom then left to right
};

// The bottom used when the site has none: the lowest point of the terrain
// and of the stratum lines within the terrain's x range, lowered by a tenth
// of the section's height (at least 1 m).
double DefaultModelBottom(const StrataInput& in);

// The bottom recognition uses: the stored model bottom when there is one;
// else the site's lower Y bound when it lies below the terrain and every
// stratum line, so that the section the user set reaches as deep as the
// circles it allows; else the default above.
double ModelBottomFor(const StrataInput& in);

StrataResult RecognizeStrata(const StrataInput& in, const ArrangementOptions& opt = {});

}  // namespace qv

// The terrain choice of the recognition.  A fixed number (>= 0) makes the
// recognition use that terrain whatever the caller passes; -1 clears it.
class CCreatePolygonDlg {
 public:
  static void SetFixedNum(int n) { s_fixedNum = n < 0 ? -1 : n; }
  static int GetFixedNum() { return s_fixedNum; }

 private:
  static inline int s_fixedNum = -1;
};
