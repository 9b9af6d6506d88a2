#pragma once
// The data of a Newmark sliding-displacement analysis, as the dialogs edit
// it, the data file keeps it and the report prints it: the named
// acceleration records with their result series, the three switches
// (residual strength, moved arc, lifted slices), the print settings, the
// kind (15 repeated arcs, 18 the specified arc–straight–arc surface) with
// the values of each kind (the arc the repeated-arc kind ran on, the three
// R/a calculation bases).  wx-free; the analysis is newmark_analysis.h.

#include <array>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/engine/newmark/accelerogram.h"
#include "lib/engine/newmark/rigid_block.h"

class CArchive;
class CConditionList;
class CStratumProp;

// A yield seismic coefficient that does not exist is kept as exactly this
// value in the results (the reports print it as a dash).
inline constexpr double kNewmarkNoKy = 100.0;

// One time step of a result series.
class DatNewmark {
 public:
  DatNewmark() = default;
  explicit DatNewmark(const qv::engine::newmark::DatNewmark& d) : m(d) {}

  double GetTime() const { return m.time; }
  double GetHorizontal() const { return m.kh; }  // seismic coefficient of the record
  double GetAcc() const { return m.acc; }        // θ̈ (rad/s²); R/a kind: ẍ (m/s²)
  double GetVel() const { return m.vel; }
  double GetRot() const { return m.rot; }  // θ (rad); R/a kind: x (m)
  // Displacement along the slip surface: θ·R (R/a kind: radius 1, x).
  double GetDisplacement(double radius) const { return m.rot * radius; }
  double GetNowKy() const { return m.ky; }  // kNewmarkNoKy when there is none
  double GetNowMdk() const { return m.mdk; }
  double GetNowMrk() const { return m.mrk; }
  // true: the moment of inertia J (R/a kind: the equivalent mass).
  double GetNowJ(bool) const { return m.j; }

  qv::engine::newmark::DatNewmark m;
  friend bool operator==(const DatNewmark&, const DatNewmark&) = default;
};

// The result series of one record.
class DatNewmarkArray {
 public:
  int GetSize() const { return static_cast<int>(steps.size()); }
  bool empty() const { return steps.empty(); }
  const DatNewmark* GetResult(int i) const {
    return i >= 0 && i < GetSize() ? &steps[static_cast<std::size_t>(i)] : nullptr;
  }
  const DatNewmark* GetFirst() const { return GetResult(0); }
  const DatNewmark* GetLast() const { return GetResult(GetSize() - 1); }

  std::vector<DatNewmark> steps;
  friend bool operator==(const DatNewmarkArray&, const DatNewmarkArray&) = default;
};

// The circle of a repeated-arc calculation (the selected arc).
struct DatNewmarkCont {
  double x = qv::kNoValue, y = qv::kNoValue, r = qv::kNoValue;
  double GetRadius() const { return r; }
  friend bool operator==(const DatNewmarkCont&, const DatNewmarkCont&) = default;
};

// A named acceleration record with its result series (empty: not
// calculated).
struct NewmarkRecord {
  std::string name;
  std::vector<double> t;  // s, strictly increasing
  std::vector<double> a;  // gal
  DatNewmarkArray result;

  qv::engine::newmark::Accelerogram Record() const { return {name, t, a}; }
  friend bool operator==(const NewmarkRecord&, const NewmarkRecord&) = default;
};

// One section of the arc–straight–arc surface in the R/a kind (0 first
// arc, 1 straight line, 2 second arc).  V1..V5 in this order.
class CNewmarkRA_CalcBase {
 public:
  double m_dR = 0.0;       // V1: the arc's radius (line: 0)
  double m_dA = 0.0;       // V2: a, the lever of the arc's motion (line: 0)
  double m_dRa = 1.0;      // V3: R/a (1 on the line)
  double m_dDrive = 0.0;   // V4: driving force of the section (ΣT + kh-free part)
  double m_dResist = 0.0;  // V5: resisting force of the section (ΣS)
  double m_dJ = 0.0;       // an arc's moment of inertia about its centre
  double m_dMass = 0.0;    // the section's mass (W/g)

  // The arc's values are usable: R > 0 and a > 0 (the report divides by a).
  bool IsCalcParamData() const { return m_dR > 0.0 && m_dA > 0.0; }
  // true: J; false: the mass.
  double GetMoment(bool inertia) const { return inertia ? m_dJ : m_dMass; }
  friend bool operator==(const CNewmarkRA_CalcBase&, const CNewmarkRA_CalcBase&) = default;
};

// The twelve words of the report's print settings: 0..9 sections on when
// nonzero, 10 print the case name, 11 the state printed (1 after the
// displacement).
struct PrintNewmarkSet {
  static constexpr int kWords = 12;
  static constexpr int kArcListWord = 3;  // the list of the searched arcs
  std::array<int, kWords> words{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  // Something is printed: a section word is on.
  bool IsPrint() const;
  // Whether word i means anything for the kind: the specified surface
  // (R/a kind) searched no arcs, so it has no arc list to print.
  static bool Applies(int i, bool arcsKind) { return i != kArcListWord || arcsKind; }
  // A section word that applies to the kind is on.
  bool IsPrintFor(bool arcsKind) const;
  int& operator[](int i) { return words[static_cast<std::size_t>(i)]; }
  int operator[](int i) const { return words[static_cast<std::size_t>(i)]; }
  friend bool operator==(const PrintNewmarkSet&, const PrintNewmarkSet&) = default;
};

// Peak and residual strengths of a stratum: qv::engine::newmark::StratumStrength
// (lib/engine/newmark/strength.h).

// One row of the dialog's strength grid: a property record and its four
// strengths as given (-9e32: not given, the stratum's own value is used).
struct NewmarkStrengthRow {
  int prop = -1;
  std::string name, soil;
  double peakC = qv::kNoValue, peakPhi = qv::kNoValue, resC = qv::kNoValue, resPhi = qv::kNoValue;
  friend bool operator==(const NewmarkStrengthRow&, const NewmarkStrengthRow&) = default;
};
std::vector<NewmarkStrengthRow> ReadStrengthGrid(const CConditionList& list);
// Writes the rows into the property records (11..14); "" when done, else
// a message naming the stratum and value at fault (nothing written then).
// changed (may be null) is set when a record changed.
std::string WriteStrengthGrid(CConditionList& list, const std::vector<NewmarkStrengthRow>& rows,
                              bool* changed);

class CNewmarkData {
 public:
  static constexpr int kArcsKind = 15;  // repeated arcs
  static constexpr int kSlipKind = 18;  // the specified surface, R/a correction

  // The kind the data belongs to (0 before the first calculation).
  int WhatNM() const { return m_nKind; }

  // ---- records ----
  int GetDataCount() const { return static_cast<int>(m_records.size()); }
  const NewmarkRecord* GetCurrentData() const;
  NewmarkRecord* GetCurrentData();
  std::string GetCurrentDataName() const;
  // The series of the current record, null when none or not calculated.
  const DatNewmarkArray* GetCurrentResult() const;
  // Its last step, or null.
  const DatNewmark* GetFinalResult() const;
  // Adds a record (made current); a name already used gets " (2)", ...
  // Returns its index.
  int AddRecord(qv::engine::newmark::Accelerogram rec);
  // "" when renamed, else why not (empty name, name in use, no record).
  std::string RenameRecord(int i, const std::string& name);
  bool DeleteRecord(int i);
  // Drops every result series (inputs changed).
  void ClearResults();

  void Serialize(CArchive& ar);
  friend bool operator==(const CNewmarkData&, const CNewmarkData&) = default;

  int m_nKind = 0;
  std::vector<NewmarkRecord> m_records;
  int m_nCurrent = -1;      // the current record, -1 none
  int m_bResidual = 0;      // residual strength after sliding starts
  int m_bMovedArc = 0;      // recompute the moved arc after each moving step
  int m_bLiftedSlices = 0;  // moved arc: drop lifted slices instead of re-cutting
  PrintNewmarkSet m_print;
  // Yield coefficients of the mass at rest (kNewmarkNoKy none).
  double m_dKyPeak = kNewmarkNoKy, m_dKyResidual = kNewmarkNoKy;
  DatNewmarkCont m_cont;                      // repeated-arc kind: the arc
  std::array<CNewmarkRA_CalcBase, 3> m_ra{};  // R/a kind: first arc, line, second arc
};
