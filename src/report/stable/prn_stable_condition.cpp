// Print item 1 of the stability report: the conditions of the calculation
// (units and unit weights, how c and φ were obtained, the formula of the
// method, the assumed and planned safety factors with their standards).
// The pieces count their lines themselves and break the page at 35 lines
// (34 for the unit-weight table).
#include <cmath>
#include <cstdio>

#include "lib/engine/arc_case.h"
#include "lib/engine/site_binding.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "report/base/report_view.h"
#include "report/stable/prn_stable.h"

namespace {

// Lays the conditions chapter by filling numbered item slots and then laying numbered template
// blocks that show them. PrintCFaiReport runs the pieces in a fixed order: shared items first,
// then unit weights, strength, formula and safety factors. The pieces share m_dLineCount, which
// they raise as they lay blocks, and both the Table helper and the formula piece compare it with a
// limit to decide on a page break. Which strength and safety-factor text appears depends on the
// arc case's back analysis, tested first, and otherwise on GetBackCalcStrengthKind.
constexpr double kNone = qv::kNoValue;
constexpr int kLines = 35;
constexpr int kUnitWeightLines = 34;
constexpr const char* kReport = "CFaiReport.hfm";
constexpr const char* kReport2 = "CFaiReport2.hfm";

// The strata of the case's active terrain (null entries skipped).
std::vector<const CSpStratum*> Strata(const CCase* c, const CConditionList* site) {
  std::vector<const CSpStratum*> out;
  const auto* terrain =
      c && site ? dynamic_cast<const CSpTopograph*>(c->GetActiveShape(kKindTopograph, site)) : nullptr;
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  // A missing case, site, terrain or polygon array gives an empty list, because polys is tested
  // before each use. The cast drops polygons of other kinds as well as null entries.
  for (int i = 0; polys && i < polys->GetSize(); ++i)
    if (const auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i))) out.push_back(s);
  return out;
}

// False for a null arc, so a caller may dereference arc once this has returned true.
bool ArcBackAnalysis(const CArcCase* arc) { return arc && arc->m_bBackAnalysis && !arc->m_bSoftCrack; }

// A table of the conditions: it starts on a new page when its rows would
// pass the line limit, and a row that finds the limit passed closes the
// table, breaks the page and repeats the head.
struct Table {
  const char* file;
  // Block numbers within file, held as text because LayBlock takes them that way.
  std::string head, row, close;
  int limit;
  double headLines;

  void Start(CPrnStable& r, std::size_t rows) const {
    // The 2 is added to the rows in the estimate. With limit 35 and 20 lines used, 13 rows give 35
    // and stay, while 14 give 36 and move to a new page. At a count of 0 there is no break, since
    // a fresh page would offer no more room.
    if (r.m_dLineCount > 0 && r.m_dLineCount + 2 + static_cast<double>(rows) > limit) r.NewPage(false);
    Head(r);
  }
  void Head(CPrnStable& r) const {
    r.LayBlock(file, 1, head);
    r.m_dLineCount += headLines;
  }
  void Row(CPrnStable& r) const {
    // The test comes before the row is laid and uses >, so a row that finds the count exactly at
    // the limit still goes on this page. The caller has already set the row's items, so they must
    // outlast the close block, the page break and the repeated head.
    if (r.m_dLineCount > limit) {
      r.LayBlock(file, 1, close);
      r.NewPage(false);
      Head(r);
    }
    r.LayBlock(file, 1, row);
    r.m_dLineCount += 1;
  }
  void Close(CPrnStable& r) const { r.LayBlock(file, 1, close); }
};

}  // namespace

void CPrnStable::PrintCalcCondition() { PrintCFaiReport(); }

void CPrnStable::PrintCFaiReport() {
  if (!m_pCase) return;
  // Has to come first: the blocks laid by the later pieces show these slots. Slot 3 is reused for
  // the unit weight of water when several strata are listed.
  SetConditionItems();
  PrintUnitWeightCondition();
  PrintCFaiCondition();
  PrintCFaiFormula();
  PrintSafetyFactorCondition();
}

void CPrnStable::SetConditionItems() {
  SetItem(2, m_strUnit);
  // The printed text of the standard unit weight; it must agree with the number that
  // PrintUnitWeightCondition compares against.
  SetItem(3, m_bSIUnit ? "18.0" : "1.80");
  SetItem(7, GetMethodName(m_nCalcType, m_nTansuiType, m_nJanbuType) + "を用いる。");
}

void CPrnStable::PrintUnitWeightCondition() {
  const auto strata = Strata(m_pCase, Site());
  if (strata.empty()) return;
  const double standard = m_bSIUnit ? 18.0 : 1.8;
  LayBlock(kReport, 1, "0");
  m_dLineCount += 5;
  auto row = [&](const CSpStratum* s) {
    SetItem(1, s->GetPropString(0));
    SetItem(11, s->GetPropString(1));
    SetItem(0, FormatValueBlank(s->GetPropValue(CStratumProp::kGammaT), 7, 16, kNone, true));
    // Below the water level the saturated weight is the one the slices use.
    SetItem(15, FormatValueBlank(s->GetPropValue(CStratumProp::kGammaSat), 7, 15, kNone, true));
  };
  if (strata.size() == 1) {
    row(strata[0]);
    const double g = strata[0]->GetPropValue(CStratumProp::kGammaT);
    // The comparison is exact. In SI units 18.0 picks block 1, 19.0 block 2 and 17.0 block 3.
    LayBlock(kReport, 1, g == standard ? "1" : g > standard ? "2" : "3");
    m_dLineCount += 4;
    SetItem(4, FormatValueBlank(CCase::GetGanmaW(), 6, 38, kNone, true));
    LayBlock("InpTisou.hfm", 1, "8");
    m_dLineCount += 1;
    PrintLineGap(1);
    return;
  }
  LayBlock(kReport, 1, "4");
  m_dLineCount += 3;
  // Several strata go into a table instead of a sentence. The values follow the field order of
  // Table: file, head, row, close, limit, head lines.
  const Table table{"InpTisou.hfm", "3", "4", "5", kUnitWeightLines, 2};
  table.Start(*this, strata.size());
  for (const CSpStratum* s : strata) {
    row(s);
    table.Row(*this);
  }
  table.Close(*this);
  SetItem(3, FormatValueBlank(CCase::GetGanmaW(), 6, 38, kNone, true));
  LayBlock("InpTisou.hfm", 1, "6");
  m_dLineCount += 1;
  PrintLineGap(1);
}

void CPrnStable::PrintCFaiCondition() {
  CArcCase* arc = m_pView ? m_pView->GetArcCase() : nullptr;
  if (ArcBackAnalysis(arc)) {
    SetItem(8, m_strUnit);
    LayBlock("CFaiReport3.hfm", 1, "2");
    // Counts the strata whose strength is back-calculated, to choose the closing block: 6 for two
    // or more, 5 for one or none.
    int back = 0;
    const auto strata = Strata(m_pCase, Site());
    for (std::size_t i = 0; i < strata.size(); ++i) {
      SetItem(1, strata[i]->GetPropString(0));
      if (arc->GetGyaku(static_cast<int>(i)) == 1) {
        LayBlock("CFaiReport3.hfm", 1, "4");
        ++back;
      } else {
        SetItem(5, FormatRoundedBlank(strata[i]->GetPropValue(CStratumProp::kC), 7, 3, kNone, true));
        SetItem(6, FormatRoundedBlank(strata[i]->GetPropValue(CStratumProp::kPhi), 8, 10, kNone, true));
        LayBlock("CFaiReport3.hfm", 1, "3");
      }
    }
    LayBlock("CFaiReport3.hfm", 1, back > 1 ? "6" : "5");
    PrintLineGap(1);
    return;
  }
  // Below 1 only the known strengths are printed, 1 prints only the back-calculated text, and 2
  // prints that text followed by the table of known strengths.
  const int k = GetBackCalcStrengthKind();
  if (k >= 1) {
    const SCF* rec = Record();
    if (!rec) return;
    if (rec->m_cases.GetSize() == 1) {
      if (rec->m_bCGiven == 1) {
        // The cohesion of a one-case record taken from the thickness of
        // the mass (c = h, in the older units h/10).
        const qv::CaseCalculation* calc = Calculation();
        // Without a calculation h stays without value, the comparison below fails and the cohesion
        // is printed as a plain given number.
        double h = calc ? calc->Slices().GetH(Site()->GetHMax()) : kNone;
        if (!m_bSIUnit && qv::isvalids(h)) h /= 10.0;
        // A tolerance of 0.5 decides whether the cohesion counts as taken from the thickness. In
        // the older units a thickness of 12 becomes 1.2, so a cohesion of 1.5 differs by 0.3 and
        // matches, while 2.0 differs by 0.8 and is printed as a number.
        if (qv::isvalids(h) && qv::isvalids(rec->m_dC) && std::fabs(h - rec->m_dC) < 0.5) {
          LayBlock(kReport, 0, "5");
          LayBlock(kReport, 1, m_bSIUnit ? "7" : "6");
          m_dLineCount += 14;
        } else {
          SetItem(4, FormatRoundedBlank(rec->m_dC, 8, 3, kNone, true));
          LayBlock(kReport, 1, "11");
          m_dLineCount += 7;
        }
      } else {
        LayBlock(kReport, 1, "8");
        m_dLineCount += 10;
      }
      if (k == 2) {
        LayBlock(kReport, 1, "13");
        m_dLineCount += 2;
      }
    } else {
      LayBlock(kReport, 1, "9");
      LayBlock(kReport, 1, "10");
      m_dLineCount += 2;
      if (k == 2) {
        PrintLineGap(2);
        LayBlock(kReport, 1, "14");
        m_dLineCount += 2;
      }
    }
  } else {
    LayBlock(kReport, 1, "12");
    m_dLineCount += 2;
  }
  PrintLineGap(2);
  if (k == 1) return;
  // Must precede the table, which reads m_aKnownCFai for its row count and its rows.
  MakeKnownCFaiList();
  const Table table{"CFaiKnown.hfm", "0", "1", "2", kLines, 2};
  table.Start(*this, m_aKnownCFai.size());
  for (const auto& row : m_aKnownCFai) {
    SetItem(4, FormatRoundedBlank(row->m_dC, 7, 3, kNone, true));
    SetItem(5, FormatRoundedBlank(row->m_dPhi, 8, 10, kNone, true));
    SetItem(12, FormatRoundedBlank(row->m_dTanPhi, 8, 11, kNone, true));
    SetItem(6, row->m_strName);
    table.Row(*this);
  }
  table.Close(*this);
  PrintLineGap(1);
}

void CPrnStable::PrintCFaiCaseList(int variant) {
  const SCF* rec = Record();
  if (!rec) return;
  // Each variant owns three consecutive blocks for head, row and close: variant 0 uses 0, 1, 2 and
  // variant 1 uses 3, 4, 5.
  const Table table{"CFaiReportCase.hfm", Num(3 * variant), Num(3 * variant + 1),
                    Num(3 * variant + 2), kLines,           1};
  const int n = rec->m_cases.GetSize();
  table.Start(*this, static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const CCase* stored = rec->m_cases.GetCase(i);
    SetItem(13, stored->GetCaseName());
    SetItem(8, FormatValueBlank(stored->m_dAssumedFs, 8, 38, kNone, true));
    SetItem(14, stored->m_nFsRelation == 0 ? " Fs≦" : stored->m_nFsRelation == 1 ? " Fs＞" : "");
    table.Row(*this);
  }
  table.Close(*this);
}

void CPrnStable::PrintCFaiFormula() {
  if (!m_pCase) return;
  const int s = m_nOption ? 1 : 0;
  const int type = m_nCalcType;
  // Lines of one formula block; h below is the height reserved for the explanation that follows
  // the formulas.
  const int lines = type == 6 ? 4 : 3;
  int h = 0;
  switch (type) {
    case 0:
    case 2:
    case 8:
    case 9: h = s ? 13 : 10; break;
    case 1: h = IsFillDamMethod() ? (s ? 42 : 33) : (s ? 33 : 27); break;
    case 3: h = s ? 20 : 16; break;
    case 4: h = s ? 15 : 12; break;
    case 5: h = s ? 16 : 15; break;
    case 6: h = s ? 14 : 11; break;
    case 7: h = s ? 16 : 15; break;
    default: h = s ? 13 : 10; break;
  }
  // Reserves the explanation, each formula with a heading line, and 2 more lines. Type 0 with
  // seismic needs 13 + 4 * 2 + 2 = 23, so it breaks once more than 12 lines are used; without
  // seismic it needs 10 + 4 + 2 = 16 and breaks above 19.
  if (m_dLineCount + h + (lines + 1) * (s + 1) + 2 > kLines) NewPage(false);
  LayBlock(kReport, 1, "15");
  m_dLineCount += 3;
  SetFormulaSymbols(nullptr);
  const std::string t = GetFormulaTemplate(type, m_nTansuiType, 5);
  // False only when m_nTansuiMode is 2 and the case has U disabled; blocks 2 and 3 then replace 0
  // and 1. Type 6 ignores this and takes a pair by m_nJanbuType, such as 4 and 5 for 2.
  const bool u = m_nTansuiMode != 2 || m_pCase->IsEnableU();
  const std::string normal = type == 6 ? Num(2 * m_nJanbuType) : (u ? "0" : "2");
  const std::string seismic = type == 6 ? Num(2 * m_nJanbuType + 1) : (u ? "1" : "3");
  const std::string explanation = Num(type == 6 ? 8 + s : 4 + s);
  // One formula block, under its load-case heading when seismic is printed too.
  auto formula = [&](const char* heading, const std::string& block) {
    if (s) {
      SetItem(0, heading);
      LayBlock("CFaiDec.hfm", 1, "2");
      m_dLineCount += 1;
    }
    LayBlock(t, 1, block);
    m_dLineCount += lines;
  };
  formula("＜常時＞", normal);
  if (s) formula("＜地震時＞", seismic);
  // Type 1 with seismic skips the height test, because its explanation of 33 or 42 lines is split
  // over two pages further down. The other cases test again with the lines really used, which
  // include the chapter head.
  if (type == 1 && s) PrintLineGap(2);
  else if (m_dLineCount + h > kLines) NewPage(false);
  else PrintLineGap(2);
  if (type == 6) LayBlock(t, 1, "11");
  LayBlock(t, 1, explanation);
  if (s) {
    if (type == 4) LayBlock("SetumeiT.hfm", 1, "6");
    if (type == 0 || type == 2 || type == 8) LayBlock("SetumeiT.hfm", 1, "5");
    if (type == 1 && !(m_nTansuiType >= 0 && m_nTansuiType <= 5)) LayBlock("SetumeiT.hfm", 1, "5");
  }
  // The second part of the long type 1 explanation, on a page of its own.
  if (type == 1 && s) {
    NewPage(false);
    LayBlock(t, 1, "7");
  }
  m_dLineCount += h;
  if (type == 6 && m_nJanbuType == 0) {
    LayBlock(t, 1, "13");
    m_dLineCount += 4;
  }
  // The formula above takes N − U as it is; say so where the case clipped it.
  const auto method = qv::engine::MethodOfCalcType(type, m_nTansuiType);
  // method can be empty for a calculation type, so it is tested before it is dereferenced.
  if (CCase::GetNU0() != 0 && method && qv::engine::IsFelleniusFamily(*method)) {
    if (m_dLineCount + 1 > kLines) NewPage(false);
    LayBlock("CFaiDec.hfm", 1, "14");
    m_dLineCount += 1;
  }
  PrintLineGap(1);
}

std::string CPrnStable::FsText(double fs) const {
  // Both widths end up taking the same room: the narrower text of width 5 gets one trailing blank
  // to match width 6.
  const int w = GetUnitDigits(13) == 5 ? 6 : 5;
  std::string text = FormatValueBlank(fs, w, 13, kNone, true);
  if (w == 5) text += " ";
  return text;
}

void CPrnStable::PrintSafetyFactorCondition() {
  if (!m_pCase) return;
  CArcCase* arc = m_pView ? m_pView->GetArcCase() : nullptr;
  // Lays one statement from three blocks: the opening, the name of the standard chosen by its
  // index, and the closing words.
  auto standard = [&](const char* with, int index, const char* closing) {
    LayBlock(kReport2, 1, with);
    LayBlock("CFaiReport2_A.hfm", 1, Num(index));
    LayBlock(kReport2, 1, closing);
  };
  if (ArcBackAnalysis(arc)) {
    SetItem(8, FsText(arc->AssumedFs(m_pCase)));
    NewPage(false);
    if (CCase::GetBunkenFs() == 0) LayBlock(kReport2, 1, "15");
    else standard("14", CCase::GetBunkenFs(), "2");
    return;
  }
  const int k = GetBackCalcStrengthKind();
  const bool n = qv::isvalids(m_pCase->m_dPlanFsN);
  const bool e = qv::isvalids(m_pCase->m_dPlanFsE);
  // Which planned factors exist: 0 none, 1 normal with the seismic option off, 2 normal only, 3
  // seismic only, 4 both. With the option off a planned seismic factor is ignored.
  int p = 0;
  if (m_nOption) p = n && e ? 4 : e ? 3 : n ? 2 : 0;
  else p = n ? 1 : 0;
  const int w = GetUnitDigits(13) == 5 ? 6 : 5;
  SetItem(9, FormatValueBlank(m_pCase->m_dPlanFsN, w, 14, kNone, true));
  SetItem(10, FormatValueBlank(m_pCase->m_dPlanFsE, w, 14, kNone, true));
  auto planned = [&] {
    // p can be 0 here only on the back-calculated path, as the other path returns earlier. A named
    // standard is then still printed, without the closing block that shows the factors.
    if (p == 0 && CCase::GetBunkenPFs() == 0) return;
    const char* last = p == 3 ? "9" : p == 4 ? "10" : "8";
    if (CCase::GetBunkenPFs() == 0) {
      LayBlock(kReport2, 1, p == 3 ? "12" : p == 4 ? "13" : "11");
      return;
    }
    LayBlock(kReport2, 1, "7");
    LayBlock("CFaiReport2_B.hfm", 1, Num(CCase::GetBunkenPFs()));
    if (p != 0) LayBlock(kReport2, 1, last);
  };
  if (k >= 1) {
    NewPage(false);
    LayBlock(kReport2, 1, "0");
    const SCF* rec = Record();
    if (!rec) return;
    const int cases = rec->m_cases.GetSize();
    if (cases > 1) {
      LayBlock("CFaiReport3.hfm", 1, "0");
      PrintCFaiCaseList(1);
    } else if (cases == 1) {
      // The assumed factor of the record's case as its window holds it;
      // blank when that window has been closed.
      const CCase* open = OpenRevCase(*rec, 0);
      SetItem(8, open ? FsText(open->m_dAssumedFs) : std::string());
      if (CCase::GetBunkenFs() == 0) LayBlock(kReport2, 1, "3");
      else standard("1", CCase::GetBunkenFs(), "2");
    }
    PrintLineGap(1);
    LayBlock(kReport2, 1, "5");
    planned();
    return;
  }
  // Leaves before the page break, so a case without planned factors does not produce an empty
  // page.
  if (p == 0) return;
  NewPage(false);
  LayBlock(kReport2, 1, "6");
  planned();
}
