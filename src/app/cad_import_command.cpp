// The CAD import command on the program's own model-exchange library,
// linked through the import table: the real exports into the import's table.
#include "app/app.h"
#include "app/cad_import_command.h"
#include "lib/shell/globals.h"
#include "modelexchange/include/H_QklvIn5.h"

namespace qv {

CadImportLibrary LinkedCadImportLibrary() {
  CadImportLibrary lib;
  lib.init = [] { H_QklvIn_Init(); };
  lib.exit = [] { H_QklvIn_Exit(); };
  lib.openCadFile = [](char* reserved, int terrain, int strata, int water, int slip, int extended) {
    return H_QklvIn_OpenCadFile(reserved, terrain, strata, water, slip, extended);
  };
  lib.getModelBottom = [] { return H_QklvIn_GetModelBottom(); };
  lib.getShapeCount = [](int kind) { return H_QklvIn_GetShapeCount(kind); };
  lib.getCoordinats = [](int kind, int index, double* x, double* y, int* style) {
    return H_QklvIn_GetCoordinats(kind, index, x, y, style);
  };
  return lib;
}

}  // namespace qv

void CKLVwinApp::OnImportCadData() {
  if (!theConditionList) return;
  qv::ImportCadData(qv::LinkedCadImportLibrary(), *theConditionList);
}
