// Drawing of the repeated-arc settings and results over the section.
#include <algorithm>
#include <cmath>

#include <cstdio>
#include <map>
#include <string>

#include "lib/base/dc.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/sitemodel/view_inf.h"

namespace {

constexpr qv::Colour kCentreColour = qv::Rgb(0, 128, 0);
constexpr qv::Colour kPassColour = qv::Rgb(0, 0, 255);
constexpr qv::Colour kNotColour = qv::Rgb(255, 0, 0);
constexpr qv::Colour kContourColour = qv::Rgb(128, 128, 128);
constexpr qv::Colour kMarkedColour = qv::Rgb(96, 96, 96);
constexpr qv::Colour kTypicalColour = qv::Rgb(255, 0, 255);
constexpr qv::Colour kSelectedColour = qv::Rgb(255, 0, 0);
constexpr qv::Colour kDecidingColour = qv::Rgb(0, 0, 255);

void Line(qv::DC* dc, ViewInf* vi, const std::vector<qv::Pt>& pts) {
  std::vector<qv::Point> dev;
  dev.reserve(pts.size());
  for (const qv::Pt& p : pts) dev.push_back(vi->LPtoDP(p));
  dc->Polyline(dev);
}

void Cross(qv::DC* dc, ViewInf* vi, double x, double y) {
  if (!isvalids(x) || !isvalids(y)) return;
  const qv::Point p = vi->LPtoDP(x, y);
  dc->MoveTo(p.x - 3, p.y);
  dc->LineTo(p.x + 4, p.y);
  dc->MoveTo(p.x, p.y - 3);
  dc->LineTo(p.x, p.y + 4);
}

// The arc between its ground points, as a polyline of short chords.
void ResultArc(qv::DC* dc, ViewInf* vi, const CRepMeshPoint& p) {
  if (!p.IsValid()) return;
  double a0 = std::atan2(p.m_dYL - p.m_dY, p.m_dXL - p.m_dX),
         a1 = std::atan2(p.m_dYR - p.m_dY, p.m_dXR - p.m_dX);
  if (a0 > 0) a0 -= 2 * qv::kPi;
  if (a1 > 0) a1 -= 2 * qv::kPi;
  const int n = std::max(2, static_cast<int>(std::fabs(a1 - a0) / (qv::kPi / 90)) + 1);
  std::vector<qv::Pt> pts;
  pts.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    pts.push_back({p.m_dX + p.m_dR * std::cos(a), p.m_dY + p.m_dR * std::sin(a)});
  }
  Line(dc, vi, pts);
}

qv::Font LabelFont(const ViewInf* vi) {
  qv::Font f;
  f.face = "MS Gothic";
  const double m = vi->GetFontMultiple();
  f.height = static_cast<int>(12 * m);
  f.width = static_cast<int>(6 * m);
  return f;
}

// Each contour level is named once, at its middle segment (the first ones
// of the levels crowd along the edge of the centre grid).
void Contour(qv::DC* dc, ViewInf* vi, const std::vector<CRepMesh::ContourSegment>& segs, int decimals) {
  dc->SelectPen(qv::SolidPen(0, kContourColour));
  std::map<double, std::vector<const CRepMesh::ContourSegment*>> levels;
  for (const auto& c : segs) {
    Line(dc, vi, {{c.x0, c.y0}, {c.x1, c.y1}});
    levels[c.level].push_back(&c);
  }
  dc->SelectFont(LabelFont(vi));
  dc->SetTextColor(kContourColour);
  dc->SetTextAlign(qv::kTaLeft | qv::kTaBottom);
  for (const auto& [level, list] : levels) {
    const CRepMesh::ContourSegment& c = *list[list.size() / 2];
    const qv::Point p = vi->LPtoDP(0.5 * (c.x0 + c.x1), 0.5 * (c.y0 + c.y1));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, level);
    dc->TextOut(p.x + 2, p.y - 2, text);
  }
}

// The deciding arc in a thick pen, its centre marked and its value
// ("Fs=…" or "Pr=…") written beside the centre.
void Deciding(qv::DC* dc, ViewInf* vi, const CRepMeshPoint& p, const std::string& text) {
  dc->SelectPen(qv::SolidPen(2, kDecidingColour));
  ResultArc(dc, vi, p);
  Cross(dc, vi, p.m_dX, p.m_dY);
  dc->SelectFont(LabelFont(vi));
  dc->SetTextColor(kDecidingColour);
  dc->SetTextAlign(qv::kTaLeft | qv::kTaBottom);
  const qv::Point c = vi->LPtoDP(p.m_dX, p.m_dY);
  dc->TextOut(c.x + 6, c.y - 4, text);
}

std::string ValueText(const char* name, double v, int quantity) {
  return name + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, quantity), quantity);
}

void CentreRange(qv::DC* dc, ViewInf* vi, const CArcSetRadius& s) {
  dc->SelectPen(qv::SolidPen(0, kCentreColour));
  if (s.m_nWay != 3 && isvalids(s.m_dX1) && isvalids(s.m_dY1) && isvalids(s.m_dX2) && isvalids(s.m_dY2))
    Line(
        dc, vi,
        {{s.m_dX1, s.m_dY1}, {s.m_dX2, s.m_dY1}, {s.m_dX2, s.m_dY2}, {s.m_dX1, s.m_dY2}, {s.m_dX1, s.m_dY1}});
  if (s.m_nWay >= 2) Cross(dc, vi, s.m_dPx1, s.m_dPy1);
  if (s.m_nWay == 3) Cross(dc, vi, s.m_dPx2, s.m_dPy2);
  if (s.m_nWay == 4 && isvalids(s.m_dPx1) && isvalids(s.m_dPy1) && isvalids(s.m_dPx2) && isvalids(s.m_dPy2))
    Line(dc, vi, {{s.m_dPx1, s.m_dPy1}, {s.m_dPx2, s.m_dPy2}});
}

}  // namespace

void CRepeatList::Draw(qv::DC* dc, ViewInf* vi, const CArcCase* arcCase, const CCase*,
                       const CConditionList*) const {
  if (!dc || !vi || !arcCase) return;
  const int saved = dc->SaveDC();
  if (const CArcSetRadius* s = GetActiveArcset(arcCase)) CentreRange(dc, vi, *s);
  for (int kind : {CArcCase::kPassLine, CArcCase::kNotLine}) {
    const bool pass = kind == CArcCase::kPassLine;
    dc->SelectPen(pass ? qv::SolidPen(0, kPassColour) : qv::Pen{qv::PenStyle::Dash, 0, kNotColour});
    for (int i = 0; i < GetRepeatSize(kind); ++i)
      if (arcCase->IsActive(kind, i))
        if (auto* l = dynamic_cast<const CRepLine*>(GetSettingObjectPtr(kind, i)))
          Line(dc, vi, l->ValidPts());
  }
  // The results stay on the case's section after the dialog closes; only
  // the arc chosen in the dialog's grid follows it.
  if (const CRepMesh* mesh = arcCase->GetResultMesh()) {
    dc->SetBkMode(qv::BkMode::Transparent);
    // The contour as the key's switch says, of the quantity the result
    // shown is (a back-analysis has no restraint force).
    const bool restraint = arcCase->m_nResultShown == 1 && !arcCase->m_bBackAnalysis;
    if (arcCase->m_key.m_bContour) DrawContour(dc, vi, *mesh, arcCase->m_key, restraint);
    dc->SelectPen(qv::SolidPen(0, kMarkedColour));
    for (const CRepMeshPoint& p : mesh->m_points)
      if (p.m_nShow) ResultArc(dc, vi, p);
    dc->SelectPen(qv::SolidPen(0, kTypicalColour));
    for (int i : mesh->m_typical)
      if (const CRepMeshPoint* p = mesh->GetAt(i)) ResultArc(dc, vi, *p);
    // The arc of the largest restraint force when that is the result shown
    // (a back-analysis has none), else the deciding arc of least Fs.
    const CRepMeshPoint* maxPr = mesh->GetAt(mesh->m_nMaxPr);
    double fs = qv::kNoValue;
    if (arcCase->m_nResultShown == 1 && !arcCase->m_bBackAnalysis && maxPr && maxPr->IsValid() &&
        isvalids(maxPr->m_dPr))
      Deciding(dc, vi, *maxPr, ValueText("Pr=", maxPr->m_dPr, 25));
    else if (const CRepMeshPoint* d = arcCase->DecidingArc(&fs))
      Deciding(dc, vi, *d, ValueText("Fs=", fs, 13));
    if (m_bShowResult && mesh->m_pSelect) {
      dc->SelectPen(qv::SolidPen(2, kSelectedColour));
      ResultArc(dc, vi, *mesh->m_pSelect);
      Cross(dc, vi, mesh->m_pSelect->m_dX, mesh->m_pSelect->m_dY);
    }
  }
  dc->RestoreDC(saved);
}

void CRepeatList::DrawArc(qv::DC* dc, ViewInf* vi, const CRepMeshPoint& p) { ResultArc(dc, vi, p); }

void CRepeatList::DrawContour(qv::DC* dc, ViewInf* vi, const CRepMesh& mesh, const CRepeateKey& key,
                              bool restraint) {
  if (!dc || !vi) return;
  const int saved = dc->SaveDC();
  dc->SetBkMode(qv::BkMode::Transparent);
  if (restraint) Contour(dc, vi, mesh.ContourSegments(&key, CRepMesh::ContourOf::kPr), 0);
  else  // a mesh kept with the switch off has no contour of its own
    Contour(dc, vi, mesh.m_contour.empty() ? mesh.ContourSegments(&key) : mesh.m_contour, 2);
  dc->RestoreDC(saved);
}
