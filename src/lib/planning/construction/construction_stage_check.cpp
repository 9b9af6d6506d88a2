// The stage check of a cut or fill project (see construction_project.h):
// the stage grounds at the check elevations, the slip surface and the
// water carried to each, the factors and the cumulative volumes.

#include <cmath>

#include "lib/planning/construction/construction_stage_basis.h"
#include "lib/planning/study_forms.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape.h"

using qv::isvalids;
using qv::kNoValue;
using qv::earthwork::Line;

namespace {

// Each stage costs a full calculation, so the number is capped before any is run.
constexpr int kMaxStages = 500;

// max(line, e) (below: false) or min(line, e) (above: true), with the
// crossings of the level e added.
Line ClipAtLevel(const Line& line, double e, bool above) {
  Line out;
  auto clip = [&](double y) { return above ? std::min(y, e) : std::max(y, e); };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const qv::Pt a = line[i];
    // Every vertex is kept at its own x and only its height is limited.
    out.push_back({a.x, clip(a.y)});
    if (i + 1 == line.size()) break;
    const qv::Pt b = line[i + 1];
    // The product is negative only when the ends lie strictly on opposite sides of e. That rules
    // out a zero divisor and adds no duplicate for a vertex exactly on e. From (0, 10) to (10, 0)
    // with e = 4 the fraction is 0.6, which adds (6, 4).
    if ((a.y - e) * (b.y - e) < 0) out.push_back({a.x + (e - a.y) / (b.y - a.y) * (b.x - a.x), e});
  }
  return out;
}

// The check elevations from where the works start: a cut from the upper
// elevation down, a fill from the lower up, every step, both ends included.
std::vector<double> CheckElevations(double from, double to, double step) {
  std::vector<double> out;
  const double dir = to < from ? -1.0 : 1.0;
  for (int k = 0;; ++k) {
    // Each level is computed from k rather than by adding to the previous one, so rounding does
    // not build up. The step must be positive or the loop would not end; CheckProjectInput ensures
    // that.
    const double e = from + dir * k * step;
    // A level that reaches the end within the tolerance is dropped, as the exact end is added
    // after the loop. From 10 down to 7.5 by 1 gives 10, 9, 8, 7.5; down to 8 it gives 10, 9, 8,
    // with no second 8.
    if ((to - e) * dir <= 1e-9 * std::max(1.0, std::fabs(step))) break;
    out.push_back(e);
  }
  out.push_back(to);
  return out;
}

}  // namespace

namespace qv::stages {

// Stops at the first fault. The order matters: values are tested for being set before they are
// compared, and the step for being positive before it divides.
bool CheckProjectInput(const CProjectLineData& p, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  const CProjectLineBase& b = *p.GetBase();
  const bool fill = p.m_nKind == CProjectLineData::kFill;
  const std::string upperName = fill ? "盛土上端標高" : "切土開始標高";
  const std::string lowerName = fill ? "盛土下端標高" : "切土終了標高";
  if (!isvalids(b.m_dPlanFs) || !(b.m_dPlanFs > 0))
    return fail("計画安全率は 0 より大きい値を入力してください。");
  if (!isvalids(b.m_dUpper)) return fail("“" + upperName + "” を入力してください。");
  if (!isvalids(b.m_dLower)) return fail("“" + lowerName + "” を入力してください。");
  if (!(b.m_dUpper > b.m_dLower))
    return fail("“" + upperName + "” は “" + lowerName + "” より高くしてください。");
  if (!isvalids(b.m_dStep) || !(b.m_dStep > 0))
    return fail("“照査間隔” は 0 より大きい値を入力してください。");
  // N intervals give N + 1 levels, hence the minus one. A height of 499 at step 1 makes exactly
  // 500 stages and passes; 499.5 would make 501 and is refused. The small addition absorbs
  // rounding in the division.
  if ((b.m_dUpper - b.m_dLower) / b.m_dStep > kMaxStages - 1 + 1e-9)
    return fail("照査段階が " + std::to_string(kMaxStages) +
                " を超えます。“照査間隔” を大きくしてください。");
  if (!b.m_pBaseCase) return fail("現況地形のケースがありません。");
  if (!b.m_pPlanCase) return fail("計画地形のケースがありません。");
  return true;
}

bool TakeProjectBasis(const CProjectLineData& p, const CConditionList* list, ProjectBasis* out,
                      std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  // This must come first, because the case pointers are used below without further tests.
  if (!CheckProjectInput(p, message)) return false;
  const CProjectLineBase& b = *p.GetBase();
  out->fill = p.m_nKind == CProjectLineData::kFill;
  // The planned terrain: the active terrain of the planned-terrain case.
  const CShape* plannedShape = b.m_pPlanCase->GetActiveShape(kKindTopograph, list);
  out->planned.clear();
  // A case without an active terrain leaves the line empty, and the profile test below decides on
  // it.
  if (plannedShape)
    for (const CDPoint& pt : plannedShape->Points())
      if (pt.IsValidPoint()) out->planned.push_back(pt.ToPt());
  if (!qv::earthwork::IsProfile(out->planned))
    return fail("ケース “" + b.m_pPlanCase->GetCaseName() + "” に計画地形線がありません。");
  // The soil is the base case's; a cut takes the slip surface and the water
  // of the planned-terrain case, a fill those of the base case.
  std::string why;
  if (!out->runner.SetCase(list, b.m_pBaseCase, &why)) return fail(why);
  // Shapes() reads planRunner for a cut, so it has to be set before the extension base is made
  // from it. A fill leaves it unset and never reads it.
  if (!out->fill && !out->planRunner.SetCase(list, b.m_pPlanCase, &why)) return fail(why);
  out->branch = MakeBranchBase(out->Shapes(), &why);
  if (!out->branch) return fail(why);
  out->old = out->runner.Input().section.terrain;
  return true;
}

StageGround MakeStageGround(const ProjectBasis& b, const CProjectLineBase& base, double e) {
  StageGround s;
  // The planned ground is limited to the level: a cut goes no deeper than e, a fill rises no
  // higher.
  const Line profile = ClipAtLevel(b.planned, e, b.fill);
  s.ground = b.fill ? qv::earthwork::FillGround(b.old, profile) : qv::earthwork::CutGround(b.old, profile);
  s.areas = qv::earthwork::CutFillAreas(b.old, s.ground);
  // When the area is practically zero the step stays without a body, while the ground and areas
  // are still returned.
  if ((b.fill ? s.areas.fill : s.areas.cut) > 1e-9) {
    qv::earthwork::EarthBody body;
    body.kind = b.fill ? qv::earthwork::EarthBody::kFill : qv::earthwork::EarthBody::kCut;
    body.profile = profile;
    body.field = (b.fill ? "盛土" : "切土") + std::string("照査標高 ") + qv::StudyFixedText(e, 3);
    body.material.name = base.m_strFillName;
    body.material.gammaT = base.m_dFillGammaT;
    body.material.gammaSat = base.m_dFillGammaSat;
    body.material.c = base.m_dFillC;
    body.material.phiDeg = base.m_dFillPhi;
    s.step.bodies.push_back(body);
  }
  return s;
}

bool ApplyStage(qv::engine::CaseInput& in, const ProjectBasis& b, const StageGround& s, std::string* reason) {
  // The replacement precedes the earthwork so that the surface being carried matches the extension
  // base, which was made from the same input. A fill needs none, as its shapes already are the
  // base case's.
  if (!b.fill) {
    in.surface = b.Shapes().surface;
    in.section.water = b.Shapes().section.water;
  }
  qv::earthwork::EarthworkOutcome outcome;
  return qv::earthwork::ApplyEarthwork(in, *b.branch, s.step, &outcome, reason);
}

}  // namespace qv::stages

bool RunProjectCheck(CProjectLineData& p, const CConditionList* list, std::string* message) {
  CProjectLineBase& b = *p.GetBase();
  const bool fill = p.m_nKind == CProjectLineData::kFill;
  auto clear = [&] {
    b.m_stages.clear();
    b.m_grounds.clear();
    b.m_nCurStage = -1;
  };
  auto fail = [&](const std::string& m) {
    clear();
    if (message) *message = m;
    return false;
  };
  // Old results go before anything is checked, so a refused input does not leave the previous
  // run's stages on show.
  clear();
  std::string why;
  // TakeProjectBasis repeats this check, but the case names are read before it is called and need
  // both pointers.
  if (!qv::stages::CheckProjectInput(p, &why)) return fail(why);
  p.m_pList = const_cast<CConditionList*>(list);
  b.m_strBaseCase = b.m_pBaseCase->GetCaseName();
  b.m_strPlanCase = b.m_pPlanCase->GetCaseName();
  if (p.m_pCase) p.m_strCaseName = p.m_pCase->GetCaseName();

  qv::stages::ProjectBasis basis;
  if (!qv::stages::TakeProjectBasis(p, list, &basis, &why)) return fail(why);
  if (fill) {
    qv::earthwork::FillMaterial material;
    material.name = b.m_strFillName;
    material.gammaT = b.m_dFillGammaT;
    material.gammaSat = b.m_dFillGammaSat;
    material.c = b.m_dFillC;
    material.phiDeg = b.m_dFillPhi;
    if (std::string bad = qv::earthwork::CheckFillMaterial(material); !bad.empty()) return fail(bad);
  }

  const auto levels = fill ? CheckElevations(b.m_dLower, b.m_dUpper, b.m_dStep)
                           : CheckElevations(b.m_dUpper, b.m_dLower, b.m_dStep);
  for (double e : levels) {
    const qv::stages::StageGround stage = qv::stages::MakeStageGround(basis, b, e);
    // A stage that cannot be computed does not end the check. It is stored with its reason and its
    // volumes, and the next level is tried.
    const StepValues v = basis.runner.Run(
        [&](qv::engine::CaseInput& in, std::string* reason) {
          return qv::stages::ApplyStage(in, basis, stage, reason);
        },
        b.m_dPlanFs, kNoValue);
    auto s = std::make_unique<CProjectStage>();
    s->m_dElevation = e;
    s->m_bComputed = isvalids(v.fsN) ? 1 : 0;
    s->m_dFs = v.fsN;
    s->m_dPr = v.prN;
    // Both areas are measured from the old ground, not from the previous stage, which makes the
    // volumes cumulative.
    s->m_dCutVolume = stage.areas.cut;
    s->m_dFillVolume = stage.areas.fill;
    s->m_strReason = v.reason;
    b.m_stages.push_back(std::move(s));
    // One ground is added for each stage, so the same index serves both lists.
    b.m_grounds.push_back(stage.ground);
  }
  b.m_nCurStage = b.GetSize() - 1;
  // The reference takes the last level's height, so StageNearestReference agrees with the current
  // stage set above.
  b.m_ptRef = CDPoint(basis.old.front().x, levels.back());
  return true;
}
