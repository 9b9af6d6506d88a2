// The Newmark report's strata pages: the wet unit weights of the strata
// under the terrain, the peak and residual strengths the analysis used, the
// C–φ formula of the stability report and, for the repeated-arc kind, the
// method explanation and the selected arc.  Paged by the report's line
// counter: a page holds 34 counted lines.
#include <vector>

#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/newmark/prn_newmark.h"

namespace {

using qv::report::RB;
using qv::report::VB;

constexpr const char* kRes3 = "NewmarkResult3.hfm";
constexpr const char* kTisou = "InpTisou.hfm";
constexpr double kPageLines = 34.0;

// The strata of the case's active terrain (null entries left out).
std::vector<const CSpStratum*> Strata(const CCase* c, const CConditionList* list) {
  // The pointers belong to the case's terrain, so the vector is only good while that terrain
  // stands. A missing case, terrain or polygon array gives an empty vector, which the callers take
  // as nothing to print.
  std::vector<const CSpStratum*> out;
  const auto* terrain =
      c ? dynamic_cast<const CSpTopograph*>(c->GetActiveShape(kKindTopograph, list)) : nullptr;
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  if (!polys) return out;
  for (int i = 0; i < polys->GetSize(); ++i)
    if (const auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i))) out.push_back(s);
  return out;
}

}  // namespace

// Heading, unit weights and water; n is the number of strata (0: nothing laid).
void CPrnNewmark::StrataHead(int& n) {
  const CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  const std::vector<const CSpStratum*> strata = Strata(m_pCase, list);
  n = static_cast<int>(strata.size());
  // Leaves before any block is laid. Both strata sections test n again and return, so without
  // strata the opened page gets neither the strength table nor the C–φ formula.
  if (n == 0) return;
  LayBlock(kRes3, 1, "0");
  SetItemPair(2, 20, m_strUnit, m_strUnit);
  SetItem(7, GetMethodName() + "を用いる。");
  std::vector<std::string>& items = m_pView->GetPageItems();
  // Writes the view's slot array itself instead of going through SetItem, growing it first when
  // the slot lies past the end.
  auto direct = [&](int slot, const std::string& text) {
    if (static_cast<int>(items.size()) <= slot) items.resize(static_cast<std::size_t>(slot) + 1);
    items[static_cast<std::size_t>(slot)] = text;
  };
  auto stratumSlots = [&](const CSpStratum& s) {
    SetItem(1, s.GetPropString(0));
    SetItem(11, s.GetPropString(1));
    SetItem(0, VB(s.GetPropValue(CStratumProp::kGammaT), 7, 16));
    SetItem(15, VB(s.GetPropValue(CStratumProp::kGammaSat), 7, 15));
  };
  if (n == 1) {
    const CSpStratum& s = *strata.front();
    stratumSlots(s);
    // A single stratum prints as a sentence comparing its wet unit weight with a reference, 1.8 or
    // 18.0 by the unit system. With SI units 18.0 lays block "1", 19.0 block "2" and 17.0 block
    // "3". Slot 3 carries the same reference as text, so the two must change together.
    const double ref = m_bSIUnit == 0 ? 1.8 : 18.0;
    SetItem(3, m_bSIUnit == 0 ? "1.80" : "18.0");
    const double g = s.GetPropValue(CStratumProp::kGammaT);
    LayBlock(kRes3, 1, g == ref ? "1" : g > ref ? "2" : "3");
    m_dLineCount += 4;
    direct(4, VB(CCase::GetGanmaW(), 6, 38));
    LayBlock(kTisou, 1, "8");
    m_dLineCount += 1;
    PrintLineGap(1);
  } else {
    LayBlock(kRes3, 1, "4");
    m_dLineCount += 3;
    // Keeps the whole table on one page when it fits: two heading lines plus one line per stratum.
    // At a count of 20, 12 strata reach 34 and stay, while 13 reach 35 and start a new page. A
    // table too long for one page is split by LayTableRow.
    if (m_dLineCount > 0 && m_dLineCount + 2 + n > kPageLines) NewPage(false);
    LayBlock(kTisou, 1, "3");
    m_dLineCount += 2;
    for (const CSpStratum* s : strata) {
      stratumSlots(*s);
      LayTableRow(kTisou, "3", "4", "5");
    }
    // Closes the last piece of the table; LayTableRow lays the same block wherever it breaks the
    // table, so each page's piece ends closed.
    LayBlock(kTisou, 1, "5");
    direct(3, VB(CCase::GetGanmaW(), 6, 38));
    LayBlock(kTisou, 1, "6");
    m_dLineCount += 1;
    PrintLineGap(1);
  }
  // Asks for at least five counted lines below the heading that follows: a count of 29 stays on
  // the page, 30 moves on.
  if (m_dLineCount > 29) NewPage(false);
  LayBlock(kRes3, 1, "5");
}

// The test comes before the row, so a row at a count of 34 is still laid and brings it to 35, and
// the next one breaks the page. The repeated head counts two lines and the row one. The caller
// fills the row's slots beforehand, and they must survive the break, because the row is laid last.
void CPrnNewmark::LayTableRow(const char* file, const char* head, const char* row, const char* end) {
  if (m_dLineCount > kPageLines) {
    LayBlock(file, 1, end);
    NewPage(false);
    LayBlock(file, 1, head);
    m_dLineCount += 2;
  }
  LayBlock(file, 1, row);
  m_dLineCount += 1;
}

void CPrnNewmark::StrengthTable() {
  const CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  LayBlock(kRes3, 1, "6");
  // A peak or residual strength not given: the analysis keeps the
  // stratum's own, which the cell says.
  auto strength = [](double v, int width, int kind) {
    return qv::isvalids(v) ? VB(v, width, kind) : "地層値";
  };
  for (const CSpStratum* s : Strata(m_pCase, list)) {
    // Slots 23 to 26 take the same widths and formats as in PrintStrataRa, which fills them from
    // one shared strength instead of a row per stratum.
    SetItem(21, s->GetPropString(0));
    SetItem(22, s->GetPropString(1));
    SetItem(23, strength(s->GetPropValue(11), 7, 3));
    SetItem(24, strength(s->GetPropValue(12), 8, 10));
    SetItem(25, strength(s->GetPropValue(13), 7, 3));
    SetItem(26, strength(s->GetPropValue(14), 8, 10));
    LayTableRow(kRes3, "6", "7", "8");
  }
  LayBlock(kRes3, 1, "8");
}

void CPrnNewmark::PrintStrataRepeat() {
  int n = 0;
  StrataHead(n);
  if (n == 0) return;
  StrengthTable();
  NewPage(false);
  const CConditionList* list = m_pView->GetConditionList();
  // Pore water counts only when the arc case asks for it and the case has an active water level;
  // ClosingSections applies the same test. The result drives both the formula and the choice of
  // the method block below.
  const bool pore = m_in.poreWater && m_pCase && m_pCase->GetActiveShape(kKindWaterLevel, list) != nullptr;
  const int option = m_stable.GetOption();
  const int enableU = m_pCase ? m_pCase->IsEnableU() : 0;
  m_stable.SetOption(1);
  SetPoreWater(pore ? 1 : 0);
  m_stable.PrintCFaiFormula();
  // The option and the pore-water switch were changed for the formula alone and go back at once,
  // since later sections read them. If the switch really changes, SetPoreWater drops the
  // calculations both times.
  m_stable.SetOption(option);
  SetPoreWater(enableU);

  // Without a selected arc its values print blank.
  const NewmarkPrintArc* sel = m_in.Selected();
  SetItem(31, sel ? std::to_string(m_in.selected + 1) : std::string());
  SetItem(32, sel ? RB(sel->x, 8, 33) : std::string());
  SetItem(33, sel ? RB(sel->y, 8, 33) : std::string());
  SetItem(34, sel ? RB(sel->r, 7, 33) : std::string());
  SetItem(35, sel ? KyText(sel->kyPeak, 8) : std::string());
  // Without residual strength the cell is a dash, whether or not an arc is selected; with it, a
  // missing arc leaves the cell blank.
  SetItem(38, !m_in.residual ? "     -" : sel ? KyText(sel->kyResidual, 8) : std::string());
  SetItem(36, GetMethodName());
  SetItem(37, GetPoreWaterText());
  // Without pore water the method code does not matter and block "3" is laid. With it, code 8
  // takes "4" and any other code "5".
  LayBlock("NewmarkResult1.hfm", 1, !pore ? "3" : m_in.methodCode == 8 ? "4" : "5");
  LayBlock("NewmarkResult1.hfm", 1, "6");
}

void CPrnNewmark::PrintStrataRa() {
  int n = 0;
  StrataHead(n);
  if (n == 0) return;
  int kind = -1;
  const qv::CaseCalculation* calc = OwnSurface();
  // When the slices of the case's own surface share one strength, a single row replaces the table
  // by strata. The calculation belongs to m_own, so nothing that calls ForgetCalculations may run
  // while its slices are being read.
  if (const SCF* same = calc ? calc->Slices().GetInfoSameSlideStrength(kind) : nullptr) {
    LayBlock(kRes3, 1, "10");
    SetItem(23, VB(same->m_dC, 7, 3));
    SetItem(24, VB(same->m_dPhi, 8, 10));
    SetItem(25, VB(same->m_dRevC, 7, 3));
    SetItem(26, VB(same->m_dRevPhi, 8, 10));
    LayBlock(kRes3, 1, kind == 4 || kind == 5 ? "12" : "11");
  } else {
    StrengthTable();
  }
  NewPage(false);
  m_stable.PrintCFaiFormula();
}
