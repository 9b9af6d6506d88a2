// The soil-removal and counterweight-fill studies' shared steps and their
// parameter records (see bench_study.h).

#include "lib/planning/earthwork/bench_study.h"

#include "lib/base/archive.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/earthwork/benched_face.h"
#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/groundwater/groundwater_study.h"
#include "lib/planning/study_io.h"
#include "lib/sitemodel/case.h"

using namespace qv::earthwork;

namespace {

// The names of the varied dimension's fields, per method, cut and fill.
const char* const kCutNames[kBenchMethods][3] = {{"基面高 開始", "基面高 終了", "基面高 ピッチ"},
                                                 {"基面幅 開始", "基面幅 終了", "基面幅 ピッチ"},
                                                 {"法高 開始", "法高 終了", "法高 ピッチ"},
                                                 {"法勾配 開始", "法勾配 終了", "法勾配 ピッチ"}};
// The first index is the method (0 level, 1 width, 2 height, 3 gradient) and the second follows
// the start, end, pitch order of the range array in RunBenchStudy.
const char* const kFillNames[kBenchMethods][3] = {{"天端高 開始", "天端高 終了", "天端高 ピッチ"},
                                                  {"天端幅 開始", "天端幅 終了", "天端幅 ピッチ"},
                                                  {"法高 開始", "法高 終了", "法高 ピッチ"},
                                                  {"法勾配 開始", "法勾配 終了", "法勾配 ピッチ"}};

// The shape of a row: the dimensions it used, the record's point (or the
// search for it) and the mass's side.
BenchLayout SpecOf(const CBenchParam& p, const CBenchRow& row, bool cut, bool find, const BranchBase& base) {
  // The run and the later redraw of a row both build their shape here, so a row's picture follows
  // the same rules as its figures. The varied dimensions come from the row; the point and the berm
  // come from the record.
  BenchLayout s;
  s.cut = cut;
  s.downhill = base.slidesLeft ? -1 : 1;
  s.findEnd = find;
  s.point = {p.m_dPointX, p.m_dPointY};
  // A cut searches from the head of the slip surface, a fill from its toe.
  s.searchFromX = cut ? base.HeadX() : base.ToeX();
  s.level = row.m_dLevel, s.width = row.m_dWidth, s.height = row.m_dHeight, s.n = row.m_dN;
  s.bermLength = p.m_dBermLength;
  s.bermRatio = p.m_dBermRatio;
  return s;
}

// The step laying a shape's profile as the study's body.
EarthworkStep StepOf(const BenchStudyInput& input, const Line& profile, const CCase* kase) {
  EarthworkStep step;
  EarthBody body;
  body.kind = input.cut ? EarthBody::kCut : EarthBody::kFill;
  body.profile = profile;
  body.field = input.cut ? "切土形状" : "盛土形状";
  body.material = input.material;
  step.bodies = {body};
  // Only a fill carries the toe and head treatments; a cut leaves the step's defaults.
  if (!input.cut) step.toe = input.toe, step.head = input.head;
  step.circleOnly = kase->m_nCalcType == 4;  // simplified Bishop
  return step;
}

}  // namespace

void CBenchParam::Io(CArchive& ar) {
  using namespace qv::study;
  IoWord(ar, m_nSelect, 0, 1);
  for (double* v : {&m_dStart, &m_dEnd, &m_dStep, &m_dN, &m_dHeight, &m_dBermLength, &m_dBermRatio, &m_dWidth,
                    &m_dPointX, &m_dPointY, &m_dLevel})
    IoNumber(ar, *v);
  // The results are stored with the inputs, so a loaded record can show its rows without running
  // the study again.
  IoRows(ar, m_rows, [](CArchive& a, CBenchRow& r) {
    for (double* v : {&r.m_dN, &r.m_dHeight, &r.m_dLevel, &r.m_dWidth, &r.m_dPointX, &r.m_dPointY, &r.m_dFsN,
                      &r.m_dFsE, &r.m_dPrN, &r.m_dPrE, &r.m_dVolume})
      IoNumber(a, *v);
    IoText(a, r.m_strReason);
  });
}

// All inputs are checked and the case is prepared before the old rows are dropped, so a refusal
// leaves the previous results in place. Once the rows start, the answer is true even if each of
// them fails; a failure is told in its row's reason.
bool RunBenchStudy(const BenchStudyInput& input, int method, CBenchParam& p, CCase* kase,
                   const CConditionList* list, std::string* message) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  if (method < 0 || method >= kBenchMethods) return fail("計算方法を選んでください。");
  const bool cut = input.cut;
  const double range[3] = {p.m_dStart, p.m_dEnd, p.m_dStep};
  const std::vector<double> steps = StudySteps(range, cut ? kCutNames[method] : kFillNames[method], &why);
  if (steps.empty()) return fail(why);
  // The fixed dimensions the method needs (the varied one comes from the range).
  const bool find = p.FindsEnd(method);
  // A dimension is skipped when its skipMethod equals the method, since the range supplies it.
  // With method 2 a blank height is accepted, but level, width and gradient are required. The berm
  // entries use -1, which matches no method, so they are needed every time.
  struct Need {
    const double* v;
    int skipMethod;
    const char* cutName;
    const char* fillName;
  } needs[] = {
      {&p.m_dLevel, 0, "基面高", "天端高"},       {&p.m_dWidth, 1, "基面幅", "天端幅"},
      {&p.m_dHeight, 2, "法高", "法高"},          {&p.m_dN, 3, "法勾配", "法勾配"},
      {&p.m_dBermLength, -1, "小段幅", "小段幅"}, {&p.m_dBermRatio, -1, "小段勾配", "小段勾配"},
  };
  for (const Need& n : needs)
    if (n.skipMethod != method && !qv::isvalids(*n.v))
      return fail(std::string("“") + (cut ? n.cutName : n.fillName) + "” が入力されていません。");
  // The typed point matters only when the end is not searched for.
  if (!find && (!qv::isvalids(p.m_dPointX) || !qv::isvalids(p.m_dPointY)))
    return fail(cut ? "“法肩 X”, “法肩 Y” が入力されていません。"
                    : "“法尻 X”, “法尻 Y” が入力されていません。");
  if (!cut)
    if (std::string m = CheckFillMaterial(input.material); !m.empty()) return fail(m);
  for (int end = 0; end < 2; ++end)
    if (std::string m = CheckTreatment(end == 0 ? input.toe : input.head, end == 0); !m.empty())
      return fail(m);

  // The runner and the branch base are set up once and shared by the rows, so each step starts
  // from the same ground and slip surface.
  CStepRunner runner;
  if (!runner.SetCase(list, kase, &why)) return fail(why);
  const auto base = MakeBranchBase(runner.Input(), &why);
  if (!base) return fail(why);
  const Line& ground = runner.Input().section.terrain;

  p.m_rows.clear();
  for (const double v : steps) {
    auto row = std::make_unique<CBenchRow>();
    // The row records the full set of dimensions it used. With method 1 and v = 3, the width is 3
    // and the other three are copied from the record.
    row->m_dLevel = method == 0 ? v : p.m_dLevel;
    row->m_dWidth = method == 1 ? v : p.m_dWidth;
    row->m_dHeight = method == 2 ? v : p.m_dHeight;
    row->m_dN = method == 3 ? v : p.m_dN;
    BenchResult shape;
    // A shape that cannot be built still gets a row, with its reason and no results, so there is
    // one row per step.
    if (!BenchedProfile(ground, SpecOf(p, *row, cut, find, *base), &shape, &row->m_strReason)) {
      p.m_rows.push_back(std::move(row));
      continue;
    }
    // The point kept is the one the profile settled on, which in a search differs from the typed
    // input.
    row->m_dPointX = shape.point.x, row->m_dPointY = shape.point.y;
    EarthworkOutcome out;
    const StepValues r = RunEarthworkStep(runner, *base, StepOf(input, shape.profile, kase), &out);
    row->m_dFsN = r.fsN, row->m_dFsE = r.fsE, row->m_dPrN = r.prN, row->m_dPrE = r.prE;
    row->m_strReason = r.reason;
    // An empty old ground means the body was not laid, so the volume keeps its initial value.
    if (!out.oldGround.empty()) row->m_dVolume = cut ? out.areas.cut : out.areas.fill;
    p.m_rows.push_back(std::move(row));
  }
  return true;
}

// Rebuilds one row's outcome from its stored dimensions instead of keeping each ground in memory.
// The point, the berm and the end search are still read from the record and the method, so these
// must be the ones the row was computed with.
bool BenchRowOutcome(const BenchStudyInput& input, int method, const CBenchParam& p, int rowIndex,
                     CCase* kase, const CConditionList* list, EarthworkOutcome* outcome,
                     std::string* message) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  if (rowIndex < 0 || rowIndex >= static_cast<int>(p.m_rows.size()) || !p.m_rows[rowIndex])
    return fail("計算結果がありません。");
  const CBenchRow& row = *p.m_rows[rowIndex];
  CStepRunner runner;
  if (!runner.SetCase(list, kase, &why)) return fail(why);
  const auto base = MakeBranchBase(runner.Input(), &why);
  if (!base) return fail(why);
  BenchResult shape;
  if (!BenchedProfile(runner.Input().section.terrain, SpecOf(p, row, input.cut, p.FindsEnd(method), *base),
                      &shape, &why))
    return fail(why);
  // The earthwork is applied to a separate input, leaving the runner's own as it was.
  qv::engine::CaseInput in = runner.Input();
  EarthworkOutcome out;
  // A surface that cannot be carried still leaves the body's outline.
  const bool carried = ApplyEarthwork(in, *base, StepOf(input, shape.profile, kase), &out, &why);
  // Without an old ground there is nothing to draw, so this is a failure.
  if (out.oldGround.empty()) return fail(why);
  if (outcome) *outcome = std::move(out);
  // True can come with a message: the outline is usable but the slip surface was not carried.
  // Callers should therefore read the message on success too.
  if (!carried && message) *message = why;
  return true;
}
