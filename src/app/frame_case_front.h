#pragma once
// The main frame's case windows as the front of the program's case list
// (app/core/case_list.h): each window is a view over one of the list's
// documents.  Terrain-data loads, result files, site resets and the
// server's commands thus run the list's code with windows as without.
#include "app/core/case_list.h"

class CKLVwinApp;

namespace qv {

class FrameCaseFront : public CaseList::Front {
 public:
  explicit FrameCaseFront(CKLVwinApp& app) : m_app(app) {}
  // A tab of the main frame, shown at the frame's full size.
  bool OpenView(CKLVwinDoc* doc, bool maximised) override;
  void BeginBulkOpen() override;
  void EndBulkOpen(CKLVwinDoc* active) override;
  void CloseAllViews() override;
  void OnSiteRecreated() override;
  void OpenInputScreen() override;
  void OnSiteReset() override;
  void OnUnitsConverted(int si) override;
  void ShowInputScreen() override;
  void UpdateTitle() override;
  bool IsHidden() const override;
  int SaveModifiedPrompt() override;
  // Closes the main window once the request is answered.
  void EndProgram() override;

 private:
  CKLVwinApp& m_app;
  int m_bulk = 0;  // open bulk scopes: views open unselected
};

}  // namespace qv
