#include "lib/base/cp932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace qv {
namespace {

// One conversion descriptor per thread and direction; reset before each use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much of [in, in+inLeft) as possible into out (appending).
  // Returns 0 on success, or errno (EILSEQ/EINVAL) with `in` at the fault.
  int Convert(const char*& in, std::size_t& inLeft, std::string& out) {
    char buf[512];
    while (inLeft > 0) {
      char* dst = buf;
      std::size_t dstLeft = sizeof buf;
      char* src = const_cast<char*>(in);
      std::size_t r = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      int err = (r == static_cast<std::size_t>(-1)) ? errno : 0;
      in = src;
      out.append(buf, static_cast<std::size_t>(dst - buf));
      if (err == E2BIG) continue;
      if (err != 0) return err;
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

Converter& ToCp932() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

Converter& FromCp932() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}

// Length of the UTF-8 sequence starting with lead byte b (1 for a stray byte).
std::size_t Utf8SeqLen(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

// Length of the well-formed UTF-8 character at s, or 1 for a malformed byte.
std::size_t Utf8CharLen(std::string_view s) {
  std::size_t n = Utf8SeqLen(static_cast<unsigned char>(s[0]));
  if (n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8, bool* lossless) {
  std::string out;
  out.reserve(utf8.size());
  bool clean = true;
  Converter& c = ToCp932();
  c.Reset();
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  while (left > 0) {
    if (c.Convert(in, left, out) == 0) break;
    // Unrepresentable or malformed character: one "?" in its place.
    clean = false;
    out.push_back('?');
    std::size_t skip = Utf8CharLen(std::string_view(in, left));
    in += skip;
    left -= skip;
    c.Reset();
  }
  if (lossless) *lossless = clean;
  return out;
}

std::string Cp932ToUtf8(std::string_view cp932, bool* ok) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
  std::string out;
  out.reserve(cp932.size() + cp932.size() / 2);
  bool clean = true;
  Converter& c = FromCp932();
  c.Reset();
  const char* in = cp932.data();
  std::size_t left = cp932.size();
  while (left > 0) {
    if (c.Convert(in, left, out) == 0) break;
    // Skip only the offending byte: a bad trail byte may be a character of
    // its own (e.g. ASCII) and is tried again.
    clean = false;
    out.append(kReplacement);
    ++in;
    --left;
    c.Reset();
  }
  if (ok) *ok = clean;
  return out;
}

std::size_t Cp932Length(std::string_view utf8) { return Utf8ToCp932(utf8).size(); }

std::string TruncateToCp932Bytes(std::string_view utf8, std::size_t maxBytes) {
  // Fast path: the whole text fits.
  if (Cp932Length(utf8) <= maxBytes) return std::string(utf8);
  std::size_t used = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t n = Utf8CharLen(utf8.substr(pos));
    std::size_t bytes = Utf8ToCp932(utf8.substr(pos, n)).size();
    if (used + bytes > maxBytes) break;
    used += bytes;
    pos += n;
  }
  return std::string(utf8.substr(0, pos));
}

bool IsCp932Representable(std::string_view utf8) {
  bool lossless = true;
  Utf8ToCp932(utf8, &lossless);
  return lossless;
}

}  // namespace qv
