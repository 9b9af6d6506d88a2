#pragma once
// The load page without its window: the editable load's name, q and its
// action range (X from, X to).  Points picked in the section view fill X
// from and X to in turn; every applied change lays the load onto the
// editable terrain and asks for a redraw.

#include <functional>
#include <string>

#include "input/input_host.h"
#include "lib/base/sentinel.h"
#include "input/input_page_logic.h"

class CSpOverLoad;

namespace qv {

// Quantity code of distributed loads.
inline constexpr int kLoadQuantity = 32;

class LoadFormLogic : public InputPageLogic {
 public:
  explicit LoadFormLogic(const InputHost& host) : host_(host) {}

  // ---- InputPageLogic ----
  int Kind() const override { return 4; }
  bool IsPointPage() const override { return false; }
  // X of the picked point into X from, then X to, then X from again...
  int AddPoint(const CDPoint& p) override;
  void ReloadGrid(int index) override;
  void SetShapeName(const std::string& name, int kind, int index) override;
  void EnableInput(bool enable) override;
  // Resets the pick order (the next pick sets X from).
  void Relayout() override { nextPick_ = 1; }
  int ShapeIndex() const override { return index_; }

  // ---- fields (the window shows them; NO_VALUE = empty) ----
  std::string name;
  double xFrom = kNoValue;
  double xTo = kNoValue;
  double q = kNoValue;
  int NextPick() const { return nextPick_; }
  // The user changed a numeric field: 0 X from, 1 X to, 2 q.  Applies.
  void FieldEdited(int field, double value);
  void NameEdited(const std::string& text);
  // The name field lost the focus.
  void CommitName();
  // Lays the fields into the editable load; marks the data modified when
  // anything changed.
  void Apply();
  // Unit caption "(kN/m{^2})" or "(tf/m{^2})"; reloads.
  void SetUnitLabels(bool siUnits);
  const std::string& UnitCaption() const { return caption_; }
  // Decimals of q in the unit system in force.
  int LoadDecimals() const;
  // The load's length along the terrain from the last apply.
  double Length() const { return length_; }

  // Window hooks: show the fields again; grey or enable them.
  std::function<void()> showFields;
  std::function<void(bool)> onEnable;

 private:
  CSpOverLoad* Load() const;
  void Show() {
    if (showFields) showFields();
  }

  const InputHost& host_;
  int nextPick_ = 1;
  int index_ = 0;
  bool nameChanged_ = false;
  double length_ = 0.0;
  std::string caption_ = "(kN/m{^2})";

 public:
  LoadFormLogic(const LoadFormLogic&) = delete;
  LoadFormLogic& operator=(const LoadFormLogic&) = delete;
};

}  // namespace qv
