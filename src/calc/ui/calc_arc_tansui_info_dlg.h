#pragma once
// CCalcArcTansuiInfoDlg: the arcs of one water level of the impounded-water
// calculation ("繰り返し円弧一覧"): sorted by the normal safety factor, the
// level's deciding values in red, the details and print of an arc and its
// registration as a slip surface.  The section view shows the selected arc.
#include <array>
#include <functional>
#include <memory>

#include <wx/dialog.h>

#include "lib/engine/repeat/rep_mesh.h"

class CArcCase;
class CCase;
class CConditionList;
class CSpreadSheet7;
class CTansui;
class CTansuiArc;

class CCalcArcTansuiInfoDlg : public wxDialog {
 public:
  explicit CCalcArcTansuiInfoDlg(wxWindow* parent);

  void SetData(int si, int seismic, int direction, CTansui* level, CTansuiArc* arc, CCase* caseCopy,
               CConditionList* list, CArcCase* arcCase);
  void SetView(std::function<void()> redraw) { m_redraw = std::move(redraw); }
  int DoModal();

  // ---- events (tests call them) ----
  bool OnInit();
  void SelectRow(int row);
  void OnHeaderClick(int col);
  void OnDetails();
  void OnPrint();
  void OnRegister();

  const CRepResultArray& GetResults() const { return m_results; }
  CSpreadSheet7* GetGrid() const { return m_grid; }

 private:
  void Fill();
  bool PrepareCase();

  CSpreadSheet7* m_grid = nullptr;
  int m_nSi = 0, m_nSeismic = 0, m_nDirection = 0;
  CTansui* m_pLevel = nullptr;
  CTansuiArc* m_pArc = nullptr;
  CCase* m_pCase = nullptr;
  CConditionList* m_pList = nullptr;
  CArcCase* m_pArcCase = nullptr;
  CRepResultArray m_results;
  std::array<bool, 11> m_sort{};
  std::function<void()> m_redraw;
};
