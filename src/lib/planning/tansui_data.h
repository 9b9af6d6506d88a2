#pragma once
// The impounded-water calculation over repeated arcs: its conditions and
// the result of every water level.
//
// CTansui is one water level of a rising or a falling reservoir: the
// elevation the reservoir stands at, for a falling one the elevation it
// fell from and the residual pore-pressure ratio, and after a calculation
// the level's result mesh (one result per trial arc) with its deciding
// arcs.  CTansuiData holds the two lists of levels, the method (impounded
// type 0-5), whether the seismic state is calculated and the planned
// safety factors.

#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/engine/repeat/rep_mesh.h"

class CArchive;
class CCase;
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

  // Results: least normal Fs and largest normal Pr, their seismic
  // counterparts, and the indices (into the mesh's results) of the arcs
  // that give them (-1 none).
  double m_dMinFs = qv::kNoValue, m_dMaxPr = qv::kNoValue;
  double m_dMinFsE = qv::kNoValue, m_dMaxPrE = qv::kNoValue;
  int m_nMinFs = -1, m_nMaxPr = -1, m_nMinFsE = -1, m_nMaxPrE = -1;

  bool HasResult() const { return m_pMesh != nullptr; }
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
    friend bool operator==(const Base&, const Base&) = default;
  };
  Base& GetTansuiBase() { return m_base; }
  const Base& GetTansuiBase() const { return m_base; }

  // Method index: the impounded type 0-5 of calculation type 1.
  int m_nMethod = 0;
  int m_bQuake = 0;

  // The case of one level, for the details: the case the calculation ran
  // on with the level's impounded-water fields.  False for a level index
  // out of range or before a calculation.
  bool GetResultCase(int level, CCase* out, bool falling) const;
  // Writes the level's impounded-water fields into a case: calculation
  // type 1 with the method, the reservoir's levels and state (1 rising, 2
  // falling), the seismic switch and the planned safety factors.  For a
  // falling level given by its residual ratio (fall method 0) the case
  // also gets the residual water line as its calculation water level.
  void ApplyLevel(const CTansui& level, bool falling, CCase* c) const;

  bool HasResult() const;
  void ClearResult();
  // The first problem of the conditions ("" none).
  std::string CheckConditions() const;

  void Serialize(CArchive& ar);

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

// The residual water line of a reservoir fallen from `from` to `to` with
// the residual pore-pressure ratio `percent`: the water stands at
// to + percent/100 · (from − to) inside the slope, at the ground where the
// ground is lower, and never below the reservoir (`to`).  Follows the
// terrain's x range; null without a terrain of two points.
std::shared_ptr<CSpWaterLevel> ResidualWaterLine(const CShape* terrain, double from, double to, double percent);
