#pragma once
// The soft-ground crack a case is sliced with outside the search: the
// embankment-crack dialog registers it for its own copy of the case while
// the copy lives, so that the details and the print of an arc slice the
// arc with the crack the search gave it.  The case itself does not carry
// it (it is no setting of the case and is not stored with it).

#include "lib/base/sentinel.h"

class CCase;

namespace qv::engine {

struct EmbankmentCrack {
  int lowestStratum = -1;   // the embankment: stratum polygons 0 to this one; -1 none
  double depth = kNoValue;  // m
  bool IsSet() const { return lowestStratum >= 0 && isvalids(depth) && depth > 0; }
};

// Registers the crack for the case (a crack that is not set removes it).
void SetEmbankmentCrack(const CCase* c, const EmbankmentCrack& crack);
// The crack registered for the case (not set when there is none).
EmbankmentCrack EmbankmentCrackOf(const CCase* c);

}  // namespace qv::engine
