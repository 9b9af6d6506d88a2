/*
 * Holds the toolbars and their buttons as constant data and answers lookups by toolbar or command
 * id. The order of the entries and their neighbour links decide where the toolbar manager docks
 * each bar, so both are part of the layout. A second small table covers commands with a separate
 * status prompt, and the two are searched independently: a miss in one does not fall through to
 * the other.
 */
#include "app/frame/toolbar_tables.h"

#include "app/core/command_ids.h"

namespace qv {

namespace {

// Separators share id 0, so code that handles buttons by command has to leave that id out.
constexpr ToolButtonDef kSep{0, ""};

// Prompts of the commands that have a button image and a prompt of their
// own but no place on a default toolbar.
struct OwnPrompt {
  int id;
  const char* prompt;  // status bar
  const char* tip;     // tooltip
};
// Prompt and tip differ here, whereas a toolbar button uses one text for both.
constexpr OwnPrompt kOwnPrompts[] = {
    {ID_DOS_IMPORT, "KLV(MS-DOS版)ﾌｧｲﾙの読込みをおこないます", "KLV(MS-DOS版)ﾌｧｲﾙの読込み"},
    {ID_DOS_EXPORT, "KLV(MS-DOS版)ﾌｧｲﾙの書込みをおこないます", "KLV(MS-DOS版)ﾌｧｲﾙの書込み"},
};

const OwnPrompt* FindOwn(int commandId) {
  for (const OwnPrompt& p : kOwnPrompts) {
    if (p.id == commandId) return &p;
  }
  return nullptr;
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers and references to the
// entries stay valid and can be compared by address. A neighbour must be the id of another entry,
// and following the links must lead to an entry with 0. Each further entry with 0 opens a new row:
// the file toolbar starts row 0, the automatic-calculation toolbar row 1.
const std::vector<ToolBarDef>& GetToolBarDefinitions() {
  static const std::vector<ToolBarDef> defs = {
      {IDW_TOOLBAR_FILE,
       "ﾌｧｲﾙ",
       0,
       {{ID_NEW_CASE, "ケースの新規作成"},
        kSep,
        {ID_FILE_OPEN_DATA, "開く"},
        {ID_FILE_SAVE_DATA, "保存"},
        kSep,
        {ID_PRINT_SPECIFIED_SLIP, "印刷"}}},
      {IDW_TOOLBAR_VIEW,
       "表示",
       IDW_TOOLBAR_FILE,
       {{ID_ZOOM_IN, "拡大"},
        {ID_ZOOM_OUT, "縮小"},
        {ID_SLICE_DISPLAY, "スライス図"},
        {ID_GRID_SETTINGS, "グリッドの設定"},
        kSep,
        {ID_VIEW_WORKSPACE, "ケース構成要素ウィンドウ"},
        {ID_VIEW_INPUT_WINDOW, "入力データウィンドウ"},
        {ID_SLOPE_INPUT_DIALOG, "勾配入力"},
        kSep,
        {ID_CHANGE_UNITS, "単位系と精度"}}},
      {IDW_TOOLBAR_MAKE,
       "作成",
       IDW_TOOLBAR_VIEW,
       {{ID_MOUSE_INPUT, "マウス入力"},
        kSep,
        {ID_NEW_TERRAIN, "地形の新規作成"},
        {ID_NEW_STRATUM_LINE, "地層線の新規作成"},
        {ID_NEW_WATER_LEVEL, "水位の新規作成"},
        {ID_NEW_SLIP_SURFACE, "すべり面の新規作成"},
        {ID_NEW_LOAD, "荷重の新規作成"},
        {ID_BORING_INPUT, "ボーリング入力"},
        kSep,
        {ID_STRATUM_RECOGNITION, "地層の認識"}}},
      {IDW_TOOLBAR_CALC,
       "計算",
       IDW_TOOLBAR_MAKE,
       {{ID_CALC_SPECIFIED, "指定すべり計算"},
        kSep,
        {ID_CALC_REPEATED_ARC, "繰り返し円弧計算"},
        {ID_CALC_ARC_REVERSE, "繰り返し円弧によるCφ逆算"},
        {ID_CALC_TANSUI_ARC, "湛水斜面計算（繰り返し円弧）"},
        {ID_CALC_WEAK_SOIL, "盛土亀裂計算"}}},
      {IDW_TOOLBAR_AUTO_CALC,
       "自動計算",
       0,
       {{ID_SOIL_REMOVAL, "排土工計算"},
        {ID_COUNTERWEIGHT_FILL, "押さえ盛土工計算"},
        {ID_ROAD_CUT_FILL, "道路切盛土工計算"},
        {ID_GROUNDWATER_LEVEL, "地下水位計算"},
        {ID_UPLIFT, "はね上げ計算"},
        kSep,
        {ID_TANSUI_SPECIFIED_SLIP, "湛水斜面計算(指定すべり）"},
        kSep,
        {ID_GROUNDWATER_OBSERVED, "地下水位計算（TORVEL連動）"}}},
      {IDW_TOOLBAR_STAGE_CHECK,
       "施工時照査",
       IDW_TOOLBAR_AUTO_CALC,
       {{ID_CUT_STAGE_CHECK, "切土施工中照査"},
        {ID_FILL_STAGE_CHECK, "盛土施工中照査"},
        {ID_ANCHOR_STAGE_CHECK, "アンカー施工中照査"},
        {ID_CUT_ANCHOR_STAGE_CHECK, "切土アンカー施工中照査"}}},
      {IDW_TOOLBAR_PILE_RANGE,
       "杭範囲",
       IDW_TOOLBAR_STAGE_CHECK,
       {{ID_PILE_RANGE_RESISTANCE, "有効抵抗力による杭範囲特定"},
        {ID_PILE_RANGE_UPLIFT, "杭はね上げ、杭下方すべりによる杭範囲特定"}}},
      {IDW_TOOLBAR_EMBANKMENT,
       "盛土工計算",
       IDW_TOOLBAR_PILE_RANGE,
       {{ID_CHECK_SHEET, "盛土工検討チェックシート"},
        {ID_NEWMARK, "ニューマーク法"},
        kSep,
        {ID_SEEPAGE, "浸透流解析"},
        {ID_SIMPLE_SEEPAGE, "浸透流簡易設定"},
        {ID_DEFORMATION_ANALYSIS, "変形解析"}}},
  };
  return defs;
}

// Returns a pointer into the shared table, which the caller must not delete, or null for an
// unknown id. Callers that pass an id taken from the table use the result unchecked.
const ToolBarDef* FindToolBarDef(int id) {
  for (const ToolBarDef& d : GetToolBarDefinitions()) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

// Searches bar by bar in table order and returns the first match, so a command placed on two
// toolbars would show the first one's tip in the status bar.
const char* FindToolTip(int commandId) {
  for (const ToolBarDef& d : GetToolBarDefinitions()) {
    for (const ToolButtonDef& b : d.buttons) {
      if (b.id == commandId) return b.tip;
    }
  }
  return nullptr;
}

const char* FindOwnPrompt(int commandId) {
  const OwnPrompt* p = FindOwn(commandId);
  return p ? p->prompt : nullptr;
}

const char* FindOwnToolTip(int commandId) {
  const OwnPrompt* p = FindOwn(commandId);
  return p ? p->tip : nullptr;
}

// Keeps table order and skips the separators; a command standing on two toolbars would be listed
// twice.
std::vector<int> CollectToolBarCommands() {
  std::vector<int> ids;
  for (const ToolBarDef& d : GetToolBarDefinitions()) {
    for (const ToolButtonDef& b : d.buttons) {
      if (b.id != 0) ids.push_back(b.id);
    }
  }
  return ids;
}

}  // namespace qv
