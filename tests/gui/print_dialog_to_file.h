#pragma once
// A print job through the printing framework's own print dialog, answered
// as a user who picks "Print to File" (PDF) and presses Print: the print
// data names the file, a timer finds the dialog once the file printer is
// selected and gives it the OK response.  The test binary carries no GTK
// headers: the few GTK calls are looked up in the running process (wx has
// loaded GTK already).
#include <dlfcn.h>
#include <glib.h>

#include <wx/cmndata.h>
#include <wx/timer.h>

#include <cstring>
#include <string>

namespace qvtest {

class PrintDialogToFile : public wxTimer {
 public:
  // Points the print data at `pdf`; the dialog opened while this lives is
  // answered with Print once its printer is the file printer.
  PrintDialogToFile(wxPrintData& data, const std::string& pdf) : data_(data), saved_(data), pdf_(pdf) {
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(pdf);
    Start(50);
  }
  ~PrintDialogToFile() override {
    Stop();
    data_ = saved_;
  }
  int answered = 0;  // dialogs given the OK response

  void Notify() override {
    using ListFn = GList* (*)();
    using NameOfFn = const char* (*)(void*);
    using PrinterFn = void* (*)(void*);
    using ResponseFn = void (*)(void*, int);
    static auto toplevels = reinterpret_cast<ListFn>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    static auto typeName = reinterpret_cast<NameOfFn>(dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
    static auto selected =
        reinterpret_cast<PrinterFn>(dlsym(RTLD_DEFAULT, "gtk_print_unix_dialog_get_selected_printer"));
    static auto printerName = reinterpret_cast<NameOfFn>(dlsym(RTLD_DEFAULT, "gtk_printer_get_name"));
    static auto response = reinterpret_cast<ResponseFn>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    if (!toplevels || !typeName || !selected || !printerName || !response) return;
    GList* windows = toplevels();
    for (GList* w = windows; w; w = w->next) {
      if (std::strcmp(typeName(w->data), "GtkPrintUnixDialog") != 0) continue;
      void* printer = selected(w->data);
      if (!chosen_) {
        chosen_ = true;
        using NewFn = void* (*)();
        using SetFn = void (*)(void*, const char*, const char*);
        using SetPrinterFn = void (*)(void*, const char*);
        using SetSettingsFn = void (*)(void*, void*);
        auto newSettings = reinterpret_cast<NewFn>(dlsym(RTLD_DEFAULT, "gtk_print_settings_new"));
        auto set = reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "gtk_print_settings_set"));
        auto setPrinter =
            reinterpret_cast<SetPrinterFn>(dlsym(RTLD_DEFAULT, "gtk_print_settings_set_printer"));
        auto setSettings =
            reinterpret_cast<SetSettingsFn>(dlsym(RTLD_DEFAULT, "gtk_print_unix_dialog_set_settings"));
        void* settings = newSettings();
        setPrinter(settings, "Print to File");
        set(settings, "output-uri", ("file://" + pdf_).c_str());
        set(settings, "output-file-format", "pdf");
        setSettings(w->data, settings);
      }
      // The printer list fills in after the dialog shows.
      if (!printer || std::strcmp(printerName(printer), "Print to File") != 0) continue;
      constexpr int kResponseOk = -5;
      response(w->data, kResponseOk);
      ++answered;
    }
    g_list_free(windows);
  }

 private:
  wxPrintData& data_;
  wxPrintData saved_;
  std::string pdf_;
  bool chosen_ = false;
};

}  // namespace qvtest
