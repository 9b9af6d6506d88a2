#pragma once
// The case document lives with the window-less case list in app/core.
#include "app/core/klvwin_doc.h"
