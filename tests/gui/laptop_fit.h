#pragma once
// A laptop's 1366 x 768 screen for the dialog tests: its work area, and the
// checks that a dialog fits it with its results in view.
#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <string>

#include "lib/base/ui/dialog_place.h"

namespace qvtest {

// A 1366 x 768 screen less a 28-pixel panel at the top.
inline const wxRect kLaptop(0, 28, 1366, 740);

// How far a window manager may shift a window by its frame's border.
inline constexpr int kBorder = 4;

// The work area of the laptop while it lives.
struct LaptopScreen {
  LaptopScreen() { qv::SetWorkAreaForTests(kLaptop); }
  ~LaptopScreen() { qv::SetWorkAreaForTests(wxRect()); }
};

// Where `w` stands in `top`'s client area.
inline wxRect RectIn(const wxWindow* w, const wxWindow* top) {
  wxRect r(wxPoint(0, 0), w->GetSize());
  for (const wxWindow* p = w; p && p != top; p = p->GetParent()) {
    r.Offset(p->GetPosition());
    if (p->GetParent() && p->GetParent() != top) r.Offset(p->GetParent()->GetClientAreaOrigin());
  }
  return r;
}

// The dialog fits the laptop's work area, and `result` (null: a dialog
// without results) lies inside its client area with room for a heading
// and five rows.
inline void ExpectFits(wxTopLevelWindow* dlg, wxWindow* result, const std::string& name) {
  dlg->Layout();
  const wxSize size = dlg->GetSize();
  EXPECT_LE(size.x, kLaptop.width) << name;
  EXPECT_LE(size.y, kLaptop.height) << name;
  EXPECT_LE(dlg->GetMinSize().y, kLaptop.height) << name;
  // (A window manager may shift a frame by its border.  The test display's
  // window manager knows no panel: it may move a window up into the
  // panel's strip, but not off the laptop's screen.)
  const wxRect screen(0, 0, kLaptop.GetRight() + 1, kLaptop.GetBottom() + 1);
  const wxRect allowed = dlg->GetRect().y < kLaptop.y ? screen : kLaptop;
  EXPECT_TRUE(wxRect(allowed).Inflate(kBorder).Contains(dlg->GetRect()))
      << name << " at " << dlg->GetPosition().x << "," << dlg->GetPosition().y << " size " << size.x << "x"
      << size.y;
  if (!result) return;
  const wxRect r = RectIn(result, dlg);
  const wxSize client = dlg->GetClientSize();
  EXPECT_GE(r.height, 6 * result->GetCharHeight()) << name << ": its results are " << r.height << " high";
  EXPECT_GE(r.width, 300) << name;
  EXPECT_LE(r.GetBottom(), client.y) << name << ": its results run below the window";
  EXPECT_LE(r.GetRight(), client.x) << name << ": its results run past the window";
}

// `list` shows at least `rows` whole rows.
inline void ExpectRowsInView(wxListCtrl* list, int rows, const std::string& name) {
  EXPECT_GE(list->GetCountPerPage(), rows)
      << name << ": its list shows " << list->GetCountPerPage() << " rows";
}

// Every control shown in `top` lies whole inside its client area, `w`
// at least `height` high.
inline void ExpectInView(wxWindow* w, const wxTopLevelWindow* top, int height, const std::string& name) {
  const wxRect r = RectIn(w, top);
  EXPECT_GE(r.height, height) << name;
  EXPECT_TRUE(wxRect(top->GetClientSize()).Contains(r))
      << name << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height << " in "
      << top->GetClientSize().x << "x" << top->GetClientSize().y;
}
inline void ExpectAllControlsInView(const wxWindow* parent, const wxTopLevelWindow* top,
                                    const std::string& name) {
  for (wxWindow* c : parent->GetChildren()) {
    if (c->IsTopLevel() || !c->IsShown()) continue;
    ExpectInView(c, top, 0, name + ": \"" + c->GetLabel().utf8_string() + "\"");
    ExpectAllControlsInView(c, top, name);
  }
}

// Every column of the list is in view without widening the window.
inline void ExpectAllColumns(wxListCtrl* list, const std::string& name) {
  int total = 0;
  for (int c = 0; c < list->GetColumnCount(); ++c) total += list->GetColumnWidth(c);
  EXPECT_LE(total, list->GetClientSize().x) << name << ": columns past the list's right edge";
}

// The build folder's screenshots/name.png (the folder made), as the
// screenshot helpers take it.
inline std::string Shot(const std::string& name) {
  std::filesystem::create_directories(std::filesystem::path(QV_BINARY_DIR) / "screenshots");
  return "screenshots/" + name + ".png";
}

}  // namespace qvtest
