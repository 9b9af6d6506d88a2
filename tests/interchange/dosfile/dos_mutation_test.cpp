// The reader against damaged files: every truncation of a deluxe and a
// standard file, and a few thousand seeded random byte changes.  Each read
// either succeeds or refuses with the reader's message; nothing crashes,
// hangs or reads out of bounds (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <random>

#include "dos_fixture.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using namespace qv::dos;
using dosfx::P;

std::vector<std::vector<std::uint8_t>> Fixtures() {
  dosfx::DosFile deluxe;
  deluxe.SetCase(0, "上流", dosfx::SlopeCase());
  deluxe.SetCase(1, "上流",
                 {P(0, 10, 5, 8, 9, 2, 1), P(10, 10, 5, 8, 6, 2, 2), P(20, 12, 5, qv::kNoValue, 7, 1, 3),
                  P(30, 15, 6, 9, 15, 1, 4)});
  deluxe.SetCase(4, "", dosfx::SlopeCase(3));
  dosfx::DosFile standard = deluxe;
  standard.kind = kStandard;
  return {deluxe.Bytes(), standard.Bytes()};
}

void ExpectReadOrRefusal(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  KlvDosFile f;
  std::string error;
  if (f.ReadBytes(bytes, "m.klv", &error)) {
    EXPECT_NE(f.TakeSiteModel(), nullptr) << what;
  } else {
    EXPECT_EQ(error.rfind(kReadFailedMessage, 0), 0u) << what << ": " << error;
  }
}

TEST(DosMutation, EveryTruncation) {
  for (const auto& bytes : Fixtures()) {
    for (std::size_t n = 0; n <= bytes.size(); ++n)
      ExpectReadOrRefusal(
          std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)),
          "cut at " + std::to_string(n));
  }
}

TEST(DosMutation, RandomByteChanges) {
  std::mt19937 rng(20261217);
  const auto fixtures = Fixtures();
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<std::uint8_t> bytes = fixtures[static_cast<std::size_t>(trial % 2)];
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < changes; ++i) {
      // Mostly after the magic, so that most files get past the header.
      const std::size_t at = 64 + rng() % (bytes.size() - 64);
      bytes[at] = static_cast<std::uint8_t>(rng());
    }
    ExpectReadOrRefusal(bytes, "trial " + std::to_string(trial));
  }
  CUnitFilter::ResetDefaults();
}

}  // namespace
