#pragma once
// The records of the MS-DOS edition's data file (".klv") as plain fields in
// file order, with the defaults the writer starts from, and their
// little-endian encoding field by field (docs/ms-dos-file.md has the
// layout).  Texts are held as the file's CP932 bytes; lengths in the
// integer fields are millimetres.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::dos {

inline constexpr std::size_t kMagicSize = 64;
inline constexpr std::size_t kTextFieldSize = 42;  // at most 41 text bytes and a NUL
inline constexpr int kNameFields = 21;
inline constexpr std::size_t kNameBlockSize = kTextFieldSize * kNameFields;  // 882
inline constexpr std::size_t kCommonSize = 50;
inline constexpr std::size_t kDeluxeSize = 220;
inline constexpr std::size_t kStandardSize = 92;
inline constexpr std::size_t kCaseRecordSize = 192;
inline constexpr std::size_t kPointRecordSize = 48;
inline constexpr int kCaseCount = 10;
inline constexpr int kMaxPoints = 200;
inline constexpr std::int32_t kNoMm = -1000000;  // the integer no-value mark
inline constexpr double kNoStrength = 999.0;     // a specified strength not given
// The constant that stands for π in both directions of the tan φ fields.
inline constexpr double kPi = 3.1415926536;

enum Kind : int { kUnknown = 0, kDeluxe = 1, kStandard = 2 };

// The 31-byte maker line both magics end with.
inline constexpr std::string_view kMakerLine = "Quenvale PRO 5 interchange data";
static_assert(kMakerLine.size() == 31);
// The 64 bytes of the magic of the kind (deluxe or standard).
std::string Magic(int kind);
// The kind the first 64 bytes name (deluxe compared first), kUnknown else.
int KindOfMagic(std::span<const std::uint8_t> bytes);

// Metres to millimetres: × 1000, + 0.5, truncated toward zero, clamped to
// the i32 range; millimetres to metres: ÷ 1000.
std::int32_t ToMm(double metres);
double FromMm(std::int32_t mm);

struct NameBlock {
  std::array<std::string, kNameFields> fields;  // CP932 bytes, at most 41 each
};

struct GeneralCommon {
  double reserved0 = -1.0;
  double reserved8 = -1.0;
  std::uint8_t reserved16 = 0;
  std::uint8_t reserved17 = 0;
  std::int32_t fixedWater = kNoMm;
  std::int16_t reserved22 = 0, reserved24 = 0, reserved26 = 0;
  std::int16_t hmaxCode = 0;
  std::array<std::int16_t, 5> reserved30{1, 1, 1, 1, 1};
  std::array<std::uint8_t, 4> reserved40{};
  std::int16_t roundCode = 0;
  std::int16_t regDist = 0;
  std::int16_t nu0 = 0;
};

struct GeneralDeluxe {
  std::array<std::int16_t, 4> setting{50, 50, 50, 50};
  std::array<std::int32_t, 5> first{kNoMm, kNoMm, kNoMm, kNoMm, kNoMm};
  std::array<std::int32_t, 4> second{};  // entries 1 to 4
  std::array<std::int32_t, 4> third{};   // entries 0 to 3
  std::array<std::uint8_t, 40> texts{};
  std::array<std::int16_t, 5> firstCode{};
  std::array<std::int16_t, 5> secondCode{};
  double reserved170 = 0.0;
  std::int16_t fsDecimals = 2;
  std::array<std::uint8_t, 90> text180{};
};

struct GeneralStandard {
  std::array<std::int16_t, 2> a{};
  std::array<std::int32_t, 6> b{};
  std::array<std::int32_t, 4> c{};
  std::array<std::uint8_t, 48> texts{};
};

struct CaseRecord {
  double upperGamma = -1.0;
  double lowerGamma = -1.0;
  double gammaW = 1.0;
  double c1 = kNoStrength, c2 = kNoStrength;
  double tan1 = kNoStrength, tan2 = kNoStrength;
  double fs = -10.0;
  double adoptedC = -1.0;
  double adoptedTan = -1.0;
  double planFsN = 1.2;
  double pr = -1000.0;
  std::int16_t pointCount = 0;
  std::int16_t reserved98 = -1, reserved100 = -1;
  std::array<std::uint8_t, 2> reserved102{};
  std::int16_t reserved104 = 1;
  double reserved106 = 1.0;
  double kh = -1.0;
  double reserved122 = 0.16, reserved130 = 0.08;
  double planFsE = 1.2;
  double reserved146 = -1000.0;
  std::array<std::uint8_t, 38> reserved154{};
};

struct PointRecord {
  std::int32_t x = 0;
  std::int32_t terrain = kNoMm;
  std::int32_t stratum = kNoMm;
  std::int32_t water = kNoMm;
  std::int32_t slip = kNoMm;
  std::int16_t kind = 0;  // 1 ordinary, 2 arc point, 0 no slip point
  std::int16_t code = 0;  // strength code 0 to 4
  friend bool operator==(const PointRecord&, const PointRecord&) = default;
};

// Appends little-endian fields to a byte buffer.
class Writer {
 public:
  void Bytes(std::span<const std::uint8_t> b) { m_out.insert(m_out.end(), b.begin(), b.end()); }
  void U8(std::uint8_t v) { m_out.push_back(v); }
  void I16(std::int16_t v);
  void I32(std::int32_t v);
  void F64(double v);
  // A text field of `size` bytes: the text (already cut to size - 1), NUL-padded.
  void Text(std::string_view cp932, std::size_t size);
  std::vector<std::uint8_t>& Out() { return m_out; }

 private:
  std::vector<std::uint8_t> m_out;
};

// Reads little-endian fields from a byte range that has been checked to
// hold them (Take returns false when fewer bytes remain).
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : m_in(in) {}
  std::size_t Offset() const { return m_pos; }
  std::size_t Remaining() const { return m_in.size() - m_pos; }
  // The next n bytes, or false (nothing consumed) when fewer remain.
  bool Take(std::size_t n, std::span<const std::uint8_t>* out);

 private:
  std::span<const std::uint8_t> m_in;
  std::size_t m_pos = 0;
};

// Encoding of each record; the Decode functions take exactly the record's
// size and return false (record unchanged) when fewer bytes remain.
void Encode(Writer& w, const NameBlock& r);
void Encode(Writer& w, const GeneralCommon& r);
void Encode(Writer& w, const GeneralDeluxe& r);
void Encode(Writer& w, const CaseRecord& r);
void Encode(Writer& w, const PointRecord& r);
bool Decode(Reader& in, NameBlock* r);
bool Decode(Reader& in, GeneralCommon* r);
bool Decode(Reader& in, GeneralDeluxe* r);
bool Decode(Reader& in, GeneralStandard* r);
bool Decode(Reader& in, CaseRecord* r);
bool Decode(Reader& in, PointRecord* r);

}  // namespace qv::dos
