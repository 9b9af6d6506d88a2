/*
 * Cuts the sliding mass of a case into slices and keeps them for result tables, totals and
 * drawing. SetSliceArray checks the case, binds it to the engine and goes on to SliceBound;
 * SetSliceArrayBound enters there with a case already bound. The slices are held twice: m_set has
 * the core's slices, m_slices wraps a copy of each with stratum names and display results, which
 * UpdateResults refreshes by index. Code 0 means sliced. SetRepeatArc has to be called before
 * slicing, because its marks are applied while the slices are made.
 */
#include "lib/engine/slice_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "lib/base/dc.h"
#include "lib/engine/embankment_crack.h"
#include "lib/engine/head_terms.h"
#include "lib/engine/repeat/repeat_search.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/view_inf.h"

using namespace qv::engine;

// Both settings are static, so they apply to all lists at once. The width counts only while
// m_bEnRegDist is nonzero; otherwise SetSliceArray passes 0.0, which selects the default division.
double CSliceList::m_regDist = 1.0;
int CSliceList::m_bEnRegDist = 0;

// Empty for a usable width; exactly kMinSliceWidth passes. NaN and the infinities fail isfinite
// and get a sentence without the value. BindErrorText appends its own advice, so each text has to
// end as a complete sentence.
std::string CSliceList::WidthProblem(double width) {
  if (std::isfinite(width) && width >= kMinSliceWidth) return {};
  char b[320];
  if (std::isfinite(width)) {
    std::snprintf(b, sizeof b, "スライス最大幅 d max = %g m は小さすぎます。%g m 以上にしてください。", width,
                  kMinSliceWidth);
  } else {
    std::snprintf(b, sizeof b, "スライス最大幅 d max が数値ではありません。%g m 以上にしてください。",
                  kMinSliceWidth);
  }
  return b;
}

namespace {

// base is read only for kBelowBase and maxWidth only for kTooManySlices. kOk leaves the switch and
// gives an empty string, as would a status added without a case here, leaving the user a failure
// with no reason.
std::string SliceStatusText(SliceStatus st, double base, double maxWidth) {
  switch (st) {
    case SliceStatus::kTooManySlices: {
      char b[320];
      std::snprintf(b, sizeof b,
                    "スライス最大幅 d max = %g m では、すべり面が %zu 枚を超えるスライスに分かれます。"
                    "[設定]-[スライス最大幅] で幅を大きくしてください。",
                    maxWidth, kMaxSlices);
      return b;
    }
    case SliceStatus::kNoMass:
      return "すべり面が地表面より下を通っていません（すべり面が地形の上にあるか、地形と交わっていません）。";
    case SliceStatus::kSeveralRuns:
      return "すべり面が地表面と何度も交わり、すべる土塊が 2 つ以上に分かれています。";
    case SliceStatus::kOpenArc:
      return "円弧が地表面の下で閉じていません（円弧の両端が地表面と交わっていません）。";
    case SliceStatus::kOutsideSection: return "すべる土塊が地形の左右の端を越えています。";
    case SliceStatus::kBelowBase: {
      char b[160];
      std::snprintf(b, sizeof b, "すべり面がモデルの底面 (Y = %.3f) より下を通っています。", base);
      return b;
    }
    case SliceStatus::kNoSoil: return "すべる土塊の中に地層のない所（地層の間のすき間）があります。";
    case SliceStatus::kBadSurface:
      return "すべり面に計算に使える区間がありません（点の数と座標を確認してください）。";
    case SliceStatus::kOk: break;
  }
  return {};
}

}  // namespace

// ---- CSlice ------------------------------------------------------------------

CDPoint CSlice::TotalJuushin(const CCase*, int) const { return CDPoint(m_core.gx, m_core.gy); }

std::string CSlice::GetTisoName(int i) const {
  return i >= 0 && i < static_cast<int>(m_strata.size()) ? m_strata[i] : std::string();
}

// The display values are copies, so this has to run again after each change of m_core. W joins w
// and q in one figure: w = 120 and q = 10 show as 130.
void CSlice::UpdateResult() {
  const Slice& s = m_core;
  m_result.phi = s.phiDeg;
  m_result.c = s.c;
  m_result.A = s.area;
  m_result.W = s.w + s.q;
  m_result.alpha = s.Angle();
  m_result.l = s.l;
  m_result.T = s.t;
  m_result.N = s.n;
  m_result.U = s.uForce;
  m_result.S = s.s;
  m_result.Se = s.se;
  m_result.fN = s.fN;
  m_result.fE = s.fE;
  m_result.Ne = s.ne;
  m_result.Te = s.te;
  m_nStrengthType = s.strengthType;
}

// ---- CSliceList ----------------------------------------------------------------

CSliceList::CSliceList() = default;
CSliceList::~CSliceList() = default;

// Gives one common strength only if type, c and φ agree exactly over all slices and the type is
// not a stratum's own; otherwise nullptr with kind −1. A crown crack that takes c off some of the
// slices therefore ends the agreement.
SCF* CSliceList::GetInfoSameSlideStrength(int& kind) const {
  kind = -1;
  if (m_set.slices.empty()) return nullptr;
  const qv::engine::Slice& first = m_set.slices.front();
  if (first.strengthType == qv::engine::kStrengthStratum ||
      first.strengthType == qv::engine::kStrengthStratumC0)
    return nullptr;
  for (const auto& s : m_set.slices)
    if (s.strengthType != first.strengthType || s.c != first.c || s.phiDeg != first.phiDeg) return nullptr;
  // Created on first use and owned by the list. The next successful call overwrites the same
  // object, so a caller must not keep the pointer as a snapshot.
  if (!m_sameStrength) m_sameStrength = std::make_unique<SCF>();
  m_sameStrength->m_dC = m_sameStrength->m_dRevC = first.c;
  m_sameStrength->m_dPhi = m_sameStrength->m_dRevPhi = first.phiDeg;
  kind = first.strengthType;
  return m_sameStrength.get();
}

// Clears what a slicing produces. m_repeat is left alone, so marks given by SetRepeatArc survive
// into the slicing that follows. Of m_set only the slices go; its other fields keep old values
// until the next slicing, which is why readers test for an empty slice list first.
void CSliceList::Reset() {
  m_bound.reset();
  m_set.slices.clear();
  m_slices.clear();
  m_materialNames.clear();
  m_crossed.clear();
  m_strReason.clear();
  // A failure before MakeSlices leaves this status standing, so a list without slices does not
  // read as kOk.
  m_status = SliceStatus::kBadSurface;
  m_dF0 = 1.0;
  m_dBackValue = m_dBackSum1 = m_dBackSum2 = qv::kNoValue;
  m_dEndTerm1 = qv::kNoValue;
  m_dEndTerm2 = m_dEndTerm3 = m_dWidthTerm = m_dLengthTerm = m_dEndWeight = m_dEndCoef = 0.0;
  m_bCrack = false;
  m_nCrackFirst = m_nCrackLast = -1;
  m_dRaS = m_dRaSe = m_dRaT = m_dRaTe = {};
  m_dRaX = m_dRaY = {};
  m_ptRa1 = m_ptRa2 = CDPoint();
}

// Even an empty vector has an effect: m_repeat is then non-null, which lets CheckCaseData accept a
// repeated-arc case whose arc has been set.
void CSliceList::SetRepeatArc(std::vector<int> backStrata) {
  m_repeat = std::make_unique<RepeatArcOptions>(RepeatArcOptions{std::move(backStrata)});
}

// Needs m_repeat and m_bound. A slice knows its material, the marks go by stratum polygon, and
// materialStrata translates. With polygon 1 left out for too few points, materials 0 and 1 stand
// for polygons 0 and 2; marks {0, 0, 1} then hit the slices of material 1, not those of a material
// 2.
void CSliceList::MarkBackStrata() {
  const std::vector<int>& marks = m_repeat->backStrata;
  const std::vector<int>& strata = m_bound->materialStrata;
  const StrengthSet& st = m_bound->slicing.strengths;
  for (Slice& s : m_set.slices) {
    if (s.material < 0 || static_cast<std::size_t>(s.material) >= strata.size()) continue;
    const int i = strata[static_cast<std::size_t>(s.material)];
    if (i < 0 || static_cast<std::size_t>(i) >= marks.size() || !marks[static_cast<std::size_t>(i)]) continue;
    // As the repeated-arc search marks them; a section of c = 0 keeps it.
    s.strengthType = s.strengthType == kStrengthStratumC0 ? kStrengthBackC0 : kStrengthBack;
    // c, φ and tanPhi are set together with the type: tanPhi is stored separately in the slice and
    // would otherwise still belong to the stratum's φ.
    s.c = s.strengthType == kStrengthBackC0 ? 0.0 : st.backC;
    s.phiDeg = st.backPhiDeg;
    s.tanPhi = std::tan(st.backPhiDeg * qv::kPi / 180.0);
  }
}

// Not a mere test: the list is sliced anew, and on code 0 it holds the slices ready for use.
int CSliceList::CheckFsCalculatable(const CConditionList* list, const CCase* c) {
  return SetSliceArray(list, c);
}

// The reason goes on a line of its own below the general sentence. Code 1 and unknown codes take
// the default text, which uses neither name nor reason.
std::string CSliceList::CheckMessage(int code, const std::string& name, const std::string& reason) {
  const std::string head = "ｹｰｽ ”" + name + "” ";
  const std::string tail = reason.empty() ? std::string() : "\n" + reason;
  switch (code) {
    case 2: return head + "にはｱｸﾃｨﾌﾞな地形が設定されていません。" + tail;
    case 3: return head + "は地層の認識がされていません。" + tail;
    case 4: return head + "には地層属性が未定義の地層が存在します。" + tail;
    case 5: return head + "には 湿潤重量、飽和重量 が未設定の地層が存在します。" + tail;
    case 6:
      return head +
             "はすべり面強度に地層値が指定されていますが、\nすべり面強度 C、φが未設定の地層が存在します。"
             "\nC、φ値が不明な場合でも仮の値を設定してください。" +
             tail;
    case 7: return head + "はすべり面強度に指定値が指定されていますが、\n指定値が未設定です。" + tail;
    case 8: return head + "はｽﾗｲｽを作成することが出来ません。" + tail;
    default: return "指定すべり計算を開始できません。";
  }
}

namespace {
// Atomic, so that lists slicing on different threads lose no count. Failed attempts count too,
// since the increment comes before the checks; AdoptMovedSlices does not count.
std::atomic<long> g_slicings{0};
}  // namespace

long CSliceList::SlicingCount() { return g_slicings.load(); }

// Returns CheckCaseData's code unchanged when data is missing. A failed binding and a failed
// slicing both give 8, told apart only by m_strReason.
int CSliceList::SetSliceArray(const CConditionList* list, const CCase* c) {
  ++g_slicings;
  Reset();
  // Missing data would otherwise enter the calculation as zeros.
  if (const int code = CheckCaseData(list, c, m_repeat.get(), &m_strReason)) return code;
  std::string err;
  auto bound = BindCase(list, c, m_bEnRegDist ? m_regDist : 0.0, &err);
  if (!bound) {
    m_strReason = BindErrorText(err);
    return 8;
  }
  return SliceBound(c, std::move(*bound));
}

// CheckCaseData is not run here, so the caller answers for the completeness of the bound data;
// only a null case is refused.
int CSliceList::SetSliceArrayBound(const CCase* c, BoundCase bound) {
  ++g_slicings;
  Reset();
  if (!c) return 1;
  return SliceBound(c, std::move(bound));
}

// Order matters. Strengths are marked and the embankment crack cut on m_set before WrapSlices
// copies its slices; m_crossed is sized first because WrapSlices writes to it by material index.
int CSliceList::SliceBound(const CCase* c, BoundCase bound) {
  m_bound = std::make_unique<BoundCase>(std::move(bound));
  m_status = MakeSlices(m_bound->section, m_bound->surface, m_bound->slicing, m_set);
  // The bound case is kept after a failure, and its base and width go into the message; only the
  // slices are dropped.
  if (m_status != SliceStatus::kOk) {
    m_set.slices.clear();
    m_strReason = SliceStatusText(m_status, m_bound->section.Base(), m_bound->slicing.maxWidth);
    return 8;
  }
  m_crossed.assign(m_bound->section.Materials().size(), 0);
  if (m_repeat) MarkBackStrata();
  // The soft-ground crack of the arc, as the search cracked it.
  if (const EmbankmentCrack crack = EmbankmentCrackOf(c); crack.IsSet() && c->IsRepeatCaseSetting()) {
    const std::vector<char> embank = EmbankmentMaterials(m_bound->materialStrata, crack.lowestStratum);
    // The crack may remove slices. Only when it acted and none are left does the slicing fail; a
    // shortened mass goes on as usual.
    if (MarkEmbankmentCrack(m_set, embank, crack.depth) > 0 && m_set.slices.empty()) {
      m_strReason = "すべり面が盛土の亀裂より浅く、すべり土塊が残りません。";
      return 8;
    }
  }
  WrapSlices();
  FillCrackRange(*c);
  return 0;
}

// Needs an earlier slicing for m_bound, whose section and materials stay in force. The moved
// slices come with their strengths as they are: neither the back-analysis marks nor the embankment
// crack is applied again.
int CSliceList::AdoptMovedSlices(const CCase* c, const qv::engine::SliceSet& moved) {
  if (!m_bound || !c) return 8;
  m_set = moved;
  m_slices.clear();
  m_crossed.assign(m_bound->section.Materials().size(), 0);
  WrapSlices();
  FillCrackRange(*c);
  return m_slices.empty() ? 8 : 0;
}

// Appends to m_slices, so the callers clear it beforehand. The strata are looked up on the
// vertical through the slice's middle, and each one met is also marked in m_crossed, from which
// BadValueReason knows whose unit weights matter.
void CSliceList::WrapSlices() {
  // The strata each slice crosses, top down, for the slice tables.
  const auto& ivs = m_bound->section.Intervals();
  const auto& bands = m_bound->section.Bands();
  m_slices.reserve(m_set.slices.size());
  for (const Slice& s : m_set.slices) {
    CSlice cs(s);
    const double xm = 0.5 * (s.x0 + s.x1), ybm = 0.5 * (s.yb0 + s.yb1);
    // A moved slice may stand past the section's ends: no strata there.
    const int at = m_bound->section.IntervalAt(xm);
    const Interval* ivp = at >= 0 ? &ivs[static_cast<std::size_t>(at)] : nullptr;
    for (std::uint32_t k = 0; ivp && k < ivp->bandCount; ++k) {
      const Interval& iv = *ivp;
      const Band& b = bands[iv.firstBand + k];
      // A band starting at or below the slip surface is not crossed. With band tops at 10, 7 and 3
      // and the base at 5, the first two are listed and the third ends the loop. The test for an
      // empty list lets a very thin slice still get a name.
      if (b.top.At(xm - iv.xa) <= ybm && !cs.m_strata.empty()) break;
      if (b.material >= 0 && b.material < static_cast<int>(m_bound->materialNames.size())) {
        cs.m_strata.push_back(m_bound->materialNames[b.material]);
        cs.m_strataMaterial.push_back(b.material);
        m_crossed[static_cast<std::size_t>(b.material)] = 1;
      }
      // The base material's band reaching down to the slip surface is the last one crossed; the
      // 1e-12 absorbs rounding where its bottom lies on the surface itself.
      if (b.material == s.material && b.bottom.At(xm - iv.xa) <= ybm + 1e-12) break;
    }
    // On a full circle all slices count as arc slices; otherwise it depends on the surface piece
    // whose section number the slice carries.
    bool onArc = m_set.isCircle;
    for (const auto& p : m_bound->surface.pieces) onArc = onArc || (p.section == s.piece && p.isArc);
    cs.FillSides(*m_bound, onArc);
    cs.FillParts(*m_bound);
    cs.UpdateResult();
    m_slices.push_back(std::move(cs));
  }
}

// Empty when nothing is bound or the values in use are sound. Slices with specified or
// back-analysed strength mark neither array, so a stratum's bad c or φ is reported only if some
// base takes it. A base of type kStrengthStratumC0 marks friction alone.
std::string CSliceList::BadValueReason() const {
  if (!m_bound) return {};
  // Weights count in every column; strength only at the bases that take
  // the stratum's own (c only where it is not set to 0).
  const std::size_t n = m_bound->section.Materials().size();
  std::vector<char> cohesion(n, 0), friction(n, 0);
  for (const Slice& sl : m_set.slices) {
    if (sl.material < 0 || static_cast<std::size_t>(sl.material) >= n) continue;
    if (sl.strengthType == kStrengthStratum) cohesion[static_cast<std::size_t>(sl.material)] = 1;
    if (sl.strengthType == kStrengthStratum || sl.strengthType == kStrengthStratumC0)
      friction[static_cast<std::size_t>(sl.material)] = 1;
  }
  return UnusableValueReason(*m_bound, m_crossed, cohesion, friction);
}

// Works on m_set and needs slidesLeft to find the head. Both SliceBound and AdoptMovedSlices call
// it after wrapping.
void CSliceList::FillCrackRange(const CCase& c) {
  if (m_slices.empty()) return;
  const int n = GetSize();
  const bool headRight = m_set.slidesLeft;  // the head is uphill
  // Counts slices from the head down. With n = 6 and the mass sliding left, headward(0) is 5, the
  // rightmost slice; sliding right, it is 0.
  auto headward = [&](int k) { return headRight ? n - 1 - k : k; };
  // The crown crack takes the cohesion off the slip surface within its
  // depth below the crown; the core does the same in its calculation
  // (MethodParams::crackZoneDepth), the slices show it.
  const CrackZone zone = CrackZoneOf(m_set, CrownCrackZoneDepth(c));
  // The zone is half open, hi excluded. Slices with specified strength keep their type and lose
  // only c, as no C0 type is assigned for them here.
  for (std::size_t i = zone.lo; i < zone.hi; ++i) {
    Slice& s = m_set.slices[i];
    s.c = 0.0;
    if (s.strengthType == kStrengthBack) s.strengthType = kStrengthBackC0;
    if (s.strengthType == kStrengthStratum) s.strengthType = kStrengthStratumC0;
  }
  // The crack range: the head section of the slip surface (the whole
  // surface when it has one section), under a SHIN-Janbu crack or beside a
  // vertical end section.
  m_bCrack = HasShinJanbuCrack(c) || m_set.crackLeft || m_set.crackRight;
  if (m_bCrack) {
    const int headPiece = m_set.slices[headward(0)].piece;
    // k becomes the number of slices in the head section. For pieces 0,0,1,1,2,2 with the head on
    // the right, k = 2 and the range is slices 4 to 5; with the head on the left it is 0 to 1.
    int k = 0;
    while (k < n && m_set.slices[headward(k)].piece == headPiece) ++k;
    m_nCrackFirst = headRight ? n - k : 0;
    m_nCrackLast = headRight ? n - 1 : k - 1;
  }
  if (!m_bCrack) return;
  // Zeroed here as well as in Reset, because AdoptMovedSlices arrives without a Reset and the sums
  // would add to the earlier ones.
  m_dWidthTerm = m_dLengthTerm = m_dEndWeight = 0.0;
  for (int i = m_nCrackFirst; i <= m_nCrackLast; ++i) {
    const Slice& s = m_set.slices[i];
    m_dWidthTerm += s.b;
    m_dLengthTerm += s.l;
    m_dEndWeight += s.w + s.q;
  }
  UpdateResults();
}

// Pairs the two lists by index, so m_set.slices must hold at least as many slices as m_slices, in
// the same order. Stratum names are not looked up again.
void CSliceList::UpdateResults() {
  for (std::size_t i = 0; i < m_slices.size(); ++i) {
    m_slices[i].Core() = m_set.slices[i];
    m_slices[i].UpdateResult();
  }
}

// Null for an index out of range. The pointer refers into m_slices and dies with the next slicing
// or adoption.
CSlice* CSliceList::GetSlicePtr(int i) { return i >= 0 && i < GetSize() ? &m_slices[i] : nullptr; }
const CSlice* CSliceList::GetSlicePtr(int i) const {
  return i >= 0 && i < GetSize() ? &m_slices[i] : nullptr;
}

// The totals are summed afresh from m_set at each call, so they follow changes to the core slices
// without any refresh; a caller in a loop should keep the value.
double CSliceList::GetTotalL() const { return Sum(m_set).l; }
double CSliceList::GetTotalA() const { return Sum(m_set).a; }
double CSliceList::GetTotalT() const { return Sum(m_set).t; }
double CSliceList::GetTotalTTe() const { return Sum(m_set).tte; }
double CSliceList::GetTotalS() const { return Sum(m_set).s; }
double CSliceList::GetTotalSe() const { return Sum(m_set).se; }
double CSliceList::GetTotalN() const { return Sum(m_set).n; }
double CSliceList::GetTotalNNe() const { return Sum(m_set).nne; }
double CSliceList::GetTotalU() const { return Sum(m_set).u; }

double CSliceList::GetTotalWidth() const {
  return m_set.slices.empty() ? 0.0 : m_set.slices.back().x1 - m_set.slices.front().x0;
}

// The height of the whole mass from its highest ground point to its lowest base point, not the
// depth at one place; GetH gives depths.
double CSliceList::GetTotalHight() const {
  double xMin, yMax, xMax, yMin;
  GetRect(&xMin, &yMax, &xMax, &yMin);
  return m_set.slices.empty() ? 0.0 : yMax - yMin;
}

// An empty list leaves all four at kNoValue. Only slice corners are looked at, so the lowest point
// of an arc between two slice edges is not included.
void CSliceList::GetRect(double* xMin, double* yMax, double* xMax, double* yMin) const {
  *xMin = *yMax = *xMax = *yMin = qv::kNoValue;
  if (m_set.slices.empty()) return;
  *xMin = m_set.slices.front().x0;
  *xMax = m_set.slices.back().x1;
  double hi = -1e300, lo = 1e300;
  for (const Slice& s : m_set.slices) {
    hi = std::max({hi, s.yt0, s.yt1});
    lo = std::min({lo, s.yb0, s.yb1});
  }
  *yMax = hi;
  *yMin = lo;
}

// Outputs are written only on success. The values are the slice's current ones, after
// back-analysis marks and crack reductions.
bool CSliceList::GetCF(int i, double* c, double* phi) const {
  if (i < 0 || i >= GetSize()) return false;
  *c = m_set.slices[i].c;
  *phi = m_set.slices[i].phiDeg;
  return true;
}

// Distinct pairs in order of first appearance, c as x and φ as y: slices (10, 20), (0, 20), (10,
// 20) give two entries.
void CSliceList::GetCFaiKindList(Point2DArray& out) const {
  out.clear();
  for (const Slice& s : m_set.slices) {
    const qv::Pt p{s.c, s.phiDeg};
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
}

// sectionCount outlives a Reset, hence the test for slices.
int CSliceList::GetKukanSize() const { return m_set.slices.empty() ? 0 : m_set.sectionCount; }

// Sections are found by the piece number of the slices, so one without slices gives false and −1
// for both indices. start and end lie on the slip surface. For a straight section isArc is false
// and arc keeps what the caller passed in.
bool CSliceList::GetKukanInfo(int k, int& first, int& last, CDPoint& start, CDPoint& end, bool& isArc,
                              CArc& arc) const {
  first = last = -1;
  for (int i = 0; i < GetSize(); ++i) {
    if (m_set.slices[i].piece != k) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return false;
  const Slice& a = m_set.slices[first];
  const Slice& b = m_set.slices[last];
  start = CDPoint(a.x0, a.yb0);
  end = CDPoint(b.x1, b.yb1);
  isArc = false;
  double cx = 0, cy = 0, r = 0;
  if (m_set.isCircle) {
    isArc = true;
    cx = m_set.circle.c.x;
    cy = m_set.circle.c.y;
    r = m_set.circle.r;
  } else if (m_bound) {
    for (const auto& p : m_bound->surface.pieces) {
      if (p.section == k && p.isArc) {
        isArc = true;
        cx = p.cx;
        cy = p.cy;
        r = p.r;
      }
    }
  }
  if (isArc) {
    // Angles are in radians from −π to π. Centre (0, 0) with ends (−3, −4) and (3, −4) gives about
    // −2.21 and −0.93, so the last argument is true.
    const double a0 = std::atan2(start.y - cy, start.x - cx), a1 = std::atan2(end.y - cy, end.x - cx);
    arc = CArc(CDPoint(cx, cy), r, a0, a1, a1 > a0);
  }
  return true;
}

// raFactors holds 1 for straight sections, but here they give kNoValue, so a caller can tell "no
// arc" from a factor of 1. A surface bound as a single arc has no factors and gives kNoValue too.
double CSliceList::GetKukanRa(int k) const {
  if (!m_bound || k < 0 || k >= static_cast<int>(m_bound->raFactors.size())) return qv::kNoValue;
  bool isArc = false;
  for (const auto& p : m_bound->surface.pieces)
    if (p.section == k) isArc = p.isArc;
  return isArc ? m_bound->raFactors[k] : qv::kNoValue;
}

// True where a new section begins: pieces 0,0,1 give true, false, true.
bool CSliceList::IsGroupHead(int i) const {
  if (i < 0 || i >= GetSize()) return false;
  return i == 0 || m_set.slices[i].piece != m_set.slices[i - 1].piece;
}

// Nonzero hMax gives the greatest vertical depth at a slice edge, zero the mean depth, trapezoid
// area over width. One slice 2 wide with depths 0 and 4 has maximum 4 and mean 2.
double CSliceList::GetH(int hMax) const {
  if (m_set.slices.empty()) return qv::kNoValue;
  double mx = 0, area = 0, width = 0;
  for (const Slice& s : m_set.slices) {
    mx = std::max({mx, s.yt0 - s.yb0, s.yt1 - s.yb1});
    area += 0.5 * ((s.yt0 - s.yb0) + (s.yt1 - s.yb1)) * s.b;
    width += s.b;
  }
  return hMax ? mx : (width > 0 ? area / width : 0.0);
}

// The four outputs are left untouched when false is returned.
bool CSliceList::GetCrackCoordinates(double* x1, double* y1, double* x2, double* y2) const {
  if (!m_bCrack || m_set.slices.empty()) return false;
  const Slice& s = m_set.crackRight ? m_set.slices.back() : m_set.slices.front();
  const double x = m_set.crackRight ? s.x1 : s.x0;
  *x1 = x;
  *y1 = m_set.crackRight ? s.yt1 : s.yt0;
  *x2 = x;
  *y2 = m_set.crackRight ? s.yb1 : s.yb0;
  return true;
}

CSlideDrawObj CSliceList::GetSlideShape() const {
  if (!m_bound || m_set.slices.empty()) return CSlideDrawObj();
  return CSlideDrawObj(m_bound->surface, m_set);
}

// Outlines are drawn for all slices; without show nothing else is. The indices of show are fixed
// choices of value, so changing one here changes what a caller's setting displays.
void CSliceList::Draw(qv::DC* dc, ViewInf* vi, const SHOWINFO* show) const {
  if (!dc || !vi) return;
  for (const Slice& s : m_set.slices) {
    const qv::Point p[4] = {vi->LPtoDP(s.x0, s.yb0), vi->LPtoDP(s.x0, s.yt0), vi->LPtoDP(s.x1, s.yt1),
                            vi->LPtoDP(s.x1, s.yb1)};
    // Four points leave the outline open at the slip surface; the line from p[3] to p[0] closes it
    // along the base.
    dc->Polyline(std::span<const qv::Point>(p, 4));
    dc->MoveTo(p[3]);
    dc->LineTo(p[0]);
  }
  if (!show) return;
  // The values, one line each, stacked upwards from the top of the slice.
  // Slices are often narrower than their values: a block that would cover
  // one drawn before it is lifted by whole blocks until it is clear.
  // The labels' own size, as the section's other labels: the font left
  // selected by whatever drew before may be a page heading's, or sized in
  // another mapping.
  qv::Font font;
  font.height = static_cast<int>(std::lround(12 * vi->GetFontMultiple()));
  const qv::Font oldFont = dc->SelectFont(font);
  // With bottom alignment a text stands on its point, so stepping the point up by lineH stacks
  // lines without overlap.
  const unsigned oldAlign = dc->SetTextAlign(qv::kTaCenter | qv::kTaBottom);
  const qv::BkMode oldBk = dc->SetBkMode(qv::BkMode::Transparent);
  const int lineH = std::max(1, dc->GetTextMetrics().height);
  const int up = vi->m_bPrint ? 1 : -1;  // device direction of "upwards"
  std::vector<qv::Rect> placed;
  char buf[64];
  for (int i = 0; i < GetSize(); ++i) {
    const Slice& s = m_set.slices[i];
    std::vector<std::string> lines;
    auto add = [&](const char* fmt, double v) {
      std::snprintf(buf, sizeof buf, fmt, v);
      lines.emplace_back(buf);
    };
    if ((*show)[4]) add("%.0f", i + 1.0);
    if ((*show)[1]) add("A=%.2f", s.area);
    // Mean unit weight from w alone, without the q that W includes; an area of zero shows 0
    // instead of dividing.
    if ((*show)[2]) add("γ=%.2f", s.area > 0 ? s.w / s.area : 0.0);
    if ((*show)[3]) add("W=%.2f", s.w + s.q);
    if ((*show)[5]) add("α=%.1f", s.Angle() * 180.0 / qv::kPi);
    if ((*show)[6]) add("C=%.2f", s.c);
    if ((*show)[7]) add("φ=%.1f", s.phiDeg);
    if ((*show)[9]) add("L=%.2f", s.l);
    if ((*show)[10]) add("U=%.2f", s.uForce);
    if ((*show)[11]) {
      std::snprintf(buf, sizeof buf, "(%.2f,%.2f)", 0.5 * (s.x0 + s.x1), 0.5 * (s.yb0 + s.yb1));
      lines.emplace_back(buf);
    }
    qv::Point top = vi->LPtoDP(0.5 * (s.x0 + s.x1), std::max(s.yt0, s.yt1));
    if (!lines.empty()) {
      int width = 0;
      for (const std::string& l : lines) width = std::max(width, dc->GetTextExtent(l).cx);
      const int height = lineH * static_cast<int>(lines.size());
      const int gap = std::max(1, lineH / 4);
      auto blockAt = [&](int y) {
        // y is the baseline end of the block's lowest line; the block runs
        // `height` upwards from it.
        const int y2 = y + up * height;
        // Odd widths are split so that no pixel is lost: 7 gives 3 to the left and 4 to the right,
        // plus the gap on both sides.
        return qv::Rect{top.x - width / 2 - gap, std::min(y, y2), top.x + (width + 1) / 2 + gap,
                        std::max(y, y2)};
      };
      auto clear = [&](const qv::Rect& r) {
        for (const qv::Rect& o : placed)
          if (!qv::Intersect(r, o).IsEmpty()) return false;
        return true;
      };
      // Bounded: at most one lift per block drawn before it.
      for (std::size_t lift = 0; lift <= placed.size() && !clear(blockAt(top.y)); ++lift)
        top.y += up * (height + gap);
      // Recorded at its final place, before the drawing loop moves top. With lineH 12 and two
      // lines, height is 24 and gap 3, so each lift was 27 units.
      placed.push_back(blockAt(top.y));
    }
    // Drawn from the last line to the first because the stack grows upwards; read from the top,
    // the values then keep the order in which they were added.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      dc->TextOut(top, *it);
      top.y += up * lineH;
    }
    if ((*show)[8]) {
      const qv::Point g = vi->LPtoDP(s.gx, s.gy);
      dc->Ellipse(qv::Rect{g.x - 2, g.y - 2, g.x + 3, g.y + 3});
    }
  }
  // The caller's background mode, alignment and font are put back; an early return added above
  // would have to do the same.
  dc->SetBkMode(oldBk);
  dc->SetTextAlign(oldAlign);
  dc->SelectFont(oldFont);
}
