/*
 * Provides the logic around the result table of a repeated-arc search: checks before a run, table
 * cells, sorting, condition texts, display filter and print choice. The checks return a message,
 * or an empty string when there is nothing to report. Results are passed as lists of pointers to
 * mesh points, so a selected result is followed through a sort by its address, not its row. The
 * print choice is the only state held here, and it is shared by the whole process.
 */
#include "calc/repeat_grid.h"

#include <algorithm>
#include <cstdio>

#include "lib/base/sentinel.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

// Room for the longest message format with any double in it (a %.3f of
// 1e308 alone takes over 300 bytes): a shorter buffer cut the warning off.
std::string Format(const char* fmt, double v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}
}  // namespace

// The water elevation is required only for formula 7 with its water level switched on.
std::string FormulaWaterCheck(const CRepeateKey& key) {
  if (key.m_nFormula == 7 && key.m_bWaterLevel && IsNoValue(key.m_dWaterLevel))
    return "チェボタリオフ法の湛水標高が入力されていません。[計算式の選択] にて確認してください。";
  return {};
}

// Returns the message of the first condition that fails. The order matters, because each step uses
// what the one before it established: a terrain, its size, its layers, then the active arc set. A
// null case is reported as a missing active terrain.
std::string RepeatRunCheck(CCase* c, const CConditionList* site, CArcCase* arc, const CRepeatList* repeats) {
  const CShape* terrain = c ? c->GetActiveShape(0, site) : nullptr;
  if (!terrain) return "地形を「アクティブ」に設定してください。";
  if (terrain->GetSize() < 2)
    return "”" + terrain->GetName() + "”はアクティブに設定されていますが、不完全なデータです";
  // An active shape of another class and a topography without its polygon array get the same
  // message.
  const auto* topo = dynamic_cast<const CSpTopograph*>(terrain);
  if (!topo || !topo->GetPolyArray())
    return "地形”" + terrain->GetName() + "”について地層の認識をおこなってください。";
  CArcSetRadius* set = repeats && arc ? repeats->GetActiveArcset(arc) : nullptr;
  if (!set) return "円弧の中心範囲を入力し、「アクティブ」に設定してください。";
  // The set needs its case, site, arc and repeat list before CheckCondition can judge it.
  set->SetDataPtr(c, site, arc, repeats);
  const int code = set->CheckCondition();
  if (code == CArcSet::kCheckInNotStratum)
    return "円弧通過点が”不通過層”の中に設定されています。\n(" + set->GetName() + ")";
  if (code != 0) return "円弧中心範囲の設定が十分ではありません。\n(" + set->GetName() + ")";
  return {};
}

// Water weighs about 9.8 kN/m3, so in SI units a value such as 1.0 looks like one meant in tf/m3.
// Zero, negative values and values from 2.0 up give no warning.
std::string WaterWeightWarning(bool siUnits, double ganmaW) {
  if (!siUnits || ganmaW <= 0 || ganmaW >= 2.0) return {};
  return Format("水の単位体積重量が γw=%.3f(kN/m3) と設定されています。\n", ganmaW) +
         "設定を変更するには、メニューの「設定」-「計算条件」を選択してください。";
}

// Kinds 4 and 5 take C and φ from the site's specified values. If either is missing, the kind
// falls back to 2, the layer values. True means that the arc case was changed.
bool FixStrengthSetting(CArcCase* arc, const CConditionList* site) {
  if (!arc || !site) return false;
  const int k = arc->m_nStrengthKind;
  if (k != 4 && k != 5) return false;
  const double cv = k == 4 ? site->m_dSpecC1 : site->m_dSpecC2;
  const double phi = k == 4 ? site->m_dSpecPhi1 : site->m_dSpecPhi2;
  if (!IsNoValue(cv) && !IsNoValue(phi)) return false;
  arc->m_nStrengthKind = 2;
  return true;
}

// An empty result means that no question is needed: the case is already a plain search or has no
// results to lose.
std::string ClearKindQuestion(const CArcCase& arc) {
  const std::string tail = "「繰り返し円弧計算」に変更すると計算結果がクリアされますがよろしいですか？";
  const bool plain = !arc.m_bBackAnalysis && !arc.m_bSoftCrack && !arc.m_bNewmark;
  // Results hidden by the display filter are results all the same: the
  // plain search must not take them over as its own without the question.
  if (!plain && (!arc.m_results.empty() || arc.GetResultMesh())) {
    std::string kind;
    if (arc.m_bNewmark && !arc.m_bBackAnalysis && !arc.m_bSoftCrack)
      kind = "「繰り返し円弧計算(ニューマーク法)」";
    else if (arc.m_bBackAnalysis && !arc.m_bSoftCrack) kind = "「繰り返し円弧によるCφ逆算」";
    else if (arc.m_bSoftCrack && !arc.m_bBackAnalysis) kind = "「軟弱地盤の盛土亀裂計算」";
    return kind + "で計算されているケースです。\n" + tail;
  }
  return {};
}

// The order must match the cells r[0] to r[9] that BuildRepeatGrid fills.
std::array<std::string, kRepeatGridCols> RepeatGridHeaders(bool si) {
  const char* unit = si ? "(kN/m)" : "(tf/m)";
  return {"表示",
          "中心X",
          "中心Y",
          "半径",
          "常時\n安全率",
          std::string("常時\n抑止力\n") + unit,
          "最大\n深度\n(m)",
          "地震時\n安全率",
          std::string("地震時\n抑止力\n") + unit,
          "水平震度\n逆算値"};
}

// Needs two passes, since a cell can be marked only when the extreme of its whole column is known.
// The marks go to the smallest safety factor, the largest Pr and the smallest Kh; equal values are
// all marked.
std::vector<RepeatRow> BuildRepeatGrid(const CRepResultArray& results, bool seismic) {
  double minFs = 9e32, maxPr = -9e32, minFsE = 9e32, maxPrE = -9e32, minKh = 9e32;
  // Extremes over the values the grid shows: a value shown as "########"
  // must not take the red mark from the deciding arc.
  auto fsShown = [](double v) { return v > 0 && v < 100000; };
  auto prShown = [](double v) { return v > -100000 && v < 100000; };
  for (const CRepMeshPoint* p : results) {
    if (fsShown(p->m_dFs)) minFs = std::min(minFs, p->m_dFs);
    if (prShown(p->m_dPr)) maxPr = std::max(maxPr, p->m_dPr);
    if (fsShown(p->m_dFsE)) minFsE = std::min(minFsE, p->m_dFsE);
    if (prShown(p->m_dPrE)) maxPrE = std::max(maxPrE, p->m_dPrE);
    if (!IsNoValue(p->m_dKh)) minKh = std::min(minKh, p->m_dKh);
  }
  const int dFs = CUnitFilter::ValidDigit(13), dPr = CUnitFilter::ValidDigit(25);
  // The range test is the reverse of fsShown, so a masked cell is never marked. Comparing with ==
  // is exact here because min is a copy of one of these values. Change the limits in both places
  // together.
  auto fsCell = [](double v, double min, int d) {
    if (v <= 0 || v >= 100000) return RepeatCell{kOutOfRange, false, d};
    return RepeatCell{Fixed(v, d), v == min, d};
  };
  // Negative values are valid here, unlike for the safety factor; the limits must match prShown.
  auto prCell = [](double v, double max, int d) {
    if (v <= -100000 || v >= 100000) return RepeatCell{kOutOfRange, false, d};
    return RepeatCell{Fixed(v, d), v == max, d};
  };
  std::vector<RepeatRow> rows;
  rows.reserve(results.size());
  for (const CRepMeshPoint* p : results) {
    RepeatRow r;
    r[0] = {p->m_nShow ? "1" : "0", false, 0};
    r[1] = {Fixed(p->m_dX, 3), false, 3};
    r[2] = {Fixed(p->m_dY, 3), false, 3};
    r[3] = {Fixed(p->m_dR, 3), false, 3};
    r[4] = fsCell(p->m_dFs, minFs, dFs);
    // Only the text is replaced by the unit filter's form; the mark and the digits from fsCell
    // stay.
    if (r[4].text != kOutOfRange) r[4].text = CUnitFilter::ValidValStr(p->m_dFs, 13);
    r[5] = prCell(p->m_dPr, maxPr, dPr);
    if (r[5].text != kOutOfRange) r[5].text = CUnitFilter::ValidValStr(p->m_dPr, 25);
    // A missing depth leaves the cell empty instead of masking it.
    r[6] = RepeatCell{IsNoValue(p->m_dDepth) ? std::string() : Fixed(p->m_dDepth, 3), false, 3};
    // Without the seismic case the last three cells keep their defaults, but the row has the same
    // length.
    if (seismic) {
      r[7] = fsCell(p->m_dFsE, minFsE, dFs);
      r[8] = prCell(p->m_dPrE, maxPrE, dPr);
      r[9] = IsNoValue(p->m_dKh) ? RepeatCell{kOutOfRange, false, 4}
                                 : RepeatCell{Fixed(p->m_dKh, 4), p->m_dKh == minKh, 4};
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// Columns count from 1: column 5 gives key 4, the safety factor. Column 10 is the exception with a
// key of its own, and anything outside the table gives -1.
int RepeatSortKey(int col) {
  if (col < 1 || col > kRepeatGridCols) return -1;
  return col == 10 ? CRepMeshPoint::kKeyKh : col - 1;
}

// Each column remembers its own direction, so sorting by another column in between does not reset
// it.
bool RepeatSortState::Toggle(int col) {
  if (col < 1 || col > kRepeatGridCols) return false;
  bool& f = m_flags[static_cast<size_t>(col - 1)];
  f = !f;
  return f;
}

int IndexOfResult(const CRepResultArray& results, const CRepMeshPoint* result) {
  const auto it = std::find(results.begin(), results.end(), result);
  return it == results.end() ? -1 : static_cast<int>(it - results.begin());
}

// The pointer is tried first, because a stored row number can point to another result once the
// list is sorted or filtered. The number serves only when the pointer is null or not in the list.
int SelectedIndexOnOpening(const CRepResultArray& results, const CRepMesh& mesh) {
  const int at = mesh.m_pSelect ? IndexOfResult(results, mesh.m_pSelect) : -1;
  return at >= 0 ? at : mesh.m_nSelect;
}

// Returns the new row of the selected result so that the caller can select it again, or -1 when it
// is not in the list. A column without a key leaves both the order and the stored directions
// alone.
int SortResultsByColumn(CRepResultArray* results, RepeatSortState& state, int col,
                        const CRepMeshPoint* selected) {
  const int key = RepeatSortKey(col);
  if (key < 0 || !results) return -1;
  // Toggle runs only after the checks above, so a rejected call does not flip the direction.
  CRepMesh::SortSerial(results, key, state.Toggle(col));
  return IndexOfResult(*results, selected);
}

// A negative formula means that the case type supplies the name. Pore water is told in a prefix,
// except for formula 7, where it goes into a suffix.
std::string FormulaText(const CRepeateKey& key, int caseType) {
  std::string s;
  if (key.m_nFormula != 7) s = key.m_bPoreWater ? "間隙水圧考慮-" : "間隙水圧無視-";
  s += CCalcDriver::CalcNameFromID(key.m_nFormula >= 0 ? key.m_nFormula : caseType, -1, -1);
  if (key.m_nFormula == 7) s += key.m_bPoreWater ? "(港湾式に間隙水圧を考慮した式)" : "(港湾式)";
  return s;
}

std::string CrackText(int crackKind) { return crackKind == 1 ? "亀裂を考慮する" : "亀裂なし"; }

std::string StrengthText(int kind, const CConditionList* site) {
  static const char* const names[] = {"地層値", "地層値 C = 0", "指定値１", "指定値２"};
  // Kinds 0 and 1 have no name here. The table starts at kind 2, so kind 4 reads entry 2.
  if (kind < 2 || kind > 5) return {};
  std::string s = names[kind - 2];
  if ((kind == 4 || kind == 5) && site) {
    const double c = kind == 4 ? site->m_dSpecC1 : site->m_dSpecC2;
    const double phi = kind == 4 ? site->m_dSpecPhi1 : site->m_dSpecPhi2;
    s += "  Ｃ=" + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(c, 3), 3);
    s += "　φ=" + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(phi, 10), 10);
  }
  return s;
}

// The line break is added even without parts. A negative total leaves out the counts.
std::string JoinConditionText(const std::vector<std::string>& parts, int shown, int total) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
  s += "\n";
  if (total >= 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "表示件数 %d / 全データ件数 %d", shown, total);
    s += buf;
  }
  return s;
}

std::string DisplayConditionText(const CRepeateKey& key, int shown, int total) {
  std::vector<std::string> parts;
  if (key.m_bFsFilter) parts.push_back("Fs<" + CUnitFilter::ValidValStr(key.m_dFsLimit, 13));
  if (key.m_bPrFilter) parts.push_back(CUnitFilter::ValidValStr(key.m_dPrLimit, 25) + "<Pr");
  if (key.m_bDepthFilter) parts.push_back(Format("%.3lf<深度 ", key.m_dDepthLimit));
  if (key.m_bOverhang) parts.push_back("ｵｰﾊﾞｰﾊﾝｸﾞ除外");
  return JoinConditionText(parts, shown, total);
}

// Counts on a copy with every display filter switched off, so the filter settings of the caller's
// case stay as they are.
int CountAllResults(const CArcCase& arc) {
  if (!arc.GetResultMesh()) return 0;
  CArcCase copy = arc;
  CRepeateKey& k = copy.m_key;
  k.m_bFsFilter = k.m_bPrFilter = k.m_bDepthFilter = k.m_nDispMode = k.m_bOverhang = 0;
  CRepResultArray all;
  // The collected pointers are not passed on, as the copy ends with this function; only the count
  // leaves.
  return copy.SerialResult(&all);
}

// The values are matched by position, so they must follow the member order of RepeatFilterFields.
// Swapping two limits would still compile.
RepeatFilterFields ReadFilter(const CRepeateKey& key) {
  return {key.m_bFsFilter, key.m_bPrFilter, key.m_bDepthFilter, key.m_bOverhang,
          key.m_dFsLimit,  key.m_dPrLimit,  key.m_dDepthLimit,  key.m_nDispMode};
}

// The limits are written even when their switch is off, so a typed limit is still there when the
// filter is switched on again. A display mode outside 0 to 3 becomes 0.
void WriteFilter(const RepeatFilterFields& f, CRepeateKey* key) {
  if (!key) return;
  key->m_bFsFilter = f.fs;
  key->m_bPrFilter = f.pr;
  key->m_bDepthFilter = f.depth;
  key->m_bOverhang = f.overhang;
  key->m_dDepthLimit = f.depthLimit;
  key->m_dFsLimit = f.fsLimit;
  key->m_dPrLimit = f.prLimit;
  key->m_nDispMode = f.dispMode >= 0 && f.dispMode <= 3 ? f.dispMode : 0;
}

namespace {
using Items = std::array<int, RepeatPrintItems::kItems>;
constexpr Items kInitialItems{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
// One set of flags for each print mode; switching the mode leaves the other set unchanged.
struct PrintState {
  int mode = 0;
  std::array<Items, 2> sets{kInitialItems, kInitialItems};
};
PrintState& Print() {
  static PrintState s;
  return s;
}
}  // namespace

// Any mode other than 1 becomes 0, which keeps the mode usable as an index into the two sets.
void RepeatPrintItems::SetMode(int mode) { Print().mode = mode == 1 ? 1 : 0; }
int RepeatPrintItems::GetMode() { return Print().mode; }
int RepeatPrintItems::Get(int index) {
  // Item 10 always reads as off, matching Store, which clears it.
  if (index < 0 || index >= kItems || index == 10) return 0;
  return Print().sets[static_cast<size_t>(Print().mode)][static_cast<size_t>(index)];
}
// Writes to the set of the current mode, so call SetMode first. The flags are stored even when the
// result is false, which means that no item is chosen; item 10 alone does not count.
bool RepeatPrintItems::Store(const Items& flags) {
  Items& s = Print().sets[static_cast<size_t>(Print().mode)];
  s = flags;
  s[10] = 0;
  return std::any_of(s.begin(), s.end(), [](int v) { return v != 0; });
}
// Returns a copy, so changes take effect only through Store.
Items RepeatPrintItems::Current() { return Print().sets[static_cast<size_t>(Print().mode)]; }
// Resets the mode to 0 as well as both sets.
void RepeatPrintItems::Reset() { Print() = PrintState{}; }
}  // namespace qv
