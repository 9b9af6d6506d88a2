// The recording log writer of the GUI test binary (gtk_log_capture.h).
#include "gui/gtk_log_capture.h"

#include <glib.h>

#include <cstring>
#include <mutex>

namespace qvtest {
namespace {

// Guards the two variables below, since GLib may call the writer from any thread.
std::mutex g_mutex;
int g_captures = 0;
std::vector<std::string> g_messages;

// GLib marks a null-terminated value with a negative length; otherwise the length counts bytes. A
// missing field gives an empty string.
std::string Field(const GLogField* fields, gsize n, const char* key) {
  for (gsize i = 0; i < n; ++i)
    if (std::strcmp(fields[i].key, key) == 0 && fields[i].value)
      return fields[i].length < 0 ? std::string(static_cast<const char*>(fields[i].value))
                                  : std::string(static_cast<const char*>(fields[i].value),
                                                static_cast<std::size_t>(fields[i].length));
  return {};
}

GLogWriterOutput Writer(GLogLevelFlags level, const GLogField* fields, gsize n, gpointer data) {
  if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
    // The lock ends with this block, before the default writer runs.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_captures > 0)
      g_messages.push_back(Field(fields, n, "GLIB_DOMAIN") + ": " + Field(fields, n, "MESSAGE"));
  }
  return g_log_writer_default(level, fields, n, data);
}

}  // namespace

void InstallGtkLogWriter() {
  // The static makes this happen once, as GLib allows the writer to be set only once per process.
  static const bool installed = (g_log_set_writer_func(Writer, nullptr, nullptr), true);
  (void)installed;
}

GtkLogCapture::GtkLogCapture() {
  InstallGtkLogWriter();
  std::lock_guard<std::mutex> lock(g_mutex);
  // Only the outermost capture clears the list, so a nested one keeps the messages already
  // recorded.
  if (g_captures++ == 0) g_messages.clear();
}

GtkLogCapture::~GtkLogCapture() {
  std::lock_guard<std::mutex> lock(g_mutex);
  --g_captures;
}

std::vector<std::string> GtkLogCapture::Messages() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Copied under the lock.
  return g_messages;
}

}  // namespace qvtest
