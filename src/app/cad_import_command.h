#pragma once
// The program's binding of the model-exchange library's exports for the CAD
// import command (linked, not loaded at run time).
#include "app/core/cad_import.h"

namespace qv {
CadImportLibrary LinkedCadImportLibrary();
}  // namespace qv
