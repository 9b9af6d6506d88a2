// The common terrain-data XML file: what a case writes, what a site reads
// back, and how malformed files are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "lib/base/outside_file.h"

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/common_terrain_site.h"
#include "lib/sitemodel/common_terrain_xml.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

void AddPoints(CShape* s, const Pts& pts) {
  for (auto [x, y] : pts) s->Add(CDPoint(x, y));
}

// CCase keeps this value in static state shared by the tests in the process. The guard reads it on
// construction and puts it back on destruction, so it is restored even when a failed ASSERT leaves
// the test early.
struct GanmaWGuard {
  double saved = CCase::GetGanmaW();
  ~GanmaWGuard() { CCase::SetGanmaW(saved); }
};

// A slope: terrain with two strata, a stratum line, a slip surface (first
// point an arc section with its centre), a water level and a 12.5 load.
struct Slope {
  CConditionList site{true};
  CCase c;
  Slope() {
    site.m_strSiteName = "現場 A";
    site.m_strLineName = "No.3";
    site.m_strRemarks = "備考 <&>";
    site.m_dXMin = -5.25;
    site.m_dXMax = 70.1;
    site.m_dYMin = 0.3;
    site.m_dYMax = 40;
    site.m_dGridXMin = 1;
    site.m_dGridXMax = 2;
    site.m_dGridYMax = 3;
    // The grid's YMin of 4 is greater than its YMax of 3. The round trip expects 4 back for YMin,
    // so the limits must be carried as they stand, not sorted.
    site.m_dGridYMin = 4;
    auto* t = static_cast<CSpTopograph*>(site.CreateShape(kKindTopograph));
    t->SetName("地形");
    AddPoints(t, {{0, 30}, {20, 30}, {45, 15}, {70, 15}});
    AddStratum(t, "表土", 0x0080C0E0, {18, 19, 10, 20}, {{0, 30}, {70, 15}, {70, 10}, {0, 20}});
    AddStratum(t, "基盤", 0x00123456, {22, 23, 50, 35}, {{0, 20}, {70, 10}, {70, 0}, {0, 0}});
    CShape* line = site.CreateShape(kKindStratumLine);
    line->SetName("層境");
    AddPoints(line, {{0, 20}, {70, 10}});
    auto* slide = static_cast<CSpSlideFace*>(site.CreateShape(kKindSlideFace));
    slide->SetName("すべり1");
    AddPoints(slide, {{10, 30.1}, {30, 18.7}, {50, 15}});
    slide->SetStyle(0, 0);
    slide->SetStyle(1, 1);
    slide->SetStrengthType(0, 2);
    slide->SetStrengthType(1, 4);
    slide->SetOR(35.5, 55.25, 31.125);
    CShape* water = site.CreateShape(kKindWaterLevel);
    water->SetName("水位");
    AddPoints(water, {{0, 25}, {70, 12}});
    auto* load = static_cast<CSpOverLoad*>(site.CreateShape(kKindOverLoad));
    load->SetName("荷重");
    load->m_dXStart = 2;
    load->m_dXEnd = 12;
    load->m_dLoad = 12.5;
    c.Init(&site);
    for (int kind : {kKindTopograph, kKindSlideFace, kKindWaterLevel}) c.SetActive(kind, 0, true);
    // The load stays inactive, yet the round trip expects it back, so a load is written whether or
    // not the case has it active.
    c.SetActive(kKindOverLoad, 0, false);
  }
  // v needs four values in the order gammaT, gammaSat, c, phi; a shorter one would be read out of
  // range. The raw pointer is taken before the move, which empties prop. The property goes to the
  // site, and the stratum then refers to it by both id and pointer.
  void AddStratum(CSpTopograph* t, const char* name, std::uint32_t colour, std::vector<double> v,
                  const Pts& pts) {
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = name;
    prop->m_color = colour;
    prop->SetValue(CStratumProp::kGammaT, v[0]);
    prop->SetValue(CStratumProp::kGammaSat, v[1]);
    prop->SetValue(CStratumProp::kC, v[2]);
    prop->SetValue(CStratumProp::kPhi, v[3]);
    CStratumProp* raw = prop.get();
    const int id = site.AddNewStratumProp(std::move(prop));
    auto s = std::make_unique<CSpStratum>();
    AddPoints(s.get(), pts);
    s->SetPropID(id);
    s->SetPropPtr(raw);
    t->AddNewStratum(std::move(s));
  }
  // The text depends on the static GanmaW as well as on the site and case, so a test that sets
  // that value has to do so before calling this.
  std::string Text() const {
    CHCmnStructure s;
    qv::BuildCommonTerrain(site, c, {"Quenvale PRO", "5.03", "opts"}, &s);
    return s.ToText();
  }
};

// Reads text into a fresh site; fails the test when the file is refused.
std::vector<std::string> ReadInto(const std::string& text, CConditionList* site) {
  CHCmnStructure s;
  std::string error;
  // An ASSERT cannot be used in a function that returns a value, so after a refusal this goes on
  // and reads whatever the structure holds. The result lists the elements the reader had something
  // to report about.
  EXPECT_TRUE(s.Parse(text, "t.xml", &error)) << error;
  return qv::ReadCommonTerrain(s, site);
}

TEST(CommonTerrainXml, RoundTripKeepsWhatTheCaseShows) {
  GanmaWGuard guard;
  CCase::SetGanmaW(9.81);
  Slope slope;
  const std::string text = slope.Text();
  // The static value is changed between writing and reading, so 9.81 can only come back from the
  // file.
  CCase::SetGanmaW(1.0);
  CConditionList back(true);
  EXPECT_TRUE(ReadInto(text, &back).empty());

  EXPECT_EQ(back.m_strSiteName, "現場 A");
  EXPECT_EQ(back.m_strRemarks, "備考 <&>");
  // EXPECT_EQ on doubles asks for the very same value. 70.1 and 0.3 have no exact binary form, so
  // the text must hold enough digits to restore them.
  EXPECT_EQ(back.m_dXMin, -5.25);
  EXPECT_EQ(back.m_dXMax, 70.1);
  EXPECT_EQ(back.m_dYMin, 0.3);
  EXPECT_EQ(back.m_dGridYMin, 4);
  EXPECT_EQ(CCase::GetGanmaW(), 9.81);
  ASSERT_EQ(back.GetShapeSize(kKindTopograph), 1);
  EXPECT_EQ(back.GetShape(kKindTopograph, 0)->Points(), slope.site.GetShape(kKindTopograph, 0)->Points());

  // Polygons with their soil values and colours, on the terrain.
  auto* t = static_cast<CSpTopograph*>(back.GetShape(kKindTopograph, 0));
  ASSERT_NE(t->GetPolyArray(), nullptr);
  ASSERT_EQ(t->GetPolyArray()->GetSize(), 2);
  auto* base = static_cast<CSpStratum*>(t->GetPolyArray()->GetAt(1));
  EXPECT_EQ(base->GetPropString(0), "基盤");
  EXPECT_EQ(base->GetPropColor(), 0x00123456u);
  EXPECT_EQ(base->GetPropValue(CStratumProp::kGammaT), 22);
  EXPECT_EQ(base->GetPropValue(CStratumProp::kGammaSat), 23);
  EXPECT_EQ(base->GetPropValue(CStratumProp::kC), 50);
  EXPECT_EQ(base->GetPropValue(CStratumProp::kPhi), 35);
  EXPECT_EQ(base->GetPropID(), 1);

  // The slip surface keeps points, styles, strength types and the arc.
  auto* slide = static_cast<CSpSlideFace*>(back.GetShape(kKindSlideFace, 0));
  EXPECT_EQ(slide->GetName(), "すべり1");
  EXPECT_EQ(slide->Points(), slope.site.GetShape(kKindSlideFace, 0)->Points());
  EXPECT_EQ(slide->GetStyle(1), 1);
  EXPECT_EQ(slide->GetStrengthType(0), 2);
  EXPECT_EQ(slide->GetStrengthType(1), 4);
  double x, y, r;
  slide->GetOR(&x, &y, &r);
  EXPECT_EQ(x, 35.5);
  EXPECT_EQ(y, 55.25);
  EXPECT_EQ(r, 31.125);

  EXPECT_EQ(back.GetShape(kKindWaterLevel, 0)->GetName(), "水位");
  auto* load = static_cast<CSpOverLoad*>(back.GetShape(kKindOverLoad, 0));
  EXPECT_EQ(load->m_dLoad, 12.5);
  EXPECT_EQ(load->m_dXStart, 2);
  EXPECT_EQ(load->m_dXEnd, 12);
  EXPECT_GT(load->GetSize(), 0);  // laid on the terrain read before it
}

// The rows change one condition at a time: style 1 with radius 31.125 loses the arc, and so does
// style 0 with kNoValue as the radius. A missing arc shows as an invalid radius after reading,
// while the style of the first point is still carried over.
TEST(CommonTerrainXml, SlipArcGoesOutOnlyWithStyleZeroFirstPointAndFullValues) {
  struct Case {
    int firstStyle;
    double radius;
    bool arcWritten;
  } cases[] = {{0, 31.125, true}, {1, 31.125, false}, {0, qv::kNoValue, false}};
  for (const Case& k : cases) {
    Slope slope;
    auto* slide = static_cast<CSpSlideFace*>(slope.site.GetShape(kKindSlideFace, 0));
    slide->SetStyle(0, k.firstStyle);
    slide->SetOR(35.5, 55.25, k.radius);
    CConditionList back(true);
    ReadInto(slope.Text(), &back);
    double x, y, r;
    static_cast<CSpSlideFace*>(back.GetShape(kKindSlideFace, 0))->GetOR(&x, &y, &r);
    EXPECT_EQ(isvalids(r), k.arcWritten) << "style " << k.firstStyle;
    EXPECT_EQ(static_cast<CSpSlideFace*>(back.GetShape(kKindSlideFace, 0))->GetStyle(0), k.firstStyle);
  }
}

TEST(CommonTerrainXml, CaseWithoutTerrainStillWritesEveryStratumLine) {
  Slope slope;
  // Strata hang on the terrain, so switching it off leaves out the polygons and their properties
  // too, hence the property count of 0 below. The stratum line is a shape of its own that the case
  // never made active, and it is written all the same.
  slope.c.SetInActiveAll(kKindTopograph);
  CConditionList back(true);
  ReadInto(slope.Text(), &back);
  EXPECT_EQ(back.GetShapeSize(kKindTopograph), 0);
  EXPECT_EQ(back.GetShapeSize(kKindStratumLine), 1);
  EXPECT_EQ(back.GetStratumPropSize(), 0);
  // The load has no terrain to be drawn on, so it goes without points.
  EXPECT_EQ(back.GetShapeSize(kKindOverLoad), 1);
}

const char* const kHead =
    "<CommonTerrainData version=\"1\"><Site name=\"s\"/>"
    "<Area left=\"0\" right=\"10\" bottom=\"0\" top=\"10\"/><Grid values=\"0 10 10 0\"/>"
    "<Vertices><Vertex id=\"0\" x=\"0\" y=\"5\"/><Vertex id=\"1\" x=\"10\" y=\"5\"/>"
    "<Vertex id=\"2\" x=\"10\" y=\"0\"/></Vertices><Features>\n";

std::string File(const std::string& features) {
  return std::string(kHead) + features + "</Features></CommonTerrainData>";
}

const char* const kPoly =
    "<Feature kind=\"stratum-polygon\" name=\"P\" colour=\"#010203\" values=\"1 2 3 4\">"
    "<Point vertex=\"0\"/><Point vertex=\"1\"/><Point vertex=\"2\"/></Feature>\n";
std::string Ground(const char* name) {
  return std::string("<Feature kind=\"ground\" name=\"") + name +
         "\" colour=\"#000000\"><Point vertex=\"0\"/><Point vertex=\"1\"/></Feature>\n";
}
std::string Load(const char* values) {
  return std::string("<Feature kind=\"load\" name=\"L\" colour=\"#00B400\" values=\"") + values + "\"/>\n";
}

// Features are taken in file order, and a polygon goes on the ground read last. The first polygon
// stands before G1 and is skipped; the next two go to G1 and G2, one each. The contour is skipped
// because its kind is not supported.
TEST(CommonTerrainXml, ReaderPlacesStrataAndLoadsOnTheLastGroundAndListsWhatItSkips) {
  CConditionList site(true);
  const auto skipped =
      ReadInto(File(std::string(kPoly) + Load("1 2 3 -9e32") +
                    "<Feature kind=\"contour\" name=\"C\" colour=\"#000000\"/>\n" + Ground("G1") + kPoly +
                    Ground("G2") + kPoly + Load("1 9 12.5 12.5") + Load("1 9 10 20") +
                    "<Feature kind=\"ground\" "
                    "name=\"Gx\" colour=\"#000000\"><Point vertex=\"0\"/><Point vertex=\"7\"/></Feature>"),
               &site);
  ASSERT_EQ(skipped.size(), 3u);
  EXPECT_EQ(skipped[0],
            "2 行目、地層（stratum-polygon） “P”: 地形（ground）より前にあるため読み込みませんでした。");
  EXPECT_NE(skipped[1].find("荷重（load） “L”: 地形（ground）より前"), std::string::npos) << skipped[1];
  EXPECT_NE(skipped[2].find("種類 “contour” の要素 “C”: この種類には対応していない"), std::string::npos)
      << skipped[2];

  ASSERT_EQ(site.GetShapeSize(kKindTopograph), 3);
  auto polys = [&](int i) {
    auto* a = static_cast<CSpTopograph*>(site.GetShape(kKindTopograph, i))->GetPolyArray();
    return a ? a->GetSize() : 0;
  };
  EXPECT_EQ(polys(0), 1);
  EXPECT_EQ(polys(1), 1);
  // A missing vertex is passed over.
  EXPECT_EQ(site.GetShape(kKindTopograph, 2)->GetSize(), 1);

  // q: the third value when the fourth is -9e32, else the mean.
  auto q = [&](int i) { return static_cast<CSpOverLoad*>(site.GetShape(kKindOverLoad, i))->m_dLoad; };
  // The load that stands before G1 is in the returned list, yet it still becomes the load shape at
  // index 0. It takes 3 because its fourth value is -9e32. The last load averages 10 and 20 to 15.
  EXPECT_EQ(q(0), 3);
  EXPECT_EQ(q(1), 12.5);
  EXPECT_EQ(q(2), 15);
}

TEST(CommonTerrainXml, MalformedFilesNameFileLineAndElementAndChangeNothing) {
  struct Bad {
    std::string text;
    std::string expect;
  } bad[] = {
      {"<CommonTerrainData version=\"1\">\n<Site", "“t.xml” の 2 行目: XML として読めません（"},
      {"<Other/>", "“t.xml” の 1 行目、<Other> 要素: 共通地形データのファイルではありません"},
      {"<CommonTerrainData version=\"2\"/>", "レイアウトのバージョン 2 は読めません"},
      {File("<Feature kind=\"ground\" name=\"G\" colour=\"red\"/>"),
       "“t.xml” の 2 行目、<Feature> 要素: “colour” が #RRGGBB の形ではありません（“red”）。"},
      {File("<Feature kind=\"load\" name=\"L\" colour=\"#000000\" values=\"1 x\"/>"),
       "<Feature> 要素: “values” が数値ではありません（“x”）。"},
      {File("<Feature name=\"G\" colour=\"#000000\"/>"), "属性 “kind” がありません。"},
      {File("<Feature kind=\"slip-surface\" name=\"S\" colour=\"#000000\">\n<Point vertex=\"0\" arc=\"1 2\"/>"
            "</Feature>"),
       "“t.xml” の 3 行目、<Point> 要素: “arc” の数値が 2 個です（3 個必要です）。"},
      {File("<Feature kind=\"ground\" name=\"G\" colour=\"#000000\"><Point vertex=\"1e3\"/></Feature>"),
       "“vertex” が整数ではありません（“1e3”）。"},
      {File("<Feature kind=\"stratum-polygon\" name=\"P\" colour=\"#000000\" fill=\"2\"/>"),
       "“fill” が 0 でも 1 でもありません。"},
      {"<CommonTerrainData version=\"1\"><Site/><Area left=\"0\" right=\"1\" bottom=\"0\" top=\"nan\"/>"
       "</CommonTerrainData>",
       "<Area> 要素: “top” が数値ではありません"},
  };
  for (const Bad& b : bad) {
    CHCmnStructure s;
    // A site name set beforehand shows that a refused Parse leaves the earlier contents in place
    // instead of clearing or half filling them.
    s.SetSite("kept", "", "");
    std::string error;
    EXPECT_FALSE(s.Parse(b.text, "t.xml", &error)) << b.text;
    EXPECT_NE(error.find(b.expect), std::string::npos) << error;
    std::string site;
    s.GetSite(&site, nullptr, nullptr);
    EXPECT_EQ(site, "kept");
  }
  std::string error;
  CConditionList site(true);
  EXPECT_FALSE(site.CreateDataFromGIS("/nonexistent/dir/x.xml", &error));
  EXPECT_NE(error.find("/nonexistent/dir/x.xml"), std::string::npos);
}

// What a path may name besides a terrain file: each is refused at once with
// a message naming it, and the structure keeps what it held (a FIFO without
// a writer or /dev/zero would otherwise stall or exhaust the reader).
TEST(CommonTerrainXml, PathsThatAreNoReadableFileAreRefusedWithTheirName) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("qv_cmn_paths_" + std::to_string(getpid()));
  fs::create_directories(dir / "folder.xml");
  ASSERT_EQ(::mkfifo((dir / "fifo.xml").c_str(), 0600), 0);
  // A sparse file just over the cap: refused by its size, nothing read.
  std::ofstream(dir / "large.xml") << "<";
  fs::resize_file(dir / "large.xml", qv::kOutsideFileCapLarge + 1);
  // Root reads any file whatever its mode; the process's memory file is
  // then the unreadable one (a regular file whose first read fails).
  std::string unreadable = "/proc/self/mem";
  if (::geteuid() != 0) {
    unreadable = (dir / "locked.xml").string();
    // The temporary stream closes at the end of this statement, so the content is written before
    // the permissions are taken away. It is a complete terrain file, so a refusal comes from the
    // failed read and not from its content.
    std::ofstream(unreadable) << Slope().Text();
    fs::permissions(unreadable, fs::perms::none);
  }
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {(dir / "fifo.xml").string(), "は通常のファイルではありません"},
      {"/dev/zero", "は通常のファイルではありません"},
      {(dir / "folder.xml").string(), "はフォルダーです"},
      {unreadable, "を読み込めません"},
      {(dir / "missing.xml").string(), "が見つかりません"},
      {(dir / "large.xml").string(), "は大きすぎます"},
  };
  for (const Case& k : cases) {
    CHCmnStructure s;
    s.SetSite("kept", "", "");
    std::string error;
    EXPECT_FALSE(s.ReadXMLDirect(k.path, &error)) << k.path;
    EXPECT_NE(error.find("“" + k.path + "”"), std::string::npos) << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
    std::string site;
    s.GetSite(&site, nullptr, nullptr);
    EXPECT_EQ(site, "kept");
  }
  // Deleting needs write permission on the directory, not on the files in it, so the file without
  // permissions goes as well.
  fs::remove_all(dir);
}

// Seeded mutations of a good file: every truncation and many random byte
// changes must be read or refused with a message, never crash; a refused
// file leaves the structure as it was.
TEST(CommonTerrainXml, MutatedFilesAreReadOrRefusedCleanly) {
  const std::string good = Slope().Text();
  // Accepts either outcome. A text that parses is also run through the site reader, since a
  // mutation can leave valid XML with odd content. A refused one must give a message that starts
  // with the file name and must leave the site name alone. An ASSERT here returns only from the
  // lambda, so the loops go on after a failure.
  auto check = [](const std::string& text) {
    CHCmnStructure s;
    s.SetSite("kept", "", "");
    std::string error;
    if (s.Parse(text, "m.xml", &error)) {
      CConditionList site(true);
      qv::ReadCommonTerrain(s, &site);
    } else {
      ASSERT_EQ(error.rfind("“m.xml” の ", 0), 0u) << error;
      std::string site;
      s.GetSite(&site, nullptr, nullptr);
      ASSERT_EQ(site, "kept");
    }
  };
  // Reading an accepted text into a site can set the static GanmaW, so the old value is put back
  // at the end.
  GanmaWGuard guard;
  for (size_t n = 0; n < good.size(); ++n) check(good.substr(0, n));
  // The fixed seed and plain remainders make the edits repeatable; the standard distributions may
  // give other results from one library to the next.
  std::mt19937 rng(32);
  const std::string alphabet = "<>/=\"' -.0123456789eE#xvFP\n&;";
  for (int i = 0; i < 4000; ++i) {
    std::string t = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % t.size();
      switch (rng() % 3) {
        case 0: t[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: t.erase(at, 1 + rng() % 8); break;
        default: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
      }
      // Erasing can empty a short text, and the next edit would then take a remainder by a size of
      // zero.
      if (t.empty()) t = "x";
    }
    check(t);
  }
}

}  // namespace
