/*
 * Holds the two menu trees and the accelerator table as static data and looks commands up in them.
 * Each tree is built on first use and then handed out by reference, and the lookups walk it depth
 * first through its popups. One lookup turns a command into a plain caption; another sorts the
 * commands of both menus into a list whose indexes give the wx item ids. That list is fixed once
 * built, so both directions of the id mapping agree for the whole run.
 */
#include "app/frame/menu_tables.h"

#include <algorithm>

#include <wx/accel.h>
#include <wx/defs.h>

#include "app/core/command_ids.h"

namespace qv {

namespace {

// The braces fill MenuNode by position (kind, text, id, children), so the field order in the
// header matters here.
MenuNode I(const char* text, int id) { return {MenuNode::Item, text, id, {}}; }
MenuNode Sep() { return {MenuNode::Separator, "", 0, {}}; }
// The children come in by value and are moved into the node, which spares a second copy of a
// nested tree.
MenuNode P(const char* text, std::vector<MenuNode> children) {
  return {MenuNode::Popup, text, 0, std::move(children)};
}

// Both menus include this popup, so its commands turn up twice when the ids are collected;
// CollectMenuCommands drops the repeats.
MenuNode WindowMenu() {
  return P("ウィンドウ(&W)",
           {I("重ねて表示(&C)", ID_WINDOW_CASCADE), I("並べて表示(&T)", ID_WINDOW_TILE_HORZ), Sep(),
            I("ケース構成要素ウィンドウ(&W)", ID_VIEW_WORKSPACE),
            I("入力データウィンドウ(&I)", ID_VIEW_INPUT_WINDOW),
            I("勾配入力ダイアログ(&D)", ID_SLOPE_INPUT_DIALOG), Sep(),
            I("ツールバーの編集", ID_TOOLBAR_CUSTOMIZE)});
}

MenuNode HelpMenu() {
  return P("ヘルプ(&H)",
           {I("Quenvale ヘルプ", ID_HELP_MANUAL), Sep(), I("サポート情報ページ", ID_SUPPORT_PAGE),
            I("技術情報ページ", ID_TECH_INFO_PAGE), Sep(), I("バージョン情報(&A)...", ID_APP_ABOUT)});
}

std::vector<MenuNode> MakeMenu128() {
  return {
      P("ファイル(&F)",
        {I("新規の現場作成(&N)\tCtrl+N", ID_NEW_SITE), I("開く(&O)...\tCtrl+O", ID_FILE_OPEN_DATA), Sep(),
         P("データ互換", {I("ZORVIK5形式/DXF形式 から追加(&C)...", ID_CAD_IMPORT),
                          I("DXF 形式で保存(&D)...", ID_DXF_OUTPUT), Sep(),
                          I("KLV(MS-DOS版)ﾌｧｲﾙの読込み(&K)...", ID_DOS_IMPORT)}),
         Sep(), I("最新のファイル", ID_FILE_MRU_FILE1), Sep(), I("アプリケーションの終了(&X)", ID_APP_EXIT)}),
      P("表示(&V)", {I("ツールバー(&T)", ID_VIEW_TOOLBAR), I("ステータスバー(&S)", ID_VIEW_STATUS_BAR), Sep(),
                     I("ワークブックモード(&W)", ID_WORKBOOK_MODE)}),
      WindowMenu(),
      HelpMenu(),
  };
}

std::vector<MenuNode> MakeMenu130() {
  return {
      P("ファイル(&F)",
        {I("新規の現場作成(&N)\tCtrl+N", ID_NEW_SITE), I("開く(&O)...\tCtrl+O", ID_FILE_OPEN_DATA),
         I("上書き保存(&S)\tCtrl+S", ID_FILE_SAVE_DATA), I("名前を付けて保存(&A)...", ID_FILE_SAVE_DATA_AS),
         Sep(),
         P("データ互換", {P("Quenvale 旧形式で保存",
                            {I("Version4 形式", ID_SAVE_VERSION4), I("Version3 形式", ID_SAVE_VERSION3),
                             I("Version2 形式", ID_SAVE_VERSION2), I("Version1 形式", ID_SAVE_VERSION1)}),
                          Sep(), P("CADデータ形式", {I("読み込み", ID_CAD_IMPORT), I("保存", ID_DXF_OUTPUT)}),
                          P("Hemlo共通地形データ（XML形式）",
                            {I("読み込み", ID_COMMON_XML_LOAD), I("保存", ID_COMMON_XML_SAVE)}),
                          // The one way to write the MS-DOS edition's file; its import is
                          // also reached through File Open.
                          P("KLV(MS-DOS版)形式", {I("読み込み", ID_DOS_IMPORT), I("保存", ID_DOS_EXPORT)})}),
         Sep(),
         P("印刷", {I("指定すべり(&P)...\tCtrl+P", ID_PRINT_SPECIFIED_SLIP),
                    I("入力データ", ID_PRINT_INPUT_DATA), I("入力データ (Word出力)", ID_WORD_INPUT_DATA)}),
         I("プリンタの設定(&R)...", ID_FILE_PRINT_SETUP), Sep(), I("最新のファイル", ID_FILE_MRU_FILE1),
         Sep(), I("アプリケーションの終了(&X)", ID_APP_EXIT)}),
      P("表示(&V)",
        {I("拡大(&U)", ID_ZOOM_IN), I("縮小(&D)", ID_ZOOM_OUT), Sep(), I("スライス図(&S)", ID_SLICE_DISPLAY),
         I("スライス情報(&I)...", ID_SLICE_INFO), Sep(), I("地層名表示", ID_STRATUM_NAMES)}),
      P("作成(&M)",
        {I("ボーリング入力", ID_BORING_INPUT), Sep(), I("地形の新規入力", ID_NEW_TERRAIN),
         I("地層線の新規入力", ID_NEW_STRATUM_LINE), I("水位の新規入力", ID_NEW_WATER_LEVEL),
         I("すべり面の新規入力", ID_NEW_SLIP_SURFACE), I("荷重の新規入力", ID_NEW_LOAD), Sep(),
         I("地層の認識", ID_STRATUM_RECOGNITION), Sep(), I("地層の認識を戻す", ID_UNDO_STRATUM_RECOGNITION),
         I("地層の座標編集", ID_EDIT_STRATUM_COORDINATES), Sep(),
         I("円弧中心範囲の設定...", ID_NEW_CENTRE_RANGE), I("円弧通過線の設定...", ID_NEW_PASS_LINE),
         I("円弧不通過線の設定...", ID_NEW_NOT_PASS_LINE), I("円弧不通過層の編集...", ID_NOT_PASS_STRATUM)}),
      P("ケース(&K)", {I("ケースの新規作成", ID_NEW_CASE), I("ケース登録変更", ID_CHANGE_CASE_ENTRY), Sep(),
                       I("ケース削除", ID_DELETE_CASE), Sep(), I("画面印刷...", ID_SCREEN_PRINT),
                       I("イメージ ウィンドウ", ID_SECTION_PICTURE)}),
      P("計算(&C)",
        {I("指定すべり計算", ID_CALC_SPECIFIED), Sep(), I("繰り返し円弧計算", ID_CALC_REPEATED_ARC),
         I("繰り返し円弧によるCφ逆算", ID_CALC_ARC_REVERSE),
         I("湛水斜面計算（繰り返し円弧）", ID_CALC_TANSUI_ARC),
         I("軟弱地盤における盛土亀裂", ID_CALC_WEAK_SOIL)}),
      P("自動計算(&A)",
        {I("排土工計算", ID_SOIL_REMOVAL), I("押さえ盛土工計算", ID_COUNTERWEIGHT_FILL),
         I("道路切盛土工計算", ID_ROAD_CUT_FILL), I("地下水位計算", ID_GROUNDWATER_LEVEL),
         I("はね上げ計算", ID_UPLIFT), Sep(), I("湛水斜面計算(指定すべり）", ID_TANSUI_SPECIFIED_SLIP), Sep(),
         I("地下水位計算（TORVEL連動）", ID_GROUNDWATER_OBSERVED)}),
      P("施工時照査(&P)",
        {I("切土施工中の安定度照査", ID_CUT_STAGE_CHECK), I("盛土施工中の安定度照査", ID_FILL_STAGE_CHECK),
         I("アンカー施工時の安定度照査", ID_ANCHOR_STAGE_CHECK),
         I("切土 + アンカー施工時の安定度照査", ID_CUT_ANCHOR_STAGE_CHECK)}),
      P("杭範囲(&T)", {I("有効抵抗力による杭範囲特定", ID_PILE_RANGE_RESISTANCE),
                       I("杭はね上げ、杭下方すべりによる杭範囲特定", ID_PILE_RANGE_UPLIFT)}),
      P("盛土工計算(&L)",
        {I("盛土工検討チェックリスト", ID_CHECK_SHEET), I("ニューマーク法計算", ID_NEWMARK), Sep(),
         I("浸透流解析（オプション）", ID_SEEPAGE), I("浸透流の簡易設定法(オプション)", ID_SIMPLE_SEEPAGE),
         Sep(), I("変形解析（オプション）", ID_DEFORMATION_ANALYSIS)}),
      P("設定(&S)",
        {I("現場の設定(&F)...", ID_SITE_SETTINGS), Sep(), I("グリッドの設定(&D)", ID_GRID_SETTINGS), Sep(),
         I("地層の設定(&S)...", ID_STRATUM_SETTINGS), I("土質定数の設定(&N)...", ID_SOIL_CONSTANTS),
         I("指定強度(&R)...", ID_RESERVED_STRENGTHS), Sep(), I("単位系と精度(&U)...", ID_CHANGE_UNITS),
         I("スライス最大幅(&W)...", ID_SLICE_WIDTH), I("計算条件(&C)...", ID_CALC_CONDITIONS),
         I("すべり面の延長方法(&S)...", ID_SLIDE_STRETCH), Sep(),
         P("のり枠荷重の参考値",
           {I("標準枠断面", ID_FRAME_SECTION), I("のり枠の単位体積重量", ID_FRAME_UNIT_WEIGHT),
            I("中詰材の単位体積重量", ID_FILL_UNIT_WEIGHT)}),
         Sep(), I("アンカー工の標準設定", ID_ANCHOR_STANDARD_SETTINGS)}),
      WindowMenu(),
      HelpMenu(),
  };
}

void Collect(const std::vector<MenuNode>& nodes, std::vector<int>& out) {
  for (const MenuNode& n : nodes) {
    // A popup's own id is 0 and is not collected; the recursion picks up the items below it.
    if (n.kind == MenuNode::Popup) Collect(n.children, out);
    // The recent-file entry is a single node in each menu. MenuItemCommands adds the full range of
    // recent-file ids instead.
    if (n.kind == MenuNode::Item && n.id != ID_FILE_MRU_FILE1) out.push_back(n.id);
  }
}

}  // namespace

const std::vector<MenuNode>& GetMenuDefinition(int menuId) {
  // These statics live until the program exits, so references to the trees and the node pointers
  // from FindNode stay valid meanwhile.
  static const std::vector<MenuNode> menu128 = MakeMenu128();
  static const std::vector<MenuNode> menu130 = MakeMenu130();
  // Any id other than IDR_CASETYPE gets menu 128.
  return menuId == IDR_CASETYPE ? menu130 : menu128;
}

// The edit commands of the original table (cut, copy, paste, undo on
// Ctrl+X/C/V/Z, Shift+Delete, Shift/Ctrl+Insert, Alt+Backspace, Break) are
// left to the focused control: as frame accelerators they would take the
// keys away from every text field and grid of the program.
const std::vector<AccelDef>& GetFrameAccelerators() {
  // Ctrl+N, Ctrl+O, Ctrl+P and Ctrl+S are also written after the tab in the menu captions, so a
  // key changed here has to be changed there too.
  static const std::vector<AccelDef> table = {
      {wxACCEL_CTRL, 'I', ID_VIEW_INPUT_WINDOW},
      {wxACCEL_CTRL, 'M', ID_BAR_STYLE},
      {wxACCEL_CTRL, 'N', ID_NEW_SITE},
      {wxACCEL_CTRL, 'O', ID_FILE_OPEN_DATA},
      {wxACCEL_CTRL, 'P', ID_PRINT_SPECIFIED_SLIP},
      {wxACCEL_CTRL, 'S', ID_FILE_SAVE_DATA},
      {wxACCEL_CTRL, 'T', ID_TOOLBAR_CUSTOMIZE},
      {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},
      {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
      {wxACCEL_CTRL, 'W', ID_VIEW_WORKSPACE},
  };
  return table;
}

std::vector<int> CollectMenuCommands() {
  std::vector<int> ids;
  Collect(GetMenuDefinition(IDR_MAINFRAME), ids);
  Collect(GetMenuDefinition(IDR_CASETYPE), ids);
  // std::unique drops only neighbouring duplicates, so the sort has to come first.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

std::string PlainCaption(const std::string& text) {
  // Without a tab, find returns npos and substr keeps the whole text.
  std::string s = text.substr(0, text.find('\t'));
  const auto paren = s.find("(&");
  // Offsets are bytes. In "開く(&O)..." the two characters take 6 bytes, so paren is 6, the closing
  // bracket is at 9, and erasing 4 bytes leaves "開く...". A longer bracket that merely starts with
  // "(&" is kept.
  if (paren != std::string::npos && s.size() > paren + 3 && s[paren + 3] == ')') s.erase(paren, 4);
  while (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0) s.erase(s.size() - 3);
  // Catches a mnemonic written inside the word. No byte of a multi-byte UTF-8 character equals
  // '&', so Japanese text is not damaged.
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

}  // namespace qv

#include "app/frame/toolbar_tables.h"

namespace qv {

namespace {

// Returns the first match in menu order, or null; popups are searched but are not themselves a
// result.
const MenuNode* FindNode(const std::vector<MenuNode>& nodes, int id) {
  for (const MenuNode& n : nodes) {
    if (n.kind == MenuNode::Item && n.id == id) return &n;
    if (n.kind == MenuNode::Popup) {
      if (const MenuNode* found = FindNode(n.children, id)) return found;
    }
  }
  return nullptr;
}

}  // namespace

std::string CommandCaption(int id) {
  // Menu 130 is asked first, so its wording wins where the two differ: ID_CAD_IMPORT gives "読み込み",
  // not the longer caption of menu 128. ID_VIEW_TOOLBAR is found in menu 128 alone.
  for (int menu : {IDR_CASETYPE, IDR_MAINFRAME}) {
    if (const MenuNode* n = FindNode(GetMenuDefinition(menu), id)) return PlainCaption(n->text);
  }
  // Toolbar commands outside both menus fall back to their tooltip; a null tip must not reach
  // std::string.
  const char* tip = FindToolTip(id);
  return tip ? tip : "";
}

bool IsCheckCommand(int id) {
  switch (id) {
    case ID_VIEW_WORKSPACE:
    case ID_VIEW_INPUT_WINDOW:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
    case ID_WORKBOOK_MODE:
    case ID_STRATUM_NAMES:
    case ID_MOUSE_INPUT:
    case ID_SLICE_DISPLAY:
    case ID_CHANGE_UNITS: return true;
    default: return false;
  }
}

}  // namespace qv

namespace qv {

namespace {

// The sorted, duplicate-free list behind the item ids. A command's index depends on all smaller
// commands, so adding one to a menu shifts the item ids after it; do not store item ids between
// program versions.
const std::vector<int>& MenuItemCommands() {
  static const std::vector<int> ids = [] {
    std::vector<int> all = CollectMenuCommands();
    for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE5; ++id) all.push_back(id);
    // The recent-file ids were appended at the end, so the list is sorted again for the binary
    // search in MenuItemIdOf.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }();
  return ids;
}

}  // namespace

int MenuItemIdOf(int command) {
  const std::vector<int>& ids = MenuItemCommands();
  const auto it = std::lower_bound(ids.begin(), ids.end(), command);
  // lower_bound stops at the first id not below the command, which may be a different one, hence
  // the equality test. A command at index 3 gets 20003.
  return it != ids.end() && *it == command ? kMenuItemIdBase + static_cast<int>(it - ids.begin()) : 0;
}

int CommandOfMenuItem(int itemId) {
  const std::vector<int>& ids = MenuItemCommands();
  const int i = itemId - kMenuItemIdBase;
  // The reverse of MenuItemIdOf: 20003 gives index 3. Ids below the base or past the end of the
  // list give 0.
  return i >= 0 && i < static_cast<int>(ids.size()) ? ids[i] : 0;
}

// The highest item id is the base plus this count minus 1; it has to stay below 0x7fff, which
// leaves room for 12767 ids.
int MenuItemIdCount() { return static_cast<int>(MenuItemCommands().size()); }

}  // namespace qv
