/*
 * Translates a case's section into objects of the picture window and carries the window's settings
 * in both directions. The picture library holds the object under construction: a Create call opens
 * it, AddPoint calls extend it and Commit finishes it, so these calls must stay in that order.
 * BuildSectionPicture clears the old objects, then adds the strata, the lines and lastly any
 * repeated-arc results. Slip surfaces from both sources pass through AddSlideObjectToPicture,
 * which splits them into lines and arcs.
 */
#include "app/core/view_picture.h"

#include <vector>

#include "app/core/picture_settings.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/core/slicer.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/engine/site_binding.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/picture/picture.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv {

namespace {

constexpr Colour kWhiteLine = Rgb(255, 255, 255);
constexpr Colour kWater = Rgb(0, 80, 255);
constexpr Colour kSlip = Rgb(255, 0, 0);

// Red is the low byte: 0x00FF8000 becomes (0, 128, 255).
Colour ToColour(std::uint32_t bgr) {
  return Rgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
             static_cast<int>((bgr >> 16) & 0xFF));
}

void AddPoints(const CShape& s) {
  for (int i = 0; i < s.GetSize(); ++i) {
    // An invalid point is left out, so its neighbours are joined directly.
    const CDPoint* p = s.GetAt(i);
    if (p && p->IsValidPoint()) Z_EREDIDORODE_AddPoint(p->x, p->y);
  }
}

// The slip surface as runs of lines and arcs between its first and last
// point.
CSlideDrawObj DrawObjOf(const CSpSlideFace& face) {
  // The caller passes only faces with at least two points, which keeps both index 0 and the last
  // index in range.
  const engine::SlipSurface surf = engine::SurfaceFromSlideFace(face);
  const CDPoint* first = face.GetAt(0);
  const CDPoint* last = face.GetAt(face.GetSize() - 1);
  if (!first || !last || !first->IsValidPoint() || !last->IsValidPoint()) return {};
  // CSlideDrawObj takes its ends from a slice set, so one slice is made just to carry them: xL
  // with yb0 is the first point, xR with yb1 the last.
  engine::SliceSet ends;
  ends.xL = first->x;
  ends.xR = last->x;
  engine::Slice s;
  s.yb0 = first->y;
  s.yb1 = last->y;
  ends.slices.push_back(s);
  return CSlideDrawObj(surf, ends);
}

}  // namespace

void AddSlideObjectToPicture(const CSlideDrawObj& obj) {
  Z_EREDIDORODE_CreateLine(3, 0, kSlip);
  const int n = obj.GetSize();
  enum class Run { None, Line, Arc };
  Run run = Run::None;
  const CArc* runArc = nullptr;
  for (int i = 0; i < n; ++i) {
    const CDPoint* p = obj.GetAt(i);
    if (!p) continue;
    const CArc* arc = obj.ArcOfPoint(i);
    const Run kind = arc ? Run::Arc : Run::Line;
    // Two arcs in a row have the same kind, so the arc pointer tells where one ends and the next
    // begins.
    if (kind != run || (arc && arc != runArc)) {
      // The point of change goes into both objects, leaving no gap: if points 0 to 2 are straight
      // and 3 to 6 lie on an arc, the line gets 0 to 3 and the arc 3 to 6. Point 0 has no earlier
      // run to close.
      if (i > 0) {
        Z_EREDIDORODE_AddPoint(p->x, p->y);
        Z_EREDIDORODE_Commit();
      }
      if (kind == Run::Line) {
        if (i == n - 1) break;  // a last point only closes the run before it
        Z_EREDIDORODE_CreateLine(3, 0, kSlip);
      } else {
        // The picture sweeps counter-clockwise from start to end.
        const double a0 = arc->m_bCcw ? arc->m_dStart : arc->m_dEnd;
        // A clockwise arc has its ends swapped: start 120 and end 60 are passed as 60 to 120,
        // which is the same curve.
        const double a1 = arc->m_bCcw ? arc->m_dEnd : arc->m_dStart;
        Z_EREDIDORODE_CreateArc(3, 0, kSlip, arc->m_center.x, arc->m_center.y, arc->m_dR, a0, a1, 1);
      }
      run = kind;
      runArc = arc;
    }
    Z_EREDIDORODE_AddPoint(p->x, p->y);
  }
  Z_EREDIDORODE_Commit();
}

void BuildSectionPicture(const CConditionList& list, const CCase& kase, const CArcCase* arc) {
  Z_EREDIDORODE_SetTitle("イメージ ウィンドウ");
  // Without this, a second build would add its objects to those of the first.
  Z_EREDIDORODE_ClearObjects();

  if (const auto* terrain = dynamic_cast<const CSpTopograph*>(kase.GetActiveShape(kKindTopograph, &list))) {
    if (const CShapeArray* polys = terrain->GetPolyArray()) {
      for (int i = 0; i < polys->GetSize(); ++i) {
        const auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
        if (!s) continue;
        Z_EREDIDORODE_CreateFillpolygon(1, 0, kWhiteLine, ToColour(s->GetPropColor()));
        AddPoints(*s);
        Z_EREDIDORODE_Commit();
      }
    }
  }

  for (int kind : {int(kKindTopograph), int(kKindWaterLevel), int(kKindSlideFace)}) {
    std::vector<CShape*> shapes;
    kase.GetShapeList(kind, &list, shapes);
    for (const CShape* s : shapes) {
      // Fewer than two points make no line, and DrawObjOf relies on this check.
      if (!s || s->GetSize() < 2) continue;
      if (kind == kKindTopograph) {
        // The terrain's bounding box, in model units, sets the picture's area.
        Z_EREDIDORODE_SetArea(s->Left().x, s->Bottom().y, s->Right().x, s->Top().y);
        Z_EREDIDORODE_CreateLine(3, 0, kWhiteLine);
        AddPoints(*s);
      } else if (kind == kKindWaterLevel) {
        Z_EREDIDORODE_CreateLine(1, 3, kWater);
        AddPoints(*s);
      } else if (const auto* face = dynamic_cast<const CSpSlideFace*>(s)) {
        AddSlideObjectToPicture(DrawObjOf(*face));
      }
      Z_EREDIDORODE_Commit();
    }
  }

  // The results are used only when the setting is exactly 1 and an arc case was given; of its
  // arcs, those with m_nShow equal to 1 are added.
  if (arc && kase.IsRepeatCaseSetting() == 1) {
    for (const CRepMeshPoint* p : arc->m_results) {
      if (!p || p->m_nShow != 1) continue;
      const CSlideDrawObj obj = p->GetDrawObj();
      if (obj.GetSize() > 0) AddSlideObjectToPicture(obj);
    }
  }
}

void PushPictureSettings(const PictureSettings& s) {
  Z_EREDIDORODE_SetDrawParam(s.param32a, s.param32b, s.paramDouble, s.path, s.param16a, s.param16b);
  for (std::uint16_t i = 0; i < 4; ++i) Z_EREDIDORODE_SetCornerPosition(i, s.cornerX[i], s.cornerY[i]);
}

void PullPictureSettings(PictureSettings& s) {
  std::string path;
  Z_EREDIDORODE_GetDrawParam(&s.param32a, &s.param32b, &s.paramDouble, &path, &s.param16a, &s.param16b);
  // The path arrives in a string and is stored through SetPath, unlike the other settings, which
  // are written in place.
  s.SetPath(path);
  for (std::uint16_t i = 0; i < 4; ++i) Z_EREDIDORODE_GetCornerPosition(i, &s.cornerX[i], &s.cornerY[i]);
}

// The settings are read first, while the window that holds them is still open.
void OnPictureWindowClosed() {
  PullPictureSettings(thePictureSettings);
  Z_EREDIDORODE_ClosePictWindow();
  Z_EREDIDORODE_ClearObjects();
}

}  // namespace qv
