#pragma once
// CReportView: what the reports and the print driver use of the section
// view, its document and the program's global model objects.  The section
// view implements it (app/view/view_printing.cpp); tests implement it
// on a site of their own.  The print state that only printing uses lives
// here (CReportPrintState); the state that the section picture reads too
// (print kind, print case, special drawing, impounded-water levels) is
// reached through the accessors, so both sides see the same values.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/base/geometry.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"

class CArcCase;
class CConditionList;
class CInsAll3;
class CRepeatList;
class CTaisakukou;
class CTansuiArc;
class ViewInf;

namespace qv {
class CaseCalculation;
class CaseCalculations;
class DC;
}

// Print state that only the print driver reads and writes.
struct CReportPrintState {
  std::unique_ptr<CInsAll3> m_pInsAll;  // the engine of the job in progress
  CCase* m_pArcPrintCase = nullptr;
  // Kind 11: the printed arc's case under its impounded-water level, a copy
  // that lives until the end of the job (the pages' pictures show it).
  std::unique_ptr<CCase> m_pTansuiArcCase;
  // Kind 7: the impounded-water print cases, kept until the end of the job.
  std::vector<std::unique_ptr<CCase>> m_tansuiPrintCases;
  SHOWINFO m_ShowInfoSaved;
  bool m_bShowInfoSaved = false;
  qv::Rect m_rectSliceDivision;
  qv::Rect m_rectPileRange;
  bool m_bSpecialDrawSaved = false;
  // The calculations of the job in progress (BeginPrinting to EndPrinting;
  // null outside a job), one per case, method and state: the report's
  // sections and the pictures of its pages read the same ones.  A case
  // changed in place while the job runs has them forgotten (Forget).
  std::unique_ptr<qv::CaseCalculations> m_pCalcs;

  CReportPrintState();
  ~CReportPrintState();

  // The repeated-arc pictures change what an arc case shows (least Fs or
  // largest restraint force, contours); the first change of a job keeps
  // the case's own setting, which the end of the job puts back.
  void SaveArcDisplay(CArcCase* arc);
  void RestoreArcDisplay();

 private:
  CArcCase* m_pArcDisplay = nullptr;
  int m_nResultShownSaved = 0;
  int m_bContourSaved = 0;
};

class CReportView {
 public:
  virtual ~CReportView() = default;

  // ---- the document and the globals ----
  virtual CCase* GetCase() = 0;
  virtual CArcCase* GetArcCase() = 0;
  virtual CTansuiArc* GetTansuiArc() = 0;
  // The document's text slots (sized by every report's SetView).
  virtual std::vector<std::string>& GetPageItems() = 0;
  virtual CConditionList* GetConditionList() = 0;
  virtual CRepeatList* GetRepeatList() = 0;
  virtual CTaisakukou* GetTaisakukou() = 0;
  // The cases of the open case windows, the input-screen case only when
  // asked for; by default the view's own case.
  virtual void GetAllCases(std::vector<CCase*>& out, bool withInputScreen) {
    out.clear();
    if (CCase* c = GetCase(); c && (withInputScreen || !c->m_nInputScreen)) out.push_back(c);
  }

  // ---- the view's drawing ----
  virtual SHOWINFO& ShowInfo() = 0;
  // The section fitted into rect (logical units of dc); leaves the DC in
  // the LoMetric mapping.
  virtual void DrawSectionInRect(qv::DC* dc, qv::Rect rect) = 0;
  // The same with a drawing over the section in the section's coordinates
  // (the moved mass of the Newmark report); by default the plain section.
  using SectionOverlay = std::function<void(qv::DC*, ViewInf*)>;
  virtual void DrawSectionWithOverlay(qv::DC* dc, qv::Rect rect, const SectionOverlay& overlay) {
    (void)overlay;
    DrawSectionInRect(dc, rect);
  }

  // ---- print state shared with the section picture ----
  virtual int GetPrintKindValue() = 0;
  virtual void SetPrintKindValue(int kind) = 0;
  // The report kind the countermeasure mode and the results give.
  virtual int GetPrintKind() = 0;
  virtual CCase* GetPrintCase() = 0;
  virtual void SetPrintCase(CCase* c) = 0;
  virtual bool GetSpecialDraw() = 0;
  virtual void SetSpecialDraw(bool on) = 0;
  // The impounded-water levels of the print cases of kind 7 (x, y = the
  // two levels).
  virtual std::vector<qv::Pt>& TansuiLevels() = 0;

  CReportPrintState& PrintState() { return m_state; }
  // The calculation of case c with its own method that a picture of a page
  // draws: the print job's, which the report's sections read too; outside
  // a job one made in own.
  const qv::CaseCalculation& PictureCalculation(const CCase& c, std::unique_ptr<qv::CaseCalculation>& own);

 private:
  CReportPrintState m_state;
};
