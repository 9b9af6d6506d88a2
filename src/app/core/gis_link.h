#pragma once
// The site-level operations that outside programs and batch runs use: a
// site built from a common terrain-data XML file with one case per slip
// surface, the safety factor of the active case written to a small result
// XML file, the commands of the server for other programs, and the batch
// run with its exit status.  They work on a CaseHost, so a windowed run and
// a run without a display do the same.

#include <string>
#include <vector>

#include "interchange/ipc_core.h"

class CCase;

namespace qv {

class CaseHost;

// Exit statuses of a batch run.
enum BatchStatus : int {
  kBatchOk = 0,          // the safety factor was written
  kBatchUnreadable = 2,  // the terrain-data file could not be read
  kBatchNoValue = 3,     // no safety factor (the file says "Error")
  kBatchNotWritten = 4,  // the result file could not be written
  kBatchUsage = 64,      // bad command line
};

inline constexpr const char* kBatchResultFile = "FsResult.xml";
inline constexpr const char* kRequestResultFile = "test_test_test.xml";
inline constexpr const char* kNoValueText = "Error";

// How a terrain-data load ended.
enum class GisLoadStatus {
  kLoaded,      // the site was built from the file
  kUnreadable,  // the file could not be read (nothing changed; see error)
  kCancelled,   // the save question was cancelled (nothing changed)
};

struct GisLoad {
  GisLoadStatus status = GisLoadStatus::kUnreadable;
  std::string error;                 // why unreadable, naming file and line
  std::vector<std::string> skipped;  // what the reader left out
  bool Loaded() const { return status == GisLoadStatus::kLoaded; }
};

// Composes the case of slip surface `slide` of the site as a terrain-data
// load opens it: terrain 0, that slip surface and water level 0 active and
// shown, named after the slip surface.
void ComposeSlipSurfaceCase(CCase* c, int slide);

// Reads the file first; when it is readable and the save question (asked
// only in a visible run with modified data) is not cancelled, resets the
// site, builds it from the file and opens one case per slip surface (the
// first maximised; each becomes active as it opens, so the last slip
// surface's case is active afterwards).  The data are unmodified after it.
GisLoad LoadGisData(CaseHost& host, const std::string& path);

struct ResultXml {
  std::string text;  // "%.3lf" of the safety factor, or "Error"
  bool written = false;
  std::string error;   // why the file was not written
  std::string reason;  // with "Error": why the case has no safety factor
};

// Computes the active case with method 8 (the results stay in the case,
// so the data are marked modified) and writes the result file to path.
ResultXml WriteResultXml(CaseHost& host, const std::string& path);

// The result file with the site model's heading, today's date and text.
bool SaveResultXml(const std::string& path, const std::string& text, std::string* error);

// The commands of the server (DDE_FILEOPEN_XML, DDEREQ_CALC_FS,
// DDE_ENDPROCESS; anything else does nothing).  A load's path must name a
// regular file (a FIFO or device is refused without being read); after a
// refused load the calculation answers "Error" until a load succeeds.
ipc::Reply OnDdeRequest(CaseHost& host, const std::string& command, const std::string& parameter);

// The batch step: load, then the result file in the current folder.
// Messages go to err (naming the file and line); resultNote gets the line
// that names the result file by its full path and says what was written
// there (or that it could not be); returns the exit status.  Every exit
// but kBatchOk leaves "Error" in the file, or no file at all when it
// could not be written.
int RunGisBatch(CaseHost& host, const std::string& path, std::string* err, std::string* resultNote = nullptr);

// The full path of the batch result file in `folder` (the current folder
// when empty).
std::string BatchResultPath(const std::string& folder = std::string());

// A batch refused for its command line (exit kBatchUsage): "Error" into the
// result file of `folder`, so that a caller that reads only the file never
// takes an earlier run's safety factor for this one's.  Returns the line
// that names the file (as resultNote of RunGisBatch).
std::string WriteRefusedBatchResult(const std::string& folder);

}  // namespace qv
