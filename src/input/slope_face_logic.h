#pragma once
// The slope-face bar ("勾配入力") without its window: from the terrain's
// current point it appends the top of a slope face (gradient 1:n, height)
// or the end of a berm (width, cross-fall in %), as a picked point would be
// appended, and offers to end a face or berm where it reaches another
// visible terrain line.

#include <functional>
#include <string>

#include "lib/base/sentinel.h"
#include "lib/sitemodel/shape.h"

class CCase;
class CConditionList;

namespace qv {

struct SlopeFaceHost {
  std::function<CConditionList*()> site;
  // UM_ADDPOINT to the main window: appends the point to the editable
  // shape, or overwrites its editable point.
  std::function<void(const CDPoint&)> addPoint;
  // UM_DELETEEDITPOINT: deletes the point before the editable point.
  std::function<void()> deleteEditPoint;
  std::function<void()> redrawIfAuto;
  // The case whose visible terrains are tested, asked at each test so a
  // closed case window is never used; unset: the case given by SetCase.
  std::function<CCase*()> activeCase;
};

class SlopeFaceLogic {
 public:
  explicit SlopeFaceLogic(SlopeFaceHost host) : host_(std::move(host)) {}

  void SetCase(CCase* c) { case_ = c; }
  CCase* GetCase() const { return case_; }

  // Fields (the sentinel reads as empty).
  double gradient = kNoValue;   // n of 1:n
  double height = kNoValue;     // slope height (m)
  double bermWidth = kNoValue;  // m
  double bermFall = kNoValue;   // %
  double startX = kNoValue;
  double startY = kNoValue;

  // True while no current terrain point exists and the start is typed.
  bool StartFree() const { return startFree_; }

  // Takes the start point from the terrain's current point (the point
  // before the editable point); without one the start fields are emptied
  // and opened.  Only while a terrain is the editable kind.
  void UpdateStartPoint();
  // "のり面" and "小段": false when the start point is not valid.
  bool AddSlopeFace();
  bool AddBerm();
  // "削除": takes back the last point.
  void TakeBack();

  // Window hook: show the fields again.
  std::function<void()> showFields;

  // The question asked when a face reaches a terrain.
  static std::string CrossQuestion(const std::string& terrainName);

 private:
  bool AddFrom(const CDPoint& end);
  void Send(const CDPoint& p);
  void Show() {
    if (showFields) showFields();
  }

  SlopeFaceHost host_;
  CCase* case_ = nullptr;
  bool startFree_ = false;
};

}  // namespace qv
