// One site gives the same safety factors and restraint forces in SI units
// and in the older gravitational units: the sample site is calculated with
// every method its cases accept, converted to tf with each coefficient the
// unit dialog offers, calculated again and converted back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/core/data_file.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

namespace q = qv::quantity;

struct Results {
  double fsN = qv::kNoValue, fsE = qv::kNoValue, prN = qv::kNoValue, prE = qv::kNoValue;
};

class UnitSystems : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qv::FileStatics::Capture();
    units_ = CUnitFilter::GetSettings();
    Load();
  }
  void Load() {
    cases_.clear();
    auto outcome = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
    ASSERT_EQ(outcome.status, qv::ReadStatus::Loaded) << outcome.message;
    site_ = std::move(outcome.site);
    site_->statics.Apply();
    for (auto& r : site_->cases)
      if (r.kase->m_nInputScreen != 1) cases_.push_back(r.kase.get());
    ASSERT_FALSE(cases_.empty());
  }
  void TearDown() override {
    saved_.Apply();
    CUnitFilter::SetSettings(units_);
  }

  // What the unit command converts when the system changes.
  void Convert(int si) {
    const int rounding = CUnitFilter::EnableRoundValue(1);
    CUnitFilter::m_bSIUnit = si;
    for (auto& r : site_->cases) {
      r.kase->ConvertSiUnit();
      r.arc->ConvertSiUnit();
    }
    CCase::ConvertSiUnitStatic();
    site_->list->ConvertSiUnit();
    CUnitFilter::EnableRoundValue(rounding);
  }

  // Every case with every method it accepts.
  std::map<std::string, Results> CalcAll() {
    std::map<std::string, Results> out;
    for (CCase* c : cases_) {
      const int type = c->m_nCalcType;
      for (int t : {0, 2, 3, 4, 5, 8, 9}) {
        c->m_nCalcType = t;
        CSliceList slices;
        if (slices.CheckFsCalculatable(site_->list.get(), c) != 0) continue;
        CCalcDriver d;
        d.CreateCalc(c);
        d.SetDataPtr(c, site_->list.get());
        if (!d.CheckCaseParams()) continue;
        Results r;
        d.KeisanFsPr(&r.fsN, &r.fsE, &r.prN, &r.prE, c->m_dPlanFsN, c->m_dPlanFsE, &slices);
        out[c->GetCaseName() + " / " + CCalcDriver::CalcNameFromID(t, -1, -1)] = r;
      }
      c->m_nCalcType = type;
    }
    return out;
  }

  qv::FileStatics saved_;
  qv::UnitSettings units_;
  std::unique_ptr<qv::LoadedSite> site_;
  std::vector<CCase*> cases_;
};

std::string Fixed(double v, int digits) {
  if (!qv::isvalids(v)) return "none";
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", digits, v);
  return b;
}

TEST_F(UnitSystems, SampleGivesTheSameResultsInBothSystems) {
  ASSERT_EQ(CUnitFilter::IsEnableSIUnit(), 1);
  const std::map<std::string, Results> si = CalcAll();
  ASSERT_GE(si.size(), 4u);
  for (int coef = 0; coef < CUnitFilter::kCoefCount; ++coef) {
    Load();
    CUnitFilter::SetCoefDigit(coef);
    const double k = CUnitFilter::GetCoefValue();
    SCOPED_TRACE("1 tf = " + CUnitFilter::DblToStr(k) + " kN");
    Convert(0);
    const std::map<std::string, Results> tf = CalcAll();
    Convert(1);
    const std::map<std::string, Results> back = CalcAll();
    ASSERT_EQ(tf.size(), si.size());
    for (const auto& [name, r] : si) {
      SCOPED_TRACE(name);
      const Results& t = tf.at(name);
      const Results& b = back.at(name);
      if (coef == CUnitFilter::kCoefCount - 1)  // the table, once
        std::printf("%s: Fs %s / %s, Pr %s kN/m = %s tf/m\n", name.c_str(), Fixed(r.fsN, 4).c_str(),
                    Fixed(t.fsN, 4).c_str(), Fixed(r.prN, 1).c_str(), Fixed(t.prN, 2).c_str());
      // Fs to four decimals, the most the unit dialog offers.
      EXPECT_EQ(Fixed(t.fsN, 4), Fixed(r.fsN, 4));
      EXPECT_EQ(Fixed(t.fsE, 4), Fixed(r.fsE, 4));
      EXPECT_EQ(Fixed(b.fsN, 4), Fixed(r.fsN, 4));
      // Pr to the 0.1 kN/m shown in SI units.
      EXPECT_EQ(Fixed(t.prN * k, 1), Fixed(r.prN, 1));
      EXPECT_EQ(Fixed(t.prE * k, 1), Fixed(r.prE, 1));
      EXPECT_EQ(Fixed(b.prN, 1), Fixed(r.prN, 1));
      EXPECT_EQ(Fixed(b.prE, 1), Fixed(r.prE, 1));
    }
  }
}

}  // namespace
