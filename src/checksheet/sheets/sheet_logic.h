#pragma once
// The check sheets without their window.  Each sheet shows one part of the
// check-sheet data in up to three grids (the question grid, the second grid
// with the conditions or the performance table, the judgement grid), loads
// itself from the data when shown and writes its edits back when hidden or
// when the dialog asks.  The window layer hands the grids of its controls
// (AttachGrids), copies its check box and radio buttons into the members
// before every event ("the controls are read") and shows the members after
// it (ControlState).
//
// Grid cells are (column, row) from 1; row 1 of every grid is its caption
// row, drawn as cells (the grids' own headers are hidden).

#include <array>
#include <memory>
#include <string>

#include "lib/base/dc_types.h"
#include "lib/controls/logic/sheet_core.h"

class CMoridokouHantei;

namespace qv::checksheet {

inline constexpr Colour kChosenColour = Rgb(255, 255, 255);
inline constexpr Colour kOtherChoiceColour = Rgb(180, 180, 180);
inline constexpr Colour kEnabledColour = Rgb(255, 255, 255);
inline constexpr Colour kDisabledColour = Rgb(220, 220, 220);

// The sheets in page order.
enum SheetNo { kImportance = 0, kStability = 1, kDeformation = 2, kRainfall = 3, kSeismic = 4, kSite = 5 };

class KentouSheetLogic {
 public:
  explicit KentouSheetLogic(CMoridokouHantei* data);
  virtual ~KentouSheetLogic();
  KentouSheetLogic(const KentouSheetLogic&) = delete;
  KentouSheetLogic& operator=(const KentouSheetLogic&) = delete;

  // The grids the sheet works on (null: its own, for use without windows).
  void AttachGrids(SheetCore* questions, SheetCore* second, SheetCore* judge);
  SheetCore& Questions() { return *q_; }
  SheetCore& Second() { return *s_; }
  const SheetCore& Second() const { return *s_; }
  SheetCore& Judge() { return *j_; }
  CMoridokouHantei& Data() { return *data_; }

  // Lays the grids out (sizes, captions, spans, widths, cell kinds) and
  // runs the sheet's own initialisation.
  virtual void InitDialog();

  // Fills the sheet from the data; the question grid only when asked.
  virtual void LoadSheet(bool withQuestions);
  // Writes the sheet's edits into the data.
  virtual void SaveSheet(bool withQuestions);
  virtual int GetSheetNo() const = 0;
  virtual void UpdateLocks() {}
  // The registered list of the active condition cell, or -1.
  virtual int GetEditCategory() const { return -1; }
  // The show/hide protocol: shown loads and locks, hidden saves.
  virtual void OnShow(bool shown);

  // ---- events of the controls ---------------------------------------------
  virtual void OnQuestionGridClick(int col, int row);
  virtual void OnJudgeSelChange(int col, int row) { (void)col, (void)row; }
  virtual void OnCheckClicked() {}
  virtual void OnRadioClicked() {}

  // ---- the controls besides the grids ---------------------------------------
  int m_check = 0;                     // manual check box 1218
  std::array<int, 2> m_radio{-1, -1};  // radio groups (-1 none)
  // Whether the radio group (and its group box) of level 0/1 is enabled.
  std::array<bool, 2> m_radioEnabled{true, true};

  // ---- cell operations ----------------------------------------------------
  static void SetCellList(SheetCore& g, int col, int row, const std::vector<std::string>& items);
  static void SetCellText(SheetCore& g, int col, int row, const std::string& text);
  static std::string GetCellText(const SheetCore& g, int col, int row);
  static void LockCells(SheetCore& g, int col, int row, int col2, int row2, bool enabled);

 protected:
  // Records the answer clicked in the question grid, re-judges the
  // importance and reloads the sheet.
  void OnQuestionClick(int col, int row);
  // A caption cell: static text.
  static void Caption(SheetCore& g, int col, int row, const std::string& text);
  // The question grid of the sheet's group: 4 columns, a caption row.
  void LayoutQuestionGrid();
  int QuestionCount() const;

  CMoridokouHantei* data_;

 private:
  std::array<std::unique_ptr<SheetCore>, 3> own_;
  SheetCore* q_;
  SheetCore* s_;
  SheetCore* j_;
};

// The importance of the embankment and its required performance.
class ImportanceSheetLogic : public KentouSheetLogic {
 public:
  using KentouSheetLogic::KentouSheetLogic;
  void InitDialog() override;
  void LoadSheet(bool withQuestions) override;
  void SaveSheet(bool withQuestions) override;
  int GetSheetNo() const override { return kImportance; }
  void UpdateLocks() override;
  void OnJudgeSelChange(int col, int row) override;
  void OnCheckClicked() override;
};

// The site heading: site name, route name, remarks (second column of the
// question grid's slot, grid 1411).
class SiteSheetLogic : public KentouSheetLogic {
 public:
  using KentouSheetLogic::KentouSheetLogic;
  void InitDialog() override;
  void LoadSheet(bool withQuestions) override;
  void SaveSheet(bool withQuestions) override;
  int GetSheetNo() const override { return kSite; }
  // The dialog saves the site sheet before it hides it; showing and hiding
  // both reload it.
  void OnShow(bool shown) override;
  void OnQuestionGridClick(int, int) override {}
};

// The six sheets in page order.
std::array<std::unique_ptr<KentouSheetLogic>, 6> MakeSheets(CMoridokouHantei* data);

}  // namespace qv::checksheet
