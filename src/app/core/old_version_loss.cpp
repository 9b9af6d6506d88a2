/*
 * Filters a fixed feature table by file version and joins the hits into a notice, which takes its
 * version and extension from the old-format entry for n.
 */
#include "app/core/old_version_loss.h"

#include "app/core/file_names.h"

namespace qv {

namespace {

// Each part of a site with the data-file version that first holds it.
struct Feature {
  int since;
  const char* text;
};

// The losses come out in row order and nothing sorts them, so a new row belongs after the last one
// with the same or a lower version.
constexpr Feature kFeatures[] = {
    {200, "ボーリング"},
    {200, "C-φ の記録（逆算の一覧）"},
    {200, "ケースの湛水円弧"},
    {200, "ケースの仮定安全率・強度・逆算値の設定"},
    {200, "グリッド間隔、すべり面区間の指定強度、形状の色と線種、すべり面の単一円弧"},
    {300, "地震時荷重とアンカーの条件"},
    {300, "モデル下端、点の属性"},
    {300, "地層の追加物性値（残留強度ほか）"},
    {300, "すべり面区間の強度番号、すべり面延長部の強度"},
    {300, "ケースの湛水位・クラック・崩壊の設定"},
    {300, "繰返し円弧の逆算する地層と盛土の地層"},
    {350, "断面図ピクチャの設定"},
    {370, "安全率フローの設定"},
    {375, "荷重ののり枠の寸法と単位体積重量"},
    {390, "震度の単位（gal）と負の Ky の扱い"},
    {391, "盛土工検討チェックリストの回答"},
    {400, "安全率・必要抑止力の参照基準"},
    {400, "地層の透水係数と特性曲線"},
    {412, "のり面の向きの指定"},
    {412, "繰返し円弧の探索オプション（半ピッチメッシュ、外周追跡）"},
};

}  // namespace

std::vector<std::string> OldVersionLosses(int version) {
  std::vector<std::string> out;
  // A feature is lost only when it is newer than the target: for version 375 the row of 375 is
  // left out and the six rows from 390 on are listed.
  for (const Feature& f : kFeatures)
    if (f.since > version) out.emplace_back(f.text);
  return out;
}

std::string OldVersionLossNotice(int n) {
  const OldVersionFormat* f = GetOldVersionFormat(n);
  if (!f) return {};
  std::string text = "Version" + std::to_string(n) + " 形式 (*." + f->defaultExt +
                     ") には次の内容を保存できません。\n保存したファイルからは失われます。\n";
  for (const std::string& line : OldVersionLosses(f->version)) text += "\n・" + line;
  text += "\n\n開いているデータはそのまま残ります。この形式で保存しますか？";
  return text;
}

}  // namespace qv
