#pragma once
// CSliceList and CSlice: the slices of a case's slip surface with their
// totals and the values the reports print, on top of the engine core.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lib/engine/core/methods.h"
#include "lib/engine/result_slice.h"
#include "lib/engine/site_binding.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/sitemodel/arc.h"
#include "lib/sitemodel/shape.h"

class CCase;
class CConditionList;
class SCF;
class ViewInf;
namespace qv {
class DC;
}

using Point2DArray = std::vector<qv::Pt>;

// The slice display of a section view: twelve switches (0 or 1): 0 slices
// shown at all; 1 area A; 2 unit weight γ; 3 weight W; 4 slice number;
// 5 base angle α; 6 cohesion C; 7 friction angle φ; 8 centroid; 9 base
// length L; 10 pore-water pressure U; 11 XY coordinates.  By default only
// the slice number is on.
struct SHOWINFO {
  std::array<int, 12> items{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  int& operator[](int i) { return items[static_cast<std::size_t>(i)]; }
  int operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
  friend bool operator==(const SHOWINFO&, const SHOWINFO&) = default;
};

class CSlice {
 public:
  CSlice() = default;
  explicit CSlice(const qv::engine::Slice& s) : m_core(s) {}

  double GetWidth() const { return m_core.b; }
  // Heights of the left and right sides (ground to base).
  double GetDepthLeft() const { return m_core.yt0 - m_core.yb0; }
  double GetDepthRight() const { return m_core.yt1 - m_core.yb1; }
  // Water depth above the base midpoint; -1.0 without a water level.
  double GetDepthWtoS() const { return m_core.hw; }
  double GetLeftX() const { return m_core.x0; }
  double GetRightX() const { return m_core.x1; }
  double GetLeftTopY() const { return m_core.yt0; }
  double GetLeftBottomY() const { return m_core.yb0; }
  double GetRightTopY() const { return m_core.yt1; }
  double GetRightBottomY() const { return m_core.yb1; }
  // Centre of gravity of the slice's weight.
  CDPoint TotalJuushin(const CCase* c, int mode) const;
  // True for a slice whose strength is back-analysed (types 0 and 1).
  int IsGyaku() const { return m_core.IsBackAnalysed() ? 1 : 0; }
  // Names of the strata the slice crosses, top down; the last holds the base.
  int GetTisoCount() const { return static_cast<int>(m_strata.size()); }
  std::string GetTisoName(int i) const;
  // Boring assigned to the slice (none are assigned: empty).
  std::string GetBoringName() const { return std::string(); }
  // The slice's reference point, or null when it has none.
  const CDPoint* GetRefPoint() const { return nullptr; }
  // Points of the left and right side, top down: point 0 on the ground,
  // then every stratum boundary strictly between ground and base.
  int GetPointCountLeft() const { return static_cast<int>(m_sideYs[0].size()); }
  int GetPointCountRight() const { return static_cast<int>(m_sideYs[1].size()); }
  CDPoint GetPointLeft(int j) const;
  CDPoint GetPointRight(int j) const;
  // Water elevation at the left and right side (-9e32 where there is none).
  void GetWaterLev(double* left, double* right) const;
  // Height of stratum k (as GetTisoName numbers them) at the left and the
  // right side: 0 where the stratum does not reach that side.
  double GetTisoHtLeft(int k) const;
  double GetTisoHtRight(int k) const;
  // Fills the side points, side heights, water elevations and m_bArc from
  // the bound case the slice was cut from.
  void FillSides(const qv::engine::BoundCase& bound, bool onArc);

  // The parts of the slice's soil for the detail table, top down: each
  // stratum the slice's middle crosses, split at the water line and at the
  // impounded-water reference level so that every part has one unit
  // weight.  Their weights add up to the slice's weight W as the slicer
  // computed it (same middle line, same unit weights).
  struct Part {
    std::string name;                        // stratum name
    std::string soilName;                    // soil name of the stratum
    double heightLeft = 0, heightRight = 0;  // thickness at the two sides
    double area = 0;                         // thickness at the middle × width
    double gamma = 0;   // γt above the water, γsat below, less γw below the reference level
    double weight = 0;  // gamma × area
    bool moist = true;  // above the water line
  };
  void FillParts(const qv::engine::BoundCase& bound);
  int GetPartCount() const { return static_cast<int>(m_parts.size()); }
  // Part k; k = -1 (or any k outside the parts) gives the whole slice for
  // the area and the weight.
  double GetArea(int k) const;
  double GetWeight(int k) const;
  double GetGanma(int k) const;
  const Part* GetPart(int k) const;
  bool IsMoist(int k) const;
  // The section's ground is a function of x, so no part hangs over.
  bool IsHang(int) const { return false; }
  // The surcharge force on the slice (loads and ponded water) and its
  // intensity per unit width.
  double GetWeightExtract() const { return m_core.q; }
  double GetLoad() const { return m_core.b > 0 ? m_core.q / m_core.b : 0.0; }

  const qv::engine::Slice& Core() const { return m_core; }
  qv::engine::Slice& Core() { return m_core; }
  // The result record, from the core slice's last calculation.
  const RESULTSLICE& GetResult() const { return m_result; }
  void UpdateResult();

  int m_nStrengthType = qv::engine::kStrengthStratum;
  std::vector<std::string> m_strata;
  std::vector<int> m_strataMaterial;  // material of each m_strata entry
  int m_bArc = 0;                     // nonzero: the base lies on an arc section

 private:
  qv::engine::Slice m_core;
  RESULTSLICE m_result;
  std::array<std::vector<double>, 2> m_sideYs;       // left, right
  std::array<std::vector<double>, 2> m_sideHeights;  // per m_strata entry
  std::array<double, 2> m_water{qv::kNoValue, qv::kNoValue};
  std::vector<Part> m_parts;
};

class CSliceList {
 public:
  CSliceList();
  ~CSliceList();
  CSliceList(const CSliceList&) = delete;
  CSliceList& operator=(const CSliceList&) = delete;

  // 0 when the case can be calculated (the slices are then built here),
  // 1 when the case is no specified-slip case (dropped silently), 2 to 8
  // the reasons the calculation command names.
  int CheckFsCalculatable(const CConditionList* list, const CCase* c);
  // The message the calculation command shows for a check code of 2 or
  // more (any other code: the general refusal), with the case name; a
  // reason (GetReason) follows on a line of its own.
  static std::string CheckMessage(int code, const std::string& caseName, const std::string& reason = {});
  // Why the last check or slicing gave its code (the stratum, value or
  // shape at fault), or why the last calculation on these slices left a
  // safety factor without value; empty when there is nothing to add.
  const std::string& GetReason() const { return m_strReason; }
  // Stratum values the calculation cannot use, among the strata the slices
  // cross (the soil of every column for the unit weights, the base for the
  // strength of sections that take the stratum's own): a negative unit
  // weight, a saturated unit weight of 0 or less, a negative cohesion, φ
  // outside 0 ≤ φ < 90.  One sentence naming the first such stratum and
  // value; empty when every value is usable.
  std::string BadValueReason() const;
  // Builds the slices of the case; 0 on success, else a check code as above.
  int SetSliceArray(const CConditionList* list, const CCase* c);
  // Builds the slices of an input already bound (a study's changed copy of
  // the case's section or slip surface); the case gives its crack settings.
  // 0 on success, 8 when the surface gives no slices (GetReason says why).
  int SetSliceArrayBound(const CCase* c, qv::engine::BoundCase bound);
  // How many slicings (SetSliceArray, SetSliceArrayBound) this process has
  // started: tests count the slicings of one print with it.
  static long SlicingCount();
  // Takes the slices of the mass built last (the Newmark moved arc: the
  // same columns turned about the centre) in place of its own, with their
  // sides and strata read where they now stand.  0 on success, 8 without
  // a mass built before or without slices.
  int AdoptMovedSlices(const CCase* c, const qv::engine::SliceSet& moved);
  // For the next SetSliceArrays: a repeated-arc case is sliced along the arc
  // its dialog has chosen (CCase::SetRepSlideFace), and the slices on the
  // marked strata (index among the active terrain's stratum polygons,
  // nonzero: marked) take the case's back-analysed strength, as the
  // back-analysis over repeated arcs treats them; their own c and φ may be
  // missing.
  void SetRepeatArc(std::vector<int> backStrata);

  int GetSize() const { return static_cast<int>(m_slices.size()); }
  CSlice* GetSlicePtr(int i);
  const CSlice* GetSlicePtr(int i) const;

  // Totals of the last calculation.
  double GetTotalL() const;
  double GetTotalA() const;
  double GetTotalT() const;
  double GetTotalTTe() const;
  double GetTotalS() const;
  double GetTotalSe() const;
  double GetTotalN() const;
  double GetTotalNNe() const;
  double GetTotalU() const;
  double GetTotalWidth() const;
  double GetTotalHight() const;
  // Bounding rectangle of the slices.
  void GetRect(double* xMin, double* yMax, double* xMax, double* yMin) const;
  // c and φ (degrees) of slice i; false (values untouched) out of range.
  bool GetCF(int i, double* c, double* phi) const;
  // The distinct (c, φ) pairs of the slices as (x = c, y = φ), in order.
  void GetCFaiKindList(Point2DArray& out) const;

  // Sections (intervals) of the slip surface, in x order.
  int GetKukanSize() const;
  bool GetKukanInfo(int k, int& first, int& last, CDPoint& start, CDPoint& end, bool& isArc, CArc& arc) const;
  // R/a of an arc section under the R/a correction; -9e32 otherwise.
  double GetKukanRa(int k) const;
  // True when slice i is the first of its section.
  bool IsGroupHead(int i) const;
  // True when the slope rises to the right (the mass slides to the left).
  bool IsRightUpper() const { return m_set.slidesLeft; }
  // Thickness of the sliding mass: the largest (hMax nonzero) or the mean
  // vertical depth of the slices.
  double GetH(int hMax) const;
  // The crack line (top, bottom) of a head crack; false without one.
  bool GetCrackCoordinates(double* x1, double* y1, double* x2, double* y2) const;
  // The strength every slice shares when none takes its stratum's own
  // (back-analysed, specified 1 or 2, given): a record owned by the list
  // whose two pairs (m_dC, m_dPhi and m_dRevC, m_dRevPhi) are that c and φ
  // (a strength of its own has no separate residual value), kind its
  // strength type (0, 1, 4, 5, 6).  Null, kind -1, otherwise.
  SCF* GetInfoSameSlideStrength(int& kind) const;

  // The slip surface between the slices' ends, for drawing (an empty shape
  // without slices).
  CSlideDrawObj GetSlideShape() const;

  // Draws the slices over the section: their sides and bases and, by the
  // display switches, their values as text above each slice (null: sides
  // and bases only).
  void Draw(qv::DC* dc, ViewInf* vi, const SHOWINFO* show = nullptr) const;

  // Refreshes the slices' result records from the core after a calculation.
  void UpdateResults();

  qv::engine::SliceSet& Core() { return m_set; }
  const qv::engine::SliceSet& Core() const { return m_set; }
  const qv::engine::BoundCase* Bound() const { return m_bound.get(); }
  qv::engine::SliceStatus LastStatus() const { return m_status; }

  // The regular slice width and its switch (site-wide settings).
  static double m_regDist;
  static int m_bEnRegDist;
  // Why `width` cannot be the regular slice width ("スライス最大幅"): below
  // the narrowest one the calculations take, or not a number.  Empty when
  // it can.
  static std::string WidthProblem(double width);

  // Values the engine keeps with the list after a calculation.
  double m_dF0 = 1.0;                  // Janbu's correction factor f0
  double m_dBackValue = qv::kNoValue;  // back-analysis: the assumed factor used
  double m_dBackSum1 = qv::kNoValue;   // back-analysis: Fa·ΣT − ΣS(known), the resistance to find
  double m_dBackSum2 = qv::kNoValue;   // back-analysis: ΣS of the slices of known strength
  // Head-end terms of the Janbu methods (lib/engine/head_terms.h): the
  // water thrust in the crack or collapse zone (-9e32 without a crack), the
  // collapse zone's active earth pressure, its seismic increase and the
  // active earth pressure coefficient.
  double m_dEndTerm1 = qv::kNoValue;
  double m_dEndTerm2 = 0.0;
  double m_dEndTerm3 = 0.0;
  double m_dEndCoef = 0.0;
  double m_dWidthTerm = 0.0;   // width of the crack range
  double m_dLengthTerm = 0.0;  // base length of the crack range
  double m_dEndWeight = 0.0;   // weight of the crack range (loads included)
  bool m_bCrack = false;
  int m_nCrackFirst = -1, m_nCrackLast = -1;
  // R/a correction: partial sums over the first arc, the straight section
  // and the second arc; the two arc centres; the feet of their
  // perpendiculars on the straight section's line.
  std::array<double, 3> m_dRaS{}, m_dRaSe{}, m_dRaT{}, m_dRaTe{};
  std::array<double, 2> m_dRaX{}, m_dRaY{};
  CDPoint m_ptRa1, m_ptRa2;

 private:
  friend class CCalcDriver;
  void Reset();
  void MarkBackStrata();
  void FillCrackRange(const CCase& c);
  int SliceBound(const CCase* c, qv::engine::BoundCase bound);
  void WrapSlices();

  std::unique_ptr<qv::engine::BoundCase> m_bound;
  qv::engine::SliceSet m_set;
  std::vector<CSlice> m_slices;
  std::vector<std::string> m_materialNames;
  std::vector<char> m_crossed;  // per material: some slice's column holds it
  std::string m_strReason;
  qv::engine::SliceStatus m_status = qv::engine::SliceStatus::kBadSurface;
  mutable std::unique_ptr<SCF> m_sameStrength;
  std::unique_ptr<qv::engine::RepeatArcOptions> m_repeat;
};
