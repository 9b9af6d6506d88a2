// The stability report object: its settings, the calculation copies every
// section works on, and the print items that only put sections together.
#include "report/stable/prn_stable.h"

#include "calc/arc_reverse_info.h"
#include "calc/cfai_graph.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/base/report_view.h"

CPrnStable::CPrnStable() { InitUnit(); }

CPrnStable::~CPrnStable() = default;

// A null case clears only m_pCase: the codes, the layer marks and the cached calculations stay,
// but Calculation() without an argument then gives null.
void CPrnStable::SetCase(CCase* c) {
  m_pCase = c;
  if (!c) return;
  m_nCalcType = c->m_nCalcType;
  m_nOption = c->m_bQuake;
  m_nJanbuType = c->m_nJanbuType;
  m_nBunbo = c->GetIsBunbo();
  m_nTansuiType = c->m_nTansuiType;
  // Read once here: the calculations of the print run do not look at the
  // marks while the sections print.
  m_backStrata = qv::ArcReverseLayerMarks::Get();
  // The cached set was built with the former marks, so it has to go once they are read anew. A
  // print job's set is left alone; JobCalculations compares its marks instead.
  m_calcs.reset();
}

// The job's set is used only if it was built for the same site and the same layer marks, since
// other marks would give other results. Null makes Calculations() fall back on the report's own
// set.
qv::CaseCalculations* CPrnStable::JobCalculations() const {
  qv::CaseCalculations* job = m_pView ? m_pView->PrintState().m_pCalcs.get() : nullptr;
  return job && job->Site() == Site() && job->BackStrata() == m_backStrata ? job : nullptr;
}

// The own set is built on first use, which is why m_calcs is mutable. A reference into it ends
// when SetCase or ForgetCalculations resets it, so do not keep one across those calls.
qv::CaseCalculations& CPrnStable::Calculations() const {
  if (qv::CaseCalculations* job = JobCalculations()) return *job;
  if (!m_calcs) m_calcs = std::make_unique<qv::CaseCalculations>(Site(), m_backStrata);
  return *m_calcs;
}

const qv::CaseCalculation* CPrnStable::Calculation(const CCase* c) const {
  if (!c) c = m_pCase;
  if (!c) return nullptr;
  // The test compares pointers, not contents: a copy of the report's case counts as another case
  // and is calculated afresh. Both branches use the report's method code, not the one stored in
  // the case.
  return c == m_pCase ? &Calculations().Of(*c, m_nCalcType) : &Calculations().Fresh(*c, m_nCalcType);
}

void CPrnStable::ForgetCalculations() {
  m_calcs.reset();
  // The pictures drawn after the layout must not read the case as it was.
  if (qv::CaseCalculations* job = JobCalculations()) job->Forget();
}

// ---- calculation copies ----------------------------------------------------------

CConditionList* CPrnStable::Site() const { return m_pView ? m_pView->GetConditionList() : nullptr; }

// The record belongs to the site. A negative id means that the case has none.
SCF* CPrnStable::Record() const {
  CConditionList* site = Site();
  if (!site || !m_pCase) return nullptr;
  const int id = m_pCase->GetCFID(site);
  return id < 0 ? nullptr : site->GetCF(id);
}

// The copy is made and analysed anew on each call, so the caller owns it and may overwrite its
// strengths or the settings of its cases without touching the stored record.
std::unique_ptr<SCF> CPrnStable::AnalysedRecord() const {
  const SCF* stored = Record();
  if (!stored) return nullptr;
  auto copy = std::make_unique<SCF>(*stored);
  CCFaiGraph graph;
  graph.CreateFor(copy.get(), Site());
  return copy;
}

// Names are the only link between a stored case and an open one: if two open cases share a name,
// the first in the list is taken.
CCase* CPrnStable::OpenRevCase(const SCF& rec, int i) const {
  const CCase* stored = rec.m_cases.GetCase(i);
  if (!stored || !m_pView) return nullptr;
  std::vector<CCase*> open;
  m_pView->GetAllCases(open, false);
  for (CCase* c : open)
    if (c && c->GetCaseName() == stored->GetCaseName()) return c;
  return nullptr;
}

const CShape* CPrnStable::SlipSurface() const {
  CConditionList* list = Site();
  return m_pCase && list ? m_pCase->GetActiveShape(kKindSlideFace, list) : nullptr;
}

bool CPrnStable::HasSlipSurfacePoints() const {
  const CShape* slip = SlipSurface();
  return slip && slip->GetSize() > 0;
}

// ---- print items made of other sections ----------------------------------------

void CPrnStable::PrintInputCoordBoring() {
  CConditionList* list = Site();
  if (!list || !m_pCase) return;
  m_strTitle = "座標の入力情報";
  PrintInputCoordTable();
  const CShapeArray* lines = list->GetShapeArrayPtr(kKindStratumLine);
  const int n = lines ? lines->GetSize() : 0;
  // A single line with fewer than two points counts as no stratum lines, and neither page nor
  // title is made for it. With two or more lines the points are not looked at here;
  // PrintStratumLineTable drops the empty ones.
  if (n > 0 && !(n == 1 && lines->GetAt(0)->GetSize() < 2)) {
    NewPage(false);
    PrintLineGap(1);
    m_strTitle = "地層線の情報";
    PrintStratumLineTable();
  }
  std::vector<CShape*> borings;
  // The list serves only for its count; PrintBoringTable collects the borings again itself.
  if (m_pCase->GetShapeActiveList(kKindBoring, list, borings) > 0) {
    NewPage(false);
    PrintLineGap(1);
    m_strTitle = "ボーリングの入力情報";
    PrintBoringTable();
  }
}

void CPrnStable::PrintLoadGeologyStrength() {
  CConditionList* list = Site();
  if (!list || !m_pCase) return;
  std::vector<CShape*> loads;
  if (m_pCase->GetShapeActiveList(kKindOverLoad, list, loads) > 0) {
    PrintLineGap(1);
    m_strTitle = "荷重の入力情報";
    PrintLoadTable();
  }
  const auto* terrain = dynamic_cast<const CSpTopograph*>(m_pCase->GetActiveShape(kKindTopograph, list));
  if (terrain && terrain->GetPolyArray() && terrain->GetPolyArray()->GetSize() > 0) {
    PrintLineGap(1);
    m_strTitle = "地層の情報";
    PrintStratumTable();
  }
  // One valid value out of the four is enough to print the block.
  if (qv::isvalids(list->m_dSpecC1) || qv::isvalids(list->m_dSpecPhi1) || qv::isvalids(list->m_dSpecC2) ||
      qv::isvalids(list->m_dSpecPhi2)) {
    PrintLineGap(1);
    PrintSpecifiedStrengths();
  }
}

void CPrnStable::PrintSliceSumTable() {
  if (!HasSlipSurfacePoints()) return;
  // This cannot be null: a slip surface was found, which needs m_pCase, and Calculation() gives
  // null only without a case.
  const qv::CaseCalculation* calc = Calculation();
  m_strTitle = "スライス集計表";
  PrintChapterTitle(true);
  LayKukanPages(*calc);
}

void CPrnStable::LayKukanPages(const qv::CaseCalculation& calc) {
  int printed = 0;
  const std::vector<qv::IntervalSums>& intervals = calc.Sums().intervals;
  for (int k = 0; k < static_cast<int>(intervals.size()); ++k) {
    if (!intervals[static_cast<std::size_t>(k)].ok) continue;
    // printed counts the intervals laid, not those visited. If the first of three is not ok, the
    // second goes on the current page and the third on a new one, while k still passes their
    // places in the list, 1 and 2.
    if (printed++ > 0) NewPage(true);
    PrintKukanHeader(k, &calc);
    PrintLineGap(1);
    PrintKukanStrength(k, &calc);
    PrintLineGap(1);
    PrintKukanSliceTable(k, &calc);
  }
  NewPage(false);
  PrintSlicePicExp();
}

void CPrnStable::PrintSliceDetailTable() {
  if (!HasSlipSurfacePoints()) return;
  m_strTitle = "スライス詳細集計表";
  PrintChapterTitle(false);
  // With m_newmarkMove set, the title stays the same but the rows come from the moved mass.
  if (m_newmarkMove) PrintNewmarkSliceDetailRows();
  else PrintSliceDetailRows();
}

void CPrnStable::PrintSliceCoordList() {
  if (!HasSlipSurfacePoints()) return;
  m_strTitle = "スライス座標一覧";
  PrintChapterTitle(false);
  if (m_newmarkMove) PrintNewmarkSliceCoordRows();
  else PrintSliceCoordRows();
}
