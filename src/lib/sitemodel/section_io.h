#pragma once
// Helpers shared by the site model's file sections (internal).

#include <cmath>
#include <cstdint>
#include <string>

#include "lib/base/archive.h"
#include "lib/base/sentinel.h"

namespace qv::site {

// Writes a count as int32.
inline void WriteCount32(CArchive& ar, int n) { ar << static_cast<std::int32_t>(n); }

// Reads an int32 count and refuses a negative one, one above max, or one
// whose items (at least minBytesPerItem each) cannot fit in what remains,
// so the caller can size a container from it.
inline int ReadCount32(CArchive& ar, int max, std::size_t minBytesPerItem, const char* what) {
  std::size_t at = ar.Position();
  std::int32_t n = 0;
  ar >> n;
  if (n < 0 || n > max || static_cast<std::size_t>(n) * minBytesPerItem > ar.Remaining()) {
    throw qv::ArchiveError(std::string("bad count of ") + what + ": " + std::to_string(n), at);
  }
  return n;
}

// int32 fields into int / bool members.
inline void IoInt(CArchive& ar, int& v) {
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(v);
  } else {
    std::int32_t x = 0;
    ar >> x;
    v = x;
  }
}
inline void IoDouble(CArchive& ar, double& v) {
  if (ar.IsStoring()) ar << v;
  else ar >> v;
}
inline void IoString(CArchive& ar, std::string& s) {
  if (ar.IsStoring()) ar.WriteString(s);
  else s = ar.ReadString();
}
inline void IoU32(CArchive& ar, std::uint32_t& v) {
  if (ar.IsStoring()) ar << v;
  else ar >> v;
}
inline void IoU16(CArchive& ar, std::uint16_t& v) {
  if (ar.IsStoring()) ar << v;
  else ar >> v;
}

// A coordinate or an entered value as a file may hold it: a finite number
// below the no-value limit, or the no-value sentinel itself (-9e32, or
// +9e32, which reads the same).  NaN, infinities and other magnitudes
// (1e308) are found in damaged files only.
inline bool IsFileValue(double v) {
  if (!std::isfinite(v)) return false;
  const double a = std::fabs(v);
  return a < qv::kNoValueLimit || std::fabs(a - qv::kNoValueLimit) <= qv::kNoValueLimit * 1e-9;
}

// Such a value: written as it is (anything else in memory, which means
// "no value" there too, as the sentinel, so that every file written reads
// back), refused on reading.
inline void IoValue(CArchive& ar, double& v, const char* what) {
  if (ar.IsStoring()) {
    ar << (IsFileValue(v) ? v : qv::kNoValue);
    return;
  }
  const std::size_t at = ar.Position();
  double x = 0.0;
  ar >> x;
  if (!IsFileValue(x)) throw qv::ArchiveError(std::string("bad value of ") + what, at);
  v = x;
}

// A flag value read back must be 0 or 1; anything else is a corrupt file.
inline void IoFlag(CArchive& ar, int& v, const char* what) {
  std::size_t at = ar.Position();
  IoInt(ar, v);
  if (ar.IsLoading() && v != 0 && v != 1) {
    throw qv::ArchiveError(std::string("bad flag ") + what, at);
  }
}

}  // namespace qv::site
