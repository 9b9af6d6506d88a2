// Bad files: each reader names the file, line and field, refuses newer .zvk
// versions and files cut short, and survives every truncation and thousands
// of random byte changes of small fixtures (run under ./build.sh sanitize
// too).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "cad_test_util.h"
#include "lib/base/cp932.h"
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
  // Counted from 1 in the text; 0 leaves the line unchecked.
  long line;
  const char* field;  // a part of the field named
};

TEST(CadReaders, NameLineAndFieldOfTheFault) {
  const BadCase cases[] = {
      {"newer version", false, "ZVK 2\nend\n", 1, "版"},
      {"not a zvk", false, "hello\n", 1, ""},
      {"bad vertex", false, "ZVK 1\nblock 0 0 0 0 0 1\npolyline 0 -1 0 2\n1 2\n3 x\nend\n", 5, "頂点"},
      {"vertices cut short", false, "ZVK 1\nblock 0 0 0 0 0 1\npolyline 0 -1 0 1000000\n1 2\n", 4,
       "polyline"},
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
    const FileResult r =
        c.dxf ? qv::cad::ReadDxf(c.text, "bad.dxf", d) : qv::cad::ReadZvk(c.text, "bad.zvk", d);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.file, c.dxf ? "bad.dxf" : "bad.zvk") << c.name;
    if (c.line > 0) {
      EXPECT_EQ(r.line, c.line) << c.name << ": " << r.Message();
    }
    // An empty field in the table matches whatever is reported, since finding an empty string
    // gives 0.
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
  // Each layer holds one line, so the 300 - 256 = 44 layers left out take their 44 lines with
  // them, while the read still counts as a success.
  EXPECT_EQ(d.entities.size(), 256u);
  EXPECT_EQ(d.layers[255].name, "L255");
  EXPECT_NE(r.note.find("44"), std::string::npos) << r.note;
}

using Reader = FileResult (*)(std::string_view, const std::string&, Drawing&);

// Every truncation and many random byte changes of small files: the readers
// either read or fail with a message, and never crash or hang.
void Mutate(const std::string& good, Reader reader) {
  // Returns whether the text was read, so that the loop over prefixes can count successes. A fresh
  // Drawing each time keeps one result out of the next.
  auto read = [reader](const std::string& text) {
    Drawing d;
    const FileResult r = reader(text, "m", d);
    if (!r.ok) {
      EXPECT_FALSE(r.reason.empty());
    } else {
      // A read drawing can be transformed entity by entity.
      for (const auto& e : d.entities) (void)d.ToSheet(e);
    }
    return r.ok;
  };
  // An ASSERT leaves only this function, so a bad fixture ends its own run while later Mutate
  // calls in the same test still go ahead.
  ASSERT_TRUE(read(good));
  int okCount = 0;
  // n stops short of the full size, so the count covers proper prefixes, the empty text included.
  for (std::size_t n = 0; n < good.size(); ++n) okCount += read(good.substr(0, n));
  // Only cuts inside the final "EOF"/"end"/"END-ISO-10303-21;" newline may
  // still read.
  EXPECT_LE(okCount, 2);
  // The fixed seed and plain remainders, rather than a standard distribution, give the same
  // changes with every standard library, so a failure can be repeated.
  std::mt19937 rng(29);
  for (int i = 0; i < 3000; ++i) {
    std::string bad = good;
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      const std::size_t at = rng() % bad.size();
      // Overwrite with any byte, cut 1 to 8 bytes (erase stops at the end by itself), or insert
      // one of the characters that numbers, line ends, quotes and escapes are made of. The 17 is
      // the length of that literal and must change with it.
      switch (rng() % 3) {
        case 0: bad[at] = static_cast<char>(rng() % 256); break;
        case 1: bad.erase(at, 1 + rng() % 8); break;
        default: bad.insert(at, 1, "0123456789-.\n \"\\e"[rng() % 17]); break;
      }
      // Erasing can empty a short text, and the next change would then take a remainder by zero.
      if (bad.empty()) bad = "x";
    }
    // The result is dropped, as a changed file may well still read. What counts are the checks
    // inside and that the call comes back.
    read(bad);
  }
}

// One polyline, one arc and one text on a single layer, small enough to be cut at each byte. Mode
// 1 at 1:100 multiplies by 1000 / 100 = 10, so the vertex (1.5, -2) lands on the sheet at (15,
// -20).
qv::cad::Drawing SmallDrawing() {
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
  return c.Drawing();
}

TEST(CadReaders, SurviveTruncationsAndRandomChangesOfZvk) {
  Mutate(qv::cad::WriteZvk(SmallDrawing()), qv::cad::ReadZvk);
}
TEST(CadReaders, SurviveTruncationsAndRandomChangesOfDxf) {
  Mutate(qv::cad::WriteDxf(SmallDrawing()), qv::cad::ReadDxf);
}

// SXF: the small drawing in both forms as this program writes them, and a
// file of feature comments in the other writers' conventions with a
// composite figure, a composite curve bounding a hatch and escapes.
TEST(CadReaders, SurviveTruncationsAndRandomChangesOfSxf) {
  Mutate(qv::cad::WriteSxf(SmallDrawing(), "m.p21", false), qv::cad::ReadSxf);
  Mutate(qv::cad::WriteSxf(SmallDrawing(), "m.sfc", true), qv::cad::ReadSxf);
  Mutate(
      qv::Utf8ToCp932(
          "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
          "FILE_NAME('f','',(''),(''),'','','');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
          "/*SXF\n#10 = layer_feature(\\'地形\\','1')\nSXF*/\n"
          "/*SXF\n#20 = user_defined_colour_feature('1','2','3')\nSXF*/\n"
          "/*SXF\n#30 = line_feature('0','17','2','1','0','0','10','0')\nSXF*/\n"
          "/*SXF\n#40 = sfig_org_feature(\\'P\\','4')\nSXF*/\n"
          "/*SXF\n#50 = polyline_feature('1','1','1','1','3','(0,1,2)','(0,1,0)')\nSXF*/\n"
          "/*SXF\n#60 = composite_curve_org_feature('1','1','1','1')\nSXF*/\n"
          "/*SXF\n#70 = fill_area_style_colour_feature('1','2','1','0','()')\nSXF*/\n"
          "/*SXF\n#80 = sfig_locate_feature('1',\\'P\\','5','5','30','2','0.5')\nSXF*/\n"
          "/*SXF\n#90 = text_string_feature('1','1','0',\\'\\X2\\5730\\X0\\\\','1','2','3','6','0','0','0','5','1')\nSXF*/\n"
          "/*SXF\n#100 = ellipse_arc_feature('1','1','1','1','0','0','4','2','0','10','20','200')\nSXF*/\n"
          "/*SXF\n#110 = drawing_sheet_feature(\\'S\\','3','1','0','0')\nSXF*/\nENDSEC;\nEND-ISO-10303-21;\n"),
      qv::cad::ReadSxf);
}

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
  // Row 1 is 地形 in CP932; in row 2 the bytes E9 and 80 are é and € in Windows-1252. Row 3 names
  // that page too, but AC1027 is past AC1021, so the bytes count as UTF-8. Row 4 ends in \U+12,
  // which lacks the four hex digits and stays as typed.
  const Case cases[] = {
      {"AC1009", "ANSI_932", "\x92\x6e\x8c\x60", "地形"},
      {"AC1015", "ANSI_1252", "caf\xe9 \x80", "café €"},
      {"AC1027", "ANSI_1252", "地形", "地形"},
      {"AC1015", "ANSI_1252", "\\U+5730\\U+5F62 \\U+12", "地形 \\U+12"},
  };
  for (const Case& c : cases) {
    // The same raw bytes go in as layer name (group 8) and as text (group 1), so both must decode
    // alike.
    const std::string dxf = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + c.version +
                            "\n9\n$DWGCODEPAGE\n3\n" + c.codePage +
                            "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n" + c.raw + "\n1\n" + c.raw +
                            "\n0\nENDSEC\n0\nEOF\n";
    Drawing d;
    const FileResult r = qv::cad::ReadDxf(dxf, "cp.dxf", d);
    ASSERT_TRUE(r.ok) << r.Message();
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.entities[0].text, c.utf8) << c.version << " " << c.codePage;
    EXPECT_EQ(d.layers[0].name, c.utf8) << c.version << " " << c.codePage;
  }
}

}  // namespace

namespace {

// SXF text: the header (lines 1-7), then each feature as a feature comment
// whose instance stands on line 9, 12, 15, ...
std::string SxfFile(const std::vector<std::string>& features, const char* schema = "ASSOCIATIVE_DRAUGHTING",
                    const char* description = "SCADEC level2 feature_mode") {
  std::string text = std::string("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('") + description +
                     "'),'2;1');\nFILE_NAME('f','',(''),(''),'','','');\nFILE_SCHEMA(('" + schema +
                     "'));\nENDSEC;\nDATA;\n";
  // Ids run 10, 20, 30 and so on, so the #99 of the dangling reference row meets nothing.
  int id = 10;
  for (const std::string& f : features) {
    text += "/*SXF\n#" + std::to_string(id) + " = " + f + "\nSXF*/\n";
    id += 10;
  }
  return text + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// A figure placed ten times in each of seven nested figures: ten million
// lines from a file of 80 features.
std::vector<std::string> NestedTenfold() {
  // An org feature closes a figure over the features since the previous one, so the order matters.
  // F0 is one line, F1 ten times F0, F2 ten times F1 or 100 lines, and so on up to F7 with 10^7.
  std::vector<std::string> f = {"layer_feature(\\'L\\','1')", "line_feature('1','1','1','1','0','0','1','0')",
                                "sfig_org_feature(\\'F0\\','3')"};
  for (int level = 1; level <= 7; ++level) {
    for (int k = 0; k < 10; ++k) {
      f.push_back("sfig_locate_feature('1',\\'F" + std::to_string(level - 1) + "\\','" + std::to_string(k) +
                  "','0','0','1','1')");
    }
    f.push_back("sfig_org_feature(\\'F" + std::to_string(level) + "\\','3')");
  }
  // The one placement outside the figure definitions: it puts the whole nest into the drawing.
  f.push_back("sfig_locate_feature('1',\\'F7\\','0','0','0','1','1')");
  return f;
}

TEST(CadReaders, SxfFaultsNameTheLineAndWhy) {
  const std::string layer = "layer_feature(\\'L\\','1')";
  const std::string line = "line_feature('1','1','1','1','0','0','1','0')";
  const std::string good = SxfFile({layer, line});
  struct Row {
    const char* name;
    std::string text;
    long line;  // 0: not checked
    const char* reason;
  } rows[] = {
      {"truncated", good.substr(0, good.find("\nSXF*/", good.find("line_feature"))), 12, "途中で終わって"},
      {"truncated header", good.substr(0, 23), 3, "途中で終わって"},
      {"not ISO 10303-21", "hello\n", 1, "ISO-10303-21"},
      {"bad escape", SxfFile({"layer_feature('\\X2\\12\\X0\\',1)"}), 9, "エスケープ"},
      {"unknown escape", SxfFile({"layer_feature('a\\Qb',1)"}), 9, "エスケープ"},
      {"open string", SxfFile({"layer_feature('abc,1)"}), 9, "閉じていません"},
      {"open feature comment", good.substr(0, good.rfind("SXF*/")) + "ENDSEC;\nEND-ISO-10303-21;\n", 0,
       "SXF*/"},
      {"dangling reference", SxfFile({"line_feature(#99,$,$,$,0.,0.,1.,0.)"}), 9, "#99 は定義されていません"},
      {"dangling layer", SxfFile({layer, "line_feature('3','1','1','1','0','0','1','0')"}), 12,
       "画層 3 は定義されていません"},
      {"dangling colour", SxfFile({layer, "line_feature('1','17','1','1','0','0','1','0')"}), 12, "色 17"},
      {"dangling figure", SxfFile({layer, "sfig_locate_feature('1',\\'NONE\\','0','0','0','1','1')"}), 12,
       "「NONE」は定義されていません"},
      {"dangling composite curve", SxfFile({layer, "fill_area_style_colour_feature('1','1','4','0','()')"}),
       12, "複合曲線 4"},
      {"cyclic composite",
       SxfFile({layer, "sfig_locate_feature('1',\\'B\\','0','0','0','1','1')",
                "sfig_org_feature(\\'A\\','3')", "sfig_locate_feature('1',\\'A\\','0','0','0','1','1')",
                "sfig_org_feature(\\'B\\','3')", "sfig_locate_feature('1',\\'A\\','0','0','0','1','1')"}),
       18, "循環しています (A → B → A)"},
      {"huge count", SxfFile({layer, "polyline_feature('1','1','1','1','1000000000','(0,1)','(0,1)')"}), 12,
       "点の数 1000000000"},
      {"unfolds into too much", SxfFile(NestedTenfold()), 0, "図形が多すぎます"},
      {"twice defined",
       "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
       "#1=LAYER_FEATURE('a',1);\n#1=LAYER_FEATURE('b',1);\nENDSEC;\nEND-ISO-10303-21;\n",
       7, "#1 が二度定義されています"},
      {"unknown schema", SxfFile({layer}, "CONFIG_CONTROL_DESIGN"), 0, "スキーマ「CONFIG_CONTROL_DESIGN」"},
      {"AP202 entities", SxfFile({layer}, "ASSOCIATIVE_DRAUGHTING", "SCADEC level2 AP202_mode"), 0, "AP202"},
      {"too few arguments", SxfFile({"line_feature('1','1')"}), 9, "引数が 2 個"},
      {"negative radius", SxfFile({layer, "circle_feature('1','1','1','1','0','0','-1')"}), 12, "半径"},
      {"not a number", SxfFile({layer, "line_feature('1','1','1','1','x','0','1','0')"}), 12,
       "数値ではありません"},
  };
  for (const Row& row : rows) {
    Drawing d;
    d.sheet.paper = 7;  // must survive a failed read
    const FileResult r = qv::cad::ReadSxf(row.text, "bad.sfc", d);
    // An ASSERT, as the checks below mean nothing for a text that was read.
    ASSERT_FALSE(r.ok) << row.name;
    EXPECT_EQ(r.file, "bad.sfc") << row.name;
    if (row.line > 0) {
      EXPECT_EQ(r.line, row.line) << row.name << ": " << r.Message();
    }
    // Searched in the whole message, so a change to the readers' wording has to be made in the
    // table too.
    EXPECT_NE(r.Message().find(row.reason), std::string::npos) << row.name << ": " << r.Message();
    // No half-read entities may be left behind, even where good features came before the bad one.
    EXPECT_TRUE(d.entities.empty() && d.sheet.paper == 7) << row.name;
  }
  // Not a regular file: refused before reading, with its name; the
  // drawing stays as it was.
  const std::string dir = cadtest::Scratch("folder.p21");
  std::filesystem::create_directories(dir);
  CH_Zv5Gen2 c;
  cadtest::SampleDrawing::Build(c);
  const Drawing before = c.Drawing();
  const FileResult r = c.OpenFile(dir);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.Message().find(dir), std::string::npos) << r.Message();
  EXPECT_EQ(c.Drawing(), before);
}

}  // namespace
