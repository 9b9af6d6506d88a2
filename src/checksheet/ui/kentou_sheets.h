#pragma once
// The six check sheets as panels of the check-sheet dialog.  Each holds
// the grids and controls of its page and forwards their events to its
// logic (checksheet/sheets), which does the loading, saving, judging and
// locking; the panel copies the check box and radio buttons into the logic
// before each event and shows the logic's state after it.

#include <array>
#include <memory>

#include <wx/panel.h>

#include "checksheet/sheets/kentou_dlg_logic.h"
#include "checksheet/sheets/sheet_logic.h"

class CMoridokouHantei;
class CSpreadSheet7;
class wxCheckBox;
class wxRadioButton;
class wxStaticBox;

class CKentouSheetBase : public wxPanel, public qv::checksheet::KentouSheet {
 public:
  CKentouSheetBase(wxWindow* parent, std::unique_ptr<qv::checksheet::KentouSheetLogic> logic);
  ~CKentouSheetBase() override;

  qv::checksheet::KentouSheetLogic& Logic() { return *m_logic; }
  CSpreadSheet7* QuestionGrid() { return m_questions; }
  CSpreadSheet7* SecondGrid() { return m_second; }
  CSpreadSheet7* JudgeGrid() { return m_judge; }
  wxCheckBox* CheckBox() { return m_check; }
  wxRadioButton* Radio(int group, int index) { return m_radios[group][index]; }

  // KentouSheet
  void ShowSheet(bool shown) override;
  void SaveSheet() override;
  void ReloadSheet() override;
  int GetEditCategory() const override { return m_logic->GetEditCategory(); }

 protected:
  void Build();
  // Reads the controls into the logic ("the controls are read").
  void ReadControls();
  // Shows the logic's check box, radios and their enabled states.
  void ShowControls();
  template <class F>
  void Event(F f) {
    ReadControls();
    f();
    ShowControls();
  }

  std::unique_ptr<qv::checksheet::KentouSheetLogic> m_logic;
  CSpreadSheet7* m_questions = nullptr;
  CSpreadSheet7* m_second = nullptr;
  CSpreadSheet7* m_judge = nullptr;
  wxCheckBox* m_check = nullptr;
  std::array<std::array<wxRadioButton*, 2>, 2> m_radios{};
  std::array<wxStaticBox*, 2> m_radioBoxes{};
};

class CMoridokouKentouSheet1 : public CKentouSheetBase {
 public:
  CMoridokouKentouSheet1(wxWindow* parent, CMoridokouHantei* data);
};
class CMoridokouKentouSheet2 : public CKentouSheetBase {
 public:
  CMoridokouKentouSheet2(wxWindow* parent, CMoridokouHantei* data);
};
class CMoridokouKentouSheet3 : public CKentouSheetBase {
 public:
  CMoridokouKentouSheet3(wxWindow* parent, CMoridokouHantei* data);
};
class CMoridokouKentouSheet4 : public CKentouSheetBase {
 public:
  CMoridokouKentouSheet4(wxWindow* parent, CMoridokouHantei* data);
};
class CMoridokouKentouSheet5 : public CKentouSheetBase {
 public:
  CMoridokouKentouSheet5(wxWindow* parent, CMoridokouHantei* data);
};
class CMoridokouKentouSheetGenba : public CKentouSheetBase {
 public:
  CMoridokouKentouSheetGenba(wxWindow* parent, CMoridokouHantei* data);
};
