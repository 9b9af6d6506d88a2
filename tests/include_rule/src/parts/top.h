#pragma once
// Refused at line 5: the shared top includes a header of its folder piece.
#include "parts/shared.h"

#include "parts/piece/piece.h"
