#pragma once
// CaseList: the program's open case documents, in the order they were
// opened, and which of them is active.  A run without a display uses it
// alone; in a windowed run the main frame fronts it (Front): every case
// window is a view over one of the list's documents, and closing the
// window removes its document.  Both roads thus reset the site, open cases
// and find the active case with the same code.
//
// Active case: each case becomes active as it opens (OpenCase); a front
// activates the document of the view the user selects (Activate).  When
// the active document is removed, the last one opened becomes active until
// a view is selected.

#include <functional>
#include <memory>
#include <vector>

#include "app/core/case_host.h"
#include "app/core/klvwin_doc.h"

namespace qv {

class CaseList : public CaseHost {
 public:
  // The windows of a windowed run over the list's documents.
  class Front {
   public:
    virtual ~Front() = default;
    // Opens a view over a document the list holds and selects it (inside
    // a bulk open: without selecting it); false when no view could be
    // opened.
    virtual bool OpenView(CKLVwinDoc* doc, bool maximised) = 0;
    // A bulk open begins; at its end the view of `active` is selected.
    virtual void BeginBulkOpen() {}
    virtual void EndBulkOpen(CKLVwinDoc* /*active*/) {}
    // Closes every view; each view's closing removes its document.
    virtual void CloseAllViews() = 0;
    // A new site: the model objects were recreated, nothing of the old
    // site may stay on the screen.
    virtual void OnSiteRecreated() {}
    // Opens the input screen of a new site (through the list).
    virtual void OpenInputScreen() = 0;
    // The new site is in place: caption, panes and views follow it.
    virtual void OnSiteReset() {}
    // The units changed (1 SI, 0 the older units): labels follow.
    virtual void OnUnitsConverted(int /*si*/) {}
    virtual void ShowInputScreen() {}
    virtual void UpdateTitle() {}
    virtual bool IsHidden() const = 0;
    virtual int SaveModifiedPrompt() = 0;
    virtual void EndProgram() = 0;
  };

  CaseList();
  // Releases the cases still held; the front is not told.
  ~CaseList() override;

  // The windows that front the list (null: none; not owned).
  void SetFront(Front* front) { m_front = front; }
  Front* GetFront() const { return m_front; }

  // ---- CaseHost ----
  // Without asking: closes every case, recreates the global model objects,
  // opens the input screen, clears the data path and the modified flag,
  // and puts a site in older units into SI units.
  void ResetSite() override;
  // Adds the document, opens its view (with a front) and activates it.
  CCase* OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool maximised) override;
  CCase* GetActiveCase() const override;
  void BeginBulkOpen() override;
  void EndBulkOpen() override;
  void ShowInputScreen() override;
  void UpdateTitle() override;
  // Without a front nothing is shown, so nothing is asked.
  bool IsHidden() const override;
  // Without a front the answer is No.
  int SaveModifiedPrompt() override;
  void EndProgram() override;

  // ---- the documents ----
  // Takes the document into the list without opening a view; it becomes
  // active only when no document is.
  CKLVwinDoc* Adopt(std::unique_ptr<CKLVwinDoc> doc);
  // Releases the document's case and deletes it (no-op for a stranger).
  void Remove(CKLVwinDoc* doc);
  // Makes a document of the list the active one.
  void Activate(CKLVwinDoc* doc);
  CKLVwinDoc* GetActiveDocument() const { return m_active; }
  // Closes every case: the front's views first, then what is left.
  void CloseAll();
  int GetCount() const { return static_cast<int>(m_docs.size()); }
  CKLVwinDoc* GetDocument(int i) const;
  int IndexOf(const CKLVwinDoc* doc) const;

  // Converts every case, the site and the stored results to SI units (1)
  // or back to the older units (0).
  void ConvertAllUnits(int si);

  // Told when a request asked a run without a front to end.
  void SetEndHandler(std::function<void()> handler) { m_onEnd = std::move(handler); }
  bool IsEndRequested() const { return m_endRequested; }

 private:
  void ReleaseAll();

  std::vector<std::unique_ptr<CKLVwinDoc>> m_docs;
  CKLVwinDoc* m_active = nullptr;
  Front* m_front = nullptr;
  bool m_endRequested = false;
  std::function<void()> m_onEnd;
};

}  // namespace qv
