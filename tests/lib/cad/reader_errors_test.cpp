// Bad files: each reader names the file, line and field, refuses newer .zvk
// versions and files cut short, and survives every truncation and thousands
// of random byte changes of small fixtures (run under ./build.sh sanitize
// too).
#include <gtest/gtest.h>

#include <random>

#include "lib/cad/cad_file.h"
#include "lib/cad/h_zv5gen2.h"
#include "sample_drawing.h"

namespace {

using qv::cad::Drawing;
using qv::cad::FileResult;

struct BadCase {
  const char* name;
  bool dxf;
  const char* text;
  long line;
  const char* field;  // a part of the field named
};

TEST(CadReaders, NameLineAndFieldOfTheFault) {
  const BadCase cases[] = {
      {"newer version", false, "ZVK 2\nend\n", 1, "版"},
      {"not a zvk", false, "hello\n", 1, ""},
      {"bad vertex", false, "ZVK 1\nblock 0 0 0 0 0 1\npolyline 0 -1 0 2\n1 2\n3 x\nend\n", 5, "頂点"},
      {"vertices cut short", false, "ZVK 1\nblock 0 0 0 0 0 1\npolyline 0 -1 0 1000000\n1 2\n", 4, "polyline"},
      {"layer out of range", false, "ZVK 1\nlayer 256 -1 \"\" \"x\"\nend\n", 2, "layer 番号"},
      {"undefined pen", false, "ZVK 1\nblock 0 0 0 0 0 1\narc 0 3 0 1 1 1 0 1\nend\n", 3, "arc ペン"},
      {"no end", false, "ZVK 1\nsheet 1 1 10 0 0\n", 2, ""},
      {"open string", false, "ZVK 1\nlayer 1 -1 \"abc\n", 2, ""},
      {"dxf bad number", true, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1.5x\n0\nENDSEC\n0\nEOF\n", 10,
       "グループコード 10"},
      {"dxf bad code", true, "0\nSECTION\nxx\nHEADER\n", 3, "グループコード"},
      {"dxf no eof", true, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n", 0, ""},
  };
  for (const BadCase& c : cases) {
    Drawing d;
    d.sheet.paper = 7;  // must survive a failed read
    const FileResult r = c.dxf ? qv::cad::ReadDxf(c.text, "bad.dxf", d) : qv::cad::ReadZvk(c.text, "bad.zvk", d);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.file, c.dxf ? "bad.dxf" : "bad.zvk") << c.name;
    if (c.line > 0) {
      EXPECT_EQ(r.line, c.line) << c.name << ": " << r.Message();
    }
    EXPECT_NE(r.field.find(c.field), std::string::npos) << c.name << ": " << r.Message();
    EXPECT_FALSE(r.reason.empty()) << c.name;
    EXPECT_EQ(d.sheet.paper, 7) << c.name;
  }
}

TEST(CadReaders, LayersBeyond256AreLeftOutAndTheResultSaysSo) {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 300; ++i) dxf += "0\nLINE\n8\nL" + std::to_string(i) + "\n10\n0\n20\n0\n11\n1\n21\n1\n";
  dxf += "0\nENDSEC\n0\nEOF\n";
  Drawing d;
  const FileResult r = qv::cad::ReadDxf(dxf, "many.dxf", d);
  ASSERT_TRUE(r.ok) << r.Message();
  EXPECT_EQ(d.entities.size(), 256u);
  EXPECT_EQ(d.layers[255].name, "L255");
  EXPECT_NE(r.note.find("44"), std::string::npos) << r.note;
}

// Every truncation and many random byte changes of small files: the readers
// either read or fail with a message, and never crash or hang.
void Mutate(const std::string& good, bool dxf) {
  auto read = [dxf](const std::string& text) {
    Drawing d;
    const FileResult r = dxf ? qv::cad::ReadDxf(text, "m", d) : qv::cad::ReadZvk(text, "m", d);
    if (!r.ok) {
      EXPECT_FALSE(r.reason.empty());
    } else {
      // A read drawing can be transformed entity by entity.
      for (const auto& e : d.entities) (void)d.ToSheet(e);
    }
    return r.ok;
  };
  ASSERT_TRUE(read(good));
  int okCount = 0;
  for (std::size_t n = 0; n < good.size(); ++n) okCount += read(good.substr(0, n));
  // Only cuts inside the final "EOF"/"end" newline may still read.
  EXPECT_LE(okCount, 2);
  std::mt19937 rng(29);
  for (int i = 0; i < 3000; ++i) {
    std::string bad = good;
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      const std::size_t at = rng() % bad.size();
      switch (rng() % 3) {
        case 0: bad[at] = static_cast<char>(rng() % 256); break;
        case 1: bad.erase(at, 1 + rng() % 8); break;
        default: bad.insert(at, 1, "0123456789-.\n \"\\e"[rng() % 17]); break;
      }
      if (bad.empty()) bad = "x";
    }
    read(bad);
  }
}

std::string SmallDrawing(bool dxf) {
  CH_Zv5Gen2 c;
  c.ResetDrawing();
  c.DefinePen("p", 1, 1, 0.13, 0xff, 0xff, 0, nullptr);
  c.DefineLayer(0, "c", "地形");
  c.SetLayerPen(0, 0);
  c.SetBlockPlacement(1, 0, 0, 0, 0);
  c.SetBlockScale(100);
  c.BeginPolyline();
  c.AddVertex(0, 0);
  c.AddVertex(1.5, -2);
  c.EndEntity();
  c.AddArc(1, 1, 2, 0.5, 6.0);
  c.EndEntity();
  c.AddText("文字", 1, 2, 2.5, 2.5, 0.0, 0.3, 6);
  c.EndEntity();
  return dxf ? qv::cad::WriteDxf(c.Drawing()) : qv::cad::WriteZvk(c.Drawing());
}

TEST(CadReaders, SurviveTruncationsAndRandomChangesOfZvk) { Mutate(SmallDrawing(false), false); }
TEST(CadReaders, SurviveTruncationsAndRandomChangesOfDxf) { Mutate(SmallDrawing(true), true); }

}  // namespace

namespace {

// Text of DXF files by version and code page: UTF-8 from AC1021, CP932 or
// Windows-1252 before, \U+XXXX everywhere.
TEST(CadReaders, DxfTextFollowsVersionAndCodePage) {
  struct Case {
    const char* version;
    const char* codePage;
    std::string raw;
    const char* utf8;
  };
  const Case cases[] = {
      {"AC1009", "ANSI_932", "\x92\x6e\x8c\x60", "地形"},
      {"AC1015", "ANSI_1252", "caf\xe9 \x80", "café €"},
      {"AC1027", "ANSI_1252", "地形", "地形"},
      {"AC1015", "ANSI_1252", "\\U+5730\\U+5F62 \\U+12", "地形 \\U+12"},
  };
  for (const Case& c : cases) {
    const std::string dxf = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + c.version +
                            "\n9\n$DWGCODEPAGE\n3\n" + c.codePage + "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n" +
                            c.raw + "\n1\n" + c.raw + "\n0\nENDSEC\n0\nEOF\n";
    Drawing d;
    const FileResult r = qv::cad::ReadDxf(dxf, "cp.dxf", d);
    ASSERT_TRUE(r.ok) << r.Message();
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.entities[0].text, c.utf8) << c.version << " " << c.codePage;
    EXPECT_EQ(d.layers[0].name, c.utf8) << c.version << " " << c.codePage;
  }
}

}  // namespace
