// Our own reader of a PE file's version resource; see pe_version.h.
#include "interchange/pe_version.h"

#include <vector>

#include "lib/base/outside_file.h"

namespace qv {
namespace {

constexpr std::uint64_t kMaxFileBytes = 256ull << 20;
constexpr std::uint32_t kRtVersion = 16;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
constexpr int kMaxSections = 96;             // the loader's own limit
constexpr std::uint32_t kMaxEntries = 4096;  // per resource directory

// Bounds-checked little-endian reads: every read says whether it fitted.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
  std::uint64_t Size() const { return b_.size(); }
  bool Has(std::uint64_t at, std::uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  bool U16(std::uint64_t at, std::uint32_t& v) const {
    if (!Has(at, 2)) return false;
    v = b_[at] | (b_[at + 1] << 8);
    return true;
  }
  bool U32(std::uint64_t at, std::uint32_t& v) const {
    if (!Has(at, 4)) return false;
    v = static_cast<std::uint32_t>(b_[at]) | (static_cast<std::uint32_t>(b_[at + 1]) << 8) |
        (static_cast<std::uint32_t>(b_[at + 2]) << 16) | (static_cast<std::uint32_t>(b_[at + 3]) << 24);
    return true;
  }

 private:
  std::span<const std::uint8_t> b_;
};

struct Section {
  std::uint32_t va = 0, virtualSize = 0, rawSize = 0, rawOffset = 0;
};

// File offset of `size` bytes at the address `rva`, when one section holds
// them all in the file.
std::optional<std::uint64_t> MapRva(const Bytes& f, const std::vector<Section>& sections, std::uint32_t rva,
                                    std::uint32_t size) {
  for (const Section& s : sections) {
    if (rva < s.va) continue;
    const std::uint64_t into = std::uint64_t{rva} - s.va;
    if (into + size > s.rawSize) continue;
    const std::uint64_t at = std::uint64_t{s.rawOffset} + into;
    if (f.Has(at, size)) return at;
  }
  return std::nullopt;
}

// The resource tree's entry for an id (level 0: the type), else its first
// entry (name and language below the type): the offset field, or none.
std::optional<std::uint32_t> FindEntry(const Bytes& f, std::uint64_t root, std::uint32_t rootSize,
                                       std::uint32_t dirOffset, std::optional<std::uint32_t> id) {
  std::uint32_t named = 0, ids = 0;
  const std::uint64_t dir = root + dirOffset;
  if (std::uint64_t{dirOffset} + 16 > rootSize || !f.U16(dir + 12, named) || !f.U16(dir + 14, ids))
    return std::nullopt;
  const std::uint32_t count = named + ids;
  if (count > kMaxEntries || std::uint64_t{dirOffset} + 16 + std::uint64_t{count} * 8 > rootSize)
    return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t name = 0, offset = 0;
    if (!f.U32(dir + 16 + i * 8, name) || !f.U32(dir + 20 + i * 8, offset)) return std::nullopt;
    if (!id || (!(name & 0x80000000u) && name == *id)) return offset;
  }
  return std::nullopt;
}

// VS_VERSIONINFO at `at`, `size` bytes: the fixed file info after its key.
std::optional<PeFileVersion> ParseVersionInfo(const Bytes& f, std::uint64_t at, std::uint32_t size) {
  std::uint32_t length = 0, valueLength = 0;
  if (!f.U16(at, length) || !f.U16(at + 2, valueLength)) return std::nullopt;
  if (length > size || valueLength < 52) return std::nullopt;
  // The key: UTF-16 up to its zero, then padding to 32 bits.
  std::uint64_t p = 6;
  for (;;) {
    std::uint32_t c = 0;
    if (p + 2 > length || !f.U16(at + p, c)) return std::nullopt;
    p += 2;
    if (c == 0) break;
  }
  p = (p + 3) & ~std::uint64_t{3};
  std::uint32_t signature = 0, versionMS = 0;
  if (p + 52 > length || !f.U32(at + p, signature) || !f.U32(at + p + 8, versionMS)) return std::nullopt;
  if (signature != kFixedFileInfoSignature) return std::nullopt;
  return PeFileVersion{static_cast<std::uint16_t>(versionMS >> 16),
                       static_cast<std::uint16_t>(versionMS & 0xFFFF)};
}

}  // namespace

std::optional<PeFileVersion> ReadPeFileVersion(std::span<const std::uint8_t> bytes) {
  const Bytes f(bytes);
  std::uint32_t mz = 0, peAt = 0, signature = 0;
  if (!f.U16(0, mz) || mz != 0x5A4D || !f.U32(0x3C, peAt)) return std::nullopt;
  if (!f.U32(peAt, signature) || signature != 0x00004550) return std::nullopt;
  const std::uint64_t coff = std::uint64_t{peAt} + 4;
  std::uint32_t sectionCount = 0, optionalSize = 0, magic = 0;
  if (!f.U16(coff + 2, sectionCount) || !f.U16(coff + 16, optionalSize)) return std::nullopt;
  if (sectionCount == 0 || sectionCount > kMaxSections) return std::nullopt;
  const std::uint64_t opt = coff + 20;
  if (!f.Has(opt, optionalSize) || !f.U16(opt, magic)) return std::nullopt;
  std::uint64_t dirCountAt = 0;
  if (magic == 0x10B) dirCountAt = 92;        // PE32
  else if (magic == 0x20B) dirCountAt = 108;  // PE32+
  else return std::nullopt;
  std::uint32_t dirCount = 0, resourceRva = 0, resourceSize = 0;
  // The resource table is data directory 2.
  const std::uint64_t resourceDir = dirCountAt + 4 + 2 * 8;
  if (resourceDir + 8 > optionalSize || !f.U32(opt + dirCountAt, dirCount) || dirCount < 3)
    return std::nullopt;
  if (!f.U32(opt + resourceDir, resourceRva) || !f.U32(opt + resourceDir + 4, resourceSize))
    return std::nullopt;
  if (resourceRva == 0 || resourceSize < 16) return std::nullopt;

  std::vector<Section> sections;
  const std::uint64_t table = opt + optionalSize;
  for (std::uint32_t i = 0; i < sectionCount; ++i) {
    Section s;
    const std::uint64_t at = table + std::uint64_t{i} * 40;
    if (!f.U32(at + 8, s.virtualSize) || !f.U32(at + 12, s.va) || !f.U32(at + 16, s.rawSize) ||
        !f.U32(at + 20, s.rawOffset))
      return std::nullopt;
    sections.push_back(s);
  }
  const auto root = MapRva(f, sections, resourceRva, resourceSize);
  if (!root) return std::nullopt;

  // Type 16, then the first name and the first language: three levels, each
  // a subdirectory but the last, which is a data entry.
  std::uint32_t offset = 0;
  for (int level = 0; level < 3; ++level) {
    const auto entry = FindEntry(f, *root, resourceSize, offset,
                                 level == 0 ? std::optional<std::uint32_t>(kRtVersion) : std::nullopt);
    if (!entry) return std::nullopt;
    const bool subdirectory = (*entry & 0x80000000u) != 0;
    if (subdirectory != (level < 2)) return std::nullopt;
    offset = *entry & 0x7FFFFFFFu;
  }
  std::uint32_t dataRva = 0, dataSize = 0;
  if (std::uint64_t{offset} + 16 > resourceSize || !f.U32(*root + offset, dataRva) ||
      !f.U32(*root + offset + 4, dataSize))
    return std::nullopt;
  const auto data = MapRva(f, sections, dataRva, dataSize);
  if (!data) return std::nullopt;
  return ParseVersionInfo(f, *data, dataSize);
}

std::optional<PeFileVersion> ReadPeFileVersion(const std::string& path) {
  // The program named in the settings may be anything: only a regular file
  // is read (a FIFO would stall the caller).
  std::string whole;
  try {
    whole = ReadOutsideFile(path, kMaxFileBytes);
  } catch (const FileError&) {
    return std::nullopt;
  }
  if (whole.empty()) return std::nullopt;
  const std::vector<std::uint8_t> bytes(whole.begin(), whole.end());
  return ReadPeFileVersion(bytes);
}

bool GetVersionInfo(const std::string& file, std::uint16_t version[2]) {
  const auto v = ReadPeFileVersion(file);
  version[0] = v ? v->major : 0;
  version[1] = v ? v->minor : 0;
  return v.has_value();
}

}  // namespace qv
