#pragma once
// CRepMesh: the result mesh of one repeated circular-arc search: one
// CRepMeshPoint per trial arc in the order the arcs were tried, the centre
// nodes they belong to, the deciding arcs, the typical arcs and the
// contour of the least safety factor over the centre grid.

#include <vector>

#include "lib/engine/repeat/rep_mesh_point.h"

class CArchive;
class CRepeateKey;

// The results an arc dialog shows, in the order it shows them; the
// pointers point into the arc case's mesh.
using CRepResultArray = std::vector<CRepMeshPoint*>;

class CRepMesh {
 public:
  CRepMesh() = default;
  CRepMesh(const CRepMesh& o);
  CRepMesh& operator=(const CRepMesh& o);
  // A move keeps the points where they are (a selection stays valid) and
  // leaves an empty mesh behind.
  CRepMesh(CRepMesh&& o) noexcept;
  CRepMesh& operator=(CRepMesh&& o) noexcept;

  // Sorts the results by a result-value id: flag false ascending (for key 4
  // the least safety factor first), true descending.  Undefined values go
  // last either way; equal values keep the order of the trials, so a sort
  // is the same on every run.
  static void SortSerial(CRepResultArray* results, int key, bool flag);
  // Contour lines of the least normal safety factor of each centre node
  // over the centre grid, at the key's interval (none for a mesh whose
  // centres do not form a grid, or with the key's contour off).
  void CreateContour(const CRepeateKey* key);
  // The typical arcs drawn with the mesh: among the results that pass the
  // key's filters, the least normal Fs, the largest normal Pr and, with
  // seismic results, their seismic counterparts.
  void MovTypicalFromResarray(const CRepeateKey* key);
  // Finds the deciding arcs over all results (ties: the first tried).
  void FindExtremes();

  int GetSize() const { return static_cast<int>(m_points.size()); }
  CRepMeshPoint* GetAt(int i) { return i >= 0 && i < GetSize() ? &m_points[i] : nullptr; }
  const CRepMeshPoint* GetAt(int i) const { return i >= 0 && i < GetSize() ? &m_points[i] : nullptr; }
  CRepMeshPoint* GetMinFs() { return GetAt(m_nMinFs); }
  CRepMeshPoint* GetMaxPr() { return GetAt(m_nMaxPr); }
  int ValidCount() const;

  void Serialize(CArchive& ar);

  struct ContourSegment {
    double level = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const ContourSegment&, const ContourSegment&) = default;
  };
  // The quantity a contour follows: the least normal safety factor of each
  // centre node (at the key's interval), or its largest normal restraint
  // force (at a round interval that gives at most the key's count of
  // levels over the range of the values).
  enum class ContourOf { kFs, kPr };
  // The contour lines CreateContour keeps (of Fs), whatever the key's
  // contour switch (for a drawing that shows the contour of a mesh kept
  // without), or those of the restraint force.
  std::vector<ContourSegment> ContourSegments(const CRepeateKey* key, ContourOf of = ContourOf::kFs) const;
  // The interval of a restraint-force contour over values from `lo` to
  // `hi`: 1, 2 or 5 times a power of ten, the least that gives at most
  // `levels` levels.
  static double RoundContourStep(double lo, double hi, int levels);

  RepMeshPoints m_points;
  // Centre nodes: their coordinates; with a grid, node = row · cols + col
  // (rows along y).
  std::vector<double> m_nodeX, m_nodeY;
  int m_nCols = 0, m_nRows = 0;
  bool m_bGrid = false;
  int m_nSetType = 0;  // way of giving the centre range of the arc set searched
  // The arc the view highlights.
  CRepMeshPoint* m_pSelect = nullptr;
  int m_nSelect = -1;
  // Deciding arcs over all results (indices into m_points, -1 none).
  int m_nMinFs = -1, m_nMaxPr = -1, m_nMinFsE = -1, m_nMaxPrE = -1;
  std::vector<int> m_typical;
  std::vector<ContourSegment> m_contour;
};
