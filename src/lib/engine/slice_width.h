#pragma once
// The site-wide slice-width settings: the largest slice width and whether it
// is used.  They are statics of the slice list; this holder keeps them until
// the slice list exists, which then derives from it so that
// CSliceList::m_regDist and CSliceList::m_bEnRegDist name these same values.
// The data file stores both.

namespace qv {

struct SliceWidthStatics {
  // Largest slice width (m).
  static double m_regDist;
  // 1 while the largest slice width applies.
  static int m_bEnRegDist;

  static constexpr double kDefaultRegDist = 1.0;
  static void ResetDefaults();
};

}  // namespace qv
