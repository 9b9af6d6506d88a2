#include "gui/section_view_fixture.h"

#include <filesystem>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "app/core/model_objects.h"
#include "app/klvwin_view.h"

namespace qvtest {

void SectionViewTest::OpenSectionView(const char* frameTitle, const char* file, std::size_t caseIndex) {
  qv::ReadOutcome r = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / file);
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  records = qv::InstallLoadedSite(std::move(r.site));
  ASSERT_GT(records.size(), caseIndex);
  frame = new wxFrame(nullptr, wxID_ANY, frameTitle);
  doc = std::make_unique<CKLVwinDoc>(std::move(records[caseIndex]));
  view = new CKLVwinView(frame, doc.get());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(view, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->SetClientSize(800, 600);
  frame->Layout();
  frame->Show();
  wxTheApp->ProcessIdle();
  view->OnZoomOut();
}

void SectionViewTest::CloseSectionView() {
  if (frame) frame->Destroy();
  wxTheApp->ProcessIdle();
  doc.reset();
  records.clear();
  qv::DeleteModelObjects();
}

}  // namespace qvtest
