// What an imported MS-DOS edition file leaves to be entered: the unit
// weights of the strata its polygons use, named with the weight the file
// recorded for their layer.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "interchange/dosfile/dos_import_notice.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using dosfx::P;
using qv::dos::KlvDosFile;
using qv::dos::MissingValuesNotice;

constexpr const char* kHead =
    "KLV(MS-DOS版)ﾌｧｲﾙからは地層の単位体積重量が読み込まれません。\n"
    "計算の前に［設定］－［土質定数の設定］で次の値を入力してください。";

TEST(DosImportNotice, NamesTheUsedStrataAndWhatTheFileRecorded) {
  const struct {
    const char* what;
    bool lower;            // the file has a lower layer
    double upper, lowerW;  // recorded weights
    double gammaT;         // entered for both strata afterwards (none: not entered)
    const char* lines;     // after the head; "" for no message
  } cases[] = {
      {"no lower layer: one stratum", false, -1.0, -1.0, qv::kNoValue,
       "\n「地層１」: 湿潤重量 γt、飽和重量 γsat"},
      {"both layers with recorded weights", true, 1.8, 1.9, qv::kNoValue,
       "\n「地層１」: 湿潤重量 γt、飽和重量 γsat（ﾌｧｲﾙの上層の単位体積重量: 1.8 tf/m3）"
       "\n「地層２」: 湿潤重量 γt、飽和重量 γsat（ﾌｧｲﾙの下層の単位体積重量: 1.9 tf/m3）"},
      {"γt entered, γsat still missing", true, -1.0, -1.0, 1.8,
       "\n「地層１」: 飽和重量 γsat\n「地層２」: 飽和重量 γsat"},
  };
  for (const auto& c : cases) {
    CUnitFilter::ResetDefaults();
    const double s = c.lower ? 5 : qv::kNoValue;
    dosfx::DosFile d;
    d.SetCase(0, "A",
              {P(0, 10, s), P(20, 10, s, 8, 9), P(40, 20, c.lower ? 12 : qv::kNoValue, 14, 15),
               P(70, 20, c.lower ? 12 : qv::kNoValue, 16)});
    d.cases[0].upperGamma = c.upper;
    d.cases[0].lowerGamma = c.lowerW;
    KlvDosFile f;
    std::string error;
    ASSERT_TRUE(f.ReadBytes(d.Bytes(), "site.klv", &error)) << error;
    std::unique_ptr<CConditionList> site = f.TakeSiteModel();
    for (int k = 0; k < site->GetStratumPropSize(); ++k)
      site->GetStratumProp(k)->SetValue(CStratumProp::kGammaT, c.gammaT);
    EXPECT_EQ(MissingValuesNotice(*site, f), std::string(kHead) + c.lines) << c.what;

    for (int k = 0; k < site->GetStratumPropSize(); ++k) {
      site->GetStratumProp(k)->SetValue(CStratumProp::kGammaT, 1.8);
      site->GetStratumProp(k)->SetValue(CStratumProp::kGammaSat, 2.0);
    }
    EXPECT_EQ(MissingValuesNotice(*site, f), "") << c.what << ": all entered";
  }
  CUnitFilter::ResetDefaults();
  CCase::ResetStatics();
}

}  // namespace
