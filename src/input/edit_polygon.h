#pragma once
// The stratum coordinates editor ("地層座標の編集") without its window: the
// vertices of one stratum polygon of a terrain in a grid, edited on a
// working copy.  Applying moves every point at an old vertex position to
// its new one in every terrain line, stratum polygon and stratum line at
// once (CConditionList::MoveAtSamePoint), so shared vertices stay shared
// and swapped or chained moves do not run into each other.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCase;
class CConditionList;
class CShape;
class CShapeArray;
class CSpTopograph;

namespace qv {

class SheetCore;

class EditPolygon {
 public:
  static constexpr int kDecimals = 4;

  // The terrain is the case's active one, else the site's editable terrain.
  EditPolygon(SheetCore& core, CConditionList& site, const CCase* kase);
  // Unregisters the highlighted point.
  ~EditPolygon();
  EditPolygon(const EditPolygon&) = delete;
  EditPolygon& operator=(const EditPolygon&) = delete;

  // The section view: redrawn whenever the highlighted point moves.
  std::function<void()> invalidate;
  // Vertices moved: the data-modified flag (a moved vertex is an edit the
  // save prompt must know about).
  std::function<void()> modified;

  // Whether there is anything to edit.
  bool HasPolygons() const;
  // Every polygon by its stratum name, in order (the combo's entries).
  std::vector<std::string> PolygonNames() const;
  int Current() const { return m_current; }
  // Display colour (0x00BBGGRR) of the current polygon's stratum.
  std::uint32_t CurrentColour() const;
  const CShape* WorkingCopy() const { return m_work.get(); }

  // Shows polygon i (index into the terrain's polygons).
  void Load(int i);
  // The working copy differs from the polygon.
  bool IsChanged() const;
  // Applies the working copy's moves to the site; returns the points moved.
  int Apply();
  // The combo chose polygon i: asks when changes would become final;
  // false when the user kept the current polygon.
  bool SelectPolygon(int i);

  static constexpr const char* kSwitchQuestion =
      "この操作を行うと変更内容をキャンセルできなくなります。\nよろしいですか？";

 private:
  void OnChange(int col, int row);
  void OnLeave(int newRow);
  void Highlight(int point);
  CShapeArray* Polys() const;

  SheetCore& m_core;
  CConditionList& m_site;
  CSpTopograph* m_terrain = nullptr;
  int m_current = -1;
  std::unique_ptr<CShape> m_work;
};

}  // namespace qv
