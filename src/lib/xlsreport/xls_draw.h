#pragma once
// Draws a filled report sheet on a device context: the page of a print, a
// preview or a PNG picture.  The sheet is laid inside the page's margins
// and, with "fit to page", scaled down until it fits on the one page.

#include <vector>

#include "lib/base/dc.h"
#include "lib/xlsreport/xls_template.h"

namespace qv {

// The sheet's paper in twips (width, height), orientation applied.
Size PaperTwips(const XlsPageSetup& page);

// Draws the sheet into `paper`, the whole sheet of paper in device units
// of dc (MM_TEXT mapping).
void DrawXlsSheet(const std::vector<XlsFormat>& formats, const XlsSheet& sheet, DC& dc,
                  const Rect& paper);

}  // namespace qv
