#pragma once
// CMoridokouHantei: the embankment-work check sheets of one site.
//
// It holds the answers to the 27 fixed questions of the guideline's check
// lists, the five judgements derived from them (or set by hand), the
// conditions entered for each check, the site heading and the six lists of
// registered answer texts offered by the condition cells.  Everything but
// the registered lists is stored as one block of the main data file
// (Serialize); the lists live in their own text file beside the program.
//
// The class has no user-interface and no application dependency: it is
// compiled into the program and into the model-exchange library alike.
//
// The five checks ("groups"):
//   0 importance of the embankment and its required performance
//   1 stability under ordinary action
//   2 deformation under ordinary action
//   3 stability under rainfall
//   4 stability and deformation under earthquake, levels 1 and 2
// Judgements: 0 not judged (every question of the group "考慮しない"), 1 and
// 2 as the judgement texts below.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/base/safe_save.h"

class CArchive;

// One question row.
class CMoridokouHanteiItem {
 public:
  int group = 0;  // 0..4
  std::string question;
  std::array<std::string, 3> choice;  // choice[0] is always "考慮しない"
  int answer = 0;                     // index of the chosen choice, 0..2

  // The text of the chosen choice (empty for an answer outside 0..2).
  std::string GetAnswerText() const;
};

class CMoridokouHantei {
 public:
  static constexpr int kRowCount = 27;
  static constexpr int kGroupCount = 5;
  static constexpr int kListCount = 6;
  // The data-file block exists from this data-file version on.
  static constexpr int kFirstBlockVersion = 391;
  // The two states of the ordinary checks, index of the paired texts.
  static constexpr int kLongAfter = 0;  // long after construction (in service)
  static constexpr int kJustAfter = 1;  // just after construction

  CMoridokouHantei();
  ~CMoridokouHantei();
  CMoridokouHantei(const CMoridokouHantei&) = delete;
  CMoridokouHantei& operator=(const CMoridokouHantei&) = delete;

  // The initial state: the 27 rows rebuilt with answer 0, every flag,
  // judgement and choice 0, the estimation method and both automatic
  // seismic judgements -1, every text empty (site heading and performance
  // texts included), the registered lists at their factory entries.
  void Reset();

  // --- question rows -------------------------------------------------------
  CMoridokouHanteiItem* GetItemRow(int index);  // null outside 0..26
  const CMoridokouHanteiItem* GetItemRow(int index) const;
  int GetItemRowCount() const { return static_cast<int>(m_items.size()); }
  int FindFirstItemRow(int group) const;  // -1 when none

  // --- manual flags and importance ----------------------------------------
  int GetManualFlag(int group) const;        // 0 for a group outside 0..4
  void SetManualFlag(int group, int value);  // ignored outside 0..4
  int GetImportance() const { return m_nImportance; }
  // Stores the importance and derives the four required performance texts:
  // 1 -> 性能１,性能１,性能１,性能２; 2 -> 性能１,性能１,性能２,性能３; else empty.
  void SetImportance(int importance);
  std::string GetImportanceText() const;  // "", "重要度１", "重要度２"

  // --- judgements (rules in the .cpp) --------------------------------------
  int JudgeImportance();
  int JudgeStability();
  int JudgeDeformation();
  int JudgeRainfallStability();
  int JudgeSeismic(int level);  // 0 level-1 earthquake, 1 level 2; -1 otherwise

  // Judgement texts by value (empty outside 0..2).
  static std::string GetStabilityJudgeText(int judgement);  // also rainfall
  static std::string GetDeformationJudgeText(int judgement);
  static std::string GetSeismicJudgeText(int judgement);

  // --- the data-file block ---------------------------------------------------
  // Written only when the data-file version in force is 391 or more.  On
  // reading the data are reset first, whatever the version; a truncated or
  // malformed block throws qv::ArchiveError and leaves the reset state.
  void Serialize(CArchive& ar);

  // Copies every field of the data-file block (answers by row index);
  // question texts, choices and the registered lists are not copied.
  void Copy(const CMoridokouHantei& other);
  void Copy(const CMoridokouHantei* other);  // null: nothing happens
  // Nonzero when any field of the data-file block differs (texts byte for
  // byte); the registered lists are not compared.  Null counts as different.
  int IsDifferent(const CMoridokouHantei& other) const;
  int IsDifferent(const CMoridokouHantei* other) const;

  // --- registered answer lists ---------------------------------------------
  // List names (as in the editor) and factory entries of list 0..5.
  static std::string GetItemListName(int list);
  static std::vector<std::string> GetDefaultItems(int list);
  // Refills one list (0..5) or all (-1) with the factory entries.
  void SetDefaultItems(int list);
  std::vector<std::string>& GetItemList(int list);  // list clamped to 0..5
  const std::vector<std::string>& GetItemList(int list) const;

  // The lists file in the given program folder.
  static std::filesystem::path GetIniPath(const std::filesystem::path& programFolder);
  // Reads the lists file; a file that cannot be read gives the factory
  // entries of all lists.  Returns why a file that is there (a folder, a
  // device, no permission, too large) was refused, naming it; empty when the
  // file was read or is missing.
  std::string LoadItemLists(const std::filesystem::path& path);
  // Writes the lists file (qv::SafeSave: replacing it only once completely
  // written, through links, keeping its mode; a read-only file only with
  // ReadOnlyFile::Replace); false, with the Japanese reason in *reason,
  // when it cannot be written.
  bool SaveItemLists(const std::filesystem::path& path, std::string* reason = nullptr,
                     qv::ReadOnlyFile readOnly = qv::ReadOnlyFile::Refuse) const;

  // --- the data (edited in place by the check-sheet dialog) ----------------
  std::string m_strSiteName;
  std::string m_strRouteName;
  std::string m_strRemarks;

  std::array<int, kGroupCount> m_nManualFlag{};
  int m_nImportance = 0;
  // Required performance: ordinary action, rainfall, seismic level 1, 2.
  std::array<std::string, 4> m_strPerformance;

  int m_nStabilityJudge = 0;
  std::string m_strStabilityFormula;
  std::array<std::string, 2> m_strStabilityFs;    // kLongAfter, kJustAfter
  std::array<std::string, 2> m_strStabilityLoad;  // load combinations

  int m_nDeformationJudge = 0;
  std::string m_strDeformationFormula;
  std::array<std::string, 2> m_strSettlement;
  std::array<std::string, 2> m_strSideDisplacement;
  std::array<std::string, 2> m_strDeformationLoad;
  int m_nSideDisplacementChoice = 0;  // 0 settlement only, 1 with side displacement

  int m_nRainfallJudge = 0;
  std::string m_strRainfallFormula;
  std::string m_strRainfallFs;
  std::string m_strPoreMethod;   // pore-water-pressure estimation method
  int m_nEstimationMethod = -1;  // -1 none

  // Seismic, index 0 level 1, 1 level 2.
  std::array<int, 2> m_nSeismicAutoJudge{-1, -1};  // -1 not yet judged
  std::array<int, 2> m_nSeismicCheckKind{};        // 0 by safety factor, 1 by deformation
  std::array<int, 2> m_nSeismicJudge{};            // adopted judgement
  std::array<std::string, 2> m_strSeismicFormula;
  std::array<std::string, 2> m_strSeismicFs;
  std::array<std::string, 2> m_strSeismicAllowable;
  std::array<std::string, 2> m_strSeismicCoefficient;
  std::array<std::string, 2> m_strSeismicWaveform;

 private:
  void DeleteItemRows();
  void InitItemRows();
  void AddItemRow(int group, const char* question, const char* choice1, const char* choice2, int answer);
  // Counts of the answers 0, 1, 2 of a group's rows, with the answers 1 and
  // 2 of the row asking swapQuestion (if any) exchanged.
  struct Counts {
    int n = 0, c0 = 0, c1 = 0, c2 = 0;
  };
  Counts CountGroup(int group, const char* swapQuestion) const;
  int AnswerOf(int group, const char* question) const;  // -1 when absent

  std::vector<CMoridokouHanteiItem> m_items;
  std::array<std::vector<std::string>, kListCount> m_itemLists;
};
