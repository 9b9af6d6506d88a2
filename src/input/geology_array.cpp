#include "input/geology_array.h"

CGeologyArray::CGeologyArray() = default;
CGeologyArray::~CGeologyArray() = default;

void CGeologyArray::ReadData() {}
void CGeologyArray::WriteData() {}
