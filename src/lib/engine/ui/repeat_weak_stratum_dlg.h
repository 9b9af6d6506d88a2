#pragma once
// CRepeatWeakStratumDlg: the engine's dialog of the embankment on soft
// ground: which stratum polygons of the case's terrain form the embankment
// (from the top one down to the chosen one), whether a crack is
// considered, and the depth of the deepest crack.  OK writes them into the
// arc case; with results present it first asks whether they may go.

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "lib/shell/prompts.h"

class CArcCase;
class CShapeArray;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class CRepeatWeakStratumDlg : public wxDialog {
 public:
  explicit CRepeatWeakStratumDlg(wxWindow* parent);

  // The arc case edited and the stratum polygons offered (top one first).
  void SetData(CArcCase* arc, const CShapeArray* strata);
  // 1: an OK that changes the settings asks first (the results go).
  void SetConfirmMessage(int confirm) { m_nConfirm = confirm; }
  // The caption of the question and the messages of OK (the installed
  // prompts); none: the program's name.
  void SetPromptCaption(std::string caption) { m_caption = std::move(caption); }
  int DoModal() { return ShowModal(); }
  // True when OK changed a setting.
  bool IsChanged() const { return m_bChanged; }

  wxChoice* GetStratumChoice() const { return m_stratum; }
  wxCheckBox* GetCrackBox() const { return m_crackBox; }
  wxTextCtrl* GetDepthEdit() const { return m_depth; }
  // What OK does before closing: false (nothing written) when the depth
  // is not a number or below 0, or when the question is answered No.
  bool TakeOK();

 private:
  CArcCase* m_pArc = nullptr;
  int m_nConfirm = 0;
  bool m_bChanged = false;
  qv::PromptCaption m_caption;
  wxChoice* m_stratum = nullptr;
  wxCheckBox* m_crackBox = nullptr;
  wxTextCtrl* m_depth = nullptr;
};
