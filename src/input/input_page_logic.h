#pragma once
// One page of the input-data window without its window: the coordinate
// grid of a point kind, or the load form.  The window (CInputWnd) drives
// its five pages through this interface; operations a page does not have
// do nothing.

#include <functional>
#include <string>

class CDPoint;

namespace qv {

class InputPageLogic {
 public:
  virtual ~InputPageLogic() = default;

  // Shape kind of the page (0 terrain, 1 stratum line, 2 water level,
  // 3 slip surface, 4 load).
  virtual int Kind() const = 0;
  virtual bool IsPointPage() const { return true; }

  // A point picked in the section view; returns the grid row filled (0: none).
  virtual int AddPoint(const CDPoint& p) = 0;
  // Refills the page from the site's editable shape.
  virtual void ReloadGrid(int index) = 0;
  // Shows name; stores kind and, unless -1, index.
  virtual void SetShapeName(const std::string& name, int kind, int index) = 0;
  // Editable or read-only (grey).
  virtual void EnableInput(bool enable) = 0;
  bool IsInputEnabled() const { return enabled_; }
  // Empties the page (no case window).
  virtual void Relayout() = 0;
  // The shape index the page shows.
  virtual int ShapeIndex() const = 0;
  // Grid row of the cursor (1-based); the load page has none.
  virtual int CurrentRow() const { return 1; }
  virtual void SetCurrentRow(int /*row*/) {}
  // Ends a cell edit in progress so that the typed value is applied.
  virtual void CommitEdit() {
    if (commitEdit) commitEdit();
  }

  // Point commands of the main frame and the context menu.
  virtual int InsertPointAt(int /*col*/, int /*row*/) { return 0; }
  virtual int DeletePointAt(int /*col*/, int /*row*/) { return 0; }
  virtual int InsertSelectedPoints() { return 0; }
  virtual int DeleteSelectedPoints() { return 0; }
  // Cut and copy return the text for the clipboard ("" when nothing).
  virtual std::string CutPoints() { return {}; }
  virtual std::string CopyPoints() { return {}; }
  virtual void PastePoints(const std::string& /*text*/) {}
  virtual void CorrectSelectedPoints() {}

  // Set by the window layer: ends the grid editor's edit (raising Change).
  std::function<void()> commitEdit;

 protected:
  bool enabled_ = false;
};

}  // namespace qv
