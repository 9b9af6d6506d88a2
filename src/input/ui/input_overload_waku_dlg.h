#pragma once
// CInputOverloadWakuDlg: "のり枠荷重の入力補助", the dimensions and unit
// weights of a slope frame turned into the distributed load of a load.  The
// behaviour is qv::WakuAidLogic's; the three "参考値" buttons open the
// reference tables of the slope-frame settings in pick mode.

#include <functional>

#include <wx/dialog.h>

#include "input/waku_aid_logic.h"
#include "lib/shell/modal_driver.h"

class CH_Edit;
class CH_Label;
class CHanSettei;
class wxButton;
class wxCheckBox;
class wxStaticText;

namespace qv {
class LoadFormLogic;
struct InputHost;
// The settings whose tables the aid offers (the application's; a spare
// default set until one is given).
void SetFrameLoadSettingsSource(std::function<CHanSettei*()> source);
CHanSettei* FrameLoadSettings();
// The load form's button "のり枠重量の入力補助": the aid on the editable load.
int RunFrameLoadAid(wxWindow* parent, LoadFormLogic& form, const InputHost& host);
}  // namespace qv

class CInputOverloadWakuDlg : public wxDialog {
 public:
  static constexpr int kIdB = 1357, kIdH = 1309, kIdHe = 1310, kIdLx = 1312, kIdLy = 1311;
  static constexpr int kIdGammaC = 1313, kIdGammaE = 1314, kIdInfill = 1373;
  static constexpr int kIdRefSection = 1028, kIdRefFrame = 1025, kIdRefInfill = 1026;
  static constexpr int kIdPerSlice = 1358, kIdPerLine = 1359;

  // The aid works on `aid` (SetData already called); the settings give the
  // reference tables.
  CInputOverloadWakuDlg(wxWindow* parent, qv::WakuAidLogic& aid, CHanSettei* settings);

  int DoModal();
  using Driver = qv::ModalDriver<CInputOverloadWakuDlg>;

  qv::WakuAidLogic& Logic() { return m_aid; }
  CH_Edit& Edit(int id);
  wxCheckBox& InfillBox() { return *m_infill; }
  wxStaticText& PerSliceText() { return *m_perSlice; }
  wxStaticText& PerLineText() { return *m_perLine; }
  // The infill box clicked: enables its controls and recalculates.
  void OnInfillClicked();
  // "代入".
  void OnAssign();

 private:
  // The layout in steps, in the order the controls are made (the tab order).
  struct RefButtons {
    wxButton *section = nullptr, *frame = nullptr, *infill = nullptr;
  };
  void MakeEdits();
  RefButtons MakeTexts();
  void LayOut(const RefButtons& ref);
  void BindActions(const RefButtons& ref);
  void ShowFields();
  void ReadFields();
  void EnableInfill(bool on);
  void OnCharHook(wxKeyEvent& e);

  qv::WakuAidLogic& m_aid;
  CHanSettei* m_settings;
  CH_Edit* m_b;
  CH_Edit* m_h;
  CH_Edit* m_he;
  CH_Edit* m_lx;
  CH_Edit* m_ly;
  CH_Edit* m_gc;
  CH_Edit* m_ge;
  wxCheckBox* m_infill;
  CH_Label* m_unitGc;
  CH_Label* m_unitGe;
  CH_Label* m_unitQ;
  CH_Label* m_unitQ2;
  wxStaticText* m_perSlice;
  wxStaticText* m_perLine;
  wxStaticText* m_xFrom;
  wxStaticText* m_xTo;
  wxStaticText* m_length;
  wxStaticText* m_terrain;
  wxWindow* m_infillParts[4];
  int m_showing = 0;
};
