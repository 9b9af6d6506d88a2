#pragma once
// The small dialogs of the repeated-arc search: the result filter, the
// print items, the result graph with its settings and style name, and the
// condition settings (slip-surface strength, cracks, formula, drawing).
#include <array>
#include <functional>
#include <string>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/textdlg.h>
#include "calc/repeat_grid.h"
#include "calc/ui/print_items_dlg.h"
class CArcCase;
class CCase;
class CConditionList;
class CRepeateKey;
class CShape;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

// "計算結果表示条件の設定": the display filter, written into the key on OK.
class CCalcRepeatFilter : public wxDialog {
 public:
  explicit CCalcRepeatFilter(wxWindow* parent);
  void SetData(CRepeateKey* key);
  void SetSi(int si);
  // Reads the fields into the key; false (nothing written) when a limit
  // that is switched on is not a number.
  bool TakeOK();
  qv::RepeatFilterFields& Fields() { return m_f; }
  void TransferToControls();

 private:
  void UpdateEnabling();
  CRepeateKey* m_pKey = nullptr;
  qv::RepeatFilterFields m_f;
  wxCheckBox *m_fs, *m_pr, *m_depth, *m_overhang;
  wxTextCtrl *m_fsEdit, *m_prEdit, *m_depthEdit;
  wxRadioBox* m_mode;
  wxStaticText* m_prUnit;
};

// "繰り返し円弧計算　印刷項目": the print items of the selected arc.
class CCalcRepeatPrint : public CPrintItemsDlg {
 public:
  static_assert(qv::RepeatPrintItems::kItems == kItems);

  explicit CCalcRepeatPrint(wxWindow* parent);
  // The saved set of the print mode (0 the search dialogs, 1 the
  // impounded-water level list) and the selected arc's values.
  void SetData(int selectedIndex, const CRepResultArray* results, int printMode);
  static int GetPrintItem(int index) { return qv::RepeatPrintItems::Get(index); }
  std::string GetText(int i) const { return i >= 0 && i < 7 ? m_texts[i] : std::string(); }

 protected:
  int SavedItem(int index) const override { return qv::RepeatPrintItems::Get(index); }
  bool StoreSavedItems(const std::array<int, kItems>& flags) override {
    return qv::RepeatPrintItems::Store(flags);
  }

 private:
  std::string m_texts[7];
};

// The graph area.
class CGraphFs : public wxPanel {
 public:
  CGraphFs(wxWindow* parent, const wxSize& size);
  void SetData(const CRepResultArray* results, CRepeateKey* key);
  void Draw();
  wxBitmap Snapshot();
  // Why nothing is plotted ("" when the graph has points).
  std::string EmptyReason() const;

 private:
  const CRepResultArray* m_pResults = nullptr;
  CRepeateKey* m_pKey = nullptr;
};

// "繰り返し円弧グラフ".
class CDlgRepeateGraph1 : public wxDialog {
 public:
  explicit CDlgRepeateGraph1(wxWindow* parent);
  void SetData(const CRepResultArray* results, CRepeateKey* key);
  void OnSettings();
  void OnCopy();
  CGraphFs* GetGraph() const { return m_graph; }

 private:
  CRepeateKey* m_pKey = nullptr;
  CGraphFs* m_graph;
};

// "グラフの設定": the four values and the styles of the process.
class CDlgRpeatGraphSetting : public wxDialog {
 public:
  explicit CDlgRpeatGraphSetting(wxWindow* parent);
  void SetData(CRepeateKey* key);
  void OnStyleChanged();
  void OnAdd();
  void OnDelete();
  bool TakeOK();
  wxChoice* Value(int k) const { return m_values[k]; }
  wxChoice* Styles() const { return m_styles; }

 private:
  int IdOf(int k) const;
  CRepeateKey* m_pKey = nullptr;
  wxChoice* m_values[4] = {};
  wxChoice* m_styles = nullptr;
};

// "グラフ設定登録": the name of a new style.
class CDlgRepeateGraphTouroku : public wxTextEntryDialog {
 public:
  explicit CDlgRepeateGraphTouroku(wxWindow* parent);
  std::string GetStyleName() const;
};

namespace qv {
// The condition settings of the search; each returns true on OK.  When
// results exist the user is asked (confirm text) before a change that
// discards them.
bool EditRepeatStrength(wxWindow* parent, CArcCase* arc, const CConditionList* site,
                        const std::string& confirm, bool* changed);
// "亀裂の設定" on the active terrain of the case copy (CRepeateCrackDlg;
// mode 1 for the back-analysis); true when the crack setting changed.
bool EditRepeatCrack(wxWindow* parent, CArcCase* arc, const CShape* terrain, const CConditionList* site,
                     int mode, const std::string& confirm);
// The formula of the search, and with withAssumedFs the assumed safety
// factor of the back-analysis over the arcs; true when a setting changed.
bool EditRepeatFormula(wxWindow* parent, CArcCase* arc, const std::string& confirm,
                       bool withAssumedFs = false);
bool EditRepeatDrawing(wxWindow* parent, CRepeateKey* key, int si);
}  // namespace qv
