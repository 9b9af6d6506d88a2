/*
 * Turns the text of a template into blocks of items and keeps the parsed templates of one folder.
 * ParseTemplate goes line by line: Tokenize cuts the line into tokens, the first token decides
 * what the line is, and LineParser sets the others on an item, which joins the block open at that
 * point. Errors are collected with file and line while parsing goes on, so a template with bad
 * lines still yields its readable blocks. TemplateStore reads a file on the first request and then
 * answers from its cache, even when the answer was null.
 */
#include "lib/pagelayout/hfm_template.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "lib/base/outside_file.h"

namespace qv::layout {

namespace {

struct Token {
  std::string key;  // empty for a bare word or a bare quoted text
  std::string value;
  bool quoted = false;
};

// Splits a line into words, key=value pairs and "quoted texts"; inside
// quotes a backslash escapes the next character.  False on an unterminated
// quote.
bool Tokenize(const std::string& line, std::vector<Token>& out) {
  std::size_t i = 0;
  const std::size_t n = line.size();
  // Expects i on the opening quote and leaves it just past the closing one. "a\"b" yields a"b; a
  // backslash at the very end of the line has nothing to escape and is taken as a plain character.
  auto readQuoted = [&](std::string& v) {
    ++i;  // opening quote
    while (i < n && line[i] != '"') {
      if (line[i] == '\\' && i + 1 < n) ++i;
      v += line[i++];
    }
    if (i >= n) return false;
    ++i;
    return true;
  };
  while (i < n) {
    // std::getline leaves the carriage return of a CRLF line end in place; treated as a blank, it
    // stays out of the last word.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      if (!readQuoted(t.value)) return false;
      out.push_back(std::move(t));
      continue;
    }
    // A word stops at the first =, an unquoted value does not: x=120 gives key x and value 120,
    // a=b=c gives key a and value b=c.
    std::string word;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '=' && line[i] != '\r') word += line[i++];
    if (i < n && line[i] == '=') {
      ++i;
      t.key = word;
      if (i < n && line[i] == '"') {
        t.quoted = true;
        if (!readQuoted(t.value)) return false;
      } else {
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.value += line[i++];
      }
    } else {
      t.value = word;
    }
    out.push_back(std::move(t));
  }
  return true;
}

// The whole string must be the number: 12 and -12 pass, while an empty string, 12a, +12 or a value
// too large for int fail.
bool ToInt(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// std::stod throws on text without a number and on overflow, which becomes false here. The used
// count catches trailing characters, so 10.5 passes and 10pt fails; zero and negative values fail
// too.
bool ToDouble(const std::string& s, double& v) {
  try {
    std::size_t used = 0;
    v = std::stod(s, &used);
    return used == s.size() && v > 0;
  } catch (...) {
    return false;
  }
}

class LineParser {
 public:
  LineParser(const std::string& file, int line, std::vector<TemplateError>& errors)
      : file_(file), line_(line), errors_(errors) {}

  // Returns false so that a caller can report and fail in one statement.
  bool Fail(const std::string& msg) {
    errors_.push_back({file_, line_, msg});
    return false;
  }

  // Applies one option token to the item; false (reported) when unknown.
  bool Apply(const Token& t, TemplateItem& item) {
    if (t.key.empty()) {
      if (t.quoted) {
        item.text = t.value;
        return true;
      }
      // The assignments double as the result: setting a flag to true yields true, and the gothic
      // line negates the false it stores.
      if (t.value == "bold") return item.style.bold = true;
      if (t.value == "mincho") return item.style.mincho = true;
      if (t.value == "raised") return item.style.raised = true;
      if (t.value == "gothic") return !(item.style.mincho = false);
      return Fail("unknown word \"" + t.value + "\"");
    }
    if (t.key == "align") {
      if (t.value == "left") item.style.align = Align::Left;
      else if (t.value == "right") item.style.align = Align::Right;
      else if (t.value == "center") item.style.align = Align::Center;
      else return Fail("align must be left, center or right");
      return true;
    }
    if (t.key == "size") {
      if (!ToDouble(t.value, item.style.points)) return Fail("size must be a positive number of points");
      return true;
    }
    if (t.key == "title" || t.key == "text") {
      item.text = t.value;
      return true;
    }
    // One pointer serves the whole-number keys, so the conversion and its message are written
    // once. x and x1 share a member, as do y and y1: a rule's first end is stored where other
    // items keep their top-left corner.
    int* target = nullptr;
    if (t.key == "x" || t.key == "x1") target = &item.x;
    else if (t.key == "y" || t.key == "y1") target = &item.y;
    else if (t.key == "w") target = &item.w;
    else if (t.key == "h") target = &item.h;
    else if (t.key == "x2") target = &item.x2;
    else if (t.key == "y2") target = &item.y2;
    else if (t.key == "width") target = &item.lineWidth;
    else if (t.key == "slot") target = &item.slot;
    if (!target) return Fail("unknown key \"" + t.key + "\"");
    if (!ToInt(t.value, *target)) return Fail("\"" + t.key + "\" needs a whole number");
    return true;
  }

 private:
  const std::string& file_;
  int line_;
  std::vector<TemplateError>& errors_;
};

}  // namespace

std::string TemplateError::ToString() const { return file + ":" + std::to_string(line) + ": " + message; }

// Equal sizes mean that byId covers the blocks, as after ParseTemplate; otherwise the blocks are
// searched in order and the first match wins. The pointer leads into blocks and may dangle once
// that vector grows.
const TemplateBlock* PageTemplate::Find(const std::string& id) const {
  if (byId.size() == blocks.size()) {
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : &blocks[it->second];
  }
  // Blocks put together by hand, without the look-up.
  for (const TemplateBlock& b : blocks)
    if (b.id == id) return &b;
  return nullptr;
}

PageTemplate ParseTemplate(const std::string& name, const std::string& text,
                           std::vector<TemplateError>& errors) {
  PageTemplate tpl;
  tpl.name = name;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // The open block, or null between blocks. It points into tpl.blocks, which may move its elements
  // when it grows, so it is cleared before a block is added and taken again afterwards.
  TemplateBlock* block = nullptr;
  while (std::getline(in, line)) {
    ++lineNo;
    // Left in place, the three bytes would become part of the first keyword and the line would be
    // refused.
    if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // BOM
    std::vector<Token> tokens;
    LineParser p(name, lineNo, errors);
    if (!Tokenize(line, tokens)) {
      p.Fail("unterminated quote");
      continue;
    }
    if (tokens.empty() || (tokens[0].key.empty() && !tokens[0].quoted && tokens[0].value[0] == '#')) continue;
    const std::string& word = tokens[0].value;
    if (!tokens[0].key.empty() || tokens[0].quoted) {
      p.Fail("a line must begin with a keyword");
      continue;
    }
    if (word == "block") {
      if (block) p.Fail("block \"" + block->id + "\" has no end");
      block = nullptr;
      if (tokens.size() < 2 || !tokens[1].key.empty()) {
        p.Fail("block needs an id");
        continue;
      }
      // Refusing a second block of the same id keeps byId and blocks equal in size, which Find
      // relies on. With no block open, the items that follow are not added to the earlier block
      // either.
      if (tpl.Find(tokens[1].value)) {
        p.Fail("block \"" + tokens[1].value + "\" is defined twice");
        block = nullptr;
        continue;
      }
      TemplateBlock b;
      b.id = tokens[1].value;
      // The index is the place the block takes at the push_back below: 0 for the first block, 1
      // for the second.
      tpl.byId.emplace(b.id, tpl.blocks.size());
      bool ok = true;
      for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (tokens[i].key != "height" || !ToInt(tokens[i].value, b.height) || b.height < 0)
          ok = p.Fail("block takes height=<twips> only");
      }
      (void)ok;  // a bad height is reported; the block is kept with height 0
      tpl.blocks.push_back(std::move(b));
      block = &tpl.blocks.back();
      continue;
    }
    if (word == "end") {
      if (!block) p.Fail("end without block");
      block = nullptr;
      continue;
    }
    TemplateItem item;
    if (word == "text") item.kind = ItemKind::Text;
    else if (word == "field") item.kind = ItemKind::Field;
    else if (word == "rule") item.kind = ItemKind::Rule;
    else if (word == "box") item.kind = ItemKind::Box;
    else if (word == "frame") item.kind = ItemKind::Frame;
    else {
      p.Fail("unknown keyword \"" + word + "\"");
      continue;
    }
    if (!block) {
      p.Fail(word + " outside a block");
      continue;
    }
    bool ok = true;
    // Apply stands left of && so that it still runs for the remaining tokens after a failure, and
    // one pass reports all bad options of the line.
    for (std::size_t i = 1; i < tokens.size(); ++i) ok = p.Apply(tokens[i], item) && ok;
    // The slot starts at -1, so a field without slot= is caught here too; in the same way w and h
    // start at 0 for the size check below.
    if (item.kind == ItemKind::Field && (item.slot < 0 || item.slot > 255))
      ok = p.Fail("field needs slot=0..255");
    if (item.kind == ItemKind::Frame && item.text.empty()) ok = p.Fail("frame needs a title");
    if ((item.kind == ItemKind::Box || item.kind == ItemKind::Frame) && (item.w <= 0 || item.h <= 0))
      ok = p.Fail(word + " needs w and h above 0");
    // An item with an error is dropped whole, while its block and the block's other items stay.
    if (ok) block->items.push_back(std::move(item));
  }
  // The unclosed block stays in the template with the items read so far; the error carries the
  // number of the last line.
  if (block) errors.push_back({name, lineNo, "block \"" + block->id + "\" has no end"});
  return tpl;
}

// Setting the same folder again keeps the cache. A different one frees the templates, so pointers
// obtained from Get before then dangle. Folders are compared as text: PrnFiles and PrnFiles/ count
// as different.
void TemplateStore::SetFolder(const std::string& folder) {
  if (folder == folder_) return;
  folder_ = folder;
  cache_.clear();
  errors_.clear();
  refusals_.clear();
}

const PageTemplate* TemplateStore::Get(const std::string& name) {
  // Joined to the folder, an empty name would give the folder itself.
  if (name.empty()) return nullptr;
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second.get();
  std::unique_ptr<PageTemplate> tpl;
  const std::filesystem::path path = std::filesystem::path(folder_) / name;
  std::string message;
  const OutsideFileProblem problem = CheckOutsideFile(path, kOutsideFileCapSmall, &message);
  if (problem == OutsideFileProblem::None) {
    try {
      tpl = std::make_unique<PageTemplate>(
          ParseTemplate(name, ReadOutsideFile(path, kOutsideFileCapSmall), errors_));
    } catch (const FileError& e) {
      message = e.what();  // replaced or changed since the check
    }
  }
  // A missing template lays nothing, as it always has; anything else in its
  // place (a folder, a device, a file that cannot be read) is refused and
  // told, not taken for an empty template.
  if (!tpl && problem != OutsideFileProblem::Missing) refusals_.push_back(message);
  // Taken before the move below empties tpl; the template keeps its address while the map grows.
  // Null is stored as well, so a missing or refused file is looked at once, and a refusal told
  // once, until the folder changes.
  const PageTemplate* result = tpl.get();
  cache_.emplace(name, std::move(tpl));
  return result;
}

}  // namespace qv::layout
