// The case selection of a C-φ record.
#include <gtest/gtest.h>

#include "calc/case_select.h"
#include "calc_site.h"
#include "lib/sitemodel/cfai.h"

namespace qv {
namespace {

// Checks how a selection merges the caller's cases with those kept in a C-φ record, and what
// applying the choice does. Rows follow the caller's order, then come record cases the caller
// lacks, here A, marked foreign and not calculated.
TEST(CaseSelection, OwnBackAnalysisCasesFirstThenTheRecordsOthersGreyed) {
  calctest::Sites site;
  site.SetCircle(30, 32, 26, 0);
  CCase* b = site.AddCase("B");
  CCase* c = site.AddCase("C");
  SCF rec;
  rec.m_nID = 4;
  rec.m_dC = 12.5;
  rec.m_dPhi = 22.0;
  CCase a;
  a.SetCaseName("A");
  rec.m_cases.AddCopy(a);
  rec.m_cases.AddCopy(*b);
  CCaseArray cases;
  cases.Add(b);
  cases.Add(c);

  CaseSelection sel;
  sel.SetData(&cases, &rec, &site.list);
  const auto rows = sel.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "B");
  EXPECT_TRUE(rows[0].inRecord && rows[0].calculate && !rows[0].foreign);
  EXPECT_EQ(rows[1].name, "C");
  EXPECT_FALSE(rows[1].inRecord || rows[1].calculate);
  EXPECT_EQ(rows[2].name, "A");
  EXPECT_TRUE(rows[2].inRecord && rows[2].foreign && !rows[2].calculate);
  EXPECT_EQ(sel.NumberText(), "C,φ番号[4] : ");
  EXPECT_EQ(sel.CText(), "C = 12.5");
  EXPECT_EQ(sel.PhiText(), "φ= 22.0");

  // One flag per row, in the order of Rows(). Three flags yield two cases, B and C.
  sel.Apply({true, true, true});  // the foreign row never counts
  CCaseArray* chosen = sel.GetSelection();
  ASSERT_EQ(chosen->GetSize(), 2);
  // The selection holds the caller's own case, so the record's number and strength checked below
  // are written straight into it.
  EXPECT_EQ(chosen->GetCase(1), c);
  EXPECT_EQ(c->GetCFID(), 4);
  EXPECT_EQ(c->m_dStrengthC, 12.5);
  EXPECT_EQ(c->m_dStrengthPhi, 22.0);

  CaseSelection none;
  none.SetData(&cases, &rec, &site.list);
  none.Apply({false, false, false});
  EXPECT_EQ(none.GetSelection()->GetSize(), 0);
}

}  // namespace
}  // namespace qv
