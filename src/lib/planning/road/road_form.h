#pragma once
// The input and result form of the road cut-and-fill study (mode 2),
// without the window: the study's settings as fields (method, road
// centre, treatments, fill material), the twelve slope segments as a
// table of fields (record order, six columns), the fill material picked
// from the geology reference list or typed, and the result rows as texts.
// The planning dialog (ui/road_dlg.h) lays them out; tests drive them.

#include <memory>
#include <string>
#include <vector>

#include "lib/planning/earthwork/body.h"
#include "lib/planning/study_forms.h"

class CConditionList;
class CGeologyArray;
class CTaisakukou;

namespace qv {

// A fill material a record keeps as its own fields (name, γt, γsat, c, φ).
struct FillMaterialSlots {
  std::string* name;
  double* gammaT;
  double* gammaSat;
  double* c;
  double* phi;
};

class RoadForm : public StudyForm {
 public:
  static constexpr int kSlopeColumns = 6;  // gradient, height, berm width, berm ratio, count, direction

  // geology: the reference soils offered as fill material (name, weights,
  // strength), in list order.
  RoadForm(CTaisakukou& t, const CConditionList* list, std::vector<earthwork::FillMaterial> geology);

  int Mode() const override;
  std::string Caption() const override;
  bool Calculate(std::string* message) override;
  std::vector<std::string> Columns() const override;
  std::vector<std::vector<std::string>> Rows() const override;
  bool RowPicture(int row, StepPicture* out, std::string* message) const override;

  // The slope table: record r (0-11) column c at SlopeFields()[r * 6 + c];
  // the count column refuses what is not a whole number from 0 to 100.
  std::vector<StudyField>& SlopeFields() { return m_slopes; }
  static std::vector<std::string> SlopeColumnCaptions();
  static std::string SlopeRowCaption(int record);  // "切土 左側 1"
  // Checks a number typed into a slope field; "" when it may be stored.
  std::string CheckSlopeValue(int field, double v) const;

  // The fill material's source: 0 typed, i > 0 the i-th reference soil
  // (its values are copied into the fill fields when chosen).
  int MaterialSource() const;
  void ChooseMaterial(int source);

 private:
  FillMaterialSlots Material() const;
  CTaisakukou& m_t;
  const CConditionList* m_list;
  std::vector<earthwork::FillMaterial> m_geology;
  std::vector<StudyField> m_slopes;
};

// Where the record's material comes from: 0 typed, i > 0 the i-th
// reference soil (all its values equal).
int FillMaterialSource(const std::vector<earthwork::FillMaterial>& geology, const FillMaterialSlots& m);
// Copies the i-th reference soil into the record; 0 (typed) keeps the
// values for editing and drops a reference soil's name.
void ChooseFillMaterial(const std::vector<earthwork::FillMaterial>& geology, int source,
                        const FillMaterialSlots& m);
// The fields of the material: the choice "盛土材" (typed or a reference
// soil), then γt, γsat, c and φ.
std::vector<StudyField> FillMaterialFields(std::vector<earthwork::FillMaterial> geology, FillMaterialSlots m);

// The fill materials of the geology reference list as the program's own
// list converts them (installed at start; none when not installed).
using GeologyMaterialReader = std::function<std::vector<earthwork::FillMaterial>(const CGeologyArray*)>;
void SetGeologyMaterialReader(GeologyMaterialReader reader);
std::vector<earthwork::FillMaterial> GeologyMaterials(const CGeologyArray* geology);

}  // namespace qv
