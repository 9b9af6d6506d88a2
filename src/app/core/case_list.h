#pragma once
// CaseList: the case documents of a run without windows (batch runs and
// the hidden server).  It owns the documents in the order they were
// opened; the last one opened is the active case.

#include <functional>
#include <memory>
#include <vector>

#include "app/core/case_host.h"
#include "app/core/klvwin_doc.h"

namespace qv {

class CaseList : public CaseHost {
 public:
  CaseList();
  ~CaseList() override;

  void ResetSite() override;
  CCase* OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool maximised) override;
  CCase* GetActiveCase() const override;
  bool IsHidden() const override { return true; }
  // Nothing is asked without a display: the answer is No.
  int SaveModifiedPrompt() override;
  void EndProgram() override;

  // Closes every document (each case leaves the site and the result store).
  void CloseAll();
  int GetCount() const { return static_cast<int>(m_docs.size()); }
  CKLVwinDoc* GetDocument(int i) const;
  // Told when a request asked the program to end.
  void SetEndHandler(std::function<void()> handler) { m_onEnd = std::move(handler); }
  bool IsEndRequested() const { return m_endRequested; }

 private:
  std::vector<std::unique_ptr<CKLVwinDoc>> m_docs;
  bool m_endRequested = false;
  std::function<void()> m_onEnd;
};

}  // namespace qv
