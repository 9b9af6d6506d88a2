#pragma once
// Sites for the data-file tests and the sample files in examples/, built
// through the site model's own API and put in force like an opened file:
// the global model objects, the case records of the case windows, the
// static settings, the result store and the picture settings.

#include <memory>
#include <string>
#include <vector>

#include "app/core/data_file.h"

namespace filetest {

// The case windows' objects of the site in force.
struct OpenSite {
  std::vector<qv::CaseRecord> cases;
  qv::SiteSnapshot Snapshot();
};

// Deletes the global model objects and returns every setting that travels
// with the file to the values of a fresh program run.
void ResetAppState(OpenSite& site);

// A slope with terrain, three strata (lines and polygons with properties),
// a water level, two slip surfaces, a surcharge load, the input screen and
// two cases.  Puts it in force.
void InstallSampleSite(OpenSite& site);

// The sample site with every optional part filled: check-sheet answers,
// repeated-arc and impounded-water state, every case static, unit and
// slice-width settings, slip-surface extension, stored results, a
// safety-factor flow and picture settings.  Puts it in force.
void InstallFullSite(OpenSite& site);

}  // namespace filetest
