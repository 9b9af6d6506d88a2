// The pile-range studies by effective resistance and by pile uplift and
// downward slip, and their records in the data file (see pile_study.h).

#include "lib/planning/piles/pile_study.h"

#include <algorithm>
#include <cmath>

#include "lib/base/archive.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/groundwater/groundwater_study.h"
#include "lib/planning/study_io.h"
#include "lib/sitemodel/case.h"

using qv::isvalids;
using qv::Pt;

// ---- mode 7 ----------------------------------------------------------------

std::vector<Pt> RuProfile(CCalcDriver& driver, const CSliceList& slices, double fs) {
  // Gives one point more than there are slices, in the order of the slices, with a zero at the
  // toe. The driver must already have calculated, because the values come from its calculation
  // object and the given factor.
  std::vector<Pt> out;
  const auto& sl = slices.Core().slices;
  const int n = static_cast<int>(sl.size());
  if (n == 0 || !isvalids(fs) || !(fs > 0)) return out;
  const CCalcBase* base = driver.GetCalcBase();
  // Each slice's value is placed at its edge away from the toe. With edges 0, 10, 20 and values
  // 30, 50, this branch gives (0,0), (10,30), (20,50); the other gives (0,30), (10,50), (20,0).
  if (slices.IsRightUpper()) {  // the toe is the left end
    out.push_back({sl.front().x0, 0.0});
    for (int i = 0; i < n; ++i) out.push_back({sl[i].x1, base->GetRu(i, &slices, nullptr, fs)});
  } else {
    for (int i = 0; i < n; ++i) out.push_back({sl[i].x0, base->GetRu(i, &slices, nullptr, fs)});
    out.push_back({sl.back().x1, 0.0});
  }
  return out;
}

// Walks along the profile and records where it crosses pr, as start and end pairs for up to two
// ranges. Entries not reached stay at the sentinel, and a value equal to pr counts as inside. For
// (0,0), (10,30), (20,50) and pr 40 the result is 15 and 20, with the last two missing.
void PileRange(const std::vector<Pt>& ru, double pr, double x[4]) {
  for (int i = 0; i < 4; ++i) x[i] = qv::kNoValue;
  if (ru.empty() || !isvalids(pr)) return;
  int k = 0;
  bool inside = ru[0].y >= pr;
  if (inside) x[k++] = ru[0].x;
  for (std::size_t i = 1; i < ru.size() && k < 4; ++i) {
    const bool in = ru[i].y >= pr;
    if (in != inside) {
      const Pt a = ru[i - 1], b = ru[i];
      // Linear interpolation between the two points: from (10,30) to (20,50) with pr 40, 10 + 10 ×
      // 10 / 20 = 15.
      x[k++] = b.y != a.y ? a.x + (b.x - a.x) * (pr - a.y) / (b.y - a.y) : b.x;
      inside = in;
    }
  }
  // An odd count means a range was opened but not closed, so it ends at the last point of the
  // profile.
  if (inside && k < 4 && k % 2 == 1) x[k] = ru.back().x;
}

bool RunPileResistanceStudy(CKuiTeikouData& data, const CConditionList* list, std::string* message) {
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  CStepRunner check;  // the case's data and method, as every study checks them
  std::string why;
  if (!check.SetCase(list, data.m_pCase, &why)) return fail(why);
  CCase* c = data.m_pCase;
  // The negated comparison also refuses NaN. The planned factor is needed for the required force,
  // which in turn sets the level for PileRange.
  if (!isvalids(c->m_dPlanFsN) || !(c->m_dPlanFsN > 0))
    return fail("ケース “" + c->GetCaseName() + "” の計画安全率（常時）が入力されていません。");
  // The normal state, as the effective-resistance figure shows it.
  CCalcDriver driver;
  driver.SetDataPtr(c, list);
  driver.CreateCalc(c);
  CSliceList* slices = driver.CreateSliceList();
  const int quake = c->m_bQuake;
  // The seismic flag belongs to the shared case, so it is switched off just for this calculation
  // and put back right after it.
  c->m_bQuake = 0;
  double fs = qv::kNoValue, fsE = qv::kNoValue, pr = qv::kNoValue, prE = qv::kNoValue;
  driver.KeisanFsPr(&fs, &fsE, &pr, &prE, c->m_dPlanFsN, qv::kNoValue, nullptr);
  c->m_bQuake = quake;
  // Stored before the check below, so a run without a factor still shows its case and reason in
  // the form.
  data.m_strCaseName = c->GetCaseName();
  data.m_dPlanFs = c->m_dPlanFsN;
  data.m_dFs = fs;
  data.m_dPr = pr;
  data.m_strReason.clear();
  // A missing factor is a result with a reason and not a refusal, hence the true. The ranges are
  // cleared so that those of an earlier run do not remain beside it.
  if (!slices || !isvalids(fs) || !isvalids(pr)) {
    for (double& x : data.m_dX) x = qv::kNoValue;
    data.m_strReason =
        slices && !slices->GetReason().empty() ? slices->GetReason() : "安全率を求められませんでした。";
    return true;
  }
  PileRange(RuProfile(driver, *slices, fs), pr, data.m_dX);
  return true;
}

std::vector<std::uint8_t> CKuiTeikouData::ToBytes() const { return StudyRecordBytes(*this); }

void CKuiTeikouData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  StudyRecordFromBytes(*this, bytes, "有効抵抗力による杭範囲特定");
}

// The order of the calls is the layout of the record. The case itself is not part of it, only its
// name.
void CKuiTeikouData::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strCaseName);
  for (double* v : {&m_dPlanFs, &m_dFs, &m_dPr}) IoNumber(ar, *v);
  for (double& v : m_dX) IoNumber(ar, v);
  IoText(ar, m_strReason);
}

// ---- mode 8 ----------------------------------------------------------------

namespace {

// The larger of the two restraint forces that exist.
double LargerPr(double n, double e) {
  // One missing force leaves the other to decide, so a state that was not calculated does not hide
  // the one that was. With 120 and 150 the result is 150.
  if (!isvalids(n)) return qv::Canonical(e);
  if (!isvalids(e)) return n;
  return std::max(n, e);
}

}  // namespace

bool RunPileCheckStudy(CKuihaniData& data, const CConditionList* list, std::string* message) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  const int mode = data.m_nCalcMode;
  // Also guards the indexing below: the names, ranges and rows have two sets each, while the
  // record admits a stored method of 2.
  if (mode != 0 && mode != 1) return fail("計算方法を選んでください。");
  static const char* const kNames[2][3] = {{"杭水平距離 開始", "杭水平距離 終了", "杭水平距離 ピッチ"},
                                           {"杭標高 開始", "杭標高 終了", "杭標高 ピッチ"}};
  std::vector<double> steps = StudySteps(data.m_dRange[mode], kNames[mode], &why);
  if (steps.empty()) return fail(why);
  // The single position is added after the range and not sorted in, so its row comes last, even if
  // the range already holds the same value.
  if (data.m_nFourth[mode] == 1) {
    if (!isvalids(data.m_dRange[mode][3]))
      return fail(mode == 0 ? "“杭水平距離 指定” が入力されていません。"
                            : "“杭標高 指定” が入力されていません。");
    steps.push_back(data.m_dRange[mode][3]);
  }
  // Two settings for one pile position: one keeps the upslope part for uplift, the other the
  // downslope part for slip. Angle and strength are fixed here, and the loop changes only x.
  BranchSettings up, down;
  up.keep = BranchSettings::kUpslope;
  down.keep = BranchSettings::kDownslope;
  // With the switch at 0 the angle keeps the default of BranchSettings, and a value typed earlier
  // is ignored.
  if (data.m_nHaneAngleSwitch != 0) {
    if (!isvalids(data.m_dHaneAngle)) return fail("“はね上げ角度” が入力されていません。");
    up.angleDeg = data.m_dHaneAngle;
  }
  if (!isvalids(data.m_dKahouAngle)) return fail("“下方すべり角度” が入力されていません。");
  down.angleDeg = data.m_dKahouAngle;
  if (!SegmentStrength(data.m_dHaneC, data.m_dHanePhi, data.m_nHaneSource != 0, data.m_nHaneSource != 0, &up,
                       &why))
    return fail("はね上げ: " + why);
  if (!SegmentStrength(data.m_dKahouC, data.m_dKahouPhi, data.m_nKahouSource == 0, false, &down, &why))
    return fail("下方すべり: " + why);

  CStepRunner runner;
  if (!runner.SetCase(list, data.m_pCase, &why)) return fail(why);
  // Needs the input of the case set just above. The base is built once and shared by all steps.
  const auto base = MakeBranchBase(runner.Input(), &why);
  if (!base) return fail(why);
  data.m_strCaseName = data.m_pCase->GetCaseName();
  // Run without a change to the input gives the case's own factors, kept beside the rows.
  const StepValues own = runner.Run();
  data.m_dFs[0] = own.fsN;
  data.m_dFs[1] = own.fsE;
  // Only the rows of the chosen method are replaced; those of the other method stay.
  auto& rows = data.m_rows[mode];
  rows.clear();
  for (const double v : steps) {
    auto row = std::make_unique<CKuihaniRow>();
    // Method 0 gives X directly. Method 1 gives an elevation, for which X has to be found on the
    // slip surface.
    const double x = mode == 0 ? v : SurfaceXAtElevation(runner.Input().surface, *base, v);
    // An elevation that misses the surface still gets a row, with its Y and the reason, so each
    // step appears in the table.
    if (!isvalids(x)) {
      row->m_dY = v;
      row->m_strReason = "この標高ではすべり面と交わりません。";
      rows.push_back(std::move(row));
      continue;
    }
    row->m_dX = x;
    row->m_dY = SurfaceY(runner.Input().surface, x);
    up.x = down.x = x;
    const StepValues u =
        RunBranchStep(runner, *base, up, nullptr, data.m_dHanePlanFs[0], data.m_dHanePlanFs[1]);
    const StepValues d =
        RunBranchStep(runner, *base, down, nullptr, data.m_dKahouPlanFs[0], data.m_dKahouPlanFs[1]);
    // Slots 0 and 1 are uplift, 2 and 3 downward slip, normal before seismic in each pair. The
    // form's columns rely on this order.
    row->m_dFs[0] = u.fsN, row->m_dFs[1] = u.fsE, row->m_dFs[2] = d.fsN, row->m_dFs[3] = d.fsE;
    row->m_dPr[0] = LargerPr(u.prN, u.prE);
    row->m_dPr[1] = LargerPr(d.prN, d.prE);
    // One remark per row: the uplift reason comes first, and a slip reason shows only when uplift
    // has none.
    row->m_strReason = !u.reason.empty()   ? "はね上げ: " + u.reason
                       : !d.reason.empty() ? "下方すべり: " + d.reason
                                           : "";
    rows.push_back(std::move(row));
  }
  return true;
}

std::vector<std::uint8_t> CKuihaniData::ToBytes() const { return StudyRecordBytes(*this); }

void CKuihaniData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  StudyRecordFromBytes(*this, bytes, "杭はね上げ、杭下方すべりによる杭範囲特定");
}

void CKuihaniData::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strCaseName);
  IoWord(ar, m_nCalcMode, 0, 2);
  IoWord(ar, m_nVariant, 0, 1);
  for (auto& r : m_dRange)
    for (double& v : r) IoNumber(ar, v);
  for (int& w : m_nFourth) IoWord(ar, w, 0, 1);
  for (double& v : m_dHanePlanFs) IoNumber(ar, v);
  IoWord(ar, m_nHaneAngleSwitch, 0, 1);
  for (double* v : {&m_dHaneAngle, &m_dHaneC, &m_dHanePhi}) IoNumber(ar, *v);
  IoWord(ar, m_nHaneSource, 0, 1);
  for (double& v : m_dKahouPlanFs) IoNumber(ar, v);
  for (double* v : {&m_dKahouAngle, &m_dKahouC, &m_dKahouPhi}) IoNumber(ar, *v);
  IoWord(ar, m_nKahouSource, 0, 2);
  for (double& v : m_dFs) IoNumber(ar, v);
  // The rows of both methods are stored, so results of the method not currently chosen are kept in
  // the record as well.
  for (auto& rows : m_rows)
    IoRows(ar, rows, [](CArchive& a, CKuihaniRow& r) {
      IoNumber(a, r.m_dX);
      IoNumber(a, r.m_dY);
      for (double& v : r.m_dFs) IoNumber(a, v);
      for (double& v : r.m_dPr) IoNumber(a, v);
      IoText(a, r.m_strReason);
    });
}
