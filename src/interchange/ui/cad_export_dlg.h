#pragma once
// CCadExportDlg ("CADデータに保存"): the active case's cross-section in the
// CAD-drawing control at a chosen paper and scale, saved in the format the
// chosen file's extension names.  Every run starts at A1 and 1:250.  The
// drawing is the builder's (CCadExport); the dialog holds the lists and
// the save.
#include <functional>
#include <string>

#include <wx/dialog.h>

#include "interchange/cad_export.h"
#include "lib/cad/h_zv5gen2.h"

class CCadView;
class wxChoice;

class CCadExportDlg : public wxDialog {
 public:
  explicit CCadExportDlg(wxWindow* parent);
  ~CCadExportDlg() override;

  void SetData(CConditionList* list, CCase* kase);
  void SetArcData(CRepeatList* repeats, CArcCase* arcCase);
  void SetTansuiArc(CTansuiArc* arc);
  void SetTaisakukou(CTaisakukou* taisaku);
  // Opens (lists filled, section drawn) and runs modally.
  int DoModal();

  // ---- events (tests call them) ----
  void InitDialog();
  void OnPaperChanged();
  void OnScaleChanged();
  // "CAD出力": asks for the file and saves; a failed save is reported and
  // the dialog stays open.  Returns true when the dialog closed.
  bool OnCadOutput();

  wxChoice* GetPaperList() const { return m_paperList; }
  wxChoice* GetScaleList() const { return m_scaleList; }
  CCadView* GetView() const { return m_view; }
  CH_Zv5Gen2& Control() { return m_control; }
  CCadExport& Builder() { return m_export; }
  // The code the dialog closed with (0 while it is open).
  int GetClosedCode() const { return m_nClosed; }

  // The save-file dialog; tests put a chooser in its place (empty: cancelled).
  using FileChooser = std::function<std::string(wxWindow* parent)>;
  static void SetFileChooser(FileChooser chooser);

 private:
  void Draw();
  void CloseWith(int code);
  std::string ChooseFile();

  int m_nPaper = 1;
  int m_nScale = 3;
  CCadExport m_export;
  CH_Zv5Gen2 m_control;
  wxChoice* m_paperList = nullptr;
  wxChoice* m_scaleList = nullptr;
  CCadView* m_view = nullptr;
  int m_nClosed = 0;
};
