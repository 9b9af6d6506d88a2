// The CAD output's file rules: the save filter in the toolkit's syntax and
// the name a typed path is saved under.
#include "interchange/cad_output.h"

#include <gtest/gtest.h>

#include "lib/base/file_filter.h"

namespace {

TEST(CadOutput, FilterInToolkitSyntaxMatchesBothLetterCases) {
  EXPECT_EQ(qv::ToolkitFilter(qv::cadx::kCadSaveFilter),
            "ZORVIK5 ﾌｧｲﾙ (*.ZVK)|*.ZVK;*.zvk|DXF ﾌｧｲﾙ (*.DXF)|*.DXF;*.dxf|p21 ﾌｧｲﾙ (*.p21)|*.P21;*.p21|"
            "sfc ﾌｧｲﾙ (*.sfc)|*.SFC;*.sfc");
}

TEST(CadOutput, NameWithoutExtensionIsSavedAsZvk) {
  struct Row {
    const char* typed;
    const char* saved;
  } rows[] = {{"/tmp/a", "/tmp/a.zvk"},     {"/tmp/a.", "/tmp/a.zvk"},          {"/tmp/a.dxf", "/tmp/a.dxf"},
              {"/tmp/a.SFC", "/tmp/a.SFC"}, {"/tmp/v1.2/a", "/tmp/v1.2/a.zvk"}, {"", ""}};
  for (const Row& r : rows) EXPECT_EQ(qv::cadx::CompleteCadPath(r.typed), r.saved) << r.typed;
}

}  // namespace
