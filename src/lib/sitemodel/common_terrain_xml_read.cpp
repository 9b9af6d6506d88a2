// Reading the common terrain-data XML file: every element is checked, and
// the first fault is reported with the file, its line and the element; the
// structure changes only when the whole file was read.  Messages are in
// Japanese, as every message of the program: the GUI shows them as they are.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "lib/base/outside_file.h"
#include "lib/sitemodel/common_terrain_xml.h"

namespace {

// A fault found while reading; its text is the whole message.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Used for names and values taken from the file, so that an empty or blank-ended value still shows
// its bounds in the message.
std::string Quoted(const std::string& s) { return "“" + s + "”"; }

// pugixml's reasons for a text that is not well-formed XML.
std::string ParseStatusText(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_out_of_memory: return "メモリが足りません";
    case pugi::status_unrecognized_tag: return "タグが正しくありません";
    case pugi::status_bad_pi: return "処理命令（<?…?>）が正しくありません";
    case pugi::status_bad_comment: return "コメントが正しくありません";
    case pugi::status_bad_cdata: return "CDATA が正しくありません";
    case pugi::status_bad_doctype: return "文書型宣言が正しくありません";
    case pugi::status_bad_pcdata: return "文字データが正しくありません";
    case pugi::status_bad_start_element: return "開始タグが正しくありません";
    case pugi::status_bad_attribute: return "属性が正しくありません";
    case pugi::status_bad_end_element: return "終了タグが正しくありません";
    case pugi::status_end_element_mismatch: return "開始タグと終了タグが対応していません";
    case pugi::status_no_document_element: return "要素がひとつもありません";
    // Takes the statuses not listed, such as pugixml's file errors, which do not arise here
    // because Parse hands over text already in memory.
    default: return "読み取りエラー";
  }
}

// Checked access to the elements and attributes of one file. A getter either returns a usable
// value or throws ReadError through Fail, so Parse needs no error test after each call. Only the
// file name and the line ends are kept, not the text.
class Reader {
 public:
  Reader(const std::string& text, const std::string& fileName) : m_file(fileName) {
    // Where each line starts, so that every element's line is found by a
    // binary search: counting newlines from the top for each of thousands
    // of features made large files quadratic.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') m_lineEnds.push_back(static_cast<std::ptrdiff_t>(i));
    }
  }

  int LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    return 1 + static_cast<int>(std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), offset) -
                                m_lineEnds.begin());
  }

  // "“file” の 12 行目" and, for an element, "、<name> 要素".
  std::string Where(std::ptrdiff_t offset, const char* element = nullptr) const {
    std::string w = Quoted(m_file) + " の " + std::to_string(LineOf(offset)) + " 行目";
    if (element) w += std::string("、<") + element + "> 要素";
    return w + ": ";
  }

  // Being noreturn, it lets the getters use a value straight after the check that guards it.
  [[noreturn]] void Fail(const pugi::xml_node& e, const std::string& why) const {
    throw ReadError(Where(e.offset_debug(), e.name()) + why);
  }

  // Only a missing attribute is a fault here; an empty one comes back as "" and is left to the
  // caller, where ParseNumber and Colour refuse it. The pointer belongs to the pugixml document
  // and must not outlive it.
  const char* Attr(const pugi::xml_node& e, const char* name) const {
    pugi::xml_attribute a = e.attribute(name);
    if (!a) Fail(e, std::string("属性 “") + name + "” がありません。");
    return a.value();
  }

  double ParseNumber(const pugi::xml_node& e, const char* what, const std::string& s) const {
    double v = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto r = std::from_chars(first, last, v);
    // from_chars stops at the first character it cannot use, so the r.ptr test is what refuses
    // "12abc". It also accepts "inf" and "nan", which isfinite refuses. It ignores the locale, so
    // the decimal sign is a point on every machine.
    if (s.empty() || r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) {
      Fail(e, std::string("“") + what + "” が数値ではありません（" + Quoted(s) + "）。");
    }
    return v;
  }

  double Number(const pugi::xml_node& e, const char* name) const {
    return ParseNumber(e, name, Attr(e, name));
  }

  // Splits the attribute at white space and needs between min and max numbers, both included. With
  // min 0 an empty attribute is a valid empty list.
  std::vector<double> Numbers(const pugi::xml_node& e, const char* name, int min, int max) const {
    std::istringstream in(Attr(e, name));
    std::vector<double> out;
    std::string word;
    while (in >> word) out.push_back(ParseNumber(e, name, word));
    if (std::ssize(out) < min || std::ssize(out) > max) {
      Fail(e, std::string("“") + name + "” の数値が " + std::to_string(out.size()) + " 個です（" +
                  (min == max ? std::to_string(min) : std::to_string(min) + "～" + std::to_string(max)) +
                  " 個必要です）。");
    }
    return out;
  }

  // The fallback stands for a missing attribute only; one that is there but empty, malformed or
  // too large for an int is a fault. Callers that need the attribute pass -1 and refuse that value
  // themselves.
  int Integer(const pugi::xml_node& e, const char* name, int fallback) const {
    pugi::xml_attribute a = e.attribute(name);
    if (!a) return fallback;
    const std::string s = a.value();
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
      Fail(e, std::string("“") + name + "” が整数ではありません（" + Quoted(s) + "）。");
    }
    return v;
  }

  std::uint32_t Colour(const pugi::xml_node& e) const {
    const std::string s = Attr(e, "colour");
    unsigned v = 0;
    // The start is held within the string so that an empty value does not put it past the end; the
    // length and "#" are tested afterwards. "#FF8000" gives v = 0xFF8000, returned as 0x000080FF.
    auto r = std::from_chars(s.data() + std::min<size_t>(1, s.size()), s.data() + s.size(), v, 16);
    if (s.size() != 7 || s[0] != '#' || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
      Fail(e, "“colour” が #RRGGBB の形ではありません（" + Quoted(s) + "）。");
    }
    // #RRGGBB into 0x00BBGGRR.
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
  }

  pugi::xml_node Child(const pugi::xml_node& e, const char* name) const {
    pugi::xml_node c = e.child(name);
    if (!c) Fail(e, std::string("<") + name + "> 要素がありません。");
    return c;
  }

 private:
  std::string m_file;
  std::vector<std::ptrdiff_t> m_lineEnds;
};

}  // namespace

// Turns the text into a pugixml tree, then walks it in a fixed order: version, heading, range,
// grid, vertices, features. The first fault leaves the walk as a ReadError and becomes the text of
// *error.
bool CHCmnStructure::Parse(const std::string& text, const std::string& fileName, std::string* error) {
  Reader rd(text, fileName);
  pugi::xml_document doc;
  // The encoding is fixed so that pugixml does not convert the text: its offsets then count the
  // same bytes as the Reader's line table.
  pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  try {
    if (!parsed) {
      throw ReadError(rd.Where(parsed.offset) + "XML として読めません（" + ParseStatusText(parsed.status) +
                      "）。");
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "CommonTerrainData") {
      throw ReadError(
          rd.Where(root.offset_debug(), root.name()) +
          "共通地形データのファイルではありません（ルート要素が <CommonTerrainData> ではありません）。");
    }
    // A missing version reads as -1 and is refused like one that is too new, before any other
    // element is looked at.
    const int version = rd.Integer(root, "version", -1);
    if (version < 1 || version > kLayoutVersion) {
      rd.Fail(root, "レイアウトのバージョン " + std::to_string(version) + " は読めません（読めるのは 1～" +
                        std::to_string(kLayoutVersion) + "）。");
    }
    // Everything is collected in a local structure and moved into this one at the very end, so a
    // fault half way loses only the local one.
    CHCmnStructure s;
    // Application is optional and its attributes default to "", whereas Site, Area, Grid, Vertices
    // and Features must be present.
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

    // Vertex numbers need not be in order or without gaps, but each may stand only once, since
    // points refer to vertices by number.
    std::set<int> ids;
    for (pugi::xml_node v : rd.Child(root, "Vertices").children("Vertex")) {
      const int id = rd.Integer(v, "id", -1);
      if (id < 0) rd.Fail(v, "“id” がないか負の値です。");
      if (!ids.insert(id).second) rd.Fail(v, "頂点番号 " + std::to_string(id) + " が 2 回出てきます。");
      s.m_vertices.emplace_back(id, rd.Number(v, "x"), rd.Number(v, "y"));
    }
    for (pugi::xml_node fe : rd.Child(root, "Features").children("Feature")) {
      auto f = std::make_unique<CHCmnFeature>();
      f->Set(rd.Attr(fe, "kind"), fe.attribute("name").value(), rd.Colour(fe));
      f->SetLine(rd.LineOf(fe.offset_debug()));
      if (fe.attribute("values")) f->SetValues(rd.Numbers(fe, "values", 0, 64));
      if (fe.attribute("fill")) {
        // The attribute is known to be present, so -1 here can only be a written -1, and it is
        // refused; the "not given" state comes from leaving the attribute out.
        const int fill = rd.Integer(fe, "fill", -1);
        if (fill != 0 && fill != 1) rd.Fail(fe, "“fill” が 0 でも 1 でもありません。");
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
    // Only faults of the file's content are turned into a message; other exceptions, such as
    // running out of memory, go on to the caller.
    if (error) *error = e.what();
    return false;
  }
}

bool CHCmnStructure::ReadXMLDirect(const std::string& path, std::string* error) {
  // Only a regular file of sensible size: a FIFO, a device such as
  // /dev/zero or a folder is refused with its name, never read forever.
  std::string text;
  try {
    text = qv::ReadOutsideFile(path, qv::kOutsideFileCapLarge);
  } catch (const qv::FileError& e) {
    if (error) *error = e.what();
    return false;
  }
  // The path also serves as the file name in the messages.
  return Parse(text, path, error);
}

// ---- with the user's file dialogs ----

namespace {
// Made on first use, so a dialog can be installed at any time, even during static initialisation.
// The one dialog serves all structures.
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

// An empty path means cancelled and ends quietly; only a failed write reaches the reporter. The
// read-only argument is left at its default, so a read-only file is refused.
bool CHCmnStructure::WriteXML(const std::string& folder) const {
  const std::string path = Dialog() ? Dialog()(folder, true) : std::string();
  if (path.empty()) return false;
  std::string error;
  if (WriteXMLDirect(path, &error)) return true;
  if (ErrorReporter()) ErrorReporter()(error);
  return false;
}

// Cancelling and a failed read both return false and leave the structure as it was; only the
// failed read is reported.
bool CHCmnStructure::ReadXML(const std::string& folder) {
  const std::string path = Dialog() ? Dialog()(folder, false) : std::string();
  if (path.empty()) return false;
  std::string error;
  if (ReadXMLDirect(path, &error)) return true;
  if (ErrorReporter()) ErrorReporter()(error);
  return false;
}
