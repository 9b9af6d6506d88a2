#pragma once
// The section-picture window's settings, kept application-wide and saved
// with the data file: its path and draw parameters as it hands them to and
// takes them from the picture library, and its four corner positions.

#include <array>
#include <cstdint>
#include <string>

class CArchive;

namespace qv {

struct PictureSettings {
  // The path holds at most this many CP932 bytes (the picture library's
  // buffer of 260 with its terminator).
  static constexpr std::size_t kMaxPathBytes = 259;

  std::string path;  // UTF-8, at most kMaxPathBytes in CP932
  std::uint16_t param16a = 0;
  std::uint16_t param16b = 0;
  std::int32_t param32a = 0;
  std::int32_t param32b = 0;
  double paramDouble = 0.0;
  std::array<double, 4> cornerX{};
  std::array<double, 4> cornerY{};

  // Sets the path, cut to kMaxPathBytes without splitting a character.
  void SetPath(const std::string& utf8);
  bool operator==(const PictureSettings&) const = default;
};

// Fields 24 to 30 of the data file: the path, the two 16-bit, the two
// 32-bit and the double draw parameters, then each corner's x and y.
// Reading a longer path keeps its first kMaxPathBytes (whole characters).
void StorePictureSettings(CArchive& ar, const PictureSettings& s);
PictureSettings LoadPictureSettings(CArchive& ar);

}  // namespace qv

// The settings in force (zero at start-up, replaced by a data file that
// holds them, kept by a new site).
extern qv::PictureSettings thePictureSettings;
