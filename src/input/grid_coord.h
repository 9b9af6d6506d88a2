#pragma once
// The coordinate grid of a point page without its window: a name and a
// grid with one row per point of the site's editable shape (row r shows
// point r - 1; the row after the last point is the append row).  Every
// user change of the grid goes to the shape at once, in the order the grid
// raises it, and every change of the model marks the data modified.
//
// The grid is a qv::SheetCore (the window's cell store and cursor); the
// logic listens to its events, so a test drives it with the same user
// actions (typing, pasting, moving, keys) as the window does.

#include <functional>
#include <string>

#include "lib/base/dc_types.h"
#include "input/input_host.h"
#include "input/input_page_logic.h"

class CConditionList;
class CShape;
class CDPoint;

namespace qv {

class SheetCore;

// Grid layout shared by the point pages.
inline constexpr int kCoordDecimals = 3;
inline constexpr int kCoordMinRows = 400;  // a shape keeps at most 400 points
inline constexpr const char* kStyleButtonText = "直線";
inline constexpr const char* kStrengthButtonText = "逆算";

class CoordGrid : public InputPageLogic {
 public:
  // columns: 2 for most pages, 4 for slip surfaces (style and strength
  // buttons).  nameLabel is the caption of the name ("地形名"...).
  CoordGrid(SheetCore& core, const InputHost& host, int kind, int columns, std::string nameLabel);
  CoordGrid(const CoordGrid&) = delete;
  CoordGrid& operator=(const CoordGrid&) = delete;

  SheetCore& Core() { return core_; }
  const std::string& NameLabel() const { return nameLabel_; }

  // ---- InputPageLogic ----
  int Kind() const override { return kind_; }
  int AddPoint(const CDPoint& p) override;
  void ReloadGrid(int index) override;
  void SetShapeName(const std::string& name, int kind, int index) override;
  void EnableInput(bool enable) override;
  void Relayout() override;
  int ShapeIndex() const override { return index_; }
  int CurrentRow() const override { return currentRow_; }
  void SetCurrentRow(int row) override { currentRow_ = row; }
  int InsertPointAt(int col, int row) override;
  int DeletePointAt(int col, int row) override;
  int InsertSelectedPoints() override;
  int DeleteSelectedPoints() override;
  std::string CutPoints() override;
  std::string CopyPoints() override;
  void PastePoints(const std::string& text) override;
  void CorrectSelectedPoints() override;

  // ---- cells and keys ----
  // Applies one edited cell to the shape (the grid's Change event).
  void OnCellChanged(int col, int row);
  // Numpad '*': the cell of the selection's first cell from its neighbours.
  void InterpolateCell();

  // ---- name ----
  const std::string& Name() const { return name_; }
  // The user edited the name field.
  void NameEdited(const std::string& text);
  bool IsNameChanged() const { return nameChanged_; }
  // The name field lost the focus: an edited name goes to the shape, made
  // unique among its kind; an empty one is refused with a message.
  void CommitName();

  // ---- window hooks (all optional) ----
  std::function<void(const std::string&)> showName;     // put the text into the name field
  std::function<void(bool)> onEnable;                   // grey or colour the window
  std::function<void(int col, int row)> buttonClicked;  // slip-surface button cells
  std::function<void()> closeIme;                       // mouse down in the grid

 private:
  CConditionList* Site() const { return host_.Site(); }
  CShape* Shape() const;
  // The shape the rows were loaded from, while it exists; the editable one
  // when they show it or nothing was loaded.
  CShape* RowsShape() const;
  void BindEvents();
  void OnLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void OnBlockSelected(int col, int row, int col2, int row2);
  void OnMouseDown();
  void OnKeyDown(int& key, int shift);
  void ResetButtonCells(int row);
  void ShowSlideRow(int row);
  void EnsureRows(int rows);
  void WritePointRow(int row, const CDPoint& p);
  void AfterCursorMove(int pointIndex);

  SheetCore& core_;
  const InputHost& host_;
  int kind_;
  int columns_;
  std::string nameLabel_;
  std::string name_;
  bool nameChanged_ = false;
  int index_ = 0;
  int currentRow_ = 1;
  const CShape* shown_ = nullptr;  // compared only, never dereferenced
};

// Texts and colours of the slip-surface button cells.
const char* StyleCellText(int style);
Colour StyleCellColour(int style);
const char* StrengthCellText(int type);
Colour StrengthCellColour(int type);

}  // namespace qv
