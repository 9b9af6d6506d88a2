#pragma once
// A case window's section view on the sample site: the site read and
// installed, the view of its second case filling an 800 x 600 frame,
// shown and zoomed out once.  Fixtures derive from it and open the view in
// SetUp (ASSERT_NO_FATAL_FAILURE: a site that does not load stops the test)
// and close it in TearDown after their own hooks are reset.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "app/core/data_file.h"
#include "app/core/klvwin_doc.h"

class CArcSet;
class CArcSetRadius;
class CDPoint;
class CKLVwinView;
class wxFrame;

namespace qvtest {

// Makes `kase` (the sample's case) a repeated-arc case with one centre
// range over the sample's slope, not searched; the range's arc set (null
// when the case does not become a repeated-arc case).
CArcSetRadius* AddCentreRangeOf(CCase* kase, CArcCase* arc);

// Makes `kase` (the sample's case) a repeated-arc case with one centre
// range over the sample's slope and searches it as the search dialog's
// start button does; `searched` is the range's arc set.
void SearchCentreRangeOf(CCase* kase, CArcCase* arc, CArcSet*& searched);

// Makes `planned` the active terrain of `kase` (one stratum of the
// sample's top soil under it), a terrain of the site's shapes.
void PlanTerrainOf(CCase* kase, const std::vector<CDPoint>& planned);

class SectionViewTest : public ::testing::Test {
 protected:
  // The sample site's second case, or the case `caseIndex` of another
  // data file of the source tree.
  void OpenSectionView(const char* frameTitle, const char* file = "examples/sample-site.kw5",
                       std::size_t caseIndex = 1);
  // Destroys the frame, then the document, the site's cases and the model
  // objects the site installed.
  void CloseSectionView();
  // Makes the open case a repeated-arc case with one centre range over the
  // sample's slope and searches it as the search dialog's start button
  // does; `searched` is the range's arc set.
  void SearchCentreRange(CArcSet*& searched) {
    SearchCentreRangeOf(doc->GetCase(), doc->GetArcCase(), searched);
  }

  wxFrame* frame = nullptr;
  std::unique_ptr<CKLVwinDoc> doc;
  CKLVwinView* view = nullptr;

 private:
  std::vector<qv::CaseRecord> records;
};

}  // namespace qvtest
