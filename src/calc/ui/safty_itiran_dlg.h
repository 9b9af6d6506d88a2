#pragma once
// CSaftyItiranDlg: "計算結果一覧と印刷", the list of the stored results with
// the print items of the stability report.  The logic is qv::ResultListSession
// and the print switches of calc/result_list.h; this is the window.

#include <array>
#include <functional>
#include <memory>

#include <wx/dialog.h>

#include "calc/result_list.h"
#include "calc/ui/calc_dialog_support.h"

class CConditionList;
class CH_Label;
class CSpreadSheet7;
class wxButton;
class wxCheckBox;

namespace qv {

// The print and Word output of the active section view: the list calls it
// synchronously after setting the print switches (word false: print).
using ResultListOutput = std::function<void(bool word)>;
void SetResultListOutput(ResultListOutput output);
// The section-sheet dialogs of a result (single: the chosen result or null)
// and of the safety-factor flow.
using SectionSheetRunner = std::function<void(bool flow, CCase* result, CConditionList* list)>;
void SetSectionSheetRunner(SectionSheetRunner runner);
// Registers the list with qv::SetResultListRunner (done at start-up too).
void RegisterResultList();
// The section view's print command of the specified-slip results: the list
// for printing only (nothing marked, the latest-results label hidden).
void ShowResultListForPrinting(CConditionList* list);

}  // namespace qv

class CSaftyItiranDlg : public wxDialog {
 public:
  explicit CSaftyItiranDlg(wxWindow* parent);
  ~CSaftyItiranDlg() override;

  void SetConditionList(CConditionList* list) { m_list = list; }
  bool m_bListOnly = true;

  // Refreshes and fills (DoModal does it too); shows the drop message.
  void Initialise();
  int DoModal();

  // What the user does (tests drive these).
  void PressDeleteSelected();
  void PressDeleteAll();
  void PressDetails();
  void PressPrint(bool word);
  void PressStandards();
  void PressSection(bool flow);
  void PressClose();

  CSpreadSheet7* Grid() { return m_grid; }
  wxCheckBox* PrintItem(int n) { return m_items[static_cast<std::size_t>(n)]; }
  CH_Label* LatestLabel() { return m_latest; }
  const qv::ResultListSession& Session() const { return m_session; }

 private:
  void Build();
  void FillResultGrid();
  void StoreSwitches();
  int ActiveRow() const;

  qv::ResultListSession m_session;
  std::unique_ptr<qv::RoundingGuard> m_rounding;
  CConditionList* m_list = nullptr;
  CSpreadSheet7* m_grid = nullptr;
  CH_Label* m_latest = nullptr;
  std::array<wxCheckBox*, qv::kResultPrintSwitchCount> m_items{};
  wxCheckBox* m_pageNum = nullptr;
  wxButton* m_details = nullptr;
  wxButton* m_delete = nullptr;
  wxButton* m_deleteAll = nullptr;
  wxButton* m_print = nullptr;
  wxButton* m_word = nullptr;
  wxButton* m_single = nullptr;
  wxButton* m_flow = nullptr;
  bool m_closed = false;
};
