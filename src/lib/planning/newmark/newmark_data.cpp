// The Newmark analysis data: records, strengths, print settings and their
// place in the data file (see newmark_data.h).
#include "lib/planning/newmark/newmark_data.h"

#include <cmath>

#include "lib/base/archive.h"
#include "lib/engine/newmark/strength.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/stratum.h"

namespace {

namespace nm = qv::engine::newmark;
constexpr int kPeakC = nm::kPropPeakC, kPeakPhi = nm::kPropPeakPhi, kResC = nm::kPropResidualC,
              kResPhi = nm::kPropResidualPhi;
// A record holds at most as many points as a record file may have lines.
constexpr int kMaxPoints = static_cast<int>(qv::engine::newmark::kMaxAccelerogramLines);
// Upper limit for the record count read from a data file.
constexpr int kMaxRecords = 10000;

// Text of blanks alone gives "", which RenameRecord then refuses. Past that test the second search
// always finds a character.
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A value that is not set passes, so a stratum may be left without strengths. The upper limit is
// exclusive: φ = 89.9 is accepted, 90 is not.
std::string ValueProblem(const NewmarkStrengthRow& r) {
  const std::string who = "地層「" + r.name + "」の";
  auto bad = [](double v, double hi) { return qv::isvalids(v) && (v < 0.0 || v >= hi); };
  if (bad(r.peakC, 1e9)) return who + "ピーク強度 c が不正です";
  if (bad(r.peakPhi, 90.0)) return who + "ピーク強度 φ が不正です (0 ≦ φ < 90)";
  if (bad(r.resC, 1e9)) return who + "残留強度 c が不正です";
  if (bad(r.resPhi, 90.0)) return who + "残留強度 φ が不正です (0 ≦ φ < 90)";
  return {};
}

void IoSeries(CArchive& ar, DatNewmarkArray& s) {
  using namespace qv::site;
  // Nine doubles of 8 bytes, 72 in all, the size of one step in the file. It must follow the list
  // of fields below, whose order is the file format.
  constexpr std::size_t kStepBytes = 9 * 8;
  if (ar.IsStoring()) WriteCount32(ar, s.GetSize());
  else s.steps.resize(static_cast<std::size_t>(ReadCount32(ar, kMaxPoints, kStepBytes, "Newmark steps")));
  for (auto& st : s.steps) {
    auto& m = st.m;
    for (double* v : {&m.time, &m.kh, &m.acc, &m.vel, &m.rot, &m.ky, &m.mdk, &m.mrk, &m.j})
      IoValue(ar, *v, "a Newmark step");
  }
}

void IoRecord(CArchive& ar, NewmarkRecord& r) {
  using namespace qv::site;
  IoString(ar, r.name);
  const std::size_t at = ar.Position();
  if (ar.IsStoring()) WriteCount32(ar, static_cast<int>(r.t.size()));
  else {
    // 16 bytes are one point: a time and an acceleration of 8 bytes each.
    const auto n = static_cast<std::size_t>(ReadCount32(ar, kMaxPoints, 16, "record points"));
    r.t.resize(n);
    r.a.resize(n);
  }
  for (std::size_t i = 0; i < r.t.size(); ++i) {
    IoValue(ar, r.t[i], "a record time");
    IoValue(ar, r.a[i], "a record acceleration");
    // Points are checked only on loading. Times must rise strictly, so 0.00, 0.01, 0.01 fails at
    // the third point. The position reported is that of the point count, not of the bad point.
    if (ar.IsLoading() &&
        (!qv::isvalids(r.t[i]) || !qv::isvalids(r.a[i]) || (i > 0 && !(r.t[i] > r.t[i - 1]))))
      throw qv::ArchiveError("bad point of the record \"" + r.name + "\"", at);
  }
  IoSeries(ar, r.result);
}

}  // namespace

bool PrintNewmarkSet::IsPrint() const {
  for (int i = 0; i < 10; ++i)
    if (words[static_cast<std::size_t>(i)]) return true;
  return false;
}

// Unlike IsPrint, an item counts only if it also applies to the kind, so a switch left on from the
// other kind does not cause a print.
bool PrintNewmarkSet::IsPrintFor(bool arcsKind) const {
  for (int i = 0; i < 10; ++i)
    if (words[static_cast<std::size_t>(i)] && Applies(i, arcsKind)) return true;
  return false;
}

std::vector<NewmarkStrengthRow> ReadStrengthGrid(const CConditionList& list) {
  std::vector<NewmarkStrengthRow> rows;
  for (int i = 0; i < list.GetStratumPropSize(); ++i) {
    const CStratumProp* p = list.GetStratumProp(i);
    if (!p) continue;
    // The row carries the property's index i because missing properties are skipped, so the row
    // number may differ from it. WriteStrengthGrid finds the property by this index.
    rows.push_back({i, p->m_strName, p->m_strSoilName, p->GetValue(kPeakC), p->GetValue(kPeakPhi),
                    p->GetValue(kResC), p->GetValue(kResPhi)});
  }
  return rows;
}

std::string WriteStrengthGrid(CConditionList& list, const std::vector<NewmarkStrengthRow>& rows,
                              bool* changed) {
  if (changed) *changed = false;
  // Every row is checked before the first is written, so a bad value in the last row leaves the
  // list unchanged.
  for (const auto& r : rows) {
    if (!list.GetStratumProp(r.prop)) return "地層「" + r.name + "」が見つかりません";
    if (std::string m = ValueProblem(r); !m.empty()) return m;
  }
  for (const auto& r : rows) {
    CStratumProp* p = list.GetStratumProp(r.prop);
    const std::array<std::pair<int, double>, 4> vals{
        {{kPeakC, r.peakC}, {kPeakPhi, r.peakPhi}, {kResC, r.resC}, {kResPhi, r.resPhi}}};
    for (const auto& [idx, v] : vals) {
      // Compared in canonical form, so that a value which differs only before that conversion is
      // not reported as a change.
      const double nv = qv::Canonical(v);
      if (p->GetValue(idx) == nv) continue;
      p->SetValue(idx, nv);
      if (changed) *changed = true;
    }
  }
  return {};
}

const NewmarkRecord* CNewmarkData::GetCurrentData() const {
  // An index of −1, or any outside the list, gives null, so callers need only the null test.
  return m_nCurrent >= 0 && m_nCurrent < GetDataCount() ? &m_records[static_cast<std::size_t>(m_nCurrent)]
                                                        : nullptr;
}
NewmarkRecord* CNewmarkData::GetCurrentData() {
  // Shares the range check of the const version. The cast is sound because this object is not
  // const.
  return const_cast<NewmarkRecord*>(static_cast<const CNewmarkData*>(this)->GetCurrentData());
}

std::string CNewmarkData::GetCurrentDataName() const {
  const NewmarkRecord* r = GetCurrentData();
  return r ? r->name : std::string();
}

const DatNewmarkArray* CNewmarkData::GetCurrentResult() const {
  const NewmarkRecord* r = GetCurrentData();
  // A record whose series is empty counts as having no result.
  return r && !r->result.empty() ? &r->result : nullptr;
}

const DatNewmark* CNewmarkData::GetFinalResult() const {
  const DatNewmarkArray* s = GetCurrentResult();
  return s ? s->GetLast() : nullptr;
}

// Adds the record under a name not yet in use, makes it the current one and returns its index. Its
// result series starts empty.
int CNewmarkData::AddRecord(qv::engine::newmark::Accelerogram rec) {
  auto used = [this](const std::string& n) {
    for (const auto& r : m_records)
      if (r.name == n) return true;
    return false;
  };
  std::string name = rec.name.empty() ? std::string("地震波") : rec.name;
  // The number is appended to the original name each time: with "A" and "A (2)" present, a new "A"
  // becomes "A (3)", not "A (2) (3)".
  for (int k = 2; used(name); ++k)
    name = (rec.name.empty() ? std::string("地震波") : rec.name) + " (" + std::to_string(k) + ")";
  m_records.push_back({name, std::move(rec.t), std::move(rec.a), {}});
  m_nCurrent = GetDataCount() - 1;
  return m_nCurrent;
}

std::string CNewmarkData::RenameRecord(int i, const std::string& name) {
  if (i < 0 || i >= GetDataCount()) return "地震波が選択されていません";
  const std::string n = Trimmed(name);
  if (n.empty()) return "地震波の名前を入力してください";
  // The record itself is left out of the comparison, so confirming its present name is no
  // conflict.
  for (int k = 0; k < GetDataCount(); ++k)
    if (k != i && m_records[static_cast<std::size_t>(k)].name == n)
      return "地震波「" + n + "」は既にあります";
  m_records[static_cast<std::size_t>(i)].name = n;
  return {};
}

bool CNewmarkData::DeleteRecord(int i) {
  if (i < 0 || i >= GetDataCount()) return false;
  m_records.erase(m_records.begin() + i);
  // Keeps the same record current when an earlier one goes: with current 2, deleting 0 gives 1.
  // Deleting the current one selects its successor, or its predecessor if it was the last.
  // Deleting the only record gives −1.
  if (m_nCurrent >= GetDataCount() || m_nCurrent > i) --m_nCurrent;
  if (m_nCurrent < 0 && GetDataCount() > 0) m_nCurrent = 0;
  return true;
}

void CNewmarkData::ClearResults() {
  for (auto& r : m_records) r.result.steps.clear();
}

// Stores and loads through the same sequence of calls, so the order of the fields here is the file
// format and both directions change together.
void CNewmarkData::Serialize(CArchive& ar) {
  using namespace qv::site;
  // Read into a fresh object so that a failed read leaves this one as it was.
  CNewmarkData tmp = ar.IsStoring() ? *this : CNewmarkData{};
  std::size_t at = ar.Position();
  IoInt(ar, tmp.m_nKind);
  if (ar.IsLoading() && tmp.m_nKind != 0 && tmp.m_nKind != kArcsKind && tmp.m_nKind != kSlipKind)
    throw qv::ArchiveError("bad Newmark kind", at);
  if (ar.IsStoring()) WriteCount32(ar, GetDataCount());
  else tmp.m_records.resize(static_cast<std::size_t>(ReadCount32(ar, kMaxRecords, 12, "Newmark records")));
  for (auto& r : tmp.m_records) IoRecord(ar, r);
  at = ar.Position();
  IoInt(ar, tmp.m_nCurrent);
  // The index can be checked only now that the records are read; −1 stands for no current record.
  if (ar.IsLoading() && (tmp.m_nCurrent < -1 || tmp.m_nCurrent >= tmp.GetDataCount()))
    throw qv::ArchiveError("bad current Newmark record", at);
  IoFlag(ar, tmp.m_bResidual, "of the residual strength");
  IoFlag(ar, tmp.m_bMovedArc, "of the moved arc");
  IoFlag(ar, tmp.m_bLiftedSlices, "of the lifted slices");
  for (int& w : tmp.m_print.words) IoInt(ar, w);
  IoValue(ar, tmp.m_dKyPeak, "the peak ky");
  IoValue(ar, tmp.m_dKyResidual, "the residual ky");
  IoValue(ar, tmp.m_cont.x, "the arc");
  IoValue(ar, tmp.m_cont.y, "the arc");
  IoValue(ar, tmp.m_cont.r, "the arc");
  for (auto& b : tmp.m_ra)
    for (double* v : {&b.m_dR, &b.m_dA, &b.m_dRa, &b.m_dDrive, &b.m_dResist, &b.m_dJ, &b.m_dMass})
      IoValue(ar, *v, "an R/a base");
  // Reached only when every read succeeded, as a failure throws before it. In a derived object
  // only the data of this class are replaced.
  if (ar.IsLoading()) *this = std::move(tmp);
}
