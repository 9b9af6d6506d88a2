#pragma once
// CPrnNewmark: the report of the Newmark sliding-displacement analysis
// (print kind 17): explanation pages, the result summary, the strata and
// strength pages, the repeated-arc result list, the time history of the
// current record and, through an embedded stability report, the input and
// slice sections of the case (the slices of the moved arc after the
// displacement when asked).  Twelve print words switch the sections.
//
// The analysis comes in two kinds: the repeated-arc kind (an arc selected
// among the searched arcs, modified Fellenius) and the R/a kind (the case's
// arc-line-arc slip surface, Fellenius with the R/a correction).  The report
// reads the analysis through NewmarkPrintInput, gathered once at the start
// of PrintAll; it changes three fields of the case while it prints (the
// repeated slip surface, the pore-pressure switch and the seismic switch
// the slice sums read) and puts every one back, on every path.
//
// Code: prn_newmark.cpp (entry, opening rule, closing sections),
// prn_newmark_summary.cpp, prn_newmark_strata.cpp, prn_newmark_tables.cpp.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/planning/newmark/newmark_data.h"
#include "report/base/prn_klv.h"
#include "report/stable/prn_stable.h"

class CArcCase;
class CConditionList;
class CNewmarkCommon;
class CRepeatList;
class CSpSlideFace;

// One R/a calculation base as the report prints it: V1 R, V2 a, V4 driving
// force, V5 resisting force, J (GetMoment(true)) and the mass
// (GetMoment(false)); valid when R > 0 and a > 0.
struct NewmarkPrintBase {
  bool valid = false;
  double v1 = 0.0, v2 = 0.0, v4 = 0.0, v5 = 0.0;
  double momentJ = 0.0, mass = 0.0;
};

// One arc of the repeated-arc kind's Newmark list.
struct NewmarkPrintArc {
  double x = qv::kNoValue, y = qv::kNoValue, r = qv::kNoValue;
  double fs = qv::kNoValue, depth = qv::kNoValue;
  double kyPeak = qv::kNoValue, kyResidual = qv::kNoValue;
  // The arc as a slip surface (null when it has none).
  std::shared_ptr<const CSpSlideFace> slide;
};

// What the report reads of the analysis, gathered once per print run.
struct NewmarkPrintInput {
  bool repeatKind = false;  // WhatNM() == 15
  int residual = 0, moved = 0, lifted = 0;
  std::array<int, 12> words{};
  std::string recordName;
  const DatNewmarkArray* series = nullptr;  // the current record's steps
  const DatNewmark* final = nullptr;        // the final step, or null
  double radius = 1.0;
  // Repeated-arc kind: the listed arcs, the selected arc and its 0-based
  // number (-1 none) and the output filters.
  std::vector<NewmarkPrintArc> arcs;
  NewmarkPrintArc selectedArc;
  int selected = -1;
  int kyFilter = 0, fsFilter = 0, depthFilter = 0;
  double kyLimit = qv::kNoValue, fsLimit = qv::kNoValue, depthLimit = qv::kNoValue;
  int methodCode = 0;  // the arc case's method (2, 8)
  int poreWater = 0;   // the arc case's pore-pressure switch
  // R/a kind: the three calculation bases (arc, line, arc).
  std::array<NewmarkPrintBase, 3> bases{};
  // The mass after the final rotation the slice sections print: the
  // selected arc's moved mass, or the case's own surface (R/a kind);
  // unset: the analysis cannot.
  std::optional<qv::CaseCalculation::AfterMove> afterMove;
  CCase* kase = nullptr;
  CConditionList* list = nullptr;
  CRepeatList* repeats = nullptr;
  CArcCase* arcCase = nullptr;

  const NewmarkPrintArc* Selected() const { return selected >= 0 ? &selectedArc : nullptr; }
  bool HasSteps() const { return series && !series->empty(); }
  // The step's displacement along the slip surface (blank without a radius).
  double Displacement(const DatNewmark& d) const {
    return isvalids(radius) && radius > 0.0 ? d.GetDisplacement(radius) : qv::kNoValue;
  }
};

class CPrnNewmark : public CPrnKLV {
 public:
  CPrnNewmark();
  ~CPrnNewmark() override;

  // The analysis the report prints; the driver copies its print words too.
  void SetNewmark(const CNewmarkCommon* nm);
  // Tests and the sample give the report its input directly.
  void SetInput(const NewmarkPrintInput& in) { m_in = in; }
  const NewmarkPrintInput& Input() const { return m_in; }
  CPrnStable& Stable() { return m_stable; }

  void PrintAll();
  std::string GetMethodName() const;
  std::string GetPoreWaterText() const;

  // ---- sections ----
  void PrintExplanation();
  void PrintResultSummary();
  void PrintStrataRepeat();
  void PrintStrataRa();
  void PrintArcResultList();
  // The list after conditions estimated at conditionLines lines: a new
  // page above 33, else a line gap and the rest of the page.
  void LayArcList(int conditionLines);
  void PrintTimeHistory();

  // The texts the tables print for values that do not apply.
  static std::string KyText(double ky, int width);  // 100 → "     - "
  static std::string ListFsText(double fs);         // out of (0, 99999.999] → "#########"
  // A filter's text: the limit with three decimals and the condition, or
  // "全て出力" when off.
  static std::string FilterText(int on, double limit, const char* format);

 private:
  // Opening rule: the first section opens with the page header, every
  // later one with a new page.
  void Open(bool landscape = false);
  // The case's own slip surface sliced and bound, nothing run (null
  // without a case or a site): built once a print run, until the case
  // changes.
  qv::CaseCalculation* OwnSurface();
  // The yield coefficient of the case's own slip surface at Fs = 1 (peak
  // or residual strength): -9e32 when there is none.
  double CaseKy(int strength);
  // Set a switch of the case the calculations read: they start again only
  // when it changes.
  void SetPoreWater(int on);
  void SetQuake(int on);
  void ForgetCalculations();
  void StrataHead(int& n);
  void StrengthTable();
  // One row of a table of file: past the page's lines the table closes
  // with end and goes on under head on a new page.
  void LayTableRow(const char* file, const char* head, const char* row, const char* end);
  // The three calculation bases' values at the slots from first: the
  // first arc's five at first, the second arc's at first + 10, the line's
  // mass and forces at first + 6.
  void SetBaseItems(int first, int width);
  void ClosingSections(bool inputs, bool slices);

  const CNewmarkCommon* m_pNewmark = nullptr;
  NewmarkPrintInput m_in;
  CPrnStable m_stable;
  std::unique_ptr<qv::CaseCalculation> m_own;
  bool m_bOpened = false;
};
