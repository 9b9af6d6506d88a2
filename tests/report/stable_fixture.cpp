/*
 * Builds a two-stratum slope as a report view and lays stability reports of it on an engine whose
 * trace the tests read back. A StableView comes first; Printed then puts a new engine into that
 * view's print state and ties the report to it, while EngineRun copies the view's case and
 * calculates it apart from any report. Blocks and Laid read the engine's trace, whereas Value
 * reads the page items that belong to the view.
 */
#include "stable_fixture.h"

#include <cstdlib>

#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"
#include "report_view_fixture.h"

namespace stabletest {

StableView::StableView() {
  reporttest::UseSourceTemplates();
  // Starts without a planned safety factor, so a test that needs one sets it on the case.
  site.kase.m_dPlanFsN = qv::kNoValue;
  // The engine's slope names its strata only: a report names the soils too.
  site.upper->m_strSoilName = "砂質土";
  site.lower->m_strSoilName = "粘性土";
  site.list.m_strSiteName = "試験現場　円弧すべり斜面";
  site.list.m_strLineName = "測線 No.1";
  site.list.m_strRemarks = "二層斜面と水位";
  site.list.m_dXMax = 70.0;  // the site range the section pictures fit
  site.list.m_dYMax = 35.0;
  // As the workspace tree shows them: the terrain, the water level and the
  // slip surface of the case, the strata in their own colours.
  for (int kind : {kKindTopograph, kKindWaterLevel, kKindSlideFace}) site.kase.SetVisible(true, kind, 0);
  site.upper->m_color = 0x0080C0E0;
  site.lower->m_color = 0x006090B0;
  // GetAllCases hands out this list; the pointer refers to a member of this same object and holds
  // only as long as the view does.
  open.push_back(&site.kase);
}

void StableView::DrawSectionWithOverlay(qv::DC* dc, qv::Rect rect, const SectionOverlay& overlay) {
  const qv::SectionScene scene = reporttest::SiteScene(&site.list, &site.kase, &show, overlay);
  // Copied on every draw, so a print case or kind set since the last picture takes effect.
  picture.printCase = printCase;
  picture.printKind = kind;
  qv::DrawSectionInRect(dc, rect, vi, scene, picture);
}

void StableView::OneStrengthGroup() {
  site.lower->SetValue(CStratumProp::kC, site.upper->GetValue(CStratumProp::kC));
  site.lower->SetValue(CStratumProp::kPhi, site.upper->GetValue(CStratumProp::kPhi));
}

void StableView::BackAnalysedSurface() {
  // Stops one short of the size: a surface of size 5 has its strength type set at 0 to 3.
  for (int i = 0; i + 1 < site.face->GetSize(); ++i) site.face->SetStrengthType(i, 0);
}

// With cGiven the value goes to m_dC and m_dPhi keeps its default, otherwise the reverse. The
// calculation types come from the first case alone; an empty list leaves them at their defaults.
SCF* StableView::AddRecord(const std::vector<CCase*>& cases, bool cGiven, double value) {
  SCF rec;
  rec.m_bCGiven = cGiven ? 1 : 0;
  (cGiven ? rec.m_dC : rec.m_dPhi) = value;
  if (!cases.empty()) {
    rec.m_nCalcType = cases[0]->m_nCalcType;
    rec.m_nTansuiType = cases[0]->m_nTansuiType;
    rec.m_nJanbuType = cases[0]->m_nJanbuType;
  }
  for (CCase* c : cases) rec.m_cases.AddCopy(*c);
  site.list.AddCF(&rec, 0, -1);
  // rec ends with this call, so the record is fetched back from the end of the list, and its ID
  // then links the site's case and the copied cases to it.
  SCF* stored = site.list.GetCFAt(site.list.GetCFSize() - 1);
  site.kase.SetCFID(stored->m_nID);
  for (int i = 0; i < stored->m_cases.GetSize(); ++i) stored->m_cases.GetCase(i)->SetCFID(stored->m_nID);
  return stored;
}

// The print state owns the engine and this object keeps a plain pointer, so the view must outlive
// it, and a second Printed on one view replaces the engine the first one reads. A null c prints
// the site's own case.
Printed::Printed(StableView& v, CCase* c, int tansuiMode) : view(v) {
  auto& st = v.PrintState();
  st.m_pInsAll = std::make_unique<CInsAll3>();
  engine = st.m_pInsAll.get();
  engine->SetSoejiFlag(1);
  engine->BeginPrinting();
  engine->SetSpace(1200, 0);
  engine->SetStart(&v.GetPageItems(), report.GetTemplatePath(""));
  report.SetView(&v);
  report.SetCase(c ? c : &v.site.kase);
  report.SetTansuiMode(tansuiMode);
}

std::vector<std::string> Printed::Blocks(std::size_t from) const {
  std::vector<std::string> out;
  const auto& trace = engine->Trace();
  for (std::size_t i = from; i < trace.size(); ++i) {
    const auto& t = trace[i];
    if (t.kind == qv::layout::TraceEntry::Kind::Block) out.push_back(t.file + ":" + t.block);
    else if (t.kind == qv::layout::TraceEntry::Kind::Return) out.push_back("|");
  }
  return out;
}

std::vector<LaidRow> Laid(const Printed& p, const std::string& file, std::size_t from) {
  std::vector<LaidRow> out;
  const auto& trace = p.engine->Trace();
  for (std::size_t i = from; i < trace.size(); ++i) {
    const auto& t = trace[i];
    if (t.kind == qv::layout::TraceEntry::Kind::Return) out.push_back({"|", {}});
    // Page breaks were added just above, before this test, so they stay in the list whatever file
    // is asked for.
    if (t.kind != qv::layout::TraceEntry::Kind::Block || (!file.empty() && t.file != file)) continue;
    LaidRow r{file.empty() ? t.file + ":" + t.block : t.block, {}};
    for (const auto& [s, text] : t.fields) r.slot[s] = text;
    out.push_back(r);
  }
  return out;
}

double Printed::Value(int slot) const {
  const std::string& s = view.items.at(static_cast<std::size_t>(slot));
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod leaves end at the start when it reads no number, which tells a blank slot from a
  // printed 0. Text after a number is ignored, and a slot outside the items throws from at().
  return end == s.c_str() ? qv::kNoValue : v;
}

EngineRun::EngineRun(StableView& v) : kase(v.site.kase) {
  // The slices are set from the copied case before KeisanFsPr receives them; the condition list is
  // still the view's own.
  slices.SetSliceArray(&v.site.list, &kase);
  driver.CreateCalc(&kase);
  driver.SetDataPtr(&kase, &v.site.list);
  driver.KeisanFsPr(&fsN, &fsE, &prN, &prE, kase.m_dPlanFsN, kase.m_dPlanFsE, &slices);
}

int Digits(int kind) { return CPrnKLV::GetUnitDigits(kind); }

}  // namespace stabletest
