#pragma once
// The settings dialogs without their windows: what each shows when it
// opens, what it refuses, and the settings it writes on OK.  A form is read
// from the settings, edited by the dialog's controls, and Apply writes it
// back only when nothing is refused; Cancel simply drops the form.  Its
// messages and questions go through the installed prompts
// (lib/shell/prompts.h), under the program's name.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CConditionList;
struct SHOWINFO;

namespace qv {

inline constexpr const char* kNotEnteredMsg = "値が未入力です。";

// ---- calculation conditions ("計算条件の設定") --------------------------------
struct CalcConditionForm {
  int nu0 = 0;          // 1: N - U = 0.0
  int fitWtoG = 0;      // 1: fit the water level to the terrain
  int hMax = 1;         // 1 "h = 最大層厚", 0 "h = 平均層厚"
  double ganmaW = 0.0;  // unit weight of water
  int quakeKaju = 0;
  std::string galText;  // the combo's text
  int kyMinusTo0 = 0;
  static CalcConditionForm From(const CConditionList& site);
  // OK: false keeps the dialog open (the radios may already be written
  // when the water weight is refused).
  bool Apply(CConditionList& site) const;
};
const std::vector<std::string>& GalItems();
// The combo item whose number equals gal within 1e-9; 1 (" 980") when none does.
int GalItemIndex(double gal);
// Static 1332 of the back-analysed c.
std::string HCaption();
std::string WaterUnitCaption();

// ---- maximum slice width ("スライス最大幅の設定") ------------------------------
struct SliceWidthForm {
  bool enabled = false;
  double width = 0.0;
  static SliceWidthForm Current();
  bool Apply() const;
};

// ---- unit system and precision ("単位系と精度の設定") --------------------------
struct UnitForm {
  int system = 0;  // radio: 0 SI, 1 older units
  int systemAtOpen = 0;
  int coefIndex = -1;  // the conversion coefficient chosen, -1 none
  bool round = true;
  int roundType = 2, roundTypeFs = 2, roundTypePr = 2;
  int fsIndex = 0, prIndex = 0, cIndex = 0, faiIndex = 0;  // digit radios
  static UnitForm Current();
  // The coefficient row is offered while the system differs from the one in force.
  bool CoefEnabled() const { return system != systemAtOpen; }
  bool Apply() const;
};
std::array<std::string, 3> PrDigitCaptions(int system);
std::array<std::string, 3> CDigitCaptions(int system);
std::string PrGroupCaption(int system);
std::string CGroupCaption(int system);
const std::array<const char*, 6>& CoefItems();

// ---- axes and grid ("グリッドの設定") ------------------------------------------
struct GridForm {
  int mode = 1;
  double x1 = 0, x2 = 0;  // X range as typed (1310, 1311)
  double y1 = 0, y2 = 0;  // Y range as typed (1293 lower, 1294 upper)
  double stepX = 0, stepY = 0, labelX = 0, labelY = 0;
  static GridForm From(const CConditionList& site);
  // The width of a range, "%.1lf", or "" while one end is empty.
  static std::string Width(double a, double b);
  bool Apply(CConditionList& site) const;
};

// ---- slice information ("スライス情報　表示設定") --------------------------------
struct SliceInfoForm {
  std::array<bool, 11> items{};  // display items 1 to 11
  static SliceInfoForm From(const SHOWINFO& s);
  void SetAll(bool on) { items.fill(on); }
  // Items 1 to 11 back, and item 0 on when any of them is.
  void WriteTo(SHOWINFO& s) const;
};

// ---- extension of slip surfaces ("すべり面の延長方法") ---------------------------
struct SlideStretchForm {
  int typeTail = 0, typeHead = 0;
  double angleTail = 0, angleHead = 0;
  int strengthTail = 0, strengthHead = 0;   // method 0 to 5
  bool keepTail = false, keepHead = false;  // "強度を変更しないで延長"
  static SlideStretchForm Current();
  bool AngleTailEnabled() const { return typeTail > 1; }
  bool AngleHeadEnabled() const { return typeHead > 1; }
  void Apply() const;
};
// The strength method by name: "逆算" ... "指定値２" ("" out of range).
std::string StrengthMethodName(int method);

}  // namespace qv
