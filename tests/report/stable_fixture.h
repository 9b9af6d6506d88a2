#pragma once
// A section view on the small slope of the engine tests (two strata, a water
// level, one circular slip surface) for the stability-report tests, and a
// report object printing into a recording engine.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/engine/site_fixture.h"
#include "app/core/view_draw.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/view_inf.h"
#include "report/base/report_view.h"
#include "report/stable/prn_stable.h"

namespace stabletest {

class StableView : public CReportView {
 public:
  StableView();
  CCase* GetCase() override { return &site.kase; }
  CArcCase* GetArcCase() override { return &arc; }
  CTansuiArc* GetTansuiArc() override { return nullptr; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CConditionList* GetConditionList() override { return &site.list; }
  CRepeatList* GetRepeatList() override { return nullptr; }
  CTaisakukou* GetTaisakukou() override { return nullptr; }
  void GetAllCases(std::vector<CCase*>& out, bool) override { out = open; }
  SHOWINFO& ShowInfo() override { return show; }
  // The section view's own drawing of the slope.
  void DrawSectionInRect(qv::DC* dc, qv::Rect rect) override { DrawSectionWithOverlay(dc, rect, {}); }
  void DrawSectionWithOverlay(qv::DC* dc, qv::Rect rect, const SectionOverlay& overlay) override;
  int GetPrintKindValue() override { return kind; }
  void SetPrintKindValue(int k) override { kind = k; }
  int GetPrintKind() override { return 0; }
  CCase* GetPrintCase() override { return printCase; }
  void SetPrintCase(CCase* c) override { printCase = c; }
  bool GetSpecialDraw() override { return special; }
  void SetSpecialDraw(bool on) override { special = on; }
  std::vector<qv::Pt>& TansuiLevels() override { return levels; }
  CInsAll3* Engine() { return PrintState().m_pInsAll.get(); }

  // Both strata get the same c and φ: the slip surface forms one c–φ group.
  void OneStrengthGroup();
  // Every section of the slip surface takes the back-analysed strength.
  void BackAnalysedSurface();
  // A C-φ record of copies of the given cases (assumed Fs, relation) set as
  // the case's record; C assumed (cGiven) or φ assumed.
  SCF* AddRecord(const std::vector<CCase*>& cases, bool cGiven, double value);

  qv::engine::testing::Site site;
  CArcCase arc;
  std::vector<std::string> items;
  std::vector<CCase*> open;
  SHOWINFO show;
  int kind = 0;
  CCase* printCase = nullptr;
  bool special = false;
  std::vector<qv::Pt> levels;
  ViewInf vi;
  qv::PrintPictureState picture;
};

// A stability report of a case, laid on a recording engine.
struct Printed {
  explicit Printed(StableView& v, CCase* c = nullptr, int tansuiMode = 0);
  // The laid blocks as "file:block" from entry `from` of the trace on
  // (page breaks as "|").
  std::vector<std::string> Blocks(std::size_t from = 0) const;
  std::size_t Mark() const { return engine->Trace().size(); }
  // The number a slot holds (-9e32 when it holds none).
  double Value(int slot) const;

  StableView& view;
  CInsAll3* engine;
  CPrnStable report;
};

// One laid block with the slot texts it shows.
struct LaidRow {
  std::string id;  // block id ("file:block" when all files are read), "|" a page break
  std::map<int, std::string> slot;
};
// The blocks of `file` (every file when empty) from entry `from` of the
// trace on, with the page breaks.
std::vector<LaidRow> Laid(const Printed& p, const std::string& file, std::size_t from = 0);

// The engine's own calculation of the view's case, on a copy of it.
struct EngineRun {
  explicit EngineRun(StableView& v);
  CCase kase;
  CSliceList slices;
  CCalcDriver driver;
  double fsN = qv::kNoValue, fsE = qv::kNoValue, prN = qv::kNoValue, prE = qv::kNoValue;
};

// The decimals the reports print for a unit kind.
int Digits(int kind);

}  // namespace stabletest
