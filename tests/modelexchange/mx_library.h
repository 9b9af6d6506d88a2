#pragma once
// The model-exchange library as another program sees it: loaded at run
// time, each export resolved by name.  Each Library object holds its own
// handle; the library's state lives until the last handle is closed.
#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "modelexchange/include/H_QklvIn5.h"

namespace mxtest {

// One name list, laid out by hand.
// clang-format off
#define MX_EXPORTS(X)                                                                                 \
  X(Init) X(Exit) X(Test) X(Load) X(OpenSelect) X(OpenCadFile) X(GetModelBottom) X(GetShapeCount)     \
  X(GetCoordinats) X(GetSlideCoordinats) X(GetShapeName) X(AddShape) X(CreatePolygon)                 \
  X(CreatePolygon_RoundEdge) X(GetPolyInner) X(FindPolygon) X(GetCrossPointsByPolygon)                \
  X(GetTisoProperty) X(GetCasePac) X(SetSlideShape) X(GetSlidePointsCount) X(GetSlidePoint)           \
  X(GetPolygonNodes) X(GetNodeCount) X(GetNode) X(GetPolygonCount) X(GetPolygonLink)                  \
  X(GetLinkCount_Poly) X(GetLink_Poly) X(GetBlankCount) X(GetPolygonLink_Blank) X(GetLinkCount_Blank) \
  X(GetLink_Blank) X(GetPolygonLink_Waterline) X(GetLinkCount_Waterline) X(GetLink_Waterline)
// clang-format on

struct Library {
  void* handle = nullptr;
#define MX_MEMBER(name) decltype(&H_QklvIn_##name) name = nullptr;
  MX_EXPORTS(MX_MEMBER)
#undef MX_MEMBER

  Library() {
    handle = dlopen(QV_MX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(dlerror());
#define MX_RESOLVE(name)                                                     \
  name = reinterpret_cast<decltype(name)>(dlsym(handle, "H_QklvIn_" #name)); \
  if (!name) throw std::runtime_error("missing export H_QklvIn_" #name);
    MX_EXPORTS(MX_RESOLVE)
#undef MX_RESOLVE
  }
  ~Library() {
    if (handle) dlclose(handle);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

}  // namespace mxtest
