#pragma once
// The two commands of the common terrain-data XML file: the active case
// written to a file, and a file read as a new site (common_terrain_xml.h).

#include <string>

namespace qv {

class CaseHost;

inline constexpr const char* kCommonXmlInputScreenMessage =
    "[入力画面]タブでは、保存できません。\nケースを選択してから実行してください。";

// Writes the active case to path (empty: the save dialog, starting in the
// current folder).  Refused with a message on the input screen or without
// an active case; a failed write is reported.  True when written.
bool SaveCommonTerrainXml(CaseHost& host, const std::string& path);

// Reads a file (path empty: the open dialog) as a new site with only the
// input screen, terrain 0 editable.  A visible run with modified data asks
// the save question first (Cancel keeps the site).  What the reader left
// out is listed in one warning.  The new site is in no file, so it is
// marked modified.  True when read.
bool LoadCommonTerrainXml(CaseHost& host, const std::string& path = std::string());

}  // namespace qv
