#pragma once
// NotPassStrata: what the non-passing strata dialog edits, without the
// window.  One row per stratum polygon of the case's terrain, in the
// polygons' order, with the polygon's name (the text the repeated-arc tree
// shows; an unnamed polygon gets an empty one) and whether the arc case
// keeps the search's arcs out of it.  The rows are a working copy: the arc
// case changes only through Apply.

#include <string>
#include <vector>

class CArcCase;
class CShapeArray;

namespace qv::engine {

class NotPassStrata {
 public:
  // Loads the rows from the polygons and the arc case's states.
  NotPassStrata(CArcCase& arcCase, const CShapeArray& polygons);

  int GetCount() const { return static_cast<int>(m_rows.size()); }
  // Out-of-range rows read as an empty, unchecked row.
  const std::string& GetText(int i) const;
  bool IsChecked(int i) const;
  // Out-of-range rows are ignored.
  void SetChecked(int i, bool on);

  // Writes the rows that differ into the arc case; true when one did.
  bool Apply();

 private:
  struct Row {
    std::string text;
    bool checked = false;
  };
  bool Valid(int i) const { return i >= 0 && i < GetCount(); }

  CArcCase& m_arcCase;
  std::vector<Row> m_rows;
};

}  // namespace qv::engine
