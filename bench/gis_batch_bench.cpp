// Speed of the batch step: a site with three slip surfaces built from a
// common terrain-data XML file (three case documents), then the active
// case computed and the result XML written (goal: under 50 ms together);
// and a file of 5,000 slip surfaces (1.7 MB), read alone and loaded as
// 5,000 cases (goal: well under a second; finding each element's line by
// counting newlines from the top made reading it quadratic), and 40,000
// loaded (a few seconds at most).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/core/case_list.h"
#include "app/core/gis_link.h"
#include "app/core/model_objects.h"
#include "lib/sitemodel/common_terrain_xml.h"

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

// The example slope with `count` more slip surfaces of five points each.
std::string ManySlipsText(int count) {
  std::ifstream in(fs::path(QV_SOURCE_DIR) / "examples/common-terrain-slope.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  std::string more;
  for (int i = 0; i < count; ++i) {
    more += "    <Feature kind=\"slip-surface\" name=\"すべり面" + std::to_string(i + 3) +
            "\" colour=\"#FF0000\">\n";
    for (int v : {17, 18, 19, 20, 21}) {
      more += "      <Point vertex=\"" + std::to_string(v) + "\" style=\"0\" strength=\"2\"/>\n";
    }
    more += "    </Feature>\n";
  }
  s.insert(s.find("  </Features>"), more);
  return s;
}

void BM_ParseFiveThousandSlipSurfaces(benchmark::State& state) {
  const std::string text = ManySlipsText(5000);
  for (auto _ : state) {
    CHCmnStructure s;
    if (!s.Parse(text, "many.xml")) state.SkipWithError("not read");
    benchmark::DoNotOptimize(s.GetFeatureSize());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseFiveThousandSlipSurfaces)->Unit(benchmark::kMillisecond);

// 5,000 and 40,000 slip surfaces loaded as as many cases: each case keeps
// state only for the shapes it uses, so the load grows with the count, not
// with its square (40,000 took 43 s and 3.3 GB when every case held a
// state for every shape).
void BM_LoadManySlipSurfaces(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("qv_gis_bench_many_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path input = dir / "many.xml";
  std::ofstream(input) << ManySlipsText(count);
  qv::CaseList cases;
  for (auto _ : state) {
    const qv::GisLoad load = qv::LoadGisData(cases, input.string());
    if (!load.Loaded() || cases.GetCount() != count + 3) state.SkipWithError("load failed");
  }
  cases.CloseAll();
  qv::DeleteModelObjects();
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadManySlipSurfaces)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
