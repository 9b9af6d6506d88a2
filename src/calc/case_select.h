#pragma once
// The logic of the case selection of the C-φ list (CSelectCalcCaseDlg): the
// back-analysis cases of the running calculation, then, greyed, the cases
// stored with the record that the calculation does not hold; after OK the
// chosen own cases carry the record's strength.

#include <string>
#include <vector>

#include "lib/sitemodel/case.h"

class CConditionList;
class SCF;

namespace qv {

class CaseSelection {
 public:
  void SetData(const CCaseArray* cases, SCF* record, CConditionList* list);

  struct Row {
    std::string name;
    bool inRecord = false;   // column 1 "C,φ算出時に使用" (locked)
    bool calculate = false;  // column 2 "安全率計算対象"
    bool foreign = false;    // only in the record: grey, never calculated
  };
  std::vector<Row> Rows() const;
  // The static texts: "C,φ番号[n] : ", "C = ...", "φ= ...".
  std::string NumberText() const;
  std::string CText() const;
  std::string PhiText() const;

  // OK with the column-2 ticks of the rows: keeps the own cases ticked,
  // gives them the record's number and adopted strength.
  void Apply(const std::vector<bool>& calculate);
  CCaseArray* GetSelection() { return &m_list; }

  // Index of the first case of the array with the same name, or -1.
  static int FindCaseByName(const CCaseArray* cases, const CCase* c);

 private:
  CCaseArray m_list;
  SCF* m_record = nullptr;
  CConditionList* m_conditions = nullptr;
  int m_lastOwn = -1;
};

}  // namespace qv
