#pragma once
// The exchange structure of ISO 10303-21 as SXF files carry it: the header
// records and the instances of the DATA section, whether written as
// instances ("#10=LINE_FEATURE(...);") or as SXF feature comments
// ("/*SXF" newline "#10 = line_feature(...)" newline "SXF*/").
//
// The parser checks the syntax only: strings and their escapes, numbers,
// lists, enumerations, "$" and "*", typed parameters, every "#N" reference
// resolved once the whole DATA section is read (so the order of the
// instances does not matter), instance numbers defined once.  What the
// instances mean is the SXF reader's business.
//
// Values are kept compactly (16 bytes each, lists as runs of their items,
// strings as spans of the text, decoded on demand) so that a large drawing
// costs little more than its text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::cad::step {

enum class Kind : std::uint8_t {
  Null,     // $
  Derived,  // *
  Integer,
  Real,
  String,     // '...' (ISO escapes)
  SfcString,  // \'...\' (the feature comments' string delimiters)
  Enum,       // .NAME.
  Ref,        // #N
  List,       // (...), also a typed parameter NAME(...)
};

struct Value {
  union {
    double number;  // Integer, Real
    struct {
      std::uint32_t first, count;  // String, SfcString, Enum: a span of the text; List: items; Ref: id
    } span;
  };
  Kind kind = Kind::Null;
  Value() : number(0.0) {}
};

struct Instance {
  long id = 0;
  std::string name;        // lower case
  std::uint32_t args = 0;  // index of the parameter list in File::values
  long line = 0;           // where "#N" stands
};

// A failure of the syntax: the line and what is wrong (Japanese).
struct Error {
  long line = 0;
  std::string reason;
};

// Limits that keep a hostile file from taking the memory: the file size is
// capped before reading, these cap what its text may claim.
inline constexpr std::size_t kMaxInstances = 4'000'000;
inline constexpr std::size_t kMaxValues = 64'000'000;
inline constexpr int kMaxDepth = 32;

class File {
 public:
  // Parses the whole text; false with `error` set on the first fault.
  bool Parse(std::string_view text, Error& error);

  const std::vector<Instance>& Instances() const { return instances_; }
  // Index in Instances() of the instance numbered `id`, or -1.
  long Find(long id) const;
  // The header strings of FILE_DESCRIPTION's first list and FILE_SCHEMA.
  const std::vector<std::string>& Descriptions() const { return descriptions_; }
  const std::vector<std::string>& Schemas() const { return schemas_; }

  const Value& At(std::uint32_t index) const { return values_[index]; }
  // The items of a list value.
  std::uint32_t Count(const Value& list) const { return list.kind == Kind::List ? list.span.count : 0; }
  const Value& Item(const Value& list, std::uint32_t i) const { return values_[list.span.first + i]; }

  // A string (either delimiter) decoded to UTF-8: ISO escapes, CP932 bytes.
  std::string Text(const Value& v) const;
  // The raw text of a string or enumeration value.
  std::string_view Raw(const Value& v) const { return text_.substr(v.span.first, v.span.count); }

 private:
  class Parser;
  std::string_view text_;
  std::vector<Instance> instances_;
  std::vector<Value> values_;
  std::vector<std::string> descriptions_;
  std::vector<std::string> schemas_;
  std::vector<std::pair<long, std::uint32_t>> index_;  // id -> instance, sorted
};

// Decodes the contents of a string (without its delimiters) to UTF-8; false
// (with the reason) on an escape that is not well formed.  `sfc` strings
// take a lone backslash as itself.
bool DecodeString(std::string_view raw, bool sfc, std::string& utf8, std::string* reason);

}  // namespace qv::cad::step
