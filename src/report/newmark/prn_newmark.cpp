// The Newmark report's entry: the order of its sections by the print words,
// the opening rule of the sections, the explanation pages and the closing
// input and slice sections of the embedded stability report.
#include "report/newmark/prn_newmark.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/base/report_view.h"

namespace {

constexpr int kPageItems = 200;

// The case fields the report changes while it prints, put back when it
// leaves PrintAll whatever path it takes; then `restored` runs.
class CaseFieldsGuard {
 public:
  CaseFieldsGuard(CCase* c, std::function<void()> restored) : m_case(c), m_restored(std::move(restored)) {
    if (!c) return;
    m_enableU = c->IsEnableU();
    m_quake = c->m_bQuake;
    m_calcType = c->m_nCalcType;
    if (const CSpSlideFace* f = c->GetRepSlideFace()) m_rep = std::make_unique<CSpSlideFace>(*f);
  }
  ~CaseFieldsGuard() {
    if (!m_case) return;
    m_case->SetEnableU(m_enableU);
    m_case->m_bQuake = m_quake;
    m_case->m_nCalcType = m_calcType;
    m_case->SetRepSlideFace(m_rep.get());
    m_restored();
  }
  CaseFieldsGuard(const CaseFieldsGuard&) = delete;
  CaseFieldsGuard& operator=(const CaseFieldsGuard&) = delete;

 private:
  CCase* m_case;
  std::function<void()> m_restored;
  int m_enableU = 0;
  int m_quake = 0;
  int m_calcType = 0;
  std::unique_ptr<CSpSlideFace> m_rep;
};

}  // namespace

CPrnNewmark::CPrnNewmark() { InitUnit(); }
CPrnNewmark::~CPrnNewmark() = default;

void CPrnNewmark::Open(bool landscape) {
  if (m_bOpened) NewPage(landscape);
  else PrintCaseMemo(landscape);
  m_bOpened = true;
}

std::string CPrnNewmark::GetMethodName() const {
  if (!m_in.repeatKind) return "Fellenius法(R/a補正)";
  switch (m_in.methodCode) {
    case 2: return "修正Fellenius法";
    case 8: return "修正Fellenius法(道路土工)";
    default: return {};
  }
}

std::string CPrnNewmark::GetPoreWaterText() const {
  if (!m_in.repeatKind) return {};
  return m_in.poreWater ? "間隙水圧考慮" : "間隙水圧無視";
}

std::string CPrnNewmark::KyText(double ky, int width) {
  if (ky == 100.0) return "     - ";
  return FormatRoundedBlank(ky, width, 43, qv::kNoValue, true);
}

std::string CPrnNewmark::ListFsText(double fs) {
  if (!isvalids(fs) || fs > 99999.999 || fs <= 0.0) return "#########";
  return FormatRoundedBlank(fs, 9, 13, qv::kNoValue, true);
}

std::string CPrnNewmark::FilterText(int on, double limit, const char* format) {
  if (!on || !isvalids(limit)) return "全て出力";
  char buf[96];
  std::snprintf(buf, sizeof buf, format, limit);
  return buf;
}

void CPrnNewmark::PrintExplanation() {
  if (m_in.repeatKind) {
    LayBlock("NewmarkSetumei.hfm", 1, "0");
    LayBlock("NewmarkSetumei.hfm", 1, "1");
    return;
  }
  for (int b = 0; b <= 6; ++b) {
    if (b >= 2) NewPage(false);
    LayBlock("NewmarkSetumeiRa.hfm", 1, std::to_string(b));
  }
}

void CPrnNewmark::PrintAll() {
  if (!m_pView) return;
  // The analysis's case is the report's; without it there is nothing to read.
  if (!m_pCase) m_pCase = m_in.kase;
  // Calculations of the changed fields would be read by the print job's
  // pictures after the case is put back: they go with the fields.
  CaseFieldsGuard guard(m_pCase, [this] { ForgetCalculations(); });
  std::vector<std::string>& items = m_pView->GetPageItems();
  items.assign(kPageItems, std::string());
  m_bOpened = false;

  const NewmarkPrintArc* sel = m_in.Selected();
  if (m_in.repeatKind) {
    // The selected arc becomes the case's slip surface while the report
    // prints; without a selected arc the sections print blanks.
    if (m_pCase) m_pCase->SetRepSlideFace(sel ? sel->slide.get() : nullptr);
    m_stable.m_nCalcType = m_in.methodCode;
  }
  // The sections below change the case's fields in place (pore water,
  // seismic state): each change starts the calculations again.
  ForgetCalculations();
  SetPrintCaseName(m_in.words[10]);
  m_stable.SetPrintCaseName(m_in.words[10]);

  if (m_in.words[0]) {
    Open();
    PrintExplanation();
  }
  if (m_in.words[1]) {
    Open();
    PrintResultSummary();
  }
  if (m_in.words[2]) {
    Open();
    if (m_in.repeatKind) PrintStrataRepeat();
    else PrintStrataRa();
  }
  if (m_in.words[PrintNewmarkSet::kArcListWord] &&
      PrintNewmarkSet::Applies(PrintNewmarkSet::kArcListWord, m_in.repeatKind)) {
    // The list exists only for arcs searched: the R/a kind has none (its
    // dialog greys the word), rather than an empty list under the title of
    // a search that never ran.
    Open();
    PrintArcResultList();
  }
  if (m_in.words[4] && m_in.HasSteps()) {
    Open();
    PrintTimeHistory();
  }

  // After the displacement the inputs are left out and the slice sections
  // print the moved mass (only with the moved-arc switch and a final step).
  bool inputs = true, slices = true;
  if (m_in.words[11] == 1) {
    inputs = false;
    if (m_in.moved && m_in.final && m_in.afterMove) m_stable.m_newmarkMove = m_in.afterMove;
    else slices = false;
  }
  ClosingSections(inputs, slices);
}

void CPrnNewmark::ForgetCalculations() {
  m_stable.ForgetCalculations();
  m_own.reset();
}

void CPrnNewmark::SetPoreWater(int on) {
  if (!m_pCase || m_pCase->IsEnableU() == (on ? 1 : 0)) return;
  m_pCase->SetEnableU(on);
  ForgetCalculations();
}

void CPrnNewmark::SetQuake(int on) {
  if (!m_pCase || m_pCase->m_bQuake == on) return;
  m_pCase->m_bQuake = on;
  ForgetCalculations();
}

void CPrnNewmark::ClosingSections(bool inputs, bool slices) {
  CCase* c = m_pCase;
  if (m_in.repeatKind && c) {
    const bool water = c->GetActiveShape(kKindWaterLevel, m_pView->GetConditionList()) != nullptr;
    SetPoreWater(m_in.poreWater && water ? 1 : 0);
  }
  if (inputs && m_in.words[5]) {
    Open();
    m_stable.PrintInputCoordBoring();
  }
  if (inputs && m_in.words[6]) {
    Open();
    m_stable.PrintLoadGeologyStrength();
  }
  if (slices && m_in.words[7]) {
    CInsAll3* e = Engine();
    if (e) e->SetSpace(600, 0);
    Open(true);
    const int quake = c ? c->m_bQuake : 0;
    const int option = m_stable.GetOption();
    SetQuake(0);
    m_stable.SetOption(0);
    if (m_stable.m_newmarkMove) m_stable.PrintNewmarkSliceSum();
    else m_stable.PrintSliceSumTable();
    m_stable.SetOption(option);
    SetQuake(quake);
    if (e) e->SetSpace(1200, 0);
  }
  if (slices && m_in.words[8]) {
    Open();
    m_stable.PrintSliceDetailTable();
  }
  if (slices && m_in.words[9]) {
    Open();
    m_stable.PrintSliceCoordList();
  }
  m_stable.m_newmarkMove.reset();
}
