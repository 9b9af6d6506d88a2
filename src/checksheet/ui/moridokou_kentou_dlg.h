#pragma once
// CMoridokouKentouDlg ("盛土工検討チェックリスト"): the window of the
// embankment check sheets.  A column of flow buttons switches between the
// six sheets sharing one area; the help pane beside them shows the page
// for the sheet in view (PrnFiles/md1.htm ... md6.htm beside the program);
// "登録文字編集" opens the answer-list editor and the flow's "出力" the
// output dialog.  Width 610 to 1210 pixels; the sheets scroll when the
// window is lower than they are.
//
// Every edit a sheet saves goes straight into the check-sheet data; the
// caller compares the data with a copy taken before to mark the site
// modified.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "checksheet/sheets/kentou_dlg_logic.h"
#include "lib/base/side_file_location.h"
#include "lib/shell/modal_driver.h"

class CMoridokouHantei;
class CKentouSheetBase;
class CFowButton;
class wxHtmlWindow;
class wxScrolledWindow;
class wxSizer;

class CMoridokouKentouDlg : public wxDialog {
 public:
  // programDir: PrnFiles and the lists file; userDataDir: the lists file
  // when the program's folder cannot take it.
  CMoridokouKentouDlg(wxWindow* parent, const std::filesystem::path& programDir,
                      const std::filesystem::path& userDataDir);
  ~CMoridokouKentouDlg() override;

  // Must be called before DoModal.
  void SetHanteiData(CMoridokouHantei* data);
  // IDOK when closed with "閉じる", IDCANCEL with the close box.
  int DoModal();
  bool Show(bool show = true) override;
  static constexpr int kMinWidth = 610;
  static constexpr int kMaxWidth = 1210;
  using Driver = qv::ModalDriver<CMoridokouKentouDlg>;

  // ---- what tests drive and look at ------------------------------------------
  void OnInitDialog();  // builds the sheets and opens on the site page
  void SelectPage(int page);
  void OnOK();         // "閉じる"
  void OnOutput();     // "出力"
  void OnEditItems();  // "登録文字編集"
  int CurrentPage() const { return m_flow.CurrentPage(); }
  CKentouSheetBase* Sheet(int page) { return m_sheets[static_cast<std::size_t>(page)]; }
  CFowButton* FlowButton(int index) { return m_buttons[static_cast<std::size_t>(index)]; }
  wxHtmlWindow* HelpPane() { return m_help; }
  const std::string& HelpFile() const { return m_helpFile; }

 private:
  // The layout, one step a pane, and the flow's start.
  wxSizer* MakeFlowColumn();
  wxWindow* MakeSheetArea(int least);
  wxWindow* MakeHelpPane(int least);
  wxSizer* MakeButtonRow();
  void BindCommands();
  void StartFlow();
  void ShowHelpPage(const std::string& file);
  void ApplySizeLimits();
  // The width the sheet in view asks for, and the sheets' area sized for a
  // client area `clientWidth` wide.
  int AreaWant() const;
  void FitArea(int clientWidth);
  static constexpr int kAreaLeast = 200;
  static constexpr int kHelpLeast = 200;
  static constexpr int kHelpReadable = 360;  // what a wider sheet leaves it

  CMoridokouHantei* m_data = nullptr;
  std::filesystem::path m_programDir;
  qv::SideFileLocation m_lists;
  std::array<CFowButton*, 7> m_buttons{};
  std::array<CKentouSheetBase*, 6> m_sheets{};
  wxHtmlWindow* m_help = nullptr;
  wxScrolledWindow* m_area = nullptr;  // the sheets' area
  std::string m_helpFile;
  qv::checksheet::KentouDlgLogic m_flow{{}};
  bool m_initialised = false;
};
