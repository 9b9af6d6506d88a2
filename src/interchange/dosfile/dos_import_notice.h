#pragma once
// What an imported MS-DOS edition file leaves for the user to enter: the
// file's strata come without unit weights, which every calculation needs.

#include <string>

class CConditionList;

namespace qv::dos {

class KlvDosFile;

// The message naming each stratum property the imported site's stratum
// polygons use whose wet (γt) or saturated (γsat) unit weight is not
// given, with the weight the file recorded for its layer where it holds
// one; empty when nothing is missing.
std::string MissingValuesNotice(const CConditionList& site, const KlvDosFile& dos);

}  // namespace qv::dos
