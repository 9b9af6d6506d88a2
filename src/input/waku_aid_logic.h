#pragma once
// The slope-frame load aid ("のり枠荷重の入力補助") without its window: the
// frame dimensions and unit weights of a load, the load per unit horizontal
// length ("per slice width") and per unit terrain-line length they give,
// the reference values taken from the slope-frame settings, and "代入",
// which writes the first into the load's q.  The frame settings live in the
// load itself, so what is typed stays with the load also on "閉じる".

#include <functional>
#include <string>

#include "lib/base/sentinel.h"

class CDataJuuryo;
class CDataSunpou;
class CSpOverLoad;

namespace qv {

struct InputHost;
class LoadFormLogic;

class WakuAidLogic {
 public:
  // Before the dialog opens: the terrain's name and the load, laid onto
  // its terrain (its length along the terrain is L).
  void SetData(const std::string& terrainName, CSpOverLoad* load);
  // Captions after the unit system, fields from the load, results.
  void Init(bool siUnits);

  // Fields (the sentinel reads as empty).
  double b = kNoValue, h = kNoValue, he = kNoValue, lx = kNoValue, ly = kNoValue;
  double gammaC = kNoValue, gammaE = kNoValue;
  bool infill = false;

  // A field or the infill box changed: the fields go into the load and the
  // results are recomputed.
  void FieldsEdited();
  // The three "参考値" buttons: the chosen record's b and h (not he) and
  // the spans its name gives, or its unit weight in the unit system in
  // force (table 0 gamma c, 1 gamma e).
  void TakeSunpou(const CDataSunpou& s);
  void TakeJuuryo(int table, const CDataJuuryo& j);
  // The reference choosers (CHanSunpouDlg, CHanJuuryoDlg in pick mode);
  // false on cancel.
  std::function<bool(CDataSunpou&)> pickSunpou;
  std::function<bool(int table, CDataJuuryo&)> pickJuuryo;
  void OnRefSunpou();
  void OnRefJuuryo(int table);
  // "代入": q := the rounded load per slice width (or the sentinel).
  void Assign();
  // True when the load's q or frame settings differ from when the aid
  // opened.
  bool LoadChanged() const;

  // Shown texts.
  const std::string& TerrainName() const { return terrain_; }
  std::string XFromText() const;
  std::string XToText() const;
  std::string LengthText() const;
  const std::string& PerSliceText() const { return perSliceText_; }
  const std::string& PerLineText() const { return perLineText_; }
  const std::string& WeightCaption() const { return weightCaption_; }
  const std::string& LoadCaption() const { return loadCaption_; }
  int WeightDecimals() const;
  double PerSlice() const { return perSlice_; }
  double PerLine() const { return perLine_; }
  double Length() const { return length_; }

  // Window hook: show the fields and results again.
  std::function<void()> showFields;

 private:
  void FromLoad();
  void ToLoad();
  void Recalc();
  std::string Format(double v) const;

  CSpOverLoad* load_ = nullptr;
  std::string terrain_;
  double length_ = 0.0;
  double perSlice_ = kNoValue;
  double perLine_ = kNoValue;
  std::string perSliceText_, perLineText_;
  std::string weightCaption_ = "(kN/m{^3})";
  std::string loadCaption_ = "(kN/m{^2})";
  struct Snapshot {
    double v[9];
    int infill;
  } before_{};
  Snapshot Take() const;
};

// Button "のり枠重量の入力補助" of the load form.  Without an editable load
// nothing happens (0).  The form is applied first; a missing X from or X to
// gives "のり枠荷重のかかる作用範囲 X をあらかじめ入力してください。" (0).
// Otherwise runAid runs the aid with the terrain's name and the load; when
// it returns true ("代入") the form shows the new q.  Any change the aid
// made to the load marks the data modified.  Returns 1 when the aid ran.
int OpenFrameLoadAid(
    LoadFormLogic& form, const InputHost& host,
    const std::function<bool(const std::string& terrain, CSpOverLoad* load, WakuAidLogic& aid)>& runAid);

inline constexpr const char* kFrameRangeMissing =
    "のり枠荷重のかかる作用範囲 X をあらかじめ入力してください。";

}  // namespace qv
