// The search evaluates hundreds of thousands of arcs: once a slice set has
// grown, slicing and solving again must not touch the heap.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core_fixtures.h"
#include "lib/engine/core/methods.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The nothrow form too (the library's temporary buffers use it): every
// allocation of this program must pair with the free above.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
// Where GCC inlines these into library code it takes the memory for the
// built-in operator new's and calls the free a mismatch; the new above is
// malloc, so the pair is right.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace qv::engine {
namespace {

TEST(CoreAlloc, ReslicingAndSolvingAllocateNothing) {
  const Section sec = testing::SlopeSite();
  SliceOptions o;
  o.maxWidth = 0.25;
  SliceSet set;
  MethodParams p;
  p.kh = 0.1;
  // Warm up with the largest trial.
  ASSERT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(30, 40, 34), o, set), SliceStatus::kOk);
  for (Method m : {Method::kBishop, Method::kJanbu}) {
    p.method = m;
    ComputeFs(set, p, State::kSeismic);
  }
  const long before = g_allocations.load();
  for (double r : {34.0, 30.0, 26.0}) {
    ASSERT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(30, 40, r), o, set), SliceStatus::kOk);
    for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu}) {
      p.method = m;
      ComputeFs(set, p, State::kNormal);
      ComputeFs(set, p, State::kSeismic);
      RequiredForce(set, p, State::kNormal, 1.2, false);
    }
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace qv::engine
