// What the Newmark report reads of the analysis, gathered in one place: the
// kind (WhatNM, the one test of the kind the report makes), the switches
// and print words, the current record's series, the selected arc and the
// listed arcs of the repeated-arc kind, the R/a calculation bases.
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/newmark/newmark_common.h"
#include "report/newmark/prn_newmark.h"

namespace {

NewmarkPrintArc PrintArc(const qv::engine::newmark::NewmarkArc& a) {
  NewmarkPrintArc p;
  p.x = a.x;
  p.y = a.y;
  p.r = a.r;
  p.fs = a.fs;
  p.depth = a.depth;
  p.kyPeak = a.kyPeak;
  p.kyResidual = a.kyResidual;
  return p;
}

// The selected arc as a slip surface between its ground points.
std::shared_ptr<const CSpSlideFace> Slide(const qv::engine::newmark::NewmarkArc& a) {
  CRepMeshPoint p;
  p.m_nStatus = kRepArcOk;
  p.m_dX = a.x;
  p.m_dY = a.y;
  p.m_dR = a.r;
  p.m_dXL = a.xl;
  p.m_dYL = a.yl;
  p.m_dXR = a.xr;
  p.m_dYR = a.yr;
  return std::shared_ptr<const CSpSlideFace>(p.TransSpSlide());
}

// The mass the slice sections print after the displacement: the selected
// arc's mass turned by the rotation at rest (repeated-arc kind; asked when
// the case is sliced), or the case's own surface (R/a kind).
qv::CaseCalculation::AfterMove AfterMove(const CNewmarkCommon* nm) {
  if (nm->WhatNM() != CNewmarkData::kArcsKind) return {};
  return {[nm]() -> std::optional<qv::engine::SliceSet> {
    auto moved = MakeCalcDriverAfterMoveEnko(*nm, NewmarkRestRotation(*nm));
    if (!moved) return std::nullopt;
    return std::move(moved->slices);
  }};
}

}  // namespace

void CPrnNewmark::SetNewmark(const CNewmarkCommon* nm) {
  m_pNewmark = nm;
  m_in = NewmarkPrintInput{};
  if (!nm) return;
  NewmarkPrintInput& in = m_in;
  in.repeatKind = nm->WhatNM() == CNewmarkData::kArcsKind;
  in.residual = nm->m_bResidual;
  in.moved = nm->m_bMovedArc;
  in.lifted = nm->m_bLiftedSlices;
  in.words = nm->m_print.words;
  in.recordName = nm->GetCurrentDataName();
  in.series = nm->GetCurrentResult();
  in.final = nm->GetFinalResult();
  in.kase = nm->m_pCase;
  in.list = nm->m_pList;
  in.repeats = nm->m_pRepeats;
  in.arcCase = nm->m_pArcCase;
  in.afterMove = AfterMove(nm);
  if (in.repeatKind) {
    in.radius = nm->GetCont().GetRadius();
    int index = -1;
    if (const qv::engine::newmark::NewmarkArc* a = nm->GetCurrentSelectRes(index); a && index >= 0) {
      in.selectedArc = PrintArc(*a);
      in.selectedArc.slide = Slide(*a);
      in.selected = index;
    }
    if (const CArcCase* arc = in.arcCase) {
      const auto& list = arc->m_newmarkArcs;
      in.kyFilter = list.filters.bKy;
      in.fsFilter = list.filters.bFs;
      in.depthFilter = list.filters.bDepth;
      in.kyLimit = list.filters.kyLimit;
      in.fsLimit = list.filters.fsLimit;
      in.depthLimit = list.filters.depthLimit;
      for (int i : list.Listed()) in.arcs.push_back(PrintArc(list.all[static_cast<std::size_t>(i)]));
      in.methodCode = NewmarkArcMethod(*arc, in.kase);
      in.poreWater = arc->m_key.m_bPoreWater;
    }
  } else {
    in.radius = 1.0;
    for (std::size_t k = 0; k < 3; ++k) {
      const CNewmarkRA_CalcBase& b = nm->m_ra[k];
      NewmarkPrintBase& p = in.bases[k];
      p.valid = b.IsCalcParamData();
      p.v1 = b.m_dR;
      p.v2 = b.m_dA;
      p.v4 = b.m_dDrive;
      p.v5 = b.m_dResist;
      p.momentJ = b.GetMoment(true);
      p.mass = b.GetMoment(false);
    }
  }
}
