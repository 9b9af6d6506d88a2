#pragma once
// CPrnAutoMorido: the report of the counterweight-fill study (print kind 2):
// as the soil-removal report, with the fill material and the slip
// surface's treatment at the toe and head (block "8"), the fill's captions
// and a first table page of 16 rows.

#include "report/design/prn_auto_haido.h"

struct CMoridoData;

class CPrnAutoMorido : public CPrnAutoHaido {
 public:
  CPrnAutoMorido();
  ~CPrnAutoMorido() override;

  void PrintAll() { CPrnAutoHaido::PrintAll(); }
  void PrintCondition() override;
  void PrintResult() override;
  void PrintVariation() override;

 protected:
  bool GetSource(Source& s) const override;
  std::string Title() const override { return "押え盛土工計算"; }

 private:
  const CMoridoData* Data() const;
};
