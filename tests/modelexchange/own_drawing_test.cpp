// The CAD insert meeting the program's own CAD output: the section drawing
// of the CAD save and the section sheet, each as .zvk, DXF and SXF, are known
// for what they are, and the notice says what the coordinates are (checked
// against the section's own water level), which layer holds what and what
// cannot be taken from them; any other drawing gets no notice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "interchange/cad_output.h"
#include "interchange/section_fixture.h"
#include "lib/sitemodel/safty_danmen.h"
#include "modelexchange/cad_insert.h"
#include "mx_fixtures.h"

namespace {

using qv::mx::CadInsertLogic;

std::string Saved(CH_Zv5Gen2& control, const std::string& name) {
  const std::string path = (mxtest::TempDir() / (std::to_string(getpid()) + "-" + name)).string();
  const qv::cad::FileResult r = qv::cadx::SaveDrawing(control, path);
  EXPECT_TRUE(r.ok) << r.Message();
  return path;
}

TEST(OwnDrawing, TheProgramsCadOutputIsKnownAndExplained) {
  cadfx::Section strata;        // stratum polygons, a slip surface with an arc
  cadfx::Section plain(false);  // the terrain line alone
  CSaftyDanmen flow;
  flow.m_nPaper = 1;  // A1
  flow.m_nScale = 250;

  // The CAD save's drawing (A1, 1:250), of both sites, and the sheet.
  auto section = [](cadfx::Section& s, CH_Zv5Gen2& control) {
    CCadExport ex;
    ex.m_pSite = &s.list;
    ex.m_pCase = &s.kase;
    ex.AttachControl(&control);
    ex.DrawSection();
  };
  CH_Zv5Gen2 withStrata, withoutStrata, sheet;
  section(strata, withStrata);
  section(plain, withoutStrata);
  qv::cadx::BuildSectionSheet(sheet, &strata.list, &strata.kase, &flow);

  const std::string kMm =
      "座標は用紙上の mm で、縮尺は 1:250 です。モデルの座標（m）にするには「倍率」に 0.25 を入れ";
  const std::string kMetres = "断面の座標はモデルの座標（m）です（倍率 1）。";
  const std::string kOutlines = "「TIKEI」は地層ごとの閉じた輪郭で、地形線としては読み込めません。";
  const std::string kRadii = "「SUBERIMEN」には円弧の中心から引いた半径の線もあり";
  const std::string kSheet =
      "この図面は Quenvale が出力した安定解析断面図（S=1:250）で、モデルではなく用紙の図面です。";
  const std::string kOneLayer = "すべてレイヤー「C-BGD」にあり、分けて読み込むことはできません。";
  const std::string kOtherWay = "データファイル（.kw5）か Hemlo共通地形データ（XML形式）";
  const struct {
    CH_Zv5Gen2* drawing;
    const char* file;
    double metresPerUnit;  // what the coordinates handed out are
    std::vector<std::string> says, saysNot;
  } cases[] = {
      {&withStrata, "section.dxf", 0.25, {kMm, kOutlines, kRadii, kOtherWay}, {kMetres}},
      {&withStrata, "section.zvk", 1.0, {kMetres, kOutlines, kRadii, kOtherWay}, {kMm}},
      // No strata to slice: the surface is one polyline, nothing to warn of.
      {&withoutStrata, "plain.dxf", 0.25, {kMm}, {kOutlines, kRadii, kOtherWay}},
      {&sheet, "sheet.dxf", 0.25, {kSheet, kMm, kOneLayer, kOtherWay}, {kOutlines}},
      {&sheet, "sheet.zvk", 1.0, {kSheet, kMetres, kOneLayer}, {kMm}},
      // SXF holds sheet millimetres, as DXF does.
      {&withStrata, "section.p21", 0.25, {kMm, kOutlines, kRadii, kOtherWay}, {kMetres}},
      {&sheet, "sheet.sfc", 0.25, {kSheet, kMm, kOneLayer, kOtherWay}, {kOutlines}},
  };
  for (const auto& c : cases) {
    const std::string path = Saved(*c.drawing, c.file);
    CH_Zv5Gen2 reader;
    CadInsertLogic logic(reader, qv::mx::CadInsertOptions{});
    ASSERT_EQ(logic.OpenDrawing(path), "") << c.file;
    const std::string& notice = logic.DrawingNotice();
    for (const std::string& s : c.says)
      EXPECT_NE(notice.find(s), std::string::npos) << c.file << ": " << s << "\n" << notice;
    for (const std::string& s : c.saysNot)
      EXPECT_EQ(notice.find(s), std::string::npos) << c.file << ": " << s;
    // The claim holds: the section's water level, taken from the drawing
    // at that scale, is as long as the site's.
    const char* waterLayer = c.drawing == &sheet ? "C-BGD" : "SUII";
    const CShape* water = strata.list.GetShape(kKindWaterLevel, 0);
    const double modelWidth = water->Right().x - water->Left().x;
    bool found = false;
    for (const qv::mx::CCadPolyline& p : logic.ReadLayer(waterLayer, 1, 0, false)) {
      if (p.Count() != water->GetSize()) continue;
      const double width = (p.X().back() - p.X().front()) * c.metresPerUnit;
      if (std::fabs(width - modelWidth) < 1e-3) found = true;
    }
    EXPECT_TRUE(found) << c.file;
    std::filesystem::remove(path);
  }

  // A drawing of anybody else's gets no notice.
  CH_Zv5Gen2 other;
  other.DefineLayer(0, "地盤", "GROUND");
  other.SelectLayer(0);
  other.BeginPolyline();
  other.AddVertex(0, 10);
  other.AddVertex(50, 20);
  other.EndEntity();
  const std::string path = Saved(other, "other.dxf");
  CH_Zv5Gen2 reader;
  CadInsertLogic logic(reader, qv::mx::CadInsertOptions{});
  ASSERT_EQ(logic.OpenDrawing(path), "");
  EXPECT_EQ(logic.DrawingNotice(), "");
  std::filesystem::remove(path);
}

}  // namespace
