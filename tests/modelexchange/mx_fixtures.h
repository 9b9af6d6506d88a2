#pragma once
// Data files for the model-exchange tests, written by the program's own
// writer from the sample site, and a folder for them.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/data_file.h"
#include "sample_site.h"

namespace mxtest {

inline std::filesystem::path TempDir() {
  std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "tests" / "modelexchange" / "files";
  std::filesystem::create_directories(dir);
  return dir;
}

// Named after the process too: ctest runs each test in a process of its
// own, several at once, and one must not read a file another is rewriting.
inline std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path = TempDir() / (std::to_string(getpid()) + "-" + name);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// The full sample site written at `version`; the program's state is reset
// afterwards.
inline std::vector<std::uint8_t> SampleBytes(int version) {
  filetest::OpenSite site;
  filetest::InstallFullSite(site);
  std::vector<std::uint8_t> bytes = qv::WriteDataFileBytes(version, site.Snapshot());
  filetest::ResetAppState(site);
  return bytes;
}

inline std::string SampleFile(int version) {
  return WriteFile("sample-" + std::to_string(version) + ".kw5", SampleBytes(version));
}

// Adds a shape of the kind from (x, y) pairs through the exchange state.
template <typename State>
int AddPoints(State& s, int kind, const std::vector<std::pair<double, double>>& pts) {
  std::vector<double> x, y;
  for (auto [px, py] : pts) x.push_back(px), y.push_back(py);
  return s.AddShape(kind, static_cast<int>(pts.size()), x.data(), y.data());
}

}  // namespace mxtest
