// The program's CAD import over the library's own exchange state and insert
// dialog (driven through its modal hook) on a drawing written by ezdxf:
// terrain, a stratum line, two water polylines (one water level) and a slip
// surface of a polyline and an arc reach the site; and the terrain line of
// an .sfc opened with the extended filter.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <wx/event.h>

#include "app/core/cad_import.h"
#include "cad_test_util.h"
#include "lib/base/cp932.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/modal_driver.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/dialog_entry.h"
#include "modelexchange/exchange_state.h"
#include "modelexchange/ui/cad_insert_dlg.h"

namespace {

using qv::mx::ExchangeState;

// The exports' calls on one exchange state, as the library makes them.
qv::CadImportLibrary LibraryOn(ExchangeState& state) {
  qv::CadImportLibrary lib;
  lib.init = [&state] { state.Init(); };
  lib.exit = [&state] { state.Reset(); };
  lib.openCadFile = [&state](char*, int t, int s, int w, int p, int e) {
    return qv::mx::RunOpenCadFile(state, {t, s, w, p, e});
  };
  lib.getModelBottom = [&state] { return state.ModelBottom(); };
  lib.getShapeCount = [&state](int kind) { return state.GetShapeCount(kind); };
  lib.getCoordinats = [&state](int kind, int index, double* x, double* y, int* style) {
    return state.GetCoordinats(kind, index, x, y, style, nullptr);
  };
  return lib;
}

// The program's CAD import with the dialog driven by `drive`.
qv::CadImportResult Import(ExchangeState& state, CConditionList& site,
                           std::function<void(CCadInsertDlg&)> drive) {
  qv::ModalDriver<CCadInsertDlg>::Set([&](CCadInsertDlg& dlg) {
    drive(dlg);
    return dlg.TryOK() ? qv::IDOK : qv::IDCANCEL;
  });
  SetDataModified(0);
  const qv::CadImportResult r = qv::ImportCadData(LibraryOn(state), site);
  qv::ModalDriver<CCadInsertDlg>::Set(nullptr);
  return r;
}

TEST(CadImportRealLibrary, FourLayerDrawingFromEzdxfReachesTheSite) {
  const std::string path = cadtest::Scratch("cad_import_four_layers.dxf");
  const std::string script = R"(
import ezdxf
doc = ezdxf.new('R2000')
for name in ('GROUND', 'STRATA', 'WATER', 'SLIP'):
    doc.layers.add(name)
msp = doc.modelspace()
msp.add_lwpolyline([(12.3, 30), (40, 30), (70, 15), (487.6, 15)], dxfattribs={'layer': 'GROUND'})
msp.add_lwpolyline([(12.3, 20), (487.6, 5)], dxfattribs={'layer': 'STRATA'})
msp.add_lwpolyline([(12.3, 24), (487.6, 10)], dxfattribs={'layer': 'WATER'})
msp.add_lwpolyline([(12.3, 22), (487.6, 8)], dxfattribs={'layer': 'WATER'})
msp.add_lwpolyline([(30, 30), (47.67767, 22.32233)], dxfattribs={'layer': 'SLIP'})
msp.add_arc((65.355339, 40), 25, 225, 315, dxfattribs={'layer': 'SLIP'})
doc.saveas(')" + path + R"(')
)";
  std::string out;
  ASSERT_EQ(cadtest::RunPython(script, out), 0) << out;

  qv::RecordingPrompts prompts;
  ExchangeState state;
  CConditionList site;
  const qv::CadImportResult r = Import(state, site, [&](CCadInsertDlg& dlg) {
    EXPECT_TRUE(dlg.OpenDrawing(path));
    EXPECT_TRUE(dlg.SelectLayer(qv::mx::kRoleTerrain, "GROUND"));
    EXPECT_TRUE(dlg.SelectLayer(qv::mx::kRoleStrata, "STRATA"));
    EXPECT_TRUE(dlg.SelectLayer(qv::mx::kRoleWater, "WATER"));
    EXPECT_TRUE(dlg.SelectLayer(qv::mx::kRoleSlip, "SLIP"));
  });

  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(site.GetShapeSize(kKindTopograph), 1);
  EXPECT_EQ(site.GetShapeSize(kKindStratumLine), 1);
  EXPECT_EQ(site.GetShapeSize(kKindWaterLevel), 1);
  ASSERT_EQ(site.GetShapeSize(kKindSlideFace), 1);
  const auto* face = dynamic_cast<const CSpSlideFace*>(site.GetShape(kKindSlideFace, 0));
  ASSERT_NE(face, nullptr);
  ASSERT_GE(face->GetSize(), 3);
  EXPECT_EQ(face->GetStyle(1), 1);  // the arc starts where the polyline ends
  EXPECT_DOUBLE_EQ(site.m_dXMin, 10.0);
  EXPECT_DOUBLE_EQ(site.m_dXMax, 490.0);
  EXPECT_DOUBLE_EQ(site.m_dYMax, 50.0);  // 30 × 1.5 cut to 40, plus 10
  EXPECT_LT(site.m_dYMin, 5.0);          // the bottom the dialog chose, below the drawing
  EXPECT_EQ(theDataModified, 1);
  // The exchange state is gone after the command.
  EXPECT_EQ(state.GetShapeCount(kKindTopograph), -1);
  SetDataModified(0);
}

// An .sfc as other civil-engineering CAD write it, opened with the insert's
// "ファイルを開く" under the extended filter that the program's command
// asks for: its terrain line reaches the site in sheet millimetres.
TEST(CadImportRealLibrary, SfcOpenedUnderTheExtendedFilterGivesItsTerrainLine) {
  const std::string path = cadtest::Scratch("cad_import_terrain.sfc");
  {
    std::ofstream(path, std::ios::binary) << qv::Utf8ToCp932(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
        "FILE_NAME('terrain.sfc','2024-05-01T09:00:00',(''),(''),'SCADEC_API_Ver3.30','','');\n"
        "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
        "/*SXF\n#10 = layer_feature(\\'地形線\\','1')\nSXF*/\n"
        "/*SXF\n#20 = layer_feature(\\'注記\\','1')\nSXF*/\n"
        "/*SXF\n#30 = polyline_feature('1','1','1','3','4','(10,60,110,200)','(80,80,50,50)')\nSXF*/\n"
        "/*SXF\n#40 = text_string_feature('2','1','0',\\'断面 No.1\\','10','100','5','20','0','0','0','1','1')\nSXF*/\n"
        "/*SXF\n#50 = drawing_sheet_feature(\\'断面図\\','3','1','420','297')\nSXF*/\n"
        "ENDSEC;\nEND-ISO-10303-21;\n");
  }
  std::string offered;
  CCadInsertDlg::SetFileChooser([&](const std::string& filter) {
    offered = filter;
    return path;
  });
  qv::RecordingPrompts prompts;
  ExchangeState state;
  CConditionList site;
  const qv::CadImportResult r = Import(state, site, [&](CCadInsertDlg& dlg) {
    wxWindow* open = dlg.FindWindow(1007);  // "ファイルを開く"
    ASSERT_NE(open, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, 1007);
    click.SetEventObject(open);
    open->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(dlg.SelectLayer(qv::mx::kRoleTerrain, "地形線"));
  });
  CCadInsertDlg::SetFileChooser(nullptr);

  EXPECT_NE(offered.find("SXF ﾌｧｲﾙ (*.sfc)|*.SFC;*.sfc|STEP AP202 ﾌｧｲﾙ (*.p21)|*.P21;*.p21|"),
            std::string::npos)
      << offered;
  EXPECT_TRUE(prompts.shown.empty()) << prompts.shown[0].text;
  ASSERT_TRUE(r.accepted);
  ASSERT_EQ(site.GetShapeSize(kKindTopograph), 1);
  const CShape* terrain = site.GetShape(kKindTopograph, 0);
  ASSERT_EQ(terrain->GetSize(), 4);
  // A3 landscape: the sheet's lower-left corner is (-210, -148.5).
  const double want[4][2] = {{-200, -68.5}, {-150, -68.5}, {-100, -98.5}, {-10, -98.5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(terrain->GetAt(i)->x, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(terrain->GetAt(i)->y, want[i][1]) << i;
  }
  EXPECT_EQ(site.GetShapeSize(kKindStratumLine), 0);
  SetDataModified(0);
}

}  // namespace
