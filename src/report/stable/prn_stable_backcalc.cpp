// Print item 2 of the stability report: how c and tan φ were back-calculated
// from the cases of the case's C-φ record, and the check of every case with
// the decided values; and the back-analysis pages of the repeated arcs.
// Everything is recomputed on a copy of the record.
#include <cstdio>

#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "report/base/report_view.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr double kNone = qv::kNoValue;

// A code other than 0 and 1 gives an empty text.
std::string Relation(int code) { return code == 0 ? " Fs≦" : code == 1 ? " Fs＞" : ""; }

// C assumed (tan φ back-calculated) or φ assumed (C back-calculated).
bool CAssumed(const SCF& rec) { return rec.m_bCGiven == 1; }

}  // namespace

// Without slip-surface points or a C-φ record nothing is laid, not even the title.
void CPrnStable::PrintBackCalc() {
  if (!HasSlipSurfacePoints() || !Record()) return;
  m_strTitle = "C、φ逆計算";
  PrintChapterTitle(false);
  PrintBackCalcBody();
}

// The number of cases in the record picks the layout: several are compared in a table and a graph,
// one has its formula written out, and none prints nothing.
void CPrnStable::PrintBackCalcBody() {
  const SCF* rec = Record();
  if (!rec) return;
  const int n = rec->m_cases.GetSize();
  if (n > 1) PrintBackCalcMulti();
  else if (n == 1) PrintBackCalcSingle();
}

void CPrnStable::PrintBackCalcMulti() {
  PrintCFaiCaseTable();
  PrintCFaiGraphFrame();
  PrintLineGap(1);
  PrintDecidedCFai(false);
  NewPage(false);
  PrintDecidedCFaiCheck();
}

void CPrnStable::PrintBackCalcSingle() {
  if (!Record()) return;
  PrintLineGap(2);
  PrintSingleBackCalcFormula();
  PrintLineGap(2);
  PrintDecidedCFai(true);
  PrintLineGap(1);
  PrintDecidedCFaiCheck();
}

// Fills slots 0 to 12 per case from an analysed copy of the record. With several cases each gets a
// row between heading and closing blocks; a single case has no row, and its slots are read by
// block "3" after the loop.
void CPrnStable::PrintCFaiCaseTable() {
  auto rec = AnalysedRecord();
  if (!rec) return;
  const int n = rec->m_cases.GetSize();
  if (n > 1) {
    LayBlock("CFaiCase.hfm", 1, "5");
    PrintLineGap(2);
    LayBlock("CFaiCase.hfm", 1, "0");
  }
  for (int i = 0; i < n; ++i) {
    const CCase* stored = rec->m_cases.GetCase(i);
    // An entry whose case window is closed prints its stored values only.
    const CCase* open = OpenRevCase(*rec, i);
    CConditionList* site = Site();
    // Tells two gaps apart: "情報なし" when the case is not open, so its shapes cannot be looked up,
    // and the given text when it is open but has no active shape of the kind, such as "-" for the
    // water level.
    auto name = [&](int kind, const char* none) -> std::string {
      if (!open) return "情報なし";
      const CShape* shape = open->GetActiveShape(kind, site);
      return shape ? shape->GetName() : none;
    };
    SetItem(0, FormatValue(i + 1, 3, 0, false));
    SetItem(1, stored->GetCaseName());
    SetItem(2, name(kKindTopograph, ""));
    SetItem(3, name(kKindWaterLevel, "-"));
    SetItem(4, name(kKindSlideFace, ""));
    SetItem(5, FormatValueBlank(stored->m_dAssumedFs, 8, 38, kNone, true));
    SetItem(6, Relation(stored->m_nFsRelation));
    SetItem(7, FormatValueBlank(stored->m_dPlanFsN, 8, 14, kNone, true));
    SetItem(8, FormatValueBlank(stored->m_dFs, 8, 13, kNone, true));
    SetItem(9, FormatRequiredBlank(stored->m_dPr, 8, 25));
    SetItem(10, FormatValueBlank(stored->m_dPlanFsE, 8, 14, kNone, true));
    SetItem(11, FormatValueBlank(stored->m_dFsE, 8, 13, kNone, true));
    SetItem(12, FormatRequiredBlank(stored->m_dPrE, 8, 25));
    if (n > 1) LayBlock("CFaiCase.hfm", 1, "1");
  }
  if (n > 1) {
    LayBlock("CFaiCase.hfm", 1, "2");
    PrintLineGap(2);
    LayBlock("CFaiCase.hfm", 1, "6");
  } else {
    LayBlock("CFaiCase.hfm", 1, "3");
  }
  // From 15 cases on, what follows starts on a new page; with 14 it follows after a gap.
  if (n >= 15) NewPage(false);
  else PrintLineGap(2);
}

void CPrnStable::PrintCFaiGraphFrame() { LayBlock("Picture.hfm", 1, "1"); }

void CPrnStable::PrintDecidedCFai(bool single) {
  auto rec = AnalysedRecord();
  if (!rec) return;
  SetItem(0, FormatValueBlank(rec->m_dC, 8, 3, kNone, true));
  SetItem(1, FormatRoundedBlank(rec->m_dPhi, 9, 10, kNone, true));
  // The tangent is taken only of a valid φ, so that the no-value mark is not turned into a number
  // that looks real.
  SetItem(3, FormatValueBlank(qv::isvalids(rec->m_dPhi) ? TanDeg(rec->m_dPhi) : kNone, 9, 11, kNone, true));
  SetItem(2, m_strUnit);
  LayBlock("CFaiDec.hfm", 1, single ? "11" : "10");
  LayBlock("CFaiDec.hfm", 1, m_nCalcType == 1 ? "8" : "0");
}

// Fills slots 0 to 12 for PrintSingleBackCalcFormula from the first case of an analysed copy. The
// strength that the record assumes is the input, and the other is calculated from it for the
// assumed safety factor.
void CPrnStable::SetSingleBackCalcItems() {
  auto rec = AnalysedRecord();
  if (!rec || rec->m_cases.GetSize() == 0) return;
  CCase* c0 = rec->m_cases.GetCase(0);
  // The back-analysis holds for normal time: the copy is calculated with
  // its seismic setting off.
  c0->m_bQuake = 0;
  qv::CaseCalculation bound(Site(), *c0, c0->m_nCalcType, m_backStrata, true);
  CSliceList& slices = bound.MutableSlices();
  CCalcDriver& driver = bound.Driver();
  double t = kNone;
  // With C assumed, tan φ is calculated from it. Otherwise tan φ comes from the record's φ and the
  // calculated C is written into the copy, because slots 0 and 11 read it from there.
  if (CAssumed(*rec)) {
    t = driver.KeisanTFFromC(&slices, rec->m_dC, c0->m_dAssumedFs);
  } else {
    t = qv::isvalids(rec->m_dPhi) ? TanDeg(rec->m_dPhi) : kNone;
    rec->m_dC = driver.KeisanCFromTF(&slices, t, c0->m_dAssumedFs);
  }
  // The sums of the back-analysis itself (the slice list keeps them).
  double rc = kNone, rt = kNone;
  // This has to run before the slots are filled, since slots 9, 10 and 12 read what the slice list
  // holds afterwards. rc and rt only take the call's results and are not printed.
  driver.KeisanReverse(&slices, &rc, &rt, c0->m_dAssumedFs);
  SetItem(0, FormatValueBlank(rec->m_dC, 8, 3, kNone, true));
  SetItem(1, FormatValueBlank(t, 9, 11, kNone, true));
  SetItem(2, m_strUnit);
  // Slot 1 shows t and slot 3 the tangent of the record's φ. They agree when φ was assumed; when C
  // was assumed, t is the driver's own result.
  SetItem(3, FormatValueBlank(qv::isvalids(rec->m_dPhi) ? TanDeg(rec->m_dPhi) : kNone, 9, 11, kNone, true));
  SetItem(4, FormatValueBlank(c0->m_dRevTanPhi, 9, 12, kNone, true));
  SetItem(5, FormatValueBlank(c0->m_dRevC, 10, 4, kNone, true));
  SetItem(6, FormatRoundedBlank(c0->m_dAssumedFs, 6, 13, kNone, true));
  SetItem(7, FormatValueBlank(slices.GetTotalT(), 11, 29, kNone, true));
  SetItem(8, FormatValueBlank(slices.GetTotalS(), 11, 28, kNone, true));
  SetItem(9, FormatValueBlank(slices.m_dBackSum1, 11, 28, kNone, true));
  SetItem(10, FormatValueBlank(slices.m_dBackSum2, 11, 28, kNone, true));
  SetItem(11, FormatValueBlank(rec->m_dC, 8, 3, kNone, true));
  SetItem(12, FormatValueBlank(slices.m_dBackValue, 9, 9, kNone, true));
}

// Chooses blocks from two templates, d for the explanations and t for the method's formulas, and
// lays them in turn: opening, formula for the missing strength, symbols. The graph frame follows
// on a new page.
void CPrnStable::PrintSingleBackCalcFormula() {
  const SCF* rec = Record();
  if (!rec) return;
  const int f = GetBackCalcStrengthKind() == 1 ? 1 : 0;
  const std::string d = f ? "CFaiDec2.hfm" : "CFaiDec.hfm";
  const int m = rec->m_nCalcType, j = rec->m_nJanbuType;
  const bool cAssumed = CAssumed(*rec);
  // The method template repeats its four blocks for the strength kind: with f = 0 the formulas are
  // 0 and 1, the symbols 2 and the opening 3; with f = 1 they are 4, 5, 6 and 7.
  int opening = 4 * f + 3, tC = 4 * f, tPhi = 4 * f + 1;
  std::string afterOpening = cAssumed ? "3" : "12", dC = "4", dPhi = "5", afterSymbols = Num(4 * f + 2);
  // For method 6 the block follows the Janbu type instead of f: with j = 2 the opening is 14, the
  // formula 2 for an assumed C or 6 for an assumed φ, and the symbols 8. f still decides which
  // file d is.
  if (m == 6) {
    opening = j + 12;
    tC = j;
    tPhi = j + 4;
    dC = "6";
    dPhi = "7";
    afterSymbols = "8";
  } else if (m == 5) {
    dC = "6";
    dPhi = "7";
  } else if (m == 1) {
    afterOpening = cAssumed ? "9" : "13";
  }
  SetSingleBackCalcItems();
  const std::string t = GetFormulaTemplate(m, rec->m_nTansuiType, 4);
  LayBlock(d, 1, "1");
  LayBlock(t, 1, Num(opening));
  PrintLineGap(2);
  LayBlock(d, 1, afterOpening);
  PrintLineGap(2);
  LayBlock(t, 1, Num(cAssumed ? tC : tPhi));
  LayBlock(d, 1, cAssumed ? dC : dPhi);
  PrintLineGap(2);
  // The symbols are filled only now, after the blocks that show the back-analysis values and just
  // before the block that explains them.
  SetFormulaSymbols(nullptr);
  LayBlock(t, 1, afterSymbols);
  // Types 2 and 0 each have one extra block; for another type none is added.
  if (m_nCalcType == 6 && j == 2) LayBlock(t, 1, "10");
  if (m_nCalcType == 6 && j == 0) LayBlock(t, 1, "11");
  NewPage(false);
  PrintCFaiGraphFrame();
}

void CPrnStable::PrintDecidedCFaiCheck() {
  auto rec = AnalysedRecord();
  if (!rec) return;
  const int n = rec->m_cases.GetSize();
  // Starts true and is cleared by the first case out of range. With three cases of which the
  // second fails, all three are still laid and the closing block is "12" instead of "11".
  bool allOk = true;
  for (int i = 0; i < n; ++i) {
    // The stored case, checked with the decided strengths at normal time.
    CCase* c = rec->m_cases.GetCase(i);
    c->m_bQuake = 0;
    c->m_dStrengthC = rec->m_dC;
    c->m_dStrengthPhi = rec->m_dPhi;
    if (n > 1) {
      char label[512];
      // The label is cut at 511 bytes if the case name is longer.
      std::snprintf(label, sizeof label, "(%d) %s", i + 1, c->GetCaseName().c_str());
      SetItem(0, label);
      LayBlock("CFaiDec.hfm", 1, "2");
    }
    SetFormulaSymbols(c);
    // A single case is shown without a verdict. These slots must be cleared after
    // SetFormulaSymbols, which may have filled them, and before slot 79 is tested below.
    if (n == 1) {
      SetItem(77, "");
      SetItem(78, "");
      SetItem(79, "");
    }
    // The verdict is read back from the text in slot 79, so this comparison must match what
    // SetFormulaSymbols writes there.
    if (GetItem(79) == "...OUT") allOk = false;
    const std::string t = GetFormulaTemplate(rec->m_nCalcType, rec->m_nTansuiType, 3);
    std::string b, legend;
    // For an unknown method b stays empty. The legend is required by the call but is not laid
    // here.
    GetFormulaBlocks(b, legend, 0, c);
    LayBlock(t, 1, b);
    PrintLineGap(2);
  }
  if (n > 1) LayBlock("FsPrRuBun.hfm", 1, allOk ? "11" : "12");
}

// Serves two pages. With backCalc it lays the title and the decided strengths and then takes the
// arc with the least safety factor; without it, it takes the mesh's selected arc. Both go on with
// that arc's centre and radius and the safety factor formula. The arc case, its mesh and the point
// may each be null, and the values then become kNone.
void CPrnStable::PrintArcBackCalc(bool backCalc) {
  CArcCase* arc = m_pView ? m_pView->GetArcCase() : nullptr;
  CRepMesh* mesh = arc ? arc->GetResultMesh() : nullptr;
  const CRepMeshPoint* point = nullptr;
  if (backCalc) {
    m_strTitle = "C、φ逆計算";
    PrintChapterTitle(false);
    LayBlock("CFaiCase.hfm", 1, "8");
    LayBlock("EnkoKekka2.hfm", 1, "10");
    PrintLineGap(1);
    SetItem(1, FormatValueBlank(arc ? arc->m_dDetTanPhi : kNone, 9, 11, kNone, true));
    SetItem(3, FormatValueBlank(arc ? arc->m_dDetPhi : kNone, 9, 10, kNone, true));
    SetItem(11, FormatValueBlank(arc ? arc->m_dDetC : kNone, 8, 3, kNone, true));
    SetItem(2, m_strUnit);
    LayBlock("CFaiRelay.hfm", 1, "3");
    if (CInsAll3* e = Engine()) e->SetReturn();
    point = mesh ? mesh->GetMinFs() : nullptr;
    // Arcs without a safety factor of their own before the back-analysis
    // (a slope of one soil): the least is the deciding arc's, which the
    // driver printed the case on.
    if (!point && arc) point = arc->DecidingArc();
  } else {
    point = mesh ? mesh->m_pSelect : nullptr;
  }
  // Slots 1 to 3 held tan φ, the unit and φ above and are reused for the arc, so the strength
  // block must be laid before this.
  SetItem(1, FormatValueBlank(point ? point->m_dX : kNone, 8, 33, kNone, true));
  SetItem(2, FormatValueBlank(point ? point->m_dY : kNone, 8, 34, kNone, true));
  SetItem(3, FormatValueBlank(point ? point->m_dR : kNone, 8, 33, kNone, true));
  LayBlock("FsPrRuBun.hfm", 1, "14");
  if (m_nCalcType == 1 || (m_nCalcType == 7 && m_pCase && m_pCase->m_bTschebWater == 1)) {
    PrintFillConditions();
    PrintLineGap(2);
  }
  // For other methods the sum table is left out and the formula follows directly.
  if (m_nCalcType == 0 || m_nCalcType == 1 || m_nCalcType == 2 || m_nCalcType == 7 || m_nCalcType == 8 ||
      m_nCalcType == 9)
    PrintSlideSumTable();
  PrintLineGap(1);
  // Block 2 without the seismic option, block 7 when it is 1. The normal-time formula carries its
  // legend only in the first case.
  LayBlock("FsPrRuBun.hfm", 1, Num(5 * m_nOption + 2));
  PrintFsFormula(false, m_nOption == 0);
}
