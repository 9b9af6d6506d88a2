#pragma once
// The logic of the method selection of the specified-slip calculation
// (CCalcSelectExpansionDlg): radios, the earthquake lock of the
// standard-water-surface method, the enabling of the groups, writing the
// choice into the cases and the checks before the calculation starts.

#include <string>

#include "calc/method_table.h"

class CCaseArray;
class CConditionList;

namespace qv {

class MethodSelectLogic {
 public:
  static constexpr const char* kTitle = "計算式の選択 (指定すべり計算)";
  static constexpr const char* kKhLabel = "水平震度係数";
  static constexpr const char* kConditionsCaption = "計算式固有の条件";
  static constexpr double kMaxKh = 9.999;

  // What the conditions button asks for after writing the choice.
  enum class Conditions { None, Janbu, Tansui };
  // Outcome of writing the choice / starting.
  enum class Result { Ok, BadKh, Refused };

  void SetData(CCaseArray* cases, CConditionList* list) {
    cases_ = cases;
    list_ = list;
  }

  // From the first case; restricted: the five radios of the classic
  // methods are disabled and simplified Janbu is chosen unless the case
  // uses one of the two Janbu methods.
  void Init(bool restricted);

  // After any click on a radio of the three groups (the radios set first).
  void SetRadios(const MethodRadios& r);
  // Click on the earthquake box.
  void SetEarthquake(int flag);
  void SetFormula(int radio) { formula_ = radio; }
  void SetKh(double kh) { kh_ = kh; }

  // Writes the choice into every case; BadKh (message shown) when the
  // earthquake is on without a coefficient.
  Result WriteChoice();
  // "安定計算": the choice, then whether any case suits the method and the
  // unit weight of water; Ok sets the next step to 1 and the C-φ number of
  // every case to -1.
  Result StartCalculation();
  // "閉じる" and Escape: the choice, then the next step -1.
  Result Close();
  // "計算式固有の条件": writes the choice and says which conditions dialog
  // to show (None: nothing to do, or the choice was refused).
  Conditions ConditionsRequest();

  // ---- state shown by the dialog ----
  const MethodRadios& Radios() const { return radios_; }
  const MethodTriple& Triple() const { return triple_; }
  int Earthquake() const { return earthquake_; }
  int Formula() const { return formula_; }
  double Kh() const { return kh_; }
  int NextStep() const { return nextStep_; }
  bool EarthquakeBoxEnabled() const { return earthquakeBoxEnabled_; }
  bool KhEnabled() const { return earthquake_ != 0; }
  bool WaterGroupEnabled() const { return MethodTakesWater(radios_.method); }
  bool AnalysisGroupEnabled() const { return radios_.method == 7; }
  bool ConditionsEnabled() const;
  bool MethodRadioEnabled(int radio) const;

 private:
  void MethodUpdate();
  void EarthquakeLogic();

  CCaseArray* cases_ = nullptr;
  CConditionList* list_ = nullptr;
  bool restricted_ = false;
  int earthquake_ = 0;
  int remembered_ = 0;
  MethodRadios radios_;
  int formula_ = -1;
  double kh_ = -9e32;
  int nextStep_ = -1;
  MethodTriple triple_;
  MethodTriple previous_;
  bool earthquakeBoxEnabled_ = true;
};

// The message shown when no case suits the chosen method.
std::string NoCalculableCaseMessage(const MethodTriple& t);
// The refusal of a unit weight of water entered in the old units while SI
// units are in force (empty when the value passes).
std::string GanmaWMessage(bool si, double ganmaW);

}  // namespace qv
