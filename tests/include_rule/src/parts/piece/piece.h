#pragma once
// Allowed: a folder includes the shared top and its own headers.
#include "parts/piece/piece_data.h"
#include "parts/shared.h"
