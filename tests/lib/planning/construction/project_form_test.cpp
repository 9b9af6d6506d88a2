// The forms of the cut and fill construction-stage checks: the working
// case is the planned terrain and the first other case the default ground
// before the works, the fields write the project, a refusal names the
// field and keeps the stages with the inputs they were computed with,
// choosing a row sets the stage the view and the printed drawing show, and
// a site without another case is told so on Calculate.

#include <gtest/gtest.h>

#include "lib/engine/slice_list.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/construction/project_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/construction/construction_state.h"
#include "two_grounds_fixture.h"

namespace {

using planningtest::TwoGrounds;

class ProjectFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 0;
    site.plan.m_dPlanFsN = 1.25;
    t.m_pCase = &site.plan;
    saved = CTaisakukou::SetSiteCaseLister({});
    ListCases({&site.base, &site.plan});
  }
  void TearDown() override {
    CTaisakukou::SetSiteCaseLister(saved);
    CSliceList::m_bEnRegDist = savedOn;
  }
  void ListCases(std::vector<CCase*> cases) {
    CTaisakukou::SetSiteCaseLister([cases] { return cases; });
  }
  static qv::StudyField& Field(qv::StudyForm& f, const std::string& label) {
    for (auto& field : f.Fields())
      if (field.label == label) return field;
    ADD_FAILURE() << "no field " << label;
    return f.Fields().front();
  }
  // A cut from 21 down to 16, checked.
  static void CalculateCut(qv::ProjectForm& form) {
    Field(form, "切土開始標高").set(21);
    Field(form, "切土終了標高").set(16);
    std::string msg;
    ASSERT_TRUE(form.Calculate(&msg)) << msg;
  }
  const int savedOn = CSliceList::m_bEnRegDist;
  CTaisakukou::SiteCaseLister saved;
  TwoGrounds site{planningtest::kOld, planningtest::kCut, planningtest::kSlipOld, planningtest::kSlipCut};
  CTaisakukou t;
};

struct Kind {
  int mode;
  const char *upper, *lower;
  double up, low;
  const char* volume;
};
const Kind kKinds[] = {
    {CTaisakukou::kCutStage, "切土開始標高", "切土終了標高", 21, 16, "切土量(累計)"},
    {CTaisakukou::kFillStage, "盛土上端標高", "盛土下端標高", 12, 10, "盛土量(累計)"},
};

TEST_F(ProjectFormTest, FieldsWriteTheProjectAndCalculateFillsTheStageRows) {
  const std::vector<qv::earthwork::FillMaterial> soils{{"盛土A", "盛土A", 19, 20, 30, 5}};
  for (const Kind& k : kKinds) {
    qv::ProjectForm form(k.mode, t, &site.list, soils);
    CProjectLineData& p = form.Project();
    const CProjectLineBase& b = *p.GetBase();
    EXPECT_EQ(&p, k.mode == CTaisakukou::kCutStage ? Construction(t).m_pProjectKirido.get()
                                                   : Construction(t).m_pProjectMorido.get());
    // The planned terrain is the working case; the base case the first other.
    EXPECT_EQ(b.m_pPlanCase, &site.plan);
    EXPECT_EQ(p.m_pCase, &site.plan);
    ASSERT_EQ(form.BaseCases(), std::vector<CCase*>{&site.base});
    EXPECT_EQ(Field(form, "現況地形のケース").get(), 0.0);
    EXPECT_EQ(b.m_strBaseCase, "現況");
    EXPECT_DOUBLE_EQ(Field(form, "計画安全率").get(), 1.25);  // the planned case's own

    Field(form, k.upper).set(k.up);
    Field(form, k.lower).set(k.low);
    Field(form, "照査間隔").set(1);
    if (k.mode == CTaisakukou::kFillStage) {
      Field(form, "盛土材").set(1);  // the reference soil: its values copied
      EXPECT_EQ(b.m_strFillName, "盛土A");
      EXPECT_DOUBLE_EQ(b.m_dFillGammaT, 19);
      EXPECT_DOUBLE_EQ(b.m_dFillPhi, 30);
      EXPECT_EQ(Field(form, "盛土材").get(), 1.0);
    } else {
      EXPECT_EQ(form.Fields().size(), 5u);  // no fill material for a cut
    }
    EXPECT_DOUBLE_EQ(b.m_dUpper, k.up);
    EXPECT_DOUBLE_EQ(b.m_dLower, k.low);

    std::string msg;
    ASSERT_TRUE(form.Calculate(&msg)) << msg;
    const auto rows = form.Rows();
    ASSERT_EQ(static_cast<int>(rows.size()), b.GetSize());
    ASSERT_EQ(rows.front().size(), form.Columns().size());
    EXPECT_EQ(form.Columns()[4], k.volume);
    for (int i = 0; i < b.GetSize(); ++i) {
      const CProjectStage& s = *b.GetAt(i);
      EXPECT_EQ(rows[i][0], std::to_string(i + 1));
      EXPECT_EQ(rows[i][1], qv::StudyFixedText(s.m_dElevation, 3));
      EXPECT_EQ(rows[i][2], qv::StudyFixedText(s.m_dFs, 3));
      EXPECT_EQ(rows[i][5], !s.m_bComputed ? "-" : 1.25 <= s.m_dFs ? "OK" : "OUT");
    }
    // Works start at the upper (cut) or lower (fill) elevation.
    EXPECT_EQ(rows.front()[1], qv::StudyFixedText(k.mode == CTaisakukou::kCutStage ? k.up : k.low, 3));
    EXPECT_EQ(form.ShownRow(), b.GetSize() - 1);
  }
}

TEST_F(ProjectFormTest, RefusalNamesTheFieldAndKeepsStagesWithTheirInputs) {
  for (const Kind& k : kKinds) {
    qv::ProjectForm form(k.mode, t, &site.list);
    CProjectLineBase& b = *form.Project().GetBase();
    b.m_dFillGammaT = 20;
    Field(form, k.upper).set(k.up);
    Field(form, k.lower).set(k.low);
    std::string msg;
    ASSERT_TRUE(form.Calculate(&msg)) << msg;
    const auto rows = form.Rows();
    struct Bad {
      const char* field;
      double value;
      const char* named;
    } bad[] = {{"照査間隔", 0, "照査間隔"}, {k.lower, k.up + 1, k.upper}, {"計画安全率", -1, "計画安全率"}};
    for (const Bad& x : bad) {
      Field(form, x.field).set(x.value);
      EXPECT_FALSE(form.Calculate(&msg)) << x.field;
      EXPECT_NE(msg.find(x.named), std::string::npos) << msg;
      EXPECT_EQ(form.Rows(), rows) << x.field;
      // The inputs go back to those of the stages on file.
      EXPECT_DOUBLE_EQ(b.m_dStep, 1.0);
      EXPECT_DOUBLE_EQ(b.m_dLower, k.low);
      EXPECT_DOUBLE_EQ(b.m_dPlanFs, 1.25);
    }
  }
}

TEST_F(ProjectFormTest, ChoosingARowSetsTheStageTheViewAndThePrintShow) {
  qv::ProjectForm form(CTaisakukou::kCutStage, t, &site.list);
  ASSERT_NO_FATAL_FAILURE(CalculateCut(form));
  CProjectLineBase& b = *form.Project().GetBase();
  for (int row : {2, 0, b.GetSize() - 1}) {
    t.m_bDrawing = 0;
    ASSERT_TRUE(form.ChooseRow(row));
    EXPECT_EQ(b.m_nCurStage, row);
    EXPECT_DOUBLE_EQ(b.m_ptRef.y, b.GetAt(row)->m_dElevation);
    EXPECT_EQ(b.StageNearestReference(), row);  // what the printed drawing takes
    EXPECT_EQ(t.m_bDrawing, 1);
    EXPECT_FALSE(t.DrawsOverSite());  // the stage replaces the site's drawing
  }
  EXPECT_FALSE(form.ChooseRow(b.GetSize()));
  EXPECT_FALSE(form.ChooseRow(-1));
  EXPECT_EQ(b.m_nCurStage, b.GetSize() - 1);
}

TEST_F(ProjectFormTest, WithoutAnotherCaseCalculateSaysSoAndKeepsTheStages) {
  {
    qv::ProjectForm form(CTaisakukou::kCutStage, t, &site.list);
    ASSERT_NO_FATAL_FAILURE(CalculateCut(form));
  }
  const int stages = Construction(t).m_pProjectKirido->GetBase()->GetSize();
  ListCases({&site.plan});
  qv::ProjectForm form(CTaisakukou::kCutStage, t, &site.list);
  EXPECT_TRUE(form.BaseCases().empty());
  EXPECT_EQ(Field(form, "現況地形のケース").get(), -1.0);
  std::string msg;
  EXPECT_FALSE(form.Calculate(&msg));
  EXPECT_NE(msg.find("現況地形のケースとして選べるケースがありません"), std::string::npos) << msg;
  EXPECT_EQ(Construction(t).m_pProjectKirido->GetBase()->GetSize(), stages);
  // Another working case is another planned terrain: the stages go.
  ListCases({&site.base, &site.plan});
  t.m_pCase = &site.base;
  qv::ProjectForm other(CTaisakukou::kCutStage, t, &site.list);
  EXPECT_EQ(other.Project().GetBase()->GetSize(), 0);
  EXPECT_EQ(other.BaseCases(), std::vector<CCase*>{&site.plan});
}

}  // namespace
