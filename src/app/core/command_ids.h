#pragma once
// Command ids of the menus, toolbars and accelerators, and the ids of the
// frame's bars and status panes.  The numbers are kept as the program has
// always used them (stored toolbar layouts and outside libraries refer to
// them); code uses the names.  ID_REDRAW_IF_AUTO (1039) is in lib/shell/messages.h.

#include "input/point_command_ids.h"

namespace qv {

// --- Framework commands ----------------------------------------------------
inline constexpr int ID_NEW_CASE = 57600;            // "ケースの新規作成"
inline constexpr int ID_FILE_PRINT_SETUP = 57606;    // "プリンタの設定(&R)..."
inline constexpr int ID_FILE_PRINT = 57607;          // print
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;   // print without the print dialog
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;  // print preview
inline constexpr int ID_FILE_MRU_FILE1 = 57616;      // "最新のファイル" (first entry)
inline constexpr int ID_FILE_MRU_FILE2 = 57617;
inline constexpr int ID_FILE_MRU_FILE3 = 57618;
inline constexpr int ID_FILE_MRU_FILE4 = 57619;
inline constexpr int ID_FILE_MRU_FILE5 = 57620;
inline constexpr int ID_EDIT_COPY = 57634;         // copy (Ctrl+Insert, Break)
inline constexpr int ID_EDIT_CUT = 57635;          // cut (Ctrl+X, Shift+Delete)
inline constexpr int ID_EDIT_PASTE = 57637;        // paste (Ctrl+V, Shift+Insert)
inline constexpr int ID_EDIT_UNDO = 57643;         // undo (Ctrl+Z, Alt+Backspace)
inline constexpr int ID_WINDOW_NEW = 57648;        // new window
inline constexpr int ID_WINDOW_ARRANGE = 57649;    // arrange icons
inline constexpr int ID_WINDOW_CASCADE = 57650;    // "重ねて表示(&C)"
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;  // "並べて表示(&T)"
inline constexpr int ID_APP_ABOUT = 57664;         // "バージョン情報(&A)..."
inline constexpr int ID_APP_EXIT = 57665;          // "アプリケーションの終了(&X)"
inline constexpr int ID_HELP_FINDER = 57667;       // help topics
inline constexpr int ID_HELP = 57670;              // F1: the maker's home page
inline constexpr int ID_NEXT_PANE = 57680;         // F6
inline constexpr int ID_PREV_PANE = 57681;         // Shift+F6
inline constexpr int ID_VIEW_TOOLBAR = 59392;      // "ツールバー(&T)"
inline constexpr int ID_VIEW_STATUS_BAR = 59393;   // "ステータスバー(&S)"

// --- Frame and bar commands ------------------------------------------------
inline constexpr int ID_WORKBOOK_MODE = 32776;        // "ワークブックモード(&W)"
inline constexpr int ID_WORKBOOK_ICONS = 32777;       // workbook tab icons
inline constexpr int ID_VIEW_INPUT_WINDOW = 32782;    // "入力データウィンドウ(&I)" Ctrl+I
inline constexpr int ID_VIEW_WORKSPACE = 32787;       // "ケース構成要素ウィンドウ(&W)" Ctrl+W
inline constexpr int ID_TOOLBAR_IMAGE_32798 = 32798;  // a button image with no menu item
inline constexpr int ID_TOOLBAR_CUSTOMIZE = 32820;    // "ツールバーの編集" Ctrl+T
inline constexpr int ID_BAR_STYLE = 32833;            // "ｽﾀｲﾙ(&S)..." Ctrl+M
inline constexpr int ID_SLOPE_INPUT_DIALOG = 32858;   // "勾配入力ダイアログ(&D)"

// --- File ------------------------------------------------------------------
inline constexpr int ID_NEW_SITE = 32932;           // "新規の現場作成(&N)" Ctrl+N
inline constexpr int ID_FILE_OPEN_DATA = 32897;     // "開く(&O)..." Ctrl+O
inline constexpr int ID_FILE_SAVE_DATA = 32965;     // "上書き保存(&S)" Ctrl+S
inline constexpr int ID_FILE_SAVE_DATA_AS = 32898;  // "名前を付けて保存(&A)..."
inline constexpr int ID_SAVE_VERSION4 = 33057;      // "Version4 形式"
inline constexpr int ID_SAVE_VERSION3 = 33050;      // "Version3 形式"
inline constexpr int ID_SAVE_VERSION2 = 33046;      // "Version2 形式"
inline constexpr int ID_SAVE_VERSION1 = 33041;      // "Version1 形式"
inline constexpr int ID_CAD_IMPORT = 33023;  // "ZORVIK5形式/DXF形式 から追加(&C)...", "読み込み"
inline constexpr int ID_DXF_OUTPUT = 32985;  // "DXF 形式で保存(&D)...", "保存"
inline constexpr int ID_COMMON_XML_LOAD = 33068;       // common terrain-data XML "読み込み"
inline constexpr int ID_COMMON_XML_SAVE = 33062;       // common terrain-data XML "保存"
inline constexpr int ID_DOS_IMPORT = 32994;            // MS-DOS edition file "読み込み"
inline constexpr int ID_DOS_EXPORT = 32995;            // MS-DOS edition file "保存"
inline constexpr int ID_PRINT_SPECIFIED_SLIP = 33002;  // "指定すべり(&P)..." Ctrl+P
inline constexpr int ID_PRINT_INPUT_DATA = 33018;      // "入力データ"
inline constexpr int ID_WORD_INPUT_DATA = 33024;       // "入力データ (Word出力)"

// --- View ------------------------------------------------------------------
inline constexpr int ID_ZOOM_IN = 32867;        // "拡大(&U)"
inline constexpr int ID_ZOOM_OUT = 32868;       // "縮小(&D)"
inline constexpr int ID_SLICE_DISPLAY = 32964;  // "スライス図(&S)"
inline constexpr int ID_SLICE_INFO = 32993;     // "スライス情報(&I)..."
inline constexpr int ID_STRATUM_NAMES = 33003;  // "地層名表示"

// --- Make (shapes, strata, repeated-arc elements) --------------------------
inline constexpr int ID_MOUSE_INPUT = 32905;          // "マウス入力開始" / "マウス入力終了"
inline constexpr int ID_BORING_INPUT = 32925;         // "ボーリング入力"
inline constexpr int ID_NEW_TERRAIN = 32859;          // "地形の新規入力"
inline constexpr int ID_NEW_STRATUM_LINE = 32860;     // "地層線の新規入力"
inline constexpr int ID_NEW_WATER_LEVEL = 32864;      // "水位の新規入力"
inline constexpr int ID_NEW_SLIP_SURFACE = 32862;     // "すべり面の新規入力"
inline constexpr int ID_NEW_LOAD = 32863;             // "荷重の新規入力"
inline constexpr int ID_STRATUM_RECOGNITION = 32838;  // "地層の認識"
inline constexpr int ID_UNDO_STRATUM_RECOGNITION = 33016;  // "地層の認識を戻す"
inline constexpr int ID_EDIT_STRATUM_COORDINATES = 33015;  // "地層の座標編集"
inline constexpr int ID_NEW_CENTRE_RANGE = 32870;          // "円弧中心範囲の設定..."
inline constexpr int ID_NEW_PASS_LINE = 33051;             // "円弧通過線の設定..."
inline constexpr int ID_NEW_NOT_PASS_LINE = 32872;         // "円弧不通過線の設定..."
inline constexpr int ID_NOT_PASS_STRATUM = 32873;          // "円弧不通過層の編集..."

// --- Points of the editable shape: input/point_command_ids.h -----------

// --- Workspace tree --------------------------------------------------------
inline constexpr int ID_TOGGLE_SHOW = 32883;   // "表示"
inline constexpr int ID_DELETE_SHAPE = 32852;  // "削除"

// --- Case ------------------------------------------------------------------
inline constexpr int ID_CHANGE_CASE_ENTRY = 32963;  // "ケース登録変更"
inline constexpr int ID_DELETE_CASE = 33006;        // "ケース削除"
inline constexpr int ID_SCREEN_PRINT = 33017;       // "画面印刷..."
inline constexpr int ID_SECTION_PICTURE = 33053;    // "イメージ ウィンドウ"
inline constexpr int ID_SHOW_INPUT_SCREEN = 33020;  // sent by the program: activate the input screen

// --- Calculations ----------------------------------------------------------
inline constexpr int ID_CALC_SPECIFIED = 32957;     // "指定すべり計算"
inline constexpr int ID_CALC_REPEATED_ARC = 32913;  // "繰り返し円弧計算"
inline constexpr int ID_CALC_ARC_REVERSE = 33034;   // "繰り返し円弧によるCφ逆算"
inline constexpr int ID_CALC_TANSUI_ARC = 33037;    // "湛水斜面計算（繰り返し円弧）"
inline constexpr int ID_CALC_WEAK_SOIL = 33048;     // "軟弱地盤における盛土亀裂"

// --- Automatic calculations (countermeasures) ------------------------------
inline constexpr int ID_SOIL_REMOVAL = 32934;           // "排土工計算"
inline constexpr int ID_COUNTERWEIGHT_FILL = 32935;     // "押さえ盛土工計算"
inline constexpr int ID_ROAD_CUT_FILL = 32936;          // "道路切盛土工計算"
inline constexpr int ID_GROUNDWATER_LEVEL = 32937;      // "地下水位計算"
inline constexpr int ID_UPLIFT = 32938;                 // "はね上げ計算"
inline constexpr int ID_TANSUI_SPECIFIED_SLIP = 32962;  // "湛水斜面計算(指定すべり）"
inline constexpr int ID_GROUNDWATER_OBSERVED = 33055;   // "地下水位計算（TORVEL連動）"

// --- Construction-stage checks ---------------------------------------------
inline constexpr int ID_CUT_STAGE_CHECK = 33042;         // "切土施工中の安定度照査"
inline constexpr int ID_FILL_STAGE_CHECK = 33043;        // "盛土施工中の安定度照査"
inline constexpr int ID_ANCHOR_STAGE_CHECK = 33044;      // "アンカー施工時の安定度照査"
inline constexpr int ID_CUT_ANCHOR_STAGE_CHECK = 33047;  // "切土 + アンカー施工時の安定度照査"

// --- Pile range ------------------------------------------------------------
inline constexpr int ID_PILE_RANGE_RESISTANCE = 32972;  // "有効抵抗力による杭範囲特定"
inline constexpr int ID_PILE_RANGE_UPLIFT = 32973;  // "杭はね上げ、杭下方すべりによる杭範囲特定"

// --- Embankment work -------------------------------------------------------
inline constexpr int ID_CHECK_SHEET = 33061;           // "盛土工検討チェックリスト"
inline constexpr int ID_NEWMARK = 33060;               // "ニューマーク法計算"
inline constexpr int ID_SEEPAGE = 33066;               // "浸透流解析（オプション）"
inline constexpr int ID_SIMPLE_SEEPAGE = 33069;        // "浸透流の簡易設定法(オプション)"
inline constexpr int ID_DEFORMATION_ANALYSIS = 33067;  // "変形解析（オプション）"

// --- Settings --------------------------------------------------------------
inline constexpr int ID_SITE_SETTINGS = 32866;             // "現場の設定(&F)..."
inline constexpr int ID_GRID_SETTINGS = 32865;             // "グリッドの設定(&D)"
inline constexpr int ID_STRATUM_SETTINGS = 32896;          // "地層の設定(&S)..."
inline constexpr int ID_SOIL_CONSTANTS = 33001;            // "土質定数の設定(&N)..."
inline constexpr int ID_RESERVED_STRENGTHS = 32991;        // "指定強度(&R)..."
inline constexpr int ID_CHANGE_UNITS = 32982;              // "単位系と精度(&U)..."
inline constexpr int ID_SLICE_WIDTH = 32990;               // "スライス最大幅(&W)..."
inline constexpr int ID_CALC_CONDITIONS = 32992;           // "計算条件(&C)..."
inline constexpr int ID_SLIDE_STRETCH = 33011;             // "すべり面の延長方法(&S)..."
inline constexpr int ID_FRAME_SECTION = 33030;             // "標準枠断面"
inline constexpr int ID_FRAME_UNIT_WEIGHT = 33031;         // "のり枠の単位体積重量"
inline constexpr int ID_FILL_UNIT_WEIGHT = 33033;          // "中詰材の単位体積重量"
inline constexpr int ID_ANCHOR_STANDARD_SETTINGS = 33045;  // "アンカー工の標準設定"

// --- Help ------------------------------------------------------------------
inline constexpr int ID_HELP_MANUAL = 33039;     // "Quenvale ヘルプ"
inline constexpr int ID_SUPPORT_PAGE = 33025;    // "サポート情報ページ"
inline constexpr int ID_TECH_INFO_PAGE = 33026;  // "技術情報ページ"

// --- Bars, panes and status-bar indicators ---------------------------------
inline constexpr int IDW_TOOLBAR_FILE = 0xE800;         // "ﾌｧｲﾙ"
inline constexpr int IDW_TOOLBAR_VIEW = 0xE804;         // "表示"
inline constexpr int IDW_TOOLBAR_MAKE = 0xE805;         // "作成"
inline constexpr int IDW_TOOLBAR_CALC = 0xE806;         // "計算"
inline constexpr int IDW_TOOLBAR_AUTO_CALC = 0xE807;    // "自動計算"
inline constexpr int IDW_TOOLBAR_STAGE_CHECK = 0xE808;  // "施工時照査"
inline constexpr int IDW_TOOLBAR_PILE_RANGE = 0xE809;   // "杭範囲"
inline constexpr int IDW_TOOLBAR_EMBANKMENT = 0xE80A;   // "盛土工計算"
inline constexpr int IDW_STATUS_BAR = 0xE801;
inline constexpr int IDW_INPUT_WINDOW = 0xE703;  // docking pane "入力データ"
inline constexpr int IDW_WORKSPACE = 0xE704;     // docking pane "ケース構成要素"

inline constexpr int ID_INDICATOR_CAPS = 59137;   // "CAP"
inline constexpr int ID_INDICATOR_NUM = 59138;    // "NUM"
inline constexpr int ID_INDICATOR_SCRL = 59139;   // "SCRL"
inline constexpr int ID_INDICATOR_KANA = 59142;   // "ｶﾅ"
inline constexpr int ID_INDICATOR_COORD = 59144;  // "(X , Y) = (0.000 , 0.000)"
inline constexpr int ID_INDICATOR_CASE = 59145;   // "入力画面"

// --- Resource numbers that other code names ---------------------------------
inline constexpr int IDR_MAINFRAME = 128;  // frame menu and accelerators (no case window open)
inline constexpr int IDR_CASETYPE = 130;   // menu while a case window is open
inline constexpr int IDR_TOOLBAR_NORMAL = 154;
inline constexpr int IDR_TOOLBAR_LARGE = 155;
inline constexpr int IDD_BAR_STYLE = 158;    // "スタイル変更ダイアログ"
inline constexpr int IDD_SLOPE_INPUT = 159;  // slope-face bar

}  // namespace qv
