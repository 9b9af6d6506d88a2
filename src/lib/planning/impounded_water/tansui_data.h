#pragma once
// The impounded-water calculation, one model for the specified slip
// surface (countermeasure mode 5) and the search over repeated arcs: its
// conditions and the result of every water level.
//
// CTansui is one water level (a result row) of a rising or a falling
// reservoir: the elevation the reservoir stands at, for a falling one the
// elevation it fell from and the residual pore-pressure ratio, and after a
// calculation either the level's result mesh (one result per trial arc)
// with its deciding arcs, or the values of the specified slip surface.
// CTansuiData holds the two lists of levels, the method (impounded type
// 0-5), the base settings, the five characteristic levels the rows are made
// from, the residual water, the print items of kind 7, and how a level's
// water in the slope is made (docs/planning-designs.md, "Impounded water").

#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/sitemodel/shape.h"

class CArchive;
class CCase;
class CSliceList;
class CConditionList;
class CSpWaterLevel;
class CShape;

class CTansui {
 public:
  CTansui() = default;
  CTansui(const CTansui& o);
  CTansui& operator=(const CTansui& o);

  // Elevation of the reservoir (m).
  double m_dLevel = qv::kNoValue;
  // The elevation a falling reservoir fell from (the level itself for a
  // rising one): the "second level value" the details case takes.
  double m_dLevel2 = qv::kNoValue;
  // Residual pore-pressure ratio of a falling reservoir, in percent.
  double m_dRatio = qv::kNoValue;
  // The row prints its stability sections (kind 7).
  int m_bPrint = 1;

  // Results: least normal Fs and largest normal Pr, their seismic
  // counterparts, and the indices (into the mesh's results) of the arcs
  // that give them (-1 none).
  double m_dMinFs = qv::kNoValue, m_dMaxPr = qv::kNoValue;
  double m_dMinFsE = qv::kNoValue, m_dMaxPrE = qv::kNoValue;
  int m_nMinFs = -1, m_nMaxPr = -1, m_nMinFsE = -1, m_nMaxPrE = -1;

  bool HasResult() const { return m_pMesh != nullptr; }
  // A result of either calculation: the arc search's mesh, or the values
  // of the specified slip surface (m_bCalculated).
  bool IsCalculated() const { return HasResult() || m_bCalculated; }
  int m_bCalculated = 0;
  CRepMesh* GetResultMesh() const { return m_pMesh.get(); }
  // Takes the mesh of the level's search and its extremes.
  void SetResultMesh(std::unique_ptr<CRepMesh> mesh);
  void ClearResult();
  // The extremes and their indices within the given results (the order an
  // arc list shows): the indices then name positions in `results`.
  void SetFsPr(const CRepResultArray* results);

  // Both values of the level given (the ratio only for a falling one).
  bool IsComplete(bool falling) const;

  // Conditions, and the result mesh when present.
  void Serialize(CArchive& ar);

  friend bool operator==(const CTansui& a, const CTansui& b);

 private:
  std::unique_ptr<CRepMesh> m_pMesh;
};

class CTansuiData {
 public:
  // Most levels of one direction.
  static constexpr int kMaxLevels = 50;

  std::vector<CTansui>& GetArrayUp() { return m_up; }
  std::vector<CTansui>& GetArrayDown() { return m_down; }
  const std::vector<CTansui>& GetArrayUp() const { return m_up; }
  const std::vector<CTansui>& GetArrayDown() const { return m_down; }
  std::vector<CTansui>& GetArray(int direction) { return direction == 1 ? m_down : m_up; }
  const std::vector<CTansui>& GetArray(int direction) const { return direction == 1 ? m_down : m_up; }

  int IsQuake() const { return m_bQuake; }

  struct Base {
    double plannedFsN = qv::kNoValue;  // planned normal safety factor
    double plannedFsE = qv::kNoValue;  // planned seismic safety factor
    // Seismic coefficients of the rising and of the falling rows (blank:
    // the case's own).
    double khUp = qv::kNoValue, khDown = qv::kNoValue;
    // Reference-water-surface methods: the least normal safety factor of
    // the rows and the reservoir level that gives it (set by a calculation).
    double refFs = qv::kNoValue, refLevel = qv::kNoValue;
    // The falling rows take each stratum's residual ratio ("地層別 残留率")
    // in place of the common one.
    int perStratum = 0;
    friend bool operator==(const Base&, const Base&) = default;
  };
  // One of the five characteristic water levels (highest, A, B, C,
  // lowest): docs/planning-designs.md, "Impounded water", gives the values
  // and marks and the rows they make (MakeLevelRows).
  struct LevelRecord {
    double elevation = qv::kNoValue;
    double from = qv::kNoValue;   // second value: the falling row's start (blank: the highest level)
    double step = qv::kNoValue;   // third value: step of intermediate levels down to the next record
    double ratio = qv::kNoValue;  // fourth value: residual ratio of falls starting here (fraction)
    int rise = 0;                 // first mark: a rising row at the level
    int fall = 0;                 // second mark: a falling row to the level
    int between = 0;              // third mark: intermediate levels from the record above
    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
  };
  static constexpr int kLevelCount = 5;
  // The records' names, highest first.
  static constexpr const char* kLevelNames[kLevelCount] = {"最高水位", "A水位", "B水位", "C水位", "最低水位"};
  // A drawn residual water line (name and points, ascending x).
  struct ResidualLine {
    std::string name;
    std::vector<CDPoint> points;
    friend bool operator==(const ResidualLine& a, const ResidualLine& b) {
      if (a.name != b.name || a.points.size() != b.points.size()) return false;
      for (std::size_t i = 0; i < a.points.size(); ++i)
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
      return true;
    }
  };
  Base& GetTansuiBase() { return m_base; }
  const Base& GetTansuiBase() const { return m_base; }

  // Method index: the impounded type 0-5 of calculation type 1.
  int m_nMethod = 0;
  int m_bQuake = 0;
  bool IsTansuiStandardWater() const { return m_nMethod >= 0 && m_nMethod <= 5 && m_nMethod % 2 == 0; }
  bool IsTansuiFilldam() const { return m_nMethod >= 0 && m_nMethod <= 5 && m_nMethod % 2 == 1; }

  // ---- the water model (docs/planning-designs.md, "Impounded water") ----
  LevelRecord m_levels[kLevelCount];
  // 1: the falling water is given by the drawn residual lines; otherwise
  // by the residual ratio.
  int m_nResidualMode = 0;
  // The common residual ratio (fraction) and the scale of the second drawn
  // line; above 1 or blank: the line as drawn.
  double m_dRatio[2] = {qv::kNoValue, qv::kNoValue};
  ResidualLine m_residual[2];
  // Expands the five records into the rising and falling rows (results
  // cleared); false with the message naming the field at fault.
  bool MakeLevelRows(std::string* message);
  // The residual ratio (fraction) of a falling row from `from`: the fourth
  // value of the record standing at `from`, else the common ratio.
  double RatioFrom(double from) const;

  // ---- printing (kind 7): items 0-11 of the print group and which rows
  // print their stability sections ----
  int m_print[12] = {0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
  int IsPrint(int item) const { return item >= 0 && item < 12 ? m_print[item] : 0; }
  int GetArrayUpNum() const { return static_cast<int>(m_up.size()); }
  int GetArrayDownNum() const { return static_cast<int>(m_down.size()); }
  // Fills `out` with the case of row j and answers 1 when that row is to
  // print (it has a result and its print mark); `rising` tells its
  // direction.
  int GetPrintCaseUp(int j, CCase* out, bool* rising) const { return GetPrintCase(j, out, false, rising); }
  int GetPrintCaseDown(int j, CCase* out, bool* rising) const { return GetPrintCase(j, out, true, rising); }
  int GetPrintCase(int j, CCase* out, bool falling, bool* rising) const;
  // The slices of a row's case: the case holds the level's fields and its
  // water, so the ordinary slicing gives them.  0 on success.
  int CreatePeculiarData(bool rising, CSliceList& slices, std::vector<void*>* data, CCase* c,
                         const CConditionList* list) const;

  // The case of one level, for the details: the case the calculation ran
  // on with the level's impounded-water fields.  False for a level index
  // out of range or before a calculation.
  bool GetResultCase(int level, CCase* out, bool falling) const;
  // Writes the level's impounded-water fields into a case: calculation
  // type 1 with the method, the reservoir's levels and state (1 rising, 2
  // falling), the seismic switch and the planned safety factors.  For a
  // falling level given by its residual ratio (fall method 0) the case
  // also gets the residual water line as its calculation water level.
  void ApplyLevel(const CTansui& level, bool falling, CCase* c) const {
    ApplyLevel(level, falling, c, m_pList, m_nFallMethod);
  }
  // The same on the site `list` with the falling water given by
  // `fallMethod` (the owner's, see m_nFallMethod): the form whoever holds
  // the data uses, so search, print and drawing take one water.
  void ApplyLevel(const CTansui& level, bool falling, CCase* c, const CConditionList* list,
                  int fallMethod) const;
  // The water in the slope at a level (null: the case's own water level).
  std::shared_ptr<CSpWaterLevel> LevelWater(const CTansui& level, bool falling, const CCase& c,
                                            const CConditionList* list) const {
    return LevelWater(level, falling, c, list, m_nFallMethod);
  }
  std::shared_ptr<CSpWaterLevel> LevelWater(const CTansui& level, bool falling, const CCase& c,
                                            const CConditionList* list, int fallMethod) const;

  bool HasResult() const;
  void ClearResult();
  // The reference-water-surface methods: the least normal factor of the
  // rows and its level into the base settings (blank for the others).
  void SetReferenceLevel();
  // The first problem of the conditions ("" none).
  std::string CheckConditions() const;

  // Layout 1: method to the levels; layout 2 adds the water model, the
  // print switches and the base settings after them.
  void Serialize(CArchive& ar, int layout = 2);

  friend bool operator==(const CTansuiData& a, const CTansuiData& b);

  // Set by the impounded-water arc for the calculation and the details:
  // the falling reservoir's way of giving its residual pore pressure, the
  // case copy the levels are calculated on and its site.
  int m_nFallMethod = 0;
  const CCase* m_pCase = nullptr;
  const CConditionList* m_pList = nullptr;

 private:
  std::vector<CTansui> m_up, m_down;
  Base m_base;
};

// The method's display name ("Fellenius法 - 基準水面法", ...), "" for an
// index outside 0-5.
std::string TansuiMethodName(int method);
// The falling reservoir's way of giving its residual pore pressure:
// 0 "残留間隙水圧の残留率を設定", 1 "残留水位ラインを設定", else "".
std::string TansuiFallMethodName(int value);
