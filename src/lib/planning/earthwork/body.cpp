// An earth body laid on a case's input (see body.h).

#include "lib/planning/earthwork/body.h"

namespace qv::earthwork {

// Turns a cut or fill profile into changes to a case's input. ApplyBody runs the checks, has
// BodyOnGround work out the new ground, areas and outlines from the terrain, and then writes them
// into the input. The checks return an empty string when they pass, and otherwise the text shown
// to the user.
std::string CheckFillMaterial(const FillMaterial& m) {
  if (!isvalids(m.gammaT)) return "盛土材の “湿潤重量 γt” が入力されていません。";
  if (m.gammaT <= 0) return "盛土材の “湿潤重量 γt” には 0 より大きい値を入力してください。";
  if (isvalids(m.gammaSat) && m.gammaSat <= 0)
    return "盛土材の “飽和重量 γsat” には 0 より大きい値を入力してください。";
  if (isvalids(m.c) && m.c < 0) return "盛土材の “粘着力 c” には 0 以上の値を入力してください。";
  if (isvalids(m.phiDeg) && !(m.phiDeg >= 0 && m.phiDeg < 90))
    return "盛土材の “内部摩擦角 φ” には 0 以上 90 未満の値を入力してください。";
  return "";
}

AppliedBody BodyOnGround(const Line& ground, const EarthBody& body) {
  AppliedBody r;
  r.oldGround = ground;
  r.newGround =
      body.kind == EarthBody::kCut ? CutGround(ground, body.profile) : FillGround(ground, body.profile);
  r.areas = CutFillAreas(r.oldGround, r.newGround);
  // The lower ground goes first: the new one for a cut, the old one for a fill.
  r.regions = body.kind == EarthBody::kCut ? RegionsAbove(r.newGround, r.oldGround)
                                           : RegionsAbove(r.oldGround, r.newGround);
  return r;
}

bool ApplyBody(qv::engine::CaseInput& in, const EarthBody& body, AppliedBody* out, std::string* message) {
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  const bool cut = body.kind == EarthBody::kCut;
  const std::string field = body.field.empty() ? (cut ? "切土形状" : "盛土形状") : body.field;
  // Both checks must stay ahead of the first write to the input, since a refusal has to leave it
  // untouched.
  if (std::string why = CheckMeetsGround(in.section.terrain, body.profile, cut, field); !why.empty())
    return fail(why);
  if (!cut)
    if (std::string why = CheckFillMaterial(body.material); !why.empty()) return fail(why);
  AppliedBody r = BodyOnGround(in.section.terrain, body);
  in.section.terrain = r.newGround;
  if (!cut && !r.regions.empty()) {
    qv::engine::Material m;
    m.gammaT = body.material.gammaT;
    // With γt 18 and γsat unset, both weights become 18; unset c and φ give a fill without
    // strength.
    m.gammaSat = ValueOr(body.material.gammaSat, body.material.gammaT);
    m.c = ValueOr(body.material.c, 0.0);
    m.phiDeg = ValueOr(body.material.phiDeg, 0.0);
    in.section.materials.push_back(m);
    // The names, strata and soil names grow in step with the materials, so one index fits all four
    // lists.
    in.materialNames.push_back(body.material.name);
    in.materialStrata.push_back(-1);
    in.materialSoilNames.push_back(body.material.soilName);
    const int id = static_cast<int>(in.section.materials.size()) - 1;
    std::vector<qv::engine::SectionInput::Zone> zones;
    for (const Line& poly : r.regions) zones.push_back({poly, id});
    // Inserted as a block, which keeps the existing zones in their order behind the fill.
    in.section.zones.insert(in.section.zones.begin(), zones.begin(), zones.end());
  }
  if (in.section.water.size() >= 2) in.section.water = LowerOf(in.section.water, r.newGround);
  // Moved only here, because the water line above still reads the new ground.
  if (out) *out = std::move(r);
  return true;
}

}  // namespace qv::earthwork
