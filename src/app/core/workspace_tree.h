#pragma once
// The item store behind the two workspace trees: a tree of items with a
// name, a status text (the second column), a normal and a selected image,
// a check-box state image and an overlay.  No wx here: the tree logic is
// run and tested on this store, and the workspace pane's tree control only
// draws it and reports the user's clicks.
//
// Items carry no data of the model: the trees recompute a shape's kind and
// index from the item's parent and its position among its siblings.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// An item handle; kNoItem is "no item".  Handles stay valid until
// DeleteAllItems.
using WsItem = int;
inline constexpr WsItem kNoItem = -1;

// State images: 0 none, 1 the empty check box, 2 the ticked check box.
inline constexpr int kStateNone = 0;
inline constexpr int kStateUnchecked = 1;
inline constexpr int kStateChecked = 2;

// The state-image bits of a tree item as the trees read them (the image
// number in the top four bits of the low word), and their conversions.
// Any value other than 0, 0x1000, 0x2000, 0x3000 maps to -1.
int StateImageIndex(std::uint32_t bits);
// As StateImageIndex with 1 and 2 swapped: the state after a toggle.
int ToggledStateImageIndex(std::uint32_t bits);
inline std::uint32_t StateImageBits(int index) { return static_cast<std::uint32_t>(index) << 12; }

// Where a point lies on a tree row.
enum class WsHit {
  Nowhere,    // below the last row
  Indent,     // left of the row's button
  Button,     // the expand/collapse button
  StateIcon,  // the check box
  Icon,       // the item's image
  Label,      // the name
  Right,      // right of the name
};

struct WsTreeItem {
  WsItem parent = kNoItem;
  std::vector<WsItem> children;
  std::string text;    // first column
  std::string status;  // second column
  int image = -1;
  int selectedImage = -1;
  int stateImage = kStateNone;
  int overlay = 0;  // 0 none
  bool expanded = false;
  std::intptr_t data = 0;
};

class WsTree {
 public:
  // Called after every change (the control redraws).
  void SetChangeListener(std::function<void()> f) { m_onChange = std::move(f); }

  // Holds the change notice while the tree is rebuilt item by item: the
  // listener hears once at the end, so the control lays out once and not
  // after each of thousands of items (each layout measures every row).
  class UpdateBatch {
   public:
    explicit UpdateBatch(WsTree& t) : m_t(t) { ++m_t.m_updating; }
    ~UpdateBatch() {
      if (--m_t.m_updating == 0 && m_t.m_pending) {
        m_t.m_pending = false;
        m_t.Changed();
      }
    }
    UpdateBatch(const UpdateBatch&) = delete;
    UpdateBatch& operator=(const UpdateBatch&) = delete;

   private:
    WsTree& m_t;
  };

  void DeleteAllItems();
  // Appends an item as the last child of parent (kNoItem: a top-level item).
  WsItem InsertItem(WsItem parent, const std::string& text, int image, int selectedImage,
                    int stateImage = kStateNone);

  bool IsValid(WsItem item) const { return item >= 0 && item < static_cast<int>(m_items.size()); }
  // The item's record; the item must be valid.
  const WsTreeItem& Item(WsItem item) const { return m_items[static_cast<size_t>(item)]; }
  const std::vector<WsItem>& RootItems() const { return m_roots; }
  int GetCount() const { return static_cast<int>(m_items.size()); }

  WsItem GetParent(WsItem item) const;
  WsItem GetChild(WsItem item) const;  // first child, or kNoItem
  WsItem GetNextSibling(WsItem item) const;
  // Number of previous siblings (top-level items count the top-level items
  // before them); -1 for an invalid item.
  int GetSiblingIndex(WsItem item) const;
  const std::vector<WsItem>& Siblings(WsItem item) const;

  void SetText(WsItem item, const std::string& text);
  std::string GetText(WsItem item) const;
  void SetStatusText(WsItem item, const std::string& text);
  std::string GetStatusText(WsItem item) const;
  void SetImages(WsItem item, int image, int selectedImage);
  int GetImage(WsItem item) const;
  void SetStateImage(WsItem item, int state);
  int GetStateImage(WsItem item) const;
  void SetOverlay(WsItem item, int overlay);
  int GetOverlay(WsItem item) const;
  void SetData(WsItem item, std::intptr_t data);

  void Expand(WsItem item, bool expand);
  bool IsExpanded(WsItem item) const;
  // kNoItem clears the selection.
  void Select(WsItem item);
  WsItem GetSelection() const { return m_selection; }

  // The rows a tree shows: items whose ancestors are all expanded, in
  // display order, with their depth (0 for top-level items).
  struct Row {
    WsItem item;
    int depth;
  };
  std::vector<Row> VisibleRows() const;

 private:
  WsTreeItem* Get(WsItem item) { return IsValid(item) ? &m_items[static_cast<size_t>(item)] : nullptr; }
  void Changed() {
    if (m_updating > 0) {
      m_pending = true;
    } else if (m_onChange) {
      m_onChange();
    }
  }
  void AddRows(const std::vector<WsItem>& items, int depth, std::vector<Row>& out) const;

  std::vector<WsTreeItem> m_items;
  std::vector<WsItem> m_roots;
  WsItem m_selection = kNoItem;
  std::function<void()> m_onChange;
  int m_updating = 0;      // open UpdateBatch scopes
  bool m_pending = false;  // a change heard inside them
};

}  // namespace qv
