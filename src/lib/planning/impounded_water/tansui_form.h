#pragma once
// The form of the impounded-water calculation on the specified slip
// surface (countermeasure mode 5): the conditions, the five water levels,
// kind 7's print items and which rows print their stability sections, the
// calculation and the result rows as texts.  The planning dialog lays it
// out like the other studies; tests drive it directly.

#include <memory>

#include "lib/planning/study_forms.h"

namespace qv {

// The form on the object's impounded-water data (created for its case when
// missing); while the form lives the object's impounded-water pointer names
// that data, so the print driver's kind 7 reads it.
std::unique_ptr<StudyForm> MakeTansuiForm(CTaisakukou& t, const CConditionList* list);

}  // namespace qv
