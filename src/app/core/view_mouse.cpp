/*
 * Turns mouse states and clicked model points into decisions the window can act on. ModeOf picks
 * the purpose of a click, EditPoint then snaps or rounds its point, and the menu and cursor
 * functions work from the same kind of flags. Nothing is stored between calls, so each result
 * depends on the arguments and the site model passed in.
 */
#include "app/core/view_mouse.h"

#include <cmath>
#include <cstdio>

#include "app/core/command_ids.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

double RoundCoordinate(double v) {
  // The no-value marker must come through unchanged, so that later validity tests still recognise
  // it.
  if (!isvalids(v)) return v;
  // Symmetric rounding: a point typed at -1.2344 must land where +1.2344
  // lands mirrored, not a step towards +infinity.
  return std::round(v * 1000.0) / 1000.0;
}

CDPoint RoundPoint(const CDPoint& p) { return CDPoint(RoundCoordinate(p.x), RoundCoordinate(p.y), p.flag); }

std::string CoordinateText(const CDPoint& p) {
  char buf[128];
  // The size limit matters for huge coordinates, whose %8.3f text can run to hundreds of digits;
  // it is cut to fit the buffer.
  std::snprintf(buf, sizeof buf, "(X , Y) = (%8.3f , %8.3f)", p.x, p.y);
  return buf;
}

// Several states may be set at once and the first match wins: with zoom armed during point input,
// the click zooms.
MouseMode ModeOf(const MouseStates& s) {
  if (s.zoomArmed) return MouseMode::Zoom;
  if (s.repeatArcMouse) return MouseMode::RepeatArcs;
  if (s.countermeasureMouse) return MouseMode::Countermeasure;
  if (s.pointInput) return MouseMode::PointInput;
  return MouseMode::Plain;
}

CDPoint SnapPoint(const CConditionList& list, const CCase* kase, const CDPoint& p) {
  double distance = 0;
  const CDPoint near = list.FindNearPoint(p, kase, &distance);
  // With nothing shown there is nothing to snap to; the point stays where
  // the user clicked rather than becoming an empty point.
  return near.IsValidPoint() ? near : p;
}

CDPoint EditPoint(const CConditionList& list, const CCase* kase, const CDPoint& p, bool shift, bool round) {
  // Shift overrides rounding, and the snapped point is handed on unrounded so that it coincides
  // exactly with the existing one.
  if (shift) return SnapPoint(list, kase, p);
  return round ? RoundPoint(p) : p;
}

int PointedTerrain(const CConditionList& list, const CCase& kase, bool inputScreen) {
  if (inputScreen) {
    const int t = list.GetEditableIndex(kKindTopograph);
    return t == -1 ? 0 : t;
  }
  return kase.GetActive(kKindTopograph);
}

const CShape* StratumForMenu(const CConditionList& list, const CCase& kase, bool inputScreen,
                             const CDPoint& p) {
  if (!inputScreen) return list.GetPointedStratum(p, kase.GetActive(kKindTopograph));
  // The input screen asks the editable shape itself, so without an editable terrain the answer is
  // null; there is no fallback to index 0 as in PointedTerrain.
  const auto* terrain = dynamic_cast<const CSpTopograph*>(list.GetEditableShape(kKindTopograph));
  if (!terrain || !terrain->GetPolyArray()) return nullptr;
  return terrain->GetPolyArray()->Activate(p);
}

std::vector<MenuEntry> ContextMenuEntries(bool stratumUnder, bool pointInput, bool inputScreen) {
  const MenuEntry start{ID_MOUSE_INPUT, "マウス入力開始"};
  const MenuEntry stop{ID_MOUSE_INPUT, "マウス入力終了"};
  const MenuEntry sep{};
  const MenuEntry stratum{ID_STRATUM_SETTINGS, "地層の設定..."};
  const MenuEntry entry{ID_CHANGE_CASE_ENTRY, "ケース登録変更..."};
  const MenuEntry del{ID_DELETE_CASE, "ケース削除"};
  const MenuEntry print{ID_SCREEN_PRINT, "画面印刷..."};
  const MenuEntry picture{ID_SECTION_PICTURE, "イメージ ウィンドウ"};
  std::vector<MenuEntry> m = stratumUnder
                                 ? std::vector<MenuEntry>{start, stop, sep, stratum, entry, del, sep, print}
                                 : std::vector<MenuEntry>{start, stop, sep, entry, del, sep, print, picture};
  // Start sits at index 0 and stop at 1 in both lists, so the item that does not apply is removed
  // by position.
  m.erase(m.begin() + (pointInput ? 0 : 1));
  if (inputScreen) {
    std::erase(m, entry);
    // One mouse item is left by now, which puts the separator at index 1. It goes by position
    // because erasing by value would take the second separator too.
    m.erase(m.begin() + 1);  // the separator after the mouse item
  }
  return m;
}

CursorKind CursorFor(bool pointInput, bool panning, bool zoomArmed) {
  if (pointInput) return CursorKind::PointInput;
  if (panning) return CursorKind::Panning;
  if (zoomArmed) return CursorKind::Zoom;
  return CursorKind::Arrow;
}

}  // namespace qv
