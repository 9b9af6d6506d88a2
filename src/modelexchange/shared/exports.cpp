// The 36 exports of libH_QklvIn5.so.  Each wraps one member of the
// process-wide exchange state, catches everything and returns its failure
// value, so that no exception or null write ever reaches the caller.
#include <cstring>

#include "modelexchange/dialog_entry.h"
#include "modelexchange/exchange_state.h"
#include "modelexchange/include/H_QklvIn5.h"

using qv::mx::State;

namespace {

// The type of the failure value fixes the return type, and the result of the call is converted to
// it. Exceptions must not cross the C boundary, as a C caller cannot handle them. Changes made
// before a throw are not undone here.
template <class R, class F>
R Guard(R fail, F&& f) {
  try {
    return f();
  } catch (...) {
    return fail;
  }
}

// 17 characters and the terminating zero make the 18 bytes that the header promises; sizeof counts
// the zero, so a changed text changes what callers must provide.
constexpr char kTestText[] = "H_QklvIn.dll Test";

// Unloading the library frees the exchange state: it is a static of the
// library, destroyed with it.

}  // namespace

extern "C" {

// Guard needs a value to return, so the void exports hand it a dummy 0 that nobody sees. A failure
// here is therefore silent.
void H_QklvIn_Init(void) {
  Guard(0, [] {
    State().Init();
    return 0;
  });
}
// Resets the state but does not destroy it; the object itself lives until the library is unloaded.
void H_QklvIn_Exit(void) {
  Guard(0, [] {
    State().Reset();
    return 0;
  });
}
// Uses no exchange state, so it works at any time, even before H_QklvIn_Init.
int H_QklvIn_Test(char* text) {
  if (text) std::memcpy(text, kTestText, sizeof kTestText);
  return 1;
}

// A null path counts as a failed load and does not reach the state.
int H_QklvIn_Load(const char* path) {
  return Guard(0, [&] { return path ? State().Load(path) : 0; });
}
int H_QklvIn_OpenSelect(char* pathOut) {
  return Guard(0, [&] { return qv::mx::RunOpenSelect(State(), pathOut); });
}
int H_QklvIn_OpenCadFile(char* /*reserved*/, int showTerrain, int showStrata, int showWater, int showSlip,
                         int extendedFilter) {
  // The five switches fill the options by position. All are int, so swapping two of them would
  // still compile; keep them in step with the struct.
  return Guard(0, [&] {
    return qv::mx::RunOpenCadFile(State(), {showTerrain, showStrata, showWater, showSlip, extendedFilter});
  });
}
double H_QklvIn_GetModelBottom(void) { return State().ModelBottom(); }

// Failure is -1 because 0 is a real answer: the kind is valid but has no shapes.
int H_QklvIn_GetShapeCount(int kind) {
  return Guard(-1, [&] { return State().GetShapeCount(kind); });
}
// Shares its member with H_QklvIn_GetSlideCoordinats; the null stands for the strength types,
// which this export has no parameter for.
int H_QklvIn_GetCoordinats(int kind, int index, double* x, double* y, int* style) {
  return Guard(-1, [&] { return State().GetCoordinats(kind, index, x, y, style, nullptr); });
}
int H_QklvIn_GetSlideCoordinats(int kind, int index, double* x, double* y, int* style, int* strengthType) {
  return Guard(-1, [&] { return State().GetCoordinats(kind, index, x, y, style, strengthType); });
}
int H_QklvIn_GetShapeName(int kind, int index, char* name) {
  return Guard(0, [&] { return State().GetShapeName(kind, index, name); });
}
int H_QklvIn_AddShape(int kind, int count, const double* x, const double* y) {
  return Guard(-1, [&] { return State().AddShape(kind, count, x, y); });
}
// Returns the number of polygons built, or -1 when there is no active terrain or the build gives
// no result.
int H_QklvIn_CreatePolygon(double value) {
  return Guard(-1, [&] { return State().CreatePolygon(value); });
}
int H_QklvIn_CreatePolygon_RoundEdge(void) {
  return Guard(-1, [&] { return State().CreatePolygonRoundEdge(); });
}
int H_QklvIn_GetPolyInner(int index, double* x, double* y) {
  return Guard(0, [&] { return State().GetPolyInner(index, x, y); });
}
int H_QklvIn_FindPolygon(double x, double y) {
  return Guard(-1, [&] { return State().FindPolygon(x, y); });
}
int H_QklvIn_GetCrossPointsByPolygon(double x1, double y1, double x2, double y2, double* x, double* y) {
  return Guard(-1, [&] { return State().GetCrossPointsByPolygon(x1, y1, x2, y2, x, y); });
}
int H_QklvIn_GetTisoProperty(QklvTisoRecord* out, int index) {
  return Guard(-1, [&] { return State().GetTisoProperty(out, index); });
}
// The caller gets no sign of failure: without a current case the record keeps its old contents.
// Clearing it before the call makes that case visible.
void H_QklvIn_GetCasePac(QklvCaseRecord* out) {
  Guard(0, [&] { return State().GetCasePac(out) ? 1 : 0; });
}
int H_QklvIn_SetSlideShape(int count, const double* x, const double* y, const int* style) {
  return Guard(0, [&] { return State().SetSlideShape(count, x, y, style); });
}
int H_QklvIn_GetSlidePointsCount(void) {
  return Guard(-1, [&] { return State().GetSlidePointsCount(); });
}
// Points are those of the working slip's draw object, so their number comes from
// H_QklvIn_GetSlidePointsCount, not from the count given to H_QklvIn_SetSlideShape.
int H_QklvIn_GetSlidePoint(int index, double* x, double* y, int* isArc, double* arc) {
  return Guard(0, [&] { return State().GetSlidePoint(index, x, y, isArc, arc); });
}

int H_QklvIn_GetPolygonNodes(double* x, double* y) {
  return Guard(-1, [&] { return State().GetPolygonNodes(x, y); });
}
int H_QklvIn_GetNodeCount(void) {
  return Guard(-1, [&] { return State().GetNodeCount(); });
}
// The index is a node number as the link exports return it.
int H_QklvIn_GetNode(int index, double* x, double* y) {
  return Guard(0, [&] { return State().GetNode(index, x, y); });
}
// Gives 0 both for no polygons and for no current case, whereas H_QklvIn_GetNodeCount reports a
// missing case as -1.
int H_QklvIn_GetPolygonCount(void) {
  return Guard(0, [&] { return State().GetPolygonCount(); });
}
int H_QklvIn_GetPolygonLink(int index, int* nodes) {
  return Guard(-1, [&] { return State().GetPolygonLink(index, nodes); });
}
int H_QklvIn_GetLinkCount_Poly(int index) {
  return Guard(0, [&] { return State().GetLinkCountPoly(index); });
}
// Here k runs from 0 to H_QklvIn_GetLinkCount_Poly minus 1. Since 0 is a valid node, -1 is the
// only value that can mean none.
int H_QklvIn_GetLink_Poly(int polygon, int k) {
  return Guard(-1, [&] { return State().GetLinkPoly(polygon, k); });
}
int H_QklvIn_GetBlankCount(void) {
  return Guard(0, [&] { return State().GetBlankCount(); });
}
int H_QklvIn_GetPolygonLink_Blank(int index, int* nodes) {
  return Guard(-1, [&] { return State().GetPolygonLinkBlank(index, nodes); });
}
int H_QklvIn_GetLinkCount_Blank(int index) {
  return Guard(0, [&] { return State().GetLinkCountBlank(index); });
}
int H_QklvIn_GetLink_Blank(int blank, int k) {
  return Guard(-1, [&] { return State().GetLinkBlank(blank, k); });
}
// Writes node numbers only where a water-line point is also a polygon vertex. The coordinates of
// all its points come from H_QklvIn_GetLink_Waterline.
int H_QklvIn_GetPolygonLink_Waterline(int* nodes) {
  return Guard(-1, [&] { return State().GetPolygonLinkWaterline(nodes); });
}
int H_QklvIn_GetLinkCount_Waterline(void) {
  return Guard(0, [&] { return State().GetLinkCountWaterline(); });
}
int H_QklvIn_GetLink_Waterline(int index, double* x, double* y) {
  return Guard(-1, [&] { return State().GetLinkWaterline(index, x, y); });
}

}  // extern "C"
