// The Newmark dialogs' logic (see newmark_form.h).
#include "lib/planning/newmark/newmark_form.h"

#include "lib/engine/arc_case.h"
#include "lib/engine/newmark/accelerogram.h"
#include "lib/engine/newmark/rigid_block.h"
#include "lib/planning/newmark/newmark_common.h"
#include "lib/planning/study_forms.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

std::string Fixed(double v, int decimals) { return qv::StudyFixedText(v, decimals); }

// The sentinel is matched exactly, so a yield coefficient of 100.0 prints as a dash, as does an
// invalid one; 0.1504 prints as 0.150.
std::string KyText(double ky) { return ky == kNewmarkNoKy || !qv::isvalids(ky) ? "-" : Fixed(ky, 3); }

}  // namespace

// The strength rows are a copy taken here: edits made through Strengths() reach the property
// records only when StoreStrengths runs. Without a list the grid stays empty.
NewmarkForm::NewmarkForm(CNewmarkCommon& nm, CConditionList* list) : m_nm(nm), m_list(list) {
  if (list) m_strengths = ReadStrengthGrid(*list);
}

// Every kind other than 15, including 0 before the first calculation, is handled as the specified
// surface.
bool NewmarkForm::IsArcs() const { return m_nm.WhatNM() == CNewmarkData::kArcsKind; }

std::string NewmarkForm::Caption() const {
  return IsArcs() ? "ニューマーク法計算（繰り返し円弧）" : "ニューマーク法計算（指定すべり R/a補正）";
}

std::vector<std::string> NewmarkForm::RecordNames() const {
  std::vector<std::string> out;
  for (const auto& r : m_nm.m_records) out.push_back(r.name);
  return out;
}

int NewmarkForm::Current() const { return m_nm.m_nCurrent; }

// Choosing the current record again leaves Modified() alone. No result is dropped, since each
// record carries its own series.
void NewmarkForm::Select(int i) {
  if (i < 0 || i >= m_nm.GetDataCount() || i == m_nm.m_nCurrent) return;
  m_nm.m_nCurrent = i;
  Changed();
}

std::string NewmarkForm::LoadRecord(const std::string& path) {
  qv::engine::newmark::Accelerogram a;
  if (std::string m = qv::engine::newmark::ReadAccelerogramFile(path, a); !m.empty()) return m;
  m_nm.AddRecord(std::move(a));
  Changed();
  return {};
}

std::string NewmarkForm::Rename(int i, const std::string& name) {
  std::string m = m_nm.RenameRecord(i, name);
  if (m.empty()) Changed();
  return m;
}

bool NewmarkForm::Delete(int i) {
  if (!m_nm.DeleteRecord(i)) return false;
  Changed();
  return true;
}

bool NewmarkForm::Residual() const { return m_nm.m_bResidual != 0; }
bool NewmarkForm::MovedArc() const { return m_nm.m_bMovedArc != 0; }
bool NewmarkForm::LiftedSlices() const { return m_nm.m_bLiftedSlices != 0; }

// The stored ints are compared as booleans, so setting the same state again returns early and
// keeps the calculated results.
void NewmarkForm::SetSwitches(bool residual, bool movedArc, bool liftedSlices) {
  if (residual == Residual() && movedArc == MovedArc() && liftedSlices == LiftedSlices()) return;
  m_nm.m_bResidual = residual;
  m_nm.m_bMovedArc = movedArc;
  m_nm.m_bLiftedSlices = liftedSlices;
  m_nm.ClearResults();
  Changed();
}

std::string NewmarkForm::StoreStrengths() {
  if (!m_list) return {};
  bool changed = false;
  std::string m = WriteStrengthGrid(*m_list, m_strengths, &changed);
  if (changed) {
    // The strengths decide every ky: results of the old ones are dropped.
    m_nm.ClearResults();
    // The listed arcs carry ky values of the old strengths too. Once the list is empty, the next
    // Calculate runs the arc calculation again before the record.
    if (m_nm.m_pArcCase) m_nm.m_pArcCase->m_newmarkArcs.Clear();
    Changed();
  }
  return m;
}

std::vector<std::string> NewmarkForm::ArcColumns() {
  return {"No.", "中心X", "中心Y", "半径", "安全率", "降伏震度(ピーク)", "降伏震度(残留)", "深度", ""};
}

std::vector<std::vector<std::string>> NewmarkForm::ArcRows() const {
  std::vector<std::vector<std::string>> rows;
  if (!m_nm.m_pArcCase) return rows;
  const auto& l = m_nm.m_pArcCase->m_newmarkArcs;
  for (int i : l.Listed()) {
    const auto& a = l.all[static_cast<std::size_t>(i)];
    // The number is the arc's place in the unfiltered list, so it stays the same when the filters
    // change: if arcs 0 and 4 are listed, the rows are numbered 1 and 5. The residual column stays
    // blank while the residual switch is off.
    rows.push_back({std::to_string(i + 1), Fixed(a.x, 3), Fixed(a.y, 3), Fixed(a.r, 3), Fixed(a.fs, 3),
                    Fixed(a.kyPeak, 3), Residual() ? Fixed(a.kyResidual, 3) : std::string(),
                    Fixed(a.depth, 3), i == l.selected ? "選択" : ""});
  }
  return rows;
}

// The row counts within the filtered list and has to go through Listed() to become an arc index:
// with arcs 0 and 4 listed, row 1 selects arc 4. Picking the arc already selected keeps its
// results.
void NewmarkForm::SelectArcRow(int row) {
  if (!m_nm.m_pArcCase) return;
  auto& l = m_nm.m_pArcCase->m_newmarkArcs;
  const auto listed = l.Listed();
  if (row < 0 || row >= static_cast<int>(listed.size()) ||
      listed[static_cast<std::size_t>(row)] == l.selected)
    return;
  l.selected = listed[static_cast<std::size_t>(row)];
  m_nm.ClearResults();
  Changed();
}

qv::engine::newmark::NewmarkArcFilters NewmarkForm::Filters() const {
  return m_nm.m_pArcCase ? m_nm.m_pArcCase->m_newmarkArcs.filters : qv::engine::newmark::NewmarkArcFilters{};
}

void NewmarkForm::SetFilters(const qv::engine::newmark::NewmarkArcFilters& f) {
  if (!m_nm.m_pArcCase || m_nm.m_pArcCase->m_newmarkArcs.filters == f) return;
  auto& l = m_nm.m_pArcCase->m_newmarkArcs;
  l.filters = f;
  // The analysed arc is the least ky among the arcs listed.
  const int least = l.LeastKy();
  // This also replaces an arc picked with SelectArcRow, even if it is still listed. Results
  // survive a filter change only when the selection stays the same.
  if (least != l.selected) {
    l.selected = least;
    m_nm.ClearResults();
  }
  Changed();
}

std::string NewmarkForm::CalculateArcs(const NewmarkProgress& progress) {
  std::string m = CalcNewmarkArcList(m_nm, progress);
  if (m.empty()) Changed();
  return m;
}

std::string NewmarkForm::Calculate(const NewmarkProgress& progress) {
  // Only an empty list triggers the search; a filled one is used as it stands, with its selected
  // arc. If the search succeeds and the record then fails, the form is still marked modified,
  // because CalculateArcs has already changed the list.
  if (IsArcs() && m_nm.m_pArcCase && m_nm.m_pArcCase->m_newmarkArcs.empty()) {
    if (std::string m = CalculateArcs(progress); !m.empty()) return m;
  }
  std::string m = CalcNewmarkRecord(m_nm);
  if (m.empty()) Changed();
  return m;
}

std::string NewmarkForm::AnalysedSurfaceText() const {
  if (IsArcs()) {
    // The circle comes from the stored calculation, not from the list's selection. If any of its
    // three values is missing the text is empty, and ResultText leaves the surface out.
    const DatNewmarkCont& c = m_nm.m_cont;
    if (!qv::isvalids(c.x) || !qv::isvalids(c.y) || !qv::isvalids(c.r)) return {};
    return "円弧 中心 (" + Fixed(c.x, 3) + ", " + Fixed(c.y, 3) + ") R = " + Fixed(c.r, 3) + " m";
  }
  const CShape* face =
      m_nm.m_pCase && m_list ? m_nm.m_pCase->GetActiveShape(kKindSlideFace, m_list) : nullptr;
  return face ? "すべり面 " + face->GetName() : "指定すべり面";
}

std::string NewmarkForm::ResultText() const {
  const DatNewmark* f = m_nm.GetFinalResult();
  if (!f) return {};
  // For arcs the final rotation is an angle, so θ = 0.002 rad on R = 25 m gives D = 0.0500 m. In
  // the R/a kind it is already a length, hence the factor 1.
  const double radius = IsArcs() ? m_nm.m_cont.GetRadius() : 1.0;
  std::string s;
  if (const std::string surface = AnalysedSurfaceText(); !surface.empty()) s = surface + "   ";
  s += "最終変位 D = " + Fixed(f->GetDisplacement(radius), 4) + " m";
  if (IsArcs()) s += "   回転角 θ = " + Fixed(f->GetRot(), 6) + " rad";
  s += "   降伏震度 ky = " + KyText(m_nm.m_dKyPeak);
  if (Residual()) s += " / " + KyText(m_nm.m_dKyResidual);
  return s;
}

NewmarkForm::Series NewmarkForm::Graph() const {
  Series s;
  const DatNewmarkArray* r = m_nm.GetCurrentResult();
  const NewmarkRecord* rec = m_nm.GetCurrentData();
  if (!r || !rec) return s;
  const double radius = IsArcs() ? m_nm.m_cont.GetRadius() : 1.0;
  qv::engine::newmark::DatNewmarkArray series;
  // Besides filling the sample curves, the loop unwraps each step into the engine's own type,
  // which DenseHistory takes.
  for (const auto& d : r->steps) {
    s.t.push_back(d.GetTime());
    s.kh.push_back(d.GetHorizontal());
    s.disp.push_back(d.GetDisplacement(radius));
    series.push_back(d.m);
  }
  qv::engine::newmark::Options o;
  o.galUnit = CCase::GetGalUnit();
  // SetSwitches drops the series when this switch changes, so the motion between samples is
  // rebuilt under the same strength rule as the series.
  o.residualAfterStart = m_nm.m_bResidual != 0;
  for (const auto& p : qv::engine::newmark::DenseHistory(rec->Record(), series, o)) {
    s.motionT.push_back(p.time);
    // The same radius as for the samples keeps both displacement curves on one scale, in metres.
    s.motionDisp.push_back(p.rot * radius);
  }
  return s;
}

// The order is that of the words in PrintNewmarkSet: index 3 must stay the arc list, 10 the case
// name and 11 the state after displacement, or a caption would switch the wrong item.
const std::array<std::string, PrintNewmarkSet::kWords>& NewmarkForm::PrintWordCaptions() {
  static const std::array<std::string, PrintNewmarkSet::kWords> k{"計算方法の説明",
                                                                  "計算結果",
                                                                  "地層・強度・計算方法",
                                                                  "繰り返し円弧計算結果一覧",
                                                                  "時刻歴",
                                                                  "入力座標・ボーリング",
                                                                  "荷重・地層・指定強度",
                                                                  "スライス集計表",
                                                                  "スライス詳細表",
                                                                  "スライス座標",
                                                                  "ケース名を印刷",
                                                                  "変位後の状態を印刷"};
  return k;
}

// An index outside the twelve words reads as 0, the same as a word that is off.
int NewmarkForm::PrintWord(int i) const {
  return i >= 0 && i < PrintNewmarkSet::kWords ? m_nm.m_print[i] : 0;
}

bool NewmarkForm::PrintWordApplies(int i) const { return PrintNewmarkSet::Applies(i, IsArcs()); }

std::string NewmarkForm::PrintWordNote(int i) const {
  return PrintWordApplies(i) ? std::string() : "繰り返し円弧のニューマーク法計算だけが印刷する項目です。";
}

// The value is stored as given, and a word that does not apply to the kind is not refused here;
// PrintWordApplies is the separate test for that.
void NewmarkForm::SetPrintWord(int i, int v) {
  if (i < 0 || i >= PrintNewmarkSet::kWords || m_nm.m_print[i] == v) return;
  m_nm.m_print[i] = v;
  Changed();
}
