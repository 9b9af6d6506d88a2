#pragma once
// The CAD import command's logic without windows: runs the model-exchange
// library's CAD insert from Init to Exit and copies the shapes it then holds
// into the site (terrain, stratum lines, water levels, slip surfaces with
// their arc styles), sets the site range around them and tells the main
// frame.  The library's exports come in as a table so that tests can put a
// fake library in; the program binds the real exports (app/cad_import.cpp).

#include <functional>

class CConditionList;

namespace qv {

// The six exports of the model-exchange library the import calls.
struct CadImportLibrary {
  std::function<void()> init;
  std::function<void()> exit;
  // (reserved buffer, show terrain, strata, water, slip, extended filter):
  // 1 OK, 0 Cancel.
  std::function<int(char*, int, int, int, int, int)> openCadFile;
  std::function<double()> getModelBottom;
  // Shapes of a kind 0..3, -1 on failure.
  std::function<int(int)> getShapeCount;
  // (kind, index, x, y, style): the shape's point count, -1 on failure.
  // Null arrays are not written, so the count comes first and the arrays
  // are sized from it.
  std::function<int(int, int, double*, double*, int*)> getCoordinats;
};

// At most this many points of a shape are taken over.
inline constexpr int kCadImportMaxPoints = 400;
inline constexpr const char* kCadImportPointLimitMessage =
    "Quenvale で登録可能な座標データは 400点です。\n(超過分は読み込みません)";

struct CadImportResult {
  bool accepted = false;  // OK in the insert dialog
  int shapes = 0;         // shapes added to the site
  int firstKind = -1;     // kind of the first shape added, -1 none
  bool cut = false;       // some shape had more than 400 points
};

// The whole command.  Cancel, or OK with nothing to import, leaves the site
// (shapes, range, bottom) and the modified flag as they were.  Otherwise
// the new shapes are appended (not activated), the site range covers them
// and the shapes the site already held, the modified flag is set and the
// main frame gets UM_ADJUSTDATASIZE, UM_REFRESHWORKSPACE and UM_RELOADGRID
// (the first kind's page).  One message when shapes were cut to 400 points.
// Exit runs on every path, also when an exception leaves.
CadImportResult ImportCadData(const CadImportLibrary& lib, CConditionList& site);

}  // namespace qv
