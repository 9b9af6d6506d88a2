// Dialog sizes and places (see dialog_place.h).
#include "lib/base/ui/dialog_place.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

namespace qv {

namespace {

PlaceMemory& Memory() {
  static PlaceMemory m;
  return m;
}
std::function<wxWindow*()>& SectionFinder() {
  static std::function<wxWindow*()> f;
  return f;
}
wxRect& TestArea() {
  static wxRect r;
  return r;
}
// Windows already placed, and those that open beside the section; a
// window leaves both when it is destroyed.
std::set<const wxWindow*>& Placed() {
  static std::set<const wxWindow*> s;
  return s;
}
std::set<const wxWindow*>& Beside() {
  static std::set<const wxWindow*> s;
  return s;
}

void ForgetOnDestroy(wxWindow* w) {
  w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == w) {
      Placed().erase(w);
      Beside().erase(w);
    }
    e.Skip();
  });
}

bool ReadRect(const std::string& key, wxRect* r) {
  if (!Memory().read || key.empty()) return false;
  const std::string text = Memory().read(key);
  int x = 0, y = 0, w = 0, h = 0;
  if (std::sscanf(text.c_str(), "%d %d %d %d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) return false;
  *r = wxRect(x, y, w, h);
  return true;
}

void WriteRect(const std::string& key, const wxRect& r) {
  if (!Memory().write || key.empty() || r.width <= 0 || r.height <= 0) return;
  char text[64];
  std::snprintf(text, sizeof text, "%d %d %d %d", r.x, r.y, r.width, r.height);
  Memory().write(key, text);
}

// The point that keeps a window of `size` inside `area` (its top-left
// corner first when it is larger).
// The most a window manager's frame adds to a window's height.
constexpr int kFrameAllowance = 32;

wxPoint Inside(wxPoint at, const wxSize& size, const wxRect& area) {
  at.x = std::max(area.x, std::min(at.x, area.x + area.width - size.x));
  at.y = std::max(area.y, std::min(at.y, area.y + area.height - size.y));
  return at;
}

class Placer : public wxModalDialogHook {
 public:
  Placer() { Register(); }
  ~Placer() override { Unregister(); }

 protected:
  int Enter(wxDialog* d) override {
    // The toolkit's own boxes (messages, files, folders) size and place
    // themselves; only the program's dialogs are placed.
    if (d->GetChildren().empty() || dynamic_cast<wxMessageDialogBase*>(d) ||
        dynamic_cast<wxFileDialogBase*>(d) || dynamic_cast<wxDirDialogBase*>(d))
      return wxID_NONE;
    PlaceWindow(d, PlaceKey(d), Beside().count(d) > 0);
    return wxID_NONE;
  }
  // Its place was remembered as it hid.
  void Exit(wxDialog*) override {}
};

std::unique_ptr<Placer>& ThePlacer() {
  static std::unique_ptr<Placer> p;
  return p;
}

}  // namespace

void SetPlaceMemory(PlaceMemory memory) { Memory() = std::move(memory); }

void SetSectionWindowFinder(std::function<wxWindow*()> finder) { SectionFinder() = std::move(finder); }

wxWindow* FindSectionWindow() { return SectionFinder() ? SectionFinder()() : nullptr; }

void SetWorkAreaForTests(const wxRect& area) { TestArea() = area; }

wxRect WorkArea(const wxWindow* w) {
  if (!TestArea().IsEmpty()) return TestArea();
  int i = w ? wxDisplay::GetFromWindow(w) : wxNOT_FOUND;
  if (i == wxNOT_FOUND) i = 0;
  if (static_cast<unsigned>(i) >= wxDisplay::GetCount()) return wxRect(0, 0, 1366, 768);
  return wxDisplay(static_cast<unsigned>(i)).GetClientArea();
}

void FitToArea(wxTopLevelWindow* w, const wxRect& area) {
  const wxSize least = w->GetMinSize();
  if ((least.x > area.width) || (least.y > area.height)) {
    // The maximum first: a minimum above it is refused.
    const wxSize most = w->GetMaxSize();
    if (most.x > 0 && most.x < std::min(least.x, area.width)) w->SetMaxSize(wxSize(wxDefaultCoord, most.y));
    if (most.y > 0 && most.y < std::min(least.y, area.height))
      w->SetMaxSize(wxSize(w->GetMaxSize().x, wxDefaultCoord));
    w->SetMinSize(wxSize(std::min(least.x, area.width), std::min(least.y, area.height)));
  }
  const wxSize size = w->GetSize();
  if (size.x > area.width || size.y > area.height)
    w->SetSize(std::min(size.x, area.width), std::min(size.y, area.height));
}

wxPoint PlaceBeside(const wxRect& section, const wxSize& size, const wxRect& area) {
  const int top = section.y;
  const int right = section.x + section.width;
  const int areaRight = area.x + area.width;
  wxPoint at;
  if (right + size.x <= areaRight) at = wxPoint(right, top);
  else if (section.x - size.x >= area.x) at = wxPoint(section.x - size.x, top);
  else at = wxPoint(areaRight - right >= section.x - area.x ? areaRight - size.x : area.x, top);
  return Inside(at, size, area);
}

void OpenBesideSection(wxTopLevelWindow* w) {
  if (!w || Beside().count(w)) return;
  Beside().insert(w);
  if (!Placed().count(w)) ForgetOnDestroy(w);
}

std::string PlaceKey(const wxTopLevelWindow* w) {
  const char* mangled = typeid(*w).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string key = status == 0 && plain ? plain : mangled;
  std::free(plain);
  // One class shows many captions (the studies' dialog); the caption as a
  // hash keeps the key plain ASCII for the settings file.
  const std::string title = w->GetTitle().utf8_string();
  std::uint32_t h = 2166136261u;
  for (unsigned char c : title) h = (h ^ c) * 16777619u;
  char hex[16];
  std::snprintf(hex, sizeof hex, "_%08x", h);
  for (char& c : key)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return key + hex;
}

void PlaceWindow(wxTopLevelWindow* w, const std::string& key, bool besideSection) {
  if (!w || Placed().count(w)) return;
  if (!Beside().count(w)) ForgetOnDestroy(w);
  Placed().insert(w);
  const wxWindow* parent = w->GetParent();
  const wxRect area = WorkArea(parent ? parent : w);
  wxRect stored;
  const bool remembered = ReadRect(key, &stored);
  // A window not shown yet has no window-manager frame (its title bar) in
  // its size; the frame is added once it shows, and the window must still
  // fit the screen then.  A remembered place was taken with the frame.
  wxRect framed = area;
  if (!remembered && !w->IsShown()) framed.height = std::max(area.height / 2, area.height - kFrameAllowance);
  FitToArea(w, framed);
  if (remembered) {
    wxSize size = w->GetSize();
    if (w->HasFlag(wxRESIZE_BORDER)) {
      const wxSize least = w->GetMinSize();
      size = wxSize(std::min(std::max(stored.width, least.x), area.width),
                    std::min(std::max(stored.height, least.y), area.height));
      w->SetSize(size);
    }
    w->Move(Inside(stored.GetPosition(), size, area));
  } else if (wxWindow* section = besideSection ? FindSectionWindow() : nullptr;
             section && section->IsShownOnScreen()) {
    w->Move(PlaceBeside(section->GetScreenRect(), w->GetSize(), framed));
  } else {
    // Where a dialog opens by default: over the middle of its parent (of
    // the screen without one), but on the screen.
    w->CentreOnParent();
    w->Move(Inside(w->GetPosition(), w->GetSize(), framed));
  }
  // From now on every change while it is shown, and its place when it
  // hides, is remembered.
  auto remember = [w, key](wxEvent& e) {
    if (w->IsShown() && !w->IsIconized() && !w->IsMaximized()) WriteRect(key, w->GetRect());
    e.Skip();
  };
  w->Bind(wxEVT_SIZE, remember);
  w->Bind(wxEVT_MOVE, remember);
  w->Bind(wxEVT_SHOW, [w, key](wxShowEvent& e) {
    if (!e.IsShown() && !w->IsIconized() && !w->IsMaximized()) WriteRect(key, w->GetRect());
    e.Skip();
  });
}

void GrowWithWindow(wxTopLevelWindow* w, wxWindow* results, std::vector<wxWindow*> frames) {
  const wxSize client = w->GetClientSize();
  const wxRect first = results->GetRect();
  struct Follower {
    wxWindow* window;
    wxRect at;
    int moveX, moveY, growX, growY;  // 1 where it follows the change
  };
  std::vector<Follower> followers;
  for (wxWindow* c : w->GetChildren()) {
    if (c == results || c->IsTopLevel()) continue;
    const wxRect r = c->GetRect();
    if (std::find(frames.begin(), frames.end(), c) != frames.end()) {
      followers.push_back({c, r, 0, 0, 1, 1});
      continue;
    }
    // Below the results it moves down, to their right (not wholly above
    // them) it moves right; both for the corner below and to the right.
    const int moveX = r.x >= first.GetRight() && r.GetBottom() > first.y ? 1 : 0;
    const int moveY = r.y >= first.GetBottom() ? 1 : 0;
    if (moveX || moveY) followers.push_back({c, r, moveX, moveY, 0, 0});
  }
  const int room = std::max(0, first.height - 6 * results->GetCharHeight() - 8);
  const wxSize size = w->GetSize();
  // No narrower than it was laid out (its controls stand at fixed places);
  // lower down to five rows of results.
  w->SetMinSize(wxSize(size.x, size.y - room));
  w->Bind(wxEVT_SIZE, [w, results, client, first, followers](wxSizeEvent& e) {
    const wxSize now = w->GetClientSize();
    const int dx = std::max(0, now.x - client.x), dy = now.y - client.y;
    results->SetSize(first.x, first.y, first.width + dx, std::max(60, first.height + dy));
    results->Refresh();
    for (const Follower& f : followers)
      f.window->SetSize(f.at.x + f.moveX * dx, f.at.y + f.moveY * dy, f.at.width + f.growX * dx,
                        f.at.height + f.growY * dy);
    e.Skip();
  });
}

bool InstallDialogPlacer() {
  if (ThePlacer()) return false;
  ThePlacer() = std::make_unique<Placer>();
  return true;
}

void RemoveDialogPlacer() { ThePlacer().reset(); }

}  // namespace qv
