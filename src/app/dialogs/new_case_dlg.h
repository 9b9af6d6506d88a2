#pragma once
// CNewCaseDlg ("ケースの新規作成"): composes a case from the site's
// terrain, slip surface, water level and loads, or recomposes an existing
// case ("ケース登録変更").  Data in through SetCaseData, results out through
// the getters after IDOK.  The checks of OK live in TakeOK so tests run
// them without showing the dialog.

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "lib/shell/modal_driver.h"

class CCase;
class CCaseArray;
class CConditionList;
class CSpreadSheet7;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class CNewCaseDlg : public wxDialog {
 public:
  explicit CNewCaseDlg(wxWindow* parent);

  void SetCaseData(CConditionList* site, CCaseArray* cases, CCase* edit);
  // Fills the controls from the data (the dialog's initialisation).
  void InitData();
  // Runs the dialog: qv::IDOK or qv::IDCANCEL.
  int DoModal();
  // The checks of OK; false (with the message shown) keeps the dialog open.
  bool TakeOK();

  // ---- results after IDOK ----
  int GetTerrainIndex() const { return m_nTerrain; }
  // -1: repeated arcs, no specified slip surface.
  int GetSlideIndex() const { return m_nSlide; }
  // -1: no water level.
  int GetWaterIndex() const { return m_nWater; }
  // 1 when load i is considered; 0 outside the grid.
  int GetLoadFlag(int i) const;
  const std::string& GetCaseName() const { return m_strName; }
  // Makes the chosen terrain, slip surface, water level and loads the
  // case's active and shown elements (everything else off).
  void ApplyComposition(CCase* c) const;

  // ---- the controls, for the driver and tests ----
  void SetNameText(const std::string& name);
  std::string GetNameText() const;
  // Items in the combos; selections as combo positions, -1 none.
  std::vector<std::string> GetTerrainItems() const;
  std::vector<std::string> GetSlideItems() const;
  std::vector<std::string> GetWaterItems() const;
  void SelectTerrainItem(int pos);
  void SelectSlideItem(int pos);
  void SelectWaterItem(int pos);
  int GetTerrainSelection() const;
  int GetSlideSelection() const;
  int GetWaterSelection() const;
  int GetLoadRowCount() const;
  std::string GetLoadText(int row) const;  // row 1-based, column 2
  // A click in the load grid: column 2 toggles the row.
  void OnLoadGridClick(int col, int row);
  bool IsNoteShown() const;

  using Driver = qv::ModalDriver<CNewCaseDlg>;

 private:
  void SetLoadRow(int row, bool considered);
  void OnOK(wxCommandEvent& event);

  CConditionList* m_pSite = nullptr;
  CCaseArray* m_pCases = nullptr;
  CCase* m_pEdit = nullptr;
  std::string m_strName;
  int m_nTerrain = 0, m_nSlide = 0, m_nWater = 0;
  std::vector<unsigned> m_loadFlags;
  // Site index of each terrain in the combo (only terrains with two or
  // more points are offered).
  std::vector<int> m_terrainIndex;

  wxTextCtrl* m_pName;
  wxChoice* m_pTerrain;
  wxChoice* m_pSlide;
  wxChoice* m_pWater;
  CSpreadSheet7* m_pLoads;
  wxStaticText* m_pNote;
};
