#pragma once
// What the GUI tests of printed output share: the open print preview, a
// pump of the event loop while windows settle, a print job that writes
// its pages to a PDF file, and the texts of a word-processor document
// (read by python-docx) and of a PDF (pdftotext).
#include <wx/app.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/klvwin_view.h"
#include "lib/base/recording_dc.h"
#include "report/driver/report_render.h"

namespace qvtest {

inline wxPreviewFrame* FindPreview() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) return p;
  return nullptr;
}

inline void Pump(int n) {
  for (int i = 0; i < n; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
}

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Without blanks and line ends: pdftotext spaces texts by position.
inline std::string Squeeze(std::string s) {
  std::erase_if(s, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; });
  return s;
}

// The text of a PDF, squeezed (empty without pdftotext).
inline std::string PdfText(const std::string& pdf) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return {};
  const std::string out = pdf + ".txt";
  if (std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + out + "'").c_str()) != 0) return {};
  return Squeeze(ReadTextFile(out));
}

// The report driver's job, with its pages written to a PDF file instead of
// going to a printer: the plan is built as for a print, rendered, ended.
struct PdfPrinter : CViewPrintDriver {
  explicit PdfPrinter(std::string p) : path(std::move(p)) {}
  bool PreparePrinting(CKLVwinView& view, CPrintInfo& info) override {
    auto driver = CKLVwinView::MakeReportPrintDriver();
    qv::RecordingDC page;
    kind = view.GetPrintState().picture.printKind;
    driver->BeginPrinting(view, page, info);
    pages = info.m_nMaxPage;
    written = qv::report::RenderPlanToPdf(view.GetReportView(), path);
    driver->EndPrinting(view, page, info);
    return false;  // nothing left for a printer to do
  }
  void BeginPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void PrintPage(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void EndPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  std::string path;
  int kind = -1;
  int pages = 0;
  bool written = false;
};

// Records the report kind of each print or preview the view starts, and
// stops it: nothing is printed.
struct KindRecorder : CViewPrintDriver {
  std::vector<int>* kinds;
  explicit KindRecorder(std::vector<int>* k) : kinds(k) {}
  bool PreparePrinting(CKLVwinView& v, CPrintInfo&) override {
    kinds->push_back(v.GetPrintKind());
    return false;
  }
  void BeginPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void PrintPage(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void EndPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
};

// The paragraph and cell texts of a .docx, one a line (empty without
// python-docx).
inline std::string DocxText(const std::string& docx) {
  if (std::system("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") != 0) return {};
  const std::string out = docx + ".txt";
  const std::string cmd =
      "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
      "print('\\n'.join([p.text for p in d.paragraphs]+[c.text for t in d.tables for r in t.rows for c in r.cells]))\" '" +
      docx + "' > '" + out + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  return ReadTextFile(out);
}

}  // namespace qvtest
