#pragma once
// What the seepage graphs and pictures show of a seepage driver's run: the rain and the
// safety factor of every output step (CRainGraph), and the characteristic
// kind the driver's strata and drainage layers use (CHuhowaGraph).  Shared
// by the seepage dialog and the printed report's graph frames.

#include "lib/engine/seepage/rain_graph.h"

class CConditionList;
class CSauseDriver;
struct CSauseRow;
class CCase;
class ViewInf;
namespace qv {
class DC;
}

// One entry per output step: time in hours, the step's rain (mm/h), the
// safety factor shown (the accepted arc's for a case with repeated-arc
// settings; seismic when the driver's seismic switch is on), the planned
// factor of the same state, and the selected step.
RainGraphSeries SauseRainSeries(const CSauseDriver& driver);

// The seepage picture of the driver's case over the section (vi maps the
// section): the mesh of the run at the driver's mesh size with its three
// mesh-display values, and, while the result display is on, the contours
// and the phreatic line of the selected step and the water standing at the
// end faces in that step.  overSite: drawn over the site's own drawing (the
// section view), without the mesh's outline and material boundaries.
// Nothing when the case cannot be meshed.
void DrawSausePicture(qv::DC* dc, const ViewInf& vi, const CSauseDriver& driver, const CConditionList* list,
                      bool paper, bool overSite = false);
// The end-face water levels of a step of the driver's run (NaN: that end
// takes no water): the stage holding the step's time (a steady run: the
// first stage, or the case's water level at the section's ends).
void SauseStepLevels(const CSauseDriver& driver, const CSauseRow& row, double* left, double* right);
