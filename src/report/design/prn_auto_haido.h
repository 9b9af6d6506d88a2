#pragma once
// CPrnAutoHaido: the report of the soil-removal study (print kind 1): the
// case header, the method's conditions and a table of one row per computed
// cut, from the countermeasure object's soil-removal record.  It is also the
// base of the counterweight-fill report (CPrnAutoMorido), which shares the
// entry, the block choice, the paging and the two templates.

#include <string>

#include "report/base/prn_klv.h"

struct CBenchParam;
struct CBenchRow;

class CPrnAutoHaido : public CPrnKLV {
 public:
  CPrnAutoHaido();
  ~CPrnAutoHaido() override;

  void PrintAll();
  virtual void PrintCondition();
  virtual void PrintResult();
  virtual void PrintVariation();

  int m_nMethod = 0;  // the data's calculation method (0-3)
  int m_nSelect = 0;  // the method's block selector (0/1)

 protected:
  // What the two reports take from their records.
  struct Source {
    CCase* kase = nullptr;
    int method = 0;
    const CBenchParam* param = nullptr;  // the method's record; null outside 0-3
  };
  virtual bool GetSource(Source& s) const;
  virtual std::string Title() const { return "排土工計算"; }
  // The condition block of the method and selector ("" outside 0-3).
  std::string ConditionBlock() const;
  // The method's condition slots 5 to 21 (names: the cut's or the fill's).
  void SetMethodSlots(const CBenchParam& p, bool fill);
  // The result table: captions of the varied dimension and the head, the
  // row slots and the first page's row limit differ between the reports.
  void PrintTable(bool fill);
  const CBenchParam* Param() const;
};
