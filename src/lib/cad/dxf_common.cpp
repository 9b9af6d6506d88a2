// ACI palette, DXF names and the text encodings of DXF files.
#include "lib/cad/dxf_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/base/cp932.h"
#include "lib/cad/cad_drawing.h"
#include "lib/cad/text_fields.h"

namespace qv::cad::dxf {
namespace {

// The standard palette: 1-9 named colours, 10-249 24 hues x 5 shades x
// (full, half saturation), 250-255 greys.
void AciRgb(int aci, int& r, int& g, int& b) {
  static const int kFirst[10][3] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                                    {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {0, 0, 0},
                                    {128, 128, 128}, {192, 192, 192}};
  if (aci >= 0 && aci <= 9) {
    r = kFirst[aci][0], g = kFirst[aci][1], b = kFirst[aci][2];
    return;
  }
  if (aci >= 250) {
    // Six greys in steps of 40.8: 250 gives 51, 251 gives 92 and 255 gives 255.
    const int grey = static_cast<int>(std::lround(51 + (aci - 250) * (204.0 / 5)));
    r = g = b = grey;
    return;
  }
  // The tens pick the hue, from 0 degrees for 10-19 to 345 for 240-249. Half the last digit picks
  // the shade, and an odd digit halves the saturation. Entry 31 has hue 30, v = 1 and s = 0.5, so
  // c = 0.5, x = 0.25 and m = 0.5, which comes to (255, 191, 128).
  const double hue = (aci / 10 - 1) * 15.0;
  static const double kValue[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  const double v = kValue[(aci % 10) / 2];
  const double s = (aci % 2) == 0 ? 1.0 : 0.5;
  const double c = v * s;
  const double hp = hue / 60.0;
  const double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
  double rr = 0, gg = 0, bb = 0;
  if (hp < 1) rr = c, gg = x;
  else if (hp < 2) rr = x, gg = c;
  else if (hp < 3) gg = c, bb = x;
  else if (hp < 4) gg = x, bb = c;
  else if (hp < 5) rr = x, bb = c;
  else rr = c, bb = x;
  const double m = v - c;
  r = static_cast<int>(std::lround((rr + m) * 255));
  g = static_cast<int>(std::lround((gg + m) * 255));
  b = static_cast<int>(std::lround((bb + m) * 255));
}

// Length of the UTF-8 sequence starting with `c` (1 for a stray byte).
std::size_t Utf8Length(unsigned char c) {
  // Continuation bytes and bytes from 0xF8 up give 1, so a scan moves on past them one at a time.
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// Expects one sequence of at least one byte; its size decides how many bits the first byte gives.
// E3 81 82 yields 3, then 0xC1, then 0x3042.
unsigned DecodeCodePoint(std::string_view s) {
  const auto c = static_cast<unsigned char>(s[0]);
  if (s.size() == 1) return c;
  unsigned cp = s.size() == 2 ? (c & 0x1F) : s.size() == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t i = 1; i < s.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

// Only 0x80-0x9F differ from the code points of the same number; the five bytes there without a
// character become U+FFFD.
std::string Cp1252ToUtf8(std::string_view bytes) {
  static const unsigned short k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                         0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    AppendUtf8(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int NearestAci(std::uint32_t colourRef) {
  const int r0 = RedOf(colourRef), g0 = GreenOf(colourRef), b0 = BlueOf(colourRef);
  if (r0 == 0 && g0 == 0 && b0 == 0) return 7;
  int best = 7;
  long bestD = -1;
  for (int aci = 1; aci <= 255; ++aci) {
    if (aci == 7) continue;
    int r, g, b;
    AciRgb(aci, r, g, b);
    const long d = long(r - r0) * (r - r0) + long(g - g0) * (g - g0) + long(b - b0) * (b - b0);
    // The strict comparison keeps the lowest index among equals: pure red matches entries 1 and 10
    // and gives 1.
    if (bestD < 0 || d < bestD) best = aci, bestD = d;
  }
  // White and black alike are shown by 7 when nothing else is nearer.
  const long toWhite =
      long(255 - r0) * (255 - r0) + long(255 - g0) * (255 - g0) + long(255 - b0) * (255 - b0);
  // Entry 255 is exactly white, so without this test white would give 255.
  return toWhite == 0 ? 7 : best;
}

// The DXF values 0 (by block) and 256 (by layer) are not palette colours and give 7, like anything
// else out of range.
std::uint32_t AciColour(int aci) {
  if (aci < 1 || aci > 255) aci = 7;
  int r, g, b;
  AciRgb(aci, r, g, b);
  return ColourRef(r, g, b);
}

const char* LineTypeName(int lineType) {
  static const char* kNames[kLineTypeCount] = {"CONTINUOUS", "DASHED", "DOT", "DASHDOT", "DIVIDE"};
  return lineType >= 0 && lineType < kLineTypeCount ? kNames[lineType] : kNames[0];
}

// Characters are replaced while the text is still UTF-8: the second byte of a CP932 character can
// be 0x5C or 0x7C, which a later search would take for a backslash or a bar. The result is CP932
// bytes, not UTF-8.
std::string LayerNameFor(std::string_view utf8, int number) {
  std::string name;
  for (char c : utf8) {
    const bool bad = static_cast<unsigned char>(c) < 0x20 ||
                     std::string_view("<>/\\\":;?*|=`,").find(c) != std::string_view::npos;
    name += bad ? '_' : c;
  }
  name = std::string(Trim(name));
  std::string cp = Utf8ToCp932(name);
  if (cp.empty()) cp = std::to_string(number);
  return cp.substr(0, 255);
}

std::string EncodeText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // The min keeps a sequence cut off by the end of the text inside it.
    std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string_view ch = utf8.substr(i, n);
    i += n;
    const unsigned cp = DecodeCodePoint(ch);
    if (cp < 0x20 || cp == 0x7F) {
      out += ' ';
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    bool lossless = true;
    const std::string bytes = Utf8ToCp932(ch, &lossless);
    if (lossless) {
      out += bytes;
    } else {
      char buf[16];
      // U+00E9, which CP932 lacks, is written as \U+00E9, a form DecodeText turns back.
      std::snprintf(buf, sizeof buf, "\\U+%04X", cp);
      out += buf;
    }
  }
  return out;
}

std::string DecodeText(std::string_view bytes, bool utf8, bool cp932) {
  const std::string text = utf8 ? std::string(bytes) : cp932 ? Cp932ToUtf8(bytes) : Cp1252ToUtf8(bytes);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // The length test keeps the four digits inside the text. An escape with a bad digit, or with a
    // surrogate value that is no character by itself, is copied as it stands.
    if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size()) {
      unsigned cp = 0;
      bool hex = true;
      for (int k = 0; k < 4; ++k) {
        const int h = HexValue(text[i + 3 + k]);
        hex = hex && h >= 0;
        cp = cp * 16 + static_cast<unsigned>(std::max(h, 0));
      }
      if (hex && !(cp >= 0xD800 && cp < 0xE000)) {
        AppendUtf8(out, cp);
        i += 7;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace qv::cad::dxf
