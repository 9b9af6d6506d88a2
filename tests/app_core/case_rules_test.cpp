// Case names, the questions of the case and shape commands, proposed names
// and the site settings transfer.
#include "app/core/case_rules.h"

#include <gtest/gtest.h>

#include "lib/base/sentinel.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace {

// The array is given the addresses of the members beside it. Tests pass the same addresses as the
// case to leave out of the duplicate check.
struct Cases {
  CCase input, one, two;
  CCaseArray all;
  Cases() {
    input.SetCaseName("入力画面");
    one.SetCaseName("ケース1");
    two.SetCaseName("地震時");
    all.Add(&input);
    all.Add(&one);
    all.Add(&two);
  }
};

TEST(CaseRules, NewCaseNames) {
  Cases c;
  // The input screen is one of the three cases but takes no number, so the size itself is the next
  // number: two named cases give 3.
  EXPECT_EQ(qv::DefaultCaseName(c.all.GetSize()), "ケース3");
  EXPECT_EQ(qv::CheckNewCaseName("", c.all, nullptr), "ケース名は必ず入力してください。");
  // The input screen is among the cases, so its name is a duplicate.
  EXPECT_EQ(qv::CheckNewCaseName("入力画面", c.all, nullptr),
            "”入力画面” はすでに使われています。\n違うケース名を入力してください");
  EXPECT_FALSE(qv::CheckNewCaseName("地震時", c.all, nullptr).empty());
  // Recomposing a case keeps its own name.
  EXPECT_EQ(qv::CheckNewCaseName("地震時", c.all, &c.two), "");
  EXPECT_FALSE(qv::CheckNewCaseName("ケース1", c.all, &c.two).empty());
  EXPECT_EQ(qv::CheckNewCaseName("常時", c.all, nullptr), "");
}

TEST(CaseRules, RenamedCaseNames) {
  Cases c;
  // Renaming tests the reserved name apart from duplicates and answers with its own text, while
  // for a new case the same name is reported as already used.
  EXPECT_EQ(qv::CheckRenamedCaseName("入力画面", c.all, &c.one),
            "\"入力画面\"は予約されています。\n違うケース名を入力してください");
  EXPECT_EQ(qv::CheckRenamedCaseName("地震時", c.all, &c.one),
            "\"地震時\" はすでに使われています。\n違うケース名を入力してください");
  EXPECT_EQ(qv::CheckRenamedCaseName("ケース1", c.all, &c.one), "");
  EXPECT_EQ(qv::CheckRenamedCaseName("", c.all, &c.one), "ケース名は必ず入力してください。");
}

TEST(CaseRules, Questions) {
  // The question names each case that would go with the shape, quoted and joined by commas.
  EXPECT_EQ(
      qv::DeleteShapeQuestion("すべり面1", {"ケース1", "ケース2"}),
      "”すべり面1”がアクティブになっているケース\n  ”ケース1”,”ケース2”\nも削除されます。よろしいですか？");
  EXPECT_EQ(qv::DeleteCaseQuestion("ケース1"), "[ ケース1 ]を削除してもよいですか？");
}

TEST(CaseRules, DroppedFileKind) {
  // The extension is matched without regard to case and needs its dot: ".klv" counts, "klv" does
  // not, nor does a file merely named klv.
  const struct {
    const char* path;
    int kind;
  } cases[] = {{"/d/site.klv", 1}, {"/d/SITE.KLV", 1}, {"a.Klv", 1}, {".klv", 1},
               {"klv", 0},         {"/d/site.kw5", 0}, {"", 0},      {"/d/klv.kw3", 0}};
  for (const auto& c : cases) EXPECT_EQ(qv::DroppedFileKind(c.path), c.kind) << c.path;
}

// The first number picks the group and the second the kind within it. A pair outside the table
// gives an empty name instead of failing.
TEST(CaseRules, ProposedNames) {
  EXPECT_EQ(qv::TreeDataDefaultName(0, 0), "新規地形データ");
  EXPECT_EQ(qv::TreeDataDefaultName(0, 3), "新規すべり面データ");
  EXPECT_EQ(qv::TreeDataDefaultName(0, 5), "新規ボーリングデータ");
  EXPECT_EQ(qv::TreeDataDefaultName(1, 0), "中心範囲データ");
  EXPECT_EQ(qv::TreeDataDefaultName(1, 1), "不通過線データ");
  EXPECT_EQ(qv::TreeDataDefaultName(0, 6), "");
  EXPECT_EQ(qv::TreeDataDefaultName(1, 2), "");
  EXPECT_EQ(qv::TreeDataDefaultName(2, 0), "");
  // The argument counts from zero, the shown number from one.
  EXPECT_EQ(qv::CentreRangeDefaultName(3), "中心範囲 4");
}

TEST(CaseRules, SiteSettingsOrderRangesAndReportChanges) {
  CConditionList site(true);
  site.m_strSiteName = "A";
  qv::SiteSettingsForm f = qv::SiteSettingsForm::FromSite(&site);
  // Starts as true so that the check below proves ApplyTo writes false when nothing changed.
  bool modified = true;
  EXPECT_EQ(f.ApplyTo(&site, &modified), "");
  EXPECT_FALSE(modified) << "nothing changed";
  // Both ranges are entered backwards; ApplyTo stores the smaller value as the minimum, so 100 to
  // 0 is saved as 0 to 100.
  f.xFrom = 100;
  f.xTo = 0;
  f.yFrom = 50;
  f.yTo = -20;
  f.remarks = "備考";
  EXPECT_EQ(f.ApplyTo(&site, &modified), "");
  EXPECT_TRUE(modified);
  EXPECT_EQ(site.m_dXMin, 0);
  EXPECT_EQ(site.m_dXMax, 100);
  EXPECT_EQ(site.m_dYMin, -20);
  EXPECT_EQ(site.m_dYMax, 50);
  EXPECT_EQ(site.m_strRemarks, "備考");
  EXPECT_EQ(qv::SiteSettingsForm::Width(100, 0), "100.0");
  EXPECT_EQ(qv::SiteSettingsForm::Width(qv::kNoValue, 0), "");

  // An empty range value is refused and changes nothing.
  f.yTo = qv::kNoValue;
  // Changed together with the bad range: the name staying "A" shows that the ranges are checked
  // before anything is written.
  f.siteName = "B";
  EXPECT_EQ(f.ApplyTo(&site, &modified), "座標範囲を入力してください");
  EXPECT_EQ(site.m_strSiteName, "A");
  EXPECT_EQ(site.m_dYMin, -20);
}

TEST(CaseRules, SiteSettingsCarryTheSlopeDirection) {
  // The direction goes into the site and comes back into the form; a change
  // of the direction alone marks the data modified (it is saved with the
  // site), taking over the same direction does not.
  struct Row {
    int before, chosen;
    bool modified;
  };
  const Row rows[] = {{0, 0, false}, {0, 1, true}, {0, 2, true}, {2, 2, false}, {2, 0, true}, {1, 2, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.before << " -> " << r.chosen);
    CConditionList site(true);
    site.SetNorimenProperty(r.before);
    qv::SiteSettingsForm f = qv::SiteSettingsForm::FromSite(&site);
    EXPECT_EQ(f.direction, r.before);
    f.direction = r.chosen;
    // Starts as the opposite of the expected answer, so a flag left unwritten fails the row.
    bool modified = !r.modified;
    EXPECT_EQ(f.ApplyTo(&site, &modified), "");
    EXPECT_EQ(modified, r.modified);
    EXPECT_EQ(site.GetNorimenProperty(), r.chosen);
    EXPECT_EQ(qv::SiteSettingsForm::FromSite(&site).direction, r.chosen);
  }
  // A refused form leaves the direction alone.
  CConditionList site(true);
  qv::SiteSettingsForm f = qv::SiteSettingsForm::FromSite(&site);
  f.direction = 1;
  f.xTo = qv::kNoValue;
  // A caller that does not need the modified flag may pass null, as this refused form does.
  EXPECT_NE(f.ApplyTo(&site, nullptr), "");
  EXPECT_EQ(site.GetNorimenProperty(), 0);
}

// Without a site the form still opens with a usable range, 0 to 100 both ways.
TEST(CaseRules, SiteSettingsDefaultsWithoutSite) {
  const qv::SiteSettingsForm f = qv::SiteSettingsForm::FromSite(nullptr);
  EXPECT_EQ(f.xFrom, 0.0);
  EXPECT_EQ(f.xTo, 100.0);
  EXPECT_EQ(f.yFrom, 0.0);
  EXPECT_EQ(f.yTo, 100.0);
}

}  // namespace
