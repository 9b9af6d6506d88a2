/*
 * Stores the items of a workspace tree in one growing vector whose positions serve as handles, and
 * links them by parent and child handles. The setters go through Get, so an invalid handle is
 * ignored; changes that show in a row end in Changed, which calls the listener or, inside an
 * UpdateBatch, only notes that something happened. Single items are not removed: DeleteAllItems
 * drops them together, and the handles then start again from 0.
 */
#include "app/core/workspace_tree.h"

namespace qv {

int StateImageIndex(std::uint32_t bits) {
  switch (bits) {
    case 0: return 0;
    case 0x1000: return 1;
    case 0x2000: return 2;
    case 0x3000: return 3;
    default: return -1;
  }
}

// 0 stays 0, so toggling an item without a check box does not give it one, and 3 has no partner to
// swap with.
int ToggledStateImageIndex(std::uint32_t bits) {
  switch (bits) {
    case 0: return 0;
    case 0x1000: return 2;
    case 0x2000: return 1;
    case 0x3000: return 3;
    default: return -1;
  }
}

// The next item inserted gets handle 0 again, so a handle kept from before may name another item
// and IsValid cannot tell.
void WsTree::DeleteAllItems() {
  m_items.clear();
  m_roots.clear();
  m_selection = kNoItem;
  Changed();
}

WsItem WsTree::InsertItem(WsItem parent, const std::string& text, int image, int selectedImage,
                          int stateImage) {
  WsTreeItem rec;
  // An invalid parent makes a top-level item; the same test below picks the list, so the parent
  // link and the child lists agree.
  rec.parent = IsValid(parent) ? parent : kNoItem;
  rec.text = text;
  rec.image = image;
  rec.selectedImage = selectedImage;
  rec.stateImage = stateImage;
  // Taken before push_back, when the size equals the index the record will get. The push may move
  // the records, so references from Item or Siblings do not survive an insertion.
  const WsItem id = static_cast<WsItem>(m_items.size());
  m_items.push_back(std::move(rec));
  if (IsValid(parent)) m_items[static_cast<size_t>(parent)].children.push_back(id);
  else m_roots.push_back(id);
  Changed();
  return id;
}

WsItem WsTree::GetParent(WsItem item) const { return IsValid(item) ? Item(item).parent : kNoItem; }

WsItem WsTree::GetChild(WsItem item) const {
  if (!IsValid(item) || Item(item).children.empty()) return kNoItem;
  return Item(item).children.front();
}

// An invalid handle also yields the top-level list, which is why GetSiblingIndex tests the handle
// first.
const std::vector<WsItem>& WsTree::Siblings(WsItem item) const {
  const WsItem parent = GetParent(item);
  return IsValid(parent) ? Item(parent).children : m_roots;
}

int WsTree::GetSiblingIndex(WsItem item) const {
  if (!IsValid(item)) return -1;
  const auto& sib = Siblings(item);
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i] == item) return static_cast<int>(i);
  return -1;
}

WsItem WsTree::GetNextSibling(WsItem item) const {
  const int i = GetSiblingIndex(item);
  if (i < 0) return kNoItem;
  const auto& sib = Siblings(item);
  return static_cast<size_t>(i + 1) < sib.size() ? sib[static_cast<size_t>(i + 1)] : kNoItem;
}

void WsTree::SetText(WsItem item, const std::string& text) {
  if (auto* p = Get(item)) {
    p->text = text;
    Changed();
  }
}
std::string WsTree::GetText(WsItem item) const { return IsValid(item) ? Item(item).text : std::string(); }

void WsTree::SetStatusText(WsItem item, const std::string& text) {
  if (auto* p = Get(item)) {
    p->status = text;
    Changed();
  }
}
std::string WsTree::GetStatusText(WsItem item) const {
  return IsValid(item) ? Item(item).status : std::string();
}

void WsTree::SetImages(WsItem item, int image, int selectedImage) {
  if (auto* p = Get(item)) {
    p->image = image;
    p->selectedImage = selectedImage;
    Changed();
  }
}
int WsTree::GetImage(WsItem item) const { return IsValid(item) ? Item(item).image : -1; }

void WsTree::SetStateImage(WsItem item, int state) {
  if (auto* p = Get(item)) {
    p->stateImage = state;
    Changed();
  }
}
int WsTree::GetStateImage(WsItem item) const { return IsValid(item) ? Item(item).stateImage : 0; }

void WsTree::SetOverlay(WsItem item, int overlay) {
  if (auto* p = Get(item)) {
    p->overlay = overlay;
    Changed();
  }
}
int WsTree::GetOverlay(WsItem item) const { return IsValid(item) ? Item(item).overlay : 0; }

// Does not notify the listener, unlike the other setters.
void WsTree::SetData(WsItem item, std::intptr_t data) {
  if (auto* p = Get(item)) p->data = data;
}

void WsTree::Expand(WsItem item, bool expand) {
  if (auto* p = Get(item)) {
    p->expanded = expand;
    // A collapsed branch cannot keep the selection out of sight.
    if (!expand) {
      // Starts at the selection's parent, so folding the selected item itself leaves it selected.
      for (WsItem s = GetParent(m_selection); s != kNoItem; s = GetParent(s))
        if (s == item) {
          m_selection = item;
          break;
        }
    }
    Changed();
  }
}
bool WsTree::IsExpanded(WsItem item) const { return IsValid(item) && Item(item).expanded; }

void WsTree::Select(WsItem item) {
  m_selection = IsValid(item) ? item : kNoItem;
  // The selected item is brought into view, as a tree control does.
  for (WsItem p = GetParent(m_selection); p != kNoItem; p = GetParent(p))
    m_items[static_cast<size_t>(p)].expanded = true;
  Changed();
}

// Goes depth first: an open A with a folded B and a leaf C gives A 0, B 1, C 1. Open items under B
// keep their flag and reappear when B is opened.
void WsTree::AddRows(const std::vector<WsItem>& items, int depth, std::vector<Row>& out) const {
  for (WsItem i : items) {
    out.push_back({i, depth});
    if (Item(i).expanded) AddRows(Item(i).children, depth + 1, out);
  }
}

std::vector<WsTree::Row> WsTree::VisibleRows() const {
  std::vector<Row> rows;
  AddRows(m_roots, 0, rows);
  return rows;
}

}  // namespace qv
