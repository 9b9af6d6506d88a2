#pragma once
// The main frame's case windows as a CaseHost: terrain-data loads, result
// files and the server's commands run the same code with windows as
// without (app/core/case_list.h).
#include "app/core/case_host.h"

class CKLVwinApp;

namespace qv {

class FrameCaseHost : public CaseHost {
 public:
  explicit FrameCaseHost(CKLVwinApp& app) : m_app(app) {}
  void ResetSite() override;
  CCase* OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool maximised) override;
  CCase* GetActiveCase() const override;
  void ShowInputScreen() override;
  void UpdateTitle() override;
  bool IsHidden() const override;
  int SaveModifiedPrompt() override;
  // Closes the main window once the request is answered.
  void EndProgram() override;

 private:
  CKLVwinApp& m_app;
};

}  // namespace qv
