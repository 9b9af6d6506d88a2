// The road cut-and-fill form (see road_form.h).

#include "lib/planning/road/road_form.h"

#include <cmath>

#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/road/road_geometry.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/road/road_state.h"

namespace qv {

namespace {

// Presents the road cut-and-fill record as editable fields, a slope table and text rows. The
// constructor binds getters and setters straight to the record inside the CTaisakukou, so an edit
// lands there at once and that object must outlive the form. Calculate hands the same record to
// RunRoadStudy, and Rows and RowPicture read from it afterwards. The fill material helpers work
// through pointers to the record's slots and recognise a reference soil by comparing values, with
// no stored index.
std::string Fixed(double v, int decimals) { return StudyFixedText(v, decimals); }

StudyField Number(std::string label, double& v, std::function<bool()> enabled = {}) {
  return StudyNumberField(std::move(label), v, std::move(enabled));
}

// A function-local static exists from its first use, so the reader can be installed even during
// static initialisation of another file.
GeologyMaterialReader& Reader() {
  static GeologyMaterialReader reader;
  return reader;
}

}  // namespace

void SetGeologyMaterialReader(GeologyMaterialReader reader) { Reader() = std::move(reader); }

// A null list or a reader not yet installed gives an empty vector, which leaves typed input as the
// only source.
std::vector<earthwork::FillMaterial> GeologyMaterials(const CGeologyArray* geology) {
  return geology && Reader() ? Reader()(geology) : std::vector<earthwork::FillMaterial>{};
}

RoadForm::RoadForm(CTaisakukou& t, const CConditionList* list, std::vector<earthwork::FillMaterial> geology)
    : m_t(t), m_list(list), m_geology(std::move(geology)) {
  CKiriMoriData& d = Road(t).m_kiriMori;
  // Without a case the record keeps its stored name and rows. A different case name empties the
  // rows but leaves the typed inputs alone.
  if (t.m_pCase) {
    // Rows belong to the case they were computed on.
    if (d.m_strCaseName != t.m_pCase->GetCaseName())
      for (auto& rows : d.m_rows) rows.clear();
    d.m_pCase = t.m_pCase;
    // Named at once, so the typed inputs go with the file before any run.
    d.m_strCaseName = t.m_pCase->GetCaseName();
  }
  // Evaluated on each read and write, so the centre fields follow the method choice: after a
  // switch from 0 to 1 the same fields show and edit m_centre[1]. Other values fall back to index
  // 0, which keeps the index in range.
  auto method = [&d] { return d.m_nMethod == 1 ? 1 : 0; };
  m_fields.push_back({"計算方法",
                      {"道路センター位置変化", "道路センター標高変化"},
                      [&d] { return d.m_nMethod; },
                      [&d](double v) { d.m_nMethod = static_cast<int>(v); }});
  static const char* const kSide[2] = {"左側", "右側"};
  // The lambdas take side by value because they run long after the loop has ended; d is a
  // reference into the record.
  for (int side = 0; side < 2; ++side) {
    m_fields.push_back({std::string(kSide[side]) + " 路面 水平距離",
                        {},
                        [&d, method, side] { return d.m_centre[method()].m_dLength[side]; },
                        [&d, method, side](double v) { d.m_centre[method()].m_dLength[side] = v; }});
    m_fields.push_back({std::string(kSide[side]) + " 路面 勾配",
                        {},
                        [&d, method, side] { return d.m_centre[method()].m_dRatio[side]; },
                        [&d, method, side](double v) { d.m_centre[method()].m_dRatio[side] = v; }});
  }
  m_fields.push_back({"固定値 (位置変化: 標高, 標高変化: 位置)",
                      {},
                      [&d, method] { return d.m_centre[method()].m_dFixed; },
                      [&d, method](double v) { d.m_centre[method()].m_dFixed = v; }});
  static const char* const kRange[3] = {"開始", "終了", "ピッチ"};
  for (int i = 0; i < 3; ++i)
    m_fields.push_back({kRange[i],
                        {},
                        [&d, method, i] { return d.m_centre[method()].m_dRange[i]; },
                        [&d, method, i](double v) { d.m_centre[method()].m_dRange[i] = v; }});
  m_fields.push_back(
      {"末端の処理",
       {"末端すべり面を延長", "水平からの角度指定", "水平からの角度 (45-φ/2)", "すべり面からの角度"},
       [&d] { return d.m_nToe; },
       [&d](double v) { d.m_nToe = static_cast<int>(v); }});
  // The typed angle applies to choices 1 and 3 only; choice 2 takes its angle from φ, as its
  // caption says.
  m_fields.push_back(Number("末端 角度", d.m_dToeAngle, [&d] { return d.m_nToe == 1 || d.m_nToe == 3; }));
  m_fields.push_back(Number("末端 粘着力 c", d.m_dToeC));
  m_fields.push_back(Number("末端 内部摩擦角 φ", d.m_dToePhi));
  m_fields.push_back({"頭部の処理",
                      {"頭部すべり面を延長", "水平からの角度指定"},
                      [&d] { return d.m_nHead; },
                      [&d](double v) { d.m_nHead = static_cast<int>(v); }});
  m_fields.push_back(Number("頭部 角度", d.m_dHeadAngle, [&d] { return d.m_nHead == 1; }));
  m_fields.push_back(Number("頭部 粘着力 c", d.m_dHeadC));
  m_fields.push_back(Number("頭部 内部摩擦角 φ", d.m_dHeadPhi));
  for (StudyField& f : FillMaterialFields(m_geology, Material())) m_fields.push_back(std::move(f));

  const std::vector<std::string> captions = SlopeColumnCaptions();
  // Each record pushes six fields in caption order. CheckSlopeValue recovers the column from the
  // position alone, so a change of order or number here must be matched there and in
  // kSlopeColumns.
  for (int r = 0; r < CKiriMoriData::kSlopes; ++r) {
    CKiriMoriSlope& s = d.m_slopes[r];
    const std::string row = SlopeRowCaption(r) + "段目 ";
    m_slopes.push_back(Number(row + captions[0], s.m_dN));
    m_slopes.push_back(Number(row + captions[1], s.m_dHeight));
    m_slopes.push_back(Number(row + captions[2], s.m_dWidth));
    m_slopes.push_back(Number(row + captions[3], s.m_dRatio));
    // An empty entry is stored as 0 because the sentinel must not be cast to int. The cast also
    // drops fractions, so CheckSlopeValue has to refuse 2.5 before the setter runs.
    m_slopes.push_back({row + captions[4],
                        {},
                        [&s] { return static_cast<double>(s.m_nCount); },
                        [&s](double v) { s.m_nCount = isvalids(v) ? static_cast<int>(v) : 0; }});
    m_slopes.push_back({row + captions[5],
                        {"上方向", "下方向"},
                        [&s] { return s.m_nDirection == 0 ? 0.0 : 1.0; },
                        [&s](double v) { s.m_nDirection = v == 0 ? 0 : 1; }});
  }
}

int RoadForm::Mode() const { return CTaisakukou::kRoadCutFill; }
std::string RoadForm::Caption() const { return CTaisakukou::ModeCaption(Mode()); }

std::vector<std::string> RoadForm::SlopeColumnCaptions() {
  return {"勾配 1:n", "高さ", "小段幅", "小段勾配", "回数", "小段の向き"};
}

// Records run cut then fill, left then right, three each. Record 10 gives group 10 / 6 = 1, side
// 10 % 6 / 3 = 1 and j = 10 % 3 = 1, so "盛土 右側 2".
std::string RoadForm::SlopeRowCaption(int record) {
  const int group = record / 6, side = record % 6 / 3, j = record % 3;
  return std::string(group == 0 ? "切土" : "盛土") + " " + (side == 0 ? "左側" : "右側") + " " +
         std::to_string(j + 1);
}

// The field index must lie within m_slopes. Empty numbers pass in every column, and the berm
// gradient may be negative because its column has no range test.
std::string RoadForm::CheckSlopeValue(int field, double v) const {
  const int col = field % kSlopeColumns;
  const std::string& label = m_slopes[static_cast<std::size_t>(field)].label;
  // An empty count is 0 (the segment unused).
  if (col == 4 && isvalids(v) && (v < 0 || v > road::kMaxTiers || v != std::floor(v)))
    return "“" + label + "” には 0 から " + std::to_string(road::kMaxTiers) + " の整数を入力してください。";
  if ((col == 0 || col == 1 || col == 2) && isvalids(v) && v < 0)
    return "“" + label + "” には 0 以上の値を入力してください。";
  return "";
}

// The method is const, yet its pointers are writable: m_t is a reference, so the form's constness
// does not reach the record.
FillMaterialSlots RoadForm::Material() const {
  CKiriMoriData& d = Road(m_t).m_kiriMori;
  return {&d.m_strFillName, &d.m_dFillGammaT, &d.m_dFillGammaSat, &d.m_dFillC, &d.m_dFillPhi};
}

int RoadForm::MaterialSource() const { return FillMaterialSource(m_geology, Material()); }

void RoadForm::ChooseMaterial(int source) { ChooseFillMaterial(m_geology, source, Material()); }

// Equality is exact because choosing a soil copies its values unchanged. Editing γt from 18 to
// 18.5 therefore turns the source to 0 by itself. Among identical soils the first one is reported.
int FillMaterialSource(const std::vector<earthwork::FillMaterial>& geology, const FillMaterialSlots& m) {
  for (std::size_t i = 0; i < geology.size(); ++i) {
    const auto& g = geology[i];
    if (g.name == *m.name && g.gammaT == *m.gammaT && g.gammaSat == *m.gammaSat && g.c == *m.c &&
        g.phiDeg == *m.phi)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

void ChooseFillMaterial(const std::vector<earthwork::FillMaterial>& geology, int source,
                        const FillMaterialSlots& m) {
  // An index beyond the list is treated as typed input. The name is cleared only while the record
  // still matches a soil, since the untouched values would otherwise read back as that soil; a
  // name of the fill's own survives.
  if (source <= 0 || source > static_cast<int>(geology.size())) {
    // Typed: the values stay for editing, the name is the fill's own.
    if (FillMaterialSource(geology, m) != 0) m.name->clear();
    return;
  }
  const auto& g = geology[static_cast<std::size_t>(source - 1)];
  *m.name = g.name;
  *m.gammaT = g.gammaT, *m.gammaSat = g.gammaSat, *m.c = g.c, *m.phi = g.phiDeg;
}

// Each lambda of the choice field keeps its own copy of the soils, so the caller's list may go
// away. The slots are plain pointers, and the record behind them must outlive the fields.
std::vector<StudyField> FillMaterialFields(std::vector<earthwork::FillMaterial> geology,
                                           FillMaterialSlots m) {
  // The typed entry takes position 0, which makes choice i stand for geology[i - 1], the numbering
  // FillMaterialSource returns.
  std::vector<std::string> sources{"直接入力"};
  for (const auto& g : geology) sources.push_back(g.name);
  std::vector<StudyField> out;
  out.push_back({"盛土材", sources, [geology, m] { return FillMaterialSource(geology, m); },
                 [geology, m](double v) { ChooseFillMaterial(geology, static_cast<int>(v), m); }});
  out.push_back(Number("盛土材 湿潤重量 γt", *m.gammaT));
  out.push_back(Number("盛土材 飽和重量 γsat", *m.gammaSat));
  out.push_back(Number("盛土材 粘着力 c", *m.c));
  out.push_back(Number("盛土材 内部摩擦角 φ", *m.phi));
  return out;
}

bool RoadForm::Calculate(std::string* message) { return RunRoadStudy(Road(m_t).m_kiriMori, m_list, message); }

// The order must match the cells pushed in Rows, where each Fs is followed by its Pr.
std::vector<std::string> RoadForm::Columns() const {
  return {"No.",     "センター X", "センター標高", "左端 X",    "左端 Y", "右端 X", "右端 Y",
          "Fs 常時", "Pr 常時",    "Fs 地震時",    "Pr 地震時", "切土量", "盛土量", "備考"};
}

std::vector<std::vector<std::string>> RoadForm::Rows() const {
  std::vector<std::vector<std::string>> out;
  const auto* rows = Road(m_t).m_kiriMori.Rows();
  if (!rows) return out;
  int n = 0;
  for (const auto& r : *rows) {
    // Counted before the null test, so a row keeps its position as its number: with the second of
    // three rows null, the table shows 1 and 3.
    ++n;
    if (!r) continue;
    out.push_back({std::to_string(n), Fixed(r->m_dCentreX, 3), Fixed(r->m_dCentreY, 3), Fixed(r->m_dX1, 3),
                   Fixed(r->m_dY1, 3), Fixed(r->m_dX2, 3), Fixed(r->m_dY2, 3), Fixed(r->m_dFsN, 3),
                   Fixed(r->m_dPrN, 2), Fixed(r->m_dFsE, 3), Fixed(r->m_dPrE, 2), Fixed(r->m_dCut, 3),
                   Fixed(r->m_dFill, 3), r->m_strReason});
  }
  return out;
}

bool RoadForm::RowPicture(int row, StepPicture* out, std::string* message) const {
  earthwork::EarthworkOutcome o;
  // On failure the caller's picture is untouched. A null out only asks whether the row has an
  // outcome.
  if (!RoadRowOutcome(Road(m_t).m_kiriMori, row, m_list, &o, message)) return false;
  if (out) *out = PictureOf(o);
  return true;
}

}  // namespace qv
