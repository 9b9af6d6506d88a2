#pragma once
// What a repeated-arc search was run on: the bound case and the search
// input.  The arc case keeps it with its results so that the
// back-analysis over the arcs can slice them again; it is not stored in
// the data file.

#include <memory>

#include "lib/engine/repeat/repeat_search.h"
#include "lib/engine/site_binding.h"

namespace qv::engine {

struct RepeatContext {
  BoundCase bound;
  RepeatSearchInput input;  // input.section points into bound
  // The pore-pressure field the search sliced with (a seepage step), kept
  // alive with the context; input.slicing.pore points into it.
  std::shared_ptr<const PorePressureField> pore = {};
};

}  // namespace qv::engine
