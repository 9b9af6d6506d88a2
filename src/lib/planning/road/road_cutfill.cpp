// The road cut-and-fill study: the road laid at every centre position of
// the range, the case's ground cut and filled to it, the slip surface
// carried to the new ground, the factors of both states (see
// road_cutfill.h).

#include "lib/planning/road/road_cutfill.h"

#include "lib/planning/branch_surface.h"
#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/groundwater/groundwater_study.h"
#include "lib/planning/road/road_geometry.h"
#include "lib/sitemodel/case.h"

using namespace qv::earthwork;
using qv::isvalids;

namespace {

const char* const kRangeNames[2][3] = {{"センター位置 開始", "センター位置 終了", "センター位置 ピッチ"},
                                       {"センター標高 開始", "センター標高 終了", "センター標高 ピッチ"}};
// Indexed by method like kRangeNames, but naming the other coordinate: method 0 varies the
// position and holds the elevation, method 1 the reverse.
const char* const kFixedNames[2] = {"センター標高", "センター位置"};

// An area below this (m²) is no earthwork.
constexpr double kSpeck = 1e-9;

// Turns the record's flat list of twelve segments into cut and fill lists per side, side 0 being
// the left. The last fill segment on the right, for example, is SlopeIndex(1, 1, 2) = 6 + 3 + 2 =
// 11.
qv::road::Slopes SlopesOf(const CKiriMoriData& d) {
  qv::road::Slopes s;
  for (int group = 0; group < 2; ++group)
    for (int side = 0; side < 2; ++side)
      for (int j = 0; j < 3; ++j) {
        const CKiriMoriSlope& r = d.m_slopes[CKiriMoriData::SlopeIndex(group, side, j)];
        qv::road::Segment& g = group == 0 ? s.cut[side][j] : s.fill[side][j];
        // The braces fill the Segment by position, so this order has to follow its declaration.
        g = {r.m_dN, r.m_dHeight, r.m_dWidth, r.m_dRatio, r.m_nCount, r.m_nDirection};
      }
  return s;
}

// The slip surface's treatments of the record.
EarthworkStep TreatmentStep(const CKiriMoriData& data) {
  EarthworkStep step;
  step.toe = {data.m_nToe, data.m_dToeAngle, data.m_dToeC, data.m_dToePhi};
  step.head = {data.m_nHead, data.m_dHeadAngle, data.m_dHeadC, data.m_dHeadPhi};
  return step;
}

// The road replaces the ground between its daylight points: cut down to
// it, then fill up to it; a road on the ground changes nothing.
void AddRoadBodies(EarthworkStep& s, const qv::road::Section& section, const Areas& areas,
                   const FillMaterial& material) {
  // Both bodies carry the same profile, and the areas decide which are needed. A road that does
  // not touch the ground's shape leaves the list empty, which both callers take as the sign to use
  // the case's own surface.
  if (areas.cut > 0) s.bodies.push_back({EarthBody::kCut, section.profile, "道路", {}});
  if (areas.fill > 0) s.bodies.push_back({EarthBody::kFill, section.profile, "道路", material});
}

// Shared by the study and RoadRowOutcome, so a row drawn again applies the same threshold to its
// bodies as when it was computed.
Areas RoadAreas(const Line& ground, const qv::road::Section& section) {
  Areas a = CutFillAreas(ground, section.newGround);
  // Rounding leaves specks where the road runs along the ground.
  for (double* v : {&a.cut, &a.fill})
    if (*v < kSpeck) *v = 0;
  return a;
}

}  // namespace

// Unset values pass through as they are; RunRoadStudy has them checked only when some position
// really fills.
FillMaterial RoadFillMaterial(const CKiriMoriData& d) {
  FillMaterial m;
  m.name = m.soilName = d.m_strFillName.empty() ? "盛土" : d.m_strFillName;
  m.gammaT = d.m_dFillGammaT, m.gammaSat = d.m_dFillGammaSat;
  m.c = d.m_dFillC, m.phiDeg = d.m_dFillPhi;
  return m;
}

// Every check that can refuse the whole study comes before the rows are cleared, so a failed run
// leaves the earlier results in place. Past that point a position can fail only in its own row.
// The other method's rows are never touched.
bool RunRoadStudy(CKiriMoriData& data, const CConditionList* list, std::string* message) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  const int method = data.m_nMethod;
  // The method indexes the two-element name, centre and row arrays below, so nothing may use it
  // before this check.
  if (method != 0 && method != 1) return fail("計算方法を選んでください。");
  const CKiriMoriCentre& centre = data.m_centre[method];
  const std::vector<double> steps = StudySteps(centre.m_dRange, kRangeNames[method], &why);
  if (steps.empty()) return fail(why);
  if (!isvalids(centre.m_dFixed))
    return fail(std::string("“") + kFixedNames[method] + "” が入力されていません。");
  static const char* const kLength[2] = {"左側 路面 水平距離", "右側 路面 水平距離"};
  for (int side = 0; side < 2; ++side)
    if (!isvalids(centre.m_dLength[side]))
      return fail(std::string("“") + kLength[side] + "” が入力されていません。");
  // The toe and head treatments are the same at all positions: this step has no bodies and is
  // copied for each position before the road's bodies are added.
  const EarthworkStep step = TreatmentStep(data);
  for (int end = 0; end < 2; ++end)
    if (std::string m = CheckTreatment(end == 0 ? step.toe : step.head, end == 0); !m.empty()) return fail(m);

  const qv::road::Slopes slopes = SlopesOf(data);
  // Every entered segment must be usable, whichever positions need it.
  for (int side = 0; side < 2; ++side)
    for (int group = 0; group < 2; ++group)
      if (std::string m =
              qv::road::CheckSlopes(group == 0 ? slopes.cut[side] : slopes.fill[side], group, side, false);
          !m.empty())
        return fail(m);

  // One runner and one branch base serve all positions, since both depend on the case and not on
  // the road.
  CStepRunner runner;
  if (!runner.SetCase(list, data.m_pCase, &why)) return fail(why);
  const auto base = MakeBranchBase(runner.Input(), &why);
  if (!base) return fail(why);
  const Line& ground = runner.Input().section.terrain;
  const FillMaterial material = RoadFillMaterial(data);

  // The road at every position first: a fill anywhere needs its material.
  struct Laid {
    bool ok = false;
    qv::road::Section section;
    Areas areas;
  };
  // Both lists run parallel to the steps by index, carrying each position's road or refusal from
  // this pass to the one that fills the rows.
  std::vector<Laid> laid(steps.size());
  std::vector<std::string> reasons(steps.size());
  bool anyFill = false;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    qv::road::Formation f;
    // The step value goes to the varied coordinate and the fixed value to the other: step 10 with
    // fixed value 100 puts the centre at (10, 100) for method 0 and at (100, 10) for method 1.
    f.x = method == 0 ? steps[i] : centre.m_dFixed;
    f.y = method == 0 ? centre.m_dFixed : steps[i];
    for (int side = 0; side < 2; ++side)
      f.length[side] = centre.m_dLength[side], f.ratio[side] = centre.m_dRatio[side];
    Laid& l = laid[i];
    l.ok = qv::road::LayRoad(ground, f, slopes, &l.section, &reasons[i]);
    // A road that cannot be laid does not stop the study; its reason waits in the list and becomes
    // a row without factors.
    if (!l.ok) continue;
    l.areas = RoadAreas(ground, l.section);
    anyFill = anyFill || l.areas.fill > 0;
  }
  if (anyFill)
    if (std::string m = CheckFillMaterial(material); !m.empty()) return fail(m);

  data.m_strCaseName = data.m_pCase->GetCaseName();
  auto& rows = data.m_rows[method];
  rows.clear();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    auto row = std::make_unique<CKiriMoriRow>();
    // The centre is stored even for a refused position, so the row still shows where it was, and
    // RoadRowOutcome lays the road again from these two values.
    row->m_dCentreX = method == 0 ? steps[i] : centre.m_dFixed;
    row->m_dCentreY = method == 0 ? centre.m_dFixed : steps[i];
    const Laid& l = laid[i];
    if (!l.ok) {
      row->m_strReason = reasons[i];
      rows.push_back(std::move(row));
      continue;
    }
    row->m_dX1 = l.section.daylight[0].x, row->m_dY1 = l.section.daylight[0].y;
    row->m_dX2 = l.section.daylight[1].x, row->m_dY2 = l.section.daylight[1].y;
    row->m_dCut = l.areas.cut, row->m_dFill = l.areas.fill;
    EarthworkStep s = step;
    AddRoadBodies(s, l.section, l.areas, material);
    // With no bodies the case is run as it stands, and the toe and head treatments play no part.
    const StepValues v = s.bodies.empty() ? runner.Run() : RunEarthworkStep(runner, *base, s);
    row->m_dFsN = v.fsN, row->m_dFsE = v.fsE, row->m_dPrN = v.prN, row->m_dPrE = v.prE;
    row->m_strReason = v.reason;
    rows.push_back(std::move(row));
  }
  return true;
}

// Only the centre comes from the row; slopes, widths, cross-falls and treatments are read from the
// record as it is now. The drawing therefore matches the row's factors only while those inputs are
// unchanged since the run.
bool RoadRowOutcome(const CKiriMoriData& data, int rowIndex, const CConditionList* list,
                    EarthworkOutcome* outcome, std::string* message) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  const auto* rows = data.Rows();
  // Rows() is null for a method other than 0 or 1, so passing this test also makes the method a
  // valid index for the centre below.
  if (!rows || rowIndex < 0 || rowIndex >= static_cast<int>(rows->size()) || !(*rows)[rowIndex])
    return fail("計算結果がありません。");
  const CKiriMoriRow& row = *(*rows)[rowIndex];
  const CKiriMoriCentre& centre = data.m_centre[data.m_nMethod];
  CStepRunner runner;
  if (!runner.SetCase(list, data.m_pCase, &why)) return fail(why);
  const auto base = MakeBranchBase(runner.Input(), &why);
  if (!base) return fail(why);
  const Line& ground = runner.Input().section.terrain;
  qv::road::Formation f;
  f.x = row.m_dCentreX, f.y = row.m_dCentreY;
  for (int side = 0; side < 2; ++side)
    f.length[side] = centre.m_dLength[side], f.ratio[side] = centre.m_dRatio[side];
  qv::road::Section section;
  if (!qv::road::LayRoad(ground, f, SlopesOf(data), &section, &why)) return fail(why);
  EarthworkStep s = TreatmentStep(data);
  AddRoadBodies(s, section, RoadAreas(ground, section), RoadFillMaterial(data));
  EarthworkOutcome out;
  // Both outlines start as the case's ground, which is already the full answer when there is no
  // earthwork.
  out.oldGround = ground;
  out.newGround = ground;
  // A local copy goes to ApplyEarthwork, so the runner keeps its own input.
  qv::engine::CaseInput in = runner.Input();
  // No earthwork: the case's own surface on the old ground.
  bool carried = true;
  if (s.bodies.empty()) out.surface = in.surface;
  else carried = ApplyEarthwork(in, *base, s, &out, &why);
  // An empty old ground counts as having no geometry to draw, and the caller's outcome stays
  // untouched.
  if (out.oldGround.empty()) return fail(why);
  if (outcome) *outcome = std::move(out);
  // The result is still true here: the outlines can be drawn without the carried surface, so a
  // caller must not take a message alone as failure.
  if (!carried && message) *message = why;
  return true;
}
