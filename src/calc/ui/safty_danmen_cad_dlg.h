#pragma once
// CSaftyDanmenCadDlg ("安定解析断面図"): lays out the stability-analysis
// section sheet of one stored result or of the safety-factor flow: paper,
// scale, layout pattern and the manual nudging of the blocks, kept in the
// flow data.  The window shows a preview of the block layout; the drawing
// itself, its CAD file and the A3 print belong to the section-sheet
// builder, which the program installs (SetCadWriter, SetA3Printer);
// without them the two buttons say so.  The logic lives in calc/section_sheet.h.
#include <array>
#include <functional>
#include <string>

#include <wx/dialog.h>

#include "calc/section_sheet.h"

class CCase;
class CConditionList;
class CSaftyDanmen;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxButton;

class CSaftyDanmenCadDlg : public wxDialog {
 public:
  explicit CSaftyDanmenCadDlg(wxWindow* parent);
  // A case shows that result's sheet; none shows the flow's.
  void SetData(CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow);
  int DoModal();

  // ---- events (tests call them) ----
  void LoadLayout();
  // The controls into the flow data; false (with its message) when a value
  // is refused.
  bool SaveLayout();
  // Paper, scale or pattern changed: save, lay the blocks out again, redraw.
  void OnLayoutChanged();
  void OnNudge(int direction);
  void OnCadOutput();
  void OnPrintA3();

  wxChoice* GetPaper() const { return m_paper; }
  wxSpinCtrl* GetScale() const { return m_scale; }
  wxRadioButton* GetPattern(int i) const { return m_pattern[static_cast<std::size_t>(i)]; }
  wxCheckBox* GetMove(int i) const { return m_move[static_cast<std::size_t>(i)]; }
  wxButton* GetArrow(int direction) const { return m_arrow[static_cast<std::size_t>(direction)]; }
  wxWindow* GetPreview() const { return m_preview; }
  // The code the dialog closed with (0 while it is open).
  int GetClosedCode() const { return m_nClosed; }
  CConditionList* GetList() const { return m_pList; }
  CCase* GetCase() const { return m_pCase; }
  CSaftyDanmen* GetFlow() const { return m_pFlow; }

  // The section-sheet builder's file output: writes the sheet to the path
  // (the format by its extension) and returns false with the reason when
  // it cannot.  The file name comes from the chooser (empty: cancelled).
  using CadWriter =
      std::function<bool(const std::string& path, const CSaftyDanmenCadDlg& dlg, std::string* error)>;
  static void SetCadWriter(CadWriter writer);
  using FileChooser = std::function<std::string(wxWindow* parent)>;
  static void SetFileChooser(FileChooser chooser);
  // The A3 print of the sheet: false with the reason when it failed.
  using A3Printer = std::function<bool(CSaftyDanmenCadDlg& dlg, std::string* error)>;
  static void SetA3Printer(A3Printer printer);
  // The sheet itself in the preview area; without it (or when it draws
  // nothing) the preview shows the block layout.
  using SheetPreview = std::function<bool(qv::DC& dc, const qv::Rect& area, const CSaftyDanmenCadDlg& dlg)>;
  static void SetSheetPreview(SheetPreview preview);

 private:
  qv::SheetLayout ControlLayout() const;
  void EnableManualControls(int pattern);
  void ApplyPattern();
  void CloseWith(int code);

  CConditionList* m_pList = nullptr;
  CCase* m_pCase = nullptr;
  CSaftyDanmen* m_pFlow = nullptr;
  bool m_bLoading = false;
  int m_nClosed = 0;

  wxChoice* m_paper = nullptr;
  wxSpinCtrl* m_scale = nullptr;
  std::array<wxRadioButton*, 4> m_pattern{};
  std::array<wxCheckBox*, 4> m_move{};
  std::array<wxButton*, 4> m_arrow{};
  wxWindow* m_preview = nullptr;
};
