#pragma once
// Draws a drawing onto a device context, fitted to a device rectangle: a
// white sheet of the drawing's paper on a grey ground, every entity in its
// pen's colour A.  Used by the viewer (lib/cad/ui) and testable on a
// RecordingDC.

#include "lib/base/dc.h"
#include "lib/cad/cad_drawing.h"

namespace qv::cad {

// The device pen style of a line type 0-4 (solid, dash, dot, dash-dot,
// dash-dot-dot; anything else solid).
qv::PenStyle PenStyleOf(int lineType);

// Sheet mm -> device pixels of a fit.
struct SheetFit {
  double scale = 1.0;                   // pixels per mm
  double centreX = 0.0, centreY = 0.0;  // device position of the sheet centre
  qv::Point ToDevice(double x, double y) const;
};

// The fit of the whole sheet into `area` (device units) with a small border.
SheetFit FitSheet(const Sheet& sheet, const qv::Rect& area);
// Draws in MM_TEXT; the DC's state is saved and restored around it.
void RenderDrawing(const Drawing& d, qv::DC& dc, const qv::Rect& area);

}  // namespace qv::cad
