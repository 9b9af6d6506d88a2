#pragma once
// Section styles and strengths of a slip surface without a window: the
// single arc given by centre and radius, the replacement of an arc section
// by three points, and what the slip-surface grid's style and strength
// buttons do to the surface and to the grid's button cells.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/base/geometry.h"

class CConditionList;
class CShape;
class CSpSlideFace;

namespace qv {

class CoordGrid;
struct InputHost;

// Control ids with which the arc-type dialog closes.
inline constexpr int kArcBtnPointTangent = 1025;  // style 2
inline constexpr int kArcBtnTangentPoint = 1026;  // style 3
inline constexpr int kArcBtnTangentEnd = 1027;    // style 4
inline constexpr int kArcBtnTangentStart = 1028;  // style 5
inline constexpr int kArcBtnThreePoints = 1029;   // style 1
inline constexpr int kArcBtnStraight = 1030;      // style 0
inline constexpr int kArcBtnSingleArc = 1080;     // "単円弧"
inline constexpr int kArcBtnReplaced = 1105;      // "３点円弧に置換" applied
inline constexpr int kDlgOk = 1;
inline constexpr int kDlgCancel = 2;

// The style a closing button stands for, -1 for none (OK, Cancel, 1080).
int StyleOfArcButton(int id);

// A slip surface made of one circular arc (centre x, y, radius r) cut by the
// terrain: the lower semicircle from where it meets the terrain on the left
// to where it meets it on the right; an end that stays below the terrain
// rises vertically to it.  Null when the arc cannot be fitted.
std::unique_ptr<CSpSlideFace> BuildSingleArc(const CShape* terrain, double x, double y, double r);

// The arc that the drawn surface has in section i (the section's own style,
// or the three-point arc of the previous point when it covers section i).
std::optional<Arc> SectionArcOf(const CSpSlideFace& face, int i);

// The arc-type dialog's logic.
class ArcTypeLogic {
 public:
  ArcTypeLogic(CSpSlideFace* face, const CShape* terrain) : face_(face), terrain_(terrain) {}
  // A style outside 0 to 5 is kept as 5.
  void SetStyle(int style, int pointIndex);
  int Style() const { return style_; }
  int PointIndex() const { return point_; }

  // Centre and radius shown at start (the surface's single arc), each
  // nullopt when undefined.
  std::optional<double> InitX() const;
  std::optional<double> InitY() const;
  std::optional<double> InitR() const;
  // "３点円弧に置換" is offered for styles 2 to 5 with a point after the section's start.
  bool CanReplaceByThree() const;

  // A style button: clears the surface's single-arc centre and radius.
  void ChooseStyleButton();
  // "単円弧": nullopt when the arc can be built (the dialog closes with 1080),
  // else the refusal message.
  std::optional<std::string> CheckSingleArc(double x, double y, double r) const;
  // "３点円弧に置換": the confirmation text, or nullopt (and *error the
  // refusal) when the section has no arc.
  std::optional<std::string> ThreePointText(std::string* error) const;
  // Applies the replacement after the confirmation.
  bool ApplyThreePoints();

 private:
  CSpSlideFace* face_;
  const CShape* terrain_;
  int style_ = 0;
  int point_ = 0;
};

// A specified strength as the strength dialog shows it ("Ｃ=12.50" for
// quantity 3, "φ=30.0" for 10), rounded to the unit filter's digits;
// empty when undefined.
std::string SpecStrengthText(double v, int quantity);

// The answer of the strength-method dialog.
struct StrengthChoice {
  int method = 0;
  bool all = false;
};

// Answers the slip-surface grid's button cells (column 3 style, column 4
// strength) on the site's editable slip surface.
class SlideFaceButtons {
 public:
  struct ArcDialogResult {
    int id = kDlgCancel;
    double x = 0.0, y = 0.0, r = 0.0;  // the edits, for 1080
  };
  // Runs the arc-type dialog on the surface (the dialog applies a
  // three-point replacement itself).
  std::function<ArcDialogResult(CSpSlideFace* face, const CShape* terrain, int style, int pointIndex)>
      arcDialog;
  // The strength-method dialog with preset method 0; nullopt on Cancel.
  std::function<std::optional<StrengthChoice>(CConditionList* site)> strengthDialog;

  SlideFaceButtons(CoordGrid& grid, const InputHost& host) : grid_(grid), host_(host) {}
  // Hooks itself to the grid's button cells.
  void Attach();
  void OnButton(int col, int row);
  void OnStyleButton(int row);
  void OnStrengthButton(int row);

 private:
  void ShowStyleCells(int row, int style, int oldStyle, int result);
  CoordGrid& grid_;
  const InputHost& host_;
};

}  // namespace qv
