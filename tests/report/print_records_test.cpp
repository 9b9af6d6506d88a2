// The records report sections gather: the coordinate-table rows and the
// straight line of an interval.
#include <gtest/gtest.h>

#include "lib/sitemodel/shape.h"
#include "report/base/print_records.h"

namespace {

TEST(PrintRecords, CoordinateRowsAreOwnedAndIndexedSafely) {
  CPrnInpZahyo list;
  list.AddPoint(1.0, 2.0, -9e32, 3.0, 4);
  list.Add(new CPrnInpZahyoPoint());
  list.InsertAt(0, new CPrnInpZahyoPoint(0.5, 1, 1, 1, 0));
  list.Add(nullptr);  // an empty entry is passed over by the destructor
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list.GetAt(0)->m_dX, 0.5);
  EXPECT_EQ(list.GetAt(1)->m_nSlideFacePoint, 4);
  EXPECT_EQ(list.GetAt(2)->m_dX, -9e32);
  EXPECT_EQ(list.GetAt(2)->m_nSlideFacePoint, -1);
  list.RemoveAt(4);  // == size: nothing
  list.RemoveAt(-1);
  EXPECT_EQ(list.GetSize(), 4);
  list.RemoveAt(0);
  EXPECT_EQ(list.GetAt(0)->m_dX, 1.0);
  EXPECT_EQ(list.GetAt(9), nullptr);
}

TEST(PrintRecords, StraightLineSlopeAndInterceptWithoutDividingByZero) {
  double a = 0, b = 0;
  EXPECT_TRUE(CTyokusen(CDPoint(0, 1), CDPoint(2, 5)).GetSlopeIntercept(a, b));
  EXPECT_DOUBLE_EQ(a, 2.0);
  EXPECT_DOUBLE_EQ(b, 1.0);
  EXPECT_TRUE(CTyokusen(1.0, 3.0, 4.0, 0.0).GetSlopeIntercept(a, b));
  EXPECT_DOUBLE_EQ(a, -2.0);
  EXPECT_DOUBLE_EQ(b, 6.0);
  // A vertical interval has no slope: no infinity reaches a table.
  EXPECT_FALSE(CTyokusen(2.0, 2.0, 0.0, 5.0).GetSlopeIntercept(a, b));
  EXPECT_EQ(a, -9e32);
  EXPECT_EQ(b, -9e32);
}

}  // namespace
