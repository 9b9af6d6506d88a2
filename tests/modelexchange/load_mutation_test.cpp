// Bad input through the loaded library: every truncation and random byte
// changes of files at versions 412 and 391 answer 0 or 1, and a refused
// file leaves the model as it was.  (The sanitizer build runs this too,
// with the leak check.)
#include <gtest/gtest.h>

#include <random>

#include "mx_fixtures.h"
#include "mx_library.h"

namespace {

const double kX[] = {0, 10, 20}, kY[] = {10, 10, 5};

class LoadMutationTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    lib_.Exit();
    filetest::OpenSite none;
    filetest::ResetAppState(none);
  }
  // A model with one terrain in case 0: a refused Load must keep it.
  void Fresh() {
    lib_.Init();
    lib_.AddShape(0, 3, kX, kY);
  }
  void Try(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    const std::string path = mxtest::WriteFile("mutant.kw5", bytes);
    const int r = lib_.Load(path.c_str());
    ASSERT_TRUE(r == 0 || r == 1) << what;
    if (r == 0) {
      ASSERT_EQ(lib_.GetShapeCount(0), 1) << what;
    } else {
      Fresh();
    }
  }
  mxtest::Library lib_;
};

TEST_P(LoadMutationTest, TruncationsAndMutationsAnswerZeroOrOne) {
  const std::vector<std::uint8_t> good = mxtest::SampleBytes(GetParam());
  Fresh();
  for (std::size_t n = 0; n < good.size(); ++n)
    Try(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)),
        "cut at " + std::to_string(n));
  std::mt19937 rng(20261217u + static_cast<unsigned>(GetParam()));
  std::uniform_int_distribution<std::size_t> at(0, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255), changes(1, 4);
  for (int i = 0; i < 1500; ++i) {
    std::vector<std::uint8_t> m = good;
    for (int k = changes(rng); k > 0; --k) m[at(rng)] = static_cast<std::uint8_t>(byte(rng));
    Try(m, "mutation " + std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, LoadMutationTest, ::testing::Values(412, 391));

}  // namespace
