// The uplift study: its steps over the branched slip surface and its record
// in the data file (see uplift_study.h).

#include "lib/planning/uplift/uplift_study.h"

#include <cmath>

#include "lib/base/archive.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/groundwater/groundwater_study.h"
#include "lib/planning/study_io.h"
#include "lib/sitemodel/case.h"

using qv::isvalids;

// Every check that can refuse comes before the case name and rows are touched, so a refused run
// leaves the previous results as they were.
bool RunUpliftStudy(CHaneageData& data, const CConditionList* list, std::string* message) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  const int mode = data.m_nCalcMode;
  if (mode < 0 || mode > 2) return fail("計算方法を選んでください。");
  // Rows and columns follow m_dRange (mode, then from, to, step), so the labels passed to
  // StudySteps belong to the values beside them.
  static const char* const kNames[3][3] = {{"標高 開始", "標高 終了", "標高 ピッチ"},
                                           {"水平距離 開始", "水平距離 終了", "水平距離 ピッチ"},
                                           {"角度 開始", "角度 終了", "角度 ピッチ"}};
  const std::vector<double> steps = StudySteps(data.m_dRange[mode], kNames[mode], &why);
  if (steps.empty()) return fail(why);
  BranchSettings settings;
  settings.keep = BranchSettings::kUpslope;
  // Word 3, for example, is above 1 and odd: tangent reference with a given angle. Word 0 means
  // horizontal reference with no given angle, so settings.angleDeg is left untouched below.
  const int word = mode == 2 ? data.m_nAngleWord : data.m_nDirection[mode];
  settings.from = CHaneageData::IsTangent(word) ? BranchSettings::kTangent : BranchSettings::kHorizontal;
  if (mode < 2 && CHaneageData::IsAngleGiven(word)) {
    if (!isvalids(data.m_dAngle[mode])) return fail("“はね上げ角度” が入力されていません。");
    settings.angleDeg = data.m_dAngle[mode];
  }
  // The test is written as a negation so that a NaN is refused too; exactly -90 and 90 also fail.
  if (mode == 2)
    for (double a : steps)
      if (!(a > -90 && a < 90)) return fail("“角度” には -90 より大きく 90 未満の値を入力してください。");
  // Modes 1 and 2 share one strength pair, but each mode has its own source flag.
  const double c = mode == 0 ? data.m_dC0 : data.m_dC12, phi = mode == 0 ? data.m_dPhi0 : data.m_dPhi12;
  const bool given = data.m_nStrengthSource[mode] != 0;
  if (!SegmentStrength(c, phi, given, given, &settings, &why)) return fail(why);
  if (mode == 2) {
    if (!isvalids(data.m_dPointX)) return fail("“はね上げ点 X” が入力されていません。");
    if (!isvalids(data.m_dPointY)) return fail("“はね上げ点 Y” が入力されていません。");
  }

  CStepRunner runner;
  if (!runner.SetCase(list, data.m_pCase, &why)) return fail(why);
  const auto base = MakeBranchBase(runner.Input(), &why);
  if (!base) return fail(why);
  if (mode == 2) {
    const double y = SurfaceY(runner.Input().surface, data.m_dPointX);
    // The 1e-6 margin lets a point typed at an end of the surface pass despite rounding;
    // isvalids(y) must precede the height comparison, which needs a real elevation.
    if (data.m_dPointX < base->xL - 1e-6 || data.m_dPointX > base->xR + 1e-6 || !isvalids(y) ||
        std::fabs(y - data.m_dPointY) > StudyPointTolerance)
      return fail("“はね上げ点 X”, “はね上げ点 Y” の点がすべり面上にありません。");
  }
  data.m_strCaseName = data.m_pCase->GetCaseName();
  // Only this mode's rows are replaced; the other two modes keep theirs.
  auto& rows = data.m_rows[mode];
  rows.clear();
  for (const double v : steps) {
    auto row = std::make_unique<CHaneageRow>();
    // A fresh copy per step keeps one step's point or angle from carrying into the next.
    BranchSettings s = settings;
    double x = qv::kNoValue;
    if (mode == 0) {
      x = SurfaceXAtElevation(runner.Input().surface, *base, v);
      // Kept when the elevation misses the surface, so the row still shows which step failed;
      // otherwise the surface's height at x overwrites it.
      row->m_dY = v;
    } else if (mode == 1) {
      x = v;
    } else {
      x = data.m_dPointX;
      s.angleDeg = v;
    }
    if (isvalids(x)) {
      s.x = x;
      row->m_dX = x;
      row->m_dY = SurfaceY(runner.Input().surface, x);
      BranchResult used;
      // Marks the angle as not reported, so that the row can fall back to the requested one.
      used.angleDeg = qv::kNoValue;
      const StepValues r = RunBranchStep(runner, *base, s, &used);
      row->m_dAngle = isvalids(used.angleDeg) ? used.angleDeg : qv::Canonical(s.angleDeg);
      row->m_dFsN = r.fsN, row->m_dFsE = r.fsE, row->m_dPrN = r.prN, row->m_dPrE = r.prE;
      row->m_strReason = r.reason;
    } else {
      row->m_strReason = "この標高ではすべり面と交わりません。";
    }
    rows.push_back(std::move(row));
  }
  return true;
}

std::vector<std::uint8_t> CHaneageData::ToBytes() const { return StudyRecordBytes(*this); }

void CHaneageData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  StudyRecordFromBytes(*this, bytes, "はね上げ計算");
}

// The order of these calls is the record's layout: moving one shifts every field after it. m_pCase
// is not archived, only the case name.
void CHaneageData::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strCaseName);
  IoWord(ar, m_nCalcMode, 0, 2);
  for (int& w : m_nDirection) IoWord(ar, w, 0, 3);
  for (double& a : m_dAngle) IoNumber(ar, a);
  IoWord(ar, m_nAngleWord, 0, 3);
  for (int& w : m_nStrengthSource) IoWord(ar, w, 0, 1);
  for (double* v : {&m_dC0, &m_dPhi0, &m_dC12, &m_dPhi12, &m_dPointX, &m_dPointY}) IoNumber(ar, *v);
  for (auto& r : m_dRange)
    for (double& v : r) IoNumber(ar, v);
  // Rows of all three modes are archived, whichever mode is selected.
  for (auto& rows : m_rows)
    IoRows(ar, rows, [](CArchive& a, CHaneageRow& r) {
      for (double* v : {&r.m_dX, &r.m_dY, &r.m_dAngle, &r.m_dFsN, &r.m_dFsE, &r.m_dPrN, &r.m_dPrE})
        IoNumber(a, *v);
      IoText(a, r.m_strReason);
    });
}
