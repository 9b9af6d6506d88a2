// The program's case list alone and fronted by windows: which case is
// active, what the front is told, and a new site in SI units on both roads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/case_list.h"
#include "app/core/globals.h"
#include "app/core/model_objects.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

// Windows played by a log: each view is a name in the log, and closing the
// views removes their documents as closing windows does.
class LogFront : public qv::CaseList::Front {
 public:
  explicit LogFront(qv::CaseList& list) : m_list(list) {}
  bool OpenView(CKLVwinDoc* doc, bool) override {
    log.push_back("view " + doc->GetTitle());
    if (refuse) return false;
    views.push_back(doc);
    return true;
  }
  void CloseAllViews() override {
    log.push_back("close views");
    for (CKLVwinDoc* d : views) m_list.Remove(d);
    views.clear();
  }
  void OnSiteRecreated() override { log.push_back("recreated"); }
  void OpenInputScreen() override {
    log.push_back("input screen");
    m_list.OpenCase(std::make_unique<CKLVwinDoc>("入力画面", true), false);
  }
  void OnSiteReset() override { log.push_back("reset"); }
  void BeginBulkOpen() override { log.push_back("bulk"); }
  void EndBulkOpen(CKLVwinDoc* active) override { log.push_back("bulk end " + active->GetTitle()); }
  void OnUnitsConverted(int si) override { log.push_back("units " + std::to_string(si)); }
  bool IsHidden() const override { return false; }
  int SaveModifiedPrompt() override { return 0; }
  void EndProgram() override { log.push_back("end"); }

  std::vector<std::string> log;
  std::vector<CKLVwinDoc*> views;
  bool refuse = false;

 private:
  qv::CaseList& m_list;
};

class CaseListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_si = CUnitFilter::m_bSIUnit;
    m_ganmaW = CCase::GetGanmaW();
    CUnitFilter::m_bSIUnit = 1;
    list.ResetSite();
  }
  void TearDown() override {
    list.SetFront(nullptr);
    list.CloseAll();
    qv::DeleteModelObjects();
    SetDataModified(0);
    CUnitFilter::m_bSIUnit = m_si;
    CCase::SetGanmaW(m_ganmaW);
  }
  CCase* Open(const std::string& name) {
    return list.OpenCase(std::make_unique<CKLVwinDoc>(name, false), false);
  }

  qv::CaseList list;
  int m_si = 1;
  double m_ganmaW = 0;
};

TEST_F(CaseListTest, EachCaseIsActiveAsItOpensUntilAnotherIsActivatedOrItCloses) {
  LogFront front(list);
  list.SetFront(&front);
  list.CloseAll();
  CCase* a = Open("a");
  CCase* b = Open("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(list.GetActiveCase(), b);
  list.Activate(list.GetDocument(0));
  EXPECT_EQ(list.GetActiveCase(), a);

  // A refused view leaves neither a document nor a new active case.
  front.refuse = true;
  EXPECT_EQ(Open("c"), nullptr);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetActiveCase(), a);
  front.refuse = false;

  // Adopting (a window opened without selecting it) does not activate;
  // removing the active one leaves the last opened active.
  CKLVwinDoc* d = list.Adopt(std::make_unique<CKLVwinDoc>("d", false));
  EXPECT_EQ(list.GetActiveCase(), a);
  list.Remove(list.GetDocument(0));
  EXPECT_EQ(list.GetActiveDocument(), d);
  CKLVwinDoc stranger("x", false);
  list.Remove(&stranger);
  list.Activate(&stranger);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetActiveDocument(), d);

  front.log.clear();
  list.CloseAll();
  EXPECT_EQ(front.log, std::vector<std::string>{"close views"});
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetActiveCase(), nullptr);
}

// Many cases in a row: the windows open unselected and the last one opened,
// the active case, is selected once at the end.
TEST_F(CaseListTest, ABulkOpenSelectsTheActiveCaseOnceAtTheEnd) {
  LogFront front(list);
  list.SetFront(&front);
  front.log.clear();
  {
    const qv::CaseHost::BulkOpen bulk(list);
    Open("a");
    Open("b");
    EXPECT_EQ(list.GetActiveCase()->GetCaseName(), "b");
  }
  EXPECT_EQ(front.log, (std::vector<std::string>{"bulk", "view a", "view b", "bulk end b"}));
  list.SetFront(nullptr);
}

// One reset on both roads: the windows are told in order, and a site in
// the older units becomes an SI site (water's unit weight converted too).
TEST_F(CaseListTest, ResetSiteGivesAnUnsavedSiSiteWithOnlyTheInputScreenOnBothRoads) {
  for (const bool fronted : {false, true}) {
    LogFront front(list);
    list.SetFront(fronted ? &front : nullptr);
    Open("a");
    CUnitFilter::m_bSIUnit = 0;
    CCase::SetGanmaW(1.0);
    theDataPath = "old.kw5";
    SetDataModified(1);
    front.log.clear();
    list.ResetSite();
    EXPECT_EQ(CUnitFilter::m_bSIUnit, 1) << fronted;
    EXPECT_GT(CCase::GetGanmaW(), 9.0) << fronted;
    EXPECT_EQ(list.GetCount(), 1) << fronted;
    EXPECT_TRUE(list.GetDocument(0)->IsInputScreen());
    EXPECT_EQ(list.GetActiveDocument(), list.GetDocument(0));
    EXPECT_TRUE(theDataPath.empty());
    EXPECT_EQ(theDataModified, 0);
    if (fronted) {
      EXPECT_EQ(front.log, (std::vector<std::string>{"close views", "recreated", "input screen",
                                                     "view 入力画面", "reset", "units 1"}));
    }
    list.SetFront(nullptr);
  }
}

}  // namespace
