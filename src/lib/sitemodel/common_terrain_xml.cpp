/*
 * Holds the terrain data between the site model and its XML text. Features carry a kind, a name, a
 * colour and a plain list of values, and their points refer by number to one vertex table shared
 * by all features. For writing, the features are filled and handed over first, MakeVertex then
 * builds the table and numbers the points, and ToText writes both as they stand. A point added or
 * moved after MakeVertex needs another call before the text is made.
 */
#include "lib/sitemodel/common_terrain_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

#include "lib/sitemodel/xml_node.h"

// ---- CHCmnShape ----

void CHCmnShape::SetVertexXY(double x, double y) {
  m_x = x;
  m_y = y;
}

void CHCmnShape::SetType(int style, int strength) {
  m_style = style;
  m_strength = strength;
}

// Each pointer may be null when the caller does not want that value; GetArc, GetApp and GetSite
// work the same way.
void CHCmnShape::GetType(int* style, int* strength) const {
  if (style) *style = m_style;
  if (strength) *strength = m_strength;
}

void CHCmnShape::SetArc(double x, double y, double r) {
  m_arc[0] = x;
  m_arc[1] = y;
  m_arc[2] = r;
}

void CHCmnShape::GetArc(double* x, double* y, double* r) const {
  if (x) *x = m_arc[0];
  if (y) *y = m_arc[1];
  if (r) *r = m_arc[2];
}

// One valid number is enough, so an arc given only in part still counts and its other numbers stay
// invalid.
bool CHCmnShape::HasArc() const {
  return std::any_of(std::begin(m_arc), std::end(m_arc), [](double v) { return isvalids(v); });
}

// ---- CHCmnFeature ----

void CHCmnFeature::Set(const std::string& kind, const std::string& name, std::uint32_t colour) {
  m_kind = kind;
  m_name = name;
  // Clears the top byte, leaving the 0x00BBGGRR form that ColourText takes apart.
  m_colour = colour & 0x00FFFFFFu;
}

void CHCmnFeature::SetGround(const std::string& n, std::uint32_t c) { Set(kGround, n, c); }
void CHCmnFeature::SetGroundHara(const std::string& n, std::uint32_t c) { Set(kGroundHara, n, c); }
void CHCmnFeature::SetStratumLine(const std::string& n, std::uint32_t c) { Set(kStratumLine, n, c); }
void CHCmnFeature::SetStratumPolygon(const std::string& n, int, std::uint32_t c) {
  Set(kStratumPolygon, n, c);
}
// Replaces the whole value list. What a position means depends on the kind: soil values here, one
// unit weight for water, and two x positions and two intensities for a load. Readers fetch by
// index, so the order is part of the format.
void CHCmnFeature::SetStratumProp(double gammaT, double gammaSat, double c, double phi) {
  m_values = {gammaT, gammaSat, c, phi};
}
void CHCmnFeature::SetSlide(const std::string& n, std::uint32_t c) { Set(kSlide, n, c); }
void CHCmnFeature::SetWater(const std::string& n, std::uint32_t c, double gammaW) {
  Set(kWater, n, c);
  m_values = {gammaW};
}
void CHCmnFeature::SetLoad(const std::string& n, std::uint32_t c) { Set(kLoadDist, n, c); }
void CHCmnFeature::SetLoadDist(double xFrom, double xTo, double q1, double q2) {
  m_values = {xFrom, xTo, q1, q2};
}

// An index past the end gives kNoValue, so a short list reads as missing values: a load with three
// values has no second intensity, and the site side then uses the first alone.
double CHCmnFeature::GetValue(int i) const {
  return i >= 0 && i < GetValueSize() ? m_values[static_cast<size_t>(i)] : qv::kNoValue;
}

CHCmnShape* CHCmnFeature::GetShape(int i) {
  return i >= 0 && i < GetShapeSize() ? &m_shapes[static_cast<size_t>(i)] : nullptr;
}

const CHCmnShape* CHCmnFeature::GetShape(int i) const {
  return i >= 0 && i < GetShapeSize() ? &m_shapes[static_cast<size_t>(i)] : nullptr;
}

// ---- CHCmnStructure: heading and vertices ----

void CHCmnStructure::SetApp(const std::string& name, const std::string& version, const std::string& options) {
  m_appName = name;
  m_appVersion = version;
  m_appOptions = options;
}

void CHCmnStructure::GetApp(std::string* name, std::string* version, std::string* options) const {
  if (name) *name = m_appName;
  if (version) *version = m_appVersion;
  if (options) *options = m_appOptions;
}

void CHCmnStructure::SetSite(const std::string& site, const std::string& line, const std::string& remarks) {
  m_site = site;
  m_line = line;
  m_remarks = remarks;
}

void CHCmnStructure::GetSite(std::string* site, std::string* line, std::string* remarks) const {
  if (site) *site = m_site;
  if (line) *line = m_line;
  if (remarks) *remarks = m_remarks;
}

void CHCmnStructure::SetSiteArea(double left, double right, double bottom, double top) {
  m_area[0] = left;
  m_area[1] = right;
  m_area[2] = bottom;
  m_area[3] = top;
}

// Here and in GetSiteGrid all four pointers must be set; they are written without a null check.
void CHCmnStructure::GetSiteArea(double* left, double* right, double* bottom, double* top) const {
  *left = m_area[0];
  *right = m_area[1];
  *bottom = m_area[2];
  *top = m_area[3];
}

// The four numbers are kept in the caller's order without being interpreted. The site side passes
// x minimum, x maximum, y maximum, y minimum.
void CHCmnStructure::SetSiteGrid(double a, double b, double c, double d) {
  m_grid[0] = a;
  m_grid[1] = b;
  m_grid[2] = c;
  m_grid[3] = d;
}

void CHCmnStructure::GetSiteGrid(double* a, double* b, double* c, double* d) const {
  *a = m_grid[0];
  *b = m_grid[1];
  *c = m_grid[2];
  *d = m_grid[3];
}

void CHCmnStructure::AddNewFeature(std::unique_ptr<CHCmnFeature> f) {
  // Null is dropped here, which lets the loops over m_features use every entry without a check.
  if (f) m_features.push_back(std::move(f));
}

const CHCmnFeature* CHCmnStructure::GetFeature(int i) const {
  return i >= 0 && i < GetFeatureSize() ? m_features[static_cast<size_t>(i)].get() : nullptr;
}

// Points with exactly equal coordinates share a vertex, even across features, and numbers follow
// first appearance: (0,0), (5,2), (0,0) get 0, 1, 0. There is no tolerance, so coordinates
// differing in the last digit make two vertices. The table is rebuilt from nothing, so the call
// can be repeated.
void CHCmnStructure::MakeVertex() {
  m_vertices.clear();
  std::map<std::pair<double, double>, int> index;
  for (auto& f : m_features) {
    for (int i = 0; i < f->GetShapeSize(); ++i) {
      CHCmnShape* s = f->GetShape(i);
      const auto key = std::make_pair(s->GetX(), s->GetY());
      // The table size is the number a new vertex would get. If the coordinates are already known,
      // emplace keeps the earlier number and this one is discarded.
      auto [it, added] = index.emplace(key, static_cast<int>(m_vertices.size()));
      if (added) m_vertices.emplace_back(it->second, key.first, key.second);
      s->SetVertexNum(it->second);
    }
  }
}

const CHCmnVertex* CHCmnStructure::GetAtVertex(int num) const {
  // Written tables are numbered by position; read ones may not be.
  if (num >= 0 && num < GetVertexSize() && m_vertices[static_cast<size_t>(num)].GetNum() == num) {
    return &m_vertices[static_cast<size_t>(num)];
  }
  // Finds numbers that do not match their position: in a table numbered 10, 20 the vertex 20 is at
  // position 1. A number found nowhere gives null, which callers must check.
  for (const CHCmnVertex& v : m_vertices) {
    if (v.GetNum() == num) return &v;
  }
  return nullptr;
}

// ---- writing ----

namespace {

constexpr const char* kRoot = "CommonTerrainData";

// Without a precision, to_chars gives the shortest text that reads back as the same double, such
// as 0.1, and always with a decimal point whatever the locale. The buffer is well above the
// longest such text.
std::string Num(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Nums(const double* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i) out += ' ';
    out += Num(v[i]);
  }
  return out;
}

// 0x00BBGGRR as "#RRGGBB".
std::string ColourText(std::uint32_t c) {
  // Room for the hash sign, six digits and the terminator. The lowest byte is printed first, so
  // 0x0000FF becomes #FF0000.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return buf;
}

}  // namespace

std::string CHCmnStructure::ToText() const {
  pugi::xml_document doc;
  // Added by hand so that the encoding is named; the declaration pugixml writes by itself for
  // UTF-8 gives only the version.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child(kRoot);
  root.append_attribute("version") = kLayoutVersion;
  pugi::xml_node app = root.append_child("Application");
  app.append_attribute("name") = m_appName.c_str();
  app.append_attribute("version") = m_appVersion.c_str();
  app.append_attribute("options") = m_appOptions.c_str();
  pugi::xml_node site = root.append_child("Site");
  site.append_attribute("name") = m_site.c_str();
  site.append_attribute("line") = m_line.c_str();
  site.append_attribute("remarks") = m_remarks.c_str();
  pugi::xml_node area = root.append_child("Area");
  const char* areaNames[] = {"left", "right", "bottom", "top"};
  // Numbers go through Num to keep every digit. pugixml copies the text, so the temporary string
  // may end with the statement.
  for (int i = 0; i < 4; ++i) area.append_attribute(areaNames[i]) = Num(m_area[i]).c_str();
  root.append_child("Grid").append_attribute("values") = Nums(m_grid, 4).c_str();
  pugi::xml_node vertices = root.append_child("Vertices");
  for (const CHCmnVertex& v : m_vertices) {
    pugi::xml_node e = vertices.append_child("Vertex");
    e.append_attribute("id") = v.GetNum();
    e.append_attribute("x") = Num(v.GetX()).c_str();
    e.append_attribute("y") = Num(v.GetY()).c_str();
  }
  pugi::xml_node features = root.append_child("Features");
  for (const auto& f : m_features) {
    pugi::xml_node e = features.append_child("Feature");
    e.append_attribute("kind") = f->GetKind().c_str();
    e.append_attribute("name") = f->GetName().c_str();
    e.append_attribute("colour") = ColourText(f->GetColor()).c_str();
    if (f->GetValueSize() > 0) {
      std::vector<double> values;
      for (int i = 0; i < f->GetValueSize(); ++i) values.push_back(f->GetValue(i));
      e.append_attribute("values") = Nums(values.data(), f->GetValueSize()).c_str();
    }
    // A negative flag means none was set and leaves the attribute out, while 0 is written, so "not
    // filled" and "not stated" stay distinct.
    if (f->GetFillLayer() >= 0) e.append_attribute("fill") = f->GetFillLayer();
    for (int i = 0; i < f->GetShapeSize(); ++i) {
      const CHCmnShape* s = f->GetShape(i);
      pugi::xml_node p = e.append_child("Point");
      p.append_attribute("vertex") = s->GetVertexNum();
      int style, strength;
      s->GetType(&style, &strength);
      // -1 stands for no value, here and for the strength, and the attribute is then left out.
      if (style != -1) p.append_attribute("style") = style;
      if (strength != -1) p.append_attribute("strength") = strength;
      if (s->HasArc()) {
        double arc[3];
        s->GetArc(&arc[0], &arc[1], &arc[2]);
        p.append_attribute("arc") = Nums(arc, 3).c_str();
      }
    }
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool CHCmnStructure::WriteXMLDirect(const std::string& path, std::string* error,
                                    qv::ReadOnlyFile readOnly) const {
  // The whole text exists before the file is touched. The vertex numbers are used as they are,
  // since this const function cannot run MakeVertex itself.
  return qv::WriteFileReplacing(path, ToText(), error, readOnly);
}
