#pragma once
// CRepMeshPoint: the result of one trial arc of a repeated circular-arc
// search.  Every trial arc of a search gets one, valid or not; an arc that
// could not be calculated keeps its centre and radius, a nonzero status and
// -9e32 in every value.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/engine/slide_draw_obj.h"

class CArchive;
class CSpSlideFace;

// Why a trial arc has no result (0: it has one).
enum RepArcStatus : int {
  kRepArcOk = 0,
  kRepArcNoGeometry = 1,   // no circle exists (radius too small for its pass points)
  kRepArcNoMass = 2,       // the arc does not run below the ground
  kRepArcSeveralRuns = 3,  // the arc cuts the ground more than once
  kRepArcOverhang = 4,     // the arc leaves the ground above its centre
  kRepArcOutside = 5,      // the sliding mass reaches beyond the section
  kRepArcBelowBase = 6,    // the arc dips below the model bottom
  kRepArcNoSoil = 7,       // the mass holds a gap in the strata
  kRepArcNoPass = 8,       // misses an active passing line
  kRepArcNotLine = 9,      // crosses an active non-passing line
  kRepArcNotStratum = 10,  // runs through an active non-passing stratum
  kRepArcNoFs = 11,        // sliced, but the method gives no safety factor
};

class CRepMeshPoint {
 public:
  // Result-value ids (sort and graph keys).
  enum Key : int {
    kKeyShow = 0,
    kKeyX = 1,
    kKeyY = 2,
    kKeyR = 3,
    kKeyFs = 4,
    kKeyPr = 5,
    kKeyDepth = 6,
    kKeyFsE = 7,
    kKeyPrE = 8,
    kKeyC0 = 9,
    kKeyPhi0 = 10,
    kKeyTanPhi0 = 11,
    kKeyC = 12,
    kKeyPhi = 13,
    kKeyFsBack = 15,
    kKeyKh = 16,
    kKeyLength = 17,
    kKeyGradient = 18,
  };

  // The value for a key id; -9e32 for an unknown id or a missing value.
  double GetKeyValue(int id) const;
  // Name of a key id ("" for an unknown one).
  static std::string GetKeyName(int id);

  bool IsValid() const { return m_nStatus == kRepArcOk; }

  // The arc between its two ground points as a drawing object (empty for an
  // arc without a result).
  CSlideDrawObj GetDrawObj() const;
  // The arc as a slip surface to register in the site model: three points
  // on the arc joined as one arc section, the centre and radius set, and
  // the name "R%.3lf" of the radius.  Null for an arc without a result.
  std::unique_ptr<CSpSlideFace> TransSpSlide() const;

  void Serialize(CArchive& ar);
  friend bool operator==(const CRepMeshPoint&, const CRepMeshPoint&) = default;

  int m_nShow = 0;  // display mark: the arc is drawn when nonzero
  double m_dX = qv::kNoValue, m_dY = qv::kNoValue, m_dR = qv::kNoValue;
  double m_dFs = qv::kNoValue, m_dPr = qv::kNoValue;    // normal state
  double m_dFsE = qv::kNoValue, m_dPrE = qv::kNoValue;  // seismic state
  double m_dDepth = qv::kNoValue;                       // deepest point of the arc below the ground
  double m_dKh = qv::kNoValue;                          // seismic coefficient at which the seismic Fs is 1
  double m_dLength = qv::kNoValue;                      // length of the arc under the ground
  double m_dGradient = qv::kNoValue;                    // inclination of the chord between the ends (degrees)
  // Back-analysis: c at φ = 0, φ and tan φ at c = 0, the arc's pair and its
  // safety factor under the determined strength.
  double m_dC0 = qv::kNoValue, m_dPhi0 = qv::kNoValue, m_dTanPhi0 = qv::kNoValue;
  double m_dC = qv::kNoValue, m_dPhi = qv::kNoValue, m_dFsBack = qv::kNoValue;
  // Where the arc meets the ground (left and right end).
  double m_dXL = qv::kNoValue, m_dYL = qv::kNoValue, m_dXR = qv::kNoValue, m_dYR = qv::kNoValue;
  int m_nStatus = kRepArcNoGeometry;
  int m_nNode = 0;    // centre node of the mesh the arc belongs to
  int m_nSerial = 0;  // position in the order of the trials
};

// The allocator of a search's result array.  A search sizing a fresh array
// leaves its new slots unmade (UnmadeResultSlots, on that thread only): the
// worker that calculates an arc writes its slot whole, so a large array is
// first written on every core at once instead of by the caller before the
// search starts.  Everywhere else a slot is value-made as in a plain
// vector.  The record has a trivial copy and destructor (an implicit-
// lifetime type), so the allocated storage already holds its objects.
namespace qv::engine {
inline thread_local bool t_unmadeResultSlots = false;

class UnmadeResultSlots {
 public:
  UnmadeResultSlots() { t_unmadeResultSlots = true; }
  ~UnmadeResultSlots() { t_unmadeResultSlots = false; }
  UnmadeResultSlots(const UnmadeResultSlots&) = delete;
  UnmadeResultSlots& operator=(const UnmadeResultSlots&) = delete;
};

template <class T>
class ResultSlotAllocator : public std::allocator<T> {
 public:
  using value_type = T;
  ResultSlotAllocator() noexcept = default;
  template <class U>
  ResultSlotAllocator(const ResultSlotAllocator<U>&) noexcept {}
  template <class U>
  struct rebind {
    using other = ResultSlotAllocator<U>;
  };
  template <class U>
  void construct(U* p) {
    static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
    if (!t_unmadeResultSlots) ::new (static_cast<void*>(p)) U();
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  friend bool operator==(const ResultSlotAllocator&, const ResultSlotAllocator&) noexcept { return true; }
};
}  // namespace qv::engine

// The results of a search, one per trial arc in the order of the trials.
using RepMeshPoints = std::vector<CRepMeshPoint, qv::engine::ResultSlotAllocator<CRepMeshPoint>>;
