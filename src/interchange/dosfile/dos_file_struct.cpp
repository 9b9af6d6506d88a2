// Building the x-sorted point records of one case for the MS-DOS file.
#include "interchange/dosfile/dos_file_struct.h"

#include <algorithm>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::dos {

namespace {

// The upper boundary of a closed polygon, left to right: of the two chains
// between its leftmost and rightmost points, the one that runs higher.
std::vector<CDPoint> UpperBoundary(const CShape& poly) {
  // Invalid points are dropped first, so the wrap-around walk below steps over usable vertices.
  std::vector<CDPoint> pts;
  for (const CDPoint& p : poly.Points())
    if (p.IsValidPoint()) pts.push_back(p);
  const int n = static_cast<int>(pts.size());
  if (n < 2) return pts;
  // On equal x the higher point wins at both ends, so a vertical side is left out of the upper
  // chain.
  auto leftOf = [](const CDPoint& a, const CDPoint& b) { return a.x < b.x || (a.x == b.x && a.y > b.y); };
  auto rightOf = [](const CDPoint& a, const CDPoint& b) { return a.x > b.x || (a.x == b.x && a.y > b.y); };
  int l = 0, r = 0;
  for (int i = 1; i < n; ++i) {
    if (leftOf(pts[static_cast<size_t>(i)], pts[static_cast<size_t>(l)])) l = i;
    if (rightOf(pts[static_cast<size_t>(i)], pts[static_cast<size_t>(r)])) r = i;
  }
  // Walks the ring from l to r in one direction; adding n keeps the index non-negative for step
  // -1, and the size test ends the loop should r never be met.
  auto chain = [&](int step) {
    std::vector<CDPoint> out;
    for (int i = l;; i = (i + step + n) % n) {
      out.push_back(pts[static_cast<size_t>(i)]);
      if (i == r || static_cast<int>(out.size()) > n) break;
    }
    return out;
  };
  auto meanY = [](const std::vector<CDPoint>& c) {
    double s = 0.0;
    for (const CDPoint& p : c) s += p.y;
    return c.empty() ? 0.0 : s / static_cast<double>(c.size());
  };
  std::vector<CDPoint> a = chain(1), b = chain(-1);
  // The mean of the vertex heights decides. For (0,0), (10,0), (10,5), (0,5) the walk goes from
  // index 3 to index 2: forward gives heights 5, 0, 0, 5 with mean 2.5, backward 5, 5 with mean 5,
  // so the backward chain is returned.
  return meanY(a) >= meanY(b) ? a : b;
}

// The slip-point kind of point i: an arc point when the section from it is
// calculated as an arc, its own or the three-point arc of the point before
// (an arc style whose arc cannot be built is a straight section).
int SlipPointKind(std::span<const SlipSection> secs, int i) {
  const SlipSection* over = SectionOver(secs, static_cast<std::size_t>(i));
  return over && over->arc ? 2 : 1;
}

}  // namespace

// Several methods share code 3, so the mapping loses detail: method 2 is written as 3 and
// MethodOfStrengthCode reads it back as 4.
std::int16_t StrengthCodeOfMethod(int method) {
  switch (method) {
    case 1: return 2;
    case 2:
    case 3:
    case 4: return 3;
    case 5: return 4;
    default: return 1;
  }
}

int MethodOfStrengthCode(int code) {
  switch (code) {
    case 2: return 1;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
  }
}

void CDosfileStruct::Clear() {
  m_records.clear();
  m_empty = false;
}

// The terrain supplies the base records, and the other lines are then merged into them by x.
// Without a terrain the build stops early with m_empty set. The list and case pointers are kept
// but not owned.
void CDosfileStruct::Build(const CConditionList* list, const CCase* c, int lowerProp) {
  Clear();
  m_list = list;
  m_case = c;
  m_lowerProp = lowerProp;
  const CShape* terrain =
      (c && list && c->m_nInputScreen == 0) ? c->GetActiveShape(kKindTopograph, list) : nullptr;
  if (!terrain) {
    m_empty = true;
    return;
  }
  // Points are appended in the terrain's own order without sorting; MergePoint's search counts on
  // that order being ascending in x.
  for (const CDPoint& p : terrain->Points()) {
    if (!p.IsValidPoint()) continue;
    PointRecord r;
    r.x = ToMm(p.x);
    r.terrain = ToMm(p.y);
    m_records.push_back(r);
  }
  const auto* topo = dynamic_cast<const CSpTopograph*>(terrain);
  if (topo && lowerProp >= 0 && topo->GetPolyArray()) {
    const int at = topo->FindStratumFromProp(lowerProp);
    if (const CShape* poly = at >= 0 ? topo->GetPolyArray()->GetAt(at) : nullptr)
      for (const CDPoint& p : UpperBoundary(*poly)) MergePoint(p, kStratum);
  }
  if (const CShape* water = c->GetActiveShape(kKindWaterLevel, list))
    for (const CDPoint& p : water->Points())
      if (p.IsValidPoint()) MergePoint(p, kWater);
  if (const auto* slip = dynamic_cast<const CSpSlideFace*>(c->GetActiveShape(kKindSlideFace, list))) {
    const std::vector<SlipSection> secs = slip->Sections();
    for (int i = 0; i < slip->GetSize(); ++i) {
      // Invalid points are skipped without renumbering, because i also selects the section and the
      // strength method.
      const CDPoint& p = *slip->GetAt(i);
      if (!p.IsValidPoint()) continue;
      MergePoint(p, kSlip, SlipPointKind(secs, i), StrengthCodeOfMethod(slip->GetStrengthType(i)));
    }
  }
}

// Matching is done on whole millimetres, so points that round to the same x share a record, and a
// later point overwrites an earlier one in the same column. A newly inserted record keeps the
// no-value mark in its other columns.
int CDosfileStruct::MergePoint(const CDPoint& p, int column, int kind, int code) {
  PointRecord fresh;
  fresh.x = ToMm(p.x);
  const std::int32_t y = ToMm(p.y);
  auto put = [&](PointRecord& r) {
    switch (column) {
      case kStratum: r.stratum = y; break;
      case kWater: r.water = y; break;
      case kSlip:
        r.slip = y;
        r.kind = static_cast<std::int16_t>(kind);
        r.code = static_cast<std::int16_t>(code);
        break;
      default: break;
    }
  };
  auto insertAt = [&](std::size_t i) {
    put(fresh);
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(i), fresh);
    return static_cast<int>(i);
  };
  if (column < kStratum || column > kSlip) return -1;
  // The empty test has to come first, since back() and front() need at least one record.
  if (m_records.empty() || fresh.x > m_records.back().x) return insertAt(m_records.size());
  if (fresh.x < m_records.front().x) return insertAt(0);
  // Here x lies between the first and last record, so the loop ends in a match or an insertion.
  // With records at 0, 1000 and 2000, x = 1500 passes i = 0 and is inserted at index 2 when i = 1.
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].x == fresh.x) {
      put(m_records[i]);
      return static_cast<int>(i);
    }
    if (i + 1 < m_records.size() && fresh.x < m_records[i + 1].x) return insertAt(i + 1);
  }
  return -1;
}

int CDosfileStruct::CopyToRecords(std::vector<PointRecord>* buffer) const {
  *buffer = m_records;
  return static_cast<int>(m_records.size());
}

}  // namespace qv::dos
