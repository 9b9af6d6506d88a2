#pragma once
// CPrnKLV: the base of every report.  A report writes the texts of its next
// block into the document's 256 text slots, then asks the page-layout
// engine of the view to lay a block of a page template, which copies the
// slot texts at that moment.  Around that the base gives the page header
// (case memo), chapter titles, numbered headings, line gaps, page breaks,
// the space test, the force-unit label and the number formatters.
//
// A report object lives only while the print driver builds the page plan.

#include <string>

#include "lib/base/sentinel.h"

class CCase;
class CInsAll3;
class CReportView;

class CPrnKLV {
 public:
  CPrnKLV();
  virtual ~CPrnKLV();
  CPrnKLV(const CPrnKLV&) = delete;
  CPrnKLV& operator=(const CPrnKLV&) = delete;

  // Keeps the view and prepares the 256 empty slots.
  void SetView(CReportView* view);
  CReportView* GetView() const { return m_pView; }
  void SetCase(CCase* c) { m_pCase = c; }
  CCase* GetCase() const { return m_pCase; }
  void SetPrintCaseName(int on) { m_bPrintCaseName = on; }
  int GetPrintCaseName() const { return m_bPrintCaseName; }
  int GetOption() const { return m_nOption; }
  void SetOption(int option) { m_nOption = option; }

  // Unit flag and force-unit label ("tf" or "kN") from the unit system.
  void InitUnit();
  // Decimals a report prints for a unit kind: one more than the screen.
  static int GetUnitDigits(int kind);

  void SetItem(int slot, const std::string& text);
  void SetItemPair(int firstSlot, int secondSlot, const std::string& first, const std::string& second);
  // The slot text (empty for a slot out of range).
  std::string GetItem(int slot) const;
  // Template folder + "/" + name ("" gives the folder with its separator).
  std::string GetTemplatePath(const std::string& name) const;
  const std::string& GetTemplateFolder() const { return m_strTemplateFolder; }

  // ---- numbering ----
  void ResetChapter();
  void ResetSection();
  void ResetSubsection();
  void NextChapter();
  void NextSection();
  void NextSubsection();

  // ---- page model ----
  void PrintHeading(int level);
  void PrintConditionHeading();
  void PrintResultHeading();
  void PrintChapterTitle(bool landscape);
  void PrintLineGap(int lines);
  void PrintSummaryHeader(const std::string& text);
  void NewPage(bool landscape);
  void PrintCaseMemo(bool landscape);
  void PrintAutoCaseHeader();
  // True when less than height twips are left on the page being built.
  bool NeedNewPage(int height) const;
  // Lays blocks of a template on the view's engine (nothing without one).
  void LayBlock(const std::string& file, int advance, const std::string& blocks);

  // ---- numbers ----
  static double TanDeg(double degrees);
  static double RoundValue(double value, int digitsOrKind, bool useKind);
  static std::string FormatRounded(double value, int width, int digitsOrKind, bool useKind);
  static std::string FormatRoundedBlank(double value, int width, int digitsOrKind, double blank,
                                        bool useKind);
  static std::string FormatValue(double value, int width, int digitsOrKind, bool useKind);
  static std::string FormatValueBlank(double value, int width, int digitsOrKind, double blank, bool useKind);
  // A required quantity (a required force, a required anchorage length) with
  // the decimals of its kind as printed, rounded up at the last of them: a
  // page never shows less than is needed.  Empty for the no-value sentinel.
  static std::string FormatRequiredBlank(double value, int width, int kind);

  // Renames the last graph frame called name on the engine's current page
  // to name + suffix.
  static void SuffixGraphFrameName(CInsAll3* engine, const std::string& name, const std::string& suffix);

  // Where the templates are: the folder "PrnFiles" beside the program,
  // unless a folder was set here (tests, the template checker).
  static void SetTemplateFolderOverride(const std::string& folder);
  static std::string DefaultTemplateFolder();

  // ---- fields (public as the derived reports use them) ----
  CReportView* m_pView = nullptr;
  CCase* m_pCase = nullptr;
  int m_nOption = 1;
  int m_nChapter = 1;
  int m_nSection = 1;
  int m_nSubsection = 1;
  std::string m_strTitle;
  int m_bSIUnit = 0;
  std::string m_strUnit = "kN";
  std::string m_strTemplateFolder;
  int m_bPrintCaseName = 0;
  double m_dLineCount = 0.0;

 protected:
  CInsAll3* Engine() const;

 private:
  // Where the last case memo ended (page count and height of the plan): a
  // summary header laid right after it does not repeat it.
  int m_nMemoPages = -1;
  int m_nMemoY = 0;
};
