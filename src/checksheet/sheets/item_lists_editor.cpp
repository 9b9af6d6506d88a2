// The answer-list editor's logic and the lists file's place.
#include "checksheet/sheets/item_lists_editor.h"

#include "checksheet/moridokou_hantei.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"

namespace qv::checksheet {

namespace {
// The last chosen list, shared by all editors until the program ends. Select and SetCategory check
// the range before writing, so it can be used as an index.
int& Remembered() {
  static int category = 0;
  return category;
}

// Every entry gets a line end, the last one too, which SplitEditorText undoes: "a" and "b" become
// "a\r\nb\r\n" and come back as two entries.
std::string JoinEntries(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& e : entries) text += e + "\r\n";
  return text;
}
}  // namespace

SideFileLocation ItemListsLocation(const std::filesystem::path& programDir,
                                   const std::filesystem::path& userDataDir) {
  return {programDir, userDataDir, "MoridokouHantei.ini"};
}

void LoadItemLists(CMoridokouHantei& data, const SideFileLocation& where) {
  // A missing file gives no refusal, so a first start shows no warning. On a refusal the factory
  // entries are already set.
  const std::string refusal = data.LoadItemLists(where.ReadPath());
  if (!refusal.empty()) PromptWarning("登録文字のファイルを読み込めません。初期値を使用します。\n" + refusal);
}

// Tries the targets in order and stops at the first that can be written. The error names the first
// target, so the reason kept is the first one as well.
bool SaveItemLists(const CMoridokouHantei& data, const SideFileLocation& where) {
  const auto targets = where.WriteTargets(where.ReadPath(), false);
  std::string firstReason;
  for (const auto& path : targets) {
    // Declining to replace a read-only file keeps it; the edits stay in
    // force until the program ends.
    const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(path);
    if (!readOnly) return false;
    std::string reason;
    if (data.SaveItemLists(path, &reason, *readOnly)) return true;
    if (firstReason.empty()) firstReason = reason;
  }
  // Without a target there is no path to name, so the program's own file stands in.
  const std::string name = targets.empty() ? where.ProgramFile().string() : targets.front().string();
  PromptError("登録文字を「" + name + "」に保存できませんでした" +
              (firstReason.empty() ? std::string("。") : "（" + firstReason + "）。") + "\n" +
              "編集した登録文字は、このプログラムを終了するまで有効です。");
  return false;
}

// Only CR LF ends a piece; a lone LF stays inside it. "a\r\n\r\nb" gives "a", an empty entry and
// "b", while an empty text gives no entries.
std::vector<std::string> SplitEditorText(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) break;
    pieces.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  if (pos < text.size()) pieces.push_back(text.substr(pos));
  return pieces;
}

ItemListsEditor::ItemListsEditor(CMoridokouHantei* data, SideFileLocation where)
    : data_(data), where_(std::move(where)) {}

int ItemListsEditor::RememberedCategory() { return Remembered(); }

void ItemListsEditor::SetCategory(int category) {
  if (category >= 0 && category < CMoridokouHantei::kListCount) Remembered() = category;
}

// The editor works on texts of its own; the data keeps its lists until TakeOK.
void ItemListsEditor::Open() {
  for (int i = 0; i < CMoridokouHantei::kListCount; ++i)
    texts_[static_cast<std::size_t>(i)] = JoinEntries(data_->GetItemList(i));
  category_ = Remembered();
}

void ItemListsEditor::Select(int category) {
  if (category < 0 || category >= CMoridokouHantei::kListCount) return;
  category_ = category;
  Remembered() = category;
}

// Changes only the edited text, so leaving without OK keeps the registered entries.
void ItemListsEditor::ResetSelected() {
  texts_[static_cast<std::size_t>(category_)] = JoinEntries(CMoridokouHantei::GetDefaultItems(category_));
}

// All lists are checked before the first is assigned, so a refusal leaves the data untouched. It
// also selects the list with the refused line.
bool ItemListsEditor::TakeOK() {
  std::array<std::vector<std::string>, CMoridokouHantei::kListCount> lists;
  for (int i = 0; i < CMoridokouHantei::kListCount; ++i) {
    lists[static_cast<std::size_t>(i)] = SplitEditorText(texts_[static_cast<std::size_t>(i)]);
    const auto& entries = lists[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < entries.size(); ++k) {
      if (entries[k].compare(0, 5, "[item") != 0) continue;
      Select(i);
      PromptError("「" + CMoridokouHantei::GetItemListName(i) + "」の " + std::to_string(k + 1) + " 行目「" +
                  entries[k] + "」は登録できません。\n" +
                  "「[item」で始まる行は登録文字のファイルで見出しになります。");
      return false;
    }
  }
  for (int i = 0; i < CMoridokouHantei::kListCount; ++i)
    data_->GetItemList(i) = lists[static_cast<std::size_t>(i)];
  // A failed save does not hold back the OK: SaveItemLists reports write errors itself and the new
  // entries are already in force.
  SaveItemLists(*data_, where_);
  return true;
}

}  // namespace qv::checksheet
