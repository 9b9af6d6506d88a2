// The PE version reader on generated executables: the versions it must
// find, the files that have none, and seeded mutations (every truncation,
// thousands of random byte changes, every 32-bit field made huge) that
// must give "no version" or a version, never a crash or a read outside.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "interchange/pe_version.h"
#include "pe_fixture.h"

namespace {

using qv::PeFileVersion;
using qv::ReadPeFileVersion;

TEST(PeVersion, ReadsTheFileVersionOfPe32AndPe32Plus) {
  struct Case {
    bool plus;
    std::uint16_t major, minor;
  };
  for (const Case c : {Case{false, 6, 2}, Case{true, 6, 3}, Case{false, 7, 0}, Case{true, 6, 10},
                       Case{false, 0xFFFF, 0xFFFF}}) {
    SCOPED_TRACE(testing::Message() << (c.plus ? "PE32+ " : "PE32 ") << c.major << "." << c.minor);
    const auto v = ReadPeFileVersion(petest::MakePe({c.plus, c.major, c.minor}));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, (PeFileVersion{c.major, c.minor}));
  }
}

TEST(PeVersion, FilesWithoutVersionGiveNone) {
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(ReadPeFileVersion(std::span<const std::uint8_t>()).has_value());
  EXPECT_FALSE(ReadPeFileVersion(text).has_value());
  EXPECT_FALSE(ReadPeFileVersion(petest::MakePe({.versionResource = false})).has_value());
  EXPECT_FALSE(ReadPeFileVersion(std::string("/nonexistent/Veldor.exe")).has_value());
}

TEST(PeVersion, ReadsFromAFile) {
  const auto path = std::filesystem::path(QV_BINARY_DIR) / "tests" / "interchange" / "VELDOR7.EXE";
  std::filesystem::create_directories(path.parent_path());
  const auto bytes = petest::MakePe({true, 7, 0});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::uint16_t version[2] = {1, 1};
  EXPECT_TRUE(qv::GetVersionInfo(path.string(), version));
  EXPECT_EQ(version[0], 7);
  EXPECT_EQ(version[1], 0);
  EXPECT_FALSE(qv::GetVersionInfo(path.string() + ".missing", version));
  EXPECT_EQ(version[0], 0);
}

TEST(PeVersion, EveryTruncationGivesNone) {
  for (bool plus : {false, true}) {
    const auto full = petest::MakePe({.plus = plus});
    for (std::size_t n = 0; n < full.size(); ++n) {
      const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_FALSE(ReadPeFileVersion(cut).has_value()) << "length " << n;
    }
  }
}

// The bytes handed to the reader end exactly where an unreadable page
// begins, and an unreadable page lies just before them: a read outside the
// file stops the test in every build, not only under the sanitizer.
class GuardedBytes {
 public:
  explicit GuardedBytes(std::size_t capacity) {
    page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    inner_ = (capacity + page_ - 1) / page_ * page_;
    void* m = ::mmap(nullptr, inner_ + 2 * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::runtime_error("mmap");
    base_ = static_cast<std::uint8_t*>(m);
    if (::mprotect(base_ + page_, inner_, PROT_READ | PROT_WRITE) != 0) throw std::runtime_error("mprotect");
  }
  ~GuardedBytes() { ::munmap(base_, inner_ + 2 * page_); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  // A copy of `bytes` that ends at the guard page after it.
  std::span<const std::uint8_t> Place(const std::vector<std::uint8_t>& bytes) {
    std::uint8_t* end = base_ + page_ + inner_;
    std::memcpy(end - bytes.size(), bytes.data(), bytes.size());
    return {end - bytes.size(), bytes.size()};
  }

 private:
  std::size_t page_ = 0, inner_ = 0;
  std::uint8_t* base_ = nullptr;
};

TEST(PeVersion, DamagedFilesNeverReadOutside) {
  // Found versions are allowed (a changed byte may not matter); what the
  // reader must never do is read past the bytes (the guard pages) or hang.
  // Both answers must occur, or the damage never reached the version.
  std::mt19937 random(20261217);
  for (bool plus : {false, true}) {
    SCOPED_TRACE(plus ? "PE32+" : "PE32");
    const auto full = petest::MakePe({.plus = plus});
    GuardedBytes guarded(full.size());
    int found = 0, none = 0;
    auto read = [&](const std::vector<std::uint8_t>& bad) {
      (ReadPeFileVersion(guarded.Place(bad)) ? found : none) += 1;
    };
    // Every 32-bit field made huge, then made zero.
    for (std::size_t at = 0; at + 4 <= full.size(); at += 2) {
      for (std::uint32_t v : {0xFFFFFFFFu, 0x7FFFFFF0u, 0u}) {
        auto bad = full;
        petest::Put32(bad, at, v);
        read(bad);
      }
    }
    // Thousands of random changes of one to eight bytes.
    std::uniform_int_distribution<std::size_t> where(0, full.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), howMany(1, 8);
    for (int round = 0; round < 5000; ++round) {
      auto bad = full;
      for (int k = howMany(random); k > 0; --k) bad[where(random)] = static_cast<std::uint8_t>(byte(random));
      read(bad);
    }
    EXPECT_GT(found, 0);
    EXPECT_GT(none, 0);
  }
}

}  // namespace
