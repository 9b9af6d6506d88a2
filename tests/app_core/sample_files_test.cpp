// The sample sites in examples/.  With QV_WRITE_EXAMPLES=1 in the
// environment the test writes them anew through the program's own file
// writer; otherwise it checks that every checked-in sample still opens and
// is written back byte for byte, so a format change that would strand
// existing files shows up here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/core/data_file.h"
#include "lib/base/archive.h"
#include "sample_site.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  const char* name;
  int version;
};
constexpr Sample kSamples[] = {
    {"sample-site.kw5", 412},
    {"sample-site-v3.kw3", 302},
};

fs::path ExamplesDir() { return fs::path(QV_SOURCE_DIR) / "examples"; }

TEST(SampleFiles, OpenAndWriteBackUnchanged) {
  filetest::OpenSite site;
  const char* write = std::getenv("QV_WRITE_EXAMPLES");
  if (write && std::string(write) == "1") {
    fs::create_directories(ExamplesDir());
    for (const Sample& s : kSamples) {
      filetest::InstallSampleSite(site);
      ASSERT_EQ(qv::SaveDataFile(ExamplesDir() / s.name, s.version, site.Snapshot()), "");
    }
  }
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const fs::path path = ExamplesDir() / s.name;
    ASSERT_TRUE(fs::exists(path));
    filetest::ResetAppState(site);
    qv::ReadOutcome r = qv::ReadDataFile(path);
    ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
    EXPECT_EQ(r.site->version, s.version);
    EXPECT_EQ(r.site->cases.size(), 3u);
    site.cases = qv::InstallLoadedSite(std::move(r.site));
    EXPECT_EQ(qv::WriteDataFileBytes(s.version, site.Snapshot()), CArchive::LoadFile(path).Bytes());
  }
  filetest::ResetAppState(site);
}

}  // namespace
