#include "report/driver/print_driver.h"

#include "calc/arc_reverse_info.h"
#include "calc/arc_reverse_print_items.h"
#include "calc/case_calculation.h"
#include "calc/calc_results.h"
#include "calc/repeat_grid.h"
#include "calc/result_list.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "report/planning/prn_auto_tansui.h"
#include "report/planning/prn_auto_tansui_enko.h"
#include "report/repeatarc/prn_repeat_arc.h"
#include "report/planning/prn_auto_perdate_water.h"
#include "report/planning/prn_auto_project_anchor.h"
#include "report/planning/prn_auto_project_stage.h"
#include "report/planning/prn_auto_tika.h"
#include "report/design/prn_auto_haido.h"
#include "report/seepage/prn_sause_op.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "lib/planning/seepage/seepage_state.h"
#include "lib/planning/newmark/newmark_state.h"
#include "report/design/prn_auto_hane.h"
#include "report/design/prn_auto_road.h"
#include "report/design/prn_auto_morido.h"
#include "report/design/prn_taisaku_pile.h"
#include "report/newmark/prn_newmark.h"
#include "report/stable/prn_all_input.h"
#include "report/stable/prn_stable.h"

namespace qv::report {

namespace {

constexpr int kPortrait = 1200;
constexpr int kLandscape = 600;

CInsAll3* Engine(CReportView& view) { return view.PrintState().m_pInsAll.get(); }

// The start of every report object: page space, the plan's slots and
// template folder, the object's view (which empties the slots).
void StartReport(CReportView& view, CPrnKLV& report, int space) {
  CInsAll3* e = Engine(view);
  e->SetSpace(space, 0);
  e->SetStart(&view.GetPageItems(), report.GetTemplatePath(""));
  report.SetView(&view);
}

// The first page is landscape when the group's slice-sum item is on and no
// earlier item is.
int FirstSpace(CReportView& view, int group, int sliceSumItem) {
  return PrintItem(view, group, sliceSumItem) && !IsEarlierItemPrinted(view, group, sliceSumItem) ? kLandscape
                                                                                                  : kPortrait;
}

// A section of a grouped report starts with a page break when an earlier
// item of its group is on, else with the page header alone.
void SectionStart(CReportView& view, CPrnKLV& report, int group, int item, bool landscape) {
  if (landscape) Engine(view)->SetSpace(kLandscape, 0);
  if (IsEarlierItemPrinted(view, group, item)) report.NewPage(landscape);
  else report.PrintCaseMemo(landscape);
}

// Item `item` of the stability groups 0 and 1, which number their sections
// alike.
void PrintStableSection(CPrnStable& s, int item) {
  switch (item) {
    case 0: s.PrintSummaryTable(); break;
    case 1: s.PrintCalcCondition(); break;
    case 2: s.PrintBackCalc(); break;
    case 3: s.PrintFsPr(); break;
    case 4: s.PrintEffectiveResistance(); break;
    case 5: s.PrintResultComparison(); break;
    case 6: s.PrintInputCoordBoring(); break;
    case 7: s.PrintLoadGeologyStrength(); break;
    case 8: s.PrintSliceSumTable(); break;
    case 9: s.PrintSliceDetailTable(); break;
    case 10: s.PrintSliceCoordList(); break;
    default: break;
  }
}

void LayStability(CReportView& view) {
  CCase* pc = view.GetPrintCase();
  if (!pc) {
    pc = GetCurrentCalcResult();
    view.SetPrintCase(pc);
  }
  if (!pc) return;
  CPrnStable s;
  StartReport(view, s, FirstSpace(view, 0, 8));
  s.SetCase(pc);
  s.SetTansuiMode(0);
  s.SetPrintCaseName(PrintItem(view, 0, 11));
  for (int item = 0; item <= 10; ++item) {
    if (!PrintItem(view, 0, item)) continue;
    if (item == 2 && pc->GetCFID(view.GetConditionList()) == -1) continue;
    if (item == 5) s.SetPrintCaseName(0);
    SectionStart(view, s, 0, item, item == 8);
    PrintStableSection(s, item);
  }
}

// The back-analysis at the arc of least safety factor: that arc becomes the
// case's repeated slip surface while it prints, then the selected arc is
// put back.
void ArcBackCalcAtLeastFs(CReportView& view, CPrnStable& s, CCase* pc) {
  CArcCase* arc = view.GetArcCase();
  CRepMesh* mesh = arc ? arc->GetResultMesh() : nullptr;
  const CRepMeshPoint* least = mesh ? mesh->GetMinFs() : nullptr;
  // On a slope of one soil the arcs have no safety factor before the
  // back-analysis: the least one is then the deciding arc's under the c
  // and φ found.
  if (!least && arc) least = arc->DecidingArc();
  if (least) {
    pc->SetRepSlideFace(least->TransSpSlide().get());
    s.ForgetCalculations();
    s.PrintArcBackCalc(true);
  }
  if (CRepMeshPoint* selected = mesh ? mesh->m_pSelect : nullptr)
    pc->SetRepSlideFace(selected->TransSpSlide().get());
  s.ForgetCalculations();
}

// Kinds 10 and 11: the stability sections of the dialog's case and the
// repeated-arc report; group 2, or group 3 for the back-analysis.
void LayRepeatArc(CReportView& view, int group, int tansuiMode) {
  CReportPrintState& st = view.PrintState();
  view.SetPrintCase(st.m_pArcPrintCase);
  CCase* pc = view.GetPrintCase();
  if (!pc) return;
  CTansuiArc* tansui = tansuiMode == 1 ? view.GetTansuiArc() : nullptr;
  if (tansuiMode == 1) {
    // An impounded-water arc is calculated under its level, as the search
    // calculated it; the dialog's case stays as it is.
    auto level = std::make_unique<CCase>();
    if (tansui && tansui->MakeArcPrintCase(*pc, view.GetConditionList(), level.get())) {
      st.m_pTansuiArcCase = std::move(level);
      pc = st.m_pTansuiArcCase.get();
      view.SetPrintCase(pc);
    }
  }
  CPrnStable s;
  StartReport(view, s, FirstSpace(view, group, 7));
  s.SetCase(pc);
  s.SetTansuiMode(tansuiMode);
  if (tansuiMode == 1) {
    // The impounded-water arc's data and whether the print case's
    // reservoir rises; the sections of mode 1 read them.
    s.m_pTansuiData = tansui ? &tansui->GetData() : nullptr;
    s.SetTansuiCondition(pc->m_nWaterState == 1, nullptr);
  }
  s.SetPrintCaseName(PrintItem(view, group, 11));
  for (int item = 0; item <= 9; ++item) {
    if (!PrintItem(view, group, item)) continue;
    if (item == 4) {
      // The repeated-arc result report prints the view's case.
      view.SetPrintCase(view.GetCase());
      CPrnRepeatArc arcs;
      arcs.SetView(&view);
      // The arc set serves every case: its results are the view's case's.
      arcs.SetCase(view.GetCase());
      if (tansuiMode == 1) arcs.SetTansuiArc(tansui);
      arcs.SetPrintCaseName(PrintItem(view, group, 11));
      SectionStart(view, arcs, group, item, false);
      arcs.PrintAll();
      continue;
    }
    SectionStart(view, s, group, item, item == 7);
    switch (item) {
      case 2:
        if (group == 3) ArcBackCalcAtLeastFs(view, s, pc);
        else s.PrintFsPr();
        break;
      case 3: group == 3 ? s.PrintArcBackCalc(false) : s.PrintEffectiveResistance(); break;
      // The others are the stability group's sections, numbered one lower
      // from the input coordinates on (no result comparison here).
      default: PrintStableSection(s, item < 5 ? item : item + 1); break;
    }
  }
}

CTansuiData* TansuiData(CReportView& view) {
  CTaisakukou* t = view.GetTaisakukou();
  return t ? ImpoundedWater(*t).m_pTansuiData : nullptr;
}

// The impounded-water print cases, rising side (0) then falling (1): how
// many a side has, and case j of it (false: not printed).
int TansuiPrintCaseCount(const CTansuiData& d, int side) {
  return side == 0 ? d.GetArrayUpNum() : d.GetArrayDownNum();
}
bool TansuiPrintCase(const CTansuiData& d, int side, int j, CCase* c, bool* rising) {
  return side == 0 ? d.GetPrintCaseUp(j, c, rising) : d.GetPrintCaseDown(j, c, rising);
}

// Kind 7: the stability sections of every impounded-water print case, then
// the impounded-water report (item 5); group 1.
void LayTansuiSlope(CReportView& view) {
  CTansuiData* d = TansuiData(view);
  if (!d) return;
  CReportPrintState& st = view.PrintState();
  CPrnKLV plain;
  StartReport(view, plain, FirstSpace(view, 1, 8));
  view.TansuiLevels().clear();
  st.m_tansuiPrintCases.clear();
  int printed = 0;
  for (int side : {0, 1}) {
    for (int j = 0, n = TansuiPrintCaseCount(*d, side); j < n; ++j) {
      auto c = std::make_unique<CCase>();
      bool rising = side == 0;
      if (!TansuiPrintCase(*d, side, j, c.get(), &rising)) continue;
      CCase* pc = c.get();
      st.m_tansuiPrintCases.push_back(std::move(c));
      CPrnStable s;
      s.SetView(&view);
      s.SetCase(pc);
      s.SetTansuiCondition(rising, nullptr);
      s.m_pTansuiData = d;
      s.SetTansuiMode(1);
      s.SetPrintCaseName(PrintItem(view, 1, 11));
      view.TansuiLevels().push_back({pc->m_dWaterLevel1, pc->m_dWaterLevel2});
      view.SetPrintCase(pc);
      for (int item : {1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        if (!PrintItem(view, 1, item)) continue;
        if (printed > 0) s.NewPage(item == 8);
        else SectionStart(view, s, 1, item, item == 8);
        PrintStableSection(s, item);
      }
      ++printed;
    }
  }
  if (!PrintItem(view, 1, 5)) return;
  view.SetPrintCase(const_cast<CCase*>(d->m_pCase));
  CPrnAutoTansui r;
  r.SetView(&view);
  r.SetCase(const_cast<CCase*>(d->m_pCase));
  if (IsEarlierItemPrinted(view, 1, 5)) r.NewPage(false);
  else r.PrintCaseMemo(false);
  r.PrintAll();
}

// The reports of the countermeasure studies: one object over the study's
// data, its case name in the page headers unless told otherwise.
template <class Report>
void LayPlanningReport(CReportView& view, bool caseName = true) {
  Report r;
  StartReport(view, r, kPortrait);
  if (caseName) r.SetPrintCaseName(1);
  r.PrintAll();
}

// Kind 17: the Newmark report of the analysis the countermeasure object
// holds (the dialog's while it is open, else the stored one); nothing
// without an analysis case or when no section of its kind is switched on.
void LayNewmark(CReportView& view) {
  const CTaisakukou* t = view.GetTaisakukou();
  const CNewmarkCommon* nm = t ? PrintedNewmark(*t) : nullptr;
  if (!nm || !nm->m_pCase || !nm->m_print.IsPrintFor(nm->WhatNM() == CNewmarkData::kArcsKind)) return;
  CPrnNewmark r;
  r.SetNewmark(nm);
  StartReport(view, r, kPortrait);
  r.SetCase(nm->m_pCase);
  view.SetPrintCase(nm->m_pCase);
  CPrnStable& s = r.Stable();
  s.SetView(&view);
  s.SetCase(nm->m_pCase);
  s.SetTansuiMode(2);
  r.PrintAll();
}

// Kind 18: the seepage-flow report.  Its parts, each switched by the
// driver, in the order result (unsteady runs only), conditions, list and
// graphs; the first takes the page header, each later one a new page.
void LaySeepage(CReportView& view) {
  CTaisakukou* t = view.GetTaisakukou();
  if (!t || !Seepage(*t).m_sause.m_pCase) return;
  CSauseDriver& d = Seepage(*t).m_sause;
  CPrnSauseOp r;
  StartReport(view, r, kPortrait);
  r.SetDriver(&d);
  r.SetCase(d.m_pCase);
  view.SetPrintCase(d.m_pCase);
  const bool parts[4] = {d.m_nPrint[0] && !d.IsTeijouKeisan(), d.m_nPrint[1] != 0, d.m_nPrint[2] != 0,
                         d.m_nPrint[3] != 0};
  bool first = false;
  for (int part = 0; part < 4; ++part) {
    if (!parts[part]) continue;
    if (!first) r.PrintCaseMemo(false);
    else r.NewPage(false);
    first = true;
    switch (part) {
      case 0: r.PrintResult(); break;
      case 1: r.PrintCondition(); break;
      case 2: r.PrintList(); break;
      default: r.PrintUnsaturatedGraphs(); break;
    }
  }
}

void LayAllInput(CReportView& view) {
  CPrnAllInput r;
  StartReport(view, r, kPortrait);
  r.SetPrintCaseName(0);
  r.Print();
}

}  // namespace

int PrintItem(CReportView& view, int group, int item) {
  switch (group) {
    case 0: return GetResultPrintSwitch(item);
    case 2: return RepeatPrintItems::Get(item);
    case 3: return ArcReversePrintItems::Get(item);
    case 1: {
      CTansuiData* d = TansuiData(view);
      return d ? d->IsPrint(item) : 0;
    }
    case 4: return CTansuiArc::GetPrintItem(item);
    default: return 0;
  }
}

bool IsEarlierItemPrinted(CReportView& view, int group, int item) {
  if (group < 0 || group > 4) return false;
  bool earlier = false;
  for (int i = 0; i < item && !earlier; ++i) earlier = PrintItem(view, group, i) != 0;
  // The impounded-water report follows another page only when a print
  // case was printed before it.
  if (group == 1 && item == 5 && earlier) {
    CTansuiData* d = TansuiData(view);
    if (!d) return false;
    CCase probe;
    for (int side : {0, 1})
      for (int j = 0, n = TansuiPrintCaseCount(*d, side); j < n; ++j)
        if (TansuiPrintCase(*d, side, j, &probe, nullptr)) return true;
    return false;
  }
  return earlier;
}

void LayReport(CReportView& view, int kind) {
  switch (kind) {
    case 0: LayStability(view); break;
    case 7: LayTansuiSlope(view); break;
    case 10: {
      const CArcCase* arc = view.GetArcCase();
      const bool back = arc && arc->m_bBackAnalysis && !arc->m_bSoftCrack;
      LayRepeatArc(view, back ? 3 : 2, 2);
      break;
    }
    case 11:
      // Item 5 of group 4: the impounded-water arc report alone (laid by
      // the planning reports); otherwise the repeated-arc report of the
      // impounded-water arc.
      if (!PrintItem(view, 4, 5)) {
        LayRepeatArc(view, 2, 1);
      } else if (CTansuiArc* tansui = view.GetTansuiArc()) {
        CPrnAutoTansuiEnko r;
        StartReport(view, r, kPortrait);
        r.SetCase(view.GetCase());
        r.PrintCaseMemo(false);
        r.SetTansuiArc(tansui);
        view.SetPrintCase(view.GetCase());
        r.PrintAll();
      }
      break;
    case 1: LayPlanningReport<CPrnAutoHaido>(view); break;
    case 2: LayPlanningReport<CPrnAutoMorido>(view); break;
    case 4: LayPlanningReport<CPrnAutoTika>(view); break;
    case 16: LayPlanningReport<CPrnAutoPerDateWater>(view); break;
    case 3: LayPlanningReport<CPrnAutoRoad>(view); break;
    case 5: LayPlanningReport<CPrnAutoHane>(view); break;
    // Kinds 8 and 9 print no case name in the header.
    case 8: LayPlanningReport<CPrnTaisakuPr>(view, false); break;
    case 9: LayPlanningReport<CPrnTaisakuHane>(view, false); break;
    case 17: LayNewmark(view); break;
    case 18: LaySeepage(view); break;
    case 12: LayPlanningReport<CPrnAutoProjectKirido>(view); break;
    case 13: LayPlanningReport<CPrnAutoProjectMorido>(view); break;
    case 14:
    case 15: LayPlanningReport<CPrnAutoProjectAnchor>(view); break;
    case 100: LayAllInput(view); break;
    default: break;  // kinds without a report of their own yet lay nothing
  }
}

void BeginPrinting(CReportView& view, PrintJobInfo& info) {
  CReportPrintState& st = view.PrintState();
  if (!st.m_pInsAll) st.m_pInsAll = std::make_unique<CInsAll3>();
  CInsAll3* e = st.m_pInsAll.get();
  e->SetPrintPageNum(CCase::GetPrintPageNum());
  e->SetSoejiFlag(1);
  if (!e->BeginPrinting()) {
    info.maxPage = 0;
    return;
  }
  // One calculation per case and state for the whole job: the report's
  // sections lay it, the pictures of its pages draw it.
  st.m_pCalcs = std::make_unique<qv::CaseCalculations>(view.GetConditionList(), ArcReverseLayerMarks::Get());
  st.m_ShowInfoSaved = view.ShowInfo();
  st.m_bShowInfoSaved = true;
  st.m_bSpecialDrawSaved = view.GetSpecialDraw();
  if (view.GetPrintKindValue() != 100) view.SetPrintKindValue(view.GetPrintKind());
  LayReport(view, view.GetPrintKindValue());
  e->SetEnd();
  info.maxPage = e->GetPageCount();
  if (!e->TemplateRefusals().empty()) {
    std::string text = "帳票のテンプレートを読み込めませんでした。該当する部分は印刷されません。";
    for (const std::string& m : e->TemplateRefusals()) text += "\n" + m;
    PromptError(text);
  }
}

void EndPrinting(CReportView& view) {
  CReportPrintState& st = view.PrintState();
  if (st.m_pInsAll) st.m_pInsAll->EndPrinting();
  st.m_pInsAll.reset();
  st.m_pCalcs.reset();
  view.SetPrintCase(nullptr);
  st.m_pTansuiArcCase.reset();
  st.m_tansuiPrintCases.clear();
  if (st.m_bShowInfoSaved) {
    view.ShowInfo() = st.m_ShowInfoSaved;
    // The print-time drawing switches go back with the slice display.
    view.SetSpecialDraw(st.m_bSpecialDrawSaved);
    st.RestoreArcDisplay();
  }
  st.m_bShowInfoSaved = false;
  view.SetPrintKindValue(0);
}

int OutputToWord(CReportView& view) {
  CReportPrintState& st = view.PrintState();
  PrintJobInfo info;
  info.preview = true;
  if (!st.m_pInsAll) st.m_pInsAll = std::make_unique<CInsAll3>();
  st.m_pInsAll->SetPrintPageNum(0);
  st.m_pInsAll->SetOutputToWord(1);
  // A memory page stands in for the printer: the engine writes the
  // document, the page drawing itself is thrown away.
  RecordingDC memory(DeviceCaps{1440, 1440, {11906, 16838}}, true);
  BeginPrinting(view, info);
  int pages = 0;
  for (int page = info.minPage; page <= info.maxPage; ++page) {
    if (!Engine(view) || !Engine(view)->IsContinue()) break;
    info.curPage = page;
    PrintPage(view, &memory, info);
    memory.Clear();
    ++pages;
  }
  EndPrinting(view);
  return pages;
}

}  // namespace qv::report
