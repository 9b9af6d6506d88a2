#pragma once
// Allowed: the library's own header, system headers, a header without a folder.
#include <string>
#include "low/other.h"
#include "local.h"
