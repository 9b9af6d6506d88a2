#pragma once
// Allowed: high may include wx and low's headers.
#include <wx/window.h>

#include "low/other.h"
