// SXF output: both forms pass an ISO 10303-21 syntax check (sections, records,
// strings, every # reference resolved) and carry the drawing's features.
#include <gtest/gtest.h>

#include "cad_test_util.h"
#include "lib/base/cp932.h"
#include "lib/cad/cad_file.h"
#include "step_file_checker.h"
#include "sample_drawing.h"

namespace {

TEST(CadSxf, BothFormsAreWellFormedStepFilesWithResolvedReferences) {
  CH_Zv5Gen2 c;
  cadtest::SampleDrawing::Build(c);
  // A quote, a backslash and a CP932 character whose second byte is a
  // backslash ("ソ" = 83 5C) in one text.
  c.SelectLayer(3);
  c.AddText("ソ'\\", 0, 0, 2, 2, 0.0, 0.0, 0);
  c.EndEntity();
  for (bool comments : {false, true}) {
    const std::string text = qv::cad::WriteSxf(c.Drawing(), "dir/s.p21", comments);
    cadtest::StepFileChecker checker;
    EXPECT_EQ(checker.Check(text, comments), "") << text.substr(0, 2000);
    // sheet, 17 layers, 2 colours, 2 line types, 2 widths, 1 text font and
    // 34 entities.
    EXPECT_EQ(checker.Instances(), 1u + 17 + 2 + 2 + 2 + 1 + 34) << comments;
    const std::string layer =
        comments ? qv::Utf8ToCp932("layer_feature('画層16',1)") : "LAYER_FEATURE('\\X2\\753B5C64\\X0\\16',1)";
    EXPECT_NE(text.find(layer), std::string::npos) << comments;
  }
  const std::string sfc = qv::cad::WriteSxf(c.Drawing(), "s.sfc", true);
  EXPECT_NE(sfc.find(qv::Utf8ToCp932("'ソ''\\\\'")), std::string::npos);
  EXPECT_NE(sfc.find("arc_feature("), std::string::npos);
  EXPECT_NE(sfc.find(",350.,10.)"), std::string::npos);  // raw angles, degrees
}

// A portrait sheet is written upright: SXF's lower-left origin and the
// DXF limits take the sheet's width and height, not the paper's long side
// across.
TEST(CadSxf, PortraitSheetIsWrittenUpright) {
  CH_Zv5Gen2 c;
  c.SetSheet(2, 0, 0.0, 0.0, 0.0);  // A2 portrait: 420 x 594 mm
  c.SetBlockPlacement(0, 0, 0, 0, 0);
  c.SelectLayer(1);
  c.BeginPolyline();
  c.AddVertex(0, 0);
  c.AddVertex(10, 0);
  c.EndEntity();
  const std::string sfc = qv::cad::WriteSxf(c.Drawing(), "s.sfc", true);
  EXPECT_NE(sfc.find(",2,0,420,594)"), std::string::npos) << sfc;
  EXPECT_NE(sfc.find(",2,(210.,220.),(297.,297.))"), std::string::npos) << sfc;
  const std::string dxf = qv::cad::WriteDxf(c.Drawing());
  EXPECT_NE(dxf.find("$LIMMAX\n 10\n210\n 20\n297\n"), std::string::npos);
}

}  // namespace
