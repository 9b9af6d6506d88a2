// A build without wx has no dialogs: the two opening exports answer as if
// no display were available.
#include "modelexchange/dialog_entry.h"

namespace qv::mx {

int RunOpenSelect(ExchangeState&, char*) { return 0; }
int RunOpenCadFile(ExchangeState&, const CadInsertOptions&) { return 0; }

}  // namespace qv::mx
