#pragma once
// CArcCase: a case's repeated-arc state.  Each case window owns one.  It
// keeps which elements of the site's repeated-arc settings the case uses
// (centre ranges, non-passing lines, no-pass strata, passing lines), the
// strata chosen for back-analysis and the embankment stratum, and the
// kind of repeated-arc result it holds (one kind at a time): the search
// key, the result mesh of the last search and the filtered results shown.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/newmark/newmark_arcs.h"
#include "lib/engine/repeat/repeate_key.h"

class CArchive;
class CArcSet;
class CDPoint;
class CShape;
class CCase;
class CRepeatList;
namespace qv::engine {
struct RepeatContext;
}

class CArcCase {
 public:
  // Element kinds whose set state the case keeps.
  enum Kind : int { kCentreRange = 0, kNotLine = 1, kNotStratum = 2, kPassLine = 3 };
  static constexpr int kKindCount = 4;
  // Added to the stored result kind when the repeated-arc block follows.
  static constexpr int kExtension = 0x100;
  // Added too when the crack depth of the soft-ground case follows it (a
  // depth given; files without one read as before).
  static constexpr int kCrackExtension = 0x200;
  // Added too when the tension crack of the search (top, angle, length)
  // follows (a crack placed; files without one read as before).
  static constexpr int kTensionCrackExtension = 0x400;
  // Added too when the Newmark list (yield coefficients of the arcs, its
  // filters and selected arc) follows (files without one read as before).
  static constexpr int kNewmarkExtension = 0x800;
  // First data-file version that keeps the result mesh.
  static constexpr int kMeshVersion = 392;

  // Kind of the repeated-arc result held.
  enum ResultKind : int {
    kNoResult = 0,
    kPlainSearch = 1,
    kTansuiSearch = 2,
    kBackAnalysis = 3,
    kEmbankmentCrack = 4,
    kNewmark = 5,
  };

  CArcCase() = default;
  ~CArcCase();
  // Copies carry their own copy of the mesh; the filtered results are
  // rebuilt for it.
  CArcCase(const CArcCase& o);
  CArcCase& operator=(const CArcCase& o);
  CArcCase(CArcCase&&) noexcept;
  CArcCase& operator=(CArcCase&&) noexcept;

  // Binds the arc case to the site's repeated-arc settings.
  void Init(const CRepeatList* list) { m_pList = list; }
  const CRepeatList* GetRepeatList() const { return m_pList; }

  // ---- set state of the elements ----
  // A new element of the kind was appended to the settings (not set).
  void Add(int kind);
  // The element at index was removed from the settings.
  void Remove(int kind, int index);
  // false for an unknown kind or index.
  bool IsActive(int kind, int index) const;
  // Grows the kind's list as needed; ignored for an unknown kind or a
  // negative index.  Setting a centre range unsets the case's others.
  void SetActive(int kind, int index, bool flag);
  int GetSize(int kind) const;
  // Every element of every kind not set (the lists keep their lengths).
  void ResetStatusFlags();

  // ---- strata ----
  // 1 for a stratum (index into the active terrain's stratum polygons) whose
  // strength is back-analysed, else 0.
  int GetGyaku(int stratum) const;
  void SetGyaku(int stratum, int flag);
  // The embankment stratum of the crack calculation, -1 none.
  int GetWeakSoil() const { return m_nWeakSoil; }
  void SetWeakSoil(int index) { m_nWeakSoil = index < -1 ? -1 : index; }

  // ---- tension crack of the search (m_nCrackKind 1) ----
  // The crack is a straight line from its top on the ground of the active
  // terrain (x m_dCrackX) down m_dCrackLength, leaning m_dCrackAngle
  // degrees from the vertical under the sliding mass.  An arc that meets
  // it ends there; the crack section up to the ground takes the strength
  // m_nCrackStrengthKind (0-5, as the slip-surface strength kinds).
  // The top on the terrain's ground; an invalid point when no crack is
  // placed or the terrain has no ground at its x.
  CDPoint GetCrackTop(const CShape* terrain) const;
  // The bottom; rising: the slope rises to the right (the mass slides to
  // the left, so the bottom leans to the left).
  CDPoint GetCrackBottom(const CShape* terrain, bool rising) const;
  double GetCrackAngle() const { return m_dCrackAngle; }
  double GetCrackLength() const { return m_dCrackLength; }
  // Cracks are switched on and the crack is placed (top x and length).
  bool HasTensionCrack() const;
  // Valid crack geometry: angle 0 up to below 90, length above 0.
  static bool IsCrackGeometryValid(double x, double angle, double length);
  // The slip surface of a searched arc as the search calculated it: with a
  // tension crack the arc meets, the arc from its lower end up to the crack
  // and the crack (its strength kind) up to the ground; otherwise the whole
  // circle (CRepMeshPoint::TransSpSlide).  Null for an arc without result.
  std::unique_ptr<CSpSlideFace> SlipFaceOf(const CRepMeshPoint& arc, const CShape* terrain,
                                           bool rising) const;

  // ---- result summary ----
  int GetResultKind() const { return m_nResultKind; }
  bool IsArcCalcExist() const { return m_nResultKind != kNoResult; }
  // Smallest safety factor and largest required restraint force over the
  // search's calculated arcs, in the normal or the seismic state (-9e32
  // none).  Without a result mesh (older files) the stored summary serves
  // the normal state and the seismic one has none.
  double GetMinFs(bool seismic = false) const;
  double GetMaxPr(bool seismic = false) const;
  void SetResult(int kind, double minFs, double maxPr);
  // Drops the results (mesh, filtered results, summary); settings and key stay.
  void ClearOldResult();

  // ---- repeated-arc results ----
  // The kind of result a search of this case gives, from its flags.
  int CalcKind() const;
  // The mesh of the last search, or null.
  CRepMesh* GetResultMesh() const { return m_pMesh.get(); }
  // Takes the mesh of a finished search as the case's result of the kind:
  // the summary is taken from it and the filtered results are emptied
  // (SerialResult fills them again).  Returns the mesh.
  CRepMesh* SetResultMesh(std::unique_ptr<CRepMesh> mesh, int kind);
  // Fills out with the results that pass the key's filters and display
  // mode, in the order of the trials; returns their number.
  int SerialResult(CRepResultArray* out) const;
  // Remembers which centre range the case has set (for the drawing of the
  // results); -1 none.
  void SetCurRepsetID();
  int GetCurRepsetID() const { return m_nCurRepset; }
  // Child arc sets of a result (impounded-water levels): none here.
  std::vector<CArcSet*>* GetChildReps() const { return nullptr; }
  // Back-analysis over the arcs: the c and φ of every result on its own
  // c – tan φ line for the determined parameter, the deciding arc (the one
  // that needs the most of the determined parameter), the determined pair
  // and every arc's safety factor under it.
  // Needs the search the results came from (results read from a file get
  // it again through CArcSetRadius::RestoreSearchContext; without it the
  // values stay as they were stored).  The determined parameter is c
  // (m_nDetermined 1, for the given φ m_dDetPhi) or φ (0, for the given c
  // m_dDetC).
  void CalcCFai();
  // The arc that decides the case's results: the least safety factor of the
  // search or, for a back-analysis, the least under the determined pair
  // (the deciding arc of CalcCFai); null when there is none.  fs (may be
  // null) gets that safety factor.
  const CRepMeshPoint* DecidingArc(double* fs = nullptr) const;
  // The search a result mesh came from (kept with the results, not stored).
  void SetSearchContext(std::shared_ptr<const qv::engine::RepeatContext> ctx) { m_pContext = std::move(ctx); }
  bool HasSearchContext() const { return m_pContext != nullptr; }
  const qv::engine::RepeatContext* GetSearchContext() const { return m_pContext.get(); }
  // The assumed safety factor of the back-analysis: the key's, else the
  // arc case's, else the case's (-9e32 none).
  double AssumedFs(const CCase* c) const;

  // Converts the stored forces to the unit system in force.
  void ConvertSiUnit();

  void Serialize(CArchive& ar);

  friend bool operator==(const CArcCase& a, const CArcCase& b);

  // ---- fields the arc dialogs read and write ----
  int m_bBackAnalysis = 0;  // a C–φ back-analysis case
  int m_bSoftCrack = 0;     // an embankment-crack case
  int m_bNewmark = 0;       // a repeated-arc Newmark case
  int m_bNewmarkDlg = 0;    // the Newmark dialog is open
  int m_nCrackKind = 0;     // 1: cracks considered
  // The soft-ground case's depth of the deepest crack in the embankment
  // (m; -9e32 not given).
  double m_dCrackDepth = qv::kNoValue;
  int m_nCrackStrengthKind = 4;
  // Tension crack of the search: top x, angle from the vertical (degrees),
  // length (m); see GetCrackTop.
  double m_dCrackX = qv::kNoValue;
  double m_dCrackAngle = 0.0;
  double m_dCrackLength = qv::kNoValue;
  // Slip-surface strength of the arcs: 2 stratum values, 3 stratum values
  // with c = 0, 4 specified values 1, 5 specified values 2.
  int m_nStrengthKind = 2;
  CRepeateKey m_key;
  CRepResultArray m_results;  // the filtered results, into the mesh
  // Back-analysis: determined parameter (1 c, 0 φ), the determined pair,
  // the deciding arc's pair, the least safety factor, the assumed factor.
  int m_nDetermined = 1;
  double m_dDetC = qv::kNoValue, m_dDetPhi = qv::kNoValue, m_dDetTanPhi = qv::kNoValue;
  double m_dDecC = qv::kNoValue, m_dDecPhi = qv::kNoValue;
  double m_dMinFsBack = qv::kNoValue;
  double m_dAssumedFs = qv::kNoValue;
  int m_nPrintIndex = -1;  // the arc to print
  // Which deciding arc the section drawing marks: 0 the least safety
  // factor, 1 the largest restraint force (the printed pictures of the
  // arcs set it; not stored).
  int m_nResultShown = 0;
  // The Newmark list of a repeated-arc Newmark analysis.
  qv::engine::newmark::NewmarkArcList m_newmarkArcs;
  int m_nReserved = 0;  // set to 0 by the back-analysis command

 private:
  void Exchange(CArchive& ar);
  bool HasExtension() const;
  void ExchangeExtension(CArchive& ar);

  const CRepeatList* m_pList = nullptr;
  std::array<std::vector<std::uint8_t>, kKindCount> m_state;
  std::vector<std::uint8_t> m_gyaku;
  int m_nWeakSoil = -1;
  int m_nResultKind = kNoResult;
  double m_dMinFs = qv::kNoValue;
  double m_dMaxPr = qv::kNoValue;
  std::unique_ptr<CRepMesh> m_pMesh;
  int m_nCurRepset = -1;
  std::shared_ptr<const qv::engine::RepeatContext> m_pContext;
};
