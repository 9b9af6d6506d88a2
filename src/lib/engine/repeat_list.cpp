#include "lib/engine/repeat_list.h"

CRepeatList::CRepeatList() = default;
CRepeatList::~CRepeatList() = default;
