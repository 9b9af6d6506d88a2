#pragma once
// CPrnStable: the stability-calculation report of one case.  The print
// driver builds it, gives it the case and the impounded-water settings and
// calls one method per switched-on print item; every item method expects
// the page header of its first page to be laid already.
//
// The sections compute the case at print time through the calculation
// engine, once per case and method for the life of the report object
// (qv::CaseCalculation), and read that one calculation.  They always
// calculate on copies of the case and of its C-φ record, so printing never
// changes what the site or the result store hold.
// Their code is split by section: prn_stable_methods.cpp (method names,
// templates and blocks), prn_stable_sums.cpp (slice sums), _symbols (the
// formula slots), _fspr (safety factor, restraint force, effective
// resistance), _backcalc (back-analysis) and _condition (conditions).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/case_calculation.h"
#include "lib/engine/result_slice.h"
#include "report/base/print_records.h"
#include "report/base/prn_klv.h"

class CCalcDriver;
class CConditionList;
class CShape;
class CSlice;
class CSliceList;
class CTansuiData;
class SCF;

class CPrnStable : public CPrnKLV {
 public:
  CPrnStable();
  ~CPrnStable() override;

  // Takes the case and its method codes and seismic option, and the
  // repeated-arc layer marks the calculations of this report use.
  void SetCase(CCase* c);
  // The calculation of a case (null: the report's) with the report's
  // method; null without a case.  The report's case is calculated on the
  // first request and read afterwards, in a print job by the job's pictures
  // too (ForgetCalculations starts again, and outside a job SetCase);
  // another case, such as a record's copy, each time it is asked.
  const qv::CaseCalculation* Calculation(const CCase* c = nullptr) const;
  // For a print step that changes a case between sections (the print
  // job's calculations are forgotten with the report's).
  void ForgetCalculations();
  void SetTansuiMode(int mode) { m_nTansuiMode = mode; }
  // The safety factors the summary table prints, from the case's
  // calculation; false when the case gives no slices.
  bool SummaryFs(double* fsN, double* fsE) const;
  void SetTansuiCondition(bool rising, std::vector<void*>* data) {
    m_bTansuiRising = rising ? 1 : 0;
    m_pTansuiArray = data;
  }

  // ---- print items, in the order of the print dialog ----
  void PrintSummaryTable();
  void PrintCalcCondition();
  void PrintBackCalc();
  void PrintArcBackCalc(bool backCalc);
  void PrintFsPr();
  void PrintEffectiveResistance();
  void PrintResultComparison();
  void PrintInputCoordBoring();
  void PrintLoadGeologyStrength();
  void PrintSliceSumTable();
  void PrintSliceDetailTable();
  void PrintSliceCoordList();
  // The slice sum table of the slip mass after the Newmark displacement
  // (m_newmarkMove must be set); landscape, one page group per interval.
  void PrintNewmarkSliceSum();

  // ---- method names, templates and blocks ----
  static std::string GetMethodName(int calcType, int tansuiType, int janbuType);
  // Writes slots 101 and 102 (the water method's length term), then gives
  // the template of the method for the purpose: 0 safety factor, 1
  // required restraint force, 2 effective resistance, 3 check of the decided
  // c and φ, 4 back-analysis, 5 explanation of the strengths.
  std::string GetFormulaTemplate(int calcType, int tansuiType, int purpose);
  // Formula and legend block of the method (base 0 normal, 1 seismic) for
  // the case (null: the report's); unchanged for an unknown method.
  void GetFormulaBlocks(std::string& formula, std::string& legend, int base, CCase* c);
  // R/a correction: 2 when the first R/a point is absent, 1 when the second
  // is, else 0.
  int GetRaTermKind(const CCase* c);
  // 0 no back-analysed section, 1 every section back-analysed (or a single
  // strength group), 2 mixed.
  int GetBackCalcStrengthKind();
  void GetGroupHeadFlags(std::vector<unsigned>* flags);
  bool IsFillDamMethod() const { return m_nTansuiType == 1 || m_nTansuiType == 3 || m_nTansuiType == 5; }
  bool IsKijunMethod() const { return m_nTansuiType == 0 || m_nTansuiType == 2 || m_nTansuiType == 4; }

  // ---- slice sums ----
  // The sums of the report's calculation (null without a case).
  const qv::CaseSums* Sums() const;
  // The (c, φ) groups of the report's calculation.
  int GetCFaiGroupCount() const;
  // Adds the known strengths of the report's calculation that the list
  // does not hold yet.
  void MakeKnownCFaiList();

  // ---- formula slots ----
  void SetFormulaSymbols(CCase* c);
  void SetSlidingForceSymbol();

  // ---- safety factor, restraint force, effective resistance ----
  void PrintFsIntroduction();
  void PrintFillConditions();
  void PrintSlideSumTable();
  void PrintFsFormula(bool seismic, bool withLegend);
  void PrintPrFormula(bool seismic, bool withLegend);
  void PrintEffectiveResistanceFormula(bool seismic, bool withLegend);
  void PrintResistancePicture();

  // ---- back-analysis ----
  void PrintBackCalcBody();
  void PrintBackCalcMulti();
  void PrintBackCalcSingle();
  void PrintCFaiCaseTable();
  void PrintCFaiGraphFrame();
  void PrintDecidedCFai(bool single);
  void SetSingleBackCalcItems();
  void PrintSingleBackCalcFormula();
  void PrintDecidedCFaiCheck();

  // ---- calculation conditions ----
  void PrintCFaiReport();
  void SetConditionItems();
  void PrintUnitWeightCondition();
  void PrintCFaiCondition();
  void PrintCFaiCaseList(int variant);
  void PrintCFaiFormula();
  void PrintSafetyFactorCondition();

  // ---- slice tables ----
  // Slice coordinate table: its header (slots 12 to 14) and the boundary
  // rows of a slice list with its group-head flags, closed by block "3".
  void PrintSliceCoordHeader(const std::string& slipName);
  void LaySliceCoordRows(const CSliceList& slices, const std::vector<unsigned>& heads,
                         const std::string& slipName);

  // Slice sum table of interval kukan of a calculation (null: the case's
  // own): geometry or crack terms, strength, the slices with their
  // sub-total; then the closing explanation page.
  void PrintKukanHeader(int kukan, const qv::CaseCalculation* calc = nullptr);
  void PrintKukanStrength(int kukan, const qv::CaseCalculation* calc = nullptr);
  void PrintKukanSliceTable(int kukan, const qv::CaseCalculation* calc = nullptr);
  void PrintSlicePicExp();
  // The sum pages of every interval of a calculation's slices, each but the
  // first on a new page, then the closing explanation page.
  void LayKukanPages(const qv::CaseCalculation& calc);

  // ---- summary table and slice detail table ----
  void PrintSummaryResult();
  // The second page: the intervals with their strengths, then their sums.
  void PrintSummaryKukanList();
  // The interval rows (strength changes of the crack interval included);
  // the rows laid on the last page.
  int LaySummaryIntervals(const CSliceList& slices);
  void SetSummaryStrength(const CSlice* slice, double c, double phi, bool isArc);
  // The sums of the intervals and their total after the rows laid so far.
  void LaySummaryIntervalSums(const qv::CaseCalculation& calc, int rows);
  void SetSummarySums(const RESULTSLICE& v);
  // The detail rows of a slice list, from the header to the closing block;
  // crack: the sums of its Janbu crack range.
  void LaySliceDetailRows(const CSliceList& slices, const qv::CrackRangeSum& crack);

  // ---- input sections (prn_input_coords.cpp, prn_input_tables.cpp) ----
  // The case's terrain, water level and slip-surface points merged into
  // rows by X (m_InpZahyo), then laid as the coordinate table.
  void BuildInputCoordTable();
  void PrintInputCoordTable();
  void PrintStratumLineTable();
  void PrintBoringTable();
  void PrintLoadTable();
  void PrintStratumTable();
  void PrintSpecifiedStrengths();

  // ---- result comparison list (prn_compare.cpp) ----
  void PrintResultComparisonTable();

  // ---- hooks of the slice-table sections (laid elsewhere) ----
  void PrintSliceDetailRows();
  void PrintSliceCoordRows();
  // The Newmark variants: the same tables on the moved mass's slices, the
  // page of NewmarkResult1.hfm block "13" when it has none.
  void PrintNewmarkSliceDetailRows();
  void PrintNewmarkSliceCoordRows();
  // The moved mass's calculation (null without a case or m_newmarkMove).
  const qv::CaseCalculation* NewmarkCalculation() const;
  // Lays the moved mass's slices, or the note of block "13" when there are
  // none.
  void LayNewmarkSlices(const std::function<void(const qv::CaseCalculation&)>& lay);

  int m_nCalcType = -1;
  int m_nTansuiType = -1;
  int m_nBunbo = -1;
  int m_nJanbuType = -1;
  CPrnInpZahyo m_InpZahyo;
  std::vector<std::unique_ptr<CPrnCFai>> m_aKnownCFai;
  int m_nTansuiMode = -1;
  int m_bTansuiRising = 0;
  std::vector<void*>* m_pTansuiArray = nullptr;
  CTansuiData* m_pTansuiData = nullptr;
  // Set by the Newmark report: the mass after the displacement (slip
  // surface named "変化後円弧"); while set, the slice sections print the
  // moved mass, calculated once like the case (ForgetCalculations drops it).
  std::optional<qv::CaseCalculation::AfterMove> m_newmarkMove;

 protected:
  struct KukanRun;
  CConditionList* Site() const;
  // An impounded-water case carries its level in its own fields (the print
  // driver applies it to a copy), so it is calculated like any other; a
  // repeated-arc case along its chosen arc, with the marks taken at SetCase.
  std::vector<int> m_backStrata;
  // The calculations the report reads: the print job's when it runs in one
  // (of the same site and layer marks), which the pictures of its pages
  // read too; else its own.
  qv::CaseCalculations& Calculations() const;
  qv::CaseCalculations* JobCalculations() const;
  mutable std::unique_ptr<qv::CaseCalculations> m_calcs;
  // The case's C-φ record (null: none) and a back-analysed copy of it: every
  // stored case back-analysed for its assumed safety factor, a one-case
  // record completed with the value it lacks.
  SCF* Record() const;
  std::unique_ptr<SCF> AnalysedRecord() const;
  // The open case of the record's entry i (matched by name among the open
  // case windows without the input screen), or null.
  CCase* OpenRevCase(const SCF& rec, int i) const;
  const CShape* SlipSurface() const;
  bool HasSlipSurfacePoints() const;
  // The report's Fs text of the safety-factor conditions (width rule).
  std::string FsText(double fs) const;
  // A template block number as LayBlock takes it.
  static std::string Num(int n) { return std::to_string(n); }
};
