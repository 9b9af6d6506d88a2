// CPrnAutoHaido: the soil-removal report and the table both earthwork
// reports share (see prn_auto_haido.h).

#include "report/design/prn_auto_haido.h"

#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "report/base/report_view.h"
#include "report/stable/prn_input_rows.h"

namespace {

constexpr const char* kCondition = "HaidoJouken.hfm";
constexpr const char* kResult = "HaidoKekka.hfm";
constexpr double kNone = qv::kNoValue;
// The varied dimension of each method, cut and fill.
const char* const kCutVaried[4] = {"基面高", "基面幅", "法高", "法勾配"};
const char* const kFillVaried[4] = {"天端高", "天端幅", "法高", "法勾配"};

std::string Rounded(double v, int w, int kind) {
  return CPrnKLV::FormatRoundedBlank(v, w, kind, kNone, true);
}
std::string Fixed(double v, int w, int dec) { return CPrnKLV::FormatRoundedBlank(v, w, dec, kNone, false); }
std::string Plain(double v, int w, int kind) { return CPrnKLV::FormatValueBlank(v, w, kind, kNone, true); }

}  // namespace

CPrnAutoHaido::CPrnAutoHaido() { InitUnit(); }
CPrnAutoHaido::~CPrnAutoHaido() = default;

bool CPrnAutoHaido::GetSource(Source& s) const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  if (!t) return false;
  s.kase = Earthwork(*t).m_haido.m_pCase;
  s.method = Earthwork(*t).m_haido.m_nMethod;
  s.param = Earthwork(*t).m_haido.Param();
  return true;
}

const CBenchParam* CPrnAutoHaido::Param() const {
  Source s;
  return GetSource(s) ? s.param : nullptr;
}

// Case, option, method and selector are copied to members first, because ConditionBlock,
// SetMethodSlots and PrintTable read the members and not the record. GetSource, Title,
// PrintCondition and PrintResult are virtual, so the fill report runs through this same sequence
// with its own record and texts.
void CPrnAutoHaido::PrintAll() {
  Source s;
  if (!GetSource(s)) return;
  m_pCase = s.kase;
  m_nOption = m_pCase ? m_pCase->m_bQuake : 0;
  m_nMethod = s.method;
  m_nSelect = s.param ? s.param->m_nSelect : 0;
  PrintCaseMemo(false);
  m_strTitle = Title();
  PrintChapterTitle(false);
  PrintCondition();
  PrintLineGap(2);
  PrintResult();
}

// Example: method 2 gives "5" with selector 0 and "4" with selector 1. Method 1 has a single
// block, so both its entries are "3". A selector other than 1 counts as 0.
std::string CPrnAutoHaido::ConditionBlock() const {
  static const char* const kBlocks[4][2] = {{"2", "1"}, {"3", "3"}, {"5", "4"}, {"7", "6"}};
  if (m_nMethod < 0 || m_nMethod > 3) return "";
  return kBlocks[m_nMethod][m_nSelect == 1 ? 1 : 0];
}

void CPrnAutoHaido::PrintCondition() {
  PrintConditionHeading();
  PrintAutoCaseHeader();
  PrintVariation();
  if (const std::string b = ConditionBlock(); !b.empty()) LayBlock(kCondition, 1, b);
}

void CPrnAutoHaido::PrintVariation() {
  if (const CBenchParam* p = Param(); p && m_nMethod >= 0 && m_nMethod <= 3) SetMethodSlots(*p, false);
}

// m_nMethod must be 0 to 3 here, as it indexes the caption tables without a test; both callers
// check it. Slots that a method skips keep their former text.
void CPrnAutoHaido::SetMethodSlots(const CBenchParam& p, bool fill) {
  const int m = m_nMethod;
  // The widths, kinds and decimals of the printed conditions, by method.
  if (m != 3) SetItem(5, "1:" + Fixed(p.m_dN, 7, 4));
  if (m != 2) SetItem(6, Rounded(p.m_dHeight, m == 3 ? 7 : 8, 34));
  SetItem(7, Rounded(p.m_dBermLength, 8, m == 2 && !fill ? 34 : 33));
  SetItem(8, Fixed(p.m_dBermRatio, 8, 4));
  if (m != 1) SetItem(9, Rounded(p.m_dWidth, 8, m == 2 && !fill ? 34 : 33));
  for (int i = 0; i < 3; ++i) {
    const double v = i == 0 ? p.m_dStart : i == 1 ? p.m_dEnd : p.m_dStep;
    // The range takes the format of what the method varies: 4 fixed decimals for the slope ratio
    // of method 3, kind 33 for the width of method 1, kind 34 for methods 0 and 2.
    SetItem(10 + i, m == 3 ? Fixed(v, 8, 4) : Rounded(v, 8, m == 1 ? 33 : 34));
  }
  if (m != 1) {
    SetItem(13, Rounded(p.m_dPointX, 8, 33));
    SetItem(14, Rounded(p.m_dPointY, 8, 34));
  }
  if (m != 0) SetItem(15, Rounded(p.m_dLevel, 8, m == 2 && !fill ? 33 : 34));
  SetItem(16, fill ? "天端幅" : "基面幅");
  SetItem(17, std::string(fill ? kFillVaried[m] : kCutVaried[m]) + "変化");
  if (m != 1) SetItem(18, fill ? "法尻" : "法肩");
  if (m != 0) SetItem(19, fill ? "天端高" : "基面高");
  if (m == 1) SetItem(20, fill ? "天端幅変化" : "基面幅変化");
  if (m == 3) SetItem(21, "法勾配変化");
}

void CPrnAutoHaido::PrintResult() { PrintTable(false); }

// The conditions must be laid before this runs, because the table writes slots 5 to 14 and 16
// again with other contents.
void CPrnAutoHaido::PrintTable(bool fill) {
  PrintResultHeading();
  const bool found = m_nMethod == 1 || m_nSelect == 1;
  const int o = m_nOption ? 6 : 0;
  // Example: method 0 with selector 0 and the option set gives 3 + 6 = 9, then 10 and 11; method 1
  // without the option gives 0, 1 and 2.
  const std::string head = std::to_string((found ? 0 : 3) + o),
                    rowBlock = std::to_string((found ? 1 : 4) + o),
                    foot = std::to_string((found ? 2 : 5) + o);
  const bool known = m_nMethod >= 0 && m_nMethod <= 3;
  const std::string caption = known ? (fill ? kFillVaried : kCutVaried)[m_nMethod] : "";
  const CBenchParam* p = known ? Param() : nullptr;
  // The rows below write only slots 1 to 7 and 12 to 14, so these heading texts hold for the whole
  // table.
  SetItem(0, caption);
  SetItem(9, fill ? "法尻 X" : "法肩 X");
  SetItem(10, fill ? "法尻 Y" : "法肩 Y");
  SetItem(11, fill ? "天端幅" : "基面幅");
  SetItem(16, fill ? "盛土量" : "切土量");
  SetItem(8, m_strUnit);
  LayBlock(kResult, 1, head);
  // The first page holds fewer rows: the table starts below the conditions.
  const int firstPage = fill ? 15 : 25;
  const int n = p ? static_cast<int>(p->m_rows.size()) : 0;
  // The last value is 35 - 25 = 10 for a cut and 35 - 15 = 20 for a fill: the larger it is, the
  // shorter the first page.
  qv::report::CountedTable table{kResult, head, rowBlock, foot, 35, 35 - firstPage};
  for (int i = 0; i < n; ++i) {
    SetItem(1, FormatValue(i + 1, 4, 0, false));
    const CBenchRow* r = p->m_rows[static_cast<std::size_t>(i)].get();
    // A null record lays no row but uses up its number: with the second one null, the table shows
    // 1 and then 3.
    if (!r) continue;
    switch (m_nMethod) {
      case 0: SetItem(2, Rounded(r->m_dLevel, 8, 34)); break;
      case 1: SetItem(2, Rounded(r->m_dWidth, 8, 33)); break;
      case 2: SetItem(2, Rounded(r->m_dHeight, 8, 34)); break;
      // Only method 3 gets here: for an unknown method p is null, so n is 0 and the loop does not
      // run.
      default: SetItem(2, fill ? Fixed(r->m_dN, 8, 4) : "1:" + Fixed(r->m_dN, 6, 4)); break;
    }
    SetItem(3, Rounded(r->m_dPointX, 8, 33));
    SetItem(4, Rounded(r->m_dPointY, 8, 34));
    SetItem(5, Plain(r->m_dFsN, 8, 13));
    SetItem(6, CPrnKLV::FormatRequiredBlank(r->m_dPrN, 8, 25));
    SetItem(7, Rounded(r->m_dWidth, 8, fill ? 33 : 34));
    SetItem(12, Plain(r->m_dFsE, 8, 13));
    SetItem(13, CPrnKLV::FormatRequiredBlank(r->m_dPrE, 8, 25));
    SetItem(14, Plain(r->m_dVolume, 10, 33));
    table.LayRow(*this);
  }
  LayBlock(kResult, 1, foot);
}
