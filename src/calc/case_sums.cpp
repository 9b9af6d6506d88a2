/*
 * Adds up the slices of one calculated surface in four separate passes: per interval, per strength
 * pair, per known strength name and over the crack range. SumSlices runs them in turn on a slice
 * list it does not change, and no pass reads what another has written. The interval pass adds each
 * interval twice, once by whole records and once field by field, and the method decides which end
 * terms go on top.
 */
#include "calc/case_sums.h"

#include "lib/base/sentinel.h"
#include "lib/engine/slice_list.h"

namespace qv {

namespace {

struct Range {
  bool ok = false;
  int first = 0, last = 0;
};

Range IntervalRange(const CSliceList& slices, int k) {
  Range r;
  CDPoint start, end;
  bool isArc = false;
  CArc arc;
  r.ok = slices.GetKukanInfo(k, r.first, r.last, start, end, isArc, arc);
  return r;
}

bool CrackMode(const CSliceList& slices, int calcType) {
  return (calcType == 5 || calcType == 6) && slices.m_bCrack;
}

// The interval carrying the head-end term of simplified Janbu without a
// crack range (the crack interval carries its own terms).
bool HeadTermInterval(const CSliceList& slices, int k, int calcType) {
  // The head is the last interval when IsRightUpper holds and interval 0 otherwise: of three
  // intervals, k = 2 or k = 0.
  const bool head = k == (slices.IsRightUpper() ? slices.GetKukanSize() - 1 : 0);
  return !slices.m_bCrack && head && calcType == 5 && isvalids(slices.m_dEndTerm1);
}

double EndTerm1OrZero(const CSliceList& slices) {
  return isvalids(slices.m_dEndTerm1) ? slices.m_dEndTerm1 : 0.0;
}

SliceTableSum TableSum(const CSliceList& slices, int k, const Range& r, int calcType) {
  SliceTableSum t;
  for (int i = r.first; i <= r.last && i < slices.GetSize(); ++i) {
    const CSlice& s = *slices.GetSlicePtr(i);
    const RESULTSLICE& x = s.GetResult();
    t.width += s.GetWidth();
    t.l += x.l;
    t.W += x.W;
    t.N += x.N;
    t.NNe += x.N - x.Ne;
    t.U += x.U;
    t.S += x.S;
    t.Se += x.Se;
    t.T += x.T;
    t.TTe += x.T + x.Te;
  }
  // The crack interval is known by its first slice alone: it must start exactly at m_nCrackFirst.
  const bool crackInterval = CrackMode(slices, calcType) && r.first == slices.m_nCrackFirst;
  const double term1 = EndTerm1OrZero(slices);
  if (crackInterval) {
    t.T += term1 + slices.m_dEndTerm2;
    // Term 3 enters the seismic total only; T takes terms 1 and 2.
    t.TTe += term1 + slices.m_dEndTerm2 + slices.m_dEndTerm3;
  } else if (HeadTermInterval(slices, k, calcType)) {
    t.headTerm = true;
    t.T += slices.m_dEndTerm1;
    t.TTe += slices.m_dEndTerm1;
  }
  return t;
}

void SummarySum(const CSliceList& slices, int k, int calcType, int janbuType, IntervalSums& out) {
  const bool crackInterval = CrackMode(slices, calcType) && out.first == slices.m_nCrackFirst;
  RESULTSLICE& sum = out.summary;
  for (int i = out.first; i <= out.last && i < slices.GetSize(); ++i) {
    const RESULTSLICE& r = slices.GetSlicePtr(i)->GetResult();
    out.width += slices.GetSlicePtr(i)->GetWidth();
    if (i == out.first) {
      sum.CopyData(r);
      // The copy brought the first slice's c and φ along; they are cleared because an interval can
      // hold several strengths.
      sum.SetCFai(0, 0);
      continue;
    }
    sum.PlusData(r, 1);
    // Part 2 is left out only for the slices after the first; the first slice's share is already
    // in through the copy.
    if (!(calcType == 6 && janbuType == 0 && crackInterval)) sum.PlusData(r, 2);
  }
  if (crackInterval) {
    sum.T += EndTerm1OrZero(slices) + slices.m_dEndTerm2;
    // Term 3 goes to Te, so T + Te of this row carries the same three terms as TTe of the table
    // row.
    sum.Te += slices.m_dEndTerm3;
  } else if (HeadTermInterval(slices, k, calcType)) {
    sum.T += slices.m_dEndTerm1;
  }
}

void SumIntervals(const CSliceList& slices, int calcType, int janbuType, CaseSums& sums) {
  // Once an interval fails, this stays false: later intervals still get their own sums but do not
  // enter the total. With intervals good, failed, good, three entries are stored and summaryCount
  // is 1.
  bool listed = true;
  for (int k = 0; k < slices.GetKukanSize(); ++k) {
    const Range r = IntervalRange(slices, k);
    IntervalSums& in = sums.intervals.emplace_back();
    listed = listed && r.ok;
    if (!r.ok) continue;
    in.ok = true;
    in.first = r.first;
    in.last = r.last;
    SummarySum(slices, k, calcType, janbuType, in);
    in.table = TableSum(slices, k, r, calcType);
    if (!listed) continue;
    ++sums.summaryCount;
    RESULTSLICE& total = sums.summaryTotal;
    const RESULTSLICE& v = in.summary;
    sums.summaryWidth += in.width;
    total.l += v.l, total.W += v.W, total.N += v.N, total.Ne += v.Ne, total.U += v.U;
    total.S += v.S, total.Se += v.Se, total.T += v.T, total.Te += v.Te;
  }
}

void SumStrengthGroups(const CSliceList& slices, std::vector<RESULTSLICE>& groups) {
  for (int i = 0; i < slices.GetSize(); ++i) {
    double c = 0, phi = 0;
    slices.GetCF(i, &c, &phi);
    const RESULTSLICE& r = slices.GetSlicePtr(i)->GetResult();
    bool matched = false;
    for (RESULTSLICE& g : groups) {
      // The comparison is exact, so strengths that differ in the last digit form separate groups.
      if (g.c == c && g.phi == phi) {
        g.PlusData(r, -1);
        matched = true;
      }
    }
    if (matched) continue;
    RESULTSLICE& g = groups.emplace_back();
    g.CopyData(r);
    // Set after the copy, so that the group is found again by the values GetCF gave.
    g.SetCFai(c, phi);
  }
}

// The name the conditions give a known strength: the specified values by
// their number, a stratum value by the stratum (" C=0" where cohesion is
// dropped).  Empty for a back-analysed strength.
std::string KnownStrengthName(const CSlice& s) {
  const int type = s.m_nStrengthType;
  // The empty name tells CollectKnownStrengths to skip the slice.
  if (type == 0 || type == 1) return {};
  if (type == 4) return "指定1";
  if (type == 5) return "指定2";
  return s.GetTisoName(s.GetTisoCount() - 1) + (type == 3 ? " C=0" : "");
}

void CollectKnownStrengths(const CSliceList& slices, std::vector<KnownStrength>& known) {
  for (int k = 0; k < slices.GetKukanSize(); ++k) {
    const Range r = IntervalRange(slices, k);
    if (!r.ok) return;
    // Every slice of the interval: one arc interval runs through several
    // strata, and each stratum value it uses is a known strength.
    for (int i = r.first; i <= r.last && i < slices.GetSize(); ++i) {
      const CSlice* s = slices.GetSlicePtr(i);
      if (!s) continue;
      std::string name = KnownStrengthName(*s);
      if (name.empty()) continue;
      bool seen = false;
      for (const KnownStrength& row : known) seen = seen || row.name == name;
      // The first slice with a name sets its c and φ; later ones of that name change nothing.
      if (seen) continue;
      KnownStrength& row = known.emplace_back();
      row.name = std::move(name);
      slices.GetCF(i, &row.c, &row.phi);
    }
  }
}

CrackRangeSum SumCrackRange(const CSliceList& slices) {
  CrackRangeSum sum;
  const int first = slices.m_nCrackFirst, last = slices.m_nCrackLast;
  // The range is taken from the indexes alone, without asking m_bCrack. A negative first index, or
  // a last one before it, leaves all sums at zero.
  for (int i = first; i >= 0 && i <= last && i < slices.GetSize(); ++i) {
    const CSlice& s = *slices.GetSlicePtr(i);
    if (i == first) sum.left = s.GetDepthLeft();
    if (i == last) sum.right = s.GetDepthRight();
    sum.width += s.GetWidth();
    sum.area += s.GetArea(-1);
    sum.weight += s.GetWeight(-1);
  }
  return sum;
}

}  // namespace

CaseSums SumSlices(const CSliceList& slices, int calcType, int janbuType) {
  CaseSums sums;
  SumIntervals(slices, calcType, janbuType, sums);
  SumStrengthGroups(slices, sums.strengthGroups);
  CollectKnownStrengths(slices, sums.knownStrengths);
  sums.crack = SumCrackRange(slices);
  return sums;
}

}  // namespace qv
