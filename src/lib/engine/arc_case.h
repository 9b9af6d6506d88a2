#pragma once
// CArcCase: a case's repeated-arc state.  Each case window owns one.  It
// keeps which elements of the site's repeated-arc settings the case uses
// (centre ranges, non-passing lines, no-pass strata, passing lines), the
// strata chosen for back-analysis and the embankment stratum, and the
// summary of the kind of repeated-arc result it holds (one kind at a time).
// The trial arcs and the result mesh come with the repeated-arc search.

#include <array>
#include <cstdint>
#include <vector>

#include "lib/base/sentinel.h"

class CArchive;
class CRepeatList;

class CArcCase {
 public:
  // Element kinds whose set state the case keeps.
  enum Kind : int { kCentreRange = 0, kNotLine = 1, kNotStratum = 2, kPassLine = 3 };
  static constexpr int kKindCount = 4;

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
  // negative index.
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

  // ---- result summary ----
  int GetResultKind() const { return m_nResultKind; }
  bool IsArcCalcExist() const { return m_nResultKind != kNoResult; }
  // Smallest safety factor and largest required restraint force among the
  // results (-9e32 none).
  double GetMinFs() const { return m_dMinFs; }
  double GetMaxPr() const { return m_dMaxPr; }
  void SetResult(int kind, double minFs, double maxPr);
  void ClearOldResult();

  // Converts the stored forces to the unit system in force.
  void ConvertSiUnit();

  void Serialize(CArchive& ar);

  friend bool operator==(const CArcCase& a, const CArcCase& b) {
    return a.m_state == b.m_state && a.m_gyaku == b.m_gyaku && a.m_nWeakSoil == b.m_nWeakSoil &&
           a.m_nResultKind == b.m_nResultKind && a.m_dMinFs == b.m_dMinFs &&
           a.m_dMaxPr == b.m_dMaxPr;
  }

 private:
  void Exchange(CArchive& ar);

  const CRepeatList* m_pList = nullptr;
  std::array<std::vector<std::uint8_t>, kKindCount> m_state;
  std::vector<std::uint8_t> m_gyaku;
  int m_nWeakSoil = -1;
  int m_nResultKind = kNoResult;
  double m_dMinFs = qv::kNoValue;
  double m_dMaxPr = qv::kNoValue;
};
