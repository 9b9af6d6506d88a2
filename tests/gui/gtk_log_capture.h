#pragma once
// The warnings and criticals GTK and GLib write to stderr, recorded while
// a GtkLogCapture lives, so a test can say that a window showed without
// complaints.  InstallGtkLogWriter puts the recording writer in place once
// for the test binary (GLib takes one writer per process); every message
// still goes on to stderr as before.

#include <string>
#include <vector>

namespace qvtest {

void InstallGtkLogWriter();

class GtkLogCapture {
 public:
  GtkLogCapture();
  ~GtkLogCapture();
  GtkLogCapture(const GtkLogCapture&) = delete;
  GtkLogCapture& operator=(const GtkLogCapture&) = delete;
  // "domain: message" of each warning, critical or error since construction.
  std::vector<std::string> Messages() const;
};

}  // namespace qvtest
