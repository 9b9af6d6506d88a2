#pragma once
// The page and save protocol of the check-sheet dialog, written against a
// small sheet interface so that it runs on fake sheets: which sheet is in
// view, which flow button is selected, when a sheet saves or reloads, and
// which help page goes with each page.
//
// Every edit that a sheet saves goes straight into the check-sheet data,
// so edits saved by a page switch, the editor or the output stay in force
// when the dialog is then closed with the close box; only the unsaved
// edits of the sheet in view are lost then.

#include <array>
#include <functional>
#include <string>

namespace qv::checksheet {

// What the dialog needs of a sheet.
class KentouSheet {
 public:
  virtual ~KentouSheet() = default;
  // Shows or hides the sheet (showing loads it, hiding saves it).
  virtual void ShowSheet(bool shown) = 0;
  // Saves or reloads the sheet without touching its question grid.
  virtual void SaveSheet() = 0;
  virtual void ReloadSheet() = 0;
  virtual int GetEditCategory() const = 0;
};

// The flow buttons' drawing rule: how far the caption's rectangle moves
// down, 10 pixels for a caption longer than 12 bytes in the file encoding
// (CP932: two bytes per full-width character, so a two-line caption), else
// 16 pixels.
int FowCaptionOffset(const std::string& caption);

class KentouDlgLogic {
 public:
  static constexpr int kPageCount = 6;
  static constexpr int kOutputButton = 6;
  static constexpr int kSitePage = 5;

  explicit KentouDlgLogic(const std::array<KentouSheet*, kPageCount>& sheets) : sheets_(sheets) {}

  // Hooks to the window (each may be left empty).
  std::function<void(int button, bool selected)> setButton;   // repaint a flow button
  std::function<void(const std::string& helpFile)> showHelp;  // "md6.htm", ...
  std::function<void()> runOutput;                            // the output dialog
  // The answer-list editor preset on the category (-1: none); true on OK.
  std::function<bool(int category)> runEditor;

  // Opens on the site page.
  void Init();
  // Shows page 0..5: the sheet in view saves itself first when another page
  // is asked for; the help page is shown again in any case.
  void SelectPage(int page);
  // "閉じる": the sheet in view saves itself (then the dialog ends with OK).
  void OnOK();
  // "出力": the sheet in view saves itself, then the output runs; the page
  // stays.
  void OnOutput();
  // "登録文字編集": save, run the editor on the sheet's category, reload
  // the sheet's lists after OK.
  void OnEditItems();

  int CurrentPage() const { return current_; }
  bool IsSelected(int button) const { return button >= 0 && button <= kOutputButton && selected_[button]; }
  static const char* HelpPage(int page);  // "" outside 0..5

 private:
  KentouSheet* Current() const {
    return current_ >= 0 && current_ < kPageCount ? sheets_[current_] : nullptr;
  }
  std::array<KentouSheet*, kPageCount> sheets_;
  std::array<bool, kOutputButton + 1> selected_{};
  int current_ = -1;
};

}  // namespace qv::checksheet
