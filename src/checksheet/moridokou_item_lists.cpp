// The registered answer lists of the check sheets and their text file.
//
// The file holds, for each list in order, its header line and one line per
// entry: Shift-JIS (CP932) text with CR LF line ends, nothing else.

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "checksheet/moridokou_hantei.h"
#include "lib/base/cp932.h"
#include "lib/base/outside_file.h"

namespace {

// One registered list. LoadItemLists compares the header with a whole line of the file and
// SaveItemLists writes it back, so changing one cuts existing files off from their list.
struct ListInfo {
  const char* name;
  const char* header;
  std::vector<std::string> factory;
};

// The position in this table is the list number the sheets use: 0 and 1 in the stability cells, 2
// for the deformation formula, 3 for pore pressure, 4 and 5 for the two seismic levels. A new
// order here would make those cells offer the wrong entries.
const std::array<ListInfo, CMoridokouHantei::kListCount>& Lists() {
  static const std::array<ListInfo, CMoridokouHantei::kListCount> lists{{
      {"安定計算式",
       "[item1:安定計算式]",
       {"修正Fellenius法", "Fellenius法", "簡易Bishop法", "簡易Janbu法", "SHIN-Janbu法"}},
      {"荷重の組合せ",
       "[item2:荷重の組合せ]",
       {"自重", "自重＋載荷重", "自重＋降雨の影響", "自重＋地震の影響"}},
      {"変形計算式", "[item3:変形計算式]", {"一次元圧密計算", "有限要素法解析"}},
      {"間隙水圧の推定法", "[item4:間隙水圧の推定法]", {"浸透流解析による推定", "図解法による推定"}},
      {"地震時計算式（レベル１）",
       "[item5:地震時計算式（レベル１）]",
       {"修正Fellenius法", "ニューマーク法", "動的弾塑性有限要素法解析", "静的自重変形解析法"}},
      {"地震時計算式（レベル２）",
       "[item6:地震時計算式（レベル２）]",
       {"ニューマーク法", "動的弾塑性有限要素法解析", "静的自重変形解析法"}},
  }};
  return lists;
}

bool ValidList(int list) { return list >= 0 && list < CMoridokouHantei::kListCount; }

}  // namespace

std::string CMoridokouHantei::GetItemListName(int list) {
  return ValidList(list) ? Lists()[static_cast<std::size_t>(list)].name : "";
}

std::vector<std::string> CMoridokouHantei::GetDefaultItems(int list) {
  return ValidList(list) ? Lists()[static_cast<std::size_t>(list)].factory : std::vector<std::string>();
}

// Passing -1 resets all lists; another number without a list changes nothing.
void CMoridokouHantei::SetDefaultItems(int list) {
  for (int i = 0; i < kListCount; ++i)
    if (list == -1 || list == i) m_itemLists[static_cast<std::size_t>(i)] = GetDefaultItems(i);
}

// An out-of-range number is clamped, so -1 gives list 0. The reference is to the stored list
// itself, and the editor assigns new entries through it.
std::vector<std::string>& CMoridokouHantei::GetItemList(int list) {
  return m_itemLists[static_cast<std::size_t>(std::clamp(list, 0, kListCount - 1))];
}

const std::vector<std::string>& CMoridokouHantei::GetItemList(int list) const {
  return m_itemLists[static_cast<std::size_t>(std::clamp(list, 0, kListCount - 1))];
}

std::filesystem::path CMoridokouHantei::GetIniPath(const std::filesystem::path& programFolder) {
  return programFolder / "MoridokouHantei.ini";
}

// Returns an empty text on success and also when the file is missing. Otherwise it returns the
// reason, with the factory entries already in force.
std::string CMoridokouHantei::LoadItemLists(const std::filesystem::path& path) {
  std::string bytes;
  try {
    bytes = qv::ReadOutsideFile(path, qv::kOutsideFileCapSmall);
  } catch (const qv::FileError& e) {
    SetDefaultItems(-1);
    // No file is the usual first start; a folder, a device or an unreadable
    // file in its place is told.
    if (qv::CheckOutsideFile(path, qv::kOutsideFileCapSmall) == qv::OutsideFileProblem::Missing) return {};
    return e.what();
  }
  const std::string text = qv::Cp932ToUtf8(bytes);
  // Cleared only once the read has succeeded. A list whose header is not in the file therefore
  // ends up empty, not with its factory entries.
  for (auto& l : m_itemLists) l.clear();
  int current = 0;  // lines before the first header belong to list 0
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // Without a final line end this goes one past the size, which ends the loop.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 5, "[item") == 0) {
      current = -1;  // an unknown header: its lines are skipped
      for (int i = 0; i < kListCount; ++i)
        if (line == Lists()[static_cast<std::size_t>(i)].header) current = i;
    } else if (current >= 0) {
      // Blank lines are kept as empty entries, and a repeated header adds to the same list.
      m_itemLists[static_cast<std::size_t>(current)].push_back(line);
    }
  }
  return {};
}

bool CMoridokouHantei::SaveItemLists(const std::filesystem::path& path, std::string* reason,
                                     qv::ReadOnlyFile readOnly) const {
  std::string text;
  for (int i = 0; i < kListCount; ++i) {
    text += Lists()[static_cast<std::size_t>(i)].header;
    text += "\r\n";
    for (const std::string& entry : m_itemLists[static_cast<std::size_t>(i)]) {
      // An entry starting with "[item" would come back as a header, so ItemListsEditor::TakeOK
      // refuses it beforehand.
      text += entry;
      text += "\r\n";
    }
  }
  try {
    qv::SafeSaveFile(path, qv::Utf8ToCp932(text), readOnly);
  } catch (const qv::SaveError& e) {
    if (reason) *reason = e.Reason();
    return false;
  }
  return true;
}
