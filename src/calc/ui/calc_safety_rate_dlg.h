#pragma once
// CCalcSafetyRateDlg: the details of one calculated case: its case
// information, the set and computed values of the normal and the seismic
// state, and on the second tab the slice-division and effective-resistance
// diagrams.  "ｽﾗｲｽ情報をｺﾋﾟｰ" puts the slice table on the clipboard as
// tab-separated text.  The case is recalculated here and left unchanged.

#include <memory>
#include <string>

#include <wx/dialog.h>

#include "calc/safety_details.h"
#include "calc/ui/calc_dialog_support.h"

class CCase;
class CTansuiData;
class CConditionList;
class CSpreadSheet7;
class wxNotebook;
class wxPanel;

class CCalcSafetyRateDlg : public wxDialog {
 public:
  explicit CCalcSafetyRateDlg(wxWindow* parent);
  ~CCalcSafetyRateDlg() override;

  void SetData(CCase* c, CConditionList* conditions);
  // Seepage-flow result: column 5 reads "降雨時".
  void SetSeepage(bool seepage) { m_bSeepage = seepage; }
  // An impounded-water level (the case holds the level's fields): values,
  // slice table and diagrams take the slices of the level's water, rising
  // or falling, from the impounded-water data.
  void SetTansui(const CTansuiData* data, bool falling);
  int RunModal();
  // Fills the grids (also done by RunModal).
  void Initialise();

  // "ｽﾗｲｽ情報をｺﾋﾟｰ": returns the text it put on the clipboard.
  std::string CopySliceTable();
  void ShowTab(int tab);

  CSpreadSheet7* InfoGrid() { return m_info; }
  CSpreadSheet7* ValuesGrid() { return m_values; }
  wxPanel* Picture() { return m_picture; }

 private:
  void Build();
  void PaintPicture();

  bool m_bSeepage = false;
  qv::DetailSlicer m_slicer;  // an impounded-water level's slicing (none: the case's own)
  CCase* m_case = nullptr;
  CConditionList* m_list = nullptr;
  std::unique_ptr<qv::RoundingGuard> m_rounding;
  wxNotebook* m_tabs = nullptr;
  CSpreadSheet7* m_info = nullptr;
  CSpreadSheet7* m_values = nullptr;
  wxPanel* m_picture = nullptr;
};
