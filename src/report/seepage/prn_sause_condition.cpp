// The condition part of the seepage-flow report: the hydraulic conditions
// (analysis kind, the strata's coefficients, water level, ground surface,
// preset faces, water contents, stage table, observation points, drainage
// layers) and, after an unsteady run, the conditions of the stability
// calculation at every step (slip kind, planned factors, formula, unit
// weights, strengths).

#include <algorithm>
#include <cstdio>

#include "lib/engine/arc_case.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/report_view.h"
#include "report/seepage/prn_sause_op.h"

namespace {

// Block numbers belong to their layout file: "5" closes the strata table in kJ1 but is the title
// of the stage table in kJ3. A block moved to another file needs its new number here.
const char* const kJ1 = "ShintouryuJouken1.hfm";
const char* const kJ2 = "ShintouryuJouken2.hfm";
const char* const kJ3 = "ShintouryuJouken3.hfm";
const char* const kH = "ShintouryuJouken3_Haisui.hfm";
const char* const kJ4 = "ShintouryuJouken4.hfm";
const char* const kSiki = "ShintouryuJouken4_Siki.hfm";

std::string Num(int i) { return std::to_string(i); }

// Entries of the drain list may be null, so the pointer is tested before the flag.
bool InUse(const std::unique_ptr<CSauseDrain>& d) { return d && d->m_bUse; }

}  // namespace

// To be called just before a row is laid: if the row no longer fits, the table is closed with its
// foot, and its head is repeated on the next page. The height passed in is the room that must
// remain.
void CPrnSauseOp::TableBreak(const char* file, int height, const char* foot, const char* head) {
  if (!NeedNewPage(height)) return;
  LayBlock(file, 1, foot);
  NewPage(false);
  LayBlock(file, 1, head);
}

// A numbered table of `rows` rows after a page test of `room`: title, head,
// the rows (`fill(i)` setting row i's items past the number) broken over
// pages, foot.
template <typename Fill>
void CPrnSauseOp::LayNumberedTable(const char* file, int room, const char* title, const char* head,
                                   const char* row, const char* foot, std::size_t rows, const Fill& fill) {
  // Tested once before the title; the rows after that rely on TableBreak alone.
  PageTest(room);
  LayBlock(file, 1, title);
  LayBlock(file, 1, head);
  for (std::size_t i = 0; i < rows; ++i) {
    TableBreak(file, 1320, foot, head);
    // Slot 0 belongs to the running number, which starts at 1. It is set before fill runs, so a
    // fill that wrote to slot 0 would overwrite it.
    SetItem(0, Num(static_cast<int>(i) + 1));
    fill(i);
    LayBlock(file, 1, row);
  }
  LayBlock(file, 1, foot);
}

// Checks the driver once for the methods it calls, several of which use m_pDriver without a test
// of their own. The order of the calls is the order of the printed sections.
void CPrnSauseOp::PrintCondition() {
  if (!m_pDriver) return;
  // Kind 1 is the steady analysis; other values are treated as unsteady.
  const bool steady = m_pDriver->m_nKind == 1;
  PrintStrataConditions(steady);
  PrintWaterLevelTable();
  PrintPresetFaces();
  PrintWaterContents();
  PrintStagesAndPoints();
  if (!steady) PrintDrainageLayerConditions();
  PageTest(8400);
  LayBlock(kJ3, 1, steady ? "14" : "13");
  // The per-step stability conditions below apply to unsteady runs alone.
  if (steady) return;

  // The stability calculation at every step.
  SetItem(31, IsRepeated() ? "繰り返し円弧によりすべり面の安定計算を実施する。"
                           : "指定すべりによりすべり面の安定計算を実施する。");
  NewPage(false);
  LayBlock(kJ4, 1, "0");
  PrintStabilitySettings();
  PrintUnitWeights();
  PrintStrengthParameters();
}

// The kind of analysis and the strata's permeabilities.
void CPrnSauseOp::PrintStrataConditions(bool steady) {
  LayBlock(kJ1, 1, steady ? "1" : "0");
  LayBlock(kJ1, 1, "2");
  const int n = GetStratumCount();
  LayBlock(kJ1, 1, "3");
  for (int i = 0; i < n; ++i) {
    const CSpStratum* s = GetStratum(i);
    TableBreak(kJ1, 1320, "5", "3");
    // A missing stratum leaves a gap in the numbering, so the printed number still matches the
    // stratum's index plus one.
    if (!s) continue;
    SetItem(0, Num(i + 1));
    SetItem(1, s->GetPropString(0));
    SetItem(2, s->GetPropString(1));
    // SetPowerOfTen spreads one value over three slots, so slots 14, 16 and 18 are taken as well
    // and must not be used for other columns.
    SetPowerOfTen(3, 4, 14, s->GetPropValue(15));
    SetPowerOfTen(5, 6, 16, s->GetPropValue(16));
    SetPowerOfTen(7, 8, 18, s->GetPropValue(17));
    LayBlock(kJ1, 1, "4");
  }
  LayBlock(kJ1, 1, "5");
  PageTest(2880);
  LayBlock(kJ1, 1, "6");
  if (!steady) {
    PageTest(6540);
    LayBlock(kJ1, 1, "7");
  }
}

// The water level with its fixed ends.
void CPrnSauseOp::PrintWaterLevelTable() {
  const CSauseDriver& d = *m_pDriver;
  CConditionList* list = GetView()->GetConditionList();
  const int w = m_pCase ? m_pCase->GetActive(2) : -1;
  const CShape* level = w != -1 && list ? list->GetShape(2, w) : nullptr;
  if (!level) return;
  const int m = level->GetSize();
  const CDPoint left = level->Left(), right = level->Right();
  // The room asked for grows with the table: 5 points need 5 × 360 + 9480 = 11280. The count is
  // held at 0 or above, since a negative size cast to size_t would become a huge row count.
  LayNumberedTable(kJ1, m * 360 + 9480, "10", "11", "12", "13", static_cast<std::size_t>(std::max(m, 0)),
                   [&](std::size_t j) {
                     const CDPoint* p = level->GetAt(static_cast<int>(j));
                     SetItem(1, FormatRounded(p->x, 8, 33, true));
                     SetItem(2, FormatRounded(p->y, 8, 34, true));
                     // The end points are recognised by comparing both coordinates with Left() and
                     // Right(), not by index, so the mark lands on the correct row whichever way
                     // the points run.
                     const bool fixedEnd = (p->x == left.x && p->y == left.y && d.m_bFixLeft) ||
                                           (p->x == right.x && p->y == right.y && d.m_bFixRight);
                     SetItem(3, fixedEnd ? "水位固定" : "");
                   });
}

// The ground surface and the preset faces.
void CPrnSauseOp::PrintPresetFaces() {
  const CSauseDriver& d = *m_pDriver;
  PageTest(5520);
  SetItem(20, d.m_nFaceSetting == 1 ? "浸透しない面や浸出しない面を予め設定し、解析結果に反映する。"
                                    : "地表面全てに浸透・浸出があるものとして、解析結果に反映する。");
  LayBlock(kJ2, 1, "0");
  if (d.m_nFaceSetting != 1) return;
  // The first index is the list of faces, the second the part of the table: title, head, row,
  // foot.
  static const char* const kBlocks[2][5] = {{"1", "2", "3", "4", ""}, {"6", "7", "8", "9", ""}};
  for (int f = 0; f < 2; ++f) {
    const std::vector<CSauseFace>& faces = d.m_faces[f];
    // An empty list gets no table, not even a title.
    if (faces.empty()) continue;
    const char* const* b = kBlocks[f];
    LayNumberedTable(kJ2, 3600, b[0], b[1], b[2], b[3], faces.size(), [&](std::size_t i) {
      SetItem(5, faces[i].m_strText);
      SetItem(1, Fixed(faces[i].m_dX1, 3));
      SetItem(2, Fixed(faces[i].m_dY1, 3));
      SetItem(3, Fixed(faces[i].m_dX2, 3));
      SetItem(4, Fixed(faces[i].m_dY2, 3));
    });
  }
}

// Water contents of the strata.
void CPrnSauseOp::PrintWaterContents() {
  PageTest(1920);
  LayBlock(kJ3, 1, "0");
  PageTest(3360);
  LayBlock(kJ3, 1, "1");
  LayBlock(kJ3, 1, "2");
  const int n = GetStratumCount();
  for (int i = 0; i < n; ++i) {
    const CSpStratum* s = GetStratum(i);
    TableBreak(kJ3, 1320, "4", "2");
    if (!s) continue;
    SetItem(0, Num(i + 1));
    SetItem(1, s->GetPropString(0));
    SetItem(2, s->GetPropString(1));
    SetItem(3, Fixed(s->GetPropValue(21), 1));
    SetItem(4, Fixed(s->GetPropValue(22), 1));
    LayBlock(kJ3, 1, "3");
  }
  LayBlock(kJ3, 1, "4");
}

// The stage table and the observation points.
void CPrnSauseOp::PrintStagesAndPoints() {
  const CSauseDriver& d = *m_pDriver;
  if (!d.m_stages.empty()) {
    LayNumberedTable(kJ3, 3360, "5", "6", "7", "8", d.m_stages.size(), [&](std::size_t i) {
      // The six stage values go to slots 1 to 6, behind the row number in slot 0.
      for (int v = 0; v < 6; ++v) SetItem(1 + v, Fixed(d.m_stages[i].Value(v), 3));
    });
  }
  if (!d.m_points.empty()) {
    LayNumberedTable(kJ3, 3360, "9", "10", "11", "12", d.m_points.size(), [&](std::size_t i) {
      SetItem(1, Fixed(d.m_points[i].m_dX, 3));
      SetItem(2, Fixed(d.m_points[i].m_dY, 3));
    });
  }
}

// Prints two tables over the same layers: names and coefficients first, then bands and water
// contents. With no layer in use, neither appears.
void CPrnSauseOp::PrintDrainageLayerConditions() {
  const auto& drains = m_pDriver->m_drains;
  bool any = false;
  for (const auto& l : drains) any = any || InUse(l);
  if (!any) return;
  PageTest(3360);
  LayBlock(kH, 1, "0");
  LayBlock(kH, 1, "1");
  for (std::size_t j = 0; j < drains.size(); ++j) {
    // Unused layers are skipped but keep their place in the count: if the first and third are in
    // use, the rows are numbered 1 and 3. The second table counts alike, so its numbers refer to
    // the same layers.
    if (!InUse(drains[j])) continue;
    const CStratumProp& p = drains[j]->m_prop;
    SetItem(0, Num(static_cast<int>(j) + 1));
    SetItem(1, p.m_strName);
    SetItem(2, p.m_strSoilName);
    // The same property indices and slots as in PrintStrataConditions.
    SetPowerOfTen(3, 4, 14, p.GetValue(15));
    SetPowerOfTen(5, 6, 16, p.GetValue(16));
    SetPowerOfTen(7, 8, 18, p.GetValue(17));
    // Reached just for layers that will be printed, so a skipped layer can't cause a page break.
    TableBreak(kH, 1330, "3", "1");
    LayBlock(kH, 1, "2");
  }
  LayBlock(kH, 1, "3");
  PageTest(3360);
  LayBlock(kH, 1, "5");
  LayBlock(kH, 1, "6");
  for (std::size_t j = 0; j < drains.size(); ++j) {
    if (!InUse(drains[j])) continue;
    const CSauseDrain& l = *drains[j];
    SetItem(0, Num(static_cast<int>(j) + 1));
    SetItem(1, l.m_prop.m_strName);
    // Five band values fill slots 2 to 6, which leaves 7 and 8 for the two water contents.
    for (int v = 0; v < 5; ++v) SetItem(2 + v, Fixed(l.m_dBand[static_cast<std::size_t>(v)], 3));
    SetItem(7, Fixed(l.m_dTheta[0], 1));
    SetItem(8, Fixed(l.m_dTheta[1], 1));
    TableBreak(kH, 1330, "8", "6");
    LayBlock(kH, 1, "7");
  }
  LayBlock(kH, 1, "8");
}

// Fills the slots for two blocks from different files: the general settings, then the formula that
// matches the method.
void CPrnSauseOp::PrintStabilitySettings() {
  const StabilitySet set = GetStabilitySet();
  // Both the stability settings and the seepage run must have the seismic case on; otherwise the
  // seismic fields show "-".
  const bool seismic = set.seismicFlag && m_pDriver->m_nSeismic;
  SetItem(32, Fixed(set.planFsN, 3));
  // Without the seismic case its fields say so with "-" (neither blank
  // beside their captions nor what an earlier table left in the slots).
  SetItem(33, seismic ? Fixed(set.planFsE, 3) : "-");
  SetItem(5, seismic ? Fixed(set.kh, 3) : "-");
  SetItem(47, m_strUnit);
  std::string block;
  // Each method owns a pair of formula blocks, the even number without and the odd one with the
  // seismic case. Method 2 with it, for example, lays block 5.
  switch (set.method) {
    case 0: block = seismic ? "1" : "0"; break;
    case 9: block = seismic ? "3" : "2"; break;
    case 2: block = seismic ? "5" : "4"; break;
    case 8: block = seismic ? "7" : "6"; break;
    default: break;
  }
  // One test before both blocks, so its height has to cover the settings and the formula together.
  PageTest(11220);
  LayBlock(kJ4, 1, "1");
  LayBlock(kSiki, 1, block);
}

// No strata, no section. The water's unit weight depends on no stratum and therefore follows after
// the table's foot.
void CPrnSauseOp::PrintUnitWeights() {
  const int n = GetStratumCount();
  if (n < 1) return;
  PageTest(3720);
  LayBlock(kJ4, 1, "2");
  // Must precede the blocks that print the unit.
  SetItem(2, m_strUnit);
  LayBlock(kJ4, 1, "3");
  LayBlock(kJ4, 1, "4");
  for (int i = 0; i < n; ++i) {
    const CSpStratum* s = GetStratum(i);
    if (!s) continue;
    SetItem(1, s->GetPropString(0));
    SetItem(0, FormatValueBlank(s->GetPropValue(3), 7, 16, qv::kNoValue, true));
    TableBreak(kJ4, 1320, "6", "4");
    LayBlock(kJ4, 1, "5");
  }
  LayBlock(kJ4, 1, "6");
  SetItem(3, FormatValueBlank(CCase::GetGanmaW(), 6, 38, qv::kNoValue, true));
  LayBlock(kJ4, 1, "7");
}

// The strength kind of the arc case decides the form: 2 gives a row for each stratum, 4 and 5 a
// single row with a specified pair of values. Other kinds print nothing.
void CPrnSauseOp::PrintStrengthParameters() {
  // The strengths of the run are those of the seepage case's arc case,
  // whichever window the printing started from.
  const CArcCase* arc = m_pDriver->m_pArcCase;
  if (!arc) return;
  const int mode = arc->m_nStrengthKind;
  // Title, unit and head, shared by both forms of the table.
  const auto open = [this] {
    PageTest(3000);
    LayBlock(kJ4, 1, "8");
    SetItem(8, m_strUnit);
    LayBlock(kJ4, 1, "9");
  };
  if (mode == 2) {
    open();
    for (int i = 0; i < GetStratumCount(); ++i) {
      TableBreak(kJ4, 1320, "11", "9");
      const CSpStratum* s = GetStratum(i);
      if (!s) continue;
      // The tangent column is derived from this angle rather than stored: 30° gives about 0.577.
      const double phi = s->GetPropValue(4);
      SetItem(0, s->GetPropString(0));
      SetItem(1, FormatRoundedBlank(s->GetPropValue(5), 7, 3, qv::kNoValue, true));
      SetItem(2, FormatRoundedBlank(phi, 8, 10, qv::kNoValue, true));
      SetItem(3, FormatRoundedBlank(TanDeg(phi), 8, 11, qv::kNoValue, true));
      LayBlock(kJ4, 1, "10");
    }
    LayBlock(kJ4, 1, "11");
  } else if (mode == 4 || mode == 5) {
    open();
    // The run's own condition list comes first; the view's is the fallback.
    const CConditionList* list = m_pDriver->m_pList ? m_pDriver->m_pList : GetView()->GetConditionList();
    if (!list) return;
    const double c = mode == 4 ? list->m_dSpecC1 : list->m_dSpecC2;
    const double phi = mode == 4 ? list->m_dSpecPhi1 : list->m_dSpecPhi2;
    if (!qv::isvalids(c) && !qv::isvalids(phi)) return;
    // Rounds by unit kind before formatting. Values are tested one by one, so the row can show one
    // strength and leave the other blank.
    const auto text = [](double v, int kind) {
      return qv::isvalids(v) ? CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, kind), kind)
                             : std::string();
    };
    SetItem(1, text(c, 3));
    SetItem(2, text(phi, 10));
    SetItem(3, text(TanDeg(phi), 11));
    SetItem(0, mode == 4 ? "指定値1" : "指定値2");
    LayBlock(kJ4, 1, "10");
    LayBlock(kJ4, 1, "11");
  }
}
