/*
 * Remembers which print items are switched on while the program runs, and formats an arc's radius
 * and centre as texts. The methods of ArcReversePrintItems share one array, which starts with the
 * first four items on.
 */
#include "calc/arc_reverse_print_items.h"

#include <algorithm>

#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {
using Items = std::array<int, ArcReversePrintItems::kItems>;
constexpr Items kInitialItems{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
Items& Saved() {
  static Items items = kInitialItems;
  return items;
}
}  // namespace

int ArcReversePrintItems::Get(int index) {
  if (index < 0 || index >= kItems || index == 10) return 0;
  return Saved()[static_cast<size_t>(index)];
}

// Item 10 is cleared before the final test, so a choice of that item alone is stored as nothing
// chosen and returns false.
bool ArcReversePrintItems::Store(const Items& flags) {
  Items& s = Saved();
  for (size_t i = 0; i < s.size(); ++i) s[i] = flags[i] ? 1 : 0;
  s[10] = 0;
  return std::any_of(s.begin(), s.end(), [](int v) { return v != 0; });
}

Items ArcReversePrintItems::Current() { return Saved(); }

void ArcReversePrintItems::Reset() { Saved() = kInitialItems; }

// The order is radius, centre X, centre Y; a null list, an index out of range or a null point
// gives three empty texts.
std::array<std::string, 3> ArcReversePrintTexts(const CRepResultArray* results, int index) {
  if (!results || index < 0 || index >= static_cast<int>(results->size())) return {};
  const CRepMeshPoint* p = (*results)[static_cast<size_t>(index)];
  if (!p) return {};
  auto val = [](double v, int q) { return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, q), q); };
  return {val(p->m_dR, quantity::kX), val(p->m_dX, quantity::kX), val(p->m_dY, quantity::kY)};
}

}  // namespace qv
