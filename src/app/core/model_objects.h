#pragma once
// Creation and deletion of the five global model objects, in the order the
// program relies on.

namespace qv {

// Creates the condition list, the repeated-arc list, the geology reference
// list (which then reads its data), the countermeasure object and the
// check-sheet data, in this order.
void CreateModelObjects();

// Deletes the condition list, the repeated-arc list and the countermeasure
// object; then the geology reference list writes its data and is deleted;
// then the check-sheet data.  Null pointers are skipped; every pointer is
// null afterwards.
void DeleteModelObjects();

// A new site: replaces the condition list, the repeated-arc list, the
// countermeasure object and the check-sheet data with empty ones and clears
// the stored calculation results.  The geology reference list stays.
void RecreateSiteModelObjects();

}  // namespace qv
