#include "lib/planning/taisakukou.h"

#include "lib/base/archive.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/section_io.h"

namespace {

std::map<int, CTaisakukou::ModeDialog>& Registry() {
  static std::map<int, CTaisakukou::ModeDialog> r;
  return r;
}
CTaisakukou::ViewMessageHook& ViewMessages() {
  static CTaisakukou::ViewMessageHook h;
  return h;
}

constexpr int kMaxModeBlocks = 64;
constexpr int kMaxMode = 64;

}  // namespace

CTaisakukou::CTaisakukou() = default;
CTaisakukou::~CTaisakukou() = default;

void CTaisakukou::RegisterModeDialog(int mode, ModeDialog dialog) { Registry()[mode] = std::move(dialog); }
void CTaisakukou::UnregisterModeDialog(int mode) { Registry().erase(mode); }
bool CTaisakukou::HasModeDialog(int mode) {
  auto it = Registry().find(mode);
  return it != Registry().end() && it->second.show;
}
void CTaisakukou::SetViewMessageHook(ViewMessageHook hook) { ViewMessages() = std::move(hook); }

std::string CTaisakukou::ModeCaption(int mode) {
  switch (mode) {
    case kSoilRemoval: return "排土工計算";
    case kCounterweightFill: return "押さえ盛土工計算";
    case kRoadCutFill: return "道路切盛土工計算";
    case kGroundwater: return "地下水位計算";
    case kUplift: return "はね上げ計算";
    case kTansuiSpecified: return "湛水斜面計算(指定すべり）";
    case kPileResistance: return "有効抵抗力による杭範囲特定";
    case kPileUplift: return "杭はね上げ、杭下方すべりによる杭範囲特定";
    case kCutStage: return "切土施工中の安定度照査";
    case kFillStage: return "盛土施工中の安定度照査";
    case kAnchorStage: return "アンカー施工時の安定度照査";
    case kCutAnchorStage: return "切土 + アンカー施工時の安定度照査";
    case kGroundwaterObserved: return "地下水位計算（TORVEL連動）";
    case kNewmarkArcs:
    case kNewmarkSlip: return "ニューマーク法計算";
    case kSeepage: return "浸透流解析（オプション）";
    case kSimpleSeepage: return "浸透流の簡易設定法(オプション)";
    default: return {};
  }
}

int CTaisakukou::ShowDlg(void* view, CConditionList* list, CCalcResArray* results, CGeologyArray* geology,
                         CArcCase* arcCase, CRepeatList* repeats, ViewInf* vi) {
  if (m_nMode == kIdle) return 0;
  auto it = Registry().find(m_nMode);
  if (it == Registry().end() || !it->second.show) {
    // Never leave a mode set that nothing will reset.
    const std::string caption = ModeCaption(m_nMode);
    m_nMode = kIdle;
    qv::PromptInfo((caption.empty() ? std::string() : "「" + caption + "」\n") +
                   "この計算はまだ使用できません。計算は行われませんでした。");
    return 0;
  }
  ShowArgs a{view, list, results, geology, arcCase, repeats, vi};
  return it->second.show(*this, a);
}

void CTaisakukou::DeleteProjectKirido(void*, CConditionList*, CCalcResArray*) {
  for (int m : {kCutStage, kAnchorStage, kCutAnchorStage}) RemoveModeData(m);
  m_bDrawing = 0;
}

void CTaisakukou::DeleteProjectMorido(void*, CConditionList*, CCalcResArray*) {
  RemoveModeData(kFillStage);
  m_bDrawing = 0;
}

void CTaisakukou::ProjectClosed(void* view, bool fill) {
  if (ViewMessages()) ViewMessages()(view, fill ? kDeleteFillProject : kDeleteCutProject);
}

void CTaisakukou::CloseAllModelessDialog() {
  auto it = Registry().find(m_nMode);
  if (it != Registry().end() && it->second.close) it->second.close(*this);
}

void CTaisakukou::Draw(qv::DC* dc, ViewInf* vi) {
  if (!m_bDrawing) return;
  auto it = Registry().find(m_nMode);
  if (it != Registry().end() && it->second.draw) it->second.draw(*this, dc, vi);
}

const CTaisakukou::ModeData* CTaisakukou::GetModeData(int mode) const {
  auto it = m_data.find(mode);
  return it == m_data.end() ? nullptr : &it->second;
}

void CTaisakukou::SetModeData(int mode, ModeData data) { m_data[mode] = std::move(data); }
void CTaisakukou::RemoveModeData(int mode) { m_data.erase(mode); }

// Layout: docs/data-file-sections.md, "Countermeasure data".
void CTaisakukou::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    StoreStudyRecords();
    qv::site::WriteCount32(ar, static_cast<int>(m_data.size()));
    for (const auto& [mode, d] : m_data) {
      ar << static_cast<std::int32_t>(mode) << static_cast<std::int32_t>(d.layout);
      qv::site::WriteCount32(ar, static_cast<int>(d.bytes.size()));
      if (!d.bytes.empty()) ar.Write(d.bytes.data(), d.bytes.size());
    }
    return;
  }
  std::map<int, ModeData> read;
  const int n = qv::site::ReadCount32(ar, kMaxModeBlocks, 12, "countermeasure blocks");
  for (int i = 0; i < n; ++i) {
    std::size_t at = ar.Position();
    std::int32_t mode = 0, layout = 0;
    ar >> mode >> layout;
    if (mode < 0 || mode > kMaxMode || read.count(mode))
      throw qv::ArchiveError("bad countermeasure mode " + std::to_string(mode), at);
    if (layout < 1) throw qv::ArchiveError("bad countermeasure layout", at);
    ModeData d;
    d.layout = layout;
    d.bytes.resize(static_cast<std::size_t>(
        qv::site::ReadCount32(ar, 0x7fffffff, 1, "countermeasure bytes")));
    if (!d.bytes.empty()) ar.Read(d.bytes.data(), d.bytes.size());
    read.emplace(mode, std::move(d));
  }
  LoadStudyRecords(read);
  m_data = std::move(read);
}
