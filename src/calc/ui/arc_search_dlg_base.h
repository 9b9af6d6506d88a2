#pragma once
// CArcSearchDlgBase: what the dialogs over repeated circular arcs share:
// the document's objects and the dialog's own copy of the case, the case
// grid, the result grid with its display marks, the selection of a result,
// the frame of a search run, the clearing of old results when a condition
// changes and the registration of an arc as a slip surface.  Each dialog
// lays out its own controls and brings its own conditions, grid columns
// and buttons.
#include <functional>
#include <memory>
#include <string>
#include <wx/dialog.h>
#include "lib/base/dc_types.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/sitemodel/view_inf.h"
class CArcCase;
class CArcSetRadius;
class CCase;
class CConditionList;
class CRepeatList;
class CRepeateKey;
class CSpreadSheet7;
class wxButton;
class wxStaticText;
class wxWindow;
namespace qv {
class DC;
// Registers the arc's slip surface as the search calculated it: with a
// tension crack of the arc case that the arc meets, the composite surface
// (arc to the crack, crack to the ground), else the circle.  The name is
// confirmed in the registration dialog (CSlideNameDlg: the radius as
// proposal, the centre and radius shown); true when added.
bool RegisterSlipSurface(wxWindow* parent, CConditionList* list, const CRepMeshPoint* arc,
                         const CArcCase* arcCase = nullptr, const CCase* kase = nullptr);
}

// What sets one dialog apart from the other in the shared parts.
struct ArcSearchDlgTraits {
  const char* caption = "";          // title and message boxes
  const char* commandName = "";      // named when a run fails, e.g. "「…」"
  int clientW = 0, clientH = 0;      // the size the controls are placed for
  int gridCols = 0;                  // result grid columns
  bool marksModify = false;          // a display mark ticked in the grid modifies the document
  bool keepIndexWithoutArc = false;  // SelectResult keeps an index that names no result
};

class CArcSearchDlgBase : public wxDialog {
 public:
  ~CArcSearchDlgBase() override;
  // Keeps the document's objects and makes the dialog's own copy of the
  // case (returned).
  CCase* SetData(CCase* c, CConditionList* site, CArcCase* arc, CRepeatList* repeats, qv::DC* dc,
                 const ViewInf* vi, std::function<void()> redraw);
  void SetSi(int si) { m_nSi = si; }

  // ---- the buttons and grid events (tests call them) ----
  void OnRegisterSlip();
  void OnAllOn() { SetAllMarks(1); }
  void OnAllOff() { SetAllMarks(0); }
  virtual void OnGridClick(int col, int row) = 0;
  void OnGridButtonClicked(int col, int row, int down);
  void SelectResult(int index);

  CSpreadSheet7* GetResultGrid() const { return m_grid; }
  const CRepResultArray* GetResults() const;
  int GetSelectedIndex() const;
  std::string GetConditionText() const;
  // The number of results, from the arc case.
  int GetResultCount() const;

 protected:
  CArcSearchDlgBase(wxWindow* parent, const ArcSearchDlgTraits& traits);

  static wxButton* Btn(wxWindow* p, const char* text, int x, int y, int w = 96, int h = 26);
  static wxStaticText* Txt(wxWindow* p, const std::string& text, int x, int y, int w, int h = 18);
  // The "the cursor row is printed" note beside the show buttons, in a font
  // small enough for the room the button row leaves it.
  static wxStaticText* PrintHint(wxWindow* p, int x, int y, int w);
  // Shows the problem (when there is one); true when there is none.
  bool ReportProblem(const std::string& problem);
  // Shows the warning on the unit weight of water; true when there is none.
  bool WaterWeightAccepted();

  // The hints shown before the first search and the "表示" all-on and
  // all-off buttons below the result grid.
  void AddHintAndMarkControls();
  // The result grid's click, mark and row-leave events.
  void BindGridEvents();
  // The case, terrain and water level of the case copy.
  void FillCaseGrid();
  // The grid's rows, headers and cell types: one row at the least, emptied
  // without results; the first column holds the display marks.
  void PrepareResultGrid(int rows, const std::string* headers, int firstWidth, int otherWidth,
                         int headerHeight, qv::Colour markBack);
  void FillResultGrid();
  // One grid row per result, red cells in red.
  template <class Rows>
  void PutResultRows(const Rows& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        PutResultCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c].text, rows[r][c].red);
  }
  void UpdateControls();
  void Redraw();
  void ReloadResults(const CRepMeshPoint* keep);
  // Runs the active arc set; false when the search did not complete.
  bool RunSearch();
  // Drops the results after a condition changed.
  void OnSettingsChanged();

  // ---- what each dialog brings ----
  virtual void InitResultGrid() = 0;
  virtual void WriteResultRows() = 0;  // the rows of FillResultGrid
  virtual void UpdateTexts() = 0;
  virtual void SetAllMarks(int v) = 0;
  virtual void UpdateOwnControls(bool hasResults) { (void)hasResults; }
  virtual void DataTaken() {}  // at the end of SetData
  virtual void RunArcSet(CArcSetRadius* set);
  virtual void OnResultsSerialised() {}
  virtual void AfterSettingsChanged() {}

  const ArcSearchDlgTraits m_traits;
  bool m_bGridReady = false;
  CRepMesh* m_pMesh = nullptr;
  std::unique_ptr<CCase> m_pCase;
  CArcCase* m_pArcCase = nullptr;
  CConditionList* m_pList = nullptr;
  CRepeatList* m_pRepList = nullptr;
  CRepeateKey* m_pKey = nullptr;
  qv::DC* m_pDC = nullptr;
  ViewInf m_vi;
  std::function<void()> m_redraw;
  int m_nSi = 0;
  std::string m_confirm = "設定を有効にすると、古い計算結果を消去します。\nよろしいですか？";

  CSpreadSheet7* m_grid = nullptr;
  CSpreadSheet7* m_caseGrid = nullptr;
  wxStaticText *m_formula = nullptr, *m_crack = nullptr, *m_display = nullptr;
  wxStaticText *m_hint1 = nullptr, *m_hint2 = nullptr, *m_show = nullptr, *m_printHint = nullptr;
  wxButton *m_register = nullptr, *m_allOn = nullptr, *m_allOff = nullptr, *m_details = nullptr,
           *m_print = nullptr;

 private:
  void PutResultCell(int col, int row, const std::string& text, bool red);
};
