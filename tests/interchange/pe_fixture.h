#pragma once
// A small generator of Windows executables for tests: DOS header, PE
// signature, COFF and optional header (PE32 or PE32+), one ".rsrc" section
// with the resource tree type 16 → name 1 → language 0x411 → VS_VERSIONINFO
// whose VS_FIXEDFILEINFO holds the file version.  The version information
// ends the file, so every truncation cuts into it.

#include <cstdint>
#include <string>
#include <vector>

namespace petest {

struct PeRecipe {
  bool plus = false;  // PE32+ (64-bit) instead of PE32
  std::uint16_t major = 6;
  std::uint16_t minor = 3;
  bool versionResource = true;  // false: a resource tree without type 16
};

inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

inline std::vector<std::uint8_t> MakePe(const PeRecipe& recipe) {
  std::vector<std::uint8_t> b(0x200, 0);
  Put16(b, 0, 0x5A4D);  // "MZ"
  Put32(b, 0x3C, 0x40);
  Put32(b, 0x40, 0x00004550);  // "PE\0\0"
  const std::size_t coff = 0x44;
  const std::uint32_t optSize = recipe.plus ? 240 : 224;
  Put16(b, coff, recipe.plus ? 0x8664 : 0x14C);
  Put16(b, coff + 2, 1);
  Put16(b, coff + 16, optSize);
  Put16(b, coff + 18, 0x0102);
  const std::size_t opt = coff + 20;
  Put16(b, opt, recipe.plus ? 0x20B : 0x10B);
  const std::size_t dirCount = opt + (recipe.plus ? 108 : 92);
  Put32(b, dirCount, 16);
  const std::uint32_t rsrcVa = 0x1000, rsrcFile = 0x200;

  // The resource section.
  std::vector<std::uint8_t> r;
  auto dir = [&](std::size_t at, std::uint32_t id, std::uint32_t offset) {
    Put16(r, at + 14, 1);  // one id entry
    Put32(r, at + 16, id);
    Put32(r, at + 20, offset);
  };
  dir(0x00, recipe.versionResource ? 16 : 3, 0x80000000u | 0x18);
  dir(0x18, 1, 0x80000000u | 0x30);
  dir(0x30, 0x411, 0x48);
  const std::uint32_t info = 0x58;
  const std::u16string key = u"VS_VERSION_INFO";
  std::size_t p = info + 6;
  for (char16_t c : key) Put16(r, p, c), p += 2;
  Put16(r, p, 0), p += 2;
  p = (p + 3) & ~std::size_t{3};
  const std::uint32_t fixed[13] = {0xFEEF04BD,
                                   0x00010000,
                                   (std::uint32_t{recipe.major} << 16) | recipe.minor,
                                   0x00000001,
                                   (std::uint32_t{recipe.major} << 16) | recipe.minor,
                                   0,
                                   0x3F,
                                   0,
                                   0x4,
                                   0x1,
                                   0,
                                   0,
                                   0};
  for (std::uint32_t v : fixed) Put32(r, p, v), p += 4;
  const std::uint32_t infoLength = static_cast<std::uint32_t>(p - info);
  Put16(r, info, infoLength);
  Put16(r, info + 2, 52);
  Put32(r, 0x48, rsrcVa + info);
  Put32(r, 0x48 + 4, infoLength);
  const auto rsrcSize = static_cast<std::uint32_t>(r.size());

  Put32(b, dirCount + 4 + 2 * 8, rsrcVa);
  Put32(b, dirCount + 4 + 2 * 8 + 4, rsrcSize);
  const std::size_t section = opt + optSize;
  const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
  for (int i = 0; i < 8; ++i) b[section + i] = static_cast<std::uint8_t>(name[i]);
  Put32(b, section + 8, rsrcSize);
  Put32(b, section + 12, rsrcVa);
  Put32(b, section + 16, rsrcSize);
  Put32(b, section + 20, rsrcFile);
  b.resize(rsrcFile);
  b.insert(b.end(), r.begin(), r.end());
  return b;
}

}  // namespace petest
