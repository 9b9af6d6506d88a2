// The road cut-and-fill form without a window: the range fields follow the
// method, a reference soil fills the fill material, the slope table's
// values are checked with the field named, and Calculate fills the rows.
#include <gtest/gtest.h>

#include "lib/planning/earthwork/soil_site.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/road/road_state.h"

namespace qv {
namespace {

StudyField& Field(StudyForm& f, const std::string& label) {
  for (auto& x : f.Fields())
    if (x.label == label) return x;
  ADD_FAILURE() << "no field " << label;
  return f.Fields().front();
}

TEST(RoadForm, FieldsFollowTheMethodAndTheMaterialComesFromTheReferenceList) {
  earthwork::testing::SoilSite site({{0, 10}, {100, 10}});
  site.SetPolyline({{60, 10}, {65, 6}, {85, 6}, {90, 10}});
  CTaisakukou t;
  t.m_pCase = &site.kase;
  earthwork::FillMaterial sand{"砂", "砂", 18, 19, 35, 0};
  RoadForm form(t, &site.list, {sand});
  CKiriMoriData& d = Road(t).m_kiriMori;
  EXPECT_EQ(d.m_pCase, &site.kase);
  EXPECT_EQ(d.m_strCaseName, site.kase.GetCaseName());  // kept in the file from now on
  Field(form, "開始").set(40);
  Field(form, "計算方法").set(1);
  Field(form, "開始").set(12);
  EXPECT_EQ(d.m_centre[0].m_dRange[0], 40);
  EXPECT_EQ(d.m_centre[1].m_dRange[0], 12);
  EXPECT_EQ(Field(form, "開始").get(), 12);
  // The reference soil's values; typing over them makes it typed again.
  StudyField& source = Field(form, "盛土材");
  ASSERT_EQ(source.choices, (std::vector<std::string>{"直接入力", "砂"}));
  source.set(1);
  EXPECT_EQ(d.m_strFillName, "砂");
  EXPECT_EQ(d.m_dFillGammaT, 18);
  EXPECT_EQ(d.m_dFillPhi, 35);
  EXPECT_EQ(source.get(), 1);
  Field(form, "盛土材 湿潤重量 γt").set(17);
  EXPECT_EQ(source.get(), 0);
  // Angles only where the treatment takes one.
  EXPECT_FALSE(Field(form, "末端 角度").enabled());
  Field(form, "末端の処理").set(3);
  EXPECT_TRUE(Field(form, "末端 角度").enabled());

  // The slope table: record 9 is the right side's first fill segment.
  ASSERT_EQ(form.SlopeFields().size(), 72u);
  EXPECT_EQ(RoadForm::SlopeRowCaption(9), "盛土 右側 1");
  struct Bad {
    int field;
    double v;
    const char* expect;
  };
  for (const Bad& b :
       {Bad{9 * 6 + 4, 1.5, "“盛土 右側 1段目 回数” には 0 から 100 の整数"}, Bad{9 * 6 + 4, 101, "回数"},
        Bad{2 * 6 + 0, -1, "“切土 左側 3段目 勾配 1:n” には 0 以上"}})
    EXPECT_NE(form.CheckSlopeValue(b.field, b.v).find(b.expect), std::string::npos) << b.field;
  EXPECT_EQ(form.CheckSlopeValue(9 * 6 + 4, 3), "");
  EXPECT_EQ(form.CheckSlopeValue(9 * 6 + 4, kNoValue), "");  // empty: unused
  form.SlopeFields()[9 * 6 + 4].set(3);
  form.SlopeFields()[9 * 6 + 5].set(1);
  EXPECT_EQ(d.m_slopes[9].m_nCount, 3);
  EXPECT_EQ(d.m_slopes[9].m_nDirection, 1);

  // A calculation: one fill road at 12, then its row as texts.
  for (int r : {3, 9}) d.m_slopes[r] = {1.5, 10, 0, 0, 1, 0};
  for (int r : {0, 6}) d.m_slopes[r] = {1.5, 10, 0, 0, 1, 0};
  d.m_centre[1].m_dLength[0] = d.m_centre[1].m_dLength[1] = 3;
  d.m_centre[1].m_dFixed = 30;
  d.m_centre[1].m_dRange[1] = 12, d.m_centre[1].m_dRange[2] = 1;
  d.m_nToe = 0;
  std::string why;
  ASSERT_TRUE(form.Calculate(&why)) << why;
  const auto rows = form.Rows();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), form.Columns().size());
  EXPECT_EQ(rows[0][2], "12.000");
  EXPECT_EQ(rows[0][12], "18.000");  // (6 + 12) / 2 × 2
  // Another case starts the rows afresh.
  CCase other;
  other.SetCaseName("別ケース");
  t.m_pCase = &other;
  RoadForm again(t, &site.list, {});
  EXPECT_TRUE(again.Rows().empty());
}

}  // namespace
}  // namespace qv
