#pragma once
// The sample site of examples/ read for the section-view tests (not put in
// force: the tests hand its objects to the drawing code themselves).

#include <memory>

#include <gtest/gtest.h>

#include "app/core/data_file.h"
#include "lib/base/recording_dc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/view_inf.h"

namespace viewtest {

inline std::unique_ptr<qv::LoadedSite> LoadSample() {
  qv::ReadOutcome r = qv::ReadDataFile(std::string(QV_SOURCE_DIR) + "/examples/sample-site.kw5");
  EXPECT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  return std::move(r.site);
}

// A 800 x 600 screen.
inline qv::DeviceCaps Screen() {
  qv::DeviceCaps caps;
  caps.pagePixels = {800, 600};
  return caps;
}

}  // namespace viewtest
