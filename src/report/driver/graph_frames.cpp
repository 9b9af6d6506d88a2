// The pages of a print job: the engine draws the page, then every graph
// frame of the page gets the picture its title names.

#include <cstdlib>
#include <memory>
#include <string>

#include "calc/case_calculation.h"
#include "calc/cfai_graph.h"
#include "calc/repeat_cfai_graph.h"
#include "calc/repeat_grid.h"
#include "calc/slice_figure.h"
#include "lib/base/dc.h"
#include "lib/engine/arc_case.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/pagelayout/page_draw.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/planning/construction/construction_state.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "report/design/teikou_graph.h"
#include "report/driver/print_driver.h"
#include "report/newmark/newmark_frame.h"

namespace qv::report {

namespace {

// The section fitted into the frame, without the slices of the print case.
void SectionPicture(CReportView& view, DC* g, const Rect& rect) {
  view.ShowInfo()[0] = 0;
  view.DrawSectionWithOverlay(g, rect, SectionMarks(view));
  layout::SetPageMapping(*g);
}

// Row E: the section with the slices of the print case.
void SectionWithSlices(CReportView& view, DC* g, const Rect& rect, bool special) {
  view.SetSpecialDraw(special);
  SHOWINFO& show = view.ShowInfo();
  const bool wasOff = show[0] == 0;
  SHOWINFO saved;
  if (wasOff) {
    saved = show;
    show = SHOWINFO{};
  }
  show[0] = 1;
  view.DrawSectionWithOverlay(g, rect, SectionMarks(view));
  layout::SetPageMapping(*g);
  if (wasOff) {
    show[0] = 0;
    show = saved;
  }
}

void EffectiveResistance(CReportView& view, DC* g, const Rect& rect) {
  CReportPrintState& st = view.PrintState();
  if (st.m_pArcPrintCase) view.SetPrintCase(st.m_pArcPrintCase);
  CCase* pc = view.GetPrintCase();
  CConditionList* list = view.GetConditionList();
  if (!pc || !list) return;
  // An impounded-water print case holds its level's fields and water, so
  // its own slices are the impounded-water slices.
  std::unique_ptr<CaseCalculation> own;
  CSliceFigure fig;
  fig.SetTarget(rect, g);
  fig.Draw(view.PictureCalculation(*pc, own));
}

void CFaiRelation(CReportView& view, DC* g, const Rect& rect) {
  CCase* pc = view.GetPrintCase();
  CConditionList* list = view.GetConditionList();
  if (!pc || !list) return;
  const int id = pc->GetCFID(list);
  const int option = id >= 0 && list->GetRevCaseCount(id) > 1 ? 1 : 0;
  // The diagram back-analyses the record's cases: on a copy, so that
  // printing leaves the record and its stored cases as they are.
  const SCF* stored = id >= 0 ? list->GetCF(id) : nullptr;
  if (!stored) return;
  SCF record(*stored);
  CCFaiGraph graph;
  if (!graph.CreateFor(&record, list)) return;
  graph.SetTarget(g, rect, option);
  if (option == 0 && (!isvalids(pc->m_dPlanFsN) || pc->m_dPlanFsN < 0))
    graph.SetValid(pc->m_dRevC, pc->m_dRevTanPhi);
  graph.Draw();
}

// Row K: each back-analysed arc's c – tan φ line and the determined pair;
// empty without lines.
void RepeatCFai(CReportView& view, DC* g, const Rect& rect) {
  const CArcCase* arc = view.GetArcCase();
  double maxC = kNoValue, maxT = kNoValue;
  CRepeatCFaiGraph::Extremes(arc, &maxC, &maxT);
  if (!isvalids(maxC) || !isvalids(maxT)) return;
  CRepeatCFaiGraph graph;
  graph.SetClientArea(g, rect, maxT, maxC);
  graph.PaintFrame(g);
  graph.PaintData(g, arc);
}

// Rows L: repeated arcs of least Fs or largest restraint force, with or
// without contours: the search's arcs, or with the print mode of the
// impounded-water arc list those of the impounded-water arc, whose shown
// level draws the deciding arc of the picture (normal, or seismic while a
// seismic one is shown) and the contour of its quantity.
void RepeatedArcs(CReportView& view, DC* g, const Rect& rect, int shown, int contour, bool putBack) {
  CTansuiArc* tansui = RepeatPrintItems::GetMode() == 0 ? nullptr : view.GetTansuiArc();
  CArcCase* arc = RepeatPrintItems::GetMode() == 0 ? view.GetArcCase()
                  : tansui                         ? tansui->GetArcCase()
                                                   : nullptr;
  if (!arc) return;
  view.PrintState().SaveArcDisplay(arc);
  const int oldShown = arc->m_nResultShown, oldContour = arc->m_key.m_bContour;
  arc->m_nResultShown = shown;
  arc->m_key.m_bContour = contour;
  const int oldColumn = tansui ? tansui->GetDrawColumn() : -1;
  if (tansui) tansui->SetDrawColumn(shown + (oldColumn >= 2 ? 2 : 0));
  SectionPicture(view, g, rect);
  if (tansui) tansui->SetDrawColumn(oldColumn);
  if (putBack) {
    arc->m_nResultShown = oldShown;
    arc->m_key.m_bContour = oldContour;
  }
}

// Rows 19-21: the countermeasure object's impounded-water graphs when it
// holds impounded-water data, else those of the document's impounded-water
// arc; each title fills its own slot.
void TansuiGraph(CReportView& view, DC* g, const std::string& title, const Rect& rect) {
  const int slot = title == "湛水標高と安全率" ? 0 : title == "湛水標高と抑止力" ? 1 : 2;
  DC* dcs[3] = {nullptr, nullptr, nullptr};
  Rect rects[3] = {};
  dcs[slot] = g;
  rects[slot] = rect;
  const CInsAll3* e = view.PrintState().m_pInsAll.get();
  const int word = slot < 2 && e && e->IsOutputToWord() ? 1 : 0;
  CTaisakukou* t = view.GetTaisakukou();
  if (t && DrawImpoundedWaterGraph(*t, dcs[0], rects[0], dcs[1], rects[1], dcs[2], rects[2], word)) return;
  if (CTansuiArc* arc = view.GetTansuiArc())
    arc->DrawTansuiGraph(dcs[0], rects[0], dcs[1], rects[1], dcs[2], rects[2], word);
}

// The construction-stage drawings: the section with the stage the report
// shows (the stage nearest the project's reference point), and for the
// anchor works ("全体図") with every anchor stage; the indexes go back after.
void StagePicture(CReportView& view, DC* g, const Rect& rect, bool whole) {
  CTaisakukou* t = view.GetTaisakukou();
  if (!t) return;
  const int mode = t->GetMode();
  CProjectLineData* project = ProjectInForce(*t);
  CAnchorData* anchor = AnchorsInForce(*t);
  CProjectLineBase* base = project ? project->GetBase() : nullptr;
  const int oldStage = base ? base->m_nCurStage : -1;
  const long oldIndex = anchor ? anchor->m_nCurIndex : -1;
  const bool stageFromRef = mode == CTaisakukou::kCutStage || mode == CTaisakukou::kFillStage ||
                            (whole && mode == CTaisakukou::kCutAnchorStage);
  if (base && stageFromRef) {
    const int near = base->StageNearestReference();
    if (near >= 0) base->m_nCurStage = near;
  }
  if (whole && anchor) anchor->m_nCurIndex = anchor->GetSizeAllAnchor() - 1;
  // The project's own drawing (stage ground, anchors) is the picture,
  // whoever started the print.
  const std::uint8_t drawing = t->m_bDrawing;
  t->m_bDrawing = 1;
  SectionPicture(view, g, rect);
  t->m_bDrawing = drawing;
  if (base) base->m_nCurStage = oldStage;
  if (anchor) anchor->m_nCurIndex = oldIndex;
}

}  // namespace

void DrawGraphFrame(CReportView& view, DC* g, const std::string& title, const Rect& rect) {
  const int kind = view.GetPrintKindValue();
  if (title == "断面図") {
    SectionPicture(view, g, rect);
  } else if (title == "ニューマーク円弧") {
    view.ShowInfo()[0] = 0;
    DrawNewmarkFrame(view, g, rect);
    layout::SetPageMapping(*g);
  } else if (DrawSeepageFrame(view, g, title, rect)) {
    // rows 2 to 11: the seepage report's graphs and pictures
  } else if (title == "スライス付断面図") {
    SectionWithSlices(view, g, rect, false);
  } else if (title == "特殊図 - 湛水水位線1") {
    SectionWithSlices(view, g, rect, true);
  } else if (title == "有効抵抗力分布図") {
    EffectiveResistance(view, g, rect);
  } else if (title == "粘着力と内部摩擦角関係図") {
    CFaiRelation(view, g, rect);
  } else if (title == "計画地形線表示") {
    if (kind >= 12 && kind <= 15) StagePicture(view, g, rect, false);
  } else if (title == "計画地形線全体図") {
    if (kind == 14 || kind == 15) StagePicture(view, g, rect, true);
  } else if (title == "湛水標高と安全率" || title == "湛水標高と抑止力" || title == "湛水図の凡例") {
    TansuiGraph(view, g, title, rect);
  } else if (title == "繰円-Cφ関係図") {
    RepeatCFai(view, g, rect);
  } else if (title == "杭範囲凡例") {
    // The two frames before it on the page gave their rectangles.
    const CReportPrintState& st = view.PrintState();
    DrawTeikouGraph(view, g, st.m_rectSliceDivision, g, st.m_rectPileRange, g, rect);
  } else if (title == "有効抵抗力のスライス分割図") {
    view.PrintState().m_rectSliceDivision = rect;
  } else if (title == "有効抵抗力図と杭範囲表示図") {
    view.PrintState().m_rectPileRange = rect;
  } else if (title == "繰円-最小安全率図") {
    RepeatedArcs(view, g, rect, 0, 0, false);
  } else if (title == "繰円-最大抑止力図") {
    RepeatedArcs(view, g, rect, 1, 0, false);
  } else if (title == "繰円-最小安全率等高線図") {
    RepeatedArcs(view, g, rect, 0, 1, true);
  } else if (title == "繰円-最大抑止力等高線図") {
    RepeatedArcs(view, g, rect, 1, 1, true);
  }
}

void PrintPage(CReportView& view, DC* dc, const PrintJobInfo& info) {
  CInsAll3* e = view.PrintState().m_pInsAll.get();
  if (!e) return;
  const unsigned page = static_cast<unsigned>(info.curPage);
  e->DrawPage(dc, page, page);
  const layout::Page* current = e->GetCurrentPage();
  if (!current || current->GetGraphFrameCount() == 0) {
    e->OnPrintEnd(dc);
    return;
  }
  // Titles are read now: a report may have renamed a frame.
  const std::vector<layout::GraphFrame> frames = current->GetGraphFrames();
  if (DC* g = e->GetGraphDC(dc)) {
    for (const layout::GraphFrame& f : frames) {
      const int saved = g->SaveDC();
      DrawGraphFrame(view, g, f.title, f.rect);
      g->RestoreDC(saved);
    }
  }
  e->DeleteGraphDC();
  e->OnPrintEnd(dc);
}

}  // namespace qv::report
