// One planned page as WordprocessingML: a ruled grid becomes one table
// with the rules as cell borders and the rows at their printed heights, a
// lone text a paragraph, a rule on no cell edge a line anchored to the
// page, a frame a picture; a page head whose right-hand text is boxed over
// the whole width keeps both texts in their order.
#include <gtest/gtest.h>

#include <string>

#include "lib/pagelayout/docx_page.h"

namespace {

using qv::layout::Align;
using qv::layout::Page;
using qv::layout::PageElement;

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

PageElement Text(const std::string& s, int left, int top, int right = -1, Align align = Align::Left) {
  PageElement e;
  e.kind = qv::layout::kElemText;
  e.name = s;
  e.style.align = align;
  e.rect = {left, top, right < 0 ? left : right, top + 200};
  return e;
}

PageElement Rule(int x1, int y1, int x2, int y2) {
  PageElement e;
  e.kind = qv::layout::kElemRule;
  e.lineWidth = 10;
  e.rect = {x1, y1, x2, y2};
  return e;
}

TEST(DocxPage, RuledGridIsOneTableWithItsBordersAndTheRestKeepsItsPlace) {
  Page page;
  page.elements.push_back(Text("表題", 1134, 890));
  // Two rows of two columns (1134 | 2634 | 4134), ruled all round.
  for (int y : {1200, 1520, 1840}) page.elements.push_back(Rule(1134, y, 4134, y));
  for (int x : {1134, 2634, 4134}) page.elements.push_back(Rule(x, 1200, x, 1840));
  page.elements.push_back(Text("区分", 1174, 1240, 2594, Align::Center));
  page.elements.push_back(Text("値", 2674, 1240, 4094, Align::Center));
  page.elements.push_back(Text("切土", 1174, 1560, 2594, Align::Center));
  page.elements.push_back(Text("1.50", 2674, 1560, 4094, Align::Right));
  page.elements.push_back(Rule(1134, 3000, 2000, 3000));  // on no cell edge
  PageElement frame;
  frame.kind = qv::layout::kElemGraphFrame;
  frame.rect = {1134, 4000, 5000, 6000};
  page.elements.push_back(frame);

  int drawing = 100;
  qv::layout::DocxPageOptions o;
  o.breakBefore = true;
  o.drawingId = &drawing;
  const std::string xml = qv::layout::DocxPageBody(page, o);

  EXPECT_EQ(Count(xml, "<w:pageBreakBefore/>"), 1);
  ASSERT_EQ(Count(xml, "<w:tbl>"), 1);
  const std::string table = xml.substr(xml.find("<w:tbl>"), xml.find("</w:tbl>") - xml.find("<w:tbl>"));
  EXPECT_EQ(Count(table, "<w:gridCol w:w=\"1500\"/>"), 2) << table;
  EXPECT_EQ(Count(table, "<w:trHeight w:val=\"320\" w:hRule=\"exact\"/>"), 2);
  for (const char* t : {"区分", "値", "切土", "1.50"}) EXPECT_NE(table.find(t), std::string::npos) << t;
  EXPECT_EQ(Count(table, "w:val=\"single\""), 16);  // every side of the four cells
  EXPECT_NE(table.find("<w:jc w:val=\"right\"/>"), std::string::npos);
  // The title is a paragraph above the table; the stray rule alone is a
  // line of its own; the frame is the first picture.
  EXPECT_LT(xml.find("表題"), xml.find("<w:tbl>"));
  EXPECT_EQ(table.find("表題"), std::string::npos);
  EXPECT_EQ(Count(xml, "<wp:anchor "), 1);
  EXPECT_EQ(drawing, 101);
  EXPECT_NE(xml.find("r:embed=\"rIdImg1\""), std::string::npos);
}

TEST(DocxPage, PageHeadKeepsTheRightHandTextBoxedOverTheWholeWidth) {
  Page page;
  page.elements.push_back(Text("ケース1", 1134, 900, 10772, Align::Right));
  page.elements.push_back(Text("Quenvale PRO 5", 1134, 900));
  page.elements.push_back(Rule(1134, 1180, 10772, 1180));
  const std::string xml = qv::layout::DocxPageBody(page, {});
  ASSERT_EQ(Count(xml, "<w:tc>"), 2) << xml;
  EXPECT_LT(xml.find("Quenvale PRO 5"), xml.find("ケース1"));
  EXPECT_EQ(Count(xml, "<w:bottom w:val=\"single\""), 2);  // the rule under the head
  EXPECT_EQ(Count(xml, "<wp:anchor "), 0);
}

}  // namespace
