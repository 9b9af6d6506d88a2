#pragma once
// The logic of the engine's method-specific condition dialogs, without wx:
// the crack settings of the Janbu methods (head crack of simplified Janbu,
// crown crack and collapse-zone wall of SHIN-Janbu) and the impounded-water
// settings of the Fellenius variants.  Each loads its values from the first
// case of the list, checks them and stores them into every case; the
// dialogs of lib/engine/ui only show the fields.

#include <string>
#include <vector>

class CCase;
class CCaseArray;

namespace qv {

// One numeric field of a condition dialog.
struct ConditionField {
  std::string label;        // caption without unit, also named by the message
  int quantity = 0;         // CUnitFilter quantity code (decimals, unit caption)
  double value = -9e32;     // the no-value sentinel while empty
  double min = 0, max = 0;  // the range the edit accepts
  bool enabled = true;
};

// Common part: the fields, the check and the message of a refused value.
class ConditionLogicBase {
 public:
  virtual ~ConditionLogicBase() = default;

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  const ConditionField& Field(int i) const { return fields_[static_cast<std::size_t>(i)]; }
  void SetValue(int i, double v) { fields_[static_cast<std::size_t>(i)].value = v; }
  double Value(int i) const { return Field(i).value; }
  bool IsEnabled(int i) const { return Field(i).enabled; }

  // The title: "計算式固有の条件 (<method name>)".
  const std::string& Title() const { return title_; }

  // Checks the shown values: "" when they are fine, else the message
  // "<label>の値が不正です" with the index of the field to put the focus on.
  std::string Validate(int* badField) const;
  // OK: checks, then stores into every case; false (nothing stored) with
  // the message when a value is refused.
  bool Accept(std::string* message, int* badField);

  static std::string BadValueMessage(const std::string& label) { return label + "の値が不正です"; }

 protected:
  // The field's own check against the other fields (true: acceptable).
  virtual bool FieldOk(int i) const = 0;
  virtual void StoreInto(CCase& c) const = 0;
  void UpdateEnabled();
  virtual bool FieldActive(int i) const = 0;

  CCaseArray* cases_ = nullptr;
  std::vector<ConditionField> fields_;
  std::string title_;
};

// Crack settings of simplified Janbu (type 5) and SHIN-Janbu (type 6).
class JanbuConditionLogic : public ConditionLogicBase {
 public:
  enum class Kind { None, HeadCrack, CrownCrack, CollapseWall };
  // Field indices.
  enum { kHeadCrackDepth = 0 };
  enum { kCrackDepth = 0, kCrackWater = 1 };
  enum { kWallHeight = 0, kWallWater = 1, kFillPhi = 2, kFillGammaT = 3, kFillGammaSat = 4 };

  static constexpr const char* kHeadCrackCaption = "頭部亀裂（満水）を考慮する";

  // Loads the fields from the first case; false when the method has no
  // crack settings (type other than 5 and 6, Janbu type outside 0-3 for
  // type 6) or the list is empty.
  bool SetData(CCaseArray* cases, int type, int janbuType);
  Kind GetKind() const { return kind_; }
  int JanbuType() const { return janbu_; }
  // The head-crack switch of simplified Janbu (its depth is enabled with it).
  int HeadCrack() const { return headCrack_; }
  void SetHeadCrack(int on);
  // The caption of the group that frames the fields.
  std::string GroupCaption() const;

 protected:
  bool FieldOk(int i) const override;
  void StoreInto(CCase& c) const override;
  bool FieldActive(int i) const override;

 private:
  Kind kind_ = Kind::None;
  int janbu_ = -1;
  int headCrack_ = 0;
};

// Impounded-water settings of calculation type 1 (impounded types 0 to 5).
class TansuiConditionLogic : public ConditionLogicBase {
 public:
  enum { kLevel1 = 0, kLevel2 = 1, kFillAngle = 2 };
  // The water-state radios: 0 no change, 1 rising, 2 falling.
  static constexpr const char* kStateCaptions[3] = {"水位変動なし", "水位上昇時", "水位下降時"};

  // Loads the fields from the first case; false for a type other than 1,
  // an impounded type outside 0-5 or an empty list.  The earthquake flag
  // is the one the method dialog shows: the fill angle of the fill-dam
  // method belongs to its seismic state.
  bool SetData(CCaseArray* cases, int type, int tansuiType, int earthquake);
  int TansuiType() const { return tansui_; }
  bool IsFillDam() const { return tansui_ % 2 == 1; }
  int WaterState() const { return state_; }
  void SetWaterState(int state);

 protected:
  bool FieldOk(int i) const override;
  void StoreInto(CCase& c) const override;
  bool FieldActive(int i) const override;

 private:
  int tansui_ = -1;
  int earthquake_ = 0;
  int state_ = 0;
};

}  // namespace qv
