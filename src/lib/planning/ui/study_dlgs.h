#pragma once
// The dialog of the soil-removal, counterweight-fill, road cut-and-fill,
// uplift and two pile-range studies and of the construction-stage checks:
// the form's fields (and a table of further fields, the road's slope
// segments), Calculate, the result list, and Print / Preview / Word
// through the section view's print host, Close.
// A calculation that changed the stored data marks the file modified.
// While the dialog is open the section view draws the chosen result row
// (the first after a calculation; a construction stage: the last) over the
// site.
#include <wx/dialog.h>

class wxListCtrl;

#include <functional>
#include <string>
#include <vector>

#include "lib/planning/study_forms.h"

class CTaisakukou;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxScrolledWindow;
class wxSizer;
class wxTextCtrl;

class CStudyDlg : public wxDialog {
 public:
  CStudyDlg(wxWindow* parent, qv::StudyForm& form, CTaisakukou& t, void* view);
  // The record's values into the controls.
  void Load();
  // The controls into the record; false with a message naming the field.
  bool Store(std::string* message);
  // The user's pick `selection` of choice field i of table `table` (0: the
  // form's fields): the typed numbers are stored first, then the choice is
  // set and the controls reloaded; a text that is no number stays as typed.
  void Choose(std::size_t table, std::size_t i, int selection);
  // Store, run the study, show the rows; false (after its message) when
  // the input or the study was refused.
  bool Calculate();
  void PrintReport(int how);  // 0 print, 1 preview, 2 word processor
  // "詳細情報" (studies whose rows have details): the result details of
  // the selected row, through the section view; false (after its message)
  // without a calculated row selected.
  bool ShowDetails();
  // Shows result row `row` in the section view over the site (its bodies,
  // slip surface, water; a construction stage: its ground in place of the
  // site's) and selects it in the list; false when the row has nothing to
  // show.  The view shows nothing of the study once the dialog is gone.
  bool ShowRow(int row);
  ~CStudyDlg() override;

  // Adds a table of further fields below the form's (row-major, one
  // caption per column and per row); check refuses a typed number of
  // field i with a message ("" when it may be stored).
  void AddTable(std::vector<qv::StudyField>& fields, const std::vector<std::string>& columns,
                const std::vector<std::string>& rows, std::function<std::string(int, double)> check);
  wxWindow* GetTableControl(int table, int i) const {
    return m_tables[static_cast<std::size_t>(table)].controls[static_cast<std::size_t>(i)];
  }

  // ---- typed values not calculated yet ----
  // True when a field shows another value than the last calculation (or
  // the opening) left there.  Print, Preview and Word output then ask to
  // calculate first (they print the record, not the fields).
  bool HasUncalculatedInput() const;
  // Asked before the dialog closes with typed values not calculated: Yes
  // calculates (a refused calculation keeps the dialog open), No puts the
  // fields and the record back to the calculated values, Cancel stays.
  // mayStay false (the program closes the dialog) asks Yes/No.  True when
  // the dialog may close.
  bool ConfirmClose(bool mayStay = true);
  // What "閉じる" and the window's close do once ConfirmClose agreed, for a
  // modeless dialog (a modal one ends its loop).
  void SetCloseHandler(std::function<void()> onClose) { m_onClose = std::move(onClose); }

  wxListCtrl* GetResults() const { return m_list; }
  wxScrolledWindow* GetFieldsPane() const { return m_fields; }
  qv::StudyForm& GetForm() const { return m_form; }
  wxWindow* GetFieldControl(int i) const { return GetTableControl(0, i); }
  int GetFieldCount() const { return static_cast<int>(m_tables[0].controls.size()); }

 private:
  void FillResults();
  void UpdateEnabled();
  void TakeSnapshot();
  void RestoreSnapshot();
  void OnCloseRequest();
  // Values typed since the last calculation are calculated first (after
  // the user agreed to `what`); false when they were not.
  bool CalculateTypedFirst(const std::string& what);
  // The fields' values, per table (choices included), and setting them
  // back (choices first).
  std::vector<std::vector<double>> FieldValues() const;
  void SetFieldValues(const std::vector<std::vector<double>>& values);
  // Before a choice stores the typed numbers: what the record held.
  void RememberBeforeChoice() { m_beforeChoices.push_back(FieldValues()); }
  wxWindow* MakeControl(std::size_t table, std::size_t i, wxSize size);
  void LayOutFields();
  // The table of grouped fields [begin, end).
  wxSizer* GroupTable(std::size_t begin, std::size_t end);
  void FitFieldsPane();
  // Widens the list (and the window) to show all its columns.
  void FitListWidth();

  struct Table {
    std::vector<qv::StudyField>* fields = nullptr;
    std::vector<wxWindow*> controls;
    std::function<std::string(int, double)> check;
  };

  qv::StudyForm& m_form;
  CTaisakukou& m_t;
  void* m_view;
  std::vector<Table> m_tables;           // m_tables[0]: the form's own fields
  wxScrolledWindow* m_fields = nullptr;  // the pane of every field
  wxListCtrl* m_list = nullptr;
  bool m_selecting = false;   // ShowRow is selecting its row in the list
  bool m_ownDrawing = false;  // a row was shown by the study's own drawing
  // What each control of each table showed after the last calculation (or
  // the opening): the field's value and the control's text.
  struct Shown {
    double value = 0;
    std::string text;
  };
  std::vector<std::vector<Shown>> m_calculated;
  // The record before each choice since then (a choice stores the typed
  // numbers of the fields it may rebind to other values).
  std::vector<std::vector<std::vector<double>>> m_beforeChoices;
  std::function<void()> m_onClose;
};

namespace qv {
// Registers the dialogs of modes 0, 1, 2, 4, 5, 7, 8, 10, 11 and 12 with the
// countermeasure object.  Mode 12's dialog is modeless: it stays open beside
// the view until it is closed (which ends the check) or
// CloseAllModelessDialog closes it.
void InstallStudyDialogs();
void InstallAnchorDialog();
// The modal dialogs of the cut and fill construction-stage checks (modes
// 10 and 11; project_dlgs.cpp).
void InstallProjectDialogs();
// The open anchor dialog (null when none).
CStudyDlg* OpenAnchorDialog();
// The modeless dialog of cutting with anchors (mode 13), and the open one.
void InstallCutAnchorDialog();
CStudyDlg* OpenCutAnchorDialog();
// Widens each column of a filled result list to its widest value, never
// narrower than it is (its caption's width); an empty list keeps them.
void FitColumnsToValues(wxListCtrl* list);
}  // namespace qv
