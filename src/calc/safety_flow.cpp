/*
 * Ties the steps of a safety-factor flow to stored calculation results and turns both into text
 * rows for the grids. LinkFlowSteps must run before FlowStepRows, which reads the result pointers
 * it leaves in the steps. FlowCells formats a result for both grids, so they show the same factor
 * and force text for the same case.
 */
#include "calc/safety_flow.h"

#include <algorithm>
#include <cstdio>

#include "lib/engine/calc_res_array.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/safty_danmen.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

constexpr char kNone[] = "---   ";

std::string Value(double v, int q) { return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, q), q); }

}  // namespace

void LinkFlowSteps(CSaftyDanmen& flow, const CCalcResArray& results, const CConditionList* list) {
  for (int i = 0; i < flow.GetSize(); ++i) {
    sKaiseki* s = flow.GetAt(i);
    // The step keeps a bare pointer, so it is reset first: a step without a match must not keep an
    // old one.
    s->result = nullptr;
    for (int k = 0; k < results.GetSize(); ++k) {
      CCase* r = results.GetAt(k);
      if (r && r->GetCaseName() == s->caseName && r->m_nCalcType == s->calcKind &&
          r->GetCFID(list) == s->cfNumber) {
        s->result = r;
        break;
      }
    }
  }
}

FlowResultCells FlowCells(const CCase& r, const CConditionList* list) {
  FlowResultCells c;
  const int cf = r.GetCFID(list);
  if (cf >= 1) c.cf = std::to_string(cf);
  c.name = r.GetCaseName();
  c.fs = Value(r.m_dFs, 13);
  // A required force has a meaning only against a planned factor, so without a valid one the
  // dashes appear even if m_dPr holds a number.
  c.pr = isvalids(r.m_dPlanFsN) ? Value(r.m_dPr, 25) : kNone;
  if (r.m_bQuake) {
    c.fsE = Value(r.m_dFsE, 13);
    c.prE = isvalids(r.m_dPlanFsE) ? Value(r.m_dPrE, 25) : kNone;
  } else {
    c.fsE = c.prE = kNone;
  }
  return c;
}

std::vector<FlowStepRow> FlowStepRows(const CSaftyDanmen& flow, const CConditionList* list) {
  std::vector<FlowStepRow> rows;
  for (int i = 0; i < flow.GetSize(); ++i) {
    const sKaiseki* s = flow.GetAt(i);
    FlowStepRow row{};
    if (s->result) {
      const FlowResultCells c = FlowCells(*s->result, list);
      row = {s->cfNumber >= 1 ? std::to_string(s->cfNumber) : std::string(),
             s->caseName,
             s->comment,
             c.fs,
             c.fsE,
             c.pr,
             c.prE};
    }
    // An unlinked step is pushed too, which keeps row i equal to step i.
    rows.push_back(row);
  }
  return rows;
}

std::vector<FlowPickRow> FlowPickRows(const CCalcResArray& results, const CConditionList* list) {
  std::vector<FlowPickRow> rows;
  for (int k = 0; k < results.GetSize(); ++k) {
    if (const CCase* r = results.GetAt(k)) {
      const FlowResultCells c = FlowCells(*r, list);
      rows.push_back({c.cf, c.name, c.fs, c.fsE, c.pr, c.prE});
    }
  }
  return rows;
}

void StoreFlowSteps(CSaftyDanmen& flow, int count, const std::vector<std::string>& comments) {
  // With count 3 and two comments, the third step's comment becomes empty; extra comments are
  // ignored.
  flow.SetSize(std::clamp(count, 0, CSaftyDanmen::kMaxSteps));
  for (int i = 0; i < flow.GetSize(); ++i)
    flow.GetAt(i)->comment =
        i < static_cast<int>(comments.size()) ? comments[static_cast<std::size_t>(i)] : std::string();
}

}  // namespace qv
