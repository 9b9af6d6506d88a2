/*
 * Fills numbered text slots of the view's page items and has the layout engine lay template blocks
 * for them. The printing methods set their slots first and then call LayBlock, so the order of
 * these calls matters. Both the slots and the engine are reached through the view, and without one
 * the calls do nothing. Heading counters, a line count and the position of the last case memo are
 * carried from call to call. The number functions are separate from this: they round a value, let
 * the no-value sentinel through unchanged and pad the text to a width.
 */
#include "report/base/prn_klv.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "lib/numformat/numformat.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/report_view.h"

namespace {

// SetView makes this many slots, and SetItem refuses any index beyond them.
constexpr int kSlotCount = 256;
// Cut to ten decimals; TanDeg uses it, so a finer value could change the last digits of tangents.
constexpr double kPiReport = 3.1415926536;

// Empty means no override. The constructor copies the folder, so a change affects only objects
// made afterwards.
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

std::string Printf(const char* fmt, int v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

}  // namespace

CPrnKLV::CPrnKLV() : m_strTemplateFolder(DefaultTemplateFolder()) {}

CPrnKLV::~CPrnKLV() = default;

void CPrnKLV::SetTemplateFolderOverride(const std::string& folder) { FolderOverride() = folder; }

// Without an override the folder is PrnFiles beside the executable, found through /proc/self/exe:
// /opt/app/report gives /opt/app/PrnFiles. When that link cannot be read, the current directory is
// used instead.
std::string CPrnKLV::DefaultTemplateFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path dir = ec ? std::filesystem::current_path(ec) : exe.parent_path();
  return (dir / "PrnFiles").string();
}

CInsAll3* CPrnKLV::Engine() const { return m_pView ? m_pView->PrintState().m_pInsAll.get() : nullptr; }

// Attaching a view empties all its slots, so no text of an earlier report remains. A null view
// only detaches.
void CPrnKLV::SetView(CReportView* view) {
  m_pView = view;
  if (!view) return;
  std::vector<std::string>& items = view->GetPageItems();
  items.assign(kSlotCount, std::string());
}

void CPrnKLV::InitUnit() {
  m_bSIUnit = CUnitFilter::IsEnableSIUnit();
  CUnitFilter::EnableSIUnit(m_bSIUnit);
  if (m_bSIUnit == 0) m_strUnit = "tf";
  else if (m_bSIUnit == 1) m_strUnit = "kN";
}

// One more than ValidDigit. The formatters pass this to AdjustPointNum, while RoundValue picks its
// step from ValidDigit itself, so a change to one has to consider the other.
int CPrnKLV::GetUnitDigits(int kind) { return CUnitFilter::ValidDigit(kind) + 1; }

// Without a view or with a slot outside 0 to 255 the text is dropped silently. The list is grown
// again in case it was shortened since SetView.
void CPrnKLV::SetItem(int slot, const std::string& text) {
  if (!m_pView || slot < 0 || slot >= kSlotCount) return;
  std::vector<std::string>& items = m_pView->GetPageItems();
  if (static_cast<int>(items.size()) <= slot) items.resize(kSlotCount);
  items[slot] = text;
}

void CPrnKLV::SetItemPair(int firstSlot, int secondSlot, const std::string& first,
                          const std::string& second) {
  SetItem(firstSlot, first);
  SetItem(secondSlot, second);
}

std::string CPrnKLV::GetItem(int slot) const {
  if (!m_pView || slot < 0) return {};
  const std::vector<std::string>& items = m_pView->GetPageItems();
  return slot < static_cast<int>(items.size()) ? items[slot] : std::string();
}

std::string CPrnKLV::GetTemplatePath(const std::string& name) const {
  return m_strTemplateFolder + "/" + name;
}

// Without an engine nothing is laid, but the callers still advance their counters and line count.
void CPrnKLV::LayBlock(const std::string& file, int advance, const std::string& blocks) {
  if (CInsAll3* e = Engine()) e->SetPage(file, advance, blocks);
}

// ---- numbering ------------------------------------------------------------

void CPrnKLV::ResetSubsection() { m_nSubsection = 1; }
// Resets cascade downwards: a new section restarts the subsections, and a new chapter restarts
// both.
void CPrnKLV::ResetSection() {
  m_nSection = 1;
  ResetSubsection();
}
void CPrnKLV::ResetChapter() {
  m_nChapter = 1;
  ResetSection();
  m_dLineCount = 0.0;
}
void CPrnKLV::NextChapter() {
  ++m_nChapter;
  ResetSection();
}
void CPrnKLV::NextSection() {
  ++m_nSection;
  ResetSubsection();
}
void CPrnKLV::NextSubsection() { ++m_nSubsection; }

// ---- page model -----------------------------------------------------------

void CPrnKLV::PrintHeading(int level) {
  // The number is printed before it is advanced: at subsection 3, level 2 prints "(3)" and leaves
  // the counter at 4. A level other than 0, 1 or 2 prints no number and advances nothing.
  std::string number;
  char buf[64];
  if (level == 0) {
    number = Printf("%2d.", m_nChapter);
  } else if (level == 1) {
    std::snprintf(buf, sizeof buf, "%2d.%d", m_nChapter, m_nSection);
    number = buf;
  } else if (level == 2) {
    number = Printf("(%d)", m_nSubsection);
  }
  SetItem(0, number);
  SetItem(1, m_strTitle);
  LayBlock("Midasi.hfm", 1, std::to_string(level));
  // Together with the gap below, a heading adds 2 to the line count.
  m_dLineCount += 1.0;
  PrintLineGap(2);
  if (level == 0) NextChapter();
  else if (level == 1) NextSection();
  else if (level == 2) NextSubsection();
}

void CPrnKLV::PrintConditionHeading() {
  LayBlock("Midasi.hfm", 1, "10");
  PrintLineGap(3);
}

void CPrnKLV::PrintResultHeading() {
  LayBlock("Midasi.hfm", 1, "11");
  PrintLineGap(3);
}

// ResetChapter comes last because it also sets the line count to 0, which takes back the 1 added
// by the gap.
void CPrnKLV::PrintChapterTitle(bool landscape) {
  SetItem(1, m_strTitle);
  LayBlock(landscape ? "CaseMemoY.hfm" : "CaseMemoT.hfm", 1, "1");
  PrintLineGap(0);
  ResetChapter();
}

// The count rises by 1 for the block, however many lines are asked for.
void CPrnKLV::PrintLineGap(int lines) {
  LayBlock("Gyokan.hfm", 1, std::to_string(lines));
  m_dLineCount += 1.0;
}

// Slot 0 is borrowed for the case name and then restored, so a caller's text there survives. The
// name stays empty when its printing is off or no case is set.
void CPrnKLV::PrintCaseMemo(bool landscape) {
  const std::string saved = GetItem(0);
  SetItem(0, m_bPrintCaseName == 1 && m_pCase ? m_pCase->GetCaseName() : std::string());
  LayBlock(landscape ? "CaseMemoY.hfm" : "CaseMemoT.hfm", 1, "0");
  SetItem(0, saved);
  m_dLineCount = 0.0;
  // Remembers where the memo ended, so that PrintSummaryHeader can tell whether anything has been
  // laid since.
  if (const CInsAll3* e = Engine()) {
    m_nMemoPages = e->GetPageCount();
    m_nMemoY = e->GetCurrentY();
  }
}

// The new page's line count starts at 0 through PrintCaseMemo, which runs even without an engine.
void CPrnKLV::NewPage(bool landscape) {
  if (CInsAll3* e = Engine()) {
    e->SetSpace(landscape ? 600 : 1200, 0);
    e->SetReturn();
  }
  PrintCaseMemo(landscape);
}

// The slots are filled once for all the blocks below. PrintCaseMemo may run in between, and the
// site name reaches the last block because it restores slot 0.
void CPrnKLV::PrintSummaryHeader(const std::string& text) {
  const CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  SetItem(0, list ? list->m_strSiteName : std::string());
  SetItem(1, list ? list->m_strLineName : std::string());
  SetItem(2, list ? list->m_strRemarks : std::string());
  SetItem(3, text);
  // A section that opened its page with the case memo keeps that one
  // header above the title.
  const CInsAll3* e = Engine();
  // This must be worked out before the next block is laid, since that moves the position being
  // compared.
  const bool headed = e && e->GetPageCount() == m_nMemoPages && e->GetCurrentY() == m_nMemoY;
  LayBlock("KaniReport.hfm", 1, "0");
  if (headed) m_dLineCount = 0.0;
  else PrintCaseMemo(false);
  LayBlock("Genba.hfm", 1, "0");
  PrintLineGap(2);
}

// Without a case or an active shape the names are empty. Missing numbers are passed as -9e32, the
// same value given as the blank, so they count as no value.
void CPrnKLV::PrintAutoCaseHeader() {
  CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  auto activeName = [&](int kind) {
    const CShape* s = m_pCase && list ? m_pCase->GetActiveShape(kind, list) : nullptr;
    return s ? s->GetName() : std::string();
  };
  SetItem(0, m_pCase ? m_pCase->GetCaseName() : std::string());
  SetItem(1, activeName(0));
  SetItem(2, activeName(2));
  SetItem(3, activeName(3));
  SetItem(4, FormatValueBlank(m_pCase ? m_pCase->m_dPlanFsN : -9e32, 7, 14, -9e32, true));
  SetItem(5, FormatValueBlank(m_pCase ? m_pCase->m_dPlanFsE : -9e32, 7, 14, -9e32, true));
  SetItem(6, FormatRoundedBlank(m_pCase ? m_pCase->m_dKh : -9e32, 7, 21, -9e32, true));
  LayBlock("AutoCase.hfm", 1, m_nOption == 0 ? "2" : "3");
  PrintLineGap(2);
}

// Sizes are compared as absolute values, so the sign of the Y axis does not matter. With a limit
// of -2700 and a position of -2500, 200 is left: a height of 250 needs a new page, 200 still fits.
// Without an engine the answer is false.
bool CPrnKLV::NeedNewPage(int height) const {
  const CInsAll3* e = Engine();
  if (!e) return false;
  const int left = std::abs(e->GetLimitY()) - std::abs(e->GetCurrentY());
  return left < height;
}

// ---- numbers --------------------------------------------------------------

double CPrnKLV::TanDeg(double degrees) {
  if (qv::IsNoValue(degrees)) return degrees;
  return std::tan(degrees / 180.0 * kPiReport);
}

// n picks the step: 2 gives 0.01, and a negative n is treated as 0, giving 1. Beyond the table the
// step is built as text, so 16 gives "0.", fifteen zeros and "1".
double CPrnKLV::RoundValue(double value, int digitsOrKind, bool useKind) {
  if (qv::IsNoValue(value)) return value;
  const int n = useKind ? CUnitFilter::ValidDigit(digitsOrKind) : digitsOrKind;
  // The step 0.0…1 of n decimals; the literals are the doubles atof reads
  // for those texts.
  static constexpr double kSteps[] = {1.0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                      1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
  if (n < static_cast<int>(std::size(kSteps))) return f8_45(value, kSteps[std::max(n, 0)]);
  const std::string step = "0." + std::string(static_cast<std::size_t>(n - 1), '0') + "1";
  return f8_45(value, std::atof(step.c_str()));
}

std::string CPrnKLV::FormatRounded(double value, int width, int digitsOrKind, bool useKind) {
  const double rounded = RoundValue(value, digitsOrKind, useKind);
  return AdjustPointNum(rounded, width, useKind ? GetUnitDigits(digitsOrKind) : digitsOrKind);
}

std::string CPrnKLV::FormatRoundedBlank(double value, int width, int digitsOrKind, double blank,
                                        bool useKind) {
  // A blank value is left unrounded, since rounding could change it and AdjustPointNumBlank would
  // no longer recognise it. This matters for blanks other than the sentinel, which RoundValue
  // already passes through.
  const double v = value == blank ? value : RoundValue(value, digitsOrKind, useKind);
  return AdjustPointNumBlank(v, width, useKind ? GetUnitDigits(digitsOrKind) : digitsOrKind, blank);
}

std::string CPrnKLV::FormatValue(double value, int width, int digitsOrKind, bool useKind) {
  return AdjustPointNum(value, width, useKind ? GetUnitDigits(digitsOrKind) : digitsOrKind);
}

std::string CPrnKLV::FormatValueBlank(double value, int width, int digitsOrKind, double blank, bool useKind) {
  return AdjustPointNumBlank(value, width, useKind ? GetUnitDigits(digitsOrKind) : digitsOrKind, blank);
}

// With two digits 1.231 becomes 1.24 and -1.239 becomes -1.23. A missing value is passed as its
// own blank, so it always matches.
std::string CPrnKLV::FormatRequiredBlank(double value, int width, int kind) {
  if (qv::IsNoValue(value)) return AdjustPointNumBlank(value, width, GetUnitDigits(kind), value);
  const int digits = GetUnitDigits(kind);
  // Towards the larger value: up for what is needed, towards zero for a
  // negative figure (nothing needed, by that much).
  const double up = qv::RoundToDecimals(value, digits, value >= 0 ? qv::RoundMode::Up : qv::RoundMode::Down);
  return AdjustPointNum(up, width, digits);
}

void CPrnKLV::SuffixGraphFrameName(CInsAll3* engine, const std::string& name, const std::string& suffix) {
  qv::layout::Page* page = engine ? engine->GetCurrentPage() : nullptr;
  if (!page) return;
  // Searching from the end renames the frame added last under this name and leaves earlier ones
  // alone. Frames already given a suffix no longer match, so the same template can be used again
  // on the page.
  for (auto it = page->elements.rbegin(); it != page->elements.rend(); ++it) {
    if (it->kind == qv::layout::kElemGraphFrame && it->name == name) {
      it->name = name + suffix;
      return;
    }
  }
}
