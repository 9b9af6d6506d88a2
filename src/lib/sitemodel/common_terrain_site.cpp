/*
 * Converts between the shapes of a site and the feature list of the common terrain structure. On
 * the way out, one case decides which terrain, slip surface, water level and loads are copied, and
 * the vertex table is made last, over the finished features. On the way in, the features are
 * walked in file order and the latest ground is remembered, because stratum polygons and load
 * drawings attach to it. A ground therefore has to precede them, which is the order the writing
 * side keeps. The two member functions at the end join these conversions to the file.
 */
#include "lib/sitemodel/common_terrain_site.h"

#include <memory>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/common_terrain_xml.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv {

namespace {

// Red sits in the lowest byte and blue in the third, the reverse of the usual hex notation, so
// 0xFF0000 is blue here.
constexpr std::uint32_t kRed = 0x0000FF;        // RGB(255, 0, 0)
constexpr std::uint32_t kBlue = 0xFF0000;       // RGB(0, 0, 255)
constexpr std::uint32_t kLoadGreen = 0x00B400;  // RGB(0, 180, 0)

// Only coordinates are set here. The points get their vertex numbers when MakeVertex runs over the
// whole structure.
void AddPoints(CHCmnFeature* f, const CShape& shape) {
  for (const CDPoint& p : shape.Points()) {
    CHCmnShape s;
    s.SetVertexXY(p.x, p.y);
    f->AddShape(s);
  }
}

std::unique_ptr<CHCmnFeature> LineFeature(const CShape& line) {
  auto f = std::make_unique<CHCmnFeature>();
  f->SetStratumLine(line.GetName(), 0);
  AddPoints(f.get(), line);
  return f;
}

// The kind as the messages name it (the file's own word in brackets, so
// that the line can be found).
std::string KindCaption(const std::string& kind) {
  static const std::pair<const char*, const char*> kNames[] = {
      {CHCmnFeature::kGround, "地形線"},      {CHCmnFeature::kGroundHara, "原地盤線"},
      {CHCmnFeature::kStratumLine, "地層線"}, {CHCmnFeature::kStratumPolygon, "地層"},
      {CHCmnFeature::kSlide, "すべり面"},     {CHCmnFeature::kWater, "水位"},
      {CHCmnFeature::kLoadDist, "荷重"},
  };
  for (const auto& [word, name] : kNames)
    if (kind == word) return std::string(name) + "（" + kind + "）";
  return "種類 “" + kind + "” の要素";
}

}  // namespace

void BuildCommonTerrain(const CConditionList& site, const CCase& c, const CommonTerrainApp& app,
                        CHCmnStructure* out, bool fillLayers) {
  out->SetApp(app.name, app.version, app.options);
  out->SetSite(site.m_strSiteName, site.m_strLineName, site.m_strRemarks);
  out->SetSiteArea(site.m_dXMin, site.m_dXMax, site.m_dYMin, site.m_dYMax);
  // The y maximum goes before the y minimum, unlike in the area above. ReadCommonTerrain passes
  // its pointers in this same order, so the two calls must change together.
  out->SetSiteGrid(site.m_dGridXMin, site.m_dGridXMax, site.m_dGridYMax, site.m_dGridYMin);

  const auto* terrain = dynamic_cast<const CSpTopograph*>(c.GetActiveShape(kKindTopograph, &site));
  // Owns the generated lines until their features are made. The features copy names and
  // coordinates, so nothing points into this array after the return.
  std::unique_ptr<CShapeArray> generated;
  if (terrain) {
    // The ground goes out first: the reader skips a stratum polygon, and leaves a load without
    // drawing data, when no ground came before it.
    auto f = std::make_unique<CHCmnFeature>();
    f->SetGround(terrain->GetName(), 0);
    AddPoints(f.get(), *terrain);
    out->AddNewFeature(std::move(f));
    generated = site.CreateStratumlinesExcept(terrain);
  }
  // These come straight from the site by index, without asking the case which of them is active.
  for (int i = 0; i < site.GetShapeSize(kKindStratumLine); ++i) {
    out->AddNewFeature(LineFeature(*site.GetShape(kKindStratumLine, i)));
  }
  if (generated) {
    for (const auto& line : *generated) out->AddNewFeature(LineFeature(*line));
  }
  // The polygons belong to the terrain, so a case without an active terrain writes none.
  if (terrain && terrain->GetPolyArray()) {
    for (const auto& shape : *terrain->GetPolyArray()) {
      const auto* poly = dynamic_cast<const CSpStratum*>(shape.get());
      if (!poly) continue;
      auto f = std::make_unique<CHCmnFeature>();
      f->SetStratumPolygon(poly->GetPropString(0), 0, poly->GetPropColor());
      f->SetStratumProp(poly->GetPropValue(CStratumProp::kGammaT),
                        poly->GetPropValue(CStratumProp::kGammaSat), poly->GetPropValue(CStratumProp::kC),
                        poly->GetPropValue(CStratumProp::kPhi));
      // A polygon without a property is written as 0, not filled.
      if (fillLayers) f->SetFillLayer(poly->GetPropPtr() && poly->GetPropPtr()->m_bFillLayer ? 1 : 0);
      AddPoints(f.get(), *poly);
      out->AddNewFeature(std::move(f));
    }
  }
  if (const auto* slide = dynamic_cast<const CSpSlideFace*>(c.GetActiveShape(kKindSlideFace, &site))) {
    auto f = std::make_unique<CHCmnFeature>();
    f->SetSlide(slide->GetName(), kRed);
    for (int i = 0; i < slide->GetSize(); ++i) {
      CHCmnShape s;
      s.SetVertexXY(slide->GetAt(i)->x, slide->GetAt(i)->y);
      s.SetType(slide->GetStyle(i), slide->GetStrengthType(i));
      double ox, oy, r;
      slide->GetOR(&ox, &oy, &r);
      // The arc travels on the first point only, and only if that point has style 0 and centre and
      // radius are all valid. ReadSlide takes the arc from whichever point carries it.
      if (i == 0 && slide->GetStyle(0) == 0 && isvalids(ox) && isvalids(oy) && isvalids(r)) {
        s.SetArc(ox, oy, r);
      }
      f->AddShape(s);
    }
    out->AddNewFeature(std::move(f));
  }
  if (const CShape* water = c.GetActiveShape(kKindWaterLevel, &site)) {
    auto f = std::make_unique<CHCmnFeature>();
    // The unit weight of water is a static value of CCase, not a property of this water level or
    // of this case.
    f->SetWater(water->GetName(), kBlue, CCase::GetGanmaW());
    AddPoints(f.get(), *water);
    out->AddNewFeature(std::move(f));
  }
  std::vector<CShape*> loads;
  c.GetShapeActiveList(kKindOverLoad, &site, loads);
  for (const CShape* shape : loads) {
    const auto* load = dynamic_cast<const CSpOverLoad*>(shape);
    if (!load || !load->IsValidSettings()) continue;
    auto f = std::make_unique<CHCmnFeature>();
    f->SetLoad(load->GetName(), kLoadGreen);
    // The load is uniform, so both ends get the same intensity. The reader takes the mean of the
    // two, which gives the value back: 20 and 20 become 20.
    f->SetLoadDist(load->m_dXStart, load->m_dXEnd, load->m_dLoad, load->m_dLoad);
    // The outline is worked out on a scratch copy, so the site's own load keeps its drawing data.
    // The reader ignores these points and makes its own from the ground.
    CSpOverLoad drawn;
    drawn.CopyKaju(load);
    drawn.SetDrawingData(terrain, 0.5);
    AddPoints(f.get(), drawn);
    out->AddNewFeature(std::move(f));
  }
  // Must stay after the last AddNewFeature, since points added later would have no number in the
  // vertex table.
  out->MakeVertex();
}

namespace {

// The feature's vertices, in order, as the shape's points.
void AddFeaturePoints(const CHCmnStructure& s, const CHCmnFeature& f, CShape* shape) {
  for (int i = 0; i < f.GetShapeSize(); ++i) {
    // A point whose vertex number is not in the table is dropped, so the shape can have fewer
    // points than the feature.
    if (const CHCmnVertex* v = s.GetAtVertex(f.GetShape(i)->GetVertexNum())) {
      shape->Add(CDPoint(v->GetX(), v->GetY()));
    }
  }
}

// A stratum polygon with its own soil, added to the ground; a reason when
// it is skipped (empty: read).
std::string ReadStratumPolygon(const CHCmnStructure& s, const CHCmnFeature& f, CConditionList* site,
                               CSpTopograph* ground) {
  if (!ground) return "地形（ground）より前にあるため読み込みませんでした。";
  if (f.GetShapeSize() == 0) return "点がないため読み込みませんでした。";
  auto prop = std::make_unique<CStratumProp>();
  prop->SetString(0, f.GetName());
  prop->m_color = f.GetColor();
  // The indexes follow the order in SetStratumProp. A value missing from the file comes back as
  // kNoValue and is stored as such.
  prop->SetValue(CStratumProp::kGammaT, f.GetValue(0));
  prop->SetValue(CStratumProp::kGammaSat, f.GetValue(1));
  prop->SetValue(CStratumProp::kC, f.GetValue(2));
  prop->SetValue(CStratumProp::kPhi, f.GetValue(3));
  // Taken before the move, which empties prop. The site then owns the property, and the polygon
  // refers to it by both number and pointer.
  CStratumProp* raw = prop.get();
  const int id = site->AddNewStratumProp(std::move(prop));
  auto poly = std::make_unique<CSpStratum>();
  poly->SetName(f.GetName());
  AddFeaturePoints(s, f, poly.get());
  poly->SetPropID(id);
  poly->SetPropPtr(raw);
  ground->AddNewStratum(std::move(poly));
  return "";
}

// A slip surface: its points with their styles, strengths and arc.
void ReadSlide(const CHCmnStructure& s, const CHCmnFeature& f, CConditionList* site,
               CConditionList::ShapeNamer& namer) {
  // The cast relies on CreateShape making the class that belongs to the kind, as do the casts in
  // ReadCommonTerrain.
  auto* slide = static_cast<CSpSlideFace*>(site->CreateShape(kKindSlideFace));
  namer.Name(slide, f.GetName());
  for (int i = 0; i < f.GetShapeSize(); ++i) {
    const CHCmnShape& sh = *f.GetShape(i);
    const CHCmnVertex* v = s.GetAtVertex(sh.GetVertexNum());
    if (!v) continue;
    // Styles and strengths go to the index Add returns, not to i, because points without a vertex
    // are skipped: if point 1 is dropped, point 2 is stored at index 1.
    const int at = slide->Add(CDPoint(v->GetX(), v->GetY()));
    int style, strength;
    sh.GetType(&style, &strength);
    if (style != -1) slide->SetStyle(at, style);
    // The slip surface stores strengths unsigned, so negative ones stop here; -2 would turn into
    // 65534. With -1, meaning none given, the new point keeps what Add gave it.
    if (strength != -1 && strength >= 0) slide->SetStrengthType(at, static_cast<std::uint16_t>(strength));
    // Only a point that carries the arc sets it: the other points must
    // not clear the centre and radius the first one gave.
    if (sh.HasArc()) {
      double x, y, r;
      sh.GetArc(&x, &y, &r);
      slide->SetOR(x, y, r);
    }
  }
}

}  // namespace

std::vector<std::string> ReadCommonTerrain(const CHCmnStructure& s, CConditionList* site) {
  std::vector<std::string> skipped;
  auto note = [&](const CHCmnFeature& f, const std::string& what) {
    skipped.push_back(std::to_string(f.GetLine()) + " 行目、" + KindCaption(f.GetKind()) + " “" +
                      f.GetName() + "”: " + what);
  };
  s.GetSite(&site->m_strSiteName, &site->m_strLineName, &site->m_strRemarks);
  s.GetSiteArea(&site->m_dXMin, &site->m_dXMax, &site->m_dYMin, &site->m_dYMax);
  s.GetSiteGrid(&site->m_dGridXMin, &site->m_dGridXMax, &site->m_dGridYMax, &site->m_dGridYMin);

  // The latest ground so far. With ground A, polygon P, ground B, polygon Q in the file, P goes to
  // A and Q to B. A kGroundHara feature also becomes a terrain but is never the target.
  CSpTopograph* ground = nullptr;
  CConditionList::ShapeNamer namer(*site);
  for (int fi = 0; fi < s.GetFeatureSize(); ++fi) {
    const CHCmnFeature& f = *s.GetFeature(fi);
    if (f.IsGround() || f.IsGroundHara()) {
      auto* t = static_cast<CSpTopograph*>(site->CreateShape(kKindTopograph));
      namer.Name(t, f.GetName());
      AddFeaturePoints(s, f, t);
      if (f.IsGround()) ground = t;
    } else if (f.IsStratumLine()) {
      CShape* line = site->CreateShape(kKindStratumLine);
      namer.Name(line, f.GetName());
      AddFeaturePoints(s, f, line);
    } else if (f.IsStratumPolygon()) {
      if (std::string why = ReadStratumPolygon(s, f, site, ground); !why.empty()) note(f, why);
    } else if (f.IsSlide()) {
      ReadSlide(s, f, site, namer);
    } else if (f.IsWater()) {
      CShape* water = site->CreateShape(kKindWaterLevel);
      namer.Name(water, f.GetName());
      AddFeaturePoints(s, f, water);
      // This changes the static value shared by all cases. With several water features, the last
      // valid one stays in force.
      if (isvalids(f.GetValue(0))) CCase::SetGanmaW(f.GetValue(0));
    } else if (f.IsLoadDist()) {
      auto* load = static_cast<CSpOverLoad*>(site->CreateShape(kKindOverLoad));
      namer.Name(load, f.GetName());
      load->m_dXStart = f.GetValue(0);
      load->m_dXEnd = f.GetValue(1);
      const double q1 = f.GetValue(2), q2 = f.GetValue(3);
      // The site keeps one uniform intensity, so a trapezoidal load is averaged: 10 and 30 become
      // 20. If the second value is missing, the first is used alone.
      load->m_dLoad = !isvalids(q2) ? q1 : (q1 + q2) / 2.0;
      if (ground) {
        load->SetDrawingData(ground, 0.0);
      } else {
        note(f, "地形（ground）より前にあるため、作図データなしで読み込みました。");
      }
    } else {
      note(f, "この種類には対応していないため読み込みませんでした。");
    }
  }
  return skipped;
}

}  // namespace qv

bool CCase::DataExportForHemloCommon(const std::string& path, const CConditionList* site,
                                     const qv::CommonTerrainApp& app, std::string* error) const {
  if (!site) {
    if (error) *error = path + ": no site to write";
    return false;
  }
  CHCmnStructure s;
  qv::BuildCommonTerrain(*site, *this, app, &s, true);
  // The result is that of the file write; the structure is local and goes away with the call.
  return s.WriteXMLDirect(path, error);
}

bool CConditionList::CreateDataFromGIS(const std::string& path, std::string* error,
                                       std::vector<std::string>* skipped) {
  CHCmnStructure s;
  // A failed read returns before the site or the skipped list is touched. Once the file is read
  // the result is true, even if features were left out, so callers learn of those only through
  // skipped.
  if (!s.ReadXMLDirect(path, error)) return false;
  std::vector<std::string> left = qv::ReadCommonTerrain(s, this);
  if (skipped) *skipped = std::move(left);
  return true;
}
