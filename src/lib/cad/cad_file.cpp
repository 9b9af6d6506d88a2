// Choosing the format by extension, whole-file input and output, and the
// wording of the file result.
#include "lib/cad/cad_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "lib/base/archive.h"
#include "lib/base/outside_file.h"

namespace qv::cad {

std::string FileResult::Message() const {
  if (ok) return note;
  // A file refused before reading is told by a message that names it.
  if (line == 0 && field.empty() && reason.find("“" + file + "”") != std::string::npos) return reason;
  std::string m = file;
  if (line > 0 || !field.empty()) {
    m += " (";
    if (line > 0) m += std::to_string(line) + " 行目";
    if (line > 0 && !field.empty()) m += ", ";
    if (!field.empty()) m += field;
    m += ")";
  }
  m += ": " + reason;
  return m;
}

FileResult FileResult::Fail(std::string file, long line, std::string field, std::string reason) {
  FileResult r;
  r.ok = false;
  r.file = std::move(file);
  r.line = line;
  r.field = std::move(field);
  r.reason = std::move(reason);
  return r;
}

Format FormatOfPath(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
    return Format::Unknown;
  }
  std::string ext;
  for (char c : path.substr(dot + 1)) ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "zvk") return Format::Zvk;
  if (ext == "dxf") return Format::Dxf;
  if (ext == "sfc") return Format::Sfc;
  if (ext == "p21") return Format::P21;
  return Format::Unknown;
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
  // A drawing comes from outside: only a regular file is read, never a
  // folder, FIFO or device, and never more than the cap.
  try {
    bytes = qv::ReadOutsideFile(path, qv::kOutsideFileCapLarge);
  } catch (const qv::FileError& e) {
    return FileResult::Fail(path, 0, "", e.what());
  }
  return {};
}

FileResult WriteWholeFile(const std::string& path, std::string_view bytes, ReadOnlyFile readOnly) {
  // A temporary file beside the target is renamed over it, so a failed
  // write never leaves a half file in place of a good one.
  try {
    SafeSaveFile(path, bytes, readOnly);
  } catch (const SaveError& e) {
    return FileResult::Fail(path, 0, "", "保存できません（" + e.Reason() + "）");
  }
  return {};
}

namespace {

// A number that no file could carry back (NaN, infinity): the save is
// refused rather than writing a file that cannot be read again.
bool AllFinite(const Entity& e) {
  auto ok = [](double v) { return std::isfinite(v); };
  return std::all_of(e.x.begin(), e.x.end(), ok) && std::all_of(e.y.begin(), e.y.end(), ok) && ok(e.cx) &&
         ok(e.cy) && ok(e.radius) && ok(e.start) && ok(e.end) && ok(e.tx) && ok(e.ty) && ok(e.width) &&
         ok(e.height) && ok(e.spare) && ok(e.angle);
}

}  // namespace

FileResult SaveDrawing(const Drawing& d, const std::string& path, ReadOnlyFile readOnly) {
  for (std::size_t i = 0; i < d.entities.size(); ++i) {
    if (!AllFinite(d.entities[i])) {
      return FileResult::Fail(path, 0, "図形 " + std::to_string(i + 1),
                              "座標が数値ではありません (NaN か無限大)");
    }
  }
  switch (FormatOfPath(path)) {
    case Format::Zvk: return WriteWholeFile(path, WriteZvk(d), readOnly);
    case Format::Dxf: return WriteWholeFile(path, WriteDxf(d), readOnly);
    case Format::Sfc: return WriteWholeFile(path, WriteSxf(d, path, true), readOnly);
    case Format::P21: return WriteWholeFile(path, WriteSxf(d, path, false), readOnly);
    case Format::Unknown: break;
  }
  return FileResult::Fail(path, 0, "", "拡張子が .zvk, .dxf, .sfc, .p21 のいずれでもありません");
}

FileResult OpenDrawing(const std::string& path, Drawing& d) {
  const Format f = FormatOfPath(path);
  if (f == Format::Unknown) {
    return FileResult::Fail(path, 0, "", "拡張子が .zvk, .dxf, .sfc, .p21 のいずれでもありません");
  }
  std::string bytes;
  FileResult r = ReadWholeFile(path, bytes);
  if (!r.ok) return r;
  Drawing read;
  switch (f) {
    case Format::Zvk: r = ReadZvk(bytes, path, read); break;
    case Format::Dxf: r = ReadDxf(bytes, path, read); break;
    default: r = ReadSxf(bytes, path, read); break;
  }
  if (r.ok) d = std::move(read);
  return r;
}

}  // namespace qv::cad
