#pragma once
// CInsAll3: the page-layout engine of one print job.  Reports lay blocks of
// page templates one after another; the engine fills their fields from the
// report's text slots at that moment, flows them onto pages (a block that
// does not fit on the page starts a new one), counts the pages and draws a
// page onto any qv::DC (printer, preview, PDF, PNG).  In word-processor mode
// the same job is written as a document through a WordOutputTarget.
//
//   CInsAll3 engine;
//   engine.BeginPrinting();
//   engine.SetSpace(1200, 0);                 // portrait
//   engine.SetStart(&slots, folder);
//   engine.SetPage("Midasi.hfm", 1, "0");     // copies the slots now
//   engine.SetEnd();
//   engine.DrawPage(dc, 1, 1);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/pagelayout/hfm_template.h"
#include "lib/pagelayout/page_plan.h"

namespace qv {
class DC;
}

namespace qv::layout {

// Where the word-processor output of a job goes.  The program installs a
// factory (CInsAll3::SetWordOutputFactory) that asks for the file and
// writes the document; without one the word output plans nothing.
class WordOutputTarget {
 public:
  virtual ~WordOutputTarget() = default;
  // Chooses the destination; false cancels the job.
  virtual bool Begin() = 0;
  // The DC on which the graph frames of the page are drawn (page mapping
  // as in DrawPage), or null to draw them nowhere.
  virtual DC* PageGraphics(const Page& page) = 0;
  // The page is complete: its texts and the pictures of its frames.
  virtual void AddPage(const Page& page) = 0;
  // Every page carries its number (the job's page-number option), told
  // before Finish.
  virtual void SetPageNumbers(bool /*on*/) {}
  // Writes the document.
  virtual bool Finish() = 0;
};

}  // namespace qv::layout

class CInsAll3 {
 public:
  CInsAll3();
  virtual ~CInsAll3();
  CInsAll3(const CInsAll3&) = delete;
  CInsAll3& operator=(const CInsAll3&) = delete;

  // ---- options ----
  // 1: each page carries its number at the top left.
  void SetPrintPageNum(int on) { m_bPageNum = on != 0; }
  // 1: the job writes a word-processor document instead of printing.
  void SetOutputToWord(int on) { m_bWord = on != 0; }
  // 1: texts take the sub- and superscript mark-up.
  void SetSoejiFlag(int on) { m_bSoeji = on != 0; }
  bool IsPrintPageNum() const { return m_bPageNum; }
  bool IsOutputToWord() const { return m_bWord; }

  // ---- building the plan ----
  // Starts the job; false plans nothing (a word output whose destination
  // was not chosen), and IsContinue is then false.
  bool BeginPrinting();
  // Orientation of the next page: below 1000 landscape (600), else portrait
  // (1200); topGap twips are left free at the top of that page.  Applies to
  // the page being built when nothing is laid on it yet.
  void SetSpace(int space, int topGap);
  // The caller's slot array (kept as a pointer; read at every SetPage) and
  // the template folder.  A report starting after another starts a page.
  void SetStart(std::vector<std::string>* slots, const std::string& folder);
  // Lays the block(s) of a template: blockIds is one id, a comma-separated
  // list laid in order, or empty for the template's only block.  advance 0:
  // the block shares its row with the next one.  An unknown template or
  // block lays nothing.
  void SetPage(const std::string& file, int advance, const std::string& blockIds);
  // The next block starts a new page.
  void SetReturn();
  // The plan is complete.
  void SetEnd();
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }

  // The two vertical positions of the space test (twips): |limit| - |current|
  // is the room left on the page being built.
  int GetLimitY() const;
  int GetCurrentY() const;

  // The page being built, or the page last drawn; null before any block.
  qv::layout::Page* GetCurrentPage();
  const qv::layout::Page* GetPage(int number) const;  // 1-based
  const std::vector<qv::layout::Page>& Pages() const { return m_pages; }

  // ---- drawing ----
  // Draws page `from` (1-based; `to` is the same page) and makes it the
  // current page.  The DC is left in the twips mapping of the page.
  void DrawPage(qv::DC* dc, unsigned from, unsigned to);
  // The DC on which the frames of the current page are drawn (twips, y up,
  // page top-left at the origin): the page's own DC, or in word mode the
  // document's picture surface.  DeleteGraphDC releases it.
  qv::DC* GetGraphDC(qv::DC* dc);
  void DeleteGraphDC();
  // The last call of every page.
  void OnPrintEnd(qv::DC* dc);
  // The job goes on (begun, not failed).
  bool IsContinue() const;
  // Ends the job (writes the word-processor document).  False when the
  // document could not be written.
  bool EndPrinting();

  // ---- trace of the requests (tests and the template checker) ----
  const std::vector<qv::layout::TraceEntry>& Trace() const { return m_trace; }
  const std::vector<qv::layout::TemplateError>& TemplateErrors() const { return m_store.Errors(); }
  // Templates of this job that are there but could not be read, one message
  // naming the file for each (the caller tells the user).
  const std::vector<std::string>& TemplateRefusals() const { return m_store.Refusals(); }

  using WordFactory = std::function<std::unique_ptr<qv::layout::WordOutputTarget>()>;
  static void SetWordOutputFactory(WordFactory factory);

 private:
  void LayBlock(const std::string& file, const qv::layout::PageTemplate* tpl, const std::string& id,
                int advance);
  void NewPageNow();
  const qv::layout::PageGeometry& Geometry() const;

  bool m_bPageNum = false;
  bool m_bWord = false;
  bool m_bSoeji = false;
  bool m_bBegun = false;
  bool m_bFailed = false;
  bool m_bEnded = false;
  std::vector<std::string>* m_pSlots = nullptr;
  qv::layout::TemplateStore m_store;
  std::vector<qv::layout::Page> m_pages;
  qv::layout::Orientation m_nextOrientation = qv::layout::Orientation::Portrait;
  int m_nextTopGap = 0;
  bool m_bReturn = false;  // the next block starts a page
  int m_y = 0;             // next row, twips from the top of the writing area
  int m_rowHeight = 0;     // height of the row shared by advance-0 blocks
  int m_nCurrent = 0;      // index of the current page (drawn or built)
  std::vector<qv::layout::TraceEntry> m_trace;
  std::unique_ptr<qv::layout::WordOutputTarget> m_word;
  qv::DC* m_pGraphDC = nullptr;
  qv::DC* m_pPageDC = nullptr;
  int m_nGraphSave = 0;
};
