// The Newmark list of an arc case (see newmark_arcs.h).
#include "lib/engine/newmark/newmark_arcs.h"

#include <cmath>

#include "lib/base/archive.h"
#include "lib/sitemodel/section_io.h"

namespace qv::engine::newmark {
namespace {

// An undefined value never passes a switched-on filter.
bool Below(double v, double limit) { return qv::isvalids(v) && qv::isvalids(limit) && v < limit; }

}  // namespace

// The comparisons are strict: with a ky limit of 0.2, an arc of exactly 0.2 is not listed. A
// filter switched on without a limit rejects every arc.
bool NewmarkArcFilters::Pass(const NewmarkArc& a) const {
  if (bKy && !Below(a.kyPeak, kyLimit)) return false;
  if (bFs && !Below(a.fs, fsLimit)) return false;
  // The arguments are swapped on purpose, as this filter keeps depths above its limit.
  if (bDepth && !Below(depthLimit, a.depth)) return false;
  return true;
}

std::vector<int> NewmarkArcList::Listed() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (filters.Pass(all[i])) out.push_back(static_cast<int>(i));
  return out;
}

int NewmarkArcList::LeastKy() const {
  int best = -1;
  for (int i : Listed()) {
    const double ky = all[static_cast<std::size_t>(i)].kyPeak;
    if (!qv::isvalids(ky)) continue;
    // Strictly less, so among equal coefficients the earliest trial wins.
    if (best < 0 || ky < all[static_cast<std::size_t>(best)].kyPeak) best = i;
  }
  return best;
}

// One sequence of calls serves both directions, so the order of the fields here is the stored
// format. When loading, this list is replaced only after the last check.
void NewmarkArcList::Serialize(CArchive& ar) {
  using namespace qv::site;
  // Read into a fresh list so that a failed read leaves this one as it was.
  NewmarkArcList tmp = ar.IsStoring() ? *this : NewmarkArcList{};
  IoFlag(ar, tmp.filters.bKy, "of the ky filter");
  IoFlag(ar, tmp.filters.bFs, "of the Fs filter");
  IoFlag(ar, tmp.filters.bDepth, "of the depth filter");
  IoValue(ar, tmp.filters.kyLimit, "the ky limit");
  IoValue(ar, tmp.filters.fsLimit, "the Fs limit");
  IoValue(ar, tmp.filters.depthLimit, "the depth limit");
  // Stored size of one arc: a 4-byte serial and 11 doubles, 92 bytes. It must follow the fields
  // handled in the loop below.
  constexpr std::size_t kArcBytes = 4 + 11 * 8;
  if (ar.IsStoring()) {
    WriteCount32(ar, static_cast<int>(tmp.all.size()));
  } else {
    tmp.all.resize(static_cast<std::size_t>(ReadCount32(ar, 10'000'000, kArcBytes, "Newmark arcs")));
  }
  for (auto& a : tmp.all) {
    IoInt(ar, a.serial);
    for (double* v :
         {&a.x, &a.y, &a.r, &a.fs, &a.depth, &a.kyPeak, &a.kyResidual, &a.xl, &a.yl, &a.xr, &a.yr})
      IoValue(ar, *v, "a Newmark arc");
  }
  // Taken before the index is read, so the error points at the index itself.
  const std::size_t at = ar.Position();
  IoInt(ar, tmp.selected);
  if (ar.IsLoading()) {
    // With three arcs, -1 to 2 is accepted; -1 means no selection.
    if (tmp.selected < -1 || tmp.selected >= static_cast<int>(tmp.all.size()))
      throw qv::ArchiveError("bad selected Newmark arc", at);
    *this = std::move(tmp);
  }
}

}  // namespace qv::engine::newmark
