#pragma once
// The file version of a Windows executable, read by ourselves: DOS header,
// PE signature, COFF and optional header (PE32 or PE32+), section table,
// resource tree (type 16), VS_VERSIONINFO and its VS_FIXEDFILEINFO.  Used
// to check the version of the anchor-design program the user links.
//
// Every offset and size is checked against the file and the structure it
// lies in, addresses are mapped through the sections, and the walk is
// bounded, so a truncated, looping or oversized file gives "no version",
// never a crash.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qv {

struct PeFileVersion {
  std::uint16_t major = 0;  // high word of the file version's first half
  std::uint16_t minor = 0;  // its low word
  bool operator==(const PeFileVersion&) const = default;
};

// The file version of an executable held in memory; none when the bytes
// are no PE file or hold no version resource.
std::optional<PeFileVersion> ReadPeFileVersion(std::span<const std::uint8_t> bytes);

// The same for a file (files over 256 MiB are not read: none).
std::optional<PeFileVersion> ReadPeFileVersion(const std::string& path);

// The anchor-design link's form: version[0] := major, version[1] := minor;
// false (both 0) when the file has no version.
bool GetVersionInfo(const std::string& file, std::uint16_t version[2]);

}  // namespace qv
