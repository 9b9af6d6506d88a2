// The owner of a read site, and the file's messages.
#include "app/core/data_file.h"

#include "checksheet/moridokou_hantei.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

// Constructor and destructor are defined here, where the headers of the site's object types are
// included, because deleting through an owning pointer needs the complete type.
LoadedSite::LoadedSite() = default;
LoadedSite::~LoadedSite() = default;

std::string MessageCannotOpen(const std::string& path) {
  return "'" + path +
         "'を開くことができません。\nこのﾌｧｲﾙが存在するか、ﾌｧｲﾙのﾊﾟｽは正しいかを確認してください。";
}

std::string MessageNotDataFile(const std::string& path) {
  return "'" + path + "'を開くことができません。\nQuenvaleが読み込めるﾌｧｲﾙ形式ではありません。";
}

std::string MessageDevVersion(const std::string& path) {
  return "このファイル '" + path + "' は開発中バージョンのものです。\n最低一度はデータ保存を行ってください。";
}

// The reason comes from CSliceList::WidthProblem and is set on its own line. ReadDataFile adds
// this text as a warning while the status stays Loaded.
std::string MessageNarrowSlices(const std::string& path, const std::string& why) {
  return "'" + path + "' のスライス最大幅の設定（データファイルの項目 “スライス最大幅”）が使えません。\n" +
         why + "\nこのままでは計算できません。[設定]-[スライス最大幅] で設定し直してください。";
}

// The closing sentence holds because ReadDataFile drops the partly read site and its guard
// restores the static settings and version.
std::string MessageDamaged(const std::string& path) {
  return "'" + path +
         "'を読み込めませんでした。\nファイルが壊れているか、途中で切れています。\n"
         "開いていたデータはそのまま残っています。";
}

// ReadDataFile leaves its message empty for NewSite, so the caller has to ask for this text.
std::string MessageEmptyFile(const std::string& path) {
  return "'" + path + "'は空のファイルです（0 バイト）。\n新しい現場として開きます。";
}

std::string MessageSaveFailed(const std::string& path, const std::string& detail, bool hadFile) {
  std::string text = "'" + path + "'に保存できませんでした。\n";
  // Skipping an empty detail avoids a blank line in the message.
  if (!detail.empty()) text += detail + "\n";
  return text + (hadFile ? "以前のファイルはそのまま残っています。" : "ファイルは作られていません。");
}

}  // namespace qv
