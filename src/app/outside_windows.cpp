// Top-level window titles of the X11 desktop.
#include "app/outside_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace qv {

namespace {

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

// A window property of the type, as bytes (format 8) or 32-bit items.
std::vector<unsigned long> Property(Display* d, Window w, Atom prop, Atom type, int* format) {
  std::vector<unsigned long> out;
  Atom actual = 0;
  int fmt = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 16384 bytes of text or 4096 window ids are read.
  // AnyPropertyType or the exact type decides whether data comes back.
  if (XGetWindowProperty(d, w, prop, 0, 4096, False, type, &actual, &fmt, &items, &after, &data) != Success) {
    return out;
  }
  // A type of 0 means that the window lacks the property; *format then keeps the caller's value.
  if (data && actual != 0) {
    *format = fmt;
    for (unsigned long i = 0; i < items; ++i) {
      // Xlib delivers format 32 items as C longs, 8 bytes wide on 64-bit Linux, so they are read
      // as unsigned long and not as 32-bit integers.
      if (fmt == 8) out.push_back(data[i]);
      else if (fmt == 32) out.push_back(reinterpret_cast<unsigned long*>(data)[i]);
    }
  }
  if (data) XFree(data);
  return out;
}

std::string Title(Display* d, Window w) {
  int fmt = 0;
  // The EWMH title is preferred, and WM_NAME is asked when it is absent or empty.
  for (Atom prop : {XInternAtom(d, "_NET_WM_NAME", False), static_cast<Atom>(XA_WM_NAME)}) {
    const std::vector<unsigned long> bytes = Property(d, w, prop, AnyPropertyType, &fmt);
    if (fmt == 8 && !bytes.empty()) return std::string(bytes.begin(), bytes.end());
  }
  return std::string();
}

// Silences the error of a window that closes while it is being asked.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool IsExistSpecificWindow(const std::string& text) {
  const char* name = std::getenv("DISPLAY");
  // An empty text would be found in every title, so it is turned away here.
  if (!name || !*name || text.empty()) return false;
  std::unique_ptr<Display, DisplayCloser> d(XOpenDisplay(name));
  if (!d) return false;
  // The Xlib error handler belongs to the whole process, so the previous one is kept and put back
  // at the end.
  auto* previous = XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(d.get());
  int fmt = 0;
  std::vector<unsigned long> clients =
      Property(d.get(), root, XInternAtom(d.get(), "_NET_CLIENT_LIST", False), XA_WINDOW, &fmt);
  if (clients.empty()) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d.get(), root, &r, &parent, &children, &n) && children) {
      clients.assign(children, children + n);
      XFree(children);
    }
  }
  bool found = false;
  for (unsigned long w : clients) {
    if (Title(d.get(), static_cast<Window>(w)).find(text) != std::string::npos) {
      found = true;
      break;
    }
  }
  // Waits for the server's outstanding errors while IgnoreErrors is still installed; after the
  // restore they would reach the previous handler.
  XSync(d.get(), False);
  XSetErrorHandler(previous);
  return found;
}

}  // namespace qv
