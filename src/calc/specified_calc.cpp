/*
 * Runs the calculation of a chosen set of cases as a session whose results stay pending until it
 * is left. SetData takes the cases and a snapshot of the pending results, Prepare drops cases that
 * cannot be calculated and keeps a slice list for the rest, and CalcAll or SetPlannedFs fills in
 * factors and forces. Commit or Discard then ends the session. The remaining functions turn a case
 * into notes and grid cells, using the same test for a case that still waits for a back-analysed
 * strength.
 */
#include "calc/specified_calc.h"

#include "calc/calc_results.h"
#include "calc/case_calculation.h"
#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

SpecifiedCalcSession::SpecifiedCalcSession() = default;

// A session that ends without its leaving button keeps nothing.
SpecifiedCalcSession::~SpecifiedCalcSession() {
  // Commit and Discard set m_left, which keeps a settled session from being rolled back here.
  if (!m_left && m_list) Discard();
}

void SpecifiedCalcSession::SetData(const CCaseArray* cases, CConditionList* list) {
  m_cases.RemoveAll();
  m_slices.clear();
  for (int i = 0; cases && i < cases->GetSize(); ++i) m_cases.Add(cases->GetCase(i));
  m_list = list;
  if (CCase* first = m_cases.GetCase(0)) {
    m_nCalcType = first->m_nCalcType;
    m_nTansuiType = first->m_nTansuiType;
    m_nJanbuType = first->m_nJanbuType;
    m_bQuake = first->m_bQuake;
  }
  // Taken before the session calculates a case, because CalcCase adds to the pending array and
  // Discard puts this copy back.
  m_pendingBefore.DeleteAll();
  m_pendingBefore.Add(GetPendingCalcResultArray(), list);
  m_left = false;
}

CSliceList* SpecifiedCalcSession::Slices(int i) const {
  return i >= 0 && i < static_cast<int>(m_slices.size()) ? m_slices[static_cast<std::size_t>(i)].get()
                                                         : nullptr;
}

int SpecifiedCalcSession::IndexOf(const CCase* c) const {
  for (int i = 0; i < m_cases.GetSize(); ++i)
    if (m_cases.GetCase(i) == c) return i;
  return -1;
}

// m_cases and m_slices are parallel: entry i of both belongs to the same case. Removing a case
// leaves i unchanged, so with A, B, C and a failing B, C moves to index 1 and is tested next.
// Indexes taken before this call may therefore be stale.
void SpecifiedCalcSession::Prepare() {
  m_slices.clear();
  for (int i = 0; i < m_cases.GetSize();) {
    CCase* c = m_cases.GetCase(i);
    auto slices = std::make_unique<CSliceList>();
    bool ok = slices->CheckFsCalculatable(m_list, c) == 0;
    if (ok) {
      CCalcDriver d;
      d.CreateCalc(c);
      d.SetDataPtr(c, m_list);
      ok = d.CheckCaseParams() != 0;
    }
    if (!ok) {
      m_cases.RemoveAt(i);
      continue;
    }
    m_slices.push_back(std::move(slices));
    ++i;
  }
}

void SpecifiedCalcSession::CalcAll() {
  for (int i = 0; i < m_cases.GetSize(); ++i) {
    CCase* c = m_cases.GetCase(i);
    const int id = c->GetCFID(m_list);
    if (id > 0) {
      // The record's strength replaces what the case held; a number without a record leaves it
      // alone.
      if (const SCF* rec = m_list->GetCF(id)) {
        c->m_dStrengthC = rec->m_dC;
        c->m_dStrengthPhi = rec->m_dPhi;
      }
    }
    CalcCase(i);
  }
}

void SpecifiedCalcSession::CalcCase(CCase* c, CSliceList* slices, CConditionList* list) {
  if (!c) return;
  if (c->GetCFID(list) < 0 && c->IsIncludeRev(list)) {
    // Waits for a strength from the back-analysis.
    c->m_dFs = c->m_dFsE = c->m_dPr = c->m_dPrE = kNoValue;
    // Leaves before AddPendingCalcResult, so a waiting case adds no result; its old values were
    // cleared above.
    return;
  }
  // Zero, negative and NaN planned factors all become the one sentinel that Note and the grid row
  // test for.
  if (!(c->m_dPlanFsN > 0)) c->m_dPlanFsN = kNoValue;
  if (!(c->m_dPlanFsE > 0)) c->m_dPlanFsE = kNoValue;
  // The slices carry the strength of the back-analysed layer as it was when
  // they were built; a C-φ record applied since then changes it.
  if (slices && c->IsIncludeRev(list)) SliceCase(*slices, list, *c);
  CCalcDriver d;
  d.CreateCalc(c);
  d.SetDataPtr(c, list);
  d.KeisanFsPr(&c->m_dFs, &c->m_dFsE, &c->m_dPr, &c->m_dPrE, c->m_dPlanFsN, c->m_dPlanFsE, slices);
  AddPendingCalcResult(c, list);
}

void SpecifiedCalcSession::CalcCase(int i) { CalcCase(Case(i), Slices(i), m_list); }

void SpecifiedCalcSession::SetPlannedFs(int i, bool seismic, double value) {
  CCase* c = Case(i);
  if (!c) return;
  // Zero or less clears the planned factor; the case is recalculated at once either way.
  const double v = isvalids(value) && value > 0 ? value : kNoValue;
  (seismic ? c->m_dPlanFsE : c->m_dPlanFsN) = v;
  CalcCase(i);
}

namespace {

// The sections (1-based) of the case's slip surface whose strength is to be
// back-analysed, as "1, 2".
std::string BackSections(const CSpSlideFace& face) {
  std::string out;
  for (const std::size_t point : face.StrengthPoints()) {
    const int k = static_cast<int>(point);
    const int t = face.GetStrengthType(k);
    if (t == engine::kStrengthBack || t == engine::kStrengthBackC0)
      out += (out.empty() ? "" : ", ") + std::to_string(k + 1);
  }
  return out;
}

}  // namespace

std::string SpecifiedCalcSession::Note(int i) const {
  const CCase* c = Case(i);
  if (!c) return {};
  const std::string head = "ケース “" + c->GetCaseName() + "”：";
  if (c->GetCFID(m_list) < 0 && c->IsIncludeRev(m_list)) {
    const auto* face = dynamic_cast<const CSpSlideFace*>(c->GetActiveShape(kKindSlideFace, m_list));
    return head + "すべり面 “" + (face ? face->GetName() : std::string()) + "” の区間 " +
           (face ? BackSections(*face) : std::string()) +
           " の強度が「逆算」のため、安全率は C、φ が決まるまで計算しません。逆算するときは「仮定安全 率 Fs」を"
           "入力して C、φ を [リストへ登録] し、逆算しないときは入力データウィンドウの「すべり面」の「強度」を"
           "「地層値」などに変えてください。";
  }
  const bool quake = c->m_bQuake != 0;
  // A force counts as missing only when its planned factor is set, and seismic values only when
  // the case has m_bQuake set, so a case without them raises no note.
  const bool missing = !isvalids(c->m_dFs) || (quake && !isvalids(c->m_dFsE)) ||
                       (isvalids(c->m_dPlanFsN) && c->m_dPr <= kNoValue) ||
                       (quake && isvalids(c->m_dPlanFsE) && c->m_dPrE <= kNoValue);
  if (!missing) return {};
  const CSliceList* slices = Slices(i);
  // The slice list's own reason is preferred, and the general sentence stands in when there is
  // none.
  const std::string reason = slices ? slices->GetReason() : std::string();
  return head + (reason.empty() ? "安全率を計算できませんでした。" : reason);
}

std::string SpecifiedCalcSession::Notes() const {
  std::string out;
  for (int i = 0; i < Size(); ++i)
    if (const std::string n = Note(i); !n.empty()) out += (out.empty() ? "" : "\n") + n;
  return out;
}

void SpecifiedCalcSession::Commit() {
  CommitPendingCalcResults(m_list, 1);
  // The snapshot is dropped after the commit, since there is nothing left to roll back.
  m_pendingBefore.DeleteAll();
  m_left = true;
}

// Restores the pending array alone; factors and forces already written into the cases stay.
void SpecifiedCalcSession::Discard() {
  CCalcResArray* pending = GetPendingCalcResultArray();
  pending->DeleteAll();
  pending->Add(&m_pendingBefore, m_list);
  m_left = true;
}

std::string CaseResultText(double v, int quantity, bool waiting) {
  // Blank for a waiting case, Error! for a failed one; both are six characters wide.
  if (!isvalids(v)) return waiting ? "      " : "Error!";
  return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, quantity), quantity);
}

CaseGridRow MakeCaseGridRow(const CCase& c, const CConditionList* list, int use) {
  CaseGridRow r;
  r.name = c.GetCaseName();
  r.backAnalysis = c.IsIncludeRev(list);
  const bool waiting = r.backAnalysis && c.GetCFID(list) < 0;
  if (r.backAnalysis) {
    r.use = use;
    r.stability = c.m_nFsRelation;
    if (c.m_dAssumedFs > 0 && isvalids(c.m_dAssumedFs))
      r.assumedFs = CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(c.m_dAssumedFs, quantity::kSafetyFactor),
                                             quantity::kSafetyFactor);
  }
  r.fsN = CaseResultText(c.m_dFs, quantity::kSafetyFactor, waiting);
  r.fsE = CaseResultText(c.m_dFsE, quantity::kSafetyFactor, waiting);
  // Planned factor and restraint force go together: without a planned
  // factor (or without a result) both cells stay empty.
  const auto pr = [&](double planned, double prv, double& plannedOut, std::string& prOut) {
    if (planned > kNoValue && prv < kNoValueLimit) {
      plannedOut = planned;
      prOut = CaseResultText(prv, quantity::kRestraintForce, waiting);
    } else {
      plannedOut = kNoValue;
      prOut = "   ";
    }
  };
  pr(c.m_dPlanFsN, c.m_dPr, r.plannedN, r.prN);
  pr(c.m_dPlanFsE, c.m_dPrE, r.plannedE, r.prE);
  const CShape* t = c.GetActiveShape(kKindTopograph, list);
  r.terrain = t ? t->GetName() : std::string();
  const CShape* s = c.GetActiveShape(kKindSlideFace, list);
  // A missing slip surface is shown as an error, while a case without a water level is a normal
  // state shown as なし.
  r.slip = s ? s->GetName() : std::string("Error!");
  const CShape* w = c.GetActiveShape(kKindWaterLevel, list);
  r.water = w ? w->GetName() : std::string("なし");
  return r;
}

std::vector<std::string> CaseGridResultHeaders() {
  const bool si = CUnitFilter::IsEnableSIUnit() != 0;
  const std::string pr = si ? "Pr(kN/m)" : "Pr(tf/m)";
  // The three normal columns come before the three seismic ones; only the force headings change
  // with the unit system.
  return {"常時\nFs", "常時\np.Fs", "常時\n" + pr, "地震時\nFs", "地震時\np.Fs", "地震時\n" + pr};
}

}  // namespace qv
