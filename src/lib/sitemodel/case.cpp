/*
 * Keeps one calculation case as flags by shape index, settings, results and a few shapes of its
 * own, and answers queries by looking the flagged indexes up in the CConditionList passed in.
 * Because the case stores indexes and not site shapes, its state lists must follow the site: Add,
 * RemoveShapeState and AdjustDatasize keep the two in step. Reading and writing share one routine,
 * Exchange, whose call order is the record layout, with later fields depending on the document
 * version. The statics are common to all cases and have their own reset, file section and unit
 * conversion. CCaseArray holds borrowed and owned cases side by side.
 */
#include "lib/sitemodel/case.h"

#include <algorithm>

#include "lib/base/archive.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

using qv::site::IoDouble;
using qv::site::IoValue;
using qv::site::IoFlag;
using qv::site::IoInt;
using qv::site::IoString;

// One value for the whole program, not one per case. ResetStatics sets the same starting values
// again, except that this one then depends on the units in force.
double CCase::s_ganmaW = 10.0;
int CCase::s_nu0 = 0;
int CCase::s_quakeKaju = 0;
std::array<double, 6> CCase::s_anchor{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
double CCase::s_galUnit = 980.0;
int CCase::s_kyMinusTo0 = 0;
int CCase::s_bunkenFs = 0;
int CCase::s_bunkenPFs = 0;

// Defaulted here and not in the header, because the unique_ptr members need the complete
// slip-surface and water-level types to destroy what they hold.
CCase::CCase() = default;
CCase::~CCase() = default;

// Written out because the unique_ptr members cannot be copied by default: the three shapes they
// hold are cloned, while m_calcWater stays shared. A field added to the class must be added here
// as well, or copies lose it without notice; assignment, Copy and CCaseArray::AddCopy all depend
// on this list.
CCase::CCase(const CCase& o)
    : m_nInputScreen(o.m_nInputScreen),
      m_nCalcType(o.m_nCalcType),
      m_nTansuiType(o.m_nTansuiType),
      m_nJanbuType(o.m_nJanbuType),
      m_bQuake(o.m_bQuake),
      m_dKh(o.m_dKh),
      m_dPlanFsN(o.m_dPlanFsN),
      m_dPlanFsE(o.m_dPlanFsE),
      m_nFsRelation(o.m_nFsRelation),
      m_dAssumedFs(o.m_dAssumedFs),
      m_dStrengthC(o.m_dStrengthC),
      m_dStrengthPhi(o.m_dStrengthPhi),
      m_dRevC(o.m_dRevC),
      m_dRevTanPhi(o.m_dRevTanPhi),
      m_bTschebWater(o.m_bTschebWater),
      m_dWaterLevel1(o.m_dWaterLevel1),
      m_dWaterLevel2(o.m_dWaterLevel2),
      m_nWaterState(o.m_nWaterState),
      m_dCrownCrack(o.m_dCrownCrack),
      m_dCrownCrack2(o.m_dCrownCrack2),
      m_dCollapseWall(o.m_dCollapseWall),
      m_dCollapseWall2(o.m_dCollapseWall2),
      m_dCollapseAngle(o.m_dCollapseAngle),
      m_dCollapseGammaT(o.m_dCollapseGammaT),
      m_dCollapseGammaSat(o.m_dCollapseGammaSat),
      m_bHeadCrack(o.m_bHeadCrack),
      m_dHeadCrack(o.m_dHeadCrack),
      m_dFillAngle(o.m_dFillAngle),
      m_dFs(o.m_dFs),
      m_dFsE(o.m_dFsE),
      m_dPr(o.m_dPr),
      m_dPrE(o.m_dPrE),
      m_strName(o.m_strName),
      m_state(o.m_state),
      m_repSlide(o.m_repSlide ? std::make_unique<CSpSlideFace>(*o.m_repSlide) : nullptr),
      m_cutSlide(o.m_cutSlide ? std::make_unique<CSpSlideFace>(*o.m_cutSlide) : nullptr),
      m_fitWater(o.m_fitWater ? std::make_unique<CSpWaterLevel>(*o.m_fitWater) : nullptr),
      m_calcWater(o.m_calcWater),
      m_nCFID(o.m_nCFID),
      m_nIsBunbo(o.m_nIsBunbo),
      m_bEnableU(o.m_bEnableU) {}

CCase& CCase::operator=(const CCase& o) {
  if (this != &o) {
    // The copy is made first, so an exception during copying leaves this case unchanged. The swap
    // uses the noexcept move operations and does not come back to this operator.
    CCase tmp(o);
    std::swap(*this, tmp);
  }
  return *this;
}

CCase::CCase(CCase&&) noexcept = default;
CCase& CCase::operator=(CCase&&) noexcept = default;

void CCase::Init(const CConditionList* list) {
  // Emptying the lists first drops the old flags; AdjustDatasize alone would keep those of the
  // indexes that remain. With a null list the states stay empty.
  for (auto& v : m_state) v.resize(0);
  AdjustDatasize(list);
}

// ---- shape state -------------------------------------------------------------

CCase::ShapeStates* CCase::States(int kind) {
  // A kind out of range gives null, which the callers turn into a neutral result: size 0, index
  // -1, false, or no change.
  return (kind >= 0 && kind < kShapeKindCount) ? &m_state[static_cast<std::size_t>(kind)] : nullptr;
}

const CCase::ShapeStates* CCase::States(int kind) const {
  return (kind >= 0 && kind < kShapeKindCount) ? &m_state[static_cast<std::size_t>(kind)] : nullptr;
}

int CCase::GetStateSize(int kind) const {
  auto* s = States(kind);
  return s ? s->size() : 0;
}

int CCase::GetActive(int kind) const {
  auto* s = States(kind);
  return s ? s->FirstActive() : -1;
}

bool CCase::SetActive(int kind, int index, bool exclusive) {
  auto* s = States(kind);
  if (!s || index < 0 || index >= s->size()) return false;
  if (exclusive) s->ClearActive();
  // The entry is read, changed and written back whole, so that its visible flag survives.
  ShapeStates::State e = s->Get(index);
  e.active = 1;
  s->Set(index, e);
  return true;
}

void CCase::SetInActive(int kind, int index) {
  auto* s = States(kind);
  if (!s || index < 0 || index >= s->size()) return;
  ShapeStates::State e = s->Get(index);
  e.active = 0;
  s->Set(index, e);
}

void CCase::SetInActiveAll(int kind) {
  if (auto* s = States(kind)) s->ClearActive();
}

void CCase::SetVisible(bool flag, int kind, int index) {
  auto* s = States(kind);
  if (!s) return;
  // Only -1 stands for the whole kind; another index out of range changes nothing.
  if (index == -1) {
    s->SetAllVisible(flag);
  } else if (index >= 0 && index < s->size()) {
    ShapeStates::State e = s->Get(index);
    e.visible = flag ? 1 : 0;
    s->Set(index, e);
  }
}

bool CCase::IsActive(int kind, int index) const {
  auto* s = States(kind);
  return s && s->Get(index).active;
}

bool CCase::IsVisible(int kind, int index) const {
  auto* s = States(kind);
  return s && s->Get(index).visible;
}

// The case's own shapes come before the site's, so both can be returned even with a null list. The
// repeated surface counts only while no slip surface is active and this is not the input-screen
// case; activating one hides m_repSlide without deleting it. A pointer to either own shape is good
// only as long as the case keeps that shape.
CShape* CCase::GetActiveShape(int kind, const CConditionList* list) const {
  if (kind == kKindSlideFace && m_repSlide && IsRepeatCaseSetting()) return m_repSlide.get();
  if (kind == kKindWaterLevel && m_calcWater) return m_calcWater.get();
  if (!list) return nullptr;
  const int i = GetActive(kind);
  return i < 0 ? nullptr : list->GetShape(kind, i);
}

namespace {

// The shapes of the kind whose state passes `take`, in site order.
template <class Take>
int CollectShapes(const qv::site::ShapeStates* states, int kind, const CConditionList* list, Take take,
                  std::vector<CShape*>& out) {
  int n = 0;
  if (!list || !states) return 0;
  const int count = list->GetShapeSize(kind);
  states->ForEachSet([&](int i, qv::site::ShapeStates::State s) {
    // The state list may be longer than the site's shape list; entries past its end are skipped. A
    // null shape is not counted either, so the result is exactly the number appended to out.
    if (i >= count || !take(s)) return;
    if (CShape* shape = list->GetShape(kind, i)) {
      out.push_back(shape);
      ++n;
    }
  });
  return n;
}

}  // namespace

int CCase::GetShapeList(int kind, const CConditionList* list, std::vector<CShape*>& out) const {
  return CollectShapes(
      States(kind), kind, list, [](ShapeStates::State s) { return s.visible != 0; }, out);
}

int CCase::GetShapeActiveList(int kind, const CConditionList* list, std::vector<CShape*>& out) const {
  return CollectShapes(
      States(kind), kind, list, [](ShapeStates::State s) { return s.active != 0; }, out);
}

void CCase::Add(int kind) {
  if (auto* s = States(kind)) s->resize(s->size() + 1);
}

void CCase::RemoveShapeState(int kind, int index) {
  auto* s = States(kind);
  if (!s || index < 0 || index >= s->size()) return;
  // The shapes entered from a deleted active shape go with it.
  if (s->Get(index).active) {
    // The cut surface comes from terrain and slip surface, the fitted water from terrain and water
    // level, so deleting the active terrain drops both.
    if (kind == kKindTopograph || kind == kKindSlideFace) m_cutSlide.reset();
    if (kind == kKindTopograph || kind == kKindWaterLevel) m_fitWater.reset();
  }
  // Erased last: the active flag above had to be read while index still meant the deleted shape.
  s->erase(index);
}

void CCase::AdjustDatasize(const CConditionList* list) {
  if (!list) return;
  for (int k = 0; k < kShapeKindCount; ++k)
    m_state[static_cast<std::size_t>(k)].resize(list->GetShapeSize(k));
}

void CCase::ResetStatusFlags() {
  // This depends on the boring kind having the highest number; a kind numbered after it would not
  // be reset.
  for (int k = 0; k < kKindBoring; ++k) m_state[static_cast<std::size_t>(k)].ClearAll();
  m_state[kKindBoring].ClearActive();
}

void CCase::SetBoringStatus(const CCase* src) {
  if (!src || src == this) return;
  auto& mine = m_state[kKindBoring];
  const auto& theirs = src->m_state[kKindBoring];
  for (int i = 0; i < mine.size(); ++i) {
    ShapeStates::State e = mine.Get(i);
    // Only visibility is taken, the active flag stays. Borings the source has no entry for become
    // hidden: with 5 here and 3 there, indexes 3 and 4 are hidden.
    e.visible = i < theirs.size() ? theirs.Get(i).visible : 0;
    mine.Set(i, e);
  }
}

// ---- repeated arcs and queries -----------------------------------------------

int CCase::IsRepeatCaseSetting() const {
  if (m_nInputScreen == 1) return 0;
  return GetActive(kKindSlideFace) < 0 ? 1 : 0;
}

void CCase::SetRepSlideFace(const CSpSlideFace* face) {
  m_repSlide = face ? std::make_unique<CSpSlideFace>(*face) : nullptr;
}

void CCase::SetCutSlideFace(std::unique_ptr<CSpSlideFace> face) { m_cutSlide = std::move(face); }

void CCase::SetFitWaterLevel(std::unique_ptr<CSpWaterLevel> water) { m_fitWater = std::move(water); }

// A 0 does not prove that the slope rises to the left: it is also the answer without an active
// terrain, with invalid ends or heights, and for equal heights. Ends at 12 and 20 give 1, at 20
// and 20 give 0.
int CCase::IsRightUpper(const CConditionList* list) const {
  // The engineer's choice stands where the terrain's end heights mislead
  // (a ridge, a valley, a section drawn past the slope).
  if (list != nullptr && list->GetNorimenProperty() == CConditionList::kSlopeRisesRight) return 1;
  if (list != nullptr && list->GetNorimenProperty() == CConditionList::kSlopeRisesLeft) return 0;
  const CShape* t = GetActiveShape(kKindTopograph, list);
  if (!t) return 0;
  const CDPoint l = t->Left(), r = t->Right();
  if (!l.IsValidPoint() || !r.IsValidPoint()) return 0;
  // The heights at the two ends of the line, not its extreme points.
  const double yl = t->GetY(l.x), yr = t->GetY(r.x);
  return (isvalids(yl) && isvalids(yr) && yr > yl) ? 1 : 0;
}

bool CCase::IsIncludeRev(const CConditionList* list) const {
  // Goes through GetActiveShape, so a repeated surface in force is examined like a specified one.
  // The cast of a null result is null as well.
  auto* f = dynamic_cast<const CSpSlideFace*>(GetActiveShape(kKindSlideFace, list));
  if (!f) return false;
  // The sections whose strength the calculation takes.
  for (const std::size_t point : f->StrengthPoints()) {
    const auto t = f->GetStrengthType(static_cast<int>(point));
    if (t == 0 || t == 1) return true;
  }
  return false;
}

// The limit itself belongs to one side only: with an assumed 1.0, fs 1.0 is accepted by choice 0
// and refused by choice 1. A missing value on either side gives 0.
int CCase::IsValidFsArea(double fs) const {
  if (!isvalids(fs) || !isvalids(m_dAssumedFs)) return 0;
  return (m_nFsRelation == 1 ? fs > m_dAssumedFs : fs <= m_dAssumedFs) ? 1 : 0;
}

// Each check runs over all polygons before the next begins, so the lowest failing code is
// reported. If the first polygon lacks c and the second a unit weight, the result is 5, not 6.
int CCase::CheckValidDataSetting2(const CConditionList* list) const {
  auto* t = dynamic_cast<const CSpTopograph*>(GetActiveShape(kKindTopograph, list));
  if (!t) return 2;
  const CShapeArray* polys = t->GetPolyArray();
  if (!polys || polys->GetSize() == 0) return 3;
  // This pass must stay first: it proves that every polygon is a CSpStratum with a property, which
  // the static_casts in the later passes take for granted.
  for (const auto& s : *polys) {
    auto* st = dynamic_cast<const CSpStratum*>(s.get());
    if (!st || !st->GetPropPtr()) return 4;
  }
  for (const auto& s : *polys) {
    auto* st = static_cast<const CSpStratum*>(s.get());
    if (!isvalids(st->GetPropValue(CStratumProp::kGammaT)) ||
        !isvalids(st->GetPropValue(CStratumProp::kGammaSat)))
      return 5;
  }
  for (const auto& s : *polys) {
    auto* st = static_cast<const CSpStratum*>(s.get());
    if (!isvalids(st->GetPropValue(CStratumProp::kC)) || !isvalids(st->GetPropValue(CStratumProp::kPhi)))
      return 6;
  }
  return 0;
}

// A vanished record is only reported as -1; m_nCFID keeps its number, and Exchange still writes
// it.
int CCase::GetCFID(const CConditionList* list) const {
  if (m_nCFID < 0) return -1;
  if (list && !list->GetCF(m_nCFID)) return -1;
  return m_nCFID;
}

// ---- statics -----------------------------------------------------------------

double CCase::GetAnchorCondition(int i) {
  // An index outside 0 to 5 reads as the no-value mark, and SetAnchorCondition ignores it, so
  // neither call signals the mistake.
  return (i >= 0 && i < 6) ? s_anchor[static_cast<std::size_t>(i)] : qv::kNoValue;
}

void CCase::SetAnchorCondition(int i, double v) {
  if (i >= 0 && i < 6) s_anchor[static_cast<std::size_t>(i)] = v;
}

void CCase::ResetStatics() {
  // The unit system must be chosen before this call, since the water weight is set to 10 or 1 by
  // it.
  s_ganmaW = CUnitFilter::IsEnableSIUnit() ? 10.0 : 1.0;
  s_nu0 = 0;
  s_quakeKaju = 0;
  s_anchor.fill(0.0);
  s_galUnit = 980.0;
  s_kyMinusTo0 = 0;
  s_bunkenFs = 0;
  s_bunkenPFs = 0;
}

void CCase::SerializeStatic(CArchive& ar) {
  // Files before version 400 have no such section. Loading one clears both values, so those of the
  // site open before do not linger; storing one writes nothing.
  if (QklvGetDocVer() < 400) {
    if (ar.IsLoading()) s_bunkenFs = s_bunkenPFs = 0;
    return;
  }
  // Read into locals, so that a number outside 0 to 8 throws before either static has changed.
  int fs = s_bunkenFs, pfs = s_bunkenPFs;
  const std::size_t at = ar.Position();
  IoInt(ar, fs);
  IoInt(ar, pfs);
  if (ar.IsLoading()) {
    if (fs < 0 || fs > 8 || pfs < 0 || pfs > 8) throw qv::ArchiveError("bad reference standard", at);
    s_bunkenFs = fs;
    s_bunkenPFs = pfs;
  }
}

// Nothing here records which units the value is in, so the caller sets m_bSIUnit first and calls
// this once for each change of units. The same holds for ConvertSiUnit.
void CCase::ConvertSiUnitStatic() {
  s_ganmaW = CUnitFilter::ConvertValue(s_ganmaW, qv::quantity::kWetWeight, CUnitFilter::m_bSIUnit);
}

void CCase::ConvertSiUnit() {
  const int si = CUnitFilter::m_bSIUnit;
  auto conv = [si](double& v, int q) { v = CUnitFilter::ConvertValue(v, q, si); };
  // Cohesions, restraint forces and unit weights are converted; angles, levels, safety factors and
  // the seismic coefficient are left as they are.
  conv(m_dStrengthC, qv::quantity::kCohesion);
  conv(m_dRevC, qv::quantity::kBackCohesion);
  conv(m_dPr, qv::quantity::kRestraintForce);
  conv(m_dPrE, qv::quantity::kRestraintForce);
  conv(m_dCollapseGammaT, qv::quantity::kWetWeight);
  conv(m_dCollapseGammaSat, qv::quantity::kSaturatedWeight);
}

// ---- file --------------------------------------------------------------------
// Layout: see docs/data-file-sections.md, "Case".

namespace {
// Both limits are allowed values. The check runs after the field has been filled, so a throw
// leaves a half-read case, which Serialize then discards.
void CheckRange(int v, int lo, int hi, const char* what, std::size_t at) {
  if (v < lo || v > hi) throw qv::ArchiveError(std::string("bad ") + what, at);
}
constexpr int kMaxStates = kMaxShapes;
}  // namespace

// The calls below run in file order for both directions, so moving or inserting one shifts
// everything read after it in existing files. A new field needs its own version condition, as the
// 200 and 300 blocks have. A version 250 file stops after the repeated surface, and the fields of
// the 300 block keep their defaults.
void CCase::Exchange(CArchive& ar) {
  const int ver = QklvGetDocVer();
  IoString(ar, m_strName);
  IoFlag(ar, m_nInputScreen, "input-screen mark");
  for (auto& states : m_state) {
    if (ar.IsStoring()) {
      qv::site::WriteCount32(ar, states.size());
      for (const ShapeStates::State& e : states.Dense()) ar << e.active << e.visible;
    } else {
      const int n = qv::site::ReadCount32(ar, kMaxStates, 2, "shape states");
      // The whole list is read and checked before Assign, so the sparse or dense form of m_state
      // is left to ShapeStates.
      std::vector<ShapeStates::State> read(static_cast<std::size_t>(n));
      for (ShapeStates::State& e : read) {
        const std::size_t at = ar.Position();
        ar >> e.active >> e.visible;
        if (e.active > 1 || e.visible > 1) throw qv::ArchiveError("bad shape state", at);
      }
      states.Assign(read);
    }
  }
  // Taken once before three fields: an error in any of them reports the place where the group
  // starts.
  std::size_t at = ar.Position();
  IoInt(ar, m_nCalcType);
  IoInt(ar, m_nTansuiType);
  IoInt(ar, m_nJanbuType);
  if (ar.IsLoading()) {
    CheckRange(m_nCalcType, -1, 9, "calculation type", at);
    CheckRange(m_nTansuiType, -1, 5, "impounded type", at);
    CheckRange(m_nJanbuType, -1, 3, "Janbu type", at);
  }
  IoFlag(ar, m_bQuake, "earthquake flag");
  IoValue(ar, m_dKh, "seismic coefficient");
  IoValue(ar, m_dPlanFsN, "planned safety factor");
  IoValue(ar, m_dPlanFsE, "planned safety factor");
  IoFlag(ar, m_nIsBunbo, "formula flag");
  at = ar.Position();
  IoInt(ar, m_nCFID);
  // Only the range is checked here. Whether the record exists is asked later, by GetCFID with a
  // list.
  if (ar.IsLoading()) CheckRange(m_nCFID, -1, 1 << 30, "C-phi number", at);
  IoDouble(ar, m_dFs);
  IoDouble(ar, m_dFsE);
  IoDouble(ar, m_dPr);
  IoDouble(ar, m_dPrE);
  if (ver >= 200) {
    IoFlag(ar, m_nFsRelation, "stability choice");
    IoValue(ar, m_dAssumedFs, "assumed safety factor");
    IoValue(ar, m_dStrengthC, "strength");
    IoValue(ar, m_dStrengthPhi, "strength");
    IoDouble(ar, m_dRevC);
    IoDouble(ar, m_dRevTanPhi);
    IoFlag(ar, m_bEnableU, "pore-pressure switch");
    // The page-number switch lives as long as the program, like the other
    // print items; the field keeps the record layout and is not applied.
    int pageNum = s_nPrintPageNum;
    IoInt(ar, pageNum);
    // The mark goes ahead of the surface, because a reader must know whether one follows before it
    // reads on.
    int hasRep = m_repSlide ? 1 : 0;
    IoFlag(ar, hasRep, "repeated slip surface");
    if (ar.IsStoring()) {
      if (m_repSlide) m_repSlide->Serialize(ar);
    } else if (hasRep) {
      auto f = std::make_unique<CSpSlideFace>();
      f->Serialize(ar);
      m_repSlide = std::move(f);
    }
  }
  if (ver >= 300) {
    IoFlag(ar, m_bTschebWater, "Tschebotarioff water");
    IoValue(ar, m_dWaterLevel1, "impounded water level");
    IoValue(ar, m_dWaterLevel2, "impounded water level");
    at = ar.Position();
    IoInt(ar, m_nWaterState);
    if (ar.IsLoading()) CheckRange(m_nWaterState, 0, 2, "water state", at);
    for (double* v : {&m_dCrownCrack, &m_dCrownCrack2, &m_dCollapseWall, &m_dCollapseWall2, &m_dCollapseAngle,
                      &m_dCollapseGammaT, &m_dCollapseGammaSat})
      IoValue(ar, *v, "crack and collapse");
    IoFlag(ar, m_bHeadCrack, "head crack");
    IoValue(ar, m_dHeadCrack, "head crack");
    IoValue(ar, m_dFillAngle, "fill angle");
  }
}

void CCase::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Exchange(ar);
    return;
  }
  // Read into a fresh case so that a failed read leaves this one as it was.
  CCase tmp;
  tmp.Exchange(ar);
  // The swap replaces the whole case, not just the fields in the file: the cut surface, the fitted
  // water and the calculation water level are empty after loading, and the first two have to be
  // entered again.
  std::swap(*this, tmp);
}

// ---- CCaseArray --------------------------------------------------------------

CCaseArray::CCaseArray(const CCaseArray& o) {
  // Owned cases are cloned, and the new entry points to its clone. Borrowed ones are shared by
  // both arrays, so the caller's case must outlive the two of them.
  for (const Item& it : o.m_items) {
    if (it.owned) AddCopy(*it.owned);
    else Add(it.ptr);
  }
}

CCaseArray& CCaseArray::operator=(const CCaseArray& o) {
  if (this != &o) {
    CCaseArray tmp(o);
    *this = std::move(tmp);
  }
  return *this;
}

CCase* CCaseArray::GetCase(int i) const {
  return (i >= 0 && i < GetSize()) ? m_items[static_cast<std::size_t>(i)].ptr : nullptr;
}

int CCaseArray::Add(CCase* notOwned) {
  m_items.push_back(Item{notOwned, nullptr});
  return GetSize() - 1;
}

int CCaseArray::AddCopy(const CCase& c) {
  auto p = std::make_unique<CCase>(c);
  // The plain pointer and the owner refer to the same heap object, so the pointer stays right when
  // the vector grows and moves its items.
  CCase* raw = p.get();
  m_items.push_back(Item{raw, std::move(p)});
  return GetSize() - 1;
}

void CCaseArray::RemoveAt(int i) {
  // Removing an owned case destroys it, and pointers got from GetCase for it are then dangling; a
  // borrowed case is only forgotten. Later indexes move down by one.
  if (i >= 0 && i < GetSize()) m_items.erase(m_items.begin() + i);
}

void CCaseArray::RemoveAll() { m_items.clear(); }

// Add accepts a null pointer, so entries without a case are passed over. With duplicate names the
// one added earliest is found.
CCase* CCaseArray::CaseNameToPtr(const std::string& name) const {
  for (const Item& it : m_items)
    if (it.ptr && it.ptr->GetCaseName() == name) return it.ptr;
  return nullptr;
}
