#include "lib/controls/logic/header_wrap.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Every character 10 wide, whatever its byte length.
int Measure(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return 10 * n;
}

TEST(HeaderWrap, BreaksAtLineBreaksBlanksThenCharacters) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"常時\nFs", 100, {"常時", "Fs"}},
      {"地形", 100, {"地形"}},
      {"仮定安全 率 Fs", 60, {"仮定安全", "率 Fs"}},
      {"内部 摩擦角 φ(°)", 60, {"内部", "摩擦角", "φ(°)"}},
      {"すべり抵抗力", 40, {"すべり抵", "抗力"}},
      // A closing bracket stays with the character before it.
      {"Pr(kN/m)", 70, {"Pr(kN/", "m)"}},
      {"すべり面長、L", 50, {"すべり面", "長、L"}},
      {"", 50, {}},
      {"長い", 5, {"長", "い"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapHeader(c.text, c.width, Measure), c.lines) << c.text;
  EXPECT_EQ(JoinLines({"常時", "Fs"}), "常時\nFs");
}

}  // namespace
}  // namespace qv
