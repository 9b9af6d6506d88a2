#pragma once
// The logic of the MS-DOS export's options dialog ("KLV dx形式の設定"):
// which stratum the file's lower layer stands for and the two unit weights
// (tf/m³) the file needs.  The wx dialog only shows these fields.

#include <string>
#include <vector>

class CConditionList;

namespace qv::dos {

class SaveDosFileForm {
 public:
  static constexpr int kIdUpper = 1291;
  static constexpr int kIdLower = 1292;
  static constexpr int kIdCombo = 1000;
  static constexpr const char* kNoStratum = "( 地層なし )";

  // The site whose stratum properties are offered; entry 0, upper weight
  // from the first property.
  void SetData(const CConditionList* list);
  // "( 地層なし )" and the name of every stratum property, in order.
  std::vector<std::string> ComboEntries() const;
  bool IsComboEnabled() const;
  bool IsLowerEnabled() const { return m_selection > 0; }
  int GetSelection() const { return m_selection; }
  // A combo selection: entry i > 0 makes property i - 1 the lower layer and
  // proposes the weights again (the upper one from the first property);
  // entry 0 leaves no lower layer.
  void SelectLower(int entry);
  // The proposals: upper from the first property, lower from the chosen one
  // (-1.0 when none or without a value), in the file's units.
  void LoadUnitWeights();
  // OK: 0 when the fields are accepted, else the id of the edit to focus,
  // after saying what is missing through the prompts.
  int Validate() const;

  // The chosen lower-layer property (-1 none).
  int GetLowerStratum() const { return m_selection - 1; }
  double m_upper = -1.0;
  double m_lower = -1.0;

 private:
  const CConditionList* m_list = nullptr;
  int m_selection = 0;
};

}  // namespace qv::dos
