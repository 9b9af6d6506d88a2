// Drawing of the site model through qv::DC.
#include "lib/sitemodel/condition_list.h"

void CShape::Draw(qv::DC*, ViewInf*, bool, bool) const {}
void CShape::DrawSegment(qv::DC*, ViewInf*, int, const void*) const {}
void CShape::OnMouseMove(qv::DC*, ViewInf*, int, const CDPoint&) {}
void CSpWaterLevel::Draw(qv::DC*, ViewInf*, bool, bool) const {}
void CSpWaterLevel::LineWaterLev(qv::DC*, ViewInf*, bool, double, double, double, double) {}
void CSpOverLoad::Draw(qv::DC*, ViewInf*, bool, bool) const {}
void CSpBoring::Draw(qv::DC*, ViewInf*, bool, bool) const {}
void CSpStratum::Draw(qv::DC*, ViewInf*, bool, bool) const {}
void CCase::DrawSpecialSettings(qv::DC*, ViewInf*, const CConditionList*) const {}
void CConditionList::Draw(qv::DC*, ViewInf*, const CCase*) const {}
