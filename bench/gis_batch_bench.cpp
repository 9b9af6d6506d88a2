// Speed of the batch step: a site with three slip surfaces built from a
// common terrain-data XML file (three case documents), then the active
// case computed and the result XML written (goal: under 50 ms together).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/core/case_list.h"
#include "app/core/gis_link.h"
#include "app/core/model_objects.h"

namespace {

namespace fs = std::filesystem;

// The example slope with a third, deeper slip surface.
std::string ThreeSlipFixture(const fs::path& dir) {
  std::ifstream in(fs::path(QV_SOURCE_DIR) / "examples/common-terrain-slope.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::string third =
      "    <Feature kind=\"slip-surface\" name=\"すべり面3\" colour=\"#FF0000\">\n"
      "      <Point vertex=\"1\" style=\"0\" strength=\"2\"/>\n"
      "      <Point vertex=\"6\" style=\"0\" strength=\"2\"/>\n"
      "      <Point vertex=\"3\" style=\"0\" strength=\"2\"/>\n"
      "    </Feature>\n  </Features>";
  s = std::regex_replace(s, std::regex("  </Features>"), third);
  const fs::path path = dir / "three-slips.xml";
  std::ofstream(path) << s;
  return path.string();
}

void BM_LoadGisDataAndWriteResultXml(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("qv_gis_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string input = ThreeSlipFixture(dir);
  const std::string output = (dir / "FsResult.xml").string();
  qv::CaseList cases;
  for (auto _ : state) {
    const qv::GisLoad load = qv::LoadGisData(cases, input);
    const qv::ResultXml r = qv::WriteResultXml(cases, output);
    if (!load.Loaded() || cases.GetCount() != 4 || !r.written) state.SkipWithError("batch step failed");
    benchmark::DoNotOptimize(r.text);
  }
  cases.CloseAll();
  qv::DeleteModelObjects();
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadGisDataAndWriteResultXml)->Unit(benchmark::kMillisecond);

}  // namespace
