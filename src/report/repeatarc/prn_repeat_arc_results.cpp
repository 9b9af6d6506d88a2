// The result part of the repeated-arc report: the tension crack or the
// soft-ground embankment, the method, the display conditions and the
// lists (plain search, impounded-water arc, C–φ back-analysis).
#include <cmath>
#include <cstdio>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/repeatarc/prn_repeat_arc.h"

namespace {

using qv::report::RB;
using qv::report::RQ;
using qv::report::VB;

// Unit kinds handed to the formatters and to FilterText: kX goes with x coordinates and radii, kY
// with y coordinates, depths, water levels and crack lengths.
constexpr int kX = 33, kY = 34;
// Fills the nine-character column of FsText and PrText when a value can't be shown there.
constexpr const char* kOut = "#########";
// Eight characters wide, like the RB fields whose place it takes.
constexpr const char* kNone = "    -   ";

// Replaces the first "%s" and returns a text without one unchanged, so FilterText can pass endings
// with or without a unit.
std::string Replace(std::string s, const std::string& unit) {
  if (const auto at = s.find("%s"); at != std::string::npos) s.replace(at, 2, unit);
  return s;
}

}  // namespace

// Extreme values that LayList compares its rows with. A mark that fails isvalids there marks no
// row. PrintTansuiResultList fills the struct by position, so a change in the order of the fields
// would swap its marks without a compile error.
struct CPrnRepeatArc::Marks {
  double minFs = qv::kNoValue, minFsE = qv::kNoValue, maxPr = qv::kNoValue, maxPrE = qv::kNoValue;
};

// Expects a fraction, not a percentage. The missing-ratio test comes first, so a zero, negative or
// invalid ratio prints the dash even when perStratum is set.
std::string CPrnRepeatArc::ResidualRatioText(double ratio, bool perStratum) {
  if (!(ratio > 0) || !isvalids(ratio)) return "－";
  if (perStratum) return "地層値";
  // The product of a binary fraction falls just short of the whole number
  // it stands for (0.29 × 100 = 28.999…): truncate after a tiny nudge.
  char buf[32];
  // The cast cuts decimals off rather than rounding: 0.29 gives 29, and 0.295 gives 29 as well.
  std::snprintf(buf, sizeof buf, "%d", static_cast<int>(ratio * 100.0 + 1e-9));
  return buf;
}

// The test is written as !(fs > 0) so that NaN is refused along with zero and negative factors.
std::string CPrnRepeatArc::FsText(double fs) {
  if (fs > 99999.999 || !(fs > 0)) return kOut;
  return VB(fs, 9, 13);
}

std::string CPrnRepeatArc::PrText(double pr, bool seismic) {
  // The normal column refuses −99999.999 itself, the seismic one keeps it.
  if (pr > 99999.999 || (seismic ? pr < -99999.999 : !(pr > -99999.999))) return kOut;
  return RQ(pr, 9, 25);
}

// The codes are formula numbers with gaps, not positions in a list. An unknown code, such as the
// -1 that PrintCalcMethod uses when it has no case, gives an empty name.
std::string CPrnRepeatArc::MethodName(int code) {
  switch (code) {
    case 0: return "Fellenius法";
    case 9: return "Fellenius法(土地改良基準)";
    case 2: return "修正Fellenius法";
    case 8: return "修正Fellenius法(道路土工式)";
    case 7: return "チェボタリオフ法";
    default: return {};
  }
}

// These codes index the table directly and are numbered apart from those of MethodName: 2 is the
// modified method with the reference water level here, but the plain modified method there. The
// order of the names is therefore fixed by the stored m_nMethod values.
std::string CPrnRepeatArc::TansuiMethodText(int code) {
  static const char* const names[] = {"Fellenius法(基準水面法)",
                                      "Fellenius法(フィルダム法)",
                                      "修正Fellenius法(基準水面法)",
                                      "修正Fellenius法(フィルダム法)",
                                      "修正Fellenius法(道路土工式・基準水面法)",
                                      "修正Fellenius法(道路土工式・フィルダム法)"};
  return code >= 0 && code <= 5 ? names[code] : std::string();
}

// Builds the limit with the number of decimals that belongs to its unit kind, then appends the
// ending. With the unit kN, "(%s/m)より大きい" becomes "(kN/m)より大きい". A filter that is off or has no
// valid limit reads as "output all".
std::string CPrnRepeatArc::FilterText(int on, double limit, int unitKind, const char* text) const {
  if (!on || !isvalids(limit)) return "全て出力";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", CUnitFilter::ValidDigit(unitKind), limit);
  return buf + Replace(text, m_strUnit);
}

// Lays the settings first, because the space they take decides how many rows the list may put on
// the same page. Item slots keep their text until they are set again, so the order of these calls
// also decides what a block shows.
void CPrnRepeatArc::PrintResult() {
  if (!m_pArcCase || !m_pArcSet) return;
  // Must be set before PrintCalcMethod and LayList, which choose their blocks by it.
  m_nOption = m_pArcCase->m_key.m_bSeismic ? 1 : 0;
  SetItem(21, m_strUnit);
  if (m_pArcCase->m_bSoftCrack) PrintWeakSoilSetting();
  else PrintCrackSetting();
  PrintCalcMethod();
  // Estimates the rows left under the settings. With 4 condition lines, 11 remain; with
  // m_nCrackSet at 0 the five lines of the crack block come back and 16 remain.
  int rows = 15 - ConditionListLines();
  if (m_nCrackSet == 0) rows += 5;
  // Too little room for a useful list, so it starts on a fresh page. With 13 condition lines the
  // count is 2 and breaks here, but with m_nCrackSet at 0 it is 7 and stays.
  if (rows < 3) {
    NewPage(false);
    rows = 31;
  }
  // Read by both list methods for the page break on the first page.
  m_nRowsLeft = rows;
  PrintDisplayConditions();
  // The impounded-water arc takes precedence over back-analysis, and PrintArcPictures follows the
  // same order.
  if (m_pTansuiArc) {
    PrintTansuiResultList();
    PrintArcPictures(ShownLevelMesh());
  } else {
    if (m_pArcCase->m_bBackAnalysis) PrintCFaiResultList();
    else PrintResultList();
    PrintArcPictures(m_pArcCase->GetResultMesh());
  }
}

// Finds the mesh of the level chosen for drawing: direction 1 reads the second array, other values
// the first. A negative direction, or a level outside the array, gives null, which
// PrintArcPictures accepts. m_pTansuiArc must be set before the call.
const CRepMesh* CPrnRepeatArc::ShownLevelMesh() const {
  const int dir = m_pTansuiArc->GetDrawDirection(), level = m_pTansuiArc->GetDrawLevel();
  const auto& levels = m_pTansuiArc->GetData().GetArray(dir == 1 ? 1 : 0);
  if (dir < 0 || level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
  return levels[static_cast<std::size_t>(level)].GetResultMesh();
}

// Without a mesh no page is started. Back-analysis gets a single picture page; the other cases get
// a second one when the mesh has its grid flag set.
void CPrnRepeatArc::PrintArcPictures(const CRepMesh* mesh) {
  if (!mesh) return;
  const bool back = m_pArcCase->m_bBackAnalysis && !m_pTansuiArc;
  NewPage(false);
  LayBlock("Picture.hfm", 1, back ? "27" : "26");
  if (back || !mesh->m_bGrid) return;
  NewPage(false);
  LayBlock("Picture.hfm", 1, "28");
}

// A non-zero m_nCrackKind lists the names from the top of the array down to and including the weak
// stratum, with the crack depth. Otherwise the weak stratum's name stands alone. For strata A, B,
// C and a weak index of 1 this gives "A、B" or just "B".
void CPrnRepeatArc::PrintWeakSoilSetting() {
  const auto* terrain = dynamic_cast<const CSpTopograph*>(Terrain());
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  const int weak = m_pArcCase->GetWeakSoil();
  // An index out of range, or a shape that is not a stratum, gives an empty name instead of a bad
  // access.
  auto name = [&](int i) {
    const auto* s =
        polys && i >= 0 && i < polys->GetSize() ? dynamic_cast<const CSpStratum*>(polys->GetAt(i)) : nullptr;
    return s ? s->GetPropString(0) : std::string();
  };
  if (m_pArcCase->m_nCrackKind) {
    std::string names;
    // Nameless strata are skipped before the separator is added, so no stray "、" appears.
    for (int i = 0; i <= weak && polys && i < polys->GetSize(); ++i)
      if (const std::string n = name(i); !n.empty()) names += (names.empty() ? "" : "、") + n;
    SetItem(30, names);
    SetItem(31, RB(m_pArcCase->m_dCrackDepth, 8, kY));
  } else {
    SetItem(30, name(weak));
    // Set explicitly, since the slot would otherwise keep earlier text.
    SetItem(31, kNone);
  }
  LayBlock("EnkoKekka3.hfm", 1, "0");
  PrintLineGap(2);
}

void CPrnRepeatArc::PrintCrackSetting() {
  if (m_nCrackSet != 1) return;
  const CShape* terrain = Terrain();
  // The bottom of the crack depends on which way the slope rises; without a case it is taken as
  // not rising to the right.
  const bool rising = m_pCase && m_pCase->IsRightUpper(Site()) != 0;
  const CDPoint top = m_pArcCase->GetCrackTop(terrain), bottom = m_pArcCase->GetCrackBottom(terrain, rising);
  SetItem(0, RB(top.x, 8, kX));
  SetItem(1, RB(top.y, 8, kY));
  SetItem(2, RB(m_pArcCase->GetCrackAngle(), 8, 10));
  SetItem(3, RB(m_pArcCase->GetCrackLength(), 8, kY));
  SetItem(4, RB(bottom.x, 8, kX));
  SetItem(5, RB(bottom.y, 8, kY));
  const CConditionList* site = Site();
  const int kind = m_pArcCase->m_nCrackStrengthKind;
  // Kind 3 takes its strength from the ground: cohesion is printed as zero and the friction angle
  // is looked up in the strata that the crack passes through.
  if (kind == 3) {
    SetItem(24, RB(0.0, 8, 3));
    std::string phi = kNone;
    // The ends are drawn in by 0.001, so a crack from y = 10 to y = 7 is tested from 9.999 to
    // 7.001. A level stratum boundary that merely touches an end is then not taken for a crossing.
    const CDPoint p(top.x, top.y - 0.001), q(bottom.x, bottom.y + 0.001);
    const auto* topo = dynamic_cast<const CSpTopograph*>(terrain);
    const CShapeArray* polys = topo ? topo->GetPolyArray() : nullptr;
    bool crosses = false;
    // The first boundary crossed settles the question, so the loop stops there.
    for (int i = 0; polys && i < polys->GetSize() && !crosses && top.IsValidPoint() && bottom.IsValidPoint();
         ++i) {
      CDPoint out;
      if (const CShape* s = polys->GetAt(i)) crosses = s->GetCrossPoint(p, q, &out, 0.0);
    }
    if (crosses) {
      // With several strata along the crack there is no single angle to print, so the text refers
      // to the strata's values.
      phi = " 地層値 ";
    } else if (site && m_pCase && top.IsValidPoint() && bottom.IsValidPoint()) {
      const int active = m_pCase->GetActive(kKindTopograph);
      const CSpStratum* a = site->GetPointedStratum(p, active);
      const CSpStratum* b = site->GetPointedStratum(q, active);
      // Strata are compared by property ID, so two shapes that share one count as the same ground.
      // An end with no stratum gets -1.
      const int pa = a ? a->GetPropID() : -1, pb = b ? b->GetPropID() : -1;
      if (pa >= 0 && pb >= 0 && pa != pb) {
        phi = " 地層値";
      } else if (pa >= 0 || pb >= 0) {
        // One known end is enough. The pointer can't be null here, because an ID of 0 or more was
        // read through it.
        const CSpStratum* one = pa >= 0 ? a : b;
        phi = RB(one->GetPropValue(CStratumProp::kPhi), 8, 10);
      }
    }
    SetItem(25, phi);
  } else if ((kind == 4 || kind == 5) && site) {
    // Kinds 4 and 5 pick the first or second pair of specified strengths from the condition list.
    SetItem(24, RB(kind == 4 ? site->m_dSpecC1 : site->m_dSpecC2, 8, 3));
    SetItem(25, RB(kind == 4 ? site->m_dSpecPhi1 : site->m_dSpecPhi2, 8, 10));
  }
  LayBlock("EnkoKekka.hfm", 1, "0");
  PrintLineGap(2);
}

// Fills slots 6 to 11 as the chosen block needs them. Without a case the planned factors and the
// seismic coefficient go to the formatter as the no-value constant.
void CPrnRepeatArc::PrintCalcMethod() {
  const CCase* c = m_pCase;
  const double fsN = c ? c->m_dPlanFsN : qv::kNoValue, fsE = c ? c->m_dPlanFsE : qv::kNoValue;
  if (m_pTansuiArc) {
    const CTansuiData& data = m_pTansuiArc->GetData();
    const int dir = m_pTansuiArc->GetDrawDirection(), level = m_pTansuiArc->GetDrawLevel();
    const auto& levels = data.GetArray(dir == 1 ? 1 : 0);
    // Stays null when no level is chosen, and the water level and residual ratio below then fall
    // back to their no-value forms.
    const CTansui* t =
        dir >= 0 && level >= 0 && level < static_cast<int>(levels.size()) ? &levels[level] : nullptr;
    SetItem(6, RB(fsN, 8, 14));
    SetItem(7, RB(fsE, 8, 14));
    SetItem(8, TansuiMethodText(data.m_nMethod));
    SetItem(9, RB(t ? t->m_dLevel : qv::kNoValue, 8, kY));
    SetItem(10, RB(c ? c->m_dKh : qv::kNoValue, 8, 21));
    // The levels keep their residual ratio in percent; with ratios per
    // stratum the level's own is only where no stratum gives one.
    SetItem(11, ResidualRatioText(t && isvalids(t->m_dRatio) && dir == 1 ? t->m_dRatio / 100.0 : 0.0,
                                  data.GetTansuiBase().perStratum != 0));
    LayBlock("EnkoKekka2.hfm", 1, m_nOption == 1 ? "13" : "12");
    PrintLineGap(2);
    return;
  }
  const CRepeateKey& key = m_pArcCase->m_key;
  // The key's own formula, or the case's when the key keeps it.
  const int code = key.m_nFormula >= 0 ? key.m_nFormula : c ? c->m_nCalcType : -1;
  SetItem(8, MethodName(code));
  // Formula 7 gets no pore-water remark.
  SetItem(9, code == 7 ? "" : key.m_bPoreWater ? "間隙水圧考慮" : "間隙水圧無視");
  // Back-analysis starts from an assumed factor of safety, so that replaces the planned factors.
  if (m_pArcCase->m_bBackAnalysis) {
    SetItem(6, RB(m_pArcCase->AssumedFs(c), 8, 14));
    LayBlock("EnkoKekka2.hfm", 1, "3");
  } else {
    SetItem(6, RB(fsN, 8, 14));
    SetItem(7, RB(fsE, 8, 14));
    SetItem(10, RB(c ? c->m_dKh : qv::kNoValue, 8, 21));
    LayBlock("EnkoKekka.hfm", 1, m_nOption == 1 ? "1" : "2");
  }
  PrintLineGap(2);
}

// Reuses slot 11, which PrintCalcMethod fills with the residual ratio, so this must run after that
// block has been laid.
void CPrnRepeatArc::PrintDisplayConditions() {
  const CRepeateKey& k = m_pArcCase->m_key;
  if (m_pArcCase->m_bBackAnalysis) {
    SetItem(11, FilterText(k.m_bC0Filter, k.m_dC0Limit, 3, "(%s/m^2)より大きい"));
    SetItem(12, FilterText(k.m_bPhi0Filter, k.m_dPhi0Limit, 10, "(°)より大きい"));
    SetItem(13, FilterText(k.m_bDepthFilter, k.m_dDepthLimit, kY, "(m)より深い"));
    LayBlock("EnkoKekka2.hfm", 1, "4");
  } else {
    SetItem(11, FilterText(k.m_bFsFilter, k.m_dFsLimit, 13, "より小さい"));
    SetItem(12, FilterText(k.m_bPrFilter, k.m_dPrLimit, 25, "(%s/m)より大きい"));
    SetItem(13, FilterText(k.m_bDepthFilter, k.m_dDepthLimit, kY, "(m)より深い"));
    LayBlock("EnkoKekka.hfm", 1, "15");
  }
}

// The marks come from the arc case and not from the collected rows. If the extreme arc is not
// among the rows, nothing is marked.
void CPrnRepeatArc::PrintResultList() {
  std::vector<const CRepMeshPoint*> rows;
  if (const CRepeatList* list = List()) list->GetActiveResult(m_pArcCase, rows);
  Marks m;
  m.minFs = m_pArcCase->GetMinFs(false);
  m.minFsE = m_pArcCase->GetMinFs(true);
  m.maxPr = m_pArcCase->GetMaxPr(false);
  m.maxPrE = m_pArcCase->GetMaxPr(true);
  LayList(rows, m, m_pArcCase->m_key.m_nDispMode);
}

// Works like PrintResultList, but takes rows and display mode from the impounded-water arc's own
// arc case, and the marks from the chosen level.
void CPrnRepeatArc::PrintTansuiResultList() {
  const int dir = m_pTansuiArc->GetDrawDirection(), level = m_pTansuiArc->GetDrawLevel();
  const auto& levels = m_pTansuiArc->GetData().GetArray(dir == 1 ? 1 : 0);
  if (dir < 0 || level < 0 || level >= static_cast<int>(levels.size())) return;  // no active level
  const CTansui& t = levels[static_cast<std::size_t>(level)];
  const CArcCase* arc = m_pTansuiArc->GetArcCase();
  if (!arc) return;
  std::vector<const CRepMeshPoint*> rows;
  if (const CRepeatList* list = List()) list->GetActiveResult(arc, rows);
  // Positional: the values must follow the field order of Marks.
  Marks m{t.m_dMinFs, t.m_dMinFsE, t.m_dMaxPr, t.m_dMaxPrE};
  LayList(rows, m, arc->m_key.m_nDispMode);
}

// Lays head, rows and foot, and does so for an empty list too, which then shows just its frame.
void CPrnRepeatArc::LayList(const std::vector<const CRepMeshPoint*>& rows, const Marks& m, int displayKey) {
  const int o = m_nOption == 1 ? 1 : 0;
  // Normal lists use blocks 3, 4 and 5; seismic ones are shifted by three to 6, 7 and 8.
  const std::string head = std::to_string(3 + 3 * o), row = std::to_string(4 + 3 * o),
                    end = std::to_string(5 + 3 * o);
  LayBlock("EnkoKekka.hfm", 1, head);
  int n = 0, r = 0, b = 0;
  for (const CRepMeshPoint* p : rows) {
    // Skipped before counting, so the printed numbers have no gaps.
    if (!p) continue;
    ++n;
    SetItem(14, FormatRounded(n, 4, 0, false));
    SetItem(15, RB(p->m_dX, 8, kX));
    SetItem(16, RB(p->m_dY, 8, kY));
    SetItem(17, RB(p->m_dR, 8, kX));
    SetItem(18, FsText(p->m_dFs));
    SetItem(19, PrText(p->m_dPr, false));
    SetItem(20, RB(p->m_dDepth, 8, kY));
    SetItem(23, FsText(p->m_dFsE));
    SetItem(22, PrText(p->m_dPrE, true));
    // r counts rows already laid on this page. With m_nRowsLeft at 11 the break comes at r = 12,
    // after twelve rows; once b is above 0 a page takes 36.
    if ((r > m_nRowsLeft && b == 0) || r > 35) {
      LayBlock("EnkoKekka.hfm", 1, end);
      NewPage(false);
      LayBlock("EnkoKekka.hfm", 1, head);
      r = 0;
      ++b;
    }
    // Exact equality: a value that only prints equal is another arc.
    auto is = [](double v, double ref) { return isvalids(ref) && v == ref; };
    // Marks are laid before the row they belong to. One arc can carry several, for instance both
    // the smallest factor and the largest force.
    if (o == 0) {
      if (is(p->m_dFs, m.minFs)) LayBlock("EnkoKekka.hfm", 0, "10");
      if (is(p->m_dPr, m.maxPr)) LayBlock("EnkoKekka.hfm", 0, "11");
    } else {
      if (is(p->m_dFsE, m.minFsE)) LayBlock("EnkoKekka.hfm", 0, "12");
      if (is(p->m_dPrE, m.maxPrE)) LayBlock("EnkoKekka.hfm", 0, "13");
      if (is(p->m_dFs, m.minFs)) LayBlock("EnkoKekka2.hfm", 0, "0");
      if (is(p->m_dPr, m.maxPr)) LayBlock("EnkoKekka2.hfm", 0, "1");
    }
    LayBlock("EnkoKekka.hfm", 1, row);
    ++r;
  }
  LayBlock("EnkoKekka.hfm", 1, end);
  // Display modes other than 0 and 1 get no closing note.
  if (displayKey == 0) LayBlock("EnkoKekka.hfm", 1, "9");
  else if (displayKey == 1) LayBlock("EnkoKekka.hfm", 1, "14");
}

// Has its own loop because the columns differ, but breaks pages by the same rule as LayList. Slot
// 21 serves twice: as the unit in the head and as a strength value in the rows.
void CPrnRepeatArc::PrintCFaiResultList() {
  SetItem(21, m_strUnit);
  LayBlock("EnkoKekka2.hfm", 1, "5");
  std::vector<const CRepMeshPoint*> rows;
  if (const CRepeatList* list = List()) list->GetActiveResult(m_pArcCase, rows);
  int n = 0, r = 0, b = 0;
  for (const CRepMeshPoint* p : rows) {
    if (!p) continue;
    ++n;
    SetItem(14, FormatRounded(n, 4, 0, false));
    SetItem(15, RB(p->m_dX, 8, kX));
    SetItem(16, RB(p->m_dY, 8, kY));
    SetItem(17, RB(p->m_dR, 7, kX));
    SetItem(20, RB(p->m_dDepth, 7, kY));
    SetItem(21, VB(p->m_dC0, 8, 3));
    SetItem(22, VB(p->m_dPhi0, 8, 10));
    SetItem(23, VB(p->m_dTanPhi0, 9, 11));
    SetItem(24, VB(p->m_dC, 8, 3));
    SetItem(25, VB(p->m_dPhi, 8, 10));
    SetItem(18, VB(p->m_dFsBack, 9, 13));
    if ((r > m_nRowsLeft && b == 0) || r > 35) {
      LayBlock("EnkoKekka2.hfm", 1, "7");
      NewPage(false);
      // The row's items are already set when the page breaks. Slot 21 is saved, lent to the head
      // for the unit and put back; otherwise the row would print the unit in place of its value.
      const std::string c0 = GetItem(21);
      SetItem(21, m_strUnit);
      LayBlock("EnkoKekka2.hfm", 1, "5");
      SetItem(21, c0);
      r = 0;
      ++b;
    }
    // m_nDetermined tells which quantity is compared: 0 the angle, 1 the cohesion. The match is
    // exact, and a row gets at most one of the two marks.
    if (m_pArcCase->m_nDetermined == 0 && isvalids(m_pArcCase->m_dDetPhi) &&
        p->m_dPhi == m_pArcCase->m_dDetPhi)
      LayBlock("EnkoKekka2.hfm", 0, "9");
    else if (m_pArcCase->m_nDetermined == 1 && isvalids(m_pArcCase->m_dDetC) &&
             p->m_dC == m_pArcCase->m_dDetC)
      LayBlock("EnkoKekka2.hfm", 0, "8");
    LayBlock("EnkoKekka2.hfm", 1, "6");
    ++r;
  }
  LayBlock("EnkoKekka2.hfm", 1, "7");
}
