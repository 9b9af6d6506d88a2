/*
 * Reads one message at a time from the front of a byte buffer, and builds the byte strings for
 * answers and client messages. ParseMessage keeps no state between calls: a message cut short is
 * read again from its code byte once the caller has more bytes, and the caller drops *used bytes
 * after Complete. TextOf is a separate, later step that turns a message's data into UTF-8
 * according to its format byte.
 */
#include "interchange/ipc_wire.h"

namespace qv::ipc::wire {

namespace {

// A cursor over the received bytes that stops at the first field that has
// not fully arrived or claims too much.
class Reader {
 public:
  Reader(std::string_view bytes, std::size_t maxField) : m_bytes(bytes), m_max(maxField) {}

  bool Byte(std::uint8_t* v) {
    if (!Have(1)) return false;
    *v = static_cast<std::uint8_t>(m_bytes[m_pos++]);
    return true;
  }
  // A 32-bit count and that many bytes.
  bool Block(std::string* v) {
    // The cursor stays on the count until the whole block is there, then passes count and bytes
    // together.
    if (!Have(4)) return false;
    std::uint32_t n = 0;
    // Highest byte first: 00 01 00 00 on the wire gives 256.
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<std::uint8_t>(m_bytes[m_pos + i]);
    // Must come before the wait for the block's bytes, or an oversized claim would look like a
    // message still arriving. A count equal to the limit passes.
    if (n > m_max) {
      m_tooLarge = true;
      m_claimed = n;
      return false;
    }
    if (!Have(4 + static_cast<std::size_t>(n))) return false;
    v->assign(m_bytes.substr(m_pos + 4, n));
    m_pos += 4 + n;
    return true;
  }
  bool TooLarge() const { return m_tooLarge; }
  std::uint32_t Claimed() const { return m_claimed; }
  std::size_t Used() const { return m_pos; }

 private:
  // m_pos never passes the end, so the subtraction cannot wrap.
  bool Have(std::size_t n) const { return m_bytes.size() - m_pos >= n; }
  std::string_view m_bytes;
  std::size_t m_max;
  std::size_t m_pos = 0;
  bool m_tooLarge = false;
  std::uint32_t m_claimed = 0;
};

void Put32(std::string* out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

void PutUtf8(std::string* out, char32_t c) {
  // Surrogates and values above 0x10FFFF have no UTF-8 form and become U+FFFD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC, for instance, gives E2 82 AC.
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Little-endian code units of `width` bytes (wchar_t text of the peer).
std::string FromUnits(const std::string& data, int width) {
  std::string out;
  auto unit = [&](std::size_t i) {
    char32_t v = 0;
    for (int k = width - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(data[i + k]);
    return v;
  };
  // Leftover bytes too few for a whole unit are ignored.
  for (std::size_t i = 0; i + width <= data.size(); i += width) {
    char32_t c = unit(i);
    if (c == 0) break;
    if (width == 2 && c >= 0xD800 && c < 0xDC00 && i + 2 * width <= data.size()) {
      const char32_t low = unit(i + width);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
        // skips this and ends as U+FFFD in PutUtf8.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += width;
      }
    }
    PutUtf8(&out, c);
  }
  return out;
}

}  // namespace

// *out and *used are written only on Complete, *claimed only on TooLarge and when not null.
Parse ParseMessage(std::string_view bytes, std::size_t maxField, Message* out, std::size_t* used,
                   std::uint32_t* claimed) {
  Reader r(bytes, maxField);
  Message m;
  if (!r.Byte(&m.code)) return Parse::Incomplete;
  bool ok = false;
  switch (m.code) {
    case kConnect:
    case kAdviseStart:
    // The order of the && operands is the order of the fields on the wire.
    case kAdviseStop: ok = r.Block(&m.name); break;
    case kExecute: ok = r.Byte(&m.format) && r.Block(&m.data); break;
    case kRequest: ok = r.Block(&m.name) && r.Byte(&m.format); break;
    case kPoke: ok = r.Block(&m.name) && r.Byte(&m.format) && r.Block(&m.data); break;
    case kDisconnect: ok = true; break;
    default: return Parse::Unknown;
  }
  // Block returns false both for too large and for not yet arrived, so this test has to precede
  // the one on ok.
  if (r.TooLarge()) {
    if (claimed) *claimed = r.Claimed();
    return Parse::TooLarge;
  }
  if (!ok) return Parse::Incomplete;
  *out = std::move(m);
  *used = r.Used();
  return Parse::Complete;
}

bool ExpectsAnswer(std::uint8_t code) {
  return code == kConnect || code == kRequest || code == kAdviseStart || code == kAdviseStop;
}

std::string EncodeCode(std::uint8_t code) { return std::string(1, static_cast<char>(code)); }

std::string EncodeReply(const std::string& text) {
  std::string out = EncodeCode(kRequestReply);
  // The count includes the NUL: "ok" is sent as 8, then 3 in four bytes, then o, k, 0.
  Put32(&out, static_cast<std::uint32_t>(text.size() + 1));
  out += text;
  out.push_back('\0');
  return out;
}

std::string EncodeNamed(std::uint8_t code, const std::string& name) {
  std::string out = EncodeCode(code);
  // Unlike the text of a reply or an execute, a name carries no NUL and its count is its bare
  // length.
  Put32(&out, static_cast<std::uint32_t>(name.size()));
  return out + name;
}

std::string EncodeRequest(const std::string& item, std::uint8_t format) {
  return EncodeNamed(kRequest, item) + EncodeCode(format);
}

std::string EncodeExecute(const std::string& text, std::uint8_t format) {
  std::string out = EncodeCode(kExecute) + EncodeCode(format);
  Put32(&out, static_cast<std::uint32_t>(text.size() + 1));
  out += text;
  out.push_back('\0');
  return out;
}

std::string TextOf(std::uint8_t format, const std::string& data) {
  if (format == kFormatUtf16) return FromUnits(data, 2);
  if (format == kFormatUtf32) return FromUnits(data, 4);
  // Without a NUL, find gives npos and substr returns all of the data.
  return data.substr(0, data.find('\0'));
}

}  // namespace qv::ipc::wire
