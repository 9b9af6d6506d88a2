// The list of the seepage-flow report's results over time and its pages of
// the unsaturated characteristics of the strata and drainage layers.

#include <cstdio>

#include "lib/planning/seepage/sause_data.h"
#include "lib/sitemodel/stratum.h"
#include "report/base/report_view.h"
#include "report/seepage/prn_sause_op.h"

namespace {

const char* const kList = "ShintouryuItiran.hfm";
const char* const kGraph = "ShintouryuHuhowa.hfm";

// A characteristic kind k owns two curves, stored at 2k and 2k + 1; kind 1 uses 2 and 3. One with
// points is enough, because PrintCharacteristicTable leaves the cells of the other blank.
bool HasCurves(const CStratumProp* rec, int k) {
  return rec && (rec->GetSauTokuseiSize(2 * k) > 0 || rec->GetSauTokuseiSize(2 * k + 1) > 0);
}

}  // namespace

// Lays one row per time step with its factor of safety. A steady run has no course over time and
// gets a single block instead. Repeated-arc runs use a different set of blocks, as their rows also
// hold the arc's centre and radius.
void CPrnSauseOp::PrintList() {
  if (!m_pDriver) return;
  const CSauseDriver& d = *m_pDriver;
  const bool repeated = IsRepeated();
  if (d.m_nKind == 1) {
    LayBlock(kList, 1, "10");
    return;
  }
  PageTest(7020);
  LayBlock(kList, 1, "0");
  const int n = static_cast<int>(d.m_rows.size());
  if (n == 0) return;
  const char* head = repeated ? "1" : "5";
  const char* row = repeated ? "2" : "6";
  const char* foot = repeated ? "3" : "7";
  PageTest(2400);
  LayBlock(kList, 1, head);
  const bool seismic = d.m_nSeismic != 0;
  for (int i = 0; i < n; ++i) {
    // The results may be fewer than the rows, so the index is checked first. Steps without a
    // result are skipped, while the others keep their original step number.
    const CSauseResultSuii* step = i < static_cast<int>(d.m_results.size()) ? d.m_results[i].get() : nullptr;
    if (!step) continue;
    char buf[32];
    SetItem(0, std::to_string(i + 1));
    std::snprintf(buf, sizeof buf, "%.2f", d.m_rows[static_cast<std::size_t>(i)].m_dTime);
    SetItem(1, buf);
    double value = qv::kNoValue;
    if (repeated) {
      const CRepMeshPoint* arc = step->GetAcceptData();
      // A step with no accepted arc is left out. Slots 0 and 1 are already filled by then, but the
      // next printed row sets them again.
      if (!arc) continue;
      SetItem(2, Fixed(arc->m_dX, 3));
      SetItem(3, Fixed(arc->m_dY, 3));
      SetItem(4, Fixed(arc->m_dR, 3));
      value = seismic ? arc->m_dFsE : arc->m_dFs;
    } else {
      value = seismic ? step->m_dFsE : step->m_dFsN;
    }
    SetItem(5, FormatRoundedBlank(value, 6, 13, qv::kNoValue, true));
    // m_nSelected counts from 0, unlike the printed number: 2 marks the row numbered 3.
    SetItem(6, i == d.m_nSelected ? "選択" : "");
    TableBreak(kList, 1320, foot, head);
    LayBlock(kList, 1, row);
  }
  LayBlock(kList, 1, foot);
}

// Covers the strata first, then the drainage layers in use. Both need a characteristic name and at
// least one curve of the kind the run uses.
void CPrnSauseOp::PrintUnsaturatedGraphs() {
  if (!m_pDriver) return;
  const CSauseDriver& d = *m_pDriver;
  const int n = GetStratumCount();
  if (n == 0) return;
  const int k = d.GetCharKind();
  for (int i = 0; i < n; ++i) {
    const CSpStratum* s = GetStratum(i);
    const CStratumProp* rec = s ? s->GetPropPtr() : nullptr;
    if (!s) continue;
    SetItem(10, s->GetPropString(0));
    SetItem(11, s->GetPropString(1));
    SetItem(12, s->GetPropString(18));
    if (!rec || rec->m_strCharName.empty() || !HasCurves(rec, k)) continue;
    if (i != 0) NewPage(false);
    LayBlock(kGraph, 1, "0");
    LayBlock(kGraph, 1, "1");
    // The index gives the graph frame on each page a name of its own. Layers use a different base
    // name, so stratum 0 and layer 0 don't collide.
    SuffixGraphFrameName(Engine(), "不飽和浸透特性グラフ図", std::to_string(i));
    PrintCharacteristicTable(rec);
  }
  // Drainage layers: a page for each layer in use that has a
  // characteristic (a layer not in use took no part in the run).
  bool any = false;
  for (const auto& l : d.m_drains) any = any || (l && l->m_bUse);
  if (!any) return;
  NewPage(false);
  for (std::size_t j = 0; j < d.m_drains.size(); ++j) {
    const CSauseDrain* l = d.m_drains[j].get();
    if (!l || !l->m_bUse) continue;
    SetItem(10, l->m_prop.m_strName);
    SetItem(11, l->m_prop.m_strSoilName);
    SetItem(12, l->m_prop.m_strCharName);
    if (l->m_prop.m_strCharName.empty() || !HasCurves(&l->m_prop, k)) continue;
    if (j != 0) NewPage(false);
    LayBlock(kGraph, 1, "11");
    LayBlock(kGraph, 1, "12");
    SuffixGraphFrameName(Engine(), "排水層グラフ図", std::to_string(j));
    PrintCharacteristicTable(&l->m_prop);
  }
}

// Prints the two curves side by side in a table of fixed length. For kind 1 the first curve's y
// goes to the power-of-ten slots 2, 3 and 13 and the second's to slot 5; for other kinds the two
// change places, matching the blocks chosen below.
void CPrnSauseOp::PrintCharacteristicTable(const CStratumProp* record) {
  if (!record || !m_pDriver) return;
  const int t = m_pDriver->GetCharKind();
  const int a = 2 * t, b = 2 * t + 1;
  const int nA = record->GetSauTokuseiSize(a), nB = record->GetSauTokuseiSize(b);
  const char* head = t == 1 ? "3" : "7";
  const char* row = t == 1 ? "4" : "8";
  const char* foot = t == 1 ? "5" : "9";
  LayBlock(kGraph, 1, head);
  // Always 30 rows; points beyond the thirtieth are not printed. With 12 and 20 points, rows 13 to
  // 20 show the second curve alone and rows 21 to 30 just their number.
  for (int r = 0; r < 30; ++r) {
    SetItem(0, std::to_string(r + 1));
    if (r < nA) {
      const CStratumProp::SAU_TOKUSEI* p = record->GetSauTokuseiData(a, r);
      SetItem(1, Fixed(p->x, 3));
      if (t == 1) SetPowerOfTen(2, 3, 13, p->y);
      else SetItem(5, Fixed(p->y, 3));
    } else {
      // The slots keep the previous row's text, so a curve that has ended must be cleared or its
      // last point would repeat down the table.
      SetItem(1, "");
      if (t == 1) {
        SetItem(2, "");
        SetItemPair(3, 13, "", "");
      } else {
        SetItem(5, "");
      }
    }
    if (r < nB) {
      const CStratumProp::SAU_TOKUSEI* p = record->GetSauTokuseiData(b, r);
      SetItem(4, Fixed(p->x, 3));
      if (t == 1) SetItem(5, Fixed(p->y, 3));
      else SetPowerOfTen(2, 3, 13, p->y);
    } else {
      SetItem(4, "");
      if (t == 1) {
        SetItem(5, "");
      } else {
        SetItem(2, "");
        SetItemPair(3, 13, "", "");
      }
    }
    LayBlock(kGraph, 1, row);
  }
  LayBlock(kGraph, 1, foot);
}
