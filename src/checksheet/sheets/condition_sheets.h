#pragma once
// The four check sheets with conditions: stability, deformation and
// rainfall under ordinary action or rain (one class, told apart by their
// tables), and the seismic sheet with its two levels.  Each shows its
// judgement (automatic, or chosen by hand when the check box is set) and
// opens its condition cells only while the judgement says the check is to
// be made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checksheet/sheets/sheet_logic.h"

namespace qv::checksheet {

// One condition cell: where it is, which text of the data it shows, and
// the registered list it offers (-1: a plain text cell).
struct ConditionCell {
  int col = 2, row = 3;
  std::function<std::string&(CMoridokouHantei&)> field;
  int list = -1;
};

struct ConditionSheetDef {
  int group = 1;
  std::string judgeCaption;
  std::function<int(CMoridokouHantei&)> judge;       // the judge function (stores unless manual)
  std::function<int&(CMoridokouHantei&)> judgement;  // the stored judgement
  std::function<std::string(int)> judgeText;
  int cols = 3, rows = 5;
  std::vector<double> widths;
  std::vector<std::string> rowCaptions;  // column 1 of rows 3..
  std::vector<std::string> header;       // row 1 and 2 texts of columns 2..
  std::vector<ConditionCell> cells;
};

class ConditionSheetLogic : public KentouSheetLogic {
 public:
  ConditionSheetLogic(CMoridokouHantei* data, ConditionSheetDef def);
  void InitDialog() override;
  void LoadSheet(bool withQuestions) override;
  void SaveSheet(bool withQuestions) override;
  int GetSheetNo() const override { return def_.group; }
  void UpdateLocks() override;
  int GetEditCategory() const override;
  void OnQuestionGridClick(int col, int row) override;
  void OnJudgeSelChange(int col, int row) override;
  void OnCheckClicked() override;
  void OnRadioClicked() override;

 private:
  ConditionSheetDef def_;
};

std::unique_ptr<KentouSheetLogic> MakeStabilitySheet(CMoridokouHantei* data);
// The deformation sheet also has the radio group 0 (settlement only / with
// side displacement).
std::unique_ptr<KentouSheetLogic> MakeDeformationSheet(CMoridokouHantei* data);
std::unique_ptr<KentouSheetLogic> MakeRainfallSheet(CMoridokouHantei* data);

// Earthquake levels 1 and 2: conditions in column 2 (level 1) and 3
// (level 2), the adopted judgements in the two judgement cells, the check
// kind of each level in radio group 0 and 1 (0 safety factor, 1 allowable
// deformation).
class SeismicSheetLogic : public KentouSheetLogic {
 public:
  using KentouSheetLogic::KentouSheetLogic;
  void InitDialog() override;
  void LoadSheet(bool withQuestions) override;
  void SaveSheet(bool withQuestions) override;
  int GetSheetNo() const override { return kSeismic; }
  void UpdateLocks() override;
  int GetEditCategory() const override;
  void OnQuestionGridClick(int col, int row) override;
  void OnJudgeSelChange(int col, int row) override;
  void OnCheckClicked() override;
  void OnRadioClicked() override { UpdateLocks(); }
  // Both levels re-judged (unless judged by hand), then the locks.
  void RefreshSeismicJudgement();
};

}  // namespace qv::checksheet
