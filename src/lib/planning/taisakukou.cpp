/*
 * Dispatches the countermeasure mode in force to its dialog, its drawing and its study's state.
 * Dialogs and program hooks sit in statics shared by the whole process, while the mode, the
 * drawing flag and the study states belong to the object. A command sets the mode, calls ShowDlg,
 * then asks KeepsModeAfterDialog whether to go back to idle. Dialog callbacks come from the
 * registry and drawKept and keepsMode from the study list; a drawing may come from either.
 */
#include "lib/planning/taisakukou.h"

#include <stdexcept>
#include <utility>

#include "lib/planning/step_picture.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisaku_records.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/view_inf.h"

namespace {

// A function-local static exists from its first use, so a mode can register during static
// initialisation whatever the order of the source files.
std::map<int, CTaisakukou::ModeDialog>& Registry() {
  static std::map<int, CTaisakukou::ModeDialog> r;
  return r;
}
CTaisakukou::ViewMessageHook& ViewMessages() {
  static CTaisakukou::ViewMessageHook h;
  return h;
}
CTaisakukou::SiteCaseLister& CaseLister() {
  static CTaisakukou::SiteCaseLister l;
  return l;
}

}  // namespace

CTaisakukou::CTaisakukou() {
  for (const auto& study : qv::planning::PlanningStudies())
    m_states.emplace_back(study.state, study.makeState());
}

// Defined here because the header only forward-declares StepPicture and StudyState, and unique_ptr
// needs the complete types to delete them.
CTaisakukou::~CTaisakukou() = default;

qv::planning::StudyState& CTaisakukou::FindState(const std::type_info& type) {
  // Casting const away is sound: the states are created non-const and this overload is called on a
  // non-const object.
  return const_cast<qv::planning::StudyState&>(std::as_const(*this).FindState(type));
}

const qv::planning::StudyState& CTaisakukou::FindState(const std::type_info& type) const {
  const std::type_index key(type);
  for (const auto& [k, state] : m_states)
    if (k == key) return *state;
  throw std::logic_error(std::string("no study keeps the state ") + type.name());
}

void CTaisakukou::RegisterModeDialog(int mode, ModeDialog dialog) { Registry()[mode] = std::move(dialog); }
void CTaisakukou::UnregisterModeDialog(int mode) { Registry().erase(mode); }
bool CTaisakukou::HasModeDialog(int mode) {
  auto it = Registry().find(mode);
  // An entry registered without a show function counts as no dialog, the same test ShowDlg makes.
  return it != Registry().end() && it->second.show;
}
void CTaisakukou::SetViewMessageHook(ViewMessageHook hook) { ViewMessages() = std::move(hook); }

CTaisakukou::SiteCaseLister CTaisakukou::SetSiteCaseLister(SiteCaseLister lister) {
  // The old lister is returned so that a caller can put it back later.
  return std::exchange(CaseLister(), std::move(lister));
}
std::vector<CCase*> CTaisakukou::SiteCases() { return CaseLister() ? CaseLister()() : std::vector<CCase*>{}; }

void CTaisakukou::SendViewMessage(void* view, unsigned msg, long lParam) {
  if (ViewMessages()) ViewMessages()(view, msg, lParam);
}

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
    // The caption is taken first because it depends on the mode cleared here; the mode is already
    // idle while the message is up.
    m_nMode = kIdle;
    qv::PromptInfo((caption.empty() ? std::string() : "「" + caption + "」\n") +
                   "この計算はまだ使用できません。計算は行われませんでした。");
    return 0;
  }
  ShowArgs a{view, list, results, geology, arcCase, repeats, vi};
  // Copied: a dialog may register or unregister modes while it runs.
  const std::function<int(CTaisakukou&, const ShowArgs&)> show = it->second.show;
  // A count, not a flag, so nested calls work: an inner ShowDlg takes it from 1 to 2 and back to
  // 1, and IsUseTaisaku stays true for the outer one. The destructor also lowers it when the
  // dialog throws.
  struct Showing {
    int& n;
    explicit Showing(int& c) : n(c) { ++n; }
    ~Showing() { --n; }
  } showing(m_nShowing);
  return show(*this, a);
}

bool CTaisakukou::IsUseTaisaku() const {
  if (m_nShowing > 0) return true;
  if (m_nMode == kIdle) return false;
  auto it = Registry().find(m_nMode);
  // Only the mode in force is asked, so changing the mode while a modeless window is open hides
  // that window from this test.
  return it != Registry().end() && it->second.isOpen && it->second.isOpen(*this);
}

bool CTaisakukou::KeepsModeAfterDialog() const {
  const qv::planning::StudyMode* m = qv::planning::FindStudyMode(m_nMode);
  // A mode with no study entry or no keepsMode answers false, and RunTaisakuCommand then sets it
  // idle.
  return m && m->keepsMode && m->keepsMode(*this);
}

std::string CTaisakukou::BusyMessage() const {
  if (m_nMode == kIdle) return {};
  const std::string caption = ModeCaption(m_nMode);
  const std::string head = caption.empty() ? std::string("他の対策工") : "「" + caption + "」";
  // Two causes need different advice: an open dialog has only to be closed, while kept results
  // hold the mode until another command or a reopened file resets it.
  if (IsUseTaisaku()) return head + "のダイアログが開いています。閉じてから実行してください。";
  return head +
         "の結果が印刷の対象として残っているため、このコマンドは実行できません。\n"
         "他の対策工の計算（「排土工計算」など）を実行して閉じるか、"
         "ファイルを開き直すと実行できるようになります。";
}

// Dropping the data here lost typed inputs and computed stages without a
// word (and, for the anchors, the cut project's too): only the drawing ends.
void CTaisakukou::DeleteProjectKirido(void*, CConditionList*, CCalcResArray*) {
  // Both are cleared because they are read separately: Draw tests the flag first, DrawsOverSite
  // looks only at the picture.
  m_stepPicture.reset();
  m_bDrawing = 0;
}

void CTaisakukou::DeleteProjectMorido(void*, CConditionList*, CCalcResArray*) {
  m_stepPicture.reset();
  m_bDrawing = 0;
}

void CTaisakukou::ProjectClosed(void* view, bool fill) {
  SendViewMessage(view, fill ? kDeleteFillProject : kDeleteCutProject);
}

void CTaisakukou::CloseAllModelessDialog() {
  auto it = Registry().find(m_nMode);
  if (it != Registry().end() && it->second.close) it->second.close(*this);
}

void CTaisakukou::Draw(qv::DC* dc, ViewInf* vi) {
  const qv::planning::StudyMode* mode = qv::planning::FindStudyMode(m_nMode);
  if (!m_bDrawing) {
    if (mode && mode->drawKept) mode->drawKept(*this, dc, vi);
    return;
  }
  if (m_stepPicture) {
    if (vi) qv::DrawStepPicture(dc, *vi, *m_stepPicture);
    // Returns even without a ViewInf, so a chosen row never falls through to the mode's drawing.
    return;
  }
  auto it = Registry().find(m_nMode);
  if (it != Registry().end() && it->second.draw) {
    it->second.draw(*this, dc, vi);
    return;
  }
  if (mode && mode->draw) mode->draw(*this, dc, vi);
}

// The pointer refers into m_data and dangles once that entry is removed or Serialize loads a
// section.
const CTaisakukou::ModeData* CTaisakukou::GetModeData(int mode) const {
  auto it = m_data.find(mode);
  return it == m_data.end() ? nullptr : &it->second;
}

// For a kind listed in TaisakuRecordKinds these bytes do not reach the file: Serialize drops them
// and writes the record from the study's live state.
void CTaisakukou::SetModeData(int mode, ModeData data) { m_data[mode] = std::move(data); }
void CTaisakukou::RemoveModeData(int mode) { m_data.erase(mode); }

void CTaisakukou::RebindCases(const std::function<CCase*(const std::string&)>& find) {
  // With no name kept, m_pCase is left as it was; the records from StudyRecordKind set theirs to
  // null instead.
  if (!m_strCaseName.empty()) m_pCase = find(m_strCaseName);
  for (const auto& k : TaisakuRecordKinds())
    if (k.rebind) k.rebind(*this, find);
}
