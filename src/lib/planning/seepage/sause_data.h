#pragma once
// The seepage-flow analysis as the countermeasure object keeps it (modes 16
// and 17): the settings the dialog edits, the stage table, the drainage
// layers, the observation points, the result row and the stability result
// of every output step, and the nodal heads of every step.  The strata's
// own hydraulic values live in the site's property records:
//   15, 16, 17  kx, ky (m/s) and Ss (1/m);  21, 22  θs, θr (%);
//   curves 0, 1 (kind 0): Se(s) and kr(Se); curves 2, 3 (kind 1): kr(s)
//   and Se(s), s the suction head (m).
// The characteristic selector picks the kind every stratum and drainage
// layer uses.  docs/seepage.md states the roles.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/seepage/seep_picture.h"
#include "lib/sitemodel/stratum.h"

class CArcCase;
class CArchive;
class CCase;
class CConditionList;

// A row of the stage table (the six-value records): from start to end (s),
// results every Δt (s), rain (mm/h) on the ground, and the water levels at
// the left and the right end (m; -9e32: that end takes no water).
struct CSauseStage {
  double m_dStart = qv::kNoValue, m_dEnd = qv::kNoValue, m_dDt = qv::kNoValue;
  double m_dRain = 0.0;
  double m_dLeft = qv::kNoValue, m_dRight = qv::kNoValue;
  double Value(int i) const;  // the six values in this order
  friend bool operator==(const CSauseStage&, const CSauseStage&) = default;
};

// A preset face of the ground: the part of the ground between x1 and x2
// (y1, y2 their elevations, for the report) and a remark.
struct CSauseFace {
  double m_dX1 = qv::kNoValue, m_dY1 = qv::kNoValue, m_dX2 = qv::kNoValue, m_dY2 = qv::kNoValue;
  std::string m_strText;
  friend bool operator==(const CSauseFace&, const CSauseFace&) = default;
};

// An observation point (the point records): the step list shows its
// pressure head.
struct CSausePoint {
  double m_dX = qv::kNoValue, m_dY = qv::kNoValue;
  friend bool operator==(const CSausePoint&, const CSausePoint&) = default;
};

// A drainage layer: a band of soil from (x1, y1) to (x2, y2) of the given
// thickness, centred on that segment, with its own property record (name,
// second name, characteristic name, kx, ky, Ss as values 15-17 and the
// characteristic curves) and its water contents θs, θr (%).
struct CSauseDrain {
  CStratumProp m_prop;
  int m_bUse = 1;  // the layer takes part in the analysis
  std::array<double, 5> m_dBand{qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue};
  std::array<double, 2> m_dTheta{qv::kNoValue, qv::kNoValue};  // θs, θr (%)
};

// One output step (a result row): its time (s), the rain then (mm/h), the
// flows (first: inflow, second: outflow; per metre of section, as a rate
// in the driver's unit or, unit 0, the volume since the start), the
// pressure head at each observation point (m, -9e32 outside the mesh) and
// the total head at each mesh node.
struct CSauseRow {
  double m_dTime = 0.0;
  double m_dRain = 0.0;
  double m_dFlow1 = qv::kNoValue, m_dFlow2 = qv::kNoValue;
  std::vector<double> m_dObsHead;
  std::vector<double> m_dHead;
};

// The stability result of one output step: the specified slip's safety
// factors, or the repeated-arc search with its least-Fs arc as the
// accepted arc.  The search mesh itself is not kept in the data file; it is
// recomputed from the step's heads when the repeated-arc print needs it.
class CSauseResultSuii {
 public:
  double m_dFsN = qv::kNoValue, m_dFsE = qv::kNoValue;
  std::string m_strReason;  // why a factor is missing ("" when computed)

  // The accepted arc of the step's search; null for a specified slip or a
  // search without a valid arc.
  const CRepMeshPoint* GetAcceptData() const { return m_bAccept ? &m_accept : nullptr; }
  void SetAcceptData(const CRepMeshPoint* p);

  // The step's search mesh while it is held (after a search or a recompute).
  CRepMesh* GetResultMesh() const { return m_pMesh.get(); }
  void SetResultMesh(std::unique_ptr<CRepMesh> mesh) { m_pMesh = std::move(mesh); }

 private:
  int m_bAccept = 0;
  CRepMeshPoint m_accept;
  std::unique_ptr<CRepMesh> m_pMesh;
};

// The seepage driver: everything one seepage analysis keeps.
class CSauseDriver {
 public:
  static constexpr int kLayout = 1;
  enum FlowUnit : int { kVolume = 0, kPerMinute = 1, kPerHour = 2, kPerDay = 3 };
  enum Print : int { kPrintResult = 0, kPrintCondition = 1, kPrintList = 2, kPrintGraph = 3 };

  // ---- the case ----
  CCase* m_pCase = nullptr;  // the seepage case (bound by name after a read)
  std::string m_strCaseName;
  CConditionList* m_pList = nullptr;  // the site model of the run (not stored)
  CArcCase* m_pArcCase = nullptr;     // the case's repeated-arc state (not stored)

  // ---- settings ----
  int m_nKind = 0;  // 1 steady flow, else unsteady
  int IsTeijouKeisan() const { return m_nKind == 1 ? 1 : 0; }
  double m_dMeshSize = 1.0;             // element width (m)
  int m_nFlowUnit = kPerDay;            // FlowUnit
  int m_nCharSelector = 0;              // characteristic kind k: curves 2k and 2k+1
  int m_nFaceSetting = 0;               // 1: the two face lists apply
  std::vector<CSauseFace> m_faces[2];   // first: no infiltration, second: no seepage
  std::string m_strCaption;             // the analysis caption
  int m_bFixLeft = 1, m_bFixRight = 1;  // the water level fixed at its end points
  std::vector<CSauseStage> m_stages;    // stage table (unsteady; a steady run takes row 0's levels and rain)
  std::vector<CSausePoint> m_points;    // observation points
  std::vector<std::unique_ptr<CSauseDrain>> m_drains;
  int m_nSeismic = 0;                       // the shown safety factors are the seismic ones
  std::array<int, 4> m_nPrint{1, 1, 1, 1};  // result, conditions, list, graphs

  // ---- results ----
  std::vector<CSauseRow> m_rows;                             // one per output step
  std::vector<std::unique_ptr<CSauseResultSuii>> m_results;  // parallel to the rows
  int m_nSelected = 0;                                       // the selected step
  int m_nMeshNodes = 0;                                      // nodes of the mesh the heads belong to
  std::string m_strRunMessage;                               // how the last run ended (a stop names the time)

  // ---- display (not stored) ----
  qv::engine::seepage::SeepShowMesh m_showMesh;  // mesh lines, node and element numbers
  int m_nResultDisplay = 1;                      // 1: pictures show the selected step's heads
  void GetShowMesh(int& mesh, int& nodes, int& elements) const;
  void SetShowMesh(int mesh, int nodes, int elements);

  CSauseDriver() = default;
  CSauseDriver(const CSauseDriver& o);
  CSauseDriver& operator=(const CSauseDriver& o);
  CSauseDriver(CSauseDriver&&) = default;
  CSauseDriver& operator=(CSauseDriver&&) = default;

  bool HasResult() const { return !m_rows.empty(); }
  void ClearResult();
  // The selected step's row and result, null when the index is out of range.
  const CSauseRow* SelectedRow() const;
  const CSauseResultSuii* SelectedResult() const;
  int GetCharKind() const { return m_nCharSelector; }
  // Drainage layers that take part.
  bool AnyDrainInUse() const;

  // The record as the data file keeps it (the countermeasure section's
  // bytes of mode 16); FromBytes throws qv::ArchiveError on damaged bytes
  // and leaves the driver unchanged then.  The case comes back by name.
  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);
  void Io(CArchive& ar);
};
