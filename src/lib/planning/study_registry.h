#pragma once
// How a study joins the countermeasure object.  Each study folder keeps
// its data in a state of its own (a StudyState: the inputs, results and
// what its commands share) and describes itself once, as a PlanningStudy:
// how to make its state, the records it keeps in the data file, and for
// each of its modes the form, the drawing over the section and whether the
// mode stays set after its dialog.  The object holds one state per study
// and knows the studies only through these descriptions; a study's callers
// reach its state through the typed accessor in the study's folder
// (Earthwork(t), Seepage(t) …), so the folders depend on this top level and
// never the reverse.
//
// The list of every study (PlanningStudies) is written in one place,
// all_studies/, the only code that names them all.

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "lib/planning/study_forms.h"
#include "lib/planning/taisaku_records.h"

class CConditionList;
class CTaisakukou;
class ViewInf;
namespace qv {
class DC;
}

namespace qv::planning {

// A study's state in the countermeasure object.
class StudyState {
 public:
  virtual ~StudyState() = default;
};

// What one countermeasure mode of a study adds to the object; null members
// add nothing.
struct StudyMode {
  int mode = -1;
  // The mode's input and result form on the object (MakeStudyForm).
  std::function<std::unique_ptr<StudyForm>(CTaisakukou&, const CConditionList*)> form{};
  // Its drawing over the section while the drawing flag is set, when
  // neither a study row nor its dialog draws.
  std::function<void(CTaisakukou&, DC*, ViewInf*)> draw{};
  // Its drawing while the flag is off: the results the mode is kept set
  // for.
  std::function<void(CTaisakukou&, DC*, ViewInf*)> drawKept{};
  // Whether the mode stays set once its command's dialog has returned
  // (CTaisakukou::KeepsModeAfterDialog).
  std::function<bool(const CTaisakukou&)> keepsMode{};
};

struct PlanningStudy {
  std::type_index state = typeid(void);                    // the type of its state
  std::function<std::unique_ptr<StudyState>()> makeState;  // a fresh state
  std::vector<TaisakuRecordKind> records;                  // its records in the data file
  std::vector<StudyMode> modes;
};

// A study whose state is a State (default-constructed for a new object).
template <class State>
PlanningStudy StudyWithState() {
  PlanningStudy s;
  s.state = typeid(State);
  s.makeState = [] { return std::make_unique<State>(); };
  return s;
}

// Every study, in the order the object makes their states.
const std::vector<PlanningStudy>& PlanningStudies();
// The entry of a mode among the studies (null when no study has it).
const StudyMode* FindStudyMode(int mode);

}  // namespace qv::planning
