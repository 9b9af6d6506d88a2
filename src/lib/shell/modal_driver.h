#pragma once
// Modal dialogs of the application run through DoModal, which shows the
// dialog, or, when a test has put a driver in place, lets the driver fill
// the fields and press the buttons instead.  Either way the result is
// qv::IDOK or qv::IDCANCEL.

#include <functional>
#include <utility>

namespace qv {

template <typename Dlg>
class ModalDriver {
 public:
  using Driver = std::function<int(Dlg&)>;
  static void Set(Driver d) { Slot() = std::move(d); }
  static bool IsSet() { return static_cast<bool>(Slot()); }
  static int Run(Dlg& dlg) { return Slot()(dlg); }

 private:
  static Driver& Slot() {
    static Driver d;
    return d;
  }
};

}  // namespace qv
