/*
 * Holds a fixed table of reference standards and serves names, picture numbers, guidance texts and
 * a drawn cover from it by index. Index 0 stands for no standard, and the functions check the
 * range before reading the table, so an unknown index gets a fallback. ReferenceStandardsChoice is
 * separate from the table: it copies the two chosen numbers out of CCase and puts them back only
 * through Store.
 */
#include "calc/reference_standards.h"

#include <array>
#include <vector>

#include "lib/base/dc.h"
#include "lib/sitemodel/case.h"

namespace qv {
namespace {

// One table row. The assumed pair concerns the present safety factor taken for back-analysis, the
// planned pair the factor to be reached after countermeasures.
struct Standard {
  const char* name;
  int picture;
  const char* assumedCitation;
  const char* assumedGuidance;
  const char* plannedCitation;
  const char* plannedGuidance;
};

// A row's position is its index, so inserting or reordering rows gives existing indices another
// standard. New rows must go along with kReferenceStandardCount: a count above the number of rows
// would leave null pointers at the end, which the string conversions cannot take.
const std::array<Standard, kReferenceStandardCount> kStandards = {{
    {"基準なし", 2327, "", "", "", ""},
    {"道路土工 －切土工・斜面安定工指針 (平成21年度版) －", 2326,
     "社団法人　日本道路協会　平成21年6月 P400,402,403 (一部修正)",
     "活動中の地すべりでは、すべり面の深さをできるだけ正確に推定し、\n"
     "移動の程度に応じて Fs = 0.95～1.0 を仮定して平均的な c、φを逆算する。\n"
     "停止中の地すべりでは、地すべりの種類に応じた範囲で現状の安全率を仮定し、\n"
     "土質試験の結果を参考にする。停止中の風化岩地すべりでは 1.05～1.15 とすることがある。\n\n"
     "種類別の平均的な安全率\n"
     "　岩盤地すべり　　　：大部分が 1.10 以上\n"
     "　風化岩地すべり　　：1.05～1.10（一時的に 5% 程度低下することがある）\n"
     "　崩積土地すべり　　：1.03～1.05（3% 程度の一時的な悪化でも安定を保つ）\n"
     "　粘質土地すべり　　：切土・盛土を行わなくても、小さな土工で再活動する",
     "社団法人　日本道路協会　平成21年6月　　P403",
     "計画安全率は対策後に必要な安全率で、被害の程度と経済性から定める。\n"
     "通常は 1.2 とし、1.05～1.2 の範囲で設定する。"},
    {"地すべり防止技術指針及び同解説", 2320,
     "国土交通省砂防部　独立行政法人土木研究所　平成20年4月　　P52（一部修正）",
     "通常の地すべり防止工事では、現在の移動状況に応じて\n現状の安全率を 0.95～1.00 と仮定する。",
     "国土交通省砂防部　独立行政法人土木研究所　平成20年4月　　P52",
     "計画安全率は地すべりの機構、保全対象の重要度、想定される被害に応じて\n"
     "1.10～1.20 とする。応急対策でも 1.05 以上とする。"},
    {"土地改良事業計画設計基準　計画「農地地すべり防止対策」", 2321,
     "社団法人　農業土木学会　平成16年3月　　P174",
     "逆計算で強度定数を求める場合、ブロックの初期安全率は\n移動状況に応じて 0.95～1.0 と仮定する。",
     "社団法人　農業土木学会　平成16年3月　　P38、P39",
     "対策後の目標安全率\n"
     "　人家・道路・鉄道・河川・公共施設　：1.20\n"
     "　農地　　　　　　　　　　　　　　　：1.10～1.15\n"
     "　林地　　　　　　　　　　　　　　　：1.10"},
    {"平成22年 災害手帳", 2322, "社団法人　全日本建設技術協会　平成22年5月　　P367,P368",
     "現状の安全率は降雨と移動状況から定める。災害後は 0.95～1.00 とし、通常は\n"
     "　継続して移動している場合　　　　　：0.95\n"
     "　降雨に伴い断続的に移動している場合：0.98\n"
     "　移動が沈静化している場合　　　　　：1.00",
     "社団法人　全日本建設技術協会　平成22年5月　　P368,P369",
     "計画安全率は 1.10～1.20 とする。重要な道路、河川、人家に重大な影響がある場合は\n"
     "原則 1.20 とし、それ以外は復旧する施設の重要度による。応急工事では 1.00～1.05 とする。"},
    {"災害復旧事業における地すべり対策の手引き", 2323, "社団法人　全国防災協会　平成18年5月　　P44",
     "災害復旧工事では、現状の安全率を降雨と移動状況から定める。\n"
     "　継続して移動している場合　　　　　：0.95\n"
     "　降雨に伴い断続的に移動している場合：0.98\n"
     "　移動が沈静化している場合　　　　　：1.00",
     "社団法人　全国防災協会　平成18年5月　　P50",
     "計画安全率は 1.10～1.20 とする。重要な道路、河川、人家に重大な影響がある場合は\n"
     "原則 1.20 とし、それ以外は復旧する施設の重要度による。応急工事では 1.00～1.05 とする。\n"
     "計画安全率を得るのに必要な工事の規模は安定解析から求める。"},
    {"平成22年度 災害復旧工事の設計要領", 2324, "社団法人　全国防災協会　平成22年7月　　P916",
     "対策の対象とする斜面では原則として Fs = 1.00 とする。\n"
     "降雨に伴い移動が繰り返し観測される場合は 0.98 程度、継続する場合は 0.95 程度とする。\n"
     "応急工事の後は、移動が軽微になった地下水位を 1.00 とみなす。\n"
     "一般に、停止中は 1.00、活動中は 0.95～0.98 とする。",
     "社団法人　全国防災協会　平成22年7月　　P917",
     "計画安全率は被害の程度、経済性、道路・河川の安全性から定める。\n"
     "重要な道路、河川、人家に重大な影響がある場合は 1.20、それ以外は 1.10～1.20 程度とする。"},
    {"公共土木施設「災害復旧技術講習テキスト」(平成17年版)", 2325,
     "社団法人　全国防災協会　平成17年6月　　P308",
     "災害時の安全率は、移動の速さから 0.95～1.0 の範囲で推定する。",
     "社団法人　全国防災協会　平成17年6月　　P310（一部修正）",
     "地すべり防止区域ではその計画安全率による。道路災害では\n"
     "　重要な道路、河川、人家に重大な影響がある場合：1.20\n"
     "　主要地方道・一般県道　　　　　　　　　　　　：1.15\n"
     "　市町村道　　　　　　　　　　　　　　　　　　：1.12\n"
     "　応急工事　　　　　　　　　　　　　　　　　　：1.05"},
    {"公共土木施設「災害復旧技術講習テキスト」(平成22年版)", 335,
     "社団法人　全国防災協会　平成22年5月　　P270",
     "災害時の安全率は、移動の速さから 0.95～1.0 の範囲で推定する。",
     "社団法人　全国防災協会　平成22年5月　　P271",
     "計画安全率は 1.10～1.20 とする。重要な道路、河川、人家に影響がある場合は原則 1.20 とし、\n"
     "それ以外は重要度による。応急工事では 1.00～1.05 とする。"},
}};

// Index 0 is refused here together with the out-of-range ones, unlike in the name and picture
// lookups, where row 0 is read like the others. The result is the citation, a blank line, then the
// guidance.
std::string Text(int index, bool assumed) {
  if (index < 1 || index >= kReferenceStandardCount) return "基準なし";
  const Standard& s = kStandards[index];
  return std::string(assumed ? s.assumedCitation : s.plannedCitation) + "\n\n" +
         (assumed ? s.assumedGuidance : s.plannedGuidance);
}

}  // namespace

std::string ReferenceStandardName(int index) {
  return index >= 0 && index < kReferenceStandardCount ? kStandards[index].name : "";
}
int ReferenceStandardPicture(int index) {
  return index >= 0 && index < kReferenceStandardCount ? kStandards[index].picture : 0;
}
void DrawReferenceStandardCover(DC& dc, const Rect& rect, int index) {
  // Pen, brush, font and text settings are changed below; the matching RestoreDC at the end gives
  // the caller's state back, so an early return in between would have to restore it too.
  const int saved = dc.SaveDC();
  const bool none = index < 1 || index >= kReferenceStandardCount;
  dc.SelectPen(SolidPen(1, Rgb(80, 80, 80)));
  dc.SelectBrush(SolidBrush(none ? Rgb(240, 240, 240) : Rgb(232, 236, 246)));
  dc.Rectangle(rect);
  dc.SetBkMode(BkMode::Transparent);
  dc.SetTextAlign(kTaLeft | kTaTop);
  Font f;
  f.face = "MS Gothic";
  f.height = 14;
  dc.SelectFont(f);
  // Wrap the text by characters to the width of the cover.
  const std::string text = none ? "該当する文献はありません" : kStandards[index].name;
  // Leaves a margin of 8 on both sides, matching the offset of 8 at which the lines are drawn.
  const int width = rect.right - rect.left - 16;
  // Starts with one empty line so that back() is valid from the first character.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    // The lead byte of a UTF-8 character tells its length, so a line never breaks inside a
    // character: a kanji starting with 0xE9 is taken as 3 bytes.
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0xF0) n = 4;
    else if (ch >= 0xE0) n = 3;
    else if (ch >= 0xC0) n = 2;
    const std::string glyph = text.substr(i, n);
    // The test for an empty line lets a character wider than the cover stand on its own line
    // instead of leaving a blank line before it.
    if (!lines.back().empty() && dc.GetTextExtent(lines.back() + glyph).cx > width) lines.emplace_back();
    lines.back() += glyph;
    i += n;
  }
  // The notice without a standard is centred roughly, counting 8 as half a line: with a height of
  // 200 and one line it starts 100 - 8 = 92 below the top. A standard's name starts at 24.
  int y = rect.top + (none ? (rect.bottom - rect.top) / 2 - 8 * static_cast<int>(lines.size()) : 24);
  for (const auto& line : lines) {
    dc.TextOut(rect.left + 8, y, line);
    y += 18;
  }
  dc.RestoreDC(saved);
}

std::string AssumedFsStandardText(int index) { return Text(index, true); }
std::string PlannedFsStandardText(int index) { return Text(index, false); }

ReferenceStandardsChoice::ReferenceStandardsChoice()
    : assumed(CCase::GetBunkenFs()), planned(CCase::GetBunkenPFs()) {}

// Writes both numbers to CCase's static settings. Until this call, changes to the members stay in
// this object, and dropping it discards them.
void ReferenceStandardsChoice::Store() const {
  CCase::SetBunkenFs(assumed);
  CCase::SetBunkenPFs(planned);
}

}  // namespace qv
