// Field-by-field little-endian encoding of the MS-DOS edition's records.
#include "interchange/dosfile/dos_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace qv::dos {

namespace {

constexpr std::string_view kDeluxeHead = "KLV deluxe   version1.0 DataBase ";
constexpr std::string_view kStandardHead = "KLV standard version1.0 DataBase ";
// 33 bytes here plus the 31 of the maker line make the 64 of kMagicSize; with another length
// KindOfMagic could not match.
static_assert(kDeluxeHead.size() == 33 && kStandardHead.size() == 33);

// Reads the fields of one record out of bytes known to hold it.
class Fields {
 public:
  // Reads are not bounds-checked and must follow the file order, as each one moves m_pos on.
  // DecodeFixed supplies a span of the full record size.
  explicit Fields(std::span<const std::uint8_t> b) : m_b(b) {}
  std::uint8_t U8() { return m_b[m_pos++]; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    // Each byte is widened before the shift, so the result does not depend on the machine's byte
    // order: 10 27 00 00 (hex) gives 10000.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(m_b[m_pos++]) << (8 * i);
    return v;
  }
  std::int16_t I16() {
    const auto lo = static_cast<std::uint16_t>(m_b[m_pos]);
    const auto hi = static_cast<std::uint16_t>(m_b[m_pos + 1]);
    m_pos += 2;
    // Passing through the unsigned type restores the sign: FF FF gives -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  double F64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(m_b[m_pos++]) << (8 * i);
    return std::bit_cast<double>(v);
  }
  // The array's declared length sets how many bytes are consumed, so resizing such a member shifts
  // every field after it.
  template <std::size_t N>
  void Raw(std::array<std::uint8_t, N>& out) {
    std::memcpy(out.data(), m_b.data() + m_pos, N);
    m_pos += N;
  }
  // A NUL-terminated text inside a field of `size` bytes, never beyond it.
  std::string Text(std::size_t size) {
    const auto* p = m_b.data() + m_pos;
    const auto* end = std::find(p, p + size, std::uint8_t{0});
    // The position moves over the whole field wherever the NUL was, which keeps the next field
    // aligned. Without a NUL the text takes all `size` bytes.
    m_pos += size;
    return std::string(p, end);
  }

 private:
  std::span<const std::uint8_t> m_b;
  std::size_t m_pos = 0;
};

// Takes the whole record before parsing, so short input leaves both reader and record untouched.
// Bytes that the parse function does not read are still consumed.
template <typename Record, typename Parse>
bool DecodeFixed(Reader& in, std::size_t size, Record* r, Parse parse) {
  std::span<const std::uint8_t> bytes;
  if (!in.Take(size, &bytes)) return false;
  Fields f(bytes);
  parse(f, *r);
  return true;
}

}  // namespace

// Any kind other than kStandard gets the deluxe head.
std::string Magic(int kind) {
  std::string m(kind == kStandard ? kStandardHead : kDeluxeHead);
  m += kMakerLine;
  return m;
}

int KindOfMagic(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMagicSize) return kUnknown;
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), kMagicSize);
  if (head == Magic(kDeluxe)) return kDeluxe;
  if (head == Magic(kStandard)) return kStandard;
  return kUnknown;
}

std::int32_t ToMm(double metres) {
  // For positive lengths this rounds to the nearest millimetre: 12.3456 m becomes 12346.1 and then
  // 12346.
  const double mm = std::trunc(metres * 1000.0 + 0.5);
  // The limits are applied before the cast, which is undefined for values outside the range. The
  // negated comparison also catches NaN, which ends up at the lower limit.
  if (!(mm > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min() + 1;
  if (mm > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(mm);
}

// The no-value mark gets no special treatment: kNoMm comes out as -1000.0, so test for it before
// converting.
double FromMm(std::int32_t mm) { return mm / 1000.0; }

void Writer::I16(std::int16_t v) {
  // Shifting the unsigned copy gives the two's complement bytes, so -1 is written as FF FF.
  const auto u = static_cast<std::uint16_t>(v);
  m_out.push_back(static_cast<std::uint8_t>(u & 0xFF));
  m_out.push_back(static_cast<std::uint8_t>(u >> 8));
}

void Writer::I32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

void Writer::F64(double v) {
  // Writes the bit pattern itself, so a double read back by Fields::F64 has the same bits.
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) m_out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

void Writer::Text(std::string_view cp932, std::size_t size) {
  // One byte is reserved for the NUL, so `size` must be at least 1. A 5-byte text in a 42-byte
  // field is followed by 37 zeros. The cut counts bytes and can split a two-byte character if the
  // text was not shortened beforehand.
  const std::size_t n = std::min(cp932.size(), size - 1);
  m_out.insert(m_out.end(), cp932.begin(), cp932.begin() + static_cast<std::ptrdiff_t>(n));
  m_out.insert(m_out.end(), size - n, std::uint8_t{0});
}

bool Reader::Take(std::size_t n, std::span<const std::uint8_t>* out) {
  // Comparing with what remains avoids the overflow that m_pos + n could have. The span handed out
  // views the input without copying, so the input must outlive it.
  if (Remaining() < n) return false;
  *out = m_in.subspan(m_pos, n);
  m_pos += n;
  return true;
}

void Encode(Writer& w, const NameBlock& r) {
  for (const std::string& t : r.fields) w.Text(t, kTextFieldSize);
}

// The fields add up to the 50 bytes of kCommonSize. The numbers in the reserved names are byte
// offsets, so reserved22 starts at byte 22; adding or moving a field breaks the ones after it.
void Encode(Writer& w, const GeneralCommon& r) {
  w.F64(r.reserved0);
  w.F64(r.reserved8);
  w.U8(r.reserved16);
  w.U8(r.reserved17);
  w.I32(r.fixedWater);
  w.I16(r.reserved22);
  w.I16(r.reserved24);
  w.I16(r.reserved26);
  w.I16(r.hmaxCode);
  for (auto v : r.reserved30) w.I16(v);
  w.Bytes(r.reserved40);
  w.I16(r.roundCode);
  w.I16(r.regDist);
  w.I16(r.nu0);
}

// Adds up to the 220 bytes of kDeluxeSize. Offsets in the names count from the start of the common
// block: 50 bytes there and 120 here put reserved170 at 170.
void Encode(Writer& w, const GeneralDeluxe& r) {
  for (auto v : r.setting) w.I16(v);
  for (auto v : r.first) w.I32(v);
  for (auto v : r.second) w.I32(v);
  for (auto v : r.third) w.I32(v);
  w.Bytes(r.texts);
  for (auto v : r.firstCode) w.I16(v);
  for (auto v : r.secondCode) w.I16(v);
  w.F64(r.reserved170);
  w.I16(r.fsDecimals);
  w.Bytes(r.text180);
}

// Twelve doubles fill bytes 0 to 95, so pointCount sits at 96; with the 38 closing bytes the
// record reaches 192. The order in the braces is the file order.
void Encode(Writer& w, const CaseRecord& r) {
  for (double v : {r.upperGamma, r.lowerGamma, r.gammaW, r.c1, r.c2, r.tan1, r.tan2, r.fs, r.adoptedC,
                   r.adoptedTan, r.planFsN, r.pr})
    w.F64(v);
  w.I16(r.pointCount);
  w.I16(r.reserved98);
  w.I16(r.reserved100);
  w.Bytes(r.reserved102);
  w.I16(r.reserved104);
  for (double v : {r.reserved106, r.kh, r.reserved122, r.reserved130, r.planFsE, r.reserved146}) w.F64(v);
  w.Bytes(r.reserved154);
}

void Encode(Writer& w, const PointRecord& r) {
  for (auto v : {r.x, r.terrain, r.stratum, r.water, r.slip}) w.I32(v);
  w.I16(r.kind);
  w.I16(r.code);
  // The fields take 24 bytes; the zeros fill the record up to 48.
  w.Out().insert(w.Out().end(), kPointRecordSize - 24, std::uint8_t{0});
}

bool Decode(Reader& in, NameBlock* r) {
  return DecodeFixed(in, kNameBlockSize, r, [](Fields& f, NameBlock& b) {
    for (std::string& t : b.fields) t = f.Text(kTextFieldSize);
  });
}

// Must list the fields in the same order and widths as the matching Encode, since nothing in the
// bytes identifies a field.
bool Decode(Reader& in, GeneralCommon* r) {
  return DecodeFixed(in, kCommonSize, r, [](Fields& f, GeneralCommon& g) {
    g.reserved0 = f.F64();
    g.reserved8 = f.F64();
    g.reserved16 = f.U8();
    g.reserved17 = f.U8();
    g.fixedWater = f.I32();
    g.reserved22 = f.I16();
    g.reserved24 = f.I16();
    g.reserved26 = f.I16();
    g.hmaxCode = f.I16();
    for (auto& v : g.reserved30) v = f.I16();
    f.Raw(g.reserved40);
    g.roundCode = f.I16();
    g.regDist = f.I16();
    g.nu0 = f.I16();
  });
}

bool Decode(Reader& in, GeneralDeluxe* r) {
  return DecodeFixed(in, kDeluxeSize, r, [](Fields& f, GeneralDeluxe& g) {
    for (auto& v : g.setting) v = f.I16();
    for (auto& v : g.first) v = f.I32();
    for (auto& v : g.second) v = f.I32();
    for (auto& v : g.third) v = f.I32();
    f.Raw(g.texts);
    for (auto& v : g.firstCode) v = f.I16();
    for (auto& v : g.secondCode) v = f.I16();
    g.reserved170 = f.F64();
    g.fsDecimals = f.I16();
    f.Raw(g.text180);
  });
}

// 4 + 24 + 16 + 48 bytes make up kStandardSize. This layout has no matching Encode.
bool Decode(Reader& in, GeneralStandard* r) {
  return DecodeFixed(in, kStandardSize, r, [](Fields& f, GeneralStandard& g) {
    for (auto& v : g.a) v = f.I16();
    for (auto& v : g.b) v = f.I32();
    for (auto& v : g.c) v = f.I32();
    f.Raw(g.texts);
  });
}

bool Decode(Reader& in, CaseRecord* r) {
  return DecodeFixed(in, kCaseRecordSize, r, [](Fields& f, CaseRecord& c) {
    // The pointers let one loop fill separate members; their order must stay that of the Encode
    // list.
    for (double* v : {&c.upperGamma, &c.lowerGamma, &c.gammaW, &c.c1, &c.c2, &c.tan1, &c.tan2, &c.fs,
                      &c.adoptedC, &c.adoptedTan, &c.planFsN, &c.pr})
      *v = f.F64();
    // Passed on as stored, so checking its range is left to the caller.
    c.pointCount = f.I16();
    c.reserved98 = f.I16();
    c.reserved100 = f.I16();
    f.Raw(c.reserved102);
    c.reserved104 = f.I16();
    for (double* v : {&c.reserved106, &c.kh, &c.reserved122, &c.reserved130, &c.planFsE, &c.reserved146})
      *v = f.F64();
    f.Raw(c.reserved154);
  });
}

bool Decode(Reader& in, PointRecord* r) {
  // Reads 24 of the 48 bytes; the rest is skipped because DecodeFixed has already taken the full
  // record.
  return DecodeFixed(in, kPointRecordSize, r, [](Fields& f, PointRecord& p) {
    p.x = f.I32();
    p.terrain = f.I32();
    p.stratum = f.I32();
    p.water = f.I32();
    p.slip = f.I32();
    p.kind = f.I16();
    p.code = f.I16();
  });
}

}  // namespace qv::dos
