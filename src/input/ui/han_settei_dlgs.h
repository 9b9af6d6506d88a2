#pragma once
// The reference-table dialogs of the slope-frame settings: the standard
// frame sections ("標準枠断面の登録") and the unit weights of the frame or
// infill materials ("単位体積重量").  In edit mode they change the settings
// they are given only on OK; in pick mode (the load aid's "参考値") OK reads
// "代入" and hands out the record of the active row.  The logic is
// qv::HanTableLogic's; DoModal runs the dialog or a test's driver.

#include <functional>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "input/han_dlg_logic.h"
#include "lib/shell/modal_driver.h"

class CSpreadSheet7;
class wxButton;

class CHanTableDlg : public wxDialog {
 public:
  static constexpr int kIdRestore = 5001;

  CSpreadSheet7& Grid() { return *m_grid; }
  qv::HanTableLogic& Logic() { return *m_logic; }
  const qv::HanTableLogic& Logic() const { return *m_logic; }
  wxButton& RestoreButton() { return *m_restore; }
  wxButton& OkButton() { return *m_ok; }

  // "初期値に戻す": asks, then restores the factory values in the copy.
  void OnRestore();
  // OK: the grid into the settings (edit mode) or the chosen record (pick).
  void TakeOK();

 protected:
  CHanTableDlg(wxWindow* parent, int gridId);
  void Prepare(CHanSettei* settings, int table, int pick);
  template <class Dlg>
  int RunModal(Dlg& self);

 private:
  void OnCharHook(wxKeyEvent& e);

  int m_gridId;
  std::unique_ptr<qv::HanTableLogic> m_logic;
  CSpreadSheet7* m_grid = nullptr;
  wxButton* m_restore = nullptr;
  wxButton* m_ok = nullptr;
};

class CHanSunpouDlg : public CHanTableDlg {
 public:
  static constexpr int kIdGrid = 1395;
  explicit CHanSunpouDlg(wxWindow* parent = nullptr);
  void SetData(CHanSettei* settings, int pick);
  int DoModal();
  // After OK in pick mode: the chosen section.
  void GetSelected(CDataSunpou* out) const;
  using Driver = qv::ModalDriver<CHanSunpouDlg>;
};

class CHanJuuryoDlg : public CHanTableDlg {
 public:
  static constexpr int kIdGrid = 1397;
  explicit CHanJuuryoDlg(wxWindow* parent = nullptr);
  void SetData(CHanSettei* settings, int table, int pick);
  int DoModal();
  void GetSelected(CDataJuuryo* out) const;
  using Driver = qv::ModalDriver<CHanJuuryoDlg>;
};

namespace qv {
// The settings-menu commands: each table in edit mode on the settings.
int EditSunpou(CHanSettei* settings, wxWindow* parent = nullptr);
int EditJuuryo(CHanSettei* settings, int table, wxWindow* parent = nullptr);
}  // namespace qv
