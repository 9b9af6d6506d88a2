#pragma once
// Page templates of the printed reports: one UTF-8 text file per template
// (".hfm" in the folder "PrnFiles" beside the program), holding numbered
// blocks.  A block has a height and draws fixed texts, slot fields (filled
// from the report's text slots when the block is laid), rules, boxes and
// graph frames.  The format is described in docs/report-templates.md.
//
// All lengths are twips (1/1440 inch), x from the left edge of the page's
// writing area, y downwards from the top of the block.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv::layout {

enum class Align { Left, Center, Right };

// Font of a text or field: the gothic (sans) or mincho (serif) face, size
// in points, bold.
struct TextStyle {
  bool mincho = false;
  double points = 10.0;
  bool bold = false;
  Align align = Align::Left;
  // The whole text raised as a superscript (a field holding an exponent).
  bool raised = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

enum class ItemKind { Text, Field, Rule, Box, Frame };

struct TemplateItem {
  ItemKind kind = ItemKind::Text;
  int x = 0, y = 0;    // Text, Field, Box, Frame: top-left; Rule: first end
  int w = 0, h = 0;    // Field/Text: width of the alignment box (0: none); Box/Frame: size
  int x2 = 0, y2 = 0;  // Rule: second end
  int lineWidth = 10;  // Rule, Box: pen width in twips (0 = thinnest)
  int slot = -1;       // Field: slot number 0..255
  std::string text;    // Text: the text; Frame: the title
  TextStyle style;
};

struct TemplateBlock {
  std::string id;
  int height = 0;
  std::vector<TemplateItem> items;
};

struct PageTemplate {
  std::string name;  // file name, e.g. "Midasi.hfm"
  std::vector<TemplateBlock> blocks;
  // The block of each id (filled by ParseTemplate): a report lays blocks by
  // id one after another, and a template may hold many thousands of them.
  std::unordered_map<std::string, std::size_t> byId;
  const TemplateBlock* Find(const std::string& id) const;
};

// A problem found while reading a template, with the file and line.
struct TemplateError {
  std::string file;
  int line = 0;
  std::string message;
  std::string ToString() const;
};

// Parses the text of a template file.  Bad lines are reported in errors and
// skipped; what could be read is kept.
PageTemplate ParseTemplate(const std::string& name, const std::string& text,
                           std::vector<TemplateError>& errors);

// Reads and caches the templates of one folder.
class TemplateStore {
 public:
  explicit TemplateStore(std::string folder = {}) : folder_(std::move(folder)) {}
  void SetFolder(const std::string& folder);
  const std::string& Folder() const { return folder_; }
  // The template of that file name, or null when the file is missing,
  // refused (Refusals) or the name empty.
  const PageTemplate* Get(const std::string& name);
  const std::vector<TemplateError>& Errors() const { return errors_; }
  // Why templates that are there could not be read (a folder, a device, a
  // file without read permission or too large), one message naming the file
  // for each, in the order asked for.
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  std::string folder_;
  std::map<std::string, std::unique_ptr<PageTemplate>> cache_;  // null: missing
  std::vector<TemplateError> errors_;
  std::vector<std::string> refusals_;
};

}  // namespace qv::layout
