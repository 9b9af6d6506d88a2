// The repeated-arc report: its entries and the condition part (the strata,
// the passing and non-passing lines and the range of the arc set).
#include "report/repeatarc/prn_repeat_arc.h"

#include <cmath>
#include <cstdio>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_element.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "report/base/report_view.h"

namespace {

constexpr int kX = 33;  // unit kind of x, radii and horizontal lengths
constexpr int kY = 34;  // unit kind of y, elevations and depths

std::string Rb(double v, int kind) { return CPrnKLV::FormatRoundedBlank(v, 8, kind, qv::kNoValue, true); }

// Step between the first and the last of n evenly spaced values (0 for
// fewer than two; blank when an end is not given).
double Pitch(double from, double to, int n) {
  // Either end missing makes the pitch blank, not 0. For example, 10 to 20 in 5 values gives 10 /
  // 4 = 2.5; the test on n also keeps n = 1 from dividing by zero.
  if (!isvalids(from) || !isvalids(to)) return qv::kNoValue;
  return n >= 2 ? (to - from) / (n - 1) : 0.0;
}

}  // namespace

CPrnRepeatArc::CPrnRepeatArc() { InitUnit(); }
CPrnRepeatArc::~CPrnRepeatArc() = default;

// Both lookups give null without a view, so each caller tests the result before using it.
CRepeatList* CPrnRepeatArc::List() const { return m_pView ? m_pView->GetRepeatList() : nullptr; }
const CConditionList* CPrnRepeatArc::Site() const { return m_pView ? m_pView->GetConditionList() : nullptr; }

// Depends on m_pCase, which PrintAll fills from the view when it is empty. Without a case there is
// no terrain, and PrintReverseStrata then finds no back-analysed strata.
const CShape* CPrnRepeatArc::Terrain() const {
  return m_pCase ? m_pCase->GetActiveShape(kKindTopograph, Site()) : nullptr;
}

void CPrnRepeatArc::PrintAll() {
  CRepeatList* list = List();
  const CArcCase* arc = m_pView ? m_pView->GetArcCase() : nullptr;
  // All of these checks come before the first block, so a document without a list, arc case or
  // active set prints nothing at all, not even a title.
  if (!list || !arc) return;
  const CArcSetRadius* set = list->GetActiveArcset(arc);
  if (!set) return;
  // The sections below read the set and the arc case from these members, so they must be in place
  // before PrintConditions.
  m_pArcSet = set;
  m_pArcCase = arc;
  // The arc set belongs to every case: the search ran on the view's.
  if (!m_pCase && m_pView) m_pCase = m_pView->GetCase();
  m_nArcSetKind = set->GetSetType();
  // Any crack kind other than 1 is treated as 0.
  m_nCrackSet = arc->m_nCrackKind == 1 ? 1 : 0;
  m_strTitle =
      arc->m_bSoftCrack ? "繰り返し円弧(軟弱地盤の盛土亀裂)計算結果一覧" : "繰り返し円弧計算結果一覧";
  PrintChapterTitle(false);
  PrintConditions();
  PrintLineGap(2);
  PrintResult();
}

// Unlike PrintAll, this takes both objects from the caller, lays no results and does not fill in
// m_pCase. A null arc case is accepted here and passed on to the list lookups.
int CPrnRepeatArc::PrintArcSetConditions(const CArcSetRadius* set, const CArcCase* arcCase) {
  if (!set) return 0;
  m_pArcSet = set;
  m_pArcCase = arcCase;
  m_nArcSetKind = set->GetSetType();
  m_nCrackSet = arcCase && arcCase->m_nCrackKind == 1 ? 1 : 0;
  m_strTitle = "繰り返し円弧計算結果一覧";
  PrintChapterTitle(false);
  PrintConditions();
  // The estimate is only right after PrintConditions, which sets the counts and the option flag
  // that ConditionListLines adds up.
  return 10 + ConditionListLines();
}

// Each list that is present adds its rows and 2 more. With 6 strata, 2 passing lines and options
// the sum is (6 * 4) / 3 + 2 = 10, plus 4, plus 2, which is 16. The division drops the remainder:
// one stratum counts 1 + 2 = 3.
int CPrnRepeatArc::ConditionListLines() const {
  int lines = 0;
  if (m_bOptionLine == 1) lines += 2;
  if (m_nStrataCount != 0) lines += (m_nStrataCount * 4) / 3 + 2;
  if (m_nPassLineCount != 0) lines += m_nPassLineCount + 2;
  if (m_nNotPassLineCount != 0) lines += m_nNotPassLineCount + 2;
  return lines;
}

void CPrnRepeatArc::PrintConditions() {
  PrintConditionHeading();
  // The back-analysis block replaces the plain list of non-passing strata, except when an
  // impounded-water arc object is set.
  if (m_pArcCase && m_pArcCase->m_bBackAnalysis && !m_pTansuiArc) PrintReverseStrata();
  else PrintNotPassStrata();
  PrintPassLines();
  PrintNotPassLines();
  PrintArcSetRange();
}

void CPrnRepeatArc::PrintReverseStrata() {
  // The strata share a single block here, however many names it holds, so the line estimate counts
  // them as one.
  m_nStrataCount = 1;
  std::string back, notPass;
  const auto* terrain = dynamic_cast<const CSpTopograph*>(Terrain());
  if (const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr)
    for (int i = 0; i < polys->GetSize(); ++i) {
      const auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
      // The polygon's index is also the index of its back-analysis flag in the arc case. Polygons
      // that are not strata are skipped without renumbering the rest.
      if (!s || !m_pArcCase || !m_pArcCase->GetGyaku(i)) continue;
      back += (back.empty() ? "" : ", ") + s->GetPropString(0);
    }
  if (const CRepeatList* list = List())
    for (int i = 0, n = list->GetActiveNotStratumSize(m_pArcCase); i < n; ++i)
      if (const CSpStratum* s = list->GetActiveNotStratum(i, m_pArcCase))
        notPass += (notPass.empty() ? "" : ", ") + s->GetPropString(0);
  // Both slots are set even when no name was found, which clears older text, and the block is laid
  // in any case.
  SetItem(1, back);
  SetItem(2, notPass);
  LayBlock("EnkoJouken.hfm", 1, "13");
  PrintLineGap(2);
}

void CPrnRepeatArc::PrintNotPassStrata() {
  const CRepeatList* list = List();
  const int n = list ? list->GetActiveNotStratumSize(m_pArcCase) : 0;
  // Stored before the early return, so that an empty list resets the count of an earlier print and
  // adds nothing to the line estimate.
  m_nStrataCount = n;
  if (n < 1) return;
  LayBlock("EnkoJouken.hfm", 1, "3");
  for (int i = 0; i < n; ++i) {
    const CSpStratum* s = list->GetActiveNotStratum(i, m_pArcCase);
    if (!s) continue;  // a stratum no longer in the section
    SetItem(13, s->GetPropString(0));
    LayBlock("EnkoJouken.hfm", 1, "4");
  }
  LayBlock("EnkoJouken.hfm", 1, "5");
  PrintLineGap(2);
}

void CPrnRepeatArc::PrintPassLines() { PrintLineList(true); }
void CPrnRepeatArc::PrintNotPassLines() { PrintLineList(false); }

// Serves both kinds of line. They differ in the list read, the counter set and the head block,
// "11" or "6"; the row block "7" and the foot "8" are the same.
void CPrnRepeatArc::PrintLineList(bool passing) {
  const CRepeatList* list = List();
  const int n = !list     ? 0
                : passing ? list->GetActivePassLineSize(m_pArcCase)
                          : list->GetActiveNotLineSize(m_pArcCase);
  (passing ? m_nPassLineCount : m_nNotPassLineCount) = n;
  if (n < 1) return;
  LayBlock("EnkoJouken.hfm", 1, passing ? "11" : "6");
  for (int i = 0; i < n; ++i) {
    const CRepLine* line =
        passing ? list->GetActivePassLine(i, m_pArcCase) : list->GetActiveNotLine(i, m_pArcCase);
    if (!line) continue;  // a deleted line
    const std::vector<CDPoint>& pts = line->m_points;
    // Only the first two points are printed. A line with fewer gets a default point for the
    // missing end, which avoids reading past the vector.
    const CDPoint a = pts.size() > 0 ? pts[0] : CDPoint(), b = pts.size() > 1 ? pts[1] : CDPoint();
    SetItem(14, line->GetName());
    SetItem(15, Rb(a.x, kX));
    SetItem(16, Rb(a.y, kY));
    SetItem(17, Rb(b.x, kX));
    SetItem(18, Rb(b.y, kY));
    LayBlock("EnkoJouken.hfm", 1, "7");
  }
  LayBlock("EnkoJouken.hfm", 1, "8");
  PrintLineGap(2);
}

void CPrnRepeatArc::PrintArcSetRange() {
  // Indexed by the kind of arc set. Kinds 0 and 1 share block "0" and are told apart by the words
  // LayRange puts into slots 10 to 12.
  static const char* const blocks[] = {"0", "0", "1", "2", "10"};
  // The check protects the table lookup below. An unknown kind lays no range, and the option flag
  // is cleared so that the estimate does not count a line from an earlier print.
  if (m_nArcSetKind < 0 || m_nArcSetKind > 4) {
    m_bOptionLine = 0;
    return;
  }
  LayRange(blocks[m_nArcSetKind], m_nArcSetKind);
  const std::string options =
      m_pArcSet ? ArcSetOptionsText(m_pArcSet->m_nHalfPitch, m_pArcSet->m_nTraceCount) : "";
  // Set before the test for empty text, so that options from an earlier set do not stay in the
  // slot.
  SetItem(19, options);
  m_bOptionLine = options.empty() ? 0 : 1;
  if (options.empty()) return;
  PrintLineGap(2);
  LayBlock("EnkoJouken.hfm", 1, "9");
}

// Half pitch 1 with trace count 3 gives "ピッチ1/2のメッシュ作成、外周追跡する(3回)", and 0 with -1 gives
// "外周追跡する(回数制限なし)". A trace count of 0 means no tracing.
std::string CPrnRepeatArc::ArcSetOptionsText(int halfPitch, int traceCount) {
  std::string text = halfPitch == 1 ? "ピッチ1/2のメッシュ作成" : "";
  if (traceCount != 0) {
    if (halfPitch == 1) text += "、";
    if (traceCount == -1) {
      text += "外周追跡する(回数制限なし)";
    } else if (traceCount > 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "外周追跡する(%d回)", traceCount);
      text += buf;
    }
  }
  return text;
}

void CPrnRepeatArc::LayRange(const char* block, int kind) {
  const CArcSetRadius* s = m_pArcSet;
  if (kind == 0 || kind == 1) {
    SetItem(10, kind == 0 ? "半径の変化範囲" : "地表から深度の変化範囲");
    SetItem(11, kind == 0 ? "開始半径" : "開始深度");
    SetItem(12, kind == 0 ? "終了半径" : "終了深度");
  }
  // PrintAll and PrintArcSetConditions both stop on a null set, so this is reached only when a
  // section is called on its own. The slots are blanked to drop older values, and the empty block
  // is still laid.
  if (!s) {
    for (int slot = 0; slot <= 9; ++slot) SetItem(slot, "");
    if (kind == 4) SetItem(20, ""), SetItem(21, "");
    LayBlock("EnkoJouken.hfm", 1, block);
    return;
  }
  SetItem(0, s->GetName());
  // Kind 3 puts its two points in slots 1 to 4, where the other kinds put the corners of the
  // centre grid.
  if (kind == 3) {
    SetItem(1, Rb(s->m_dPx1, kX));
    SetItem(2, Rb(s->m_dPy1, kY));
    SetItem(3, Rb(s->m_dPx2, kX));
    SetItem(4, Rb(s->m_dPy2, kY));
    SetItem(7, Rb(s->m_dFrom, kY));
    SetItem(8, Rb(s->m_dTo, kX));
    SetItem(9, Rb(Pitch(s->m_dFrom, s->m_dTo, s->m_nCount), kY));
  } else {
    // The centre grid: its two corners and its pitch in x and y.
    SetItem(1, Rb(s->m_dX1, kX));
    SetItem(2, Rb(s->m_dY1, kY));
    SetItem(3, Rb(s->m_dX2, kX));
    SetItem(4, Rb(s->m_dY2, kY));
    // The counts are grid points, not intervals: corners 0 and 40 with 5 points give a pitch of
    // 10.
    SetItem(5, Rb(Pitch(s->m_dX1, s->m_dX2, s->m_nCountX), kX));
    SetItem(6, Rb(Pitch(s->m_dY1, s->m_dY2, s->m_nCountY), kY));
  }
  if (kind == 0 || kind == 1) {
    SetItem(7, Rb(s->m_dFrom, kX));
    SetItem(8, Rb(s->m_dTo, kX));
    SetItem(9, Rb(Pitch(s->m_dFrom, s->m_dTo, s->m_nCount), kX));
  } else if (kind == 2 || kind == 4) {
    // Slots 7 and 8 hold the pass point here, in place of the start and end of the range that
    // kinds 0 and 1 print there.
    SetItem(7, Rb(s->m_dPx1, kX));
    SetItem(8, Rb(s->m_dPy1, kY));
  }
  if (kind == 4) {
    // The second pass point is split over slots 9 and 20.
    SetItem(9, Rb(s->m_dPx2, kX));
    SetItem(20, Rb(s->m_dPy2, kY));
    // W1: the spacing of the pass points along the range.
    double w = qv::kNoValue;
    // The length between the two pass points is divided by one less than their number: (0, 0) to
    // (30, 40) with 6 points gives 50 / 5 = 10. Fewer than two points give 0, and a missing
    // coordinate leaves the cell blank.
    if (isvalids(s->m_dPx1) && isvalids(s->m_dPy1) && isvalids(s->m_dPx2) && isvalids(s->m_dPy2))
      w = s->m_nRangeCount >= 2
              ? std::hypot(s->m_dPx2 - s->m_dPx1, s->m_dPy2 - s->m_dPy1) / (s->m_nRangeCount - 1)
              : 0.0;
    SetItem(21, Rb(w, kY));
  }
  LayBlock("EnkoJouken.hfm", 1, block);
}
