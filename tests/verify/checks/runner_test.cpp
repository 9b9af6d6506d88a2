// slope_verify from the outside: every example of docs/verification.md runs
// and passes; a problem file with a missing, unknown or mistyped field fails
// naming the problem and the field; a problem that cannot be computed
// fails with its reason, never passes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status is the raw value from pclose, not a decoded exit code, so compare it only with zero.
// It stays -1 when the program could not be started, which also counts as nonzero; the tests that
// expect a failure therefore look at the text in out as well, which is then empty.
struct RunOutput {
  int status = -1;
  std::string out;
};

// Error output is merged into the same pipe, so load errors and result lines can both be searched
// in out. The path stands in single quotes for the shell: spaces are fine, but it must not hold a
// single quote itself.
RunOutput Verify(const fs::path& file) {
  RunOutput r;
  const std::string cmd = std::string(QV_SLOPE_VERIFY) + " '" + file.string() + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  // The output is read to its end before closing. Closing earlier could end the program with a
  // broken pipe and change the status that the tests check.
  r.status = pclose(p);
  return r;
}

// Gives each test an empty directory for its problem files. The process id in the name keeps test
// processes running at the same time apart; tests within one process run in turn and reuse the
// name after TearDown has removed the directory.
class VerifyRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_verify_runner_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to another process. Writing the same name again replaces the
    // old text.
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir_;
};

// The ```json blocks of the document, in order.
std::vector<std::string> JsonBlocks(const fs::path& doc) {
  std::ifstream f(doc);
  std::vector<std::string> out;
  std::string line, block;
  bool in = false;
  while (std::getline(f, line)) {
    // A fence counts only when it is the whole line, without indentation or trailing blanks. A
    // block still open at the end of the document is dropped.
    if (!in && line == "```json") in = true, block.clear();
    else if (in && line == "```") in = false, out.push_back(block);
    else if (in) block += line + "\n";
  }
  return out;
}

TEST_F(VerifyRunner, EveryDocumentedExampleRunsAndPasses) {
  const auto blocks = JsonBlocks(fs::path(QV_SOURCE_DIR) / "docs/verification.md");
  int problems = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].find("\"expect\"") == std::string::npos) continue;  // a fragment, not a problem
    const RunOutput r = Verify(Write("example" + std::to_string(i) + ".json", blocks[i]));
    EXPECT_EQ(r.status, 0) << r.out;
    // The output may hold several result lines, so one PASS proves little: no FAIL may stand
    // beside it.
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PASS"), std::string::npos) << blocks[i];
    ++problems;
  }
  // Without this floor the loop would pass with nothing run, for instance when the document cannot
  // be opened and the list of blocks is empty.
  EXPECT_GE(problems, 7);  // one per kind
}

// A small Newmark problem with one field replaced.
std::string Newmark(const std::string& block) {
  // The block is pasted in as the value of "newmark", so it must be a complete JSON value. The
  // circle is a valid surface: its lowest point is 14 - 10 = 4, above the base at 0, and it cuts
  // the ground at x = ±√(100 - 16) ≈ ±9.17, inside the terrain.
  return R"({"name": "probe", "terrain": [[-20, 10], [20, 10]], "base": 0,
  "layers": [{"top": null, "c": 5, "phi": 0, "gamma_t": 18, "gamma_sat": 18}],
  "surface": {"circle": {"xc": 0, "yc": 14, "r": 10}}, "slice_width": 0.5,
  "newmark": )" +
         block + R"(,
  "expect": [{"quantity": "theta", "value": 0, "tol": 1}]})";
}

// A small section with `layers` and one analysis block in place.
std::string Section(const std::string& layers, const std::string& analysis, const std::string& expect) {
  // The analysis text must end with its own comma, since "expect" follows directly; an empty
  // string leaves a plain stability problem.
  return R"({"name": "probe", "terrain": [[-10, 0], [10, 0], [20, 10], [40, 10]], "base": -5,
  "layers": )" +
         layers + R"(, "slice_width": 0.5,
  "surface": {"polyline": [[6, 0], [12, -2], [30, 10]]}, )" +
         analysis + R"( "expect": [)" + expect + "]}";
}

const char* const kLayer = R"([{"top": null, "c": 5, "phi": 20, "gamma_t": 18, "gamma_sat": 18}])";
const char* const kEarthwork =
    R"("earthwork": {"design": "counterweight_fill", "method": "fellenius", "planned_fs": 1.2,
       "vary": "level", "range": [2, 2, 1], "gradient": 2, "slope_height": 5, "width": 10,
       "point": [0, 0], "fill": {"gamma_t": 19, "gamma_sat": 20, "c": 0, "phi": 35}},)";
// The ratio is passed as text so that it reaches the file exactly as the case writes it, 50 or
// 0.5.
std::string Impounded(const std::string& ratio) {
  return R"("impounded_water": {"method": "fellenius", "form": "reference_water_surface", "planned_fs": 1.2,
       "fall_method": "ratio", "levels": [{"state": "falling", "level": 2, "from": 8, "ratio": )" +
         ratio + "}]},";
}

TEST_F(VerifyRunner, FaultsOfTheFileNameTheProblemAndTheField) {
  struct Case {
    const char* what;
    std::string text, field;
    const char* says = "";  // also in the message
  } cases[] = {
      {"missing", Newmark(R"({"method": "fellenius"})"), "newmark.record"},
      {"unknown", Newmark(R"({"method": "fellenius", "record": [[0, 0], [1, 0]], "recrod": 1})"),
       "newmark.recrod"},
      {"mistyped", Newmark(R"({"method": "fellenius", "record": [[0, "a"], [1, 0]]})"), "newmark.record"},
      {"bad choice", Newmark(R"({"method": "spencer", "record": [[0, 0], [1, 0]]})"), "newmark.method"},
      {"unknown top", R"({"name": "probe", "terain": []})", "terain"},
      {"stage gap",
       R"({"name": "probe", "terrain": [[0, 1], [1, 1]], "base": 0,
          "layers": [{"top": null, "c": 0, "phi": 30, "gamma_t": 18, "gamma_sat": 20}],
          "seepage": {"analysis": "transient", "k": [1e-5], "initial": {"water_level": 0.5},
                      "stages": [{"start": 0, "end": 10, "dt": 1, "left_level": 0.5, "right_level": 0.5},
                                 {"start": 20, "end": 30, "dt": 1, "left_level": 0.5, "right_level": 0.5}]},
          "expect": [{"quantity": "storage", "value": 0, "tol": 1}]})",
       "seepage.stages"},
      // No layer under the terrain: every kind that builds the section.
      {"no layers, stability", Section("[]", "", R"({"method": "fellenius", "fs": 1, "tol": 1})"), "layers"},
      {"no layers, earthwork", Section("[]", kEarthwork, R"({"quantity": "fs", "value": 1, "tol": 1})"),
       "layers"},
      {"no layers, impounded water",
       Section("[]", Impounded("50"), R"({"quantity": "fs", "value": 1, "tol": 1})"), "layers"},
      // The drawdown ratio is percent: a fraction is refused, not taken as
      // half a percent.
      {"ratio as a fraction",
       Section(kLayer, Impounded("0.5"), R"({"quantity": "fs", "value": 1, "tol": 1})"),
       "impounded_water.levels[0].ratio", "百分率"},
  };
  for (const Case& c : cases) {
    const RunOutput r = Verify(Write("fault.json", c.text));
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_NE(r.out.find("fault.json"), std::string::npos) << c.what << ": " << r.out;
    // The loader reads the name before it checks for unknown fields, so even the misspelt
    // top-level field is reported under "probe" and not under the path.
    EXPECT_NE(r.out.find("問題 \"probe\""), std::string::npos) << c.what << ": " << r.out;
    // Only the opening quote is matched, so a longer path such as newmark.record[0] also satisfies
    // newmark.record, while a field in the middle of another path does not.
    EXPECT_NE(r.out.find("\"" + c.field), std::string::npos) << c.what << ": " << r.out;
    // An empty string is found at position 0, so this binds only the cases that set says.
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << ": " << r.out;
    EXPECT_NE(r.out.find("FAIL"), std::string::npos) << c.what;
    EXPECT_EQ(r.out.find("PASS"), std::string::npos) << c.what;
  }
}

// Each reference is 0 with a tolerance of 1e9, which nearly any computed number would meet, so a
// case can fail only by being refused. The circle, for example, reaches down to 50 - 5 = 45 while
// the ground rises to 10 at most.
TEST_F(VerifyRunner, WhatCannotBeComputedFailsWithItsReason) {
  const std::string site = R"("terrain": [[0, 0], [10, 0], [20, 10], [40, 10]], "base": -5,
    "layers": [{"top": null, "c": 5, "phi": 20, "gamma_t": 18, "gamma_sat": 18}], "slice_width": 0.5,)";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      // The row starts beyond the mass and never meets the plane.
      {"anchor misses the surface",
       R"({"name": "probe", )" + site + R"( "surface": {"polyline": [[10, 0], [30, 10]]},
          "anchor": {"method": "fellenius", "planned_fs": 1.2, "effect": "both", "form": "numerator",
                     "rows": [{"x": 38, "angle": 20, "spacing": 2}]},
          "expect": [{"quantity": "required_force", "value": 0, "tol": 1e9}]})"},
      // The circle stays above the ground: no mass, a reference of 0 with a
      // huge tolerance must still fail.
      {"no mass", R"({"name": "probe", )" + site + R"( "surface": {"circle": {"xc": 0, "yc": 50, "r": 5}},
          "newmark": {"method": "fellenius", "record": [[0, 0], [1, 0]]},
          "expect": [{"quantity": "ky", "value": 0, "tol": 1e9}]})"},
      {"no output at that time",
       R"({"name": "probe", "terrain": [[0, 1], [1, 1]], "base": 0,
          "layers": [{"top": null, "c": 0, "phi": 30, "gamma_t": 18, "gamma_sat": 20}],
          "seepage": {"analysis": "transient", "k": [1e-5], "initial": {"water_level": 0.5},
                      "stages": [{"start": 0, "end": 10, "dt": 5, "left_level": 0.5, "right_level": 0.5}]},
          "expect": [{"quantity": "storage", "time": 7, "value": 0, "tol": 1e9}]})"},
  };
  for (const Case& c : cases) {
    const RunOutput r = Verify(Write("uncomputable.json", c.text));
    EXPECT_NE(r.status, 0) << c.what << ": " << r.out;
    // The parenthesis asks for a reason after FAIL; the bare word is not enough.
    EXPECT_NE(r.out.find("FAIL ("), std::string::npos) << c.what << ": " << r.out;
    EXPECT_EQ(r.out.find("PASS"), std::string::npos) << c.what << ": " << r.out;
  }
}

}  // namespace
