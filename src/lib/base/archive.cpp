/*
 * Turns numbers, text and counts into a byte buffer and back, with the archive's mode deciding
 * which direction is allowed. Writes append to the buffer; reads check the bytes left, copy, then
 * advance a read offset. Strings and element counts are built on the little-endian number
 * routines, with short prefixes that escape to wider ones. Malformed data and use in the wrong
 * direction throw with an offset, while text that cannot be converted merely sets a flag that
 * stays set. Files are loaded into the buffer and saved from it as a whole.
 */
#include "lib/base/archive.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/base/cp932.h"
#include "lib/base/safe_save.h"

namespace qv {

// The offset goes into the message as well: "x" at 12 reads "x at offset 12".
ArchiveError::ArchiveError(const std::string& what, std::size_t offset)
    : std::runtime_error(what + " at offset " + std::to_string(offset)), offset_(offset) {}

}  // namespace qv

namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// These values are escapes, not sizes: in a prefix of that width they announce that a wider number
// follows.
constexpr std::uint8_t kLongLength8 = 0xFF;
constexpr std::uint16_t kLongLength16 = 0xFFFF;
constexpr std::uint16_t kLongCount16 = 0xFFFF;

}  // namespace

CArchive::CArchive(Mode mode) : mode_(mode) {}

CArchive::CArchive(Mode mode, std::vector<std::uint8_t> bytes) : mode_(mode), buf_(std::move(bytes)) {}

// Reads in chunks until the data ends, so the file's size need not be known beforehand.
CArchive CArchive::LoadFile(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    throw qv::FileError("cannot open '" + path.string() + "' for reading: " + ErrnoText(errno));
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
    bytes.insert(bytes.end(), chunk, chunk + n);
    // A short read means end of file or an error; ferror below tells which. A file of exactly
    // 65536 bytes takes a second read that returns 0.
    if (n < sizeof chunk) break;
  }
  bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may overwrite errno.
  int err = errno;
  std::fclose(f);
  if (failed) {
    throw qv::FileError("cannot read '" + path.string() + "': " + ErrnoText(err));
  }
  return CArchive(Mode::Load, std::move(bytes));
}

void CArchive::SaveFile(const std::filesystem::path& path) const { SaveFile(path, qv::ReadOnlyFile::Refuse); }

// Does not check the mode, so a load archive can write its input back unchanged.
void CArchive::SaveFile(const std::filesystem::path& path, qv::ReadOnlyFile readOnly) const {
  qv::SafeSave save(path, readOnly);
  save.Write(buf_.data(), buf_.size());
  save.Commit();
}

void CArchive::RequireLoading(const char* what) const {
  if (!IsLoading())
    throw qv::ArchiveError(std::string("reading ") + what + " from a storing archive", Position());
}

void CArchive::RequireStoring(const char* what) const {
  if (!IsStoring())
    throw qv::ArchiveError(std::string("writing ") + what + " to a loading archive", Position());
}

// Checks the direction first, since a storing archive has 0 bytes remaining and would be reported
// as truncated. Comparing with Remaining() avoids the overflow that pos_ + n could have.
void CArchive::Need(std::size_t n, const char* what) const {
  RequireLoading(what);
  if (n > Remaining()) {
    throw qv::ArchiveError("unexpected end of data while reading " + std::string(what) + " (" +
                               std::to_string(n) + " bytes needed, " + std::to_string(Remaining()) + " left)",
                           pos_);
  }
}

void CArchive::Write(const void* data, std::size_t n) {
  RequireStoring("bytes");
  const auto* p = static_cast<const std::uint8_t*>(data);
  buf_.insert(buf_.end(), p, p + n);
}

void CArchive::Read(void* data, std::size_t n) {
  Need(n, "bytes");
  // An empty vector's data() may be null, which memcpy must not be given even for 0 bytes.
  if (n > 0) std::memcpy(data, buf_.data() + pos_, n);
  pos_ += n;
}

// The type of the argument fixes the number of bytes written, which is why callers cast sizes
// explicitly. A uint16 0x0102 is stored as 02 01 on any host.
template <typename T>
void CArchive::PutLE(T v) {
  RequireStoring("a number");
  std::uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
  buf_.insert(buf_.end(), b, b + sizeof(T));
}

template <typename T>
T CArchive::GetLE(const char* what) {
  // Throws before pos_ moves, so a number that does not fit leaves the read position where it was.
  Need(sizeof(T), what);
  std::uint8_t b[sizeof(T)];
  // Copied through a byte array because the offset need not be aligned for T.
  std::memcpy(b, buf_.data() + pos_, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
  pos_ += sizeof(T);
  T v;
  std::memcpy(&v, b, sizeof(T));
  return v;
}

CArchive& CArchive::operator<<(std::int32_t v) {
  PutLE(v);
  return *this;
}
CArchive& CArchive::operator<<(std::uint32_t v) {
  PutLE(v);
  return *this;
}
CArchive& CArchive::operator<<(std::int16_t v) {
  PutLE(v);
  return *this;
}
CArchive& CArchive::operator<<(std::uint16_t v) {
  PutLE(v);
  return *this;
}
CArchive& CArchive::operator<<(std::uint8_t v) {
  PutLE(v);
  return *this;
}
CArchive& CArchive::operator<<(double v) {
  PutLE(v);
  return *this;
}
CArchive& CArchive::operator<<(float v) {
  PutLE(v);
  return *this;
}
CArchive& CArchive::operator>>(std::int32_t& v) {
  v = GetLE<std::int32_t>("a 32-bit integer");
  return *this;
}
CArchive& CArchive::operator>>(std::uint32_t& v) {
  v = GetLE<std::uint32_t>("a 32-bit integer");
  return *this;
}
CArchive& CArchive::operator>>(std::int16_t& v) {
  v = GetLE<std::int16_t>("a 16-bit integer");
  return *this;
}
CArchive& CArchive::operator>>(std::uint16_t& v) {
  v = GetLE<std::uint16_t>("a 16-bit integer");
  return *this;
}
CArchive& CArchive::operator>>(std::uint8_t& v) {
  v = GetLE<std::uint8_t>("a byte");
  return *this;
}
CArchive& CArchive::operator>>(double& v) {
  v = GetLE<double>("a double");
  return *this;
}
CArchive& CArchive::operator>>(float& v) {
  v = GetLE<float>("a float");
  return *this;
}

// The prefix grows with the length: 254 gives FE, 255 gives FF FF 00, 65533 gives FF FD FF, and
// 65534 already takes the long form FF FF FF FE FF 00 00.
void CArchive::WriteRawString(std::string_view bytes) {
  RequireStoring("a string");
  std::size_t n = bytes.size();
  if (n > 0xFFFFFFFFu) throw qv::ArchiveError("string too long to store", Position());
  if (n < kLongLength8) {
    PutLE(static_cast<std::uint8_t>(n));
  } else {
    PutLE(kLongLength8);
    if (n < 0xFFFE) {
      PutLE(static_cast<std::uint16_t>(n));
    } else {
      PutLE(kLongLength16);
      PutLE(static_cast<std::uint32_t>(n));
    }
  }
  Write(bytes.data(), n);
}

std::size_t CArchive::ReadLength() {
  // Remembered so that an error points at the prefix rather than past it.
  std::size_t start = pos_;
  std::size_t n = GetLE<std::uint8_t>("a string length");
  if (n == kLongLength8) {
    n = GetLE<std::uint16_t>("a string length");
    if (n == kLongLength16) n = GetLE<std::uint32_t>("a string length");
  }
  // Checked before ReadRawString allocates, so a corrupt length cannot request gigabytes.
  if (n > Remaining()) {
    throw qv::ArchiveError(
        "string length " + std::to_string(n) + " exceeds the " + std::to_string(Remaining()) + " bytes left",
        start);
  }
  return n;
}

std::string CArchive::ReadRawString() {
  RequireLoading("a string");
  std::size_t n = ReadLength();
  std::string s(reinterpret_cast<const char*>(buf_.data() + pos_), n);
  pos_ += n;
  return s;
}

// Lossy text is still written; the flag lets the caller warn afterwards. It is never cleared, so
// it covers the archive's whole life.
void CArchive::WriteString(std::string_view utf8) {
  bool lossless = true;
  std::string bytes = qv::Utf8ToCp932(utf8, &lossless);
  if (!lossless) lossyText_ = true;
  WriteRawString(bytes);
}

// Undecodable bytes do not stop the load; they are noted in a flag that later good strings leave
// set.
std::string CArchive::ReadString() {
  std::string bytes = ReadRawString();
  bool ok = true;
  std::string utf8 = qv::Cp932ToUtf8(bytes, &ok);
  if (!ok) invalidText_ = true;
  return utf8;
}

// Uses one escape where strings use two, and 0xFFFE is still short here: 65534 gives FE FF, 65535
// gives FF FF FF FF 00 00.
void CArchive::WriteCount(std::size_t n) {
  if (n > 0xFFFFFFFFu) throw qv::ArchiveError("element count too large to store", Position());
  if (n < kLongCount16) {
    PutLE(static_cast<std::uint16_t>(n));
  } else {
    PutLE(kLongCount16);
    PutLE(static_cast<std::uint32_t>(n));
  }
}

std::size_t CArchive::ReadCount(std::size_t minBytesPerItem) {
  std::size_t start = pos_;
  std::size_t n = GetLE<std::uint16_t>("an element count");
  if (n == kLongCount16) n = GetLE<std::uint32_t>("an element count");
  // Dividing avoids the overflow that n * minBytesPerItem could have. With 10 bytes left and 4 per
  // item, 2 passes and 3 throws. A minimum of 0 switches the check off.
  if (minBytesPerItem > 0 && n > Remaining() / minBytesPerItem) {
    throw qv::ArchiveError("element count " + std::to_string(n) + " exceeds the data left (" +
                               std::to_string(Remaining()) + " bytes)",
                           start);
  }
  return n;
}
