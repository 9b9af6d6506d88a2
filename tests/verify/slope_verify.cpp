// slope_verify FILE...: runs the program's analyses over verification
// problems (published slope problems, closed forms, sections typed by hand)
// and compares each quantity with its reference value.  Formats of every
// kind: docs/verification.md.
// One line per expectation: <file> <quantity> <computed> <reference> <tol>
// PASS|FAIL; the exit status is non-zero when any line fails.  A problem
// file with a missing, mistyped or unknown field fails with a line naming
// the problem and the field; a problem that cannot be computed fails with
// its reason.
// Stability problems: each result is also recomputed through the site model
// (CSliceList, CCalcDriver) for the specified surface or the critical
// circle; a disagreement fails too.  Search problems run through the
// program's repeated-arc search (the file's grid as a centre range given
// with its radii).

#include <cmath>
#include <cstdio>
#include <string>

#include "verify/benchmark_file.h"
#include "verify/kind_routes.h"
#include "verify/seepage_route.h"
#include "verify/site_model_route.h"

namespace {

using namespace qv;

int RunStability(const std::string& file, const verify::Problem& pb) {
  int failures = 0;
  for (const auto& e : pb.expect) {
    const auto m = verify::MethodByName(e.method);
    double fs = kNoValue;
    engine::SlipSurface surface = pb.surface;
    if (m) {
      engine::MethodParams mp;
      mp.method = *m;
      mp.kh = pb.kh;
      const auto st = pb.kh > 0 ? engine::State::kSeismic : engine::State::kNormal;
      if (pb.isSearch) {
        if (const auto best = verify::SiteModelSearch(pb, verify::CalcTypeOf(e.method))) {
          fs = best->fs;
          surface = engine::SlipSurface::MakeCircle(best->xc, best->yc, best->r);
        }
      } else {
        engine::SliceSet set;
        if (engine::MakeSlices(pb.section, pb.surface, pb.slicing, set) == engine::SliceStatus::kOk)
          fs = engine::ComputeFs(set, mp, st).fs;
      }
    }
    std::string note;
    bool agree = true;
    if (isvalids(fs)) {
      if (const auto site = verify::SiteModelFs(pb, verify::CalcTypeOf(e.method), surface)) {
        agree = std::fabs(*site - fs) <= 1e-6;
        if (!agree) note = " (site model: " + std::to_string(*site) + ")";
      }
    } else {
      note = " (安全率を計算できません)";
    }
    const bool pass = agree && isvalids(fs) && std::fabs(fs - e.fs) <= e.tol;
    if (!pass) ++failures;
    std::printf("%s %s %.6f %.6f %.3g %s%s\n", file.c_str(), e.method.c_str(), isvalids(fs) ? fs : NAN, e.fs,
                e.tol, pass ? "PASS" : "FAIL", note.c_str());
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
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
    try {
      if (pb->kind == "seepage") failures += verify::RunSeepageProblem(file, *pb);
      else if (pb->kind == "newmark") failures += verify::RunNewmarkProblem(file, *pb);
      else if (pb->kind == "anchor") failures += verify::RunAnchorProblem(file, *pb);
      else if (pb->kind == "earthwork") failures += verify::RunEarthworkProblem(file, *pb);
      else if (pb->kind == "impounded_water") failures += verify::RunImpoundedWaterProblem(file, *pb);
      else failures += RunStability(file, *pb);
    } catch (const std::exception& e) {
      // A fault of the file found by the kind's runner.
      std::printf("%s - - - - FAIL (問題 \"%s\": %s)\n", file.c_str(), pb->name.c_str(), e.what());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
