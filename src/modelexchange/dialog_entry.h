#pragma once
// The two exports that show dialogs run these.  The wx dialogs (ui/)
// define them; a build without wx defines them as "no display" (0).
#include <string>

namespace qv::mx {

class ExchangeState;

// What H_QklvIn_OpenCadFile passes on.
struct CadInsertOptions {
  int showTerrain = 1;
  int showStrata = 1;
  int showWater = 1;
  int showSlip = 1;
  int extendedFilter = 1;
};

// H_QklvIn_OpenSelect: 1 when a case was chosen (the path copied into
// pathOut unless null), 0 otherwise.
int RunOpenSelect(ExchangeState& state, char* pathOut);
// H_QklvIn_OpenCadFile: 1 OK, 0 Cancel or no display.
int RunOpenCadFile(ExchangeState& state, const CadInsertOptions& options);

}  // namespace qv::mx

namespace qv::mx {
// OpenSelect after its file dialog: Load, the case selection, the steps
// after OK.  (With wx only.)
int OpenSelectPath(ExchangeState& state, const std::string& path, char* pathOut);
}  // namespace qv::mx
