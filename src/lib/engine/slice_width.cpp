/*
 * Holds the shared slice-width settings, which start, and reset, to the default width switched
 * off.
 */
#include "lib/engine/slice_width.h"

namespace qv {

double SliceWidthStatics::m_regDist = SliceWidthStatics::kDefaultRegDist;
int SliceWidthStatics::m_bEnRegDist = 0;

void SliceWidthStatics::ResetDefaults() {
  m_regDist = kDefaultRegDist;
  m_bEnRegDist = 0;
}

}  // namespace qv
