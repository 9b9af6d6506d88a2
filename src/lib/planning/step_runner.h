#pragma once
// CStepRunner: one step of a countermeasure study.  It takes a case's input
// once (section lines, materials, slip surface, slicing), and for each step
// changes a copy of it, builds the section, slices it and computes the
// safety factor and the required restraint force in the normal and the
// seismic state by the case's own method and planned factors.  A step the
// change, the section, the slicer or the method refuses keeps the no-value
// sentinel with the reason in the user's words.

#include <functional>
#include <optional>
#include <string>

#include "lib/base/sentinel.h"
#include "lib/engine/site_binding.h"

class CCase;
class CConditionList;

// The values of one step: -9e32 where there is none; reason says why the
// safety factor is missing (empty when it was computed).
struct StepValues {
  double fsN = qv::kNoValue, fsE = qv::kNoValue;
  double prN = qv::kNoValue, prE = qv::kNoValue;
  std::string reason;
};

class CStepRunner {
 public:
  // A change of the case's input for one step; false (with a reason in the
  // user's words) refuses the step.
  using Change = std::function<bool(qv::engine::CaseInput&, std::string* reason)>;

  // Takes the case: its data (strata, weights, strengths), its method's own
  // conditions and its input.  false with the reason in the user's words.
  bool SetCase(const CConditionList* list, CCase* c, std::string* reason);

  // The case's input as taken; valid after a successful SetCase.
  const qv::engine::CaseInput& Input() const { return *m_input; }
  bool HasCase() const { return m_input.has_value(); }

  // One step: the change (none: the case as it is), build, slice, factors.
  StepValues Run(const Change& change = {}) const;
  // The same with planned factors of the study's own in place of the
  // case's (kNoValue: the case's).
  StepValues Run(const Change& change, double plannedN, double plannedE) const;

 private:
  const CConditionList* m_list = nullptr;
  CCase* m_case = nullptr;
  std::optional<qv::engine::CaseInput> m_input;
};
