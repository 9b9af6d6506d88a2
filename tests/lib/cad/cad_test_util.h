#pragma once
// Helpers of the CAD tests: a scratch folder in the build tree, reading a
// layer through the control's reading calls, and running /usr/bin/python3.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/cad/h_zv5gen2.h"

namespace cadtest {

inline std::string Scratch(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "cad_test_files";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

struct ReadEntity {
  int type = 0;
  std::vector<double> x, y;
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
  std::string text;
};

// Every entity of the named layer, read with the given mode.
inline std::vector<ReadEntity> ReadLayer(CH_Zv5Gen2& c, const std::string& name, short mode = 1) {
  CadEntityRecord rec;
  std::vector<ReadEntity> out;
  const long n = c.GetLayerEntityCount(&rec, mode, name);
  for (long i = 0; i < n; ++i) {
    ReadEntity e;
    e.type = c.GetEntity(i, &rec);
    e.x.assign(rec.x, rec.x + rec.pointCount);
    e.y.assign(rec.y, rec.y + rec.pointCount);
    e.cx = rec.centerX, e.cy = rec.centerY, e.r = rec.radius;
    e.a0 = rec.startAngle, e.a1 = rec.endAngle;
    if (rec.text) e.text = rec.text;
    out.push_back(e);
  }
  c.ReleaseEntities(&rec);
  return out;
}

// Runs a Python script with Debian's interpreter; returns its exit code and
// standard output.
inline int RunPython(const std::string& script, std::string& output) {
  // One script file per test: ctest runs the tests in parallel.
  const std::string file =
      Scratch(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".py");
  if (FILE* f = std::fopen(file.c_str(), "w")) {
    std::fputs(script.c_str(), f);
    std::fclose(f);
  }
  output.clear();
  FILE* p = popen(("/usr/bin/python3 " + file + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cadtest
