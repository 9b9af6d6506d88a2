#pragma once
// The repeated-arc print of one seepage step: while a SauseArcPrintScope
// lives, the arc case of the seepage run holds the selected step's search
// (its mesh and its results, the accepted arc selected) and the step's case
// copy has the accepted arc as its repeated-arc slip surface, so the
// repeated-arc report prints that step.  Both are put back when the scope
// ends, so the user's own search results are not lost.

#include <memory>

class CArcCase;
class CCase;
class CSpSlideFace;
class CTaisakukou;

namespace qv {

class SauseArcPrintScope {
 public:
  // Reads the countermeasure object's selected step, its seepage case and
  // arc case (SauseForm::PrepareRepeatPrint fills them).
  explicit SauseArcPrintScope(CTaisakukou& t);
  ~SauseArcPrintScope();
  SauseArcPrintScope(const SauseArcPrintScope&) = delete;
  SauseArcPrintScope& operator=(const SauseArcPrintScope&) = delete;

  // False when the selected step has no search mesh or there is no case or
  // arc case to print it with (nothing was changed then).
  bool IsReady() const { return m_arc != nullptr; }
  CCase* PrintCase() const { return m_case; }
  CArcCase* Arc() const { return m_arc; }
  // The accepted arc's index in the arc case's results (0 when absent).
  int Selected() const { return m_selected; }

 private:
  CArcCase* m_arc = nullptr;
  std::unique_ptr<CArcCase> m_savedArc;
  CCase* m_case = nullptr;
  std::unique_ptr<CSpSlideFace> m_savedSlide;
  int m_selected = 0;
};

}  // namespace qv
