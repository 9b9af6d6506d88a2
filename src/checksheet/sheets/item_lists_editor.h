#pragma once
// The answer-list editor ("登録文字編集") without its window, and where the
// lists file "MoridokouHantei.ini" is read and written.
//
// The editor works on six texts, one per list, each entry followed by
// CR LF.  Only OK reaches the check-sheet data (the factory reset too), and
// OK refuses an entry that begins "[item": read back, it would be taken for
// a list header and shift or drop the lists after it.

#include <array>
#include <string>
#include <vector>

#include "lib/base/side_file_location.h"

class CMoridokouHantei;

namespace qv::checksheet {

// The lists file beside the program, or the user's copy (see
// SideFileLocation).
SideFileLocation ItemListsLocation(const std::filesystem::path& programDir,
                                   const std::filesystem::path& userDataDir);
// Reads the lists (factory entries when there is no file); a folder, device
// or unreadable file in its place gives the factory entries and a warning
// naming it.
void LoadItemLists(CMoridokouHantei& data, const SideFileLocation& where);
// Writes the lists; on failure tells the user which file could not be
// written and returns false.
bool SaveItemLists(const CMoridokouHantei& data, const SideFileLocation& where);

// The pieces of an editor text: split at CR LF; every piece followed by
// CR LF counts (the empty one too), the piece after the last CR LF only
// when it is not empty.
std::vector<std::string> SplitEditorText(const std::string& text);

class ItemListsEditor {
 public:
  ItemListsEditor(CMoridokouHantei* data, SideFileLocation where);

  // The category remembered for the whole run of the program (0 at start).
  static int RememberedCategory();
  // The opener's preset (a category of the sheet in view).
  static void SetCategory(int category);

  // Builds the six texts from the data's lists, on the remembered category.
  void Open();
  int Category() const { return category_; }
  // Selection change of the list names (0..5; others are ignored).
  void Select(int category);
  // The text of the selected list (shown in the edit) and its update when
  // the edit loses the focus.
  const std::string& Text() const { return texts_[static_cast<std::size_t>(category_)]; }
  void SetText(const std::string& text) { texts_[static_cast<std::size_t>(category_)] = text; }
  // "初期値に戻す": the selected list's text from the factory entries (the
  // data follow only on OK).
  void ResetSelected();
  // OK: checks every text, then stores the lists in the data and writes the
  // file.  False (with a message naming the list and line, and that list
  // selected) when an entry cannot be stored; the dialog stays open.
  bool TakeOK();

 private:
  CMoridokouHantei* data_;
  SideFileLocation where_;
  std::array<std::string, 6> texts_;
  int category_ = 0;
};

}  // namespace qv::checksheet
