// The input-data window: which page shows which shape.

#include "input/input_wnd_logic.h"

#include <algorithm>

#include "lib/sitemodel/condition_list.h"

namespace qv {

// Keeps the input pages, the site's editable shape and the cursor row in step. Pages are stored by
// kind, while the tabs have an order of their own in which kinds 2 and 3 trade places: kind 2 sits
// on tab 3. SelectShape shows the shape the site already has editable, whereas OnTabChanged first
// makes the page's remembered shape editable. Both go through RefreshEnabled, which decides
// whether the page accepts input.
int TabFromKind(int kind) {
  switch (kind) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    case 4: return 4;
    default: return -1;
  }
}

int KindFromTab(int tab) {
  // The swap is its own inverse.
  return tab >= 0 && tab < kInputPageCount ? TabFromKind(tab) : -1;
}

void InputWndLogic::SetPage(int kind, InputPageLogic* page) {
  if (kind >= 0 && kind < kInputPageCount) pages_[static_cast<std::size_t>(kind)] = page;
}

InputPageLogic* InputWndLogic::Page(int kind) const {
  return kind >= 0 && kind < kInputPageCount ? pages_[static_cast<std::size_t>(kind)] : nullptr;
}

void InputWndLogic::RefreshEnabled(int kind) {
  InputPageLogic* page = Page(kind);
  if (!page) return;
  const CConditionList* site = host_.Site();
  // Decided afresh every time: a page greyed because its kind had no shape
  // left comes back as soon as a shape of the kind exists again.
  const bool enable = inputEnabled_ && host_.Case() == ActiveCaseState::InputScreen && site &&
                      site->GetEditableShape(kind) != nullptr;
  if (enable != page->IsInputEnabled()) page->EnableInput(enable);
}

// index does not choose the shape, so the caller must have made it editable beforehand. On a point
// page -1 sends the cursor back to row 1, and other values keep its row as far as the shape
// reaches. A result of -1 means no page or no shape, and activeTab_ is then unchanged.
int InputWndLogic::SelectShape(int kind, int index) {
  host_.HideSlopeBar();
  const int tab = TabFromKind(kind);
  InputPageLogic* page = Page(kind);
  if (tab < 0 || !page) return -1;
  CConditionList* site = host_.Site();
  RefreshEnabled(kind);
  const CShape* shape = site ? site->GetEditableShape(kind) : nullptr;
  if (kind <= 3) {
    if (index != -1) {
      if (!shape) {
        page->ReloadGrid(index);
        return -1;
      }
      const int n = shape->GetSize();
      if (page->CurrentRow() > n + 2) page->SetCurrentRow(n + 1);
    } else {
      page->SetCurrentRow(1);
    }
    // With 5 points the append row is 6: a cursor on row 7 passes the test above and is brought
    // back to 6 here, so the point id set next is 5.
    if (shape && page->CurrentRow() > shape->GetSize() + 1) page->SetCurrentRow(shape->GetSize() + 1);
    if (site) site->SetEditablePointId(page->CurrentRow() - 1);
  } else if (index == -1 && site) {
    site->SetEditablePointId(0);
  }
  if (!shape) {
    page->ReloadGrid(index);
    return -1;
  }
  // The page remembers the index actually shown, so that a later tab change
  // makes this same shape editable again.
  const int shown = site->GetEditableIndex(kind);
  page->SetShapeName(shape->GetName(), kind, shown);
  page->ReloadGrid(shown);
  activeTab_ = tab;
  return tab;
}

void InputWndLogic::OnTabChanged(int tab) {
  // The edit is committed before SetEditable below, so the typed value is applied before the site
  // changes its editable shape.
  if (InputPageLogic* left = ActivePage(); left && left->IsPointPage() && tab != activeTab_)
    left->CommitEdit();
  const int kind = KindFromTab(tab);
  activeTab_ = tab;
  InputPageLogic* page = Page(kind);
  if (kind < 0 || !page) {
    lastKind_ = lastIndex_ = -1;
    return;
  }
  host_.HideSlopeBar();
  CConditionList* site = host_.Site();
  int index = page->ShapeIndex();
  if (site) {
    site->SetEditable(kind, index);
    index = site->GetEditableIndex(kind);
  }
  const CShape* shape = site ? site->GetEditableShape(kind) : nullptr;
  if (page->IsPointPage()) {
    lastKind_ = kind;
    lastIndex_ = index;
    if (shape) page->SetCurrentRow(std::clamp(page->CurrentRow(), 1, shape->GetSize() + 1));
    if (site) site->SetEditablePointId(page->CurrentRow() - 1);
    page->ReloadGrid(index);
    if (shape) page->SetShapeName(shape->GetName(), kind, index);
  } else {
    if (shape) page->SetShapeName(shape->GetName(), kind, index);
    page->ReloadGrid(index);
    lastKind_ = lastIndex_ = -1;
  }
  // Has to follow SetEditable, since the answer depends on the kind having an editable shape.
  RefreshEnabled(kind);
  host_.TabChanged(kind, index);
}

int InputWndLogic::AddPoint(const CDPoint& p) {
  InputPageLogic* page = ActivePage();
  return page ? page->AddPoint(p) : 0;
}

void InputWndLogic::EnableInput(bool enable) {
  // The request is remembered, so a page that stays grey now for lack of a shape can open at a
  // later RefreshEnabled.
  inputEnabled_ = enable;
  for (int k = 0; k < kInputPageCount; ++k) RefreshEnabled(k);
}

void InputWndLogic::RelayoutPages(int kind) {
  if (kind == -1) {
    for (int k = 0; k < kInputPageCount; ++k)
      if (InputPageLogic* p = Page(k)) p->Relayout();
    return;
  }
  if (InputPageLogic* p = Page(kind)) p->Relayout();
}

}  // namespace qv
