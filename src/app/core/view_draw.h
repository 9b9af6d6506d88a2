#pragma once
// The drawing pass of the section view and the section picture of printed
// pages, on any qv::DC: the site model as a case sees it, the axes, the
// repeated-arc settings and results, the slices of the specified slip
// surface, the case's special settings and the impounded-water arc.
//
// The repeated-arc list, the countermeasure object and the impounded-water
// objects draw through hooks: they are filled in by whoever owns that
// drawing, and an empty hook draws nothing.

#include <functional>
#include <vector>

#include "app/core/view_axes.h"
#include "lib/base/dc_types.h"
#include "lib/base/geometry.h"

class CCase;
class CConditionList;
class CShape;
class ViewInf;
struct SHOWINFO;

namespace qv {

class CaseCalculations;
class DC;

using DrawHook = std::function<void(DC*, ViewInf*)>;

struct SectionScene {
  const CConditionList* list = nullptr;  // the site model
  const CCase* kase = nullptr;           // the window's case
  AxesSettings axes;
  const SHOWINFO* slices = nullptr;  // the slice display; null: no slices
  // The calculations the slices are drawn from: a print job's, which its
  // report's sections read too; null: the drawing calculates the drawn case
  // itself.
  CaseCalculations* calculations = nullptr;
  // The countermeasure object's own drawing replaces the site model's while
  // this is set (and it is not in its Newmark state).
  bool countermeasureDrawing = false;
  bool newmark = false;
  // The countermeasure object's drawing goes over the site model's instead
  // (a study's chosen row while its dialog is open).
  bool countermeasureOverlay = false;
  DrawHook drawCountermeasure;
  DrawHook drawRepeatedArcs;  // the case's repeated-arc settings and results
  // The case's impounded-water arc; the argument says the slope rises to the
  // right.
  std::function<void(DC*, ViewInf*, bool)> drawTansuiArc;
  // The print picture's impounded-water data: its own drawing and its water
  // surface (null: none).
  DrawHook drawTansuiData;
  const CShape* tansuiWaterSurface = nullptr;
  // Drawn last over a printed section (the Newmark report's moved mass).
  DrawHook drawOverlay;
};

// Model rectangle of the view transform := the site range.
void SetViewExtents(ViewInf& vi, const CConditionList& list);

// One paint of the section view: client is the window's client size and
// scrollPos the scroll position.  While the view is fitted the drawing area,
// reference point, extents and scale are set from the client and the site;
// while zoomed they are kept and the DC is expected to carry the scroll
// origin (the scroll offset is then 0).
void PaintSection(DC* dc, ViewInf& vi, const SectionScene& scene, Size client, Point scrollPos);

// What the print driver and the screen print set before a section picture.
struct PrintPictureState {
  int printKind = 0;
  const CCase* printCase = nullptr;  // the case drawn
  const CCase* workCase = nullptr;   // first working case (null: the print case)
  bool tansuiPrintFlag = false;
  bool repeatPrintRequest = false;
  // The report a calculation dialog's own Print or Word asked for while it
  // runs (-1: none): the dialog prints its own report whatever the
  // countermeasure mode would give File > Print.
  int dialogPrintKind = -1;
  // Water heights (x = h1, y = h2) of impounded-water pictures; each picture
  // of print kind 7 takes the first entry.
  std::vector<Pt> pointBuffer;
};

// Draws the section into rect (logical units of the DC as it is on entry).
// Leaves the DC in the LoMetric mapping, clipped to the rectangle; the view
// transform is as it was before the call.
void DrawSectionInRect(DC* dc, Rect rect, ViewInf& vi, const SectionScene& scene, PrintPictureState& ps);

// The water surface of an impounded-water picture with ticks hanging from
// it: steps of min(site width / 30, surface width / 5), each tick
// max(site width, site height) / 60 long.  A surface without horizontal
// extent gets one tick.
void DrawWaterSurfaceTicks(DC* dc, ViewInf& vi, const CShape& surface, double siteWidth, double siteHeight);

}  // namespace qv
