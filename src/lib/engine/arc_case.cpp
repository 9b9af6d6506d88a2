/*
 * Holds one case's repeated-arc settings and results, and copies, compares, stores and evaluates
 * them. A finished search enters through SetResultMesh, which takes the summary from the mesh;
 * SerialResult then picks the points to show, and CalcCFai works out the back-analysis on the same
 * points if the search context is set, for DecidingArc to look up. m_results holds raw pointers
 * into the points of m_pMesh, so the list has to be cleared or rebuilt whenever the mesh is
 * replaced. Loading fills a temporary object and moves it in at the end.
 */
#include "lib/engine/arc_case.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/base/archive.h"
#include "lib/base/geometry.h"
#include "lib/engine/repeat/chunk_runner.h"
#include "lib/engine/repeat/repeat_context.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

// Generous bounds: a site has at most a few hundred elements and strata.
constexpr int kMaxElements = 100000;

// The kind indexes the fixed array m_state, so the public methods that take an element kind check
// it here first.
bool ValidKind(int kind) { return kind >= 0 && kind < CArcCase::kKindCount; }

// Stores a count and then one byte per flag. Reading goes into a local vector and accepts only 0
// and 1, so a bad byte throws with its own position and leaves flags unchanged.
void IoFlags(CArchive& ar, std::vector<std::uint8_t>& flags, const char* what) {
  using namespace qv::site;
  if (ar.IsStoring()) {
    WriteCount32(ar, static_cast<int>(flags.size()));
    for (std::uint8_t f : flags) ar << f;
    return;
  }
  const int n = ReadCount32(ar, kMaxElements, 1, what);
  std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
  for (auto& f : v) {
    const std::size_t at = ar.Position();
    ar >> f;
    if (f > 1) throw qv::ArchiveError(std::string("bad flag in ") + what, at);
  }
  flags = std::move(v);
}

}  // namespace

CArcCase::~CArcCase() = default;
// A move hands over the mesh object itself, so the pointers in m_results stay valid; only a copy
// has to rebuild them.
CArcCase::CArcCase(CArcCase&&) noexcept = default;
CArcCase& CArcCase::operator=(CArcCase&&) noexcept = default;

// The members are listed by hand: a new field must be added here too, or copies silently get its
// default. The mesh is duplicated, while the search context is shared between the copies.
CArcCase::CArcCase(const CArcCase& o)
    : m_bBackAnalysis(o.m_bBackAnalysis),
      m_bSoftCrack(o.m_bSoftCrack),
      m_bNewmark(o.m_bNewmark),
      m_bNewmarkDlg(o.m_bNewmarkDlg),
      m_nCrackKind(o.m_nCrackKind),
      m_dCrackDepth(o.m_dCrackDepth),
      m_nCrackStrengthKind(o.m_nCrackStrengthKind),
      m_dCrackX(o.m_dCrackX),
      m_dCrackAngle(o.m_dCrackAngle),
      m_dCrackLength(o.m_dCrackLength),
      m_nStrengthKind(o.m_nStrengthKind),
      m_key(o.m_key),
      m_nDetermined(o.m_nDetermined),
      m_dDetC(o.m_dDetC),
      m_dDetPhi(o.m_dDetPhi),
      m_dDetTanPhi(o.m_dDetTanPhi),
      m_dDecC(o.m_dDecC),
      m_dDecPhi(o.m_dDecPhi),
      m_dMinFsBack(o.m_dMinFsBack),
      m_dAssumedFs(o.m_dAssumedFs),
      m_nPrintIndex(o.m_nPrintIndex),
      m_nResultShown(o.m_nResultShown),
      m_newmarkArcs(o.m_newmarkArcs),
      m_nReserved(o.m_nReserved),
      m_pList(o.m_pList),
      m_state(o.m_state),
      m_gyaku(o.m_gyaku),
      m_nWeakSoil(o.m_nWeakSoil),
      m_nResultKind(o.m_nResultKind),
      m_dMinFs(o.m_dMinFs),
      m_dMaxPr(o.m_dMaxPr),
      m_pMesh(o.m_pMesh ? std::make_unique<CRepMesh>(*o.m_pMesh) : nullptr),
      m_nCurRepset(o.m_nCurRepset),
      m_pContext(o.m_pContext) {
  // The filtered results point into the copy's own mesh.
  if (m_pMesh) {
    m_results.reserve(o.m_results.size());
    // The distance from the start of the source array is the point's index, so a pointer to the
    // fourth point gives 3 and becomes the copy's fourth point. This needs every entry of
    // o.m_results to point into o's current mesh.
    for (const CRepMeshPoint* p : o.m_results)
      if (CRepMeshPoint* q = m_pMesh->GetAt(static_cast<int>(p - o.m_pMesh->m_points.data())))
        m_results.push_back(q);
  }
}

CArcCase& CArcCase::operator=(const CArcCase& o) {
  if (this != &o) {
    // Copying first means that an exception while the mesh is duplicated leaves this object as it
    // was; the move that follows is noexcept.
    CArcCase tmp(o);
    *this = std::move(tmp);
  }
  return *this;
}

// Meshes are compared by content, and two cases without one agree. Display and session state does
// not count: the print index, the shown result, the filtered list, the open dialog, the settings
// pointer and the search context. Lists are compared with their lengths, so {0} and an empty list
// differ although IsActive answers the same for both.
bool operator==(const CArcCase& a, const CArcCase& b) {
  const bool meshEq = (!a.m_pMesh && !b.m_pMesh) ||
                      (a.m_pMesh && b.m_pMesh && a.m_pMesh->m_points == b.m_pMesh->m_points &&
                       a.m_pMesh->m_nodeX == b.m_pMesh->m_nodeX && a.m_pMesh->m_nodeY == b.m_pMesh->m_nodeY &&
                       a.m_pMesh->m_nSelect == b.m_pMesh->m_nSelect);
  return meshEq && a.m_state == b.m_state && a.m_gyaku == b.m_gyaku && a.m_nWeakSoil == b.m_nWeakSoil &&
         a.m_nResultKind == b.m_nResultKind && a.m_dMinFs == b.m_dMinFs && a.m_dMaxPr == b.m_dMaxPr &&
         a.m_bBackAnalysis == b.m_bBackAnalysis && a.m_bSoftCrack == b.m_bSoftCrack &&
         a.m_bNewmark == b.m_bNewmark && a.m_nCrackKind == b.m_nCrackKind &&
         a.m_dCrackDepth == b.m_dCrackDepth && a.m_nCrackStrengthKind == b.m_nCrackStrengthKind &&
         a.m_dCrackX == b.m_dCrackX && a.m_dCrackAngle == b.m_dCrackAngle &&
         a.m_dCrackLength == b.m_dCrackLength && a.m_nStrengthKind == b.m_nStrengthKind &&
         a.m_key == b.m_key && a.m_nDetermined == b.m_nDetermined && a.m_dDetC == b.m_dDetC &&
         a.m_dDetPhi == b.m_dDetPhi && a.m_dDetTanPhi == b.m_dDetTanPhi && a.m_dDecC == b.m_dDecC &&
         a.m_dDecPhi == b.m_dDecPhi && a.m_dMinFsBack == b.m_dMinFsBack && a.m_dAssumedFs == b.m_dAssumedFs &&
         a.m_newmarkArcs == b.m_newmarkArcs;
}

void CArcCase::Add(int kind) {
  if (ValidKind(kind)) m_state[kind].push_back(0);
}

// Later flags move down with their elements: removing index 0 from 0, 1, 0 leaves 1, 0. An index
// past the end needs no work, since such an element already reads as not set.
void CArcCase::Remove(int kind, int index) {
  if (!ValidKind(kind) || index < 0) return;
  auto& v = m_state[kind];
  if (static_cast<std::size_t>(index) < v.size()) v.erase(v.begin() + index);
}

bool CArcCase::IsActive(int kind, int index) const {
  if (!ValidKind(kind) || index < 0) return false;
  const auto& v = m_state[kind];
  return static_cast<std::size_t>(index) < v.size() && v[index] != 0;
}

// Setting index 4 in a list of two grows it to five, with the new entries unset, even when flag is
// false. The upper bound is the one IoFlags passes when it reads a list.
void CArcCase::SetActive(int kind, int index, bool flag) {
  if (!ValidKind(kind) || index < 0 || index >= kMaxElements) return;
  auto& v = m_state[kind];
  if (static_cast<std::size_t>(index) >= v.size()) v.resize(index + 1, 0);
  // A case searches one centre range: setting one unsets the others.
  if (kind == kCentreRange && flag) std::fill(v.begin(), v.end(), 0);
  // Written after the fill, so the chosen centre range survives it. Unsetting a centre range
  // leaves the others alone.
  v[index] = flag ? 1 : 0;
}

int CArcCase::GetSize(int kind) const { return ValidKind(kind) ? static_cast<int>(m_state[kind].size()) : 0; }

// The strata chosen for back-analysis in m_gyaku are kept.
void CArcCase::ResetStatusFlags() {
  for (auto& v : m_state) std::fill(v.begin(), v.end(), 0);
}

int CArcCase::GetGyaku(int stratum) const {
  if (stratum < 0 || static_cast<std::size_t>(stratum) >= m_gyaku.size()) return 0;
  return m_gyaku[stratum];
}

void CArcCase::SetGyaku(int stratum, int flag) {
  if (stratum < 0 || stratum >= kMaxElements) return;
  if (static_cast<std::size_t>(stratum) >= m_gyaku.size()) m_gyaku.resize(stratum + 1, 0);
  // Any non-zero flag becomes 1, because IoFlags accepts nothing above 1 when the list is read
  // back.
  m_gyaku[stratum] = flag ? 1 : 0;
}

// A kind outside ResultKind becomes kNoResult, but the two values are stored all the same.
void CArcCase::SetResult(int kind, double minFs, double maxPr) {
  m_nResultKind = (kind >= kNoResult && kind <= kNewmark) ? kind : kNoResult;
  m_dMinFs = qv::Canonical(minFs);
  m_dMaxPr = qv::Canonical(maxPr);
}

void CArcCase::ClearOldResult() {
  m_nResultKind = kNoResult;
  m_dMinFs = qv::kNoValue;
  m_dMaxPr = qv::kNoValue;
  m_results.clear();
  m_pMesh.reset();
  m_pContext.reset();
  // Both members of the determined pair go, including the given one, so that has to be set again
  // before CalcCFai can find a pair.
  m_dDetC = m_dDetPhi = m_dDetTanPhi = m_dDecC = m_dDecPhi = m_dMinFsBack = qv::kNoValue;
  m_nPrintIndex = -1;
  m_newmarkArcs.Clear();
}

// The order of the tests is the precedence when several flags are set: back-analysis before the
// embankment crack, and that before Newmark.
int CArcCase::CalcKind() const {
  if (m_bBackAnalysis) return kBackAnalysis;
  if (m_bSoftCrack) return kEmbankmentCrack;
  if (m_bNewmark) return kNewmark;
  return kPlainSearch;
}

CRepMesh* CArcCase::SetResultMesh(std::unique_ptr<CRepMesh> mesh, int kind) {
  // The filtered list must be emptied before the old points are moved away, or its pointers would
  // dangle. The context belongs to the old mesh and goes too, so SetSearchContext has to be called
  // after this method.
  m_results.clear();
  m_pContext.reset();
  // The replaced result's array is the next search's to write into.
  if (m_pMesh) KeepResultArray(std::move(m_pMesh->m_points));
  m_pMesh = std::move(mesh);
  // A null mesh counts as no result: the summary and the back-analysis values are cleared as well.
  if (!m_pMesh) {
    ClearOldResult();
    return nullptr;
  }
  const CRepMeshPoint* f = m_pMesh->GetAt(m_pMesh->m_nMinFs);
  const CRepMeshPoint* p = m_pMesh->GetAt(m_pMesh->m_nMaxPr);
  // A mesh given with kNoResult is filed as a plain search, so that IsArcCalcExist reports it.
  SetResult(kind == kNoResult ? kPlainSearch : kind, f ? f->m_dFs : qv::kNoValue,
            p ? p->m_dPr : qv::kNoValue);
  return m_pMesh.get();
}

int CArcCase::SerialResult(CRepResultArray* out) const {
  if (!out) return 0;
  out->clear();
  if (!m_pMesh) return 0;
  RepMeshPoints& pts = m_pMesh->m_points;
  const int mode = m_key.m_nDispMode;
  // Modes 1 to 3 are read as two bits: 1 asks for the least Fs per node, 2 for the largest Pr and
  // 3 for both. With any other mode each point that passes the filter is listed.
  if (mode < 1 || mode > 3) {
    for (CRepMeshPoint& p : pts)
      if (m_key.PassFilter(p)) out->push_back(&p);
    return static_cast<int>(out->size());
  }
  // Per mesh node the least Fs and/or the largest Pr among the arcs that pass.
  int nodes = 0;
  // The node number indexes the tables below, so they need one slot more than the highest number:
  // nodes up to 7 need 8 slots.
  for (const CRepMeshPoint& p : pts) nodes = std::max(nodes, p.m_nNode + 1);
  std::vector<int> bestFs(nodes, -1), bestPr(nodes, -1);
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    const CRepMeshPoint& p = pts[i];
    if (!p.IsValid() || !m_key.PassFilter(p)) continue;
    int& f = bestFs[p.m_nNode];
    // The strict comparison keeps the earlier trial when two are equal.
    if (isvalids(p.m_dFs) && (f < 0 || p.m_dFs < pts[f].m_dFs)) f = i;
    int& r = bestPr[p.m_nNode];
    if (isvalids(p.m_dPr) && (r < 0 || p.m_dPr > pts[r].m_dPr)) r = i;
  }
  // A second pass over the points keeps the order of the trials and lists a point once even if it
  // is best in both respects. A node without a passing point keeps -1, which matches no index.
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    const int node = pts[i].m_nNode;
    if (((mode & 1) && bestFs[node] == i) || ((mode & 2) && bestPr[node] == i)) out->push_back(&pts[i]);
  }
  return static_cast<int>(out->size());
}

// Takes the first centre range that is set. SetActive leaves at most one, but a list read from an
// archive is not checked for that.
void CArcCase::SetCurRepsetID() {
  m_nCurRepset = -1;
  for (int i = 0; i < GetSize(kCentreRange); ++i)
    if (IsActive(kCentreRange, i)) {
      m_nCurRepset = i;
      break;
    }
}

// Covers forces and cohesions only, as safety factors and angles do not depend on the unit system.
// The key's limits are converted together with the points so that both stay in the same unit.
void CArcCase::ConvertSiUnit() {
  const int si = CUnitFilter::m_bSIUnit;
  auto force = [si](double& v) { v = CUnitFilter::ConvertValue(v, qv::quantity::kRestraintForce, si); };
  auto cohesion = [si](double& v) { v = CUnitFilter::ConvertValue(v, qv::quantity::kCohesion, si); };
  force(m_dMaxPr);
  force(m_key.m_dPrLimit);
  cohesion(m_key.m_dC0Limit);
  for (double* v : {&m_dDetC, &m_dDecC}) cohesion(*v);
  if (m_pMesh)
    for (CRepMeshPoint& p : m_pMesh->m_points) {
      force(p.m_dPr);
      force(p.m_dPrE);
      cohesion(p.m_dC0);
      cohesion(p.m_dC);
    }
}

// Layout (docs/data-file.md, "Arc case"): per kind 0-3 the set flags; from
// version 300 the back-analysis flags and the embankment stratum; the result
// summary.
void CArcCase::Exchange(CArchive& ar) {
  using namespace qv::site;
  // The same calls serve reading and writing, so their order is the file format: moving or
  // inserting one without a version test makes existing files unreadable.
  const int ver = QklvGetDocVer();
  for (auto& v : m_state) IoFlags(ar, v, "arc-case element states");
  if (ver >= 300) {
    IoFlags(ar, m_gyaku, "back-analysis strata");
    const std::size_t at = ar.Position();
    IoInt(ar, m_nWeakSoil);
    // -1 is allowed because it stands for no embankment stratum.
    if (ar.IsLoading() && (m_nWeakSoil < -1 || m_nWeakSoil >= kMaxElements))
      throw qv::ArchiveError("bad embankment stratum", at);
  }
  // The result kind carries kExtension when the repeated-arc block follows
  // (settings or results that differ from a new arc case); without it the
  // section is the one of a case that never had repeated-arc settings.
  std::size_t at = ar.Position();
  // These three are decided only when storing. On loading they are false, and the blocks present
  // are known from the bits of the kind that is read.
  const bool depth = ar.IsStoring() && isvalids(m_dCrackDepth);
  const bool tension = ar.IsStoring() && isvalids(m_dCrackX);
  static const qv::engine::newmark::NewmarkArcList kNoList;
  const bool newmark = ar.IsStoring() && !(m_newmarkArcs == kNoList);
  // A plain search (1) with a crack depth is stored as 1 + 0x100 + 0x200 = 0x301. Each of the
  // optional blocks also sets kExtension, which the checks after reading rely on.
  int kind = m_nResultKind |
             (ar.IsStoring() && (HasExtension() || depth || tension || newmark) ? kExtension : 0) |
             (depth ? kCrackExtension : 0) | (tension ? kTensionCrackExtension : 0) |
             (newmark ? kNewmarkExtension : 0);
  IoInt(ar, kind);
  const bool ext = (kind & kExtension) != 0;
  const bool crackExt = (kind & kCrackExtension) != 0;
  const bool tensionExt = (kind & kTensionCrackExtension) != 0;
  const bool newmarkExt = (kind & kNewmarkExtension) != 0;
  // Takes the bits out again, so 0x301 gives back 1; when storing, this leaves the member as it
  // was.
  m_nResultKind = kind & ~(kExtension | kCrackExtension | kTensionCrackExtension | kNewmarkExtension);
  if (ar.IsLoading() && newmarkExt && !ext)
    throw qv::ArchiveError("Newmark list without the repeated-arc block", at);
  if (ar.IsLoading() && crackExt && !ext)
    throw qv::ArchiveError("crack depth without the repeated-arc block", at);
  if (ar.IsLoading() && tensionExt && !ext)
    throw qv::ArchiveError("tension crack without the repeated-arc block", at);
  // Bits that the mask does not know remain in the value and fail this test too, as they make it
  // larger than kNewmark.
  if (ar.IsLoading() && (m_nResultKind < kNoResult || m_nResultKind > kNewmark))
    throw qv::ArchiveError("bad repeated-arc result kind", at);
  IoDouble(ar, m_dMinFs);
  IoDouble(ar, m_dMaxPr);
  // The optional blocks follow in a fixed order: settings and mesh, crack depth, tension crack,
  // Newmark list.
  if (ext) ExchangeExtension(ar);
  if (crackExt) {
    at = ar.Position();
    IoDouble(ar, m_dCrackDepth);
    // The block is written only for a given depth, so a missing value is an error here and not a
    // default.
    if (ar.IsLoading() && (!isvalids(m_dCrackDepth) || m_dCrackDepth < 0 || m_dCrackDepth > 1e6))
      throw qv::ArchiveError("bad crack depth", at);
  }
  if (tensionExt) {
    at = ar.Position();
    IoDouble(ar, m_dCrackX);
    IoDouble(ar, m_dCrackAngle);
    IoDouble(ar, m_dCrackLength);
    if (ar.IsLoading() && !IsCrackGeometryValid(m_dCrackX, m_dCrackAngle, m_dCrackLength))
      throw qv::ArchiveError("bad tension crack", at);
  }
  if (newmarkExt) m_newmarkArcs.Serialize(ar);
}

double CArcCase::GetMinFs(bool seismic) const {
  // Once there is a mesh it alone answers: if it has no deciding point the result is kNoValue,
  // with no return to the stored summary.
  if (!m_pMesh) return seismic ? qv::kNoValue : m_dMinFs;
  const CRepMeshPoint* p = m_pMesh->GetAt(seismic ? m_pMesh->m_nMinFsE : m_pMesh->m_nMinFs);
  return p ? (seismic ? p->m_dFsE : p->m_dFs) : qv::kNoValue;
}

double CArcCase::GetMaxPr(bool seismic) const {
  if (!m_pMesh) return seismic ? qv::kNoValue : m_dMaxPr;
  const CRepMeshPoint* p = m_pMesh->GetAt(seismic ? m_pMesh->m_nMaxPrE : m_pMesh->m_nMaxPr);
  return p ? (seismic ? p->m_dPrE : p->m_dPr) : qv::kNoValue;
}

// An angle of 90 degrees is excluded because the crack would then run level and never go down from
// the ground.
bool CArcCase::IsCrackGeometryValid(double x, double angle, double length) {
  return isvalids(x) && std::fabs(x) < 1e9 && std::isfinite(angle) && angle >= 0.0 && angle < 90.0 &&
         isvalids(length) && length > 0.0 && length < 1e6;
}

bool CArcCase::HasTensionCrack() const {
  return m_nCrackKind == 1 && IsCrackGeometryValid(m_dCrackX, m_dCrackAngle, m_dCrackLength);
}

CDPoint CArcCase::GetCrackTop(const CShape* terrain) const {
  if (!terrain || !isvalids(m_dCrackX)) return {};
  const double y = terrain->GetY(m_dCrackX);
  if (!isvalids(y)) return {};
  return CDPoint(m_dCrackX, y);
}

CDPoint CArcCase::GetCrackBottom(const CShape* terrain, bool rising) const {
  const CDPoint top = GetCrackTop(terrain);
  if (!top.IsValidPoint() || !IsCrackGeometryValid(m_dCrackX, m_dCrackAngle, m_dCrackLength)) return {};
  // The bottom leans under the mass: towards the direction it slides.
  const double a = m_dCrackAngle * M_PI / 180.0;
  // With length 2, angle 30 and a rising slope, dx is -1 and the drop is about 1.73, so a top at
  // (10, 5) gives a bottom at about (9, 3.27).
  const double dx = m_dCrackLength * std::sin(a) * (rising ? -1.0 : 1.0);
  return CDPoint(top.x + dx, top.y - m_dCrackLength * std::cos(a));
}

// Compares with a newly made case, so that untouched settings are stored in the short form. A
// field added to ExchangeExtension must be compared here as well, or a case that differs only in
// that field would lose it on saving. The mesh counts only if the document version can hold it.
bool CArcCase::HasExtension() const {
  static const CArcCase fresh;
  return (m_pMesh && QklvGetDocVer() >= kMeshVersion) || m_bBackAnalysis != fresh.m_bBackAnalysis ||
         m_bSoftCrack != fresh.m_bSoftCrack || m_bNewmark != fresh.m_bNewmark ||
         m_nCrackKind != fresh.m_nCrackKind || m_nCrackStrengthKind != fresh.m_nCrackStrengthKind ||
         m_nStrengthKind != fresh.m_nStrengthKind || !(m_key == fresh.m_key) ||
         m_nDetermined != fresh.m_nDetermined || m_dDetC != fresh.m_dDetC || m_dDetPhi != fresh.m_dDetPhi ||
         m_dDetTanPhi != fresh.m_dDetTanPhi || m_dDecC != fresh.m_dDecC || m_dDecPhi != fresh.m_dDecPhi ||
         m_dMinFsBack != fresh.m_dMinFsBack || m_dAssumedFs != fresh.m_dAssumedFs;
}

void CArcCase::ExchangeExtension(CArchive& ar) {
  using namespace qv::site;
  IoFlag(ar, m_bBackAnalysis, "of the back-analysis case");
  IoFlag(ar, m_bSoftCrack, "of the crack case");
  IoFlag(ar, m_bNewmark, "of the Newmark case");
  IoInt(ar, m_nCrackKind);
  IoInt(ar, m_nCrackStrengthKind);
  std::size_t at = ar.Position();
  IoInt(ar, m_nStrengthKind);
  if (ar.IsLoading() && (m_nStrengthKind < 0 || m_nStrengthKind > 5))
    throw qv::ArchiveError("bad slip-surface strength of an arc case", at);
  IoFlag(ar, m_nDetermined, "of the determined parameter");
  // The order of this list is the order in the file.
  for (double* v : {&m_dDetC, &m_dDetPhi, &m_dDetTanPhi, &m_dDecC, &m_dDecPhi, &m_dMinFsBack, &m_dAssumedFs})
    IoDouble(ar, *v);
  m_key.Serialize(ar);
  // The result mesh from version 392 (older files keep no results).
  int mesh = ar.IsStoring() && m_pMesh && QklvGetDocVer() >= kMeshVersion ? 1 : 0;
  // Below kMeshVersion neither direction touches the flag, so it stays 0 when an older file is
  // loaded and no mesh is looked for.
  if (QklvGetDocVer() >= kMeshVersion) IoFlag(ar, mesh, "of the result mesh");
  if (mesh) {
    if (ar.IsLoading()) m_pMesh = std::make_unique<CRepMesh>();
    m_pMesh->Serialize(ar);
  }
}

void CArcCase::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Exchange(ar);
    return;
  }
  // Read into a fresh object so that a failed read leaves this one as it was.
  CArcCase tmp;
  // The pointer to the settings is not stored, so it is carried over before the final move
  // replaces every member. Other members that are not stored, such as the print index, return to
  // their defaults.
  tmp.m_pList = m_pList;
  tmp.Exchange(ar);
  // These pointers go into tmp's mesh and stay valid after the move, which passes on that same
  // mesh object.
  tmp.SerialResult(&tmp.m_results);
  // The contour and the typical arcs are not stored: the section draws
  // them from the results as the search left them.
  if (tmp.m_pMesh) {
    tmp.m_pMesh->CreateContour(&tmp.m_key);
    tmp.m_pMesh->MovTypicalFromResarray(&tmp.m_key);
  }
  *this = std::move(tmp);
}

double CArcCase::AssumedFs(const CCase* c) const {
  if (isvalids(m_key.m_dAssumedFs)) return m_key.m_dAssumedFs;
  if (isvalids(m_dAssumedFs)) return m_dAssumedFs;
  return c ? qv::Canonical(c->m_dAssumedFs) : qv::kNoValue;
}

const CRepMeshPoint* CArcCase::DecidingArc(double* fs) const {
  // Returns before fs is written, so a caller has to look at the returned pointer before using the
  // value.
  if (!m_pMesh) return nullptr;
  const CRepMeshPoint* found = nullptr;
  double value = qv::kNoValue;
  if (m_bBackAnalysis) {
    // Exact equality works because CalcCFai copies m_dMinFsBack unchanged from one of these
    // points. If several share the value, the first is taken.
    for (const CRepMeshPoint& p : m_pMesh->m_points)
      if (p.IsValid() && isvalids(p.m_dFsBack) && p.m_dFsBack == m_dMinFsBack) {
        found = &p;
        value = p.m_dFsBack;
        break;
      }
  } else if (const CRepMeshPoint* p = m_pMesh->GetAt(m_pMesh->m_nMinFs);
             p && p->IsValid() && isvalids(p->m_dFs)) {
    found = p;
    value = p->m_dFs;
  }
  if (fs) *fs = value;
  return found;
}

// Works in two passes over the arcs. The first finds for each arc the value of the sought
// parameter that brings it to the assumed safety factor, and the arc needing the most fixes the
// determined pair; the second calculates each arc again with that pair.
void CArcCase::CalcCFai() {
  using namespace qv::engine;
  if (!m_pMesh || !m_pContext) return;
  const RepeatSearchInput& in = m_pContext->input;
  const double fa = in.assumedFs;
  const bool cSought = m_nDetermined == 1;
  // With c sought the given value is φ, otherwise it is c. The tangent is needed only in the first
  // case.
  const double given = cSought ? m_dDetPhi : m_dDetC;
  const double givenTan = cSought && isvalids(given) ? std::tan(given * qv::kPi / 180.0) : qv::kNoValue;
  // The arcs on every core: each arc's values go to its own point.
  auto forEachArc = [&](auto body) {
    const long total = m_pMesh->GetSize();
    constexpr long kChunk = 64;
    // The chunks may run at the same time, so a body may write only to the point it is handed. The
    // SliceSet is working space that SliceResultArc fills for the arc in hand.
    RunInChunks<SliceSet>(total, ChunkThreads(0, total, kChunk, 4 * kChunk), kChunk, {},
                          [&](SliceSet& set, long from, long to) {
                            for (long i = from; i < to; ++i) body(*m_pMesh->GetAt(static_cast<int>(i)), set);
                          });
  };
  // Each arc's pair on its own line for the given parameter; the arc that
  // needs the most of the sought one decides.
  forEachArc([&](CRepMeshPoint& p, SliceSet& set) {
    // Old values are cleared before the early return, so an arc that cannot be calculated takes no
    // part in the choice below.
    p.m_dC = p.m_dPhi = p.m_dFsBack = qv::kNoValue;
    if (!isvalids(fa) || !isvalids(given) || !SliceResultArc(in, p, set)) return;
    if (cSought) {
      p.m_dPhi = given;
      p.m_dC = qv::Canonical(CFromTanPhi(set, in.method, fa, givenTan));
    } else {
      p.m_dC = given;
      const double t = TanPhiFromC(set, in.method, fa, given);
      if (isvalids(t)) p.m_dPhi = std::atan(t) * 180.0 / qv::kPi;
    }
  });
  // Runs serially after the parallel pass, so a tie goes to the lower index whatever the order of
  // the threads. Needed cohesions of 3, 8 and 5 make index 1 the deciding one.
  int deciding = -1;
  for (int i = 0; i < m_pMesh->GetSize(); ++i) {
    const CRepMeshPoint& p = *m_pMesh->GetAt(i);
    const double need = cSought ? p.m_dC : p.m_dPhi;
    if (isvalids(need) && (deciding < 0 || need > (cSought ? m_pMesh->GetAt(deciding)->m_dC
                                                           : m_pMesh->GetAt(deciding)->m_dPhi)))
      deciding = i;
  }
  (cSought ? m_dDetC : m_dDetPhi) = qv::kNoValue;  // the given one stays
  m_dDetTanPhi = m_dDecC = m_dDecPhi = m_dMinFsBack = qv::kNoValue;
  // If no arc gave a value, the sought parameter and all that follows from it stay kNoValue, and
  // only the given one remains.
  if (deciding < 0) return;
  const CRepMeshPoint& d = *m_pMesh->GetAt(deciding);
  // The deciding point also holds the given parameter, so assigning both values writes that one
  // back unchanged.
  m_dDecC = m_dDetC = d.m_dC;
  m_dDecPhi = m_dDetPhi = d.m_dPhi;
  m_dDetTanPhi = std::tan(m_dDetPhi * qv::kPi / 180.0);
  // Every arc's safety factor under the determined pair.
  RepeatSearchInput det = in;
  // The pair goes into a copy of the input, because the context is const and may be shared with
  // copies of this case.
  det.slicing.strengths.backC = m_dDetC;
  det.slicing.strengths.backPhiDeg = m_dDetPhi;
  forEachArc([&](CRepMeshPoint& p, SliceSet& set) {
    // An arc that the first pass skipped has no c and keeps kNoValue as its factor, so it cannot
    // become the minimum below.
    if (!isvalids(p.m_dC) || !SliceResultArc(det, p, set)) return;
    p.m_dFsBack = qv::Canonical(ComputeFsOnly(set, det.method, State::kNormal).fs);
  });
  for (const CRepMeshPoint& p : m_pMesh->m_points)
    if (isvalids(p.m_dFsBack) && (!isvalids(m_dMinFsBack) || p.m_dFsBack < m_dMinFsBack))
      m_dMinFsBack = p.m_dFsBack;
}

std::unique_ptr<CSpSlideFace> CArcCase::SlipFaceOf(const CRepMeshPoint& p, const CShape* terrain,
                                                   bool rising) const {
  std::unique_ptr<CSpSlideFace> face = p.TransSpSlide();
  // The whole circle, or null for an arc without a result, is also the answer for the
  // embankment-crack case and when no valid tension crack is switched on.
  if (!face || m_bSoftCrack || !HasTensionCrack()) return face;
  const CDPoint top = GetCrackTop(terrain), bottom = GetCrackBottom(terrain, rising);
  // The crack must start strictly between the two ends of the arc; otherwise the circle stays
  // whole.
  if (!top.IsValidPoint() || !bottom.IsValidPoint() || !(top.x > p.m_dXL && top.x < p.m_dXR)) return face;
  // Where the arc meets the crack below the ground, in its lower half (the
  // search's rule).
  const qv::Circle c{{p.m_dX, p.m_dY}, p.m_dR};
  qv::Pt h[2];
  const int n = qv::IntersectCircleSegment(c, top.ToPt(), bottom.ToPt(), h);
  const qv::Pt* hit = nullptr;
  // Takes the first meeting point below both the circle's centre and the ground. The margin of
  // 1e-9 keeps a touch at the crack's top from counting.
  for (int k = 0; k < n && !hit; ++k)
    if (h[k].y < c.c.y && h[k].y < top.y - 1e-9) hit = &h[k];
  if (!hit) return face;
  // The arc runs from its lower end (the toe side) to the crack: through
  // the point of the circle halfway between them.
  const CDPoint end = rising ? CDPoint(p.m_dXL, p.m_dYL) : CDPoint(p.m_dXR, p.m_dYR);
  // Angles are folded into the range above -360 up to 0 degrees, so a point level with the centre
  // on the left gives -180 and not 180. Points of the lower half then average to one between them:
  // -150 and -60 give -105.
  auto angle = [&](double x, double y) {
    double a = std::atan2(y - c.c.y, x - c.c.x);
    return a > 0 ? a - 2 * M_PI : a;
  };
  const double am = 0.5 * (angle(end.x, end.y) + angle(hit->x, hit->y));
  const CDPoint mid(c.c.x + c.r * std::cos(am), c.c.y + c.r * std::sin(am));
  // A strength kind outside 0 to 5 falls back to 2, the stratum values.
  const std::uint16_t crack = static_cast<std::uint16_t>(
      m_nCrackStrengthKind >= 0 && m_nCrackStrengthKind <= 5 ? m_nCrackStrengthKind : 2);
  auto out = std::make_unique<CSpSlideFace>();
  // Both branches list the points from left to right, so the crack comes last on a rising slope
  // and first otherwise. The crack's strength sits on the left point of its section: on the
  // meeting point when rising, and on the top when not.
  if (rising) {
    out->InsertPoint(0, end, 1, 2, 0);
    out->InsertPoint(1, mid, 0, 2, 0);
    out->InsertPoint(2, CDPoint(hit->x, hit->y), 0, crack, 0);
    out->InsertPoint(3, top, 0, 2, 0);
  } else {
    out->InsertPoint(0, top, 0, crack, 0);
    out->InsertPoint(1, CDPoint(hit->x, hit->y), 1, 2, 0);
    out->InsertPoint(2, mid, 0, 2, 0);
    out->InsertPoint(3, end, 0, 2, 0);
  }
  out->SetName(face->GetName());
  return out;
}
