#pragma once
// The common terrain-data XML file shared with sibling programs: a site's
// heading, range and grid, and its features (terrain, natural ground,
// stratum lines, stratum polygons with soil values, slip surface, water
// level, loads), each a named, coloured list of vertex references into one
// vertex table.  docs/common-terrain-xml.md gives the layout.
//
// CHCmnStructure is the whole file, CHCmnFeature one element, CHCmnShape one
// vertex reference of a feature (with a slip surface's style, strength type
// and arc), CHCmnVertex one point of the table.  Numbers are written in
// their shortest exact form, so a value read back is the value written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/safe_save.h"
#include "lib/base/sentinel.h"

class CHCmnVertex {
 public:
  CHCmnVertex() = default;
  CHCmnVertex(int num, double x, double y) : m_num(num), m_x(x), m_y(y) {}
  int GetNum() const { return m_num; }
  double GetX() const { return m_x; }
  double GetY() const { return m_y; }

 private:
  int m_num = -1;
  double m_x = 0.0;
  double m_y = 0.0;
};

class CHCmnShape {
 public:
  // The point before the vertex table is made (CHCmnStructure::MakeVertex
  // turns it into a vertex number).
  void SetVertexXY(double x, double y);
  double GetX() const { return m_x; }
  double GetY() const { return m_y; }
  void SetVertexNum(int n) { m_vertex = n; }
  int GetVertexNum() const { return m_vertex; }
  // Slip-surface section style and strength type; -1: not given.
  void SetType(int style, int strength);
  void GetType(int* style, int* strength) const;
  // Centre and radius of a single-arc slip surface; -9e32: not given.
  void SetArc(double x, double y, double r);
  void GetArc(double* x, double* y, double* r) const;
  bool HasArc() const;

 private:
  double m_x = qv::kNoValue;
  double m_y = qv::kNoValue;
  int m_vertex = -1;
  int m_style = -1;
  int m_strength = -1;
  double m_arc[3] = {qv::kNoValue, qv::kNoValue, qv::kNoValue};
};

class CHCmnFeature {
 public:
  // The kinds as the file names them.
  static constexpr const char* kGround = "ground";
  static constexpr const char* kGroundHara = "natural-ground";
  static constexpr const char* kStratumLine = "stratum-line";
  static constexpr const char* kStratumPolygon = "stratum-polygon";
  static constexpr const char* kSlide = "slip-surface";
  static constexpr const char* kWater = "water-level";
  static constexpr const char* kLoadDist = "load";

  // Colours are 0x00BBGGRR.
  void SetGround(const std::string& name, std::uint32_t colour);
  void SetGroundHara(const std::string& name, std::uint32_t colour);
  void SetStratumLine(const std::string& name, std::uint32_t colour);
  // reserved is not used (0).
  void SetStratumPolygon(const std::string& name, int reserved, std::uint32_t colour);
  // Unit weights γt and γsat, cohesion c and friction angle φ.
  void SetStratumProp(double gammaT, double gammaSat, double c, double phi);
  void SetSlide(const std::string& name, std::uint32_t colour);
  // gammaW: unit weight of water.
  void SetWater(const std::string& name, std::uint32_t colour, double gammaW);
  void SetLoad(const std::string& name, std::uint32_t colour);
  // Action range x from, x to and the load values at either end.
  void SetLoadDist(double xFrom, double xTo, double q1, double q2);
  // The fill-layer flag of a stratum polygon for the deformation hand-over
  // (-1: not given, 0 not a fill layer, 1 a fill layer).
  void SetFillLayer(int flag) { m_fill = flag < 0 ? -1 : (flag ? 1 : 0); }
  int GetFillLayer() const { return m_fill; }
  // Any kind, as read from a file (unknown kinds stay as they are).
  void Set(const std::string& kind, const std::string& name, std::uint32_t colour);

  bool IsGround() const { return m_kind == kGround; }
  bool IsGroundHara() const { return m_kind == kGroundHara; }
  bool IsStratumLine() const { return m_kind == kStratumLine; }
  bool IsStratumPolygon() const { return m_kind == kStratumPolygon; }
  bool IsSlide() const { return m_kind == kSlide; }
  bool IsWater() const { return m_kind == kWater; }
  bool IsLoadDist() const { return m_kind == kLoadDist; }
  const std::string& GetKind() const { return m_kind; }
  const std::string& GetName() const { return m_name; }
  std::uint32_t GetColor() const { return m_colour; }
  // The feature's values in the order of its setter (-9e32 beyond them).
  double GetValue(int i) const;
  int GetValueSize() const { return static_cast<int>(m_values.size()); }
  void SetValues(std::vector<double> values) { m_values = std::move(values); }
  // Where the feature stood in the file it was read from (0: not read).
  int GetLine() const { return m_line; }
  void SetLine(int line) { m_line = line; }

  void AddShape(const CHCmnShape& s) { m_shapes.push_back(s); }
  int GetShapeSize() const { return static_cast<int>(m_shapes.size()); }
  CHCmnShape* GetShape(int i);
  const CHCmnShape* GetShape(int i) const;

 private:
  std::string m_kind;
  std::string m_name;
  std::uint32_t m_colour = 0;
  std::vector<double> m_values;
  std::vector<CHCmnShape> m_shapes;
  int m_line = 0;
  int m_fill = -1;
};

class CHCmnStructure {
 public:
  // The layout version this program writes and the newest it reads.
  static constexpr int kLayoutVersion = 1;

  void SetApp(const std::string& name, const std::string& version, const std::string& options);
  void GetApp(std::string* name, std::string* version, std::string* options) const;
  void SetSite(const std::string& site, const std::string& line, const std::string& remarks);
  void GetSite(std::string* site, std::string* line, std::string* remarks) const;
  void SetSiteArea(double left, double right, double bottom, double top);
  void GetSiteArea(double* left, double* right, double* bottom, double* top) const;
  void SetSiteGrid(double a, double b, double c, double d);
  void GetSiteGrid(double* a, double* b, double* c, double* d) const;

  // Takes the feature once its shapes are in.
  void AddNewFeature(std::unique_ptr<CHCmnFeature> f);
  int GetFeatureSize() const { return static_cast<int>(m_features.size()); }
  const CHCmnFeature* GetFeature(int i) const;

  // Builds the vertex table from the shapes' points (equal points share a
  // vertex) and gives every shape its vertex number.
  void MakeVertex();
  // The vertex of the number, or null.
  const CHCmnVertex* GetAtVertex(int num) const;
  int GetVertexSize() const { return static_cast<int>(m_vertices.size()); }

  // ---- file ----
  std::string ToText() const;
  // Writes to path (through a temporary file renamed into place, as
  // qv::SafeSave does; a read-only file only with ReadOnlyFile::Replace);
  // false and the reason in *error when it cannot.
  bool WriteXMLDirect(const std::string& path, std::string* error = nullptr,
                      qv::ReadOnlyFile readOnly = qv::ReadOnlyFile::Refuse) const;
  // Reads the file into this structure.  On failure the structure is left
  // unchanged and *error names the file, the line and the element.
  bool ReadXMLDirect(const std::string& path, std::string* error = nullptr);
  // The same from text; fileName only names the source in messages.
  bool Parse(const std::string& text, const std::string& fileName, std::string* error = nullptr);

  // ---- with the user's file dialogs ----
  // The shell installs the dialogs: ask for a path to save (save true) or
  // to open, starting in folder; "" when cancelled.  Errors are shown
  // through the reporter.
  using FileDialog = std::function<std::string(const std::string& folder, bool save)>;
  using Reporter = std::function<void(const std::string& message)>;
  static void SetFileDialog(FileDialog dialog);
  static void SetErrorReporter(Reporter reporter);
  // The installed dialog's answer ("" when cancelled or none installed).
  static std::string ChooseFile(const std::string& folder, bool save);
  // The save dialog, then the write; false when cancelled or not written.
  bool WriteXML(const std::string& folder) const;
  // The open dialog, then the read; false when cancelled or unreadable.
  bool ReadXML(const std::string& folder);

 private:
  std::string m_appName, m_appVersion, m_appOptions;
  std::string m_site, m_line, m_remarks;
  double m_area[4] = {0, 0, 0, 0};
  double m_grid[4] = {0, 0, 0, 0};
  std::vector<std::unique_ptr<CHCmnFeature>> m_features;
  std::vector<CHCmnVertex> m_vertices;
};
