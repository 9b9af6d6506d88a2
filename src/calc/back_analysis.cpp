/*
 * Keeps the back-analysed and adopted C, tan φ and φ in step with the cases ticked for use, and
 * turns them into C-φ records and back. In mode 0 the first ticked case supplies a line in the
 * graph, so a given C yields tan φ and a given tan φ yields C; in mode 1 several cases can be
 * ticked and the pair is tried on copies of them. Attach must come before Init, which sizes the
 * use flags from the session. A case edit runs through back-calculation, field update, graph
 * rebuild and verdict, in that order.
 */
#include "calc/back_analysis.h"

#include <cmath>
#include <cstdio>

#include "calc/case_calculation.h"
#include "calc/specified_calc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

namespace qv {
namespace {

constexpr double kPi = 3.1415926536;

// The fields hold tan φ as a plain ratio and φ in degrees: tan φ = 1 becomes 45 here, and TanOf
// turns 45 back into 1.
double Deg(double tanPhi) { return std::atan(tanPhi) * 180.0 / kPi; }
double TanOf(double deg) { return std::tan(deg / 180.0 * kPi); }

std::string Fmt(const char* f, int n) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, n);
  return buf;
}

// φ for the list and the questions: rounded half up whatever the setting.
std::string PhiText(double phi) {
  // The round type is a setting shared by the whole program, so it is put back before returning;
  // otherwise later texts would lose the user's choice.
  const int saved = CUnitFilter::GetRoundType();
  CUnitFilter::SetRoundType(2);
  const double r = CUnitFilter::RoundUnit2(phi, 10);
  CUnitFilter::SetRoundType(saved);
  return CUnitFilter::ValidValStr(r, 10);
}

std::string PairCaption(const SCF& r) {
  return "  C = " + CUnitFilter::ValidValStr(r.m_dC, 3) + ", φ = " + CUnitFilter::ValidValStr(r.m_dPhi, 10);
}

}  // namespace

int BackAnalysis::s_reverseMode = 0;

// The session is borrowed, not owned. The mode comes from the static so that a new dialog opens in
// the mode of the last one; flags and fields wait for Init.
void BackAnalysis::Attach(SpecifiedCalcSession* session, BackAnalysisHooks hooks, std::string title) {
  m_s = session;
  m_hooks = std::move(hooks);
  m_title = std::move(title);
  m_mode = s_reverseMode;
}

CConditionList* BackAnalysis::List() const { return m_s ? m_s->List() : nullptr; }

void BackAnalysis::Warn(const std::string& text, const std::string& caption) const {
  PromptWarning(text, caption);
}

void BackAnalysis::Modified() const {
  if (m_hooks.setModified) m_hooks.setModified();
}

void BackAnalysis::Init() {
  m_use.assign(static_cast<std::size_t>(m_s ? m_s->Size() : 0), 0);
  m_f = {};
  m_cGiven = 1;
  // With the remembered values emptied, the first real entry in a field counts as a change.
  m_lastRevC = m_lastRevTan = m_lastRevPhi = m_lastAdTan = m_lastAdPhi = kNoValue;
  m_cFromDepthEnabled = m_registerEnabled = false;
  m_verdict = Verdict::Blank;
  m_graph.CreateFromCases(nullptr, List());
}

int BackAnalysis::FirstUsedCase() const {
  for (std::size_t i = 0; i < m_use.size(); ++i)
    if (m_use[i]) return static_cast<int>(i);
  return -1;
}

std::vector<std::uint16_t> BackAnalysis::InSet() const {
  return std::vector<std::uint16_t>(m_use.begin(), m_use.end());
}

// The graph gets every case of the session, with the use flags as a parallel list, so both must
// keep the session's order.
void BackAnalysis::RebuildGraph() {
  if (!m_s) return;
  CCaseArray cases;
  for (int i = 0; i < m_s->Size(); ++i) cases.Add(m_s->Case(i));
  const auto inSet = InSet();
  m_graph.CreateFromCases(&cases, List(), &inSet);
}

void BackAnalysis::SetMode(int mode) {
  m_mode = mode ? 1 : 0;
  s_reverseMode = m_mode;
  // The flags are cleared before UpdateControls runs, so that it finds no used case and disables
  // both buttons.
  std::fill(m_use.begin(), m_use.end(), 0);
  m_f = {};
  if (m_mode == 0) UpdateControls();
  RebuildGraph();
  CheckAdoptedValues();
}

// Does more than enable buttons: with a used case in mode 0 it also refills C from the depth,
// replacing what the fields held, and with no used case it empties all six fields.
void BackAnalysis::UpdateControls() {
  if (FirstUsedCase() >= 0) {
    if (m_mode == 0) ApplyCFromDepth();
    m_cFromDepthEnabled = m_mode == 0;
    m_registerEnabled = true;
  } else {
    m_cFromDepthEnabled = m_registerEnabled = false;
    m_f = {};
  }
}

bool BackAnalysis::SetUse(int i, bool use) {
  if (!m_s || i < 0 || i >= static_cast<int>(m_use.size())) return true;
  CCase* c = m_s->Case(i);
  m_use[i] = use ? 1 : 0;
  if (use) {
    // Written as a negation so that a NaN is refused along with zero and negative values.
    if (!(c->m_dAssumedFs > 0)) {
      Warn("ｹｰｽ \"" + c->GetCaseName() + "\" の仮定安全率が設定されていません。", "");
      m_use[i] = 0;
      return false;
    }
    // Back-calculated before UpdateControls, because ApplyCFromDepth goes on to read the case's
    // m_dRevC and m_dRevTanPhi.
    m_graph.BackCalcCase(c);
    // One line can tie C to tan φ, not several, so ticking a case in mode 0 unticks the others.
    if (m_mode == 0)
      for (std::size_t k = 0; k < m_use.size(); ++k)
        if (static_cast<int>(k) != i) m_use[k] = 0;
  }
  UpdateControls();
  RebuildGraph();
  CheckAdoptedValues();
  return true;
}

void BackAnalysis::ApplyCFromDepth() {
  const int i = FirstUsedCase();
  if (i < 0) return;
  CCase* c = m_s->Case(i);
  // When neither value is positive the case offers no usable line, and C is left empty instead of
  // being taken from the depth.
  if (c->m_dRevC <= 0 && c->m_dRevTanPhi <= 0) {
    m_f.revC = kNoValue;
  } else {
    // C takes the number of the depth h in SI units and a tenth of it otherwise: h = 12.5 gives
    // 12.5 or 1.25 before rounding.
    const double h = m_s->Slices(i)->GetH(List()->GetHMax());
    m_f.revC =
        CUnitFilter::IsEnableSIUnit() ? CUnitFilter::RoundUnit(h, 3) : CUnitFilter::RoundUnit(h / 10, 3);
  }
  RevCLogic(m_f.revC, true);
  m_graph.SetValid(c->m_dRevC, c->m_dRevTanPhi);
  CheckAdoptedValues();
}

// Leaving an empty field empty is no entry; without this test it would still run the whole update.
void BackAnalysis::SetRevC(double v) {
  if (!isvalids(v) && !isvalids(m_f.revC)) return;
  RevCLogic(v, true);
  CheckAdoptedValues();
}

// Stores C, copies it to the adopted C and, in mode 0, derives tan φ and φ from the used case's
// line. Pass userChange as false for a recalculation, so that it neither marks the data modified
// nor makes C the given value.
void BackAnalysis::RevCLogic(double v, bool userChange) {
  m_f.revC = v;
  if (userChange && v != m_lastRevC) {
    m_cGiven = 1;
    Modified();
  }
  m_lastRevC = v;
  m_f.adC = v;
  // In mode 1 no single line links the values, so C is stored and the angle fields stay as
  // entered.
  const int used = m_mode == 0 ? FirstUsedCase() : -1;
  if (used < 0) return;
  CCase* c = m_s->Case(used);
  if (v >= 0) {
    int ok = 1;
    const double t = m_graph.CalcTanPhiFromC(c, c->m_dAssumedFs, v, &ok);
    // A hair below zero is taken as rounding noise and kept: -5e-11 passes, while -0.01 empties
    // the four angle fields.
    if (ok && isvalids(t) && t >= -1e-10) {
      m_f.revTanPhi = m_f.adTanPhi = t;
      m_f.revPhi = m_f.adPhi = Deg(t);
    } else {
      m_f.revTanPhi = m_f.adTanPhi = m_f.revPhi = m_f.adPhi = kNoValue;
    }
    // The derived values are remembered too, so that setting the same φ or tan φ again does not
    // look like a new entry and switch m_cGiven to 0.
    m_lastRevPhi = m_f.revPhi;
    m_lastRevTan = m_f.revTanPhi;
    m_lastAdTan = m_f.adTanPhi;
    m_lastAdPhi = m_f.adPhi;
  } else {
    m_f.revTanPhi = m_f.adTanPhi = m_f.revPhi = m_f.adPhi = kNoValue;
    m_lastRevPhi = m_lastRevTan = m_lastAdPhi = kNoValue;
  }
}

// The counterpart of RevCLogic: a changed tan φ becomes the given value (m_cGiven 0), φ follows by
// conversion, and C comes from the used case's line in mode 0. In mode 1 C is not touched.
void BackAnalysis::SetRevTanPhi(double t) {
  if (!isvalids(t) && !isvalids(m_f.revTanPhi)) return;
  m_f.revTanPhi = t;
  if (t != m_lastRevTan) m_cGiven = 0;
  m_f.adTanPhi = t;
  m_lastRevTan = m_lastAdTan = t;
  const int used = m_mode == 0 ? FirstUsedCase() : -1;
  if (t >= 0) {
    m_f.revPhi = m_f.adPhi = Deg(t);
    m_lastRevPhi = m_lastAdPhi = m_f.revPhi;
    if (used >= 0) FillCFromTanPhi(used, t);
  } else {
    m_f.revPhi = m_f.adPhi = kNoValue;
    if (used >= 0) m_f.revC = m_f.adC = kNoValue;
  }
  CheckAdoptedValues();
}

// The C that goes with tan φ on the first used case's line, or no value when
// the line gives none.
void BackAnalysis::FillCFromTanPhi(int used, double t) {
  CCase* c = m_s->Case(used);
  int ok = 1;
  const double v = m_graph.CalcCFromTanPhi(c, c->m_dAssumedFs, t, &ok);
  // The fields are written directly; going through RevCLogic would derive tan φ again from this C
  // and mark C as the given value.
  m_f.revC = m_f.adC = ok && isvalids(v) && v >= -1e-10 ? v : kNoValue;
  m_lastRevC = m_f.revC;
}

void BackAnalysis::SetRevPhi(double phi) {
  if (!isvalids(phi) && !isvalids(m_f.revPhi)) return;
  m_f.revPhi = phi;
  if (phi != m_lastRevPhi) m_cGiven = 0;
  m_f.adPhi = phi;
  m_lastRevPhi = m_lastAdPhi = phi;
  const int used = m_mode == 0 ? FirstUsedCase() : -1;
  if (phi >= 0) {
    const double t = TanOf(phi);
    m_f.revTanPhi = m_f.adTanPhi = t;
    m_lastRevTan = m_lastAdTan = t;
    if (used >= 0) FillCFromTanPhi(used, t);
  } else {
    m_f.revTanPhi = m_f.adTanPhi = kNoValue;
    if (used >= 0) m_f.revC = m_f.adC = kNoValue;
  }
  CheckAdoptedValues();
}

// Changes the adopted pair alone; the back-analysed fields and the verdict stay. The data counts
// as modified just when the value differs from the last one.
void BackAnalysis::SetAdoptedTanPhi(double t) {
  if (!isvalids(t) && !isvalids(m_f.adTanPhi)) return;
  m_f.adTanPhi = t;
  if (t != m_lastAdTan) Modified();
  m_lastAdTan = t;
  m_f.adPhi = isvalids(t) ? Deg(t) : kNoValue;
}

void BackAnalysis::SetAdoptedPhi(double phi) {
  if (!isvalids(phi) && !isvalids(m_f.adPhi)) return;
  m_f.adPhi = phi;
  if (phi != m_lastAdPhi) Modified();
  m_lastAdPhi = phi;
  m_f.adTanPhi = isvalids(phi) ? TanOf(phi) : kNoValue;
}

void BackAnalysis::SetStability(int i, int choice) {
  if (!m_s || i < 0 || i >= m_s->Size()) return;
  m_s->Case(i)->m_nFsRelation = choice == 1 ? 1 : 0;
  TailAfterCaseEdit(i);
}

void BackAnalysis::SetAssumedFs(int i, double fs) {
  if (!m_s || i < 0 || i >= m_s->Size()) return;
  CCase* c = m_s->Case(i);
  c->m_dAssumedFs = fs;
  if (!(fs > 0)) {
    // The rule of SetUse holds here as well: a case without a positive assumed Fs cannot stay in
    // use.
    m_use[i] = 0;
    if (m_mode == 0) m_f.revC = kNoValue;
    m_graph.SetValid(0, 0);
  }
  TailAfterCaseEdit(i);
}

// The case is back-calculated first, so that the fields and the graph work from its new values. C
// is held fixed and tan φ derived again, even when tan φ was the given value.
void BackAnalysis::TailAfterCaseEdit(int i) {
  m_graph.BackCalcCase(m_s->Case(i));
  if (FirstUsedCase() >= 0) RevCLogic(m_f.revC, false);
  RebuildGraph();
  CheckAdoptedValues();
}

// Tries the pair revC and revPhi on the used cases. While either is empty or negative it returns
// Unchanged and leaves m_verdict alone, so LastVerdict still gives the earlier answer.
Verdict BackAnalysis::CheckAdoptedValues() {
  if (m_mode == 0) return m_verdict = Verdict::Blank;
  const double C = m_f.revC, phi = m_f.revPhi;
  if (!isvalids(C) || !isvalids(phi) || C < 0 || phi < 0) return Verdict::Unchanged;
  // The trial pair goes into copies of the cases only: the site's C-φ
  // records and their numbering are never touched by the check.
  int counted = 0, valid = 0;
  for (int i = 0; m_s && i < m_s->Size(); ++i) {
    if (!m_use[i]) continue;
    CCase copy(*m_s->Case(i));
    copy.m_dStrengthC = C;
    copy.m_dStrengthPhi = phi;
    const CaseCalculation calc(List(), copy, CaseCalculation::OwnSurface{});
    ++counted;
    if (copy.IsValidFsArea(calc.fsN) == 1) ++valid;
  }
  // Every used case must pass: two valid out of three gives Out, and so does having no used case
  // at all.
  return m_verdict = counted > 0 && valid == counted ? Verdict::Ok : Verdict::Out;
}

// ---- C-φ list ----

SCF* BackAnalysis::RecordAt(int row) const {
  // The row counts only records of the session's calculation method, so row 2 may well carry
  // another number; m_nID holds the number itself.
  if (!m_s || !List()) return nullptr;
  return List()->GetCFbyCalcType(m_s->m_nCalcType, m_s->m_nTansuiType, m_s->m_nJanbuType, row);
}

std::vector<CPhiRow> BackAnalysis::CPhiRows() const {
  std::vector<CPhiRow> rows;
  if (!m_s || !List()) return rows;
  const int n = List()->GetCountSameCalcInCFList(m_s->m_nCalcType, m_s->m_nTansuiType, m_s->m_nJanbuType);
  for (int r = 1; r <= n; ++r) {
    const SCF* rec = RecordAt(r);
    if (!rec) continue;
    rows.push_back(
        {rec->m_nID, CUnitFilter::ValidValStr(rec->m_dC, 3), PhiText(rec->m_dPhi), rec->m_strMemo});
  }
  return rows;
}

void BackAnalysis::SetMemo(int row, const std::string& memo) {
  if (SCF* r = RecordAt(row)) r->m_strMemo = memo;
}

int BackAnalysis::Register() {
  if (!m_s || !List()) return 0;
  if (!isvalids(m_f.adC) || !isvalids(m_f.adPhi) || !isvalids(m_f.adTanPhi)) {
    Warn("採用値の欄が未入力です。", m_title);
    return 0;
  }
  Modified();
  SCF rec;
  rec.m_nMode = m_mode;
  // Records which value was given, so that ApplyRecord can enter that one and derive the other.
  rec.m_bCGiven = m_cGiven;
  rec.m_dRevC = m_f.revC;
  rec.m_dC = m_f.adC;
  rec.m_dRevPhi = isvalids(m_f.revTanPhi) ? Deg(m_f.revTanPhi) : kNoValue;
  rec.m_dPhi = Deg(m_f.adTanPhi);
  if (m_s->Size() > 0) {
    const CCase* first = m_s->Case(0);
    rec.m_nCalcType = first->m_nCalcType;
    rec.m_nTansuiType = first->m_nTansuiType;
    rec.m_nJanbuType = first->m_nJanbuType;
  }
  for (int i = 0; i < m_s->Size(); ++i) {
    if (!m_use[i]) continue;
    // The record keeps copies carrying the adopted strength; the session's own cases are changed
    // later, by ApplyRecord.
    CCase copy(*m_s->Case(i));
    copy.m_dStrengthC = rec.m_dC;
    copy.m_dStrengthPhi = rec.m_dPhi;
    rec.m_cases.AddCopy(copy);
  }
  const std::string caption = PairCaption(rec);
  int row = -1;
  // Each record with the same parameters is offered for overwriting. Yes replaces it, and No
  // resumes at the next number: after declining 2, the search starts from 3. When none is left,
  // the record is added with -1 in place of a number.
  for (int n = 1;;) {
    const SCF* same = List()->GetSameParamCF(&rec, n);
    if (!same) {
      row = List()->AddCF(&rec, 2, -1);
      break;
    }
    const int m = same->m_nID;
    const std::string q = Fmt("C,φ番号[%d] は、計算式、逆算に使用したｹｰｽが同じです。\n\n    C,φ番号[", m) +
                          std::to_string(m) + "] : C = " + CUnitFilter::ValidValStr(same->m_dC, 3) +
                          ", φ = " + PhiText(same->m_dPhi) + "\n\n上書きしますか？";
    const int answer = PromptYesNoCancel(q, caption);
    if (answer == IDYES) {
      row = List()->AddCF(&rec, 2, m);
      break;
    }
    if (answer != IDNO) return 0;  // Cancel registers nothing
    n = m + 1;
  }
  if (row < 1) return 0;
  ApplyRecord(row, false);
  CheckAdoptedValues();
  return row;
}

void BackAnalysis::ClickRecord(int row) {
  SCF* rec = RecordAt(row);
  if (!rec) return;
  ApplyRecord(row, true);
  // A record of mode 1 brings back its adopted values only. With these fields empty, the check
  // that follows returns Unchanged and the last verdict stays.
  if (rec->m_nMode == 1) m_f.revC = m_f.revTanPhi = m_f.revPhi = kNoValue;
  CheckAdoptedValues();
  m_registerEnabled = true;
  m_cFromDepthEnabled = m_mode == 0;
}

void BackAnalysis::ApplyRecord(int row, bool backAnalyse) {
  SCF* rec = RecordAt(row);
  if (!rec) return;
  m_mode = rec->m_nMode ? 1 : 0;
  s_reverseMode = m_mode;
  if (rec->m_cases.GetSize() == 0) {
    Warn("この C,φ番号に関連付けられているケースが存在しません。", "Quenvale");
    return;
  }
  bool matched = false;
  for (int i = 0; i < m_s->Size(); ++i) {
    CCase* c = m_s->Case(i);
    // A record's strength belongs to back-analysis cases only; a case whose
    // slip surface has no back-analysed section keeps no C-φ number.
    if (!c->IsIncludeRev(List())) continue;
    // Cases are matched by name, so a renamed case no longer finds its entry and is unticked.
    const CCase* rc = rec->m_cases.CaseNameToPtr(c->GetCaseName());
    if (!rc) {
      m_use[i] = 0;
      continue;
    }
    matched = true;
    // The assumed Fs and the strength must be in the case before it is back-calculated and
    // calculated; RevCLogic below also reads this Fs.
    c->m_dAssumedFs = rc->m_dAssumedFs;
    c->SetCFID(rec->m_nID);
    c->m_dStrengthC = rec->m_dC;
    c->m_dStrengthPhi = rec->m_dPhi;
    if (backAnalyse) m_graph.BackCalcCase(c);
    m_s->CalcCase(i);
    if (m_mode == 1) c->m_nFsRelation = rc->m_nFsRelation;
    m_use[i] = 1;
  }
  if (!matched) return;
  if (m_mode == 0) {
    // Only the given value is entered again, and the line supplies the other, so the pair agrees
    // with the cases as they are now.
    if (rec->m_bCGiven) {
      RevCLogic(CUnitFilter::RoundUnit(rec->m_dRevC, 3), true);
    } else {
      const double t =
          isvalids(rec->m_dRevPhi) ? CUnitFilter::RoundUnit(TanOf(rec->m_dRevPhi), 11) : kNoValue;
      SetRevTanPhi(t);
    }
  }
  // The adopted values come last because the steps above overwrite them with the back-analysed
  // ones.
  m_f.adC = CUnitFilter::RoundUnit(rec->m_dC, 3);
  SetAdoptedTanPhi(isvalids(rec->m_dPhi) ? CUnitFilter::RoundUnit(TanOf(rec->m_dPhi), 11) : kNoValue);
  RebuildGraph();
}

bool BackAnalysis::DeleteRecord(int row) {
  SCF* rec = RecordAt(row);
  if (!rec) return false;
  // Removal goes by number, not by row, so the number is taken while the record still exists.
  const int n = rec->m_nID;
  const int answer = PromptYesNo(Fmt("C,φ番号[%d] を削除しますか？", n), PairCaption(*rec));
  bool removed = false;
  if (answer == IDYES) removed = List()->RemoveCF(n) != nullptr;
  Modified();
  return removed;
}

bool BackAnalysis::RecordHasCases(int row) {
  SCF* rec = RecordAt(row);
  if (!rec) return false;
  if (rec->m_cases.GetSize() == 0) {
    Warn("この C,φ番号に関連付けられているケースがないので計算できません。", "Quenvale");
    return false;
  }
  return true;
}

// Unlike ApplyRecord, this does not match names: each back-analysis case gets the record's
// strength, and the use flags and fields stay as they are.
void BackAnalysis::CalcAllWithRecord(int row) {
  if (!RecordHasCases(row)) return;
  const SCF* rec = RecordAt(row);
  for (int i = 0; i < m_s->Size(); ++i) {
    CCase* c = m_s->Case(i);
    if (!c->IsIncludeRev(List())) continue;
    c->SetCFID(rec->m_nID);
    c->m_dStrengthC = rec->m_dC;
    c->m_dStrengthPhi = rec->m_dPhi;
    m_s->CalcCase(i);
  }
  Modified();
}

void BackAnalysis::CalcSelected(const std::vector<CCase*>& chosen) {
  for (CCase* c : chosen) {
    // A case that is not in this session gives a negative index and is passed over.
    const int i = m_s->IndexOf(c);
    if (i >= 0) m_s->CalcCase(i);
  }
}

}  // namespace qv
