/*
 * Binds the arc case to the repeat list, adds arc set 0, marks it active and then fills in its
 * grid and radius range.
 */
#include "gui/small_slope_arcs.h"

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"

namespace qvtest {

void AddSmallSlopeArcSet(CArcCase& arc, CRepeatList& list) {
  arc.Init(&list);
  list.AddArc(0);
  arc.Add(0);
  arc.SetActive(0, 0, true);
  CArcSetRadius* set = list.GetArcSet(0);
  set->m_dX1 = 26, set->m_dY1 = 28, set->m_dX2 = 34, set->m_dY2 = 36;
  set->m_nCountX = 3, set->m_nCountY = 3;
  set->m_dFrom = 18, set->m_dTo = 26, set->m_nCount = 3;
}

}  // namespace qvtest
