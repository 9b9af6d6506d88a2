#include "lib/planning/taisakukou.h"

CTaisakukou::CTaisakukou() = default;
CTaisakukou::~CTaisakukou() = default;
