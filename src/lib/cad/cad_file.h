#pragma once
// Reading and writing drawings: the format chosen by the file extension, and
// the result every reader and writer returns (what went wrong, in which file,
// at which line and field) for the hosts to show.

#include <string>
#include <string_view>

#include "lib/base/safe_save.h"
#include "lib/cad/cad_drawing.h"

namespace qv::cad {

struct FileResult {
  bool ok = true;
  std::string file;
  long line = 0;       // 1-based; 0 when no line applies
  std::string field;   // the field or group code at fault, may be empty
  std::string reason;  // why it failed
  std::string note;    // on success: what was left out (e.g. layers beyond 256)

  // One line for a message box: "file (line N, field): reason", or the note.
  std::string Message() const;
  static FileResult Fail(std::string file, long line, std::string field, std::string reason);
};

enum class Format { Unknown, Zvk, Dxf, Sfc, P21 };

// By extension, in any letter case.
Format FormatOfPath(std::string_view path);

// Whole-file helpers: the file's bytes, or a failure naming the file.  The
// write goes through qv::SafeSave: through links, the old file kept on
// failure, a read-only file refused unless `readOnly` says the user agreed.
FileResult ReadWholeFile(const std::string& path, std::string& bytes);
FileResult WriteWholeFile(const std::string& path, std::string_view bytes,
                          ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

// .zvk, the control's own versioned text format (docs/cad-zvk.md).
std::string WriteZvk(const Drawing& d);
FileResult ReadZvk(std::string_view text, const std::string& fileName, Drawing& out);

// DXF R12 writer (sheet mm, CP932) and a reader of R12 and later files
// (docs/cad-dxf.md).
std::string WriteDxf(const Drawing& d);
FileResult ReadDxf(std::string_view bytes, const std::string& fileName, Drawing& out);

// SXF as ISO 10303-21 text: `commentForm` false gives .p21, true .sfc
// (docs/cad-sxf.md).  The reader takes either form from any file: features
// as instances or as feature comments, attributes by reference or by code;
// the note of its result names what it could not draw.
std::string WriteSxf(const Drawing& d, const std::string& fileName, bool commentForm);
FileResult ReadSxf(std::string_view bytes, const std::string& fileName, Drawing& out);

// Saves or opens by extension.  A failed open leaves `d` unchanged.
FileResult SaveDrawing(const Drawing& d, const std::string& path,
                       ReadOnlyFile readOnly = ReadOnlyFile::Refuse);
FileResult OpenDrawing(const std::string& path, Drawing& d);

}  // namespace qv::cad
