// The cut and fill construction-stage reports (see prn_auto_project_stage.h):
// one page plan, told apart by the texts and blocks of the project kind.

#include "report/planning/prn_auto_project_stage.h"

#include <cmath>
#include <cstdio>

#include "lib/engine/calc_driver.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/planning/construction/construction_state.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"

namespace {

constexpr const char* kJouken = "KeikakuKiridoJouken.hfm";
constexpr const char* kKekka = "KeikakuKiridoKekka.hfm";
constexpr double kNone = qv::kNoValue;
using qv::isvalids;
using qv::report::RB;
using qv::report::RQ;
using qv::report::VB;

// What tells the two reports apart.
struct Kind {
  bool fill;
  const char* title;
  const char* caption;    // slot 21 of the drawing
  // Condition and table are block numbers of the condition template, while closing belongs to the
  // result template, so equal numbers there are different blocks.
  const char* condition;  // the condition block's heading and table
  const char* table;
  const char* volume;     // slot 3
  const char* elevation;  // slot 4
  const char* word;       // slot 5
  const char* atUpper;    // slot 17 at the upper elevation
  const char* atLower;    // slot 17 at the lower elevation
  const char* closing;
};
constexpr Kind kCut{false,  "切土施工時の安定度照査", "切土断面図",   "9", "12", "切土量", "切土照査標高",
                    "切土", "切土開始位置",           "切土終了位置", "8"};
// A cut runs downwards and a fill upwards, so the start and end texts change places between the
// upper and lower elevation.
constexpr Kind kFill{true,   "盛土施工時の安定度照査", "盛土断面図",   "10", "13", "盛土量", "盛土照査標高",
                     "盛土", "盛土終了位置",           "盛土開始位置", "9"};

// The construction state keeps ownership of the project; null means there is no countermeasure
// object or no project of this kind, and the callers then print nothing.
const CProjectLineData* Project(const CPrnKLV& r, const Kind& k) {
  const CTaisakukou* t = r.m_pView ? r.m_pView->GetTaisakukou() : nullptr;
  if (!t) return nullptr;
  return k.fill ? Construction(*t).m_pProjectMorido.get() : Construction(*t).m_pProjectKirido.get();
}

void Condition(CPrnKLV& r, const Kind& k) {
  const CProjectLineData* p = Project(r, k);
  if (!p) return;
  const CProjectLineBase* b = p->GetBase();
  r.LayBlock(kJouken, 1, k.condition);
  r.SetItem(21, k.caption);
  r.LayBlock(kJouken, 1, "11");
  for (int s = 90; s <= (k.fill ? 96 : 97); ++s) r.SetItem(s, "-");
  if (b->m_pBaseCase) r.SetItem(90, CCalcDriver::CalcNameFromCase(b->m_pBaseCase));
  r.SetItem(91, RB(b->m_dPlanFs, 10, 13));
  SetProjectShapeItem(r, 92, b->m_pPlanCase, 0);
  SetProjectShapeItem(r, 93, b->m_pBaseCase, 0);
  // The cut takes the water and the slip surface of the planned terrain,
  // the fill those of the ground before the works.
  const CCase* shapes = k.fill ? b->m_pBaseCase : b->m_pPlanCase;
  SetProjectShapeItem(r, 94, shapes, 2);
  // The loop above stops at 96 for the fill, so slot 97 gets its dash here, before the call that
  // may leave it untouched.
  if (k.fill) r.SetItem(97, "-");
  SetProjectShapeItem(r, 97, shapes, 3);
  r.SetItem(95, RB(b->m_dUpper, 10, 34));
  r.SetItem(96, RB(b->m_dLower, 10, 34));
  r.LayBlock(kJouken, 1, k.table);
}

void Result(CPrnKLV& r, const Kind& k, int& count) {
  const CProjectLineData* p = Project(r, k);
  if (!p) return;
  const CProjectLineBase* b = p->GetBase();
  // The count is the report's own line count, passed by reference. At most 29 may be used on
  // entry: with the 5 lines of the heading block that makes 34, leaving room for one row before
  // the break at 35.
  if (count > 29) {
    r.NewPage(false);
    count = 0;
  }
  r.SetItem(2, r.m_strUnit);
  r.SetItem(3, k.volume);
  r.SetItem(4, k.elevation);
  r.SetItem(5, k.word);
  r.LayBlock(kKekka, 1, "7");
  count += 5;
  for (int i = 0; i < b->GetSize(); ++i) {
    // After a fresh page the heading takes 5 lines, so 30 rows follow on it and 35 on each further
    // page. The break comes before a row, never after the last one.
    if (i > 0 && count % 35 == 0) {
      r.LayBlock(kKekka, 1, "5");
      r.NewPage(false);
      count = 0;
    }
    // The count is 0 here only just after a page break, so the head is laid once a page.
    if (i == 0 || count == 0) r.LayBlock(kKekka, 1, "3");
    const CProjectStage* s = b->GetAt(i);
    r.SetItem(12, "    -");
    r.SetItem(13, "    -");
    r.SetItem(14, "      -");
    r.SetItem(15, "      -");
    char no[16];
    std::snprintf(no, sizeof no, "%4d", i + 1);
    r.SetItem(11, no);
    // A missing stage still gets its numbered row, with dashes for the values and the judgement.
    const double e = s ? s->m_dElevation : kNone;
    const double vol = s ? (k.fill ? s->m_dFillVolume : s->m_dCutVolume) : kNone;
    if (s && isvalids(e)) r.SetItem(12, RB(e, 8, 34));
    if (s && isvalids(s->m_dFs)) r.SetItem(13, VB(s->m_dFs, 8, 13));
    if (s && isvalids(s->m_dPr)) r.SetItem(14, RQ(s->m_dPr, 8, 25));
    if (isvalids(vol)) r.SetItem(15, VB(vol, 10, 33));
    r.SetItem(17, "");
    // Elevations less than 0.0005 apart count as equal: 12.3002 matches 12.3000, 12.3010 does not.
    // The upper one is tested first and wins if both limits coincide.
    if (isvalids(e) && std::fabs(e - b->m_dUpper) < 0.0005) r.SetItem(17, k.atUpper);
    else if (isvalids(e) && std::fabs(e - b->m_dLower) < 0.0005) r.SetItem(17, k.atLower);
    r.SetItem(16, !s || !s->m_bComputed ? "-" : (b->m_dPlanFs <= s->m_dFs ? "OK" : "OUT"));
    r.LayBlock(kKekka, 1, "4");
    ++count;
  }
  if (b->GetSize() > 0) r.LayBlock(kKekka, 1, "5");
  // Laid even when there are no stages, unlike the table foot.
  r.LayBlock(kKekka, 1, k.closing);
}

template <class Report>
void All(Report& r, const Kind& k) {
  // Report is the concrete class, so its own PrintCondition and PrintResult are called without the
  // base having to declare them. The condition must come first, because it sets the line count
  // that the result table starts from.
  const CProjectLineData* p = Project(r, k);
  if (!p) return;
  r.m_pCase = p->m_pCase;
  r.PrintCaseMemo(false);
  r.m_strTitle = k.title;
  r.PrintChapterTitle(false);
  r.PrintCondition();
  r.PrintLineGap(2);
  r.PrintResult();
}

}  // namespace

void SetProjectShapeItem(CPrnKLV& r, int slot, const CCase* c, int kind) {
  // Without a case the slot keeps what the caller put there, normally a dash. With a case but no
  // named shape, only the water level (kind 2) replaces it, by a text saying there is none.
  if (!c) return;
  CConditionList* list = r.m_pView ? r.m_pView->GetConditionList() : nullptr;
  const CShape* s = list ? c->GetActiveShape(kind, list) : nullptr;
  const std::string n = s ? s->GetName() : std::string();
  if (!n.empty()) r.SetItem(slot, n);
  else if (kind == 2) r.SetItem(slot, "(水位なし)");
}

CPrnAutoProjectKirido::CPrnAutoProjectKirido() { InitUnit(); }
CPrnAutoProjectKirido::~CPrnAutoProjectKirido() = default;
void CPrnAutoProjectKirido::PrintAll() { All(*this, kCut); }
void CPrnAutoProjectKirido::PrintCondition() {
  PrintVariation();
  Condition(*this, kCut);
  // A count of 36 is above the 29 that Result accepts, so the result table begins on a new page.
  m_nLineCount = 36;
}
void CPrnAutoProjectKirido::PrintResult() { Result(*this, kCut, m_nLineCount); }

CPrnAutoProjectMorido::CPrnAutoProjectMorido() { InitUnit(); }
CPrnAutoProjectMorido::~CPrnAutoProjectMorido() = default;
void CPrnAutoProjectMorido::PrintAll() { All(*this, kFill); }
void CPrnAutoProjectMorido::PrintCondition() {
  PrintVariation();
  Condition(*this, kFill);
  m_nLineCount = 36;
}
void CPrnAutoProjectMorido::PrintResult() { Result(*this, kFill, m_nLineCount); }
