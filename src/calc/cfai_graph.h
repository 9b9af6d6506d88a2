#pragma once
// CCFaiGraph: the C – tan φ diagram of one C-φ set.  For every case of the
// set the pairs (tan φ, C) that give its assumed safety factor form a line;
// the lines, the admissible area the cases' stability choices cut out and
// the adopted pair are drawn into a rectangle of a qv::DC (screen or
// printed page).  The object also does the back-calculations behind the
// diagram.  Graph points are CDPoint with x = tan φ and y = C.

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/sitemodel/shape.h"

namespace qv {
class DC;
}
class CCase;
class CCaseArray;
class CConditionList;
class SCF;

namespace qv {
class CaseCalculation;
}

class CCFaiGraph {
 public:
  CCFaiGraph();
  ~CCFaiGraph();
  CCFaiGraph(const CCFaiGraph&) = delete;
  CCFaiGraph& operator=(const CCFaiGraph&) = delete;

  // The diagram of the case's C-φ record; false when the case has no record
  // or the record has no case.  Back-analyses the record's cases and sets
  // the adopted pair from the record (writing the record's missing half).
  bool Create(CCase* c, CConditionList* list);
  // The same for a record the caller keeps (a copy, so that printing leaves
  // the site's record and its cases as they are).
  bool CreateFor(SCF* record, CConditionList* list);
  // The diagram of the cases whose in-set flag is set (all when inSet is
  // null) and which carry back-analysed values; copies go into a record of
  // the graph's own.  The adopted pair is not touched.
  void CreateFromCases(CCaseArray* cases, CConditionList* list,
                       const std::vector<std::uint16_t>* inSet = nullptr);

  // areaOption 1: draw the admissible area.
  void SetTarget(qv::DC* dc, const qv::Rect& rect, int areaOption);
  // The "cannot back-analyse" note is drawn when both are negative.
  void SetValid(double c, double tanPhi) { m_valid = !(c < 0 && tanPhi < 0); }
  void SetAdoptedPoint(double c, double tanPhi);
  void Draw();

  // Back-analysed C and tan φ of the case for its assumed safety factor,
  // written into the case.
  bool BackCalcCase(CCase* c);
  // tan φ on the case's line for a C, and C for a tan φ; *ok := 0 when the
  // result had to be clamped to the line's ends.  -9e32 for a case without
  // back-analysed values (or a C without value).
  double CalcTanPhiFromC(CCase* c, double assumedFs, double C, int* ok);
  double CalcCFromTanPhi(CCase* c, double assumedFs, double tanPhi, int* ok);

  CShapeArray* GetLines() { return &m_lines; }
  // Stability choice (0 "Fs≦", 1 "Fs＞") of each line.
  const std::vector<int>& GetLineChoices() const { return m_choices; }
  const CShape* GetArea() const { return m_area.get(); }
  double GetMaxC() const { return m_maxC; }
  double GetMaxTanPhi() const { return m_maxTanPhi; }
  double GetAdoptedC() const { return m_adoptedC; }
  double GetAdoptedTanPhi() const { return m_adoptedTanPhi; }
  const qv::Rect& GetPlotRect() const { return m_plot; }
  bool IsValid() const { return m_valid; }
  SCF* GetRecord() const { return m_record; }

  // Tick step of an axis for the target (largest value / 5); C axes take
  // 50 from a target of 50, tan φ axes above 50.
  static double TickStep(double target, bool cAxis);

 private:
  template <class Run>
  double RunCurved(CCase* c, Run run);
  // The case's slices with a driver bound to them: while a diagram is
  // built, one per record case (its back-analysis and the points of its
  // line read the same slices); otherwise made for the one call.
  qv::CaseCalculation& Bound(CCase* c, std::unique_ptr<qv::CaseCalculation>& own);
  struct Building;
  void ReleaseRecord();
  void BuildLines();
  void BuildArea();
  void DrawAxes(double cMax, double tMax);
  qv::Point Map(double t, double c, double cMax, double tMax) const;

  qv::Rect m_plot{};
  qv::DC* m_dc = nullptr;
  double m_ySign = 1.0;
  int m_fontHeight = 12;
  qv::Colour m_fill{255, 255, 0};
  CShapeArray m_lines;
  std::vector<int> m_choices;
  CShape m_frame;
  std::unique_ptr<CShape> m_area;
  CConditionList* m_list = nullptr;
  SCF* m_record = nullptr;
  int m_areaOption = 0;
  double m_maxC = -9e32;
  double m_maxTanPhi = -9e32;
  double m_adoptedC = -9e32;
  double m_adoptedTanPhi = -9e32;
  bool m_ownsRecord = true;
  std::vector<std::pair<const CCase*, std::unique_ptr<qv::CaseCalculation>>>* m_bound = nullptr;
  bool m_valid = true;
};
