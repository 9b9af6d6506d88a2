#pragma once
// Damaging the bytes of a record in the fuzz tests: how many rounds to run
// (QV_FUZZ_ROUNDS, else the given default; the sanitizer build is the place
// for long runs) and one round's changes.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace qv::testing {

inline int FuzzRounds(int fallback) {
  const char* env = std::getenv("QV_FUZZ_ROUNDS");
  return env && std::atoi(env) > 0 ? std::atoi(env) : fallback;
}

// One to four changes: mostly overwritten bytes, now and then one inserted
// or dropped, so every count and length read past its place is tried too.
inline void MutateBytes(std::vector<std::uint8_t>& b, std::mt19937& rng) {
  for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) {
    const std::size_t at = rng() % b.size();
    switch (rng() % 8) {
      case 0: b.insert(b.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng())); break;
      case 1:
        if (b.size() > 1) b.erase(b.begin() + static_cast<long>(at));
        break;
      default: b[at] = static_cast<std::uint8_t>(rng()); break;
    }
  }
}

}  // namespace qv::testing
