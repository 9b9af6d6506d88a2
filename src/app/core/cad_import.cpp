// The CAD import command: the model-exchange library's shapes into the site.
#include "app/core/cad_import.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/numformat/numformat.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {
namespace {

// The library's exchange state lives only during the command: Exit runs on
// every way out, exceptions included.
class LibrarySession {
 public:
  explicit LibrarySession(const CadImportLibrary& lib) : lib_(lib) { lib_.init(); }
  ~LibrarySession() { lib_.exit(); }
  LibrarySession(const LibrarySession&) = delete;
  LibrarySession& operator=(const LibrarySession&) = delete;

 private:
  const CadImportLibrary& lib_;
};

struct Extent {
  double xMin = 9e32, xMax = -9e32, yMax = -9e32;
  bool Empty() const { return xMin > xMax; }
  void Take(double x, double y) {
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMax = std::max(yMax, y);
  }
};

bool SiteHasShapes(const CConditionList& site) {
  for (int kind = 0; kind <= kKindBoring; ++kind)
    if (site.GetShapeSize(kind) > 0) return true;
  return false;
}

// One shape of the library into the site; false when the library gave none.
bool CopyShape(const CadImportLibrary& lib, int kind, int index, CConditionList& site, Extent& extent,
               bool& cut) {
  // The count first (null arrays are not written), then arrays of that size:
  // a shape of any length fits.
  const int n = lib.getCoordinats(kind, index, nullptr, nullptr, nullptr);
  if (n < 0) return false;
  std::vector<double> x(static_cast<size_t>(n) + 1), y(static_cast<size_t>(n) + 1);
  std::vector<int> style(static_cast<size_t>(n) + 1);
  const int got = lib.getCoordinats(kind, index, x.data(), y.data(), style.data());
  if (got < 0) return false;
  int p = std::min(got, n);
  if (p > kCadImportMaxPoints) {
    p = kCadImportMaxPoints;
    cut = true;
  }
  CShape* shape = site.CreateShape(kind);
  if (!shape) return false;
  shape->SetName(site.GetNewName(kind));
  shape->SetSize(p);
  auto* face = kind == kKindSlideFace ? dynamic_cast<CSpSlideFace*>(shape) : nullptr;
  for (int i = 0; i < p; ++i) {
    const double xr = f8_45(x[i], 0.001);
    const double yr = f8_45(y[i], 0.001);
    shape->SetAt(i, CDPoint(xr, yr));
    extent.Take(xr, yr);
    if (face) face->SetStyle(i, style[i]);
  }
  return true;
}

// The site range around the imported points: left and right on multiples of
// 10 outside them, the top at one and a half times the highest elevation
// (cut to a multiple of 10) plus 10, never below the highest point.
void SetSiteRange(CConditionList& site, const Extent& e, double bottom, bool coverOld) {
  double left = std::floor(e.xMin / 10.0) * 10.0;
  double right = std::trunc(e.xMax / 10.0) * 10.0 + 10.0;
  double top =
      std::max(std::trunc(e.yMax * 1.5 / 10.0) * 10.0 + 10.0, std::floor(e.yMax / 10.0) * 10.0 + 10.0);
  if (coverOld) {
    left = std::min(left, site.m_dXMin);
    right = std::max(right, site.m_dXMax);
    top = std::max(top, site.m_dYMax);
    bottom = std::min(bottom, site.m_dYMin);
  }
  site.m_dXMin = left;
  site.m_dXMax = right;
  site.m_dYMax = top;
  site.m_dYMin = bottom;
}

}  // namespace

CadImportResult ImportCadData(const CadImportLibrary& lib, CConditionList& site) {
  CadImportResult r;
  {
    LibrarySession session(lib);
    char reserved[260] = {};
    if (lib.openCadFile(reserved, 1, 1, 1, 1, 1) == 0) return r;
    r.accepted = true;
    const double bottom = lib.getModelBottom();
    const bool hadShapes = SiteHasShapes(site);
    Extent extent;
    for (int kind = kKindTopograph; kind <= kKindSlideFace; ++kind) {
      const int n = lib.getShapeCount(kind);
      for (int index = 0; index < n; ++index) {
        if (!CopyShape(lib, kind, index, site, extent, r.cut)) continue;
        if (r.shapes++ == 0) r.firstKind = kind;
      }
    }
    if (r.shapes > 0) {
      if (!extent.Empty()) SetSiteRange(site, extent, bottom, hadShapes);
      else site.m_dYMin = hadShapes ? std::min(bottom, site.m_dYMin) : bottom;
      SetDataModified(1);
      SendToMainFrame(UM_ADJUSTDATASIZE);
      SendToMainFrame(UM_REFRESHWORKSPACE);
      SendToMainFrame(UM_RELOADGRID, static_cast<WPARAM>(r.firstKind), 0);
    }
  }
  if (r.cut) PromptInfo(kCadImportPointLimitMessage);
  return r;
}

}  // namespace qv
