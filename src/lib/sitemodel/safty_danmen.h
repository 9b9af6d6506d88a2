#pragma once
// CSaftyDanmen: the safety-factor flow and the section-sheet layout of the
// site.  A flow is an ordered list of steps, each naming a stored result by
// its case name, calculation kind and C-φ number, with a comment between
// each two; beside it the remarks and the layout of the section sheet
// (paper, scale, pattern, move flags and block positions).  One instance
// lives beside the result store and is saved with it.

#include <array>
#include <string>
#include <vector>

class CArchive;
class CCase;
class CConditionList;

// One step of the flow.
struct sKaiseki {
  std::string caseName;
  int calcKind = 0;         // the case's calculation type
  int cfNumber = -1;        // C-φ number, 0 or below: none
  std::string comment;      // comment between the previous step and this one
  CCase* result = nullptr;  // the linked stored result (not owned, not stored)
};

// Layout of the section sheet.  Blocks: 0 section drawing, 1 flow chart,
// 2 conditions and results table, 3 C-φ diagram.
struct sCadDanmenPos {
  static constexpr int kBlocks = 4;
  int pattern = 0;  // 0 A, 1 B, 2 C, 3 manual
  std::array<int, kBlocks> move{0, 0, 0, 0};
  std::array<double, kBlocks> x{0, 0, 0, 0};
  std::array<double, kBlocks> y{0, 0, 0, 0};
  friend bool operator==(const sCadDanmenPos&, const sCadDanmenPos&) = default;
};

class CSaftyDanmen {
 public:
  static constexpr int kMaxSteps = 9;
  static constexpr int kRemarks = 4;
  static constexpr int kPaperCount = 5;  // A0 to A4
  static constexpr int kDefaultPaper = 1;
  static constexpr int kDefaultScale = 250;
  static constexpr int kMaxScale = 5000;

  int GetSize() const { return static_cast<int>(m_steps.size()); }
  int GetNum() const { return GetSize(); }
  // Resizes the step list (clamped to 0..kMaxSteps); new steps are empty.
  void SetSize(int n);
  // The step, or null for a bad index.
  sKaiseki* GetAt(int i);
  const sKaiseki* GetAt(int i) const;
  // Fills the step from a stored result (name, calculation type, C-φ
  // number) and links it; without a result the step is emptied (its
  // comment stays).
  void SetCaseParam(int i, CCase* result, const CConditionList* list);
  // True when a linked step has a C-φ number (the sheet then shows the C-φ
  // diagram).
  bool IsCFai(const CConditionList* list) const;

  int m_bRemarks = 0;
  std::array<std::string, kRemarks> m_remarks;
  int m_nPaper = kDefaultPaper;  // 0 A0 .. 4 A4
  int m_nScale = kDefaultScale;  // scale denominator, 1 to kMaxScale
  sCadDanmenPos* GetCadPos() { return &m_pos; }
  const sCadDanmenPos* GetCadPos() const { return &m_pos; }

  // Empties the flow and returns the sheet settings to their defaults.
  void RemoveAll();
  // Reading replaces the whole object, and only once the section was read;
  // the steps come back unlinked.
  void Serialize(CArchive& ar);

  // Same stored content (links are not compared).
  bool IsSameData(const CSaftyDanmen& o) const;

 private:
  void Exchange(CArchive& ar);

  std::vector<sKaiseki> m_steps;
  sCadDanmenPos m_pos;
};
