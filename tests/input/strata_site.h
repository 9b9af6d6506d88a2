#pragma once
// A site with two terrains and one stratum line that divides the first
// terrain's section into two strata, a case on it, and a context whose
// callbacks record what the stratum commands ask of the program.

#include <memory>
#include <string>
#include <vector>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompt_recorder.h"
#include "input/strata_commands.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace stratatest {

struct Site {
  CConditionList list;
  CCase kase;

  Site() {
    Add(kKindTopograph, "地形A", {{0, 20}, {20, 20}, {40, 10}, {60, 10}});
    Add(kKindTopograph, "地形B", {{0, 18}, {60, 8}});
    // Crosses the first terrain's section from side to side.
    Add(kKindStratumLine, "線1", {{0, 6}, {60, 4}});
    list.m_dModelBottom = 0.0;
    list.SetEditable(kKindTopograph, 0);
    kase.Init(&list);
    kase.SetActive(kKindTopograph, 0, true);
  }
  void Add(int kind, const std::string& name, const std::vector<CDPoint>& pts) {
    CShape* s = list.CreateShape(kind);
    s->SetName(name);
    for (const CDPoint& p : pts) s->Add(p);
  }
  CSpTopograph* Terrain(int i) { return dynamic_cast<CSpTopograph*>(list.GetShape(kKindTopograph, i)); }
  CShapeArray* Polys(int i = 0) { return Terrain(i)->GetPolyArray(); }
  CSpStratum* Poly(int p, int t = 0) { return dynamic_cast<CSpStratum*>(Polys(t)->GetAt(p)); }
  void AddProp(const std::string& name) {
    auto p = std::make_unique<CStratumProp>();
    p->m_strName = name;
    list.AddNewStratumProp(std::move(p));
  }
};

struct Recorder {
  qv::RecordingPrompts prompts;  // questions answered from prompts.answers, then No / Cancel
  int modified = 0, invalidated = 0, refreshed = 0, propLists = 0, polygonDialogs = 0;
  bool propListAnswer = true;
  std::vector<std::pair<int, int>> editShape, reloaded;

  qv::StrataCommandContext Context(Site& s, bool inputScreen) {
    qv::StrataCommandContext c;
    c.site = &s.list;
    c.kase = &s.kase;
    c.inputScreen = inputScreen;
    c.setModified = [this] { ++modified; };
    c.invalidateView = [this] { ++invalidated; };
    c.refreshWorkspace = [this] { ++refreshed; };
    c.setEditShape = [this](int k, int i) { editShape.emplace_back(k, i); };
    c.reloadGrid = [this](int k, int i) { reloaded.emplace_back(k, i); };
    c.propListDialog = [this] {
      ++propLists;
      return propListAnswer;
    };
    c.editPolygonDialog = [this] { ++polygonDialogs; };
    return c;
  }
  std::vector<std::string> Texts() const { return prompts.Texts(); }
  // Forgets what was recorded (the prompts stay installed).
  void Reset() {
    prompts.shown.clear();
    prompts.answers.clear();
    modified = invalidated = refreshed = propLists = polygonDialogs = 0;
    propListAnswer = true;
    editShape.clear();
    reloaded.clear();
  }
};

}  // namespace stratatest
