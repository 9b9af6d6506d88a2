#pragma once
// Refused at line 5: low is wx-free.
#include <vector>

#include <wx/string.h>
