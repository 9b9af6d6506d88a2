// Reading the common terrain-data XML file: every element is checked, and
// the first fault is reported with the file, its line and the element; the
// structure changes only when the whole file was read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "lib/sitemodel/common_terrain_xml.h"

namespace {

// A fault found while reading; its text is the whole message.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  Reader(const std::string& text, const std::string& fileName) : m_text(text), m_file(fileName) {}

  int LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const auto end = m_text.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(m_text));
    return 1 + static_cast<int>(std::count(m_text.begin(), end, '\n'));
  }

  [[noreturn]] void Fail(const pugi::xml_node& e, const std::string& why) const {
    throw ReadError(m_file + ":" + std::to_string(LineOf(e.offset_debug())) + ": element <" +
                    std::string(e.name()) + ">: " + why);
  }

  const char* Attr(const pugi::xml_node& e, const char* name) const {
    pugi::xml_attribute a = e.attribute(name);
    if (!a) Fail(e, std::string("attribute \"") + name + "\" is missing");
    return a.value();
  }

  double ParseNumber(const pugi::xml_node& e, const char* what, const std::string& s) const {
    double v = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto r = std::from_chars(first, last, v);
    if (s.empty() || r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) {
      Fail(e, std::string("\"") + what + "\" is not a number: \"" + s + "\"");
    }
    return v;
  }

  double Number(const pugi::xml_node& e, const char* name) const {
    return ParseNumber(e, name, Attr(e, name));
  }

  std::vector<double> Numbers(const pugi::xml_node& e, const char* name, int min, int max) const {
    std::istringstream in(Attr(e, name));
    std::vector<double> out;
    std::string word;
    while (in >> word) out.push_back(ParseNumber(e, name, word));
    if (std::ssize(out) < min || std::ssize(out) > max) {
      Fail(e, std::string("\"") + name + "\" holds " + std::to_string(out.size()) +
                  " numbers, expected " +
                  (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)));
    }
    return out;
  }

  int Integer(const pugi::xml_node& e, const char* name, int fallback) const {
    pugi::xml_attribute a = e.attribute(name);
    if (!a) return fallback;
    const std::string s = a.value();
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
      Fail(e, std::string("\"") + name + "\" is not a whole number: \"" + s + "\"");
    }
    return v;
  }

  std::uint32_t Colour(const pugi::xml_node& e) const {
    const std::string s = Attr(e, "colour");
    unsigned v = 0;
    auto r = std::from_chars(s.data() + std::min<size_t>(1, s.size()), s.data() + s.size(), v, 16);
    if (s.size() != 7 || s[0] != '#' || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
      Fail(e, "\"colour\" is not of the form #RRGGBB: \"" + s + "\"");
    }
    // #RRGGBB into 0x00BBGGRR.
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
  }

  pugi::xml_node Child(const pugi::xml_node& e, const char* name) const {
    pugi::xml_node c = e.child(name);
    if (!c) Fail(e, std::string("element <") + name + "> is missing");
    return c;
  }

  std::string m_text;
  std::string m_file;
};

}  // namespace

bool CHCmnStructure::Parse(const std::string& text, const std::string& fileName, std::string* error) {
  Reader rd(text, fileName);
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                  pugi::encoding_utf8);
  try {
    if (!parsed) {
      throw ReadError(fileName + ":" + std::to_string(rd.LineOf(parsed.offset)) +
                      ": not well-formed XML: " + parsed.description());
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "CommonTerrainData") {
      throw ReadError(fileName + ":" + std::to_string(rd.LineOf(root.offset_debug())) + ": element <" +
                      root.name() + ">: not a common terrain-data file (the root is not "
                      "<CommonTerrainData>)");
    }
    const int version = rd.Integer(root, "version", -1);
    if (version < 1 || version > kLayoutVersion) {
      rd.Fail(root, "layout version " + std::to_string(version) + " is not one this program reads (1 to " +
                        std::to_string(kLayoutVersion) + ")");
    }
    CHCmnStructure s;
    if (pugi::xml_node app = root.child("Application")) {
      s.SetApp(app.attribute("name").value(), app.attribute("version").value(),
               app.attribute("options").value());
    }
    pugi::xml_node site = rd.Child(root, "Site");
    s.SetSite(site.attribute("name").value(), site.attribute("line").value(),
              site.attribute("remarks").value());
    pugi::xml_node area = rd.Child(root, "Area");
    s.SetSiteArea(rd.Number(area, "left"), rd.Number(area, "right"), rd.Number(area, "bottom"),
                  rd.Number(area, "top"));
    const std::vector<double> grid = rd.Numbers(rd.Child(root, "Grid"), "values", 4, 4);
    s.SetSiteGrid(grid[0], grid[1], grid[2], grid[3]);

    std::set<int> ids;
    for (pugi::xml_node v : rd.Child(root, "Vertices").children("Vertex")) {
      const int id = rd.Integer(v, "id", -1);
      if (id < 0) rd.Fail(v, "\"id\" is missing or negative");
      if (!ids.insert(id).second) rd.Fail(v, "vertex id " + std::to_string(id) + " appears twice");
      s.m_vertices.emplace_back(id, rd.Number(v, "x"), rd.Number(v, "y"));
    }
    for (pugi::xml_node fe : rd.Child(root, "Features").children("Feature")) {
      auto f = std::make_unique<CHCmnFeature>();
      f->Set(rd.Attr(fe, "kind"), fe.attribute("name").value(), rd.Colour(fe));
      f->SetLine(rd.LineOf(fe.offset_debug()));
      if (fe.attribute("values")) f->SetValues(rd.Numbers(fe, "values", 0, 64));
      if (fe.attribute("fill")) {
        const int fill = rd.Integer(fe, "fill", -1);
        if (fill != 0 && fill != 1) rd.Fail(fe, "\"fill\" is neither 0 nor 1");
        f->SetFillLayer(fill);
      }
      for (pugi::xml_node p : fe.children("Point")) {
        CHCmnShape sh;
        sh.SetVertexNum(rd.Integer(p, "vertex", -1));
        sh.SetType(rd.Integer(p, "style", -1), rd.Integer(p, "strength", -1));
        if (p.attribute("arc")) {
          const std::vector<double> arc = rd.Numbers(p, "arc", 3, 3);
          sh.SetArc(arc[0], arc[1], arc[2]);
        }
        f->AddShape(sh);
      }
      s.m_features.push_back(std::move(f));
    }
    *this = std::move(s);
    return true;
  } catch (const ReadError& e) {
    if (error) *error = e.what();
    return false;
  }
}

bool CHCmnStructure::ReadXMLDirect(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  return Parse(text.str(), path, error);
}

// ---- with the user's file dialogs ----

namespace {
CHCmnStructure::FileDialog& Dialog() {
  static CHCmnStructure::FileDialog d;
  return d;
}
CHCmnStructure::Reporter& ErrorReporter() {
  static CHCmnStructure::Reporter r;
  return r;
}
}  // namespace

void CHCmnStructure::SetFileDialog(FileDialog dialog) { Dialog() = std::move(dialog); }
void CHCmnStructure::SetErrorReporter(Reporter reporter) { ErrorReporter() = std::move(reporter); }

std::string CHCmnStructure::ChooseFile(const std::string& folder, bool save) {
  return Dialog() ? Dialog()(folder, save) : std::string();
}

bool CHCmnStructure::WriteXML(const std::string& folder) const {
  const std::string path = Dialog() ? Dialog()(folder, true) : std::string();
  if (path.empty()) return false;
  std::string error;
  if (WriteXMLDirect(path, &error)) return true;
  if (ErrorReporter()) ErrorReporter()(error);
  return false;
}

bool CHCmnStructure::ReadXML(const std::string& folder) {
  const std::string path = Dialog() ? Dialog()(folder, false) : std::string();
  if (path.empty()) return false;
  std::string error;
  if (ReadXMLDirect(path, &error)) return true;
  if (ErrorReporter()) ErrorReporter()(error);
  return false;
}
