#pragma once
// CArchive: the binary stream of every file of the program's own format.
//
// Values are little-endian: int32 (also BOOL/int/long of the format),
// 8-byte IEEE doubles, 2-byte unsigned values.  Strings are held as UTF-8 in
// memory and written in CP932 with a length prefix:
//   length < 255            : 1 byte length
//   length < 0xFFFE         : 0xFF, uint16 length
//   otherwise               : 0xFF, 0xFFFF (uint16), uint32 length
// followed by the bytes, without terminator.
//
// A load archive never reads past its end: any read that does not fit, and
// any length prefix larger than what remains, throws qv::ArchiveError with
// what was being read and the offset.  Nothing is allocated from an absurd
// length.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A malformed or truncated stream.
class ArchiveError : public std::runtime_error {
 public:
  ArchiveError(const std::string& what, std::size_t offset);
  std::size_t Offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// A file that cannot be opened, read, created or written.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ReadOnlyFile;  // lib/base/safe_save.h

}  // namespace qv

class CArchive {
 public:
  enum class Mode { Store, Load };

  // Mode::Store: an empty archive that writes into its own buffer.
  // Mode::Load: an archive with nothing to read.
  explicit CArchive(Mode mode);
  // A load archive over the bytes (a Store archive starts with these bytes
  // and appends).
  CArchive(Mode mode, std::vector<std::uint8_t> bytes);

  // Reads a whole file into a load archive; throws qv::FileError.
  static CArchive LoadFile(const std::filesystem::path& path);

  // Writes the stored bytes to the file through qv::SafeSave (safe_save.h):
  // through symbolic links, replacing the file only once everything has been
  // written and flushed, keeping its mode, so a failed save never destroys
  // the previous file.  A read-only file is refused unless `readOnly` says
  // the user agreed.  Throws qv::SaveError (a qv::FileError).
  void SaveFile(const std::filesystem::path& path) const;
  void SaveFile(const std::filesystem::path& path, qv::ReadOnlyFile readOnly) const;

  bool IsStoring() const { return mode_ == Mode::Store; }
  bool IsLoading() const { return mode_ == Mode::Load; }

  // The bytes written so far (store) or the whole input (load).
  const std::vector<std::uint8_t>& Bytes() const { return buf_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(buf_); }

  // Load: read offset; store: bytes written.
  std::size_t Position() const { return IsLoading() ? pos_ : buf_.size(); }
  // Load: bytes left to read; store: 0.
  std::size_t Remaining() const { return IsLoading() ? buf_.size() - pos_ : 0; }
  bool AtEnd() const { return Remaining() == 0; }

  // Raw bytes.
  void Write(const void* data, std::size_t n);
  void Read(void* data, std::size_t n);

  // Numbers, little-endian.  Use int32_t for the format's int/BOOL/long.
  CArchive& operator<<(std::int32_t v);
  CArchive& operator<<(std::uint32_t v);
  CArchive& operator<<(std::int16_t v);
  CArchive& operator<<(std::uint16_t v);
  CArchive& operator<<(std::uint8_t v);
  CArchive& operator<<(double v);
  CArchive& operator<<(float v);
  CArchive& operator>>(std::int32_t& v);
  CArchive& operator>>(std::uint32_t& v);
  CArchive& operator>>(std::int16_t& v);
  CArchive& operator>>(std::uint16_t& v);
  CArchive& operator>>(std::uint8_t& v);
  CArchive& operator>>(double& v);
  CArchive& operator>>(float& v);

  // Strings: UTF-8 in memory, CP932 in the stream.  Characters without a
  // CP932 form are written as "?" and HadLossyText() becomes true; invalid
  // CP932 bytes read become U+FFFD and HadInvalidText() becomes true.
  void WriteString(std::string_view utf8);
  std::string ReadString();
  CArchive& operator<<(const std::string& utf8) {
    WriteString(utf8);
    return *this;
  }
  CArchive& operator<<(const char* utf8) {
    WriteString(utf8);
    return *this;
  }
  CArchive& operator>>(std::string& utf8) {
    utf8 = ReadString();
    return *this;
  }

  // Strings as their stored bytes, unconverted (byte-exact round trips).
  void WriteRawString(std::string_view bytes);
  std::string ReadRawString();

  // Element count of an array: uint16 below 0xFFFF, else 0xFFFF and uint32.
  // ReadCount fails when count * minBytesPerItem exceeds what remains, so a
  // caller can size a container from it safely.
  void WriteCount(std::size_t n);
  std::size_t ReadCount(std::size_t minBytesPerItem = 1);

  bool HadLossyText() const { return lossyText_; }
  bool HadInvalidText() const { return invalidText_; }

 private:
  void RequireLoading(const char* what) const;
  void RequireStoring(const char* what) const;
  void Need(std::size_t n, const char* what) const;
  std::size_t ReadLength();
  template <typename T>
  void PutLE(T v);
  template <typename T>
  T GetLE(const char* what);

  Mode mode_;
  std::vector<std::uint8_t> buf_;
  std::size_t pos_ = 0;
  bool lossyText_ = false;
  bool invalidText_ = false;
};
