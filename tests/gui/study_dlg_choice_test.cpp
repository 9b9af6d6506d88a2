// The planning study dialog keeps what the user typed when a drop-down
// choice changes: the typed numbers reach the record before the choice
// reloads the controls, a soil from the geology list still fills its
// fields, and a text that is no number stays as typed for Calculate to
// name.  A small form stands in for the studies: a method choice that
// decides what its length field stands for, the fill material fields of
// the earthwork studies, and a table whose check refuses negative values.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "lib/base/sentinel.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/prompt_recorder.h"
#include "study_dialog_driver.h"

namespace {

class ChoiceForm : public qv::StudyForm {
 public:
  explicit ChoiceForm(std::vector<qv::earthwork::FillMaterial> geology) {
    m_fields.push_back({"方法",
                        {"位置", "標高"},
                        [this] { return method; },
                        [this](double v) { method = static_cast<int>(v); }});
    m_fields.push_back(
        {"長さ", {}, [this] { return length[method]; }, [this](double v) { length[method] = v; }});
    m_fields.push_back(qv::StudyNumberField("ピッチ", pitch));
    for (qv::StudyField& f :
         qv::FillMaterialFields(std::move(geology), {&name, &gammaT, &gammaSat, &c, &phi}))
      m_fields.push_back(std::move(f));
    table.push_back(qv::StudyNumberField("勾配", slope));
    table.push_back(
        {"段", {"1段", "2段"}, [this] { return tiers; }, [this](double v) { tiers = static_cast<int>(v); }});
  }
  int Mode() const override { return CTaisakukou::kRoadCutFill; }
  std::string Caption() const override { return "choice test"; }
  bool Calculate(std::string*) override {
    seen = {length[method], pitch, gammaT, c, phi, slope};
    return true;
  }
  std::vector<std::string> Columns() const override { return {"No."}; }
  std::vector<std::vector<std::string>> Rows() const override { return {}; }

  int method = 0, tiers = 0;
  double length[2] = {10, 20};
  double pitch = 1, slope = 1.5;
  std::string name;
  double gammaT = 18, gammaSat = 19, c = 10, phi = 25;
  std::vector<qv::StudyField> table;
  std::vector<double> seen;  // what Calculate found in the record
};

class StudyDlgChoice : public ::testing::Test {
 protected:
  StudyDlgChoice()
      : form({{.name = "粘土", .soilName = {}, .gammaT = 17, .gammaSat = 18, .phiDeg = 10, .c = 30},
              {.name = "砂", .soilName = {}, .gammaT = 19, .gammaSat = 20, .phiDeg = 35, .c = 0}}),
        dlg(nullptr, form, t, nullptr) {
    dlg.AddTable(form.table, {"勾配", "段"}, {"1"}, [](int, double v) {
      return v < 0 ? std::string("勾配には 0 以上を入力してください。") : std::string();
    });
  }
  ~StudyDlgChoice() override { dlg.Destroy(); }
  void Type(const std::string& label, const std::string& text) {
    qvtest::TypeIntoStudyField(dlg, label, text);
  }
  std::string Shown(const std::string& label) {
    for (int i = 0; i < dlg.GetFieldCount(); ++i)
      if (form.Fields()[static_cast<std::size_t>(i)].label == label)
        if (auto* t = dynamic_cast<wxTextCtrl*>(dlg.GetFieldControl(i)))
          return std::string(t->GetValue().utf8_str());
    ADD_FAILURE() << "no text field " << label;
    return {};
  }
  std::string ShownSlope() {
    return std::string(static_cast<wxTextCtrl*>(dlg.GetTableControl(1, 0))->GetValue().utf8_str());
  }

  qv::RecordingPrompts prompts;
  CTaisakukou t;
  ChoiceForm form;
  CStudyDlg dlg;
};

TEST_F(StudyDlgChoice, TypedNumbersSurviveAChoiceAndCalculateUsesThem) {
  Type("長さ", "12.5");
  Type("ピッチ", "2.5");
  Type("盛土材 粘着力 c", "12");
  qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, 0), "1.8");
  qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, 1), "1");  // a choice of the table
  EXPECT_EQ(Shown("長さ"), "12.5");
  EXPECT_EQ(Shown("ピッチ"), "2.5");
  EXPECT_EQ(Shown("盛土材 粘着力 c"), "12");
  EXPECT_EQ(ShownSlope(), "1.8");
  // The method decides what the length stands for: the typed one stays
  // with the first method, the second shows its own.
  Type("方法", "1");
  EXPECT_EQ(form.length[0], 12.5);
  EXPECT_EQ(Shown("長さ"), "20");
  EXPECT_EQ(Shown("ピッチ"), "2.5");
  Type("長さ", "21");
  ASSERT_TRUE(dlg.Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_EQ(form.seen, (std::vector<double>{21, 2.5, 18, 12, 25, 1.8}));
  EXPECT_EQ(form.tiers, 1);
}

TEST_F(StudyDlgChoice, ASoilFillsItsFieldsAndKeepsTheOthers) {
  Type("ピッチ", "3");
  Type("盛土材 粘着力 c", "7");
  Type("盛土材", "2");
  EXPECT_EQ(Shown("盛土材 湿潤重量 γt"), "19");
  EXPECT_EQ(Shown("盛土材 粘着力 c"), "0");
  EXPECT_EQ(Shown("盛土材 内部摩擦角 φ"), "35");
  EXPECT_EQ(Shown("ピッチ"), "3");
  EXPECT_EQ(form.name, "砂");
  ASSERT_TRUE(dlg.Calculate());
  EXPECT_EQ(form.seen, (std::vector<double>{10, 3, 19, 0, 35, 1.5}));
}

TEST_F(StudyDlgChoice, TextThatIsNoNumberStaysAsTypedAndCalculateNamesIt) {
  Type("ピッチ", "2,5x");
  Type("長さ", "11");
  qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, 0), "-1");  // refused by the table's check
  Type("方法", "1");
  EXPECT_EQ(Shown("ピッチ"), "2,5x");
  EXPECT_EQ(ShownSlope(), "-1");
  EXPECT_EQ(form.pitch, 1);
  EXPECT_EQ(form.slope, 1.5);
  EXPECT_EQ(form.length[0], 11);
  // A soil chosen over a text that is no number shows the soil's value.
  Type("盛土材 湿潤重量 γt", "abc");
  Type("盛土材", "1");
  EXPECT_EQ(Shown("盛土材 湿潤重量 γt"), "17");
  EXPECT_FALSE(dlg.Calculate());
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_NE(prompts.Texts().back().find("ピッチ"), std::string::npos) << prompts.Texts().back();
  EXPECT_TRUE(form.seen.empty());
  Type("ピッチ", "2.5");
  EXPECT_FALSE(dlg.Calculate());
  EXPECT_NE(prompts.Texts().back().find("勾配"), std::string::npos) << prompts.Texts().back();
}

}  // namespace
