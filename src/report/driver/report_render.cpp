/*
 * Walks the engine's pages from 1 to its page count and draws each through PrintPage, into one PDF
 * document or onto a new image per page.
 */
#include "report/driver/report_render.h"

#include "lib/base/cairo/cairo_dc.h"
#include "lib/pagelayout/ins_all3.h"
#include "report/driver/print_driver.h"

namespace qv::report {

bool RenderPlanToPdf(CReportView& view, const std::string& path) {
  CInsAll3* e = view.PrintState().m_pInsAll.get();
  if (!e) return false;
  PdfDocument pdf(path);
  if (!pdf.IsOk()) return false;
  for (int n = 1; n <= e->GetPageCount(); ++n) {
    const layout::PageGeometry g = layout::GeometryOf(e->GetPage(n)->orientation);
    DC& dc = pdf.BeginPage(g.pageW, g.pageH);
    PrintJobInfo info;
    info.maxPage = e->GetPageCount();
    info.curPage = n;
    PrintPage(view, &dc, info);
    pdf.EndPage();
  }
  // PrintPage returns nothing, so once the document has opened the result rests on Close alone,
  // even for a plan of zero pages.
  return pdf.Close();
}

std::vector<std::string> RenderPlanToPngs(CReportView& view, const std::string& stem, double ppi) {
  std::vector<std::string> written;
  CInsAll3* e = view.PrintState().m_pInsAll.get();
  if (!e) return written;
  for (int n = 1; n <= e->GetPageCount(); ++n) {
    const layout::PageGeometry g = layout::GeometryOf(e->GetPage(n)->orientation);
    PngPage png(g.pageW, g.pageH, ppi);
    PrintJobInfo info;
    info.maxPage = e->GetPageCount();
    info.curPage = n;
    PrintPage(view, &png.Dc(), info);
    const std::string path = stem + "-" + std::to_string(n) + ".png";
    // A failed save doesn't stop the loop: if page 2 of 3 fails, the list holds the "-1.png" and
    // "-3.png" paths, so an index needn't match a page.
    if (png.Save(path)) written.push_back(path);
  }
  return written;
}

}  // namespace qv::report
