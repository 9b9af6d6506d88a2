#pragma once
// A site with one terrain and one slip surface, an input host that records
// what the grids ask of the program, and helpers that act as the user does
// on a grid (move, type, paste).

#include <memory>
#include <string>
#include <vector>

#include "input/input_host.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace inputtest {

struct Recorder {
  int modified = 0;
  int redraws = 0;
  int invalidates = 0;
  std::vector<int> autoRedraw;
  std::vector<std::pair<int, int>> renamed;
  std::vector<std::pair<int, int>> tabs;
  qv::ActiveCaseState caseState = qv::ActiveCaseState::InputScreen;
  // What the coordinate-shift dialog answers: ok, dx, dy; and what it was offered.
  bool dlgOk = true;
  double dlgDx = 0.0, dlgDy = 0.0;
  std::vector<std::pair<bool, bool>> dlgOffered;
};

inline qv::InputHost MakeHost(CConditionList* site, Recorder& r) {
  qv::InputHost h;
  h.site = [site] { return site; };
  h.activeCase = [&r] { return r.caseState; };
  h.redrawIfAuto = [&r] { ++r.redraws; };
  h.setAutoRedraw = [&r](int f) { r.autoRedraw.push_back(f); };
  h.shapeRenamed = [&r](int k, int i) { r.renamed.emplace_back(k, i); };
  h.tabChanged = [&r](int k, int i) { r.tabs.emplace_back(k, i); };
  h.setModified = [&r] { ++r.modified; };
  h.invalidateActiveView = [&r] { ++r.invalidates; };
  h.correctDialog = [&r](bool x, bool y, double& dx, double& dy) {
    r.dlgOffered.emplace_back(x, y);
    dx = r.dlgDx;
    dy = r.dlgDy;
    return r.dlgOk;
  };
  return h;
}

// Adds a shape of the kind with the points and name; returns its index.
inline int AddShape(CConditionList& site, int kind, const std::string& name,
                    const std::vector<CDPoint>& pts) {
  CShape* s = site.CreateShape(kind);
  s->SetName(name);
  for (const CDPoint& p : pts) s->Add(p);
  return site.GetShapeSize(kind) - 1;
}

inline std::vector<std::pair<double, double>> Points(const CShape* s) {
  std::vector<std::pair<double, double>> v;
  for (const CDPoint& p : s->Points()) v.emplace_back(p.x, p.y);
  return v;
}

// The user moves to the cell and types the text.
inline bool Type(qv::SheetCore& core, int col, int row, const std::string& text) {
  if (!core.UserMoveTo(col, row)) return false;
  return core.UserEdit(col, row, text);
}

}  // namespace inputtest
