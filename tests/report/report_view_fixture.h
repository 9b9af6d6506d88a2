#pragma once
// A section view for the report tests: the sample site of examples/ with
// its cases, the document's text slots, the slice display and the print
// state a print job reads and writes.  The section picture is the program's
// own drawing of the section.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/data_file.h"
#include "app/core/view_draw.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/view_inf.h"
#include "report/base/report_view.h"

namespace reporttest {

class TestView : public CReportView {
 public:
  TestView();
  ~TestView() override;

  CCase* GetCase() override { return kase; }
  CArcCase* GetArcCase() override { return arc; }
  CTansuiArc* GetTansuiArc() override { return tansui; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CConditionList* GetConditionList() override;
  CRepeatList* GetRepeatList() override;
  CTaisakukou* GetTaisakukou() override;
  SHOWINFO& ShowInfo() override { return show; }
  void DrawSectionInRect(qv::DC* dc, qv::Rect rect) override;
  void DrawSectionWithOverlay(qv::DC* dc, qv::Rect rect, const SectionOverlay& overlay) override;
  int GetPrintKindValue() override { return picture.printKind; }
  void SetPrintKindValue(int k) override { picture.printKind = k; }
  int GetPrintKind() override { return modeKind; }
  CCase* GetPrintCase() override { return printCase; }
  void SetPrintCase(CCase* c) override {
    printCase = c;
    picture.printCase = c;
  }
  bool GetSpecialDraw() override { return picture.tansuiPrintFlag; }
  void SetSpecialDraw(bool on) override { picture.tansuiPrintFlag = on; }
  std::vector<qv::Pt>& TansuiLevels() override { return picture.pointBuffer; }

  // The first case of the sample site with an active slip surface.
  CCase* SlipCase();
  CInsAll3* Engine() { return PrintState().m_pInsAll.get(); }

  std::unique_ptr<qv::LoadedSite> site;
  CCase* kase = nullptr;
  CArcCase* arc = nullptr;
  CTansuiArc* tansui = nullptr;
  std::vector<std::string> items;
  SHOWINFO show;
  ViewInf vi;
  qv::PrintPictureState picture;
  CCase* printCase = nullptr;
  int modeKind = 0;
  int sectionPictures = 0;  // DrawSectionInRect calls
  std::vector<int> sliceSwitchAtPicture;
  qv::FileStatics saved;  // the statics before the site's were put in force
};

// The section view's scene of a site and case (axes from the site, the
// slice display and an overlay drawn last), as the view builds it.
qv::SectionScene SiteScene(const CConditionList* list, const CCase* kase, const SHOWINFO* slices,
                           const CReportView::SectionOverlay& overlay);

// The blocks of an engine's trace as "file:block" with the non-empty slot
// texts of its fields ("CaseMemoT.hfm:0[0=ケース1]").
std::vector<std::string> BlockTrace(const CInsAll3& engine);

// The folder where the sample reports go: build/reports, or the folder
// named by QV_REPORTS_DIR.
std::string ReportsFolder();

// A new engine for the view's print job with the print driver's options
// (sub- and superscripts, page numbers), begun; word: a word-processor job.
CInsAll3& BeginPlan(CReportView& view, bool word);

// Uses the templates of the source tree for the report objects.
void UseSourceTemplates();

// The view's slip-surface case with the method calcType in the seismic
// state (Kh 0.15, planned factors 1.2 and 1.0), set as the print case of
// the stability report (print kind 0); null without such a case.
CCase* PrepareSeismicPrint(TestView& view, int calcType);

// The text without blanks, line ends and ideographic spaces.
std::string Squeeze(std::string s);
// The standard output of a shell command.
std::string RunCommand(const std::string& cmd);
// The text of a page of a PDF (all pages for page 0) without blanks
// (pdftotext spaces texts by their position).
std::string PageText(const std::string& pdf, int page);
bool HavePdfToText();
// The formula lines of a report PDF recomputed from their printed terms by
// tests/report/check_formulas.py: how many, how many do not close, and
// whether all closed (with at least one checked).
struct FormulaCheck {
  int checked = 0, failed = 0;
  bool closed = false;
  std::string output;
};
FormulaCheck CheckFormulas(const std::string& pdf);
bool HavePythonDocx();
// Paragraph and table texts of a word-processor document, one per line
// (read by python-docx).
std::string DocxText(const std::string& path);

}  // namespace reporttest
