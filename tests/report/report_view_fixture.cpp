#include "report_view_fixture.h"

#include <filesystem>

#include "app/core/view_axes.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/tansui_arc.h"
#include "lib/sitemodel/condition_list.h"
#include "report/base/prn_klv.h"

namespace reporttest {

TestView::TestView() {
  UseSourceTemplates();
  qv::ReadOutcome r = qv::ReadDataFile(std::string(QV_SOURCE_DIR) + "/examples/sample-site.kw5");
  EXPECT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  site = std::move(r.site);
  if (site && !site->cases.empty()) {
    qv::CaseRecord& rec = site->cases.size() > 1 ? site->cases[1] : site->cases[0];
    kase = rec.kase.get();
    arc = rec.arc.get();
    tansui = rec.tansui.get();
  }
}

TestView::~TestView() = default;

CConditionList* TestView::GetConditionList() { return site ? site->list.get() : nullptr; }
CRepeatList* TestView::GetRepeatList() { return site ? site->repeat.get() : nullptr; }
CTaisakukou* TestView::GetTaisakukou() { return site ? site->taisaku.get() : nullptr; }

void TestView::DrawSectionInRect(qv::DC* dc, qv::Rect rect) {
  ++sectionPictures;
  sliceSwitchAtPicture.push_back(show[0]);
  qv::SectionScene scene;
  scene.list = GetConditionList();
  scene.kase = kase;
  if (scene.list) scene.axes = qv::AxesSettingsOf(*scene.list);
  scene.slices = &show;
  qv::DrawSectionInRect(dc, rect, vi, scene, picture);
}

CCase* TestView::SlipCase() {
  if (!site) return nullptr;
  for (qv::CaseRecord& rec : site->cases)
    if (rec.kase && !rec.kase->m_nInputScreen && rec.kase->GetActive(3) >= 0) return rec.kase.get();
  return nullptr;
}

std::vector<std::string> BlockTrace(const CInsAll3& engine) {
  std::vector<std::string> out;
  for (const qv::layout::TraceEntry& t : engine.Trace()) {
    if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
    std::string s = t.file + ":" + t.block;
    std::string fields;
    for (const auto& [slot, text] : t.fields)
      if (!text.empty()) fields += (fields.empty() ? "" : ",") + std::to_string(slot) + "=" + text;
    if (!fields.empty()) s += "[" + fields + "]";
    out.push_back(s);
  }
  return out;
}

std::string ReportsFolder() {
  const std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "reports";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void UseSourceTemplates() {
  CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
}

}  // namespace reporttest
