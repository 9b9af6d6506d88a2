#pragma once
// CCalcDriver: one stability calculation of one case (bind the case and the
// site model, build the slices, safety factor and required restraint force
// in the normal and the seismic state, back-analysis of c and tan φ).
// CCalcBase: the driver's calculation object (the effective resistance).

#include <memory>
#include <string>

#include "lib/engine/core/methods.h"

class CCase;
class CConditionList;
class CSliceList;

class CCalcBase {
 public:
  // Effective resistance at the uphill edge of slice i: the resistance the
  // slices from the toe up to i offer beyond what they need themselves,
  // Σ(S/Fs − T) over those slices (0 at the head at Fs).  info is unused.
  double GetRu(int i, const CSliceList* slices, const void* info, double fs) const;
};

class CCalcDriver {
 public:
  CCalcDriver();
  ~CCalcDriver();
  CCalcDriver(const CCalcDriver&) = delete;
  CCalcDriver& operator=(const CCalcDriver&) = delete;

  // Takes the case's method; 0 when the case is null.
  int CreateCalc(CCase* c);
  void SetDataPtr(CCase* c, const CConditionList* list);
  // Nonzero when the case suits its method (a single arc for Bishop, an
  // arc – straight – arc surface for the R/a correction, the method's own
  // settings for the impounded-water and SHIN-Janbu methods).
  int CheckCaseParams();

  // Normal and seismic safety factor and required restraint force; the
  // seismic values only when the case considers the earthquake, the
  // restraint forces only for a planned factor above 0.  -9e32 where there
  // is no value.  slices null: the driver's own slices of the case.
  // Returns 1 when the normal factor was computed.
  int KeisanFsPr(double* fsN, double* fsE, double* prN, double* prE, double plannedFsN, double plannedFsE,
                 CSliceList* slices);
  int KeisanFs(double* fsN, double* fsE, CSliceList* slices);
  int KeisanPr(double* prN, double* prE, double plannedFsN, double plannedFsE, CSliceList* slices);

  // Back-analysis for the assumed factor: *c := c at tan φ = 0 and
  // *tanPhi := tan φ at c = 0 (the two ends of the case's C – tan φ line).
  // Returns 1 when at least one end exists.
  int KeisanReverse(CSliceList* slices, double* c, double* tanPhi, double assumedFs);
  // tan φ on the line for a c, and c for a tan φ (-9e32 when none).
  double KeisanTFFromC(CSliceList* slices, double c, double assumedFs);
  double KeisanCFromTF(CSliceList* slices, double tanPhi, double assumedFs);

  // Newmark analysis: the seismic coefficient at which the seismic factor
  // of the case's method equals fs, with the peak (strength 0) or the
  // residual (1) strengths of the strata (stratum properties 11/12 or
  // 13/14, else c and φ).  -9e32 when there is none.  slices null: the
  // driver's own slices of the case.
  double KeisanKhReverse(CSliceList* slices, double fs, int strength);

  // The driver's own slices of its case (rebuilt at every call); owned by
  // the driver.
  CSliceList* CreateSliceList();
  // Smallest and largest effective resistance over the slices at fs.
  void GetMinMaxRu(CSliceList* slices, double fs, double* minRu, double* maxRu);
  CCalcBase* GetCalcBase() { return &m_base; }
  const CCalcBase* GetCalcBase() const { return &m_base; }
  const void* GetCalcInfo() const { return nullptr; }
  CCase* GetCase() const { return m_case; }

  // Display name of a method ("" for an unknown combination).  A formula
  // id alone (impounded and Janbu type -1, as the repeated-arc search keeps
  // it) names SHIN-Janbu without its analysis type.
  static std::string CalcNameFromID(int type, int tansuiType, int janbuType);
  static std::string CalcNameFromCase(const CCase* c);

  // The core's parameters for the case (method, kh, R/a, head force);
  // false for an unknown method.
  bool MethodFor(const CSliceList* slices, qv::engine::MethodParams* p) const;

 private:
  CSliceList* Slices(CSliceList* given);
  void FillRaSums(CSliceList* s, const qv::engine::MethodParams& p);
  void LumpCrackRange(CSliceList* s) const;

  CCase* m_case = nullptr;
  const CConditionList* m_list = nullptr;
  int m_type = -1, m_tansui = -1, m_janbu = -1;
  std::unique_ptr<CSliceList> m_own;
  CCalcBase m_base;
};
