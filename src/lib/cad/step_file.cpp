// ISO 10303-21 exchange structure: sections, header records, instances and
// SXF feature comments, parameters, string escapes and references.
#include "lib/cad/step_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "lib/base/cp932.h"
#include "lib/cad/text_fields.h"

namespace qv::cad::step {
namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsKeyStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

// SXF text is CP932; a file that holds UTF-8 bytes instead is read as such
// rather than turned into replacement characters.
void FlushBytes(std::string& bytes, std::string& out) {
  if (bytes.empty()) return;
  bool ok = true;
  std::string utf8 = Cp932ToUtf8(bytes, &ok);
  out += !ok && ValidUtf8(bytes) ? bytes : utf8;
  bytes.clear();
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The hex digits of \X2\ (4 per unit) or \X4\ (8 per unit) up to \X0\;
// `i` at the first digit, moved past \X0\.
bool WideRun(std::string_view raw, std::size_t& i, int digits, std::string& out) {
  char32_t high = 0;
  for (;;) {
    if (raw.compare(i, 4, "\\X0\\") == 0) {
      i += 4;
      return high == 0;
    }
    if (i + digits > raw.size()) return false;
    char32_t cp = 0;
    for (int k = 0; k < digits; ++k) {
      const int h = Hex(raw[i + k]);
      if (h < 0) return false;
      cp = cp * 16 + static_cast<char32_t>(h);
    }
    i += digits;
    if (digits == 4 && cp >= 0xD800 && cp <= 0xDBFF) {
      if (high != 0) return false;
      high = cp;
      continue;
    }
    if (digits == 4 && cp >= 0xDC00 && cp <= 0xDFFF) {
      if (high == 0) return false;
      cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
      high = 0;
    } else if (high != 0 || cp > 0x10FFFF) {
      return false;
    }
    AppendUtf8(out, cp);
  }
}

}  // namespace

bool DecodeString(std::string_view raw, bool sfc, std::string& utf8, std::string* reason) {
  utf8.clear();
  std::string bytes;
  auto bad = [&](std::size_t at) {
    if (reason)
      *reason = "文字列のエスケープ「" +
                std::string(raw.substr(at, std::min<std::size_t>(6, raw.size() - at))) +
                "」が正しくありません";
    return false;
  };
  for (std::size_t i = 0; i < raw.size();) {
    const char c = raw[i];
    const auto u = static_cast<unsigned char>(c);
    if (IsLead(u) && i + 1 < raw.size()) {
      bytes += c;
      bytes += raw[i + 1];
      i += 2;
    } else if (c == '\'') {
      bytes += '\'';
      i += i + 1 < raw.size() && raw[i + 1] == '\'' ? 2 : 1;
    } else if (c == '\r' || c == '\n') {
      ++i;  // a line break inside a string is not part of it
    } else if (c != '\\') {
      bytes += u < 0x20 ? ' ' : c;
      ++i;
    } else if (raw.compare(i, 2, "\\\\") == 0) {
      bytes += '\\';
      i += 2;
    } else if (raw.compare(i, 4, "\\X2\\") == 0 || raw.compare(i, 4, "\\X4\\") == 0) {
      FlushBytes(bytes, utf8);
      const std::size_t at = i;
      const int digits = raw[i + 2] == '2' ? 4 : 8;
      i += 4;
      if (!WideRun(raw, i, digits, utf8)) return bad(at);
    } else if (raw.compare(i, 3, "\\X\\") == 0) {
      if (i + 5 > raw.size() || Hex(raw[i + 3]) < 0 || Hex(raw[i + 4]) < 0) return bad(i);
      FlushBytes(bytes, utf8);
      AppendUtf8(utf8, static_cast<char32_t>(Hex(raw[i + 3]) * 16 + Hex(raw[i + 4])));
      i += 5;
    } else if (raw.compare(i, 3, "\\S\\") == 0) {
      if (i + 4 > raw.size()) return bad(i);
      FlushBytes(bytes, utf8);
      AppendUtf8(utf8, static_cast<char32_t>(static_cast<unsigned char>(raw[i + 3]) | 0x80));
      i += 4;
    } else if (i + 3 < raw.size() && raw[i + 1] == 'P' && raw[i + 2] >= 'A' && raw[i + 2] <= 'I' &&
               raw[i + 3] == '\\') {
      i += 4;  // another ISO 8859 part: \S\ characters are read as Latin-1
    } else if (sfc) {
      bytes += '\\';  // a lone backslash inside a feature comment's string
      ++i;
    } else {
      return bad(i);
    }
  }
  FlushBytes(bytes, utf8);
  return true;
}

class File::Parser {
 public:
  Parser(File& f, Error& e) : f_(f), s_(f.text_), err_(e) {}

  bool Run() {
    Space(true);
    if (!Word("ISO-10303-21") || !Semicolon()) {
      return Fail("ISO-10303-21; で始まっていません (SXF / STEP ファイルではありません)");
    }
    if (!Word("HEADER") || !Semicolon()) return Fail("HEADER; がありません");
    if (!Header()) return false;
    if (!Word("DATA")) return Fail(AtEnd() ? Truncated() : "DATA セクションがありません");
    for (;;) {
      if (!Data()) return false;
      Space(true);
      if (Word("DATA")) continue;  // edition 3 allows several DATA sections
      if (Word("END-ISO-10303-21") && Semicolon()) break;
      return Fail(AtEnd() ? Truncated() : "END-ISO-10303-21; がありません");
    }
    return Resolve();
  }

 private:
  bool Fail(std::string reason) {
    err_ = {line_, std::move(reason)};
    return false;
  }
  bool FailAt(long line, std::string reason) {
    err_ = {line, std::move(reason)};
    return false;
  }
  static std::string Truncated() { return "ファイルが途中で終わっています"; }
  bool AtEnd() const { return i_ >= s_.size(); }

  // Blanks and line breaks; with `comments` also /* ... */.
  bool Space(bool comments) {
    for (;;) {
      while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) {
        if (s_[i_] == '\n') ++line_;
        ++i_;
      }
      if (!comments || s_.compare(i_, 2, "/*") != 0) return true;
      if (!SkipComment()) return false;
    }
  }
  // The comment at i_, to its "*/".
  bool SkipComment() {
    const std::size_t end = s_.find("*/", i_ + 2);
    if (end == std::string_view::npos) {
      i_ = s_.size();
      return Fail("コメント /* が閉じていません");
    }
    line_ += static_cast<long>(
        std::count(s_.begin() + static_cast<long>(i_), s_.begin() + static_cast<long>(end), '\n'));
    i_ = end + 2;
    return true;
  }
  bool Word(std::string_view w) {
    Space(true);
    if (s_.compare(i_, w.size(), w) != 0) return false;
    if (i_ + w.size() < s_.size() && IsKeyChar(s_[i_ + w.size()]) && IsKeyChar(w.back())) return false;
    i_ += w.size();
    return true;
  }
  bool Char(char c, bool comments) {
    Space(comments);
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Semicolon() { return Char(';', true); }
  std::string_view Keyword() {
    const std::size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '!') ++i_;
    if (i_ >= s_.size() || !IsKeyStart(s_[i_])) {
      i_ = start;
      return {};
    }
    while (i_ < s_.size() && IsKeyChar(s_[i_])) ++i_;
    return s_.substr(start, i_ - start);
  }

  bool Header() {
    for (;;) {
      if (Word("ENDSEC")) return Semicolon() ? true : Fail("ENDSEC の後に ; がありません");
      Space(true);
      if (AtEnd()) return Fail(Truncated());
      const std::string_view name = Keyword();
      if (name.empty()) return Fail("ヘッダーの記述が正しくありません");
      Value args;
      if (!Char('(', true))
        return Fail(AtEnd() ? Truncated() : "ヘッダーの " + std::string(name) + " に ( がありません");
      --i_;
      if (!Param(args, true, 0) || !Semicolon())
        return err_.reason.empty() ? Fail("ヘッダーの記述が正しくありません") : false;
      std::string upper(name);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::vector<std::string>* into = upper == "FILE_DESCRIPTION" ? &f_.descriptions_
                                       : upper == "FILE_SCHEMA"    ? &f_.schemas_
                                                                   : nullptr;
      if (into != nullptr && f_.Count(args) > 0) {
        const Value& first = f_.Item(args, 0);
        for (std::uint32_t k = 0; k < f_.Count(first); ++k) {
          const Value& v = f_.Item(first, k);
          if (v.kind == Kind::String || v.kind == Kind::SfcString) into->push_back(f_.Text(v));
        }
      }
    }
  }

  bool Data() {
    // Edition 3: DATA('name', ('schema'));
    if (Char('(', true)) {
      --i_;
      Value ignored;
      if (!Param(ignored, true, 0)) return false;
    }
    if (!Semicolon()) return Fail("DATA の後に ; がありません");
    for (;;) {
      if (!Space(false)) return false;
      if (AtEnd()) return Fail(Truncated() + " (ENDSEC がありません)");
      if (s_.compare(i_, 2, "/*") == 0) {
        if (!Comment()) return false;
      } else if (s_[i_] == '#') {
        if (!InstanceRecord(false)) return false;
      } else if (Word("ENDSEC")) {
        return Semicolon() ? true : Fail("ENDSEC の後に ; がありません");
      } else {
        return Fail("インスタンス (#番号=) を待っていました");
      }
    }
  }

  // A feature comment ("/*SXF" or "/*SXF3" ...) holds one instance; any
  // other comment is skipped.
  bool Comment() {
    std::size_t k = i_ + 2;
    if (s_.compare(k, 3, "SXF") == 0) {
      k += 3;
      const std::size_t digits = k;
      while (k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k]))) ++k;
      if (k < s_.size() && (s_[k] == ' ' || s_[k] == '\t' || s_[k] == '\r' || s_[k] == '\n')) {
        const std::string close = "SXF" + std::string(s_.substr(digits, k - digits)) + "*/";
        i_ = k;
        Space(false);
        if (AtEnd()) return Fail(Truncated());
        if (s_[i_] != '#') return Fail("フィーチャコメントにインスタンス (#番号 = ...) がありません");
        if (!InstanceRecord(true)) return false;
        Char(';', false);  // some writers end the feature with a semicolon
        Space(false);
        if (s_.compare(i_, close.size(), close) != 0) {
          return Fail(AtEnd() ? Truncated() : "フィーチャコメントが " + close + " で閉じていません");
        }
        i_ += close.size();
        return true;
      }
    }
    return SkipComment();
  }

  bool InstanceRecord(bool inComment) {
    const long line = line_;
    ++i_;  // '#'
    long id = 0;
    if (!Id(id)) return Fail("インスタンス番号が正しくありません");
    if (!Char('=', !inComment)) return Fail("#" + std::to_string(id) + " の後に = がありません");
    Space(!inComment);
    Instance inst;
    inst.id = id;
    inst.line = line;
    Value args;
    if (i_ < s_.size() && s_[i_] == '(') {
      // A complex instance: (A(...) B(...)); its records become one list.
      ++i_;
      const std::size_t mark = stack_.size();
      for (;;) {
        Space(!inComment);
        if (i_ < s_.size() && s_[i_] == ')') {
          ++i_;
          break;
        }
        if (Keyword().empty())
          return Fail(AtEnd() ? Truncated() : "複合インスタンスの記述が正しくありません");
        Value part;
        Space(!inComment);
        if (!Param(part, !inComment, 1)) return false;
        stack_.push_back(part);
      }
      inst.name = "(complex)";
      if (!Close(mark, args)) return false;
    } else {
      const std::string_view name = Keyword();
      if (name.empty())
        return Fail(AtEnd() ? Truncated() : "#" + std::to_string(id) + " の実体名がありません");
      inst.name.resize(name.size());
      std::transform(name.begin(), name.end(), inst.name.begin(),
                     [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
      Space(!inComment);
      if (i_ >= s_.size() || s_[i_] != '(')
        return Fail(AtEnd() ? Truncated() : inst.name + " に ( がありません");
      if (!Param(args, !inComment, 0)) return false;
    }
    if (!inComment && !Semicolon())
      return Fail(AtEnd() ? Truncated() : "#" + std::to_string(id) + " の後に ; がありません");
    if (f_.instances_.size() >= kMaxInstances) {
      return Fail("インスタンスが多すぎます (上限 " + std::to_string(kMaxInstances) + ")");
    }
    inst.args = Store(args);
    f_.index_.emplace_back(id, static_cast<std::uint32_t>(f_.instances_.size()));
    f_.instances_.push_back(std::move(inst));
    return true;
  }

  bool Id(long& id) {
    const std::size_t start = i_;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    if (i_ == start || i_ - start > 9) return false;
    std::from_chars(s_.data() + start, s_.data() + i_, id);
    return true;
  }

  std::uint32_t Store(const Value& v) {
    f_.values_.push_back(v);
    return static_cast<std::uint32_t>(f_.values_.size() - 1);
  }

  // Moves the items stacked since `mark` into the values as one list.
  bool Close(std::size_t mark, Value& list) {
    const std::size_t n = stack_.size() - mark;
    if (f_.values_.size() + n > kMaxValues) {
      return Fail("数値や文字列の項目が多すぎます (上限 " + std::to_string(kMaxValues) + ")");
    }
    list.kind = Kind::List;
    list.span.first = static_cast<std::uint32_t>(f_.values_.size());
    list.span.count = static_cast<std::uint32_t>(n);
    f_.values_.insert(f_.values_.end(), stack_.begin() + static_cast<long>(mark), stack_.end());
    stack_.resize(mark);
    return true;
  }

  bool Param(Value& v, bool comments, int depth) {
    Space(comments);
    if (AtEnd()) return Fail(Truncated());
    const char c = s_[i_];
    if (c == '(') {
      if (depth >= kMaxDepth) return Fail("括弧の入れ子が深すぎます");
      ++i_;
      const std::size_t mark = stack_.size();
      if (!Char(')', comments)) {
        for (;;) {
          Value item;
          if (!Param(item, comments, depth + 1)) return false;
          stack_.push_back(item);
          if (Char(',', comments)) continue;
          if (Char(')', comments)) break;
          return Fail(AtEnd() ? Truncated() : "パラメータの区切り (, または )) がありません");
        }
      }
      return Close(mark, v);
    }
    if (c == '\'') return IsoString(v);
    if (c == '\\' && i_ + 1 < s_.size() && s_[i_ + 1] == '\'') return SfcString(v);
    if (c == '$' || c == '*') {
      v.kind = c == '$' ? Kind::Null : Kind::Derived;
      ++i_;
      return true;
    }
    if (c == '#') {
      ++i_;
      long id = 0;
      if (!Id(id)) return Fail("参照 (#番号) が正しくありません");
      v.kind = Kind::Ref;
      v.span.first = static_cast<std::uint32_t>(id);
      v.span.count = 0;
      refs_.emplace_back(id, line_);
      return true;
    }
    if (c == '.' && i_ + 1 < s_.size() && IsKeyStart(s_[i_ + 1])) {
      const std::size_t start = ++i_;
      while (i_ < s_.size() && IsKeyChar(s_[i_])) ++i_;
      if (i_ >= s_.size() || s_[i_] != '.') return Fail("列挙値 (.名前.) が閉じていません");
      v.kind = Kind::Enum;
      v.span.first = static_cast<std::uint32_t>(start);
      v.span.count = static_cast<std::uint32_t>(i_ - start);
      ++i_;
      return true;
    }
    if (c == '+' || c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) return Number(v);
    if (IsKeyStart(c) || c == '!') {
      const std::string_view name = Keyword();
      Space(comments);
      if (name.empty() || i_ >= s_.size() || s_[i_] != '(') {
        return Fail(AtEnd() ? Truncated() : "パラメータ「" + std::string(name) + "」が正しくありません");
      }
      return Param(v, comments, depth + 1);  // a typed parameter: its value list
    }
    return Fail("パラメータが正しくありません");
  }

  bool Number(Value& v) {
    const std::size_t start = i_;
    bool real = false;
    if (s_[i_] == '+' || s_[i_] == '-') ++i_;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    if (i_ < s_.size() && s_[i_] == '.') {
      real = true;
      ++i_;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'E' || s_[i_] == 'e')) {
      real = true;
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    const char* b = s_.data() + start + (s_[start] == '+' ? 1 : 0);
    double d = 0;
    const auto r = std::from_chars(b, s_.data() + i_, d);
    if (r.ec != std::errc() || r.ptr != s_.data() + i_ || !std::isfinite(d)) {
      return Fail("数値「" + std::string(s_.substr(start, std::min<std::size_t>(i_ - start + 1, 24))) +
                  "」が正しくありません");
    }
    v.kind = real ? Kind::Real : Kind::Integer;
    v.number = d;
    return true;
  }

  bool IsoString(Value& v) {
    const long line = line_;
    const std::size_t start = ++i_;
    // No CP932 trail byte is a quote, so the closing quote is found without
    // knowing the code page; escapes are told apart when decoding.
    for (;;) {
      if (i_ >= s_.size()) return FailAt(line, "文字列が閉じていません (' がありません)");
      const auto u = static_cast<unsigned char>(s_[i_]);
      if (u == '\n') ++line_;
      if (u == '\'') {
        if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
          i_ += 2;
          continue;
        }
        break;
      }
      ++i_;
    }
    return Span(v, Kind::String, start, line);
  }

  bool SfcString(Value& v) {
    const long line = line_;
    i_ += 2;
    const std::size_t start = i_;
    for (;;) {
      if (i_ + 1 >= s_.size()) return FailAt(line, "文字列が閉じていません (\\' がありません)");
      const auto u = static_cast<unsigned char>(s_[i_]);
      if (IsLead(u)) {
        i_ += 2;
        continue;
      }
      if (u == '\n') ++line_;
      if (u == '\\' && (s_.compare(i_, 4, "\\X2\\") == 0 || s_.compare(i_, 4, "\\X4\\") == 0)) {
        // The run ends with \X0\, whose backslash may stand right before \'.
        const std::size_t end = s_.find("\\X0\\", i_ + 4);
        if (end == std::string_view::npos) return FailAt(line, "文字列のエスケープ \\X2\\ が閉じていません");
        i_ = end + 4;
        continue;
      }
      if (u == '\\' && s_[i_ + 1] == '\'') break;
      ++i_;
    }
    const bool ok = Span(v, Kind::SfcString, start, line);
    ++i_;  // the backslash of the closing \'
    return ok;
  }

  // A string from `start` to the closing quote at i_, checked for escapes.
  bool Span(Value& v, Kind kind, std::size_t start, long line) {
    v.kind = kind;
    v.span.first = static_cast<std::uint32_t>(start);
    v.span.count = static_cast<std::uint32_t>(i_ - start);
    ++i_;
    std::string reason;
    if (!DecodeString(s_.substr(start, v.span.count), kind == Kind::SfcString, scratch_, &reason)) {
      return FailAt(line, reason);
    }
    return true;
  }

  bool Resolve() {
    auto& index = f_.index_;
    std::sort(index.begin(), index.end());
    for (std::size_t k = 1; k < index.size(); ++k) {
      if (index[k].first == index[k - 1].first) {
        const auto& second = f_.instances_[std::max(index[k].second, index[k - 1].second)];
        return FailAt(second.line, "#" + std::to_string(second.id) + " が二度定義されています");
      }
    }
    for (const auto& [id, line] : refs_) {
      if (f_.Find(id) < 0)
        return FailAt(line, "#" + std::to_string(id) + " は定義されていません (参照先がありません)");
    }
    return true;
  }

  File& f_;
  std::string_view s_;
  Error& err_;
  std::size_t i_ = 0;
  long line_ = 1;
  std::vector<Value> stack_;
  std::vector<std::pair<long, long>> refs_;  // id, line
  std::string scratch_;
};

bool File::Parse(std::string_view text, Error& error) {
  text_ = text;
  instances_.clear();
  values_.clear();
  descriptions_.clear();
  schemas_.clear();
  index_.clear();
  error = {};
  // About one value per eight bytes and one instance per sixty: growing by
  // copying would cost as much as the reading.
  values_.reserve(std::min(text.size() / 8, kMaxValues));
  instances_.reserve(std::min(text.size() / 64, kMaxInstances));
  index_.reserve(instances_.capacity());
  return Parser(*this, error).Run();
}

long File::Find(long id) const {
  const auto it = std::lower_bound(index_.begin(), index_.end(), std::pair<long, std::uint32_t>(id, 0));
  return it != index_.end() && it->first == id ? static_cast<long>(it->second) : -1;
}

std::string File::Text(const Value& v) const {
  std::string out;
  if (v.kind == Kind::String || v.kind == Kind::SfcString)
    DecodeString(Raw(v), v.kind == Kind::SfcString, out, nullptr);
  return out;
}

}  // namespace qv::cad::step
