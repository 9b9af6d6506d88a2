#pragma once
// CPrnRepeatArc: the report of the repeated circular-arc search - one
// chapter with the search conditions of the arc set (centre range, passing
// and non-passing lines, non-passing or back-analysed strata, options) and
// then the stored results: the tension crack or the soft-ground embankment,
// the method, the display conditions and the list of arcs with the least
// safety factor and the largest restraint force marked.  Plain searches,
// the C–φ back-analysis over arcs and impounded-water arcs share it.
//
// The sections read the arc set and arc case the entry was given (PrintAll
// gives the document's), never the view's behind their back.  The report
// only reads: printing changes nothing stored.

#include <string>
#include <vector>

#include "report/base/prn_klv.h"

class CArcCase;
class CArcSetRadius;
class CConditionList;
class CRepMeshPoint;
class CRepeatList;
class CShape;
class CTansui;
class CRepMesh;
class CTansuiArc;

class CPrnRepeatArc : public CPrnKLV {
 public:
  CPrnRepeatArc();
  ~CPrnRepeatArc() override;

  void SetTansuiArc(CTansuiArc* arc) { m_pTansuiArc = arc; }
  // The whole report of the document's arc case; nothing without the
  // repeated-arc list, the arc case or its active arc set.
  void PrintAll();
  // Chapter title and conditions of the given arc set and arc case (the
  // Newmark report's); returns the estimated number of lines (0, nothing
  // laid, for a null arc set).
  int PrintArcSetConditions(const CArcSetRadius* set, const CArcCase* arcCase);

  // ---- conditions ----
  void PrintConditions();
  void PrintReverseStrata();
  void PrintNotPassStrata();
  void PrintPassLines();
  void PrintNotPassLines();
  void PrintArcSetRange();

  // ---- results ----
  virtual void PrintResult();
  void PrintWeakSoilSetting();
  void PrintCrackSetting();
  void PrintCalcMethod();
  void PrintDisplayConditions();
  void PrintResultList();
  void PrintTansuiResultList();
  void PrintCFaiResultList();
  // The arcs listed on pictures of the section, a page of two each: least
  // Fs and largest restraint force, then both with the contour when the
  // centres form a grid; for a back-analysis the least Fs without and with
  // the contour.  Nothing without the mesh.
  void PrintArcPictures(const CRepMesh* mesh);

  // ---- texts (static: the tables test them alone) ----
  // Residual ratio (a fraction) as a whole percent, truncated: "－" when
  // not above 0, "地層値" for a ratio above 0 given per stratum.
  static std::string ResidualRatioText(double ratio, bool perStratum);
  // The four value columns of the lists: "#########" out of range.
  static std::string FsText(double fs);
  static std::string PrText(double pr, bool seismic);
  static std::string MethodName(int code);
  static std::string TansuiMethodText(int code);
  // The options line of a centre range: the half-pitch mesh and the
  // perimeter tracing, "、" between; empty when both are off.
  static std::string ArcSetOptionsText(int halfPitch, int traceCount);
  // A display filter: its limit with the unit's decimals and the text
  // ("%s" the force unit), or "全て出力" when off.
  std::string FilterText(int on, double limit, int unitKind, const char* text) const;

  int m_nArcSetKind = 0;
  int m_nCrackSet = 0;
  CTansuiArc* m_pTansuiArc = nullptr;
  int m_nRowsLeft = 0;
  int m_nStrataCount = 0;
  int m_nPassLineCount = 0;
  int m_nNotPassLineCount = 0;
  int m_bOptionLine = 0;

 private:
  struct Marks;
  void LayRange(const char* block, int kind);
  // Lines the condition lists took (option line, strata, pass lines).
  int ConditionListLines() const;
  void PrintLineList(bool passing);
  // The list of results with the given extremes, block numbers by the
  // report option; closing note by the key's display mode.
  void LayList(const std::vector<const CRepMeshPoint*>& rows, const Marks& marks, int displayKey);
  const CShape* Terrain() const;
  // The result mesh of the impounded-water level the section shows, or null.
  const CRepMesh* ShownLevelMesh() const;
  const CConditionList* Site() const;
  CRepeatList* List() const;

  const CArcSetRadius* m_pArcSet = nullptr;
  const CArcCase* m_pArcCase = nullptr;
};
