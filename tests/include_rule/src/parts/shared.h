#pragma once
// Allowed: the shared top's own header, and a lower library's.
#include "low/other.h"
