// The .zvk drawing file: a versioned UTF-8 text, one record per line, numbers
// written so that they read back exactly (docs/cad-zvk.md).
#include <string>
#include <vector>

#include "lib/cad/cad_file.h"
#include "lib/cad/text_fields.h"

namespace qv::cad {
namespace {

// Writes a drawing as a version line followed by sheet, pen, layer, block and entity records and
// an end line, and parses such text back. The reader splits a line into the fields f_ and passes
// them to the method for the record's kind, which checks and stores them. Pens and blocks are
// named by index and must be read before the records that use them. The field order stands in the
// writer and again in the reader, so a change to a record has to be made in both.
constexpr long kZvkVersion = 1;
constexpr long kMaxDashes = 64;
constexpr long kMaxPens = 32767;
constexpr long kMaxBlocks = 1000000;

// Line breaks must be escaped because a record ends with its line, and quotes and backslashes
// because SplitFields would otherwise end or alter the string. The text a"b is written as "a\"b".
// The bytes of multi-byte UTF-8 characters are 0x80 or above, so none is mistaken for one of
// these.
void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
}

// The fold runs left to right and puts a space before each value, so calls can follow a record
// name or one another directly.
template <typename... T>
void Fields(std::string& out, T... v) {
  ((out += ' ', AppendNumber(out, v)), ...);
}

// Splits a record into fields: numbers and words separated by spaces, and
// quoted strings with backslash escapes.  False on a string left open.
bool SplitFields(std::string_view line, std::vector<std::string>& f) {
  f.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string s;
    // A quoted field may be empty or hold blanks. It ends at its closing quote, so "a""b" gives
    // two fields.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash that ends the line has nothing to escape; it is kept, and the string then
        // counts as left open.
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          // After a backslash, a character other than n, r or t stands for itself, which covers
          // the quote and the backslash.
          s += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        } else {
          s += c;
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') s += line[i++];
    }
    f.push_back(std::move(s));
  }
  return true;
}

// Reads one text once. f_ holds the fields of the current record and is overwritten by the next;
// file_ is a reference, so the name passed in must outlive the reader.
class ZvkReader {
 public:
  ZvkReader(std::string_view text, const std::string& file) : cur_(text), file_(file) {}

  FileResult Read(Drawing& d) {
    std::string_view line;
    if (!cur_.Next(line)) return Fail("", "空のファイルです");
    if (!SplitFields(line, f_) || f_.size() != 2 || f_[0] != "ZVK") {
      return Fail("", "ZVK 図面ファイルではありません");
    }
    long version = 0;
    if (!ParseLong(f_[1], version) || version < 1) return Fail("版", "版の番号が正しくありません");
    if (version > kZvkVersion) {
      return Fail("版", "このプログラムより新しい版 (" + std::to_string(version) + ") のファイルです");
    }
    d = Drawing{};
    // Entities count the blocks of the file from 0, so blocks that a new Drawing may start with
    // have to go.
    d.blocks.clear();
    bool ended = false;
    while (!ended && cur_.Next(line)) {
      // A blank line yields no fields, and f_[0] below would then be out of range.
      if (Trim(line).empty()) continue;
      if (!SplitFields(line, f_)) return Fail("", "文字列の \" が閉じていません");
      const std::string& kind = f_[0];
      FileResult r;
      if (kind == "sheet") r = Sheet(d);
      else if (kind == "pen") r = PenRec(d);
      else if (kind == "layer") r = LayerRec(d);
      else if (kind == "block") r = BlockRec(d);
      else if (kind == "polyline" || kind == "arc" || kind == "text" || kind == "other") r = EntityRec(d);
      else if (kind == "end") ended = true;
      else r = Fail(kind, "知らない記録です");
      if (!r.ok) return r;
    }
    // The end record tells a complete file from one cut off between two records.
    if (!ended) return Fail("", "ファイルが途中で終わっています (end がありません)");
    // Each entity needs a block read before it, so a file without block records has no entities
    // here; it still gets one default block.
    if (d.blocks.empty()) d.blocks.emplace_back();
    return {};
  }

 private:
  // The line reported is the one read last, which inside a polyline is the vertex line and not the
  // record's.
  FileResult Fail(std::string field, std::string reason) const {
    return FileResult::Fail(file_, cur_.LineNumber(), std::move(field), std::move(reason));
  }
  bool Count(std::size_t n) const { return f_.size() == n; }
  bool Num(std::size_t i, double& v) const { return i < f_.size() && ParseDouble(f_[i], v); }
  // Both ends of the range are allowed. With hi below lo no value passes, which is how an index
  // into a still empty list (hi = -1) is refused.
  bool Int(std::size_t i, long lo, long hi, long& v) const {
    return i < f_.size() && ParseLong(f_[i], v) && v >= lo && v <= hi;
  }

  FileResult Sheet(Drawing& d) {
    long paper = 0, orient = 0;
    // Inside this class the method Sheet hides the type of that name, hence the qualified one.
    cad::Sheet& s = d.sheet;
    if (!Count(6)) return Fail("sheet", "項目の数が違います");
    if (!Int(1, 0, 12, paper)) return Fail("sheet 用紙", "0 から 12 の整数ではありません");
    if (!Int(2, -32768, 32767, orient)) return Fail("sheet 向き", "整数ではありません");
    if (!Num(3, s.margin) || !Num(4, s.spare1) || !Num(5, s.spare2))
      return Fail("sheet", "数値ではありません");
    s.paper = static_cast<int>(paper);
    s.orientation = static_cast<int>(orient);
    return {};
  }

  FileResult PenRec(Drawing& d) {
    Pen p;
    long type = 0, width = 0, a = 0, b = 0, n = 0;
    if (d.pens.size() >= static_cast<std::size_t>(kMaxPens)) return Fail("pen", "ペンが多すぎます");
    if (!Int(1, 0, kLineTypeCount - 1, type)) return Fail("pen 線種", "0 から 4 の整数ではありません");
    if (!Int(2, 0, 32767, width)) return Fail("pen 線幅番号", "整数ではありません");
    if (!Num(3, p.widthMm)) return Fail("pen 線幅", "数値ではありません");
    if (!Int(4, 0, 0xffffff, a) || !Int(5, 0, 0xffffff, b)) return Fail("pen 色", "色の値ではありません");
    if (!Int(6, 0, kMaxDashes, n)) return Fail("pen 破線数", "0 から 64 の整数ではありません");
    // Seven fields come before the dashes and the label after them. With n = 2 there must be 10
    // fields: dashes at 7 and 8, label at 9. Once this holds, the indexes below are in range.
    if (!Count(8 + static_cast<std::size_t>(n))) return Fail("pen", "項目の数が違います");
    for (long i = 0; i < n; ++i) {
      double v = 0;
      if (!Num(7 + i, v)) return Fail("pen 破線", "数値ではありません");
      p.dashes.push_back(v);
    }
    p.lineType = static_cast<int>(type);
    p.widthIndex = static_cast<int>(width);
    p.colourA = static_cast<std::uint32_t>(a);
    p.colourB = static_cast<std::uint32_t>(b);
    p.label = f_[7 + n];
    d.pens.push_back(std::move(p));
    return {};
  }

  FileResult LayerRec(Drawing& d) {
    long number = 0, pen = 0;
    if (!Count(5)) return Fail("layer", "項目の数が違います");
    if (!Int(1, 0, kLayerCount - 1, number)) return Fail("layer 番号", "0 から 255 の整数ではありません");
    // Besides the pens read so far -1 is accepted; with no pens it is the only value that passes.
    if (!Int(2, -1, static_cast<long>(d.pens.size()) - 1, pen))
      return Fail("layer ペン", "定義されていないペンです");
    d.layers[number] = Layer{f_[3], f_[4], static_cast<int>(pen)};
    return {};
  }

  FileResult BlockRec(Drawing& d) {
    Block b;
    long mode = 0, scale = 0;
    if (d.blocks.size() >= static_cast<std::size_t>(kMaxBlocks)) return Fail("block", "ブロックが多すぎます");
    if (!Count(7)) return Fail("block", "項目の数が違います");
    if (!Int(1, 0, 1, mode)) return Fail("block モード", "0 か 1 ではありません");
    if (!Num(2, b.sheetX) || !Num(3, b.sheetY) || !Num(4, b.modelX) || !Num(5, b.modelY)) {
      return Fail("block", "数値ではありません");
    }
    if (!Int(6, 1, 32767, scale)) return Fail("block 縮尺", "1 から 32767 の整数ではありません");
    b.mode = static_cast<int>(mode);
    b.scale = static_cast<int>(scale);
    d.blocks.push_back(b);
    return {};
  }

  FileResult EntityRec(Drawing& d) {
    Entity e;
    const std::string kind = f_[0];
    long layer = 0, pen = 0, block = 0;
    if (!Int(1, 0, kLayerCount - 1, layer)) return Fail(kind + " 画層", "0 から 255 の整数ではありません");
    if (!Int(2, -1, static_cast<long>(d.pens.size()) - 1, pen))
      return Fail(kind + " ペン", "定義されていないペンです");
    if (!Int(3, 0, static_cast<long>(d.blocks.size()) - 1, block))
      return Fail(kind + " ブロック", "定義されていないブロックです");
    e.layer = static_cast<int>(layer);
    e.pen = static_cast<int>(pen);
    e.block = static_cast<int>(block);
    if (kind == "polyline") {
      long n = 0;
      if (!Count(5) || !Int(4, 0, 100000000, n)) return Fail("polyline 頂点数", "頂点の数が正しくありません");
      e.type = EntityType::Polyline;
      for (long i = 0; i < n; ++i) {
        std::string_view line;
        // The lists grow only with lines really present, so a count that is too large ends here
        // with an error.
        if (!cur_.Next(line)) return Fail("polyline", "頂点の途中でファイルが終わっています");
        const std::string_view t = Trim(line);
        const auto sp = t.find(' ');
        double x = 0, y = 0;
        if (sp == std::string_view::npos || !ParseDouble(t.substr(0, sp), x) ||
            !ParseDouble(t.substr(sp + 1), y)) {
          return Fail("頂点", "x y の二つの数値ではありません");
        }
        e.x.push_back(x);
        e.y.push_back(y);
      }
    } else if (kind == "arc") {
      e.type = EntityType::Arc;
      if (!Count(9) || !Num(4, e.cx) || !Num(5, e.cy) || !Num(6, e.radius) || !Num(7, e.start) ||
          !Num(8, e.end)) {
        return Fail("arc", "中心, 半径, 角度の数値ではありません");
      }
    } else if (kind == "text") {
      e.type = EntityType::Text;
      long align = 0;
      if (!Count(12) || !Num(4, e.tx) || !Num(5, e.ty) || !Num(6, e.width) || !Num(7, e.height) ||
          !Num(8, e.spare) || !Num(9, e.angle)) {
        return Fail("text", "位置, 大きさ, 角度の数値ではありません");
      }
      if (!Int(10, 0, 0xffff, align)) return Fail("text 配置", "配置の値ではありません");
      e.align = static_cast<unsigned>(align);
      e.text = f_[11];
    } else if (!Count(4)) {
      return Fail("other", "項目の数が違います");
    }
    d.entities.push_back(std::move(e));
    return {};
  }

  LineCursor cur_;
  const std::string& file_;
  std::vector<std::string> f_;
};

}  // namespace

std::string WriteZvk(const Drawing& d) {
  std::string out = "ZVK ";
  AppendNumber(out, kZvkVersion);
  out += "\nsheet";
  Fields(out, static_cast<long>(d.sheet.paper), static_cast<long>(d.sheet.orientation));
  Fields(out, d.sheet.margin, d.sheet.spare1, d.sheet.spare2);
  out += '\n';
  for (const Pen& p : d.pens) {
    out += "pen";
    Fields(out, static_cast<long>(p.lineType), static_cast<long>(p.widthIndex));
    Fields(out, p.widthMm);
    Fields(out, static_cast<long>(p.colourA), static_cast<long>(p.colourB),
           static_cast<long>(p.dashes.size()));
    for (double v : p.dashes) Fields(out, v);
    out += ' ';
    AppendQuoted(out, p.label);
    out += '\n';
  }
  for (int i = 0; i < kLayerCount; ++i) {
    const Layer& l = d.layers[i];
    // A layer equal to a default one gets no record. The others carry their number, so the gaps do
    // not shift them.
    if (l == Layer{}) continue;
    out += "layer";
    Fields(out, static_cast<long>(i), static_cast<long>(l.pen));
    out += ' ';
    AppendQuoted(out, l.caption);
    out += ' ';
    AppendQuoted(out, l.name);
    out += '\n';
  }
  for (const Block& b : d.blocks) {
    out += "block";
    Fields(out, static_cast<long>(b.mode));
    Fields(out, b.sheetX, b.sheetY, b.modelX, b.modelY);
    Fields(out, static_cast<long>(b.scale));
    out += '\n';
  }
  for (const Entity& e : d.entities) {
    switch (e.type) {
      case EntityType::Polyline: out += "polyline"; break;
      case EntityType::Arc: out += "arc"; break;
      case EntityType::Text: out += "text"; break;
      case EntityType::Other: out += "other"; break;
    }
    Fields(out, static_cast<long>(e.layer), static_cast<long>(e.pen), static_cast<long>(e.block));
    if (e.type == EntityType::Polyline) {
      // The count comes from x and serves for y as well, so both lists must have the same length.
      Fields(out, static_cast<long>(e.x.size()));
      out += '\n';
      for (std::size_t i = 0; i < e.x.size(); ++i) {
        AppendNumber(out, e.x[i]);
        out += ' ';
        AppendNumber(out, e.y[i]);
        out += '\n';
      }
      // The vertices have ended their own lines, so the line end below must not be added again.
      continue;
    }
    if (e.type == EntityType::Arc) Fields(out, e.cx, e.cy, e.radius, e.start, e.end);
    if (e.type == EntityType::Text) {
      Fields(out, e.tx, e.ty, e.width, e.height, e.spare, e.angle);
      Fields(out, static_cast<long>(e.align));
      out += ' ';
      AppendQuoted(out, e.text);
    }
    out += '\n';
  }
  out += "end\n";
  return out;
}

// Parses into a local drawing and moves it to out on success only, so a failed read leaves the
// caller's drawing as it was.
FileResult ReadZvk(std::string_view text, const std::string& fileName, Drawing& out) {
  Drawing d;
  FileResult r = ZvkReader(text, fileName).Read(d);
  if (r.ok) out = std::move(d);
  return r;
}

}  // namespace qv::cad
