/*
 * Brings the stored calculation results up to date with the site, turns them into display rows and
 * keeps the report's print switches. Opening a session recalculates the stored results that have
 * no pending counterpart, drops those that fail with a reason, commits the pending ones, builds
 * the rows and then empties the pending array. Rows are copies of the stored values in store
 * order, so a row's position identifies its result, and deletions rebuild the rows to keep that
 * true. The switches are one static set shared by the whole program.
 */
#include "calc/result_list.h"

#include <cmath>

#include "calc/calc_results.h"
#include "calc/case_calculation.h"
#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/calc_res_array.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

constexpr qv::PrintSwitches kInitialSwitches = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
qv::PrintSwitches s_switches = kInitialSwitches;

// A case counts as lost when it includes a back analysis and its id lookup gives a negative
// number; an id of 0 does not count as lost.
bool LostCPhiRecord(const CCase* c, const CConditionList* list) {
  return c->IsIncludeRev(list) && c->GetCFID(list) < 0;
}

std::string DropReason(int code, const CCase* c) {
  switch (code) {
    case 1: return "指定すべり面がありません。";
    case 2: return "アクティブな地形が設定されていません。";
    case 3: return "地層の認識がされていません。";
    case 4: return "地層属性が未定義の地層があります。";
    case 5: return "湿潤重量、飽和重量が未設定の地層があります。";
    case 6: return "すべり面強度 C、φが未設定の地層があります。";
    case 7: return "すべり面強度の指定値が未設定です。";
    case 8: return "スライスを作成できません。";
    default: break;
  }
  (void)c;
  return "安全率を計算できません。";
}

}  // namespace

int GetResultPrintSwitch(int n) { return n >= 0 && n < qv::kResultPrintSwitchCount ? s_switches[n] : 0; }

namespace qv {

void SetResultPrintSwitch(int n, int value) {
  // Any nonzero value is stored as 1, and an index outside the set is ignored.
  // SetResultPrintSwitches goes through here, so whole sets are normalised in the same way.
  if (n >= 0 && n < kResultPrintSwitchCount) s_switches[n] = value ? 1 : 0;
}
PrintSwitches GetResultPrintSwitches() { return s_switches; }
void SetResultPrintSwitches(const PrintSwitches& s) {
  for (int i = 0; i < kResultPrintSwitchCount; ++i) SetResultPrintSwitch(i, s[i]);
}
void ResetResultPrintSwitches() {
  s_switches = kInitialSwitches;
  CCase::SetPrintPageNum(0);
}

const std::array<PrintSwitchItem, kResultPrintSwitchCount>& ResultPrintSwitchItems() {
  static const std::array<PrintSwitchItem, kResultPrintSwitchCount> items = {{
      {1218, "総括表"},
      {1326, "計算条件"},
      {1220, "逆計算"},
      {1226, "安全率･必要抑止力"},
      {1228, "有効抵抗力"},
      {1221, "計算結果比較一覧"},
      {1222, "入力座標･ボーリング"},
      {1223, "荷重･地質･指定強度"},
      {1219, "スライス集計表"},
      {1224, "スライス詳細集計表"},
      {1225, "スライス座標一覧"},
      {1229, "ケース名も印刷"},
  }};
  return items;
}

std::string CheckPrintItems(const PrintSwitches& s) {
  // Stops before switch 11: a set with that one alone switched on still gets the message.
  for (int i = 0; i <= 10; ++i)
    if (s[i]) return "";
  return "印刷項目を1つ以上選択してください。";
}

namespace {

// Takes the values of the result's calculation; false (and its values
// emptied) for a back-analysis case that no longer has a C-φ record.
bool TakeResultValues(CCase* r, const CaseCalculation& calc, const CConditionList* list) {
  if (LostCPhiRecord(r, list)) {
    r->m_dFs = r->m_dFsE = r->m_dPr = r->m_dPrE = kNoValue;
    return false;
  }
  // Values that cannot be computed come back as no value and show as
  // "Error!"; a restraint force only with a safety factor of its state.
  r->m_dFs = calc.fsN;
  r->m_dFsE = calc.fsE;
  r->m_dPr = calc.PairedPr(false);
  r->m_dPrE = calc.PairedPr(true);
  return true;
}

}  // namespace

std::vector<DroppedResult> RefreshStoredResults(CConditionList* list) {
  CCalcResArray* pending = GetPendingCalcResultArray();
  // The index advances only when nothing was deleted, since the next element moves into the freed
  // place.
  for (int i = 0; i < pending->GetSize();) {
    if (LostCPhiRecord(pending->GetAt(i), list)) pending->DeleteAt(i);
    else ++i;
  }
  CCalcResArray* stored = GetCalcResultArray();
  std::vector<DroppedResult> dropped;
  // Runs backwards so that a deletion does not shift the results still to be visited. Inserting at
  // the front of dropped then restores list order: with results 2 and 5 failing, 5 is entered
  // first and 2 is put before it.
  for (int i = stored->GetSize() - 1; i >= 0; --i) {
    CCase* r = stored->GetAt(i);
    if (pending->GetIndexSameParam(r, list, nullptr) >= 0) continue;  // just calculated
    // A back-analysis result is shown under its C-φ number: it is
    // recalculated with that record's adopted strength as it stands now.
    if (r->IsIncludeRev(list) && r->GetCFID(list) > 0)
      if (const SCF* rec = list->GetCF(r->GetCFID(list))) {
        r->m_dStrengthC = rec->m_dC;
        r->m_dStrengthPhi = rec->m_dPhi;
      }
    // Must come after the strengths above are refreshed, because the calculation is built from *r.
    const CaseCalculation calc(list, *r, CaseCalculation::OwnSurface{});
    const int code = calc.SliceCode();
    std::string reason;
    if (code != 0) reason = DropReason(code, r) + calc.Slices().GetReason();
    else if (!TakeResultValues(r, calc, list))
      reason = LostCPhiRecord(r, list) ? "逆算に使った C,φ番号が削除されています。" : DropReason(-1, r);
    if (reason.empty()) continue;
    // The name and method are read from r before DeleteAt removes it from the store; r is not used
    // afterwards. An empty reason is what marks a result as kept.
    dropped.insert(dropped.begin(), {r->GetCaseName(), CCalcDriver::CalcNameFromCase(r), reason});
    stored->DeleteAt(i);
  }
  return dropped;
}

std::string DroppedResultsMessage(const std::vector<DroppedResult>& dropped) {
  if (dropped.empty()) return "";
  std::string text = "次の計算結果は現在のデータで再計算できないため、一覧から削除しました。\n";
  for (const auto& d : dropped) text += "\n・" + d.caseName + " (" + d.method + ")：" + d.reason;
  return text;
}

std::array<std::string, 6> ResultColumnHeaders() {
  const std::string pr = CUnitFilter::IsEnableSIUnit() ? "Pr(kN/m)" : "Pr(tf/m)";
  return {"常時\nFs", "常時\np.Fs", "常時\n" + pr, "地震時\nFs", "地震時\np.Fs", "地震時\n" + pr};
}

std::string ResultValueText(double v, int kind) {
  // NaN needs its own test because every comparison with it is false, so the second condition
  // alone would let it through to the formatting.
  if (std::isnan(v) || v <= kNoValue) return "Error!";
  return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, kind), kind);
}

std::vector<ResultRow> BuildResultRows(CConditionList* list, bool markLatest) {
  std::vector<ResultRow> rows;
  const int n = GetCalcResultCount();
  for (int i = 0; i < n; ++i) {
    const CCase* r = GetCalcResult(i);
    ResultRow row;
    const int id = r->GetCFID();
    row.cells[0] = id > 0 ? std::to_string(id) : "---";
    row.cells[1] = r->GetCaseName();
    row.cells[2] = CCalcDriver::CalcNameFromCase(r);
    row.cells[3] = ResultValueText(r->m_dFs, 13);
    // Fills a planned factor and its restraint force as a pair: col 4 sets cells 4 and 5, col 7
    // sets cells 7 and 8. Without a planned factor both show dashes, whatever pr holds.
    auto planned = [&](int col, double plan, double pr) {
      if (plan > kNoValue && pr < kNoValueLimit) {
        row.cells[col] = CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(plan, 13), 13);
        row.cells[col + 1] = ResultValueText(pr, 25);
      } else {
        row.cells[col] = row.cells[col + 1] = "---";
        row.centred[col] = row.centred[col + 1] = true;
      }
    };
    planned(4, r->m_dPlanFsN, r->m_dPr);
    if (r->m_bQuake) {
      row.cells[6] = ResultValueText(r->m_dFsE, 13);
      planned(7, r->m_dPlanFsE, r->m_dPrE);
    } else {
      for (int c = 6; c < 9; ++c) {
        row.cells[c] = "---";
        row.centred[c] = true;
      }
    }
    rows.push_back(std::move(row));
  }
  if (markLatest) {
    const CCalcResArray* pending = GetPendingCalcResultArray();
    for (int i = 0; i < pending->GetSize(); ++i) {
      const int at = GetCalcResultArray()->GetIndexSameParam(pending->GetAt(i), list, nullptr);
      // The position in the store serves as the row index because the loop above adds one row per
      // result and skips none.
      if (at >= 0 && at < static_cast<int>(rows.size())) rows[at].latest = true;
    }
  }
  return rows;
}

void ResultListSession::Open(CConditionList* list, bool listOnly) {
  m_list = list;
  // The order matters. Refreshing needs the pending results to know what was just calculated,
  // m_committed must be read before the commit, and the rows need the pending array for their
  // marks, so it is emptied last.
  m_dropped = RefreshStoredResults(list);
  m_committed = GetPendingCalcResultArray()->GetSize() > 0;
  CommitPendingCalcResults(list, 0);
  m_rows = BuildResultRows(list, !listOnly);
  GetPendingCalcResultArray()->DeleteAll();
}

// Passes false because Open has already emptied the pending results; the latest marks therefore
// disappear after the first deletion. The list pointer is not used on this path, so it may still
// be null.
void ResultListSession::Refill() { m_rows = BuildResultRows(m_list, false); }

bool ResultListSession::DeleteRow(int row) {
  if (row < 1 || row > GetCalcResultCount()) return false;
  GetCalcResultArray()->DeleteAt(row - 1);
  Refill();
  return true;
}

void ResultListSession::DeleteAll(bool withCPhiRecords) {
  if (withCPhiRecords && m_list) m_list->DeleteAllCF();
  GetCalcResultArray()->DeleteAll();
  GetSafetyFlow()->RemoveAll();
  Refill();
}

}  // namespace qv
