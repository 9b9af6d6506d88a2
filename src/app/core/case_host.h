#pragma once
// CaseHost: the open case documents of the program as the site-level
// operations (terrain-data loads, result files, outside requests) see them.
// The program's CaseList (case_list.h) is the one implementation, with or
// without the main frame's windows fronting it, so both roads run the same
// load and calculation code; tests derive from it to play a visible run.

#include <memory>

class CCase;
class CKLVwinDoc;

namespace qv {

class CaseHost {
 public:
  virtual ~CaseHost() = default;

  // Without asking: closes every case, recreates the global model objects
  // (all but the geology reference list), clears the result store, opens
  // the input screen, clears the data path and the modified flag.
  virtual void ResetSite() = 0;
  // Opens the document as a case (a window when there are windows, shown
  // maximised when asked) and makes it the active case; returns its case,
  // or null when it could not be opened.
  virtual CCase* OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool maximised) = 0;
  // The active case, or null.
  virtual CCase* GetActiveCase() const = 0;
  // Around the opening of many cases in a row (OpenCase each): windows may
  // then open without being selected one by one; once the scope ends the
  // active case's window is selected.  What the user sees at the end is
  // the same; selecting each of thousands of windows (every selection
  // rebuilds the workspace tree) made a large terrain file quadratic.
  virtual void BeginBulkOpen() {}
  virtual void EndBulkOpen() {}
  class BulkOpen {
   public:
    explicit BulkOpen(CaseHost& h) : m_h(h) { m_h.BeginBulkOpen(); }
    ~BulkOpen() { m_h.EndBulkOpen(); }
    BulkOpen(const BulkOpen&) = delete;
    BulkOpen& operator=(const BulkOpen&) = delete;

   private:
    CaseHost& m_h;
  };
  // Shows the input screen (windows only).
  virtual void ShowInputScreen() {}
  // After a case was opened: the caption follows the file name.
  virtual void UpdateTitle() {}
  // A hidden run asks the user nothing.
  virtual bool IsHidden() const = 0;
  // The save question (IDYES, IDNO, IDCANCEL); asked only when visible
  // and the data are modified.
  virtual int SaveModifiedPrompt() = 0;
  // Ends the program once the current request is answered.
  virtual void EndProgram() = 0;

  // A load asked for by another program was refused (its file unreadable,
  // or the save question cancelled): the site is not the one that program
  // named, so its requests answer "Error" until one of its loads succeeds.
  bool ServerLoadRefused() const { return m_serverLoadRefused; }
  void SetServerLoadRefused(bool refused) { m_serverLoadRefused = refused; }

 private:
  bool m_serverLoadRefused = false;
};

}  // namespace qv
