// slope_verify FILE...: runs the engine over published slope problems and
// compares each method's safety factor with the reference value.
// One line per expectation: <file> <method> <computed> <reference> <tol>
// PASS|FAIL; the exit status is non-zero when any line fails.  Each result
// is also recomputed through the site model (CSliceList, CCalcDriver) for
// the specified surface or the critical circle; a disagreement fails too.
// Search problems run through the program's repeated-arc search (the
// file's grid as a centre range given with its radii).  Seepage problems
// (a "seepage" block) run through the program's seepage analysis and compare
// the quantities they name.

#include <cmath>
#include <cstdio>
#include <string>

#include "verify/benchmark_file.h"
#include "verify/seepage_route.h"
#include "verify/site_model_route.h"

int main(int argc, char** argv) {
  using namespace qv;
  if (argc < 2) {
    std::fprintf(stderr, "usage: slope_verify FILE...\n");
    return 2;
  }
  int failures = 0;
  for (int a = 1; a < argc; ++a) {
    const std::string file = argv[a];
    std::string err;
    auto pb = verify::LoadProblem(file, &err);
    if (!pb) {
      std::printf("%s - - - - FAIL (%s)\n", file.c_str(), err.c_str());
      ++failures;
      continue;
    }
    if (pb->seepage) {
      failures += verify::RunSeepageProblem(file, *pb);
      continue;
    }
    for (const auto& e : pb->expect) {
      const auto m = verify::MethodByName(e.method);
      double fs = kNoValue;
      engine::SlipSurface surface = pb->surface;
      if (m) {
        engine::MethodParams mp;
        mp.method = *m;
        mp.kh = pb->kh;
        const auto st = pb->kh > 0 ? engine::State::kSeismic : engine::State::kNormal;
        if (pb->isSearch) {
          if (const auto best = verify::SiteModelSearch(*pb, verify::CalcTypeOf(e.method))) {
            fs = best->fs;
            surface = engine::SlipSurface::MakeCircle(best->xc, best->yc, best->r);
          }
        } else {
          engine::SliceSet set;
          if (engine::MakeSlices(pb->section, pb->surface, pb->slicing, set) == engine::SliceStatus::kOk)
            fs = engine::ComputeFs(set, mp, st).fs;
        }
      }
      std::string note;
      bool agree = true;
      if (isvalids(fs)) {
        if (const auto site = verify::SiteModelFs(*pb, verify::CalcTypeOf(e.method), surface)) {
          agree = std::fabs(*site - fs) <= 1e-6;
          if (!agree) note = " (site model: " + std::to_string(*site) + ")";
        }
      }
      const bool pass = agree && isvalids(fs) && std::fabs(fs - e.fs) <= e.tol;
      if (!pass) ++failures;
      std::printf("%s %s %.4f %.4f %.4f %s%s\n", file.c_str(), e.method.c_str(), isvalids(fs) ? fs : NAN, e.fs,
                  e.tol, pass ? "PASS" : "FAIL", note.c_str());
    }
  }
  return failures ? 1 : 0;
}
