#pragma once
// CPrnSauseOp: the report of the seepage-flow analysis (print kind 18).  It
// has no entry of its own: the print driver calls its four parts, each when
// the seepage driver's print switch for it is set, in the order result,
// conditions, list and graphs, after opening a page for each.  Everything
// printed is read from the seepage driver kept in the countermeasure
// object, from the seepage case and from the site model.

#include <string>

#include "report/base/prn_klv.h"

class CArcCase;
class CSauseDriver;
class CSpStratum;
class CStratumProp;

class CPrnSauseOp : public CPrnKLV {
 public:
  CPrnSauseOp();
  ~CPrnSauseOp() override;

  // The driver whose run is printed (the print driver sets it).
  void SetDriver(const CSauseDriver* driver) { m_pDriver = driver; }
  const CSauseDriver* GetDriver() const { return m_pDriver; }

  // ---- the four parts ----
  void PrintResult();
  void PrintCondition();
  void PrintList();
  void PrintUnsaturatedGraphs();

  // ---- pieces of the parts ----
  void PrintStrataConditions(bool steady);
  void PrintWaterLevelTable();
  void PrintPresetFaces();
  void PrintWaterContents();
  void PrintStagesAndPoints();
  void PrintDrainageLayerConditions();
  void PrintStabilitySettings();
  void PrintUnitWeights();
  void PrintStrengthParameters();
  void PrintCharacteristicTable(const CStratumProp* record);

  // True when less than height twips are left on the page being built.
  bool NeedNewPage(int height) const { return CPrnKLV::NeedNewPage(height); }
  // A new page when less than height twips are left.
  void PageTest(int height) {
    if (NeedNewPage(height)) NewPage(false);
  }
  // A break inside a table of `file`: when less than height twips are left,
  // the foot block, a new page and the head block again.
  void TableBreak(const char* file, int height, const char* foot, const char* head);
  // The stratum polygons under the seepage case's active terrain.
  int GetStratumCount() const;
  const CSpStratum* GetStratum(int i) const;

  // The stability settings the run used: the arc case's for a case with
  // repeated-arc settings, else the seepage case's own.
  struct StabilitySet {
    int method = 0;
    int seismicFlag = 0;
    double kh = qv::kNoValue;
    double planFsN = qv::kNoValue, planFsE = qv::kNoValue;
  };
  StabilitySet GetStabilitySet() const;
  bool IsRepeated() const;

  // The power-of-ten form: the value rounded to four significant digits as
  // significand (1 <= |s| < 10, "%.3f"), "×10" and the exponent ("%d");
  // both empty for an exponent of 0.  A no-value prints blank.
  void SetPowerOfTen(int slotS, int slotX, int slotE, double value);
  // Plain "%.3f" / "%.1f" of a value; blank for the no-value sentinel.
  static std::string Fixed(double value, int decimals);

 private:
  template <typename Fill>
  void LayNumberedTable(const char* file, int room, const char* title, const char* head, const char* row,
                        const char* foot, std::size_t rows, const Fill& fill);

  const CSauseDriver* m_pDriver = nullptr;
};

// Four significant digits, and the split of a value into significand and
// exponent (0 gives 0 and 0).
double RoundExpValue(double value, int digits);
void GetExpValue(double value, double& significand, int& exponent);
