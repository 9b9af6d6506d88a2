#pragma once
// CEditPolygonDlg ("地層座標の編集"): the vertices of one stratum polygon of
// the terrain, chosen by stratum name.  OK moves every point at a changed
// vertex in all terrains, strata and stratum lines together; Cancel drops
// the unapplied changes.  The behaviour is qv::EditPolygon's.

#include <memory>

#include <wx/dialog.h>

#include "input/edit_polygon.h"
#include "lib/shell/modal_driver.h"

class CCase;
class CConditionList;
class CSpreadSheet7;
class ViewInf;
class wxChoice;
class wxPanel;

class CEditPolygonDlg : public wxDialog {
 public:
  static constexpr int kIdCombo = 1000;
  static constexpr int kIdSwatch = 1289;
  static constexpr int kIdGrid = 1411;

  explicit CEditPolygonDlg(wxWindow* parent);
  ~CEditPolygonDlg() override;

  // The terrain is the case's active one, else the site's editable one;
  // `view` is redrawn whenever the highlighted vertex moves.
  void SetData(CConditionList* site, CCase* kase, wxWindow* view, ViewInf* vi);
  // Runs the dialog: qv::IDOK (changes applied) or qv::IDCANCEL.
  int DoModal();
  // OK: applies the changes and redraws the view.
  void TakeOK();
  // The combo chose entry i (the question when changes would become final).
  void OnSelectPolygon(int i);

  CSpreadSheet7& Grid() { return *m_grid; }
  wxChoice& Combo() { return *m_combo; }
  qv::EditPolygon* Logic() { return m_logic.get(); }

  using Driver = qv::ModalDriver<CEditPolygonDlg>;

 private:
  void Load(int i);
  void Invalidate();

  wxChoice* m_combo;
  wxPanel* m_swatch;
  CSpreadSheet7* m_grid;
  std::unique_ptr<qv::EditPolygon> m_logic;
  CConditionList* m_site = nullptr;
  wxWindow* m_view = nullptr;
};
