// CPrnAutoProjectAnchor: the anchor construction-stage report (see
// prn_auto_project_anchor.h).

#include "report/planning/prn_auto_project_anchor.h"

#include <cstdio>

#include "lib/engine/calc_driver.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/planning/construction/construction_state.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/planning/prn_auto_project_stage.h"

namespace {

constexpr const char* kJouken = "KeikakuAnchorJouken.hfm";
constexpr const char* kKekka = "KeikakuAnchorKekka2.hfm";
constexpr double kNone = qv::kNoValue;
using qv::report::RB;
using qv::report::VB;
constexpr int kFirstPageLines = 26;  // a landscape table page: line count 8 (first) or 4 up to 26

using qv::isvalids;

std::string Printf(const char* fmt, int v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

}  // namespace

CPrnAutoProjectAnchor::CPrnAutoProjectAnchor() { InitUnit(); }
CPrnAutoProjectAnchor::~CPrnAutoProjectAnchor() = default;

int CPrnAutoProjectAnchor::Mode() const {
  const CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t ? t->GetMode() : CTaisakukou::kIdle;
}

// A null result ends each of the public steps that read the anchors, so nothing of them is
// printed.
const CAnchorData* CPrnAutoProjectAnchor::Anchor() const {
  const CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  const CAnchorData* a = t ? AnchorsInForce(*t) : nullptr;
  // The anchor works of mode 12 count once they belong to a case.
  if (a && t->GetMode() == CTaisakukou::kAnchorStage && !a->m_pCase && a->m_strCaseName.empty())
    return nullptr;
  return a;
}

// Null outside the cutting mode; the cut branch of PrintCondition then leaves its dashes in place.
const CProjectLineData* CPrnAutoProjectAnchor::CutProject() const {
  const CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t && t->GetMode() == CTaisakukou::kCutAnchorStage ? ProjectInForce(*t) : nullptr;
}

void CPrnAutoProjectAnchor::PrintAll() {
  const CAnchorData* d = Anchor();
  if (!d) return;
  m_strTitle = Mode() == CTaisakukou::kAnchorStage ? "アンカー工施工時の安定度照査"
                                                   : "切土 + アンカー工施工時の安定度照査";
  m_pCase = d->m_pCase;
  // The blocks share slot numbers, and one that is not filled later would show whatever an earlier
  // print left there.
  for (int i = 0; i < 200; ++i) SetItem(i, "");
  // A design without a stage check has no stage table to show, so the force pages and the drawing
  // are the whole report, without case memo or chapter title.
  if (d->m_nDesign && !d->m_nStageCheck) {
    PrintAnchorForce();
    NewPage(false);
    PrintSectionDrawing(false);
    return;
  }
  PrintCaseMemo(false);
  PrintChapterTitle(false);
  PrintCondition();
  PrintLineGap(2);
  // This spacing holds for everything PrintResult lays, the force pages included, and is set to
  // 1200 again afterwards.
  if (CInsAll3* e = Engine()) e->SetSpace(600, 0);
  PrintResult();
  if (CInsAll3* e = Engine()) e->SetSpace(1200, 0);
}

void CPrnAutoProjectAnchor::PrintSectionDrawing(bool inCondition) {
  SetItem(21, "断面図");
  // Block 11 is the drawing within the condition page, block 1 the one laid on a page of its own.
  LayBlock(kJouken, 1, inCondition ? "11" : "1");
}

void CPrnAutoProjectAnchor::PrintCondition() {
  const CAnchorData* d = Anchor();
  if (!d) return;
  LayBlock(kJouken, 1, "0");
  PrintSectionDrawing(true);
  // The dashes must come first: SetProjectShapeItem leaves a slot alone when there is no case, or
  // when a shape other than the water level has no name.
  for (int s = 90; s <= 97; ++s) SetItem(s, "-");
  // A case without the shape keeps its "-".
  if (m_pCase) SetItem(90, CCalcDriver::CalcNameFromCase(m_pCase));
  SetItem(91, RB(d->m_dPlanFs, 10, 13));
  SetProjectShapeItem(*this, 93, m_pCase, 0);
  if (Mode() == CTaisakukou::kAnchorStage) {
    // Slot 92 takes the slip surface (kind 3) here, whereas in the cut table it is the planned
    // terrain and the slip surface moves to slot 97.
    SetProjectShapeItem(*this, 92, m_pCase, 3);
    SetProjectShapeItem(*this, 94, m_pCase, 2);
    LayBlock(kJouken, 1, "2");
  } else {
    const CProjectLineData* p = CutProject();
    const CProjectLineBase* b = p ? p->GetBase() : nullptr;
    if (b && b->m_pPlanCase) {
      SetProjectShapeItem(*this, 92, b->m_pPlanCase, 0);
      SetProjectShapeItem(*this, 97, b->m_pPlanCase, 3);
      SetProjectShapeItem(*this, 94, b->m_pPlanCase, 2);
      SetItem(95, RB(b->m_dUpper, 10, 34));
      SetItem(96, RB(b->m_dLower, 10, 34));
    }
    LayBlock(kJouken, 1, "12");
  }
  NewPage(false);
  SetItem(3, d->m_nForceKind == 1 ? "設計アンカー力" : "限界アンカー力");
  SetItem(4, RB(d->GetA(1), 5, 39));
  SetItem(6, RB(d->GetAlphaAngle(), 5, 39));
  // A design force given without a bond: no hole diameter, printed as such.
  SetItem(7, isvalids(d->GetA(4)) ? RB(d->GetA(4), 4, 40) : "-");
  SetItem(5, RB(d->Get_Td(), 8, 41));
  LayBlock(kJouken, 1, "3");
  int total = 0;
  for (long i = 0; i < d->GetSizeStep(); ++i) {
    // The heading is tied to the first index and laid before the test for empty ranges, so it
    // appears even when range 1 is empty.
    if (i == 0) LayBlock(kJouken, 1, "4");
    const CAnchorStepInfo* s = d->GetAtStep(i);
    // Empty ranges are skipped without renumbering: with the second of three empty, the table
    // lists 1 and 3.
    if (!s || s->IsEmpty()) continue;
    CDPoint from, to;
    double value = kNone;
    int count = 0;
    d->GetValidAnchorRange(i, from, to, value, count);
    char name[32];
    std::snprintf(name, sizeof name, "範囲 %2ld", i + 1);
    SetItem(1, name);
    SetItem(2, RB(from.x, 8, 33));
    SetItem(3, RB(from.y, 8, 34));
    SetItem(4, RB(to.x, 8, 33));
    SetItem(5, RB(to.y, 8, 34));
    SetItem(6, RB(value, 6, 39));
    SetItem(7, RB(s->GetValue(), 6, 39));
    SetItem(8, Printf("%3d", count));
    LayBlock(kJouken, 1, "5");
    total += count;
  }
  // The total closes the table whenever the heading was laid, also when all ranges were empty and
  // the sum is 0.
  if (d->GetSizeStep() != 0) {
    SetItem(8, Printf("%3d", total));
    LayBlock(kJouken, 1, "6");
  }
  // The case keeps no anchor conditions of its own: the third value is the
  // bond's safety factor.
  SetItem(9, RB(d->m_dFreeMargin, 4, 40));
  SetItem(10, RB(d->m_dBondFs, 4, 40));
  SetItem(11, RB(d->m_dMinFree, 4, 40));
  LayBlock(kJouken, 1, "7");
  PrintVariation();
}

void CPrnAutoProjectAnchor::PrintResult() {
  const CAnchorData* d = Anchor();
  if (!d) return;
  const bool cut = Mode() == CTaisakukou::kCutAnchorStage;
  NewPage(true);
  const char* head = cut ? "13" : "9";
  const char* row = cut ? "14" : "10";
  const char* foot = cut ? "15" : "11";
  if (!cut)
    SetItem(89, std::string(d->m_nInstallOrder == 0 ? "上段から下段へ" : "下段から上段へ") + "打設する。");
  LayBlock(kKekka, 1, "8");
  // Lines count the space already used: from 8 to 26 gives 18 rows on the first page, from 4 to 26
  // gives 22 on each later one.
  int lines = 8;
  const long n = d->GetSizeAllAnchor();
  bool headLaid = false;
  for (long i = 0; i < n; ++i) {
    const CAnchor* a = d->GetArrayAnchor(i);
    if (!a) continue;
    // The first entry, and in cutting mode also the last one, is laid without a row flag, since
    // they show the start and the end of the works.
    const bool kept = i == 0 || (cut && i == n - 1);
    if (a->m_nRowFlag == 0 && !kept) continue;
    // The page breaks only before a row that is laid, so that no page
    // holds a head and a foot alone.
    if (headLaid && lines % kFirstPageLines == 0) {
      LayBlock(kKekka, 1, foot);
      NewPage(true);
      lines = 4;
      // Clearing the flag makes the test below lay the head again on the new page.
      headLaid = false;
    }
    if (!headLaid) {
      LayBlock(kKekka, 1, head);
      headLaid = true;
    }
    // Every value slot goes back to a dash for each row, or a value missing here would repeat the
    // one from the row above.
    SetItem(22, "    -");
    SetItem(23, "    -");
    for (int s : {24, 25, 26}) SetItem(s, "   -");
    SetItem(27, "    -");
    SetItem(21, Printf("%d", a->m_nStage));
    if (a->m_ptAnchor.IsValidPoint()) {
      SetItem(22, RB(a->m_ptAnchor.x, 8, 33));
      SetItem(23, RB(a->m_ptAnchor.y, 8, 34));
    }
    if (isvalids(a->GetLengthFree())) SetItem(24, RB(a->GetLengthFree(), 6, 39));
    if (isvalids(d->Get_ThetaAngle(i))) SetItem(25, RB(d->Get_ThetaAngle(i), 6, 39));
    if (isvalids(d->Get_BetaAngle(i))) SetItem(26, RB(d->Get_BetaAngle(i), 6, 39));
    if (isvalids(a->m_dFs)) SetItem(27, VB(a->m_dFs, 8, 13));
    // A factor equal to the planned one passes; a stage that was not computed gets no judgement.
    SetItem(28, !a->m_bComputed ? "-" : (d->m_dPlanFs <= a->m_dFs ? "OK" : "OUT"));
    // The label texts decide here which cells are dashed, so they must match the labels stored in
    // the stages exactly. The tests must also follow the assignments above, whose number and
    // angles they overwrite.
    if (a->m_strLabel == "当初状態") SetItem(21, "-");
    if (a->m_strLabel == "切土末端") {
      SetItem(21, "-");
      SetItem(25, "   -");
      SetItem(26, "   -");
    }
    SetItem(30, a->m_strLabel);
    SetItem(31, "    -");
    SetItem(32, "    -");
    SetItem(33, "      -");
    if (isvalids(a->m_dElevation)) SetItem(31, RB(a->m_dElevation, 8, 34));
    if (isvalids(a->m_dFsBefore)) SetItem(32, VB(a->m_dFsBefore, 8, 13));
    if (isvalids(a->m_dForce)) SetItem(33, VB(a->m_dForce, 10, 38));
    LayBlock(kKekka, 1, row);
    ++lines;
  }
  // With no row laid there was no head, and so no foot either.
  if (headLaid) LayBlock(kKekka, 1, foot);
  // The force pages describe the stage at m_nCurIndex and need one to be selected. With m_nDesign
  // set, PrintAll comes here only if the stage check is on as well.
  if (d->m_nCurIndex >= 0 && d->m_nDesign) {
    NewPage(false);
    PrintAnchorForce();
    NewPage(false);
    PrintSectionDrawing(false);
  }
}
