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

// Makes every row as high as the wrapped texts in it need: the lines of a
// text are estimated from its width (a full-width character two units of
// half an em, any other one) and the width of its cell or merged range.
// Rows only grow; texts that do not wrap are left alone.
void FitRowHeights(const std::vector<XlsFormat>& formats, XlsSheet& sheet);

// Draws the sheet into `paper`, the whole sheet of paper in device units
// of dc (MM_TEXT mapping).
void DrawXlsSheet(const std::vector<XlsFormat>& formats, const XlsSheet& sheet, DC& dc, const Rect& paper);

}  // namespace qv
