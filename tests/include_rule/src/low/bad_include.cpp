// Refused at line 4: low does not depend on high.
#include "low/fine.h"

#include "high/window.h"
