/*
 * Opens a data file's case in a real frame and prepares that case with a planned terrain or a
 * searched centre range. Opening installs the global condition and repeat lists that the helpers
 * work on, so it comes first. Closing takes the window down before the data it shows.
 */
#include "gui/section_view_fixture.h"

#include <filesystem>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "app/core/model_objects.h"
#include "app/klvwin_view.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qvtest {

void SectionViewTest::OpenSectionView(const char* frameTitle, const char* file, std::size_t caseIndex) {
  qv::ReadOutcome r = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / file);
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  records = qv::InstallLoadedSite(std::move(r.site));
  ASSERT_GT(records.size(), caseIndex);
  frame = new wxFrame(nullptr, wxID_ANY, frameTitle);
  // The record is moved out, but records keeps its size.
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

// Needs at least one point, since front and back are read. The points (0,10), (50,20) give the
// stratum outline (0,10), (50,20), (50,0), (0,0).
void PlanTerrainOf(CCase* kase, const std::vector<CDPoint>& planned) {
  auto* terrain = static_cast<CSpTopograph*>(theConditionList->CreateShape(kKindTopograph));
  terrain->SetName("計画地形");
  auto stratum = std::make_unique<CSpStratum>();
  for (const CDPoint& p : planned) {
    terrain->Add(p);
    stratum->Add(p);
  }
  stratum->Add(CDPoint(planned.back().x, 0));
  stratum->Add(CDPoint(planned.front().x, 0));
  stratum->SetPropID(0);
  terrain->AddNewStratum(std::move(stratum));
  theConditionList->BindStrata();
  kase->AdjustDatasize(theConditionList);
  // The index is the last terrain in the list, so the shape created above must still be last.
  ASSERT_TRUE(kase->SetActive(kKindTopograph, theConditionList->GetShapeSize(kKindTopograph) - 1, true));
}

// The slide faces are switched off before the check, so they stay off even when null is returned.
CArcSetRadius* AddCentreRangeOf(CCase* kase, CArcCase* arc) {
  kase->SetInActiveAll(kKindSlideFace);
  if (kase->IsRepeatCaseSetting() != 1) return nullptr;
  const int i = theRepeatList->AddArc(0);
  arc->Add(CArcCase::kCentreRange);
  arc->SetActive(CArcCase::kCentreRange, i, true);
  CArcSetRadius* set = theRepeatList->GetArcSet(i);
  set->m_dX1 = 25, set->m_dY1 = 32, set->m_dX2 = 45, set->m_dY2 = 48;
  set->m_nCountX = 4, set->m_nCountY = 4;
  set->m_dFrom = 15, set->m_dTo = 35, set->m_nCount = 5;
  set->SetDataPtr(kase, theConditionList, arc, theRepeatList);
  return set;
}

// The set is handed out by reference because ASSERT needs a void function, and before the search,
// so the caller has it even if the search fails.
void SearchCentreRangeOf(CCase* kase, CArcCase* arc, CArcSet*& searched) {
  CArcSetRadius* set = AddCentreRangeOf(kase, arc);
  ASSERT_NE(set, nullptr) << "not a repeated-arc case";
  searched = set;
  ASSERT_NE(set->CalcRepeat(nullptr, nullptr, 0, 0), nullptr);
}

void SectionViewTest::CloseSectionView() {
  if (frame) frame->Destroy();
  // Destroy only queues a top-level window for deletion; idle processing deletes it, and the view
  // with it, while the document the view points to still exists.
  wxTheApp->ProcessIdle();
  doc.reset();
  records.clear();
  qv::DeleteModelObjects();
}

}  // namespace qvtest
