#pragma once
// Writes filled sheets as an .xlsx workbook (libxlsxwriter): the same
// texts, formats, merges, column widths, row heights and page setup as the
// template sheets they were copied from.

#include <string>
#include <vector>

#include "lib/base/safe_save.h"
#include "lib/xlsreport/xls_template.h"

namespace qv {

// False with a message naming the file when it cannot be written.  The
// file is written beside the target and renamed over it (qv::SafeSave:
// through links, mode kept), so a failed write leaves an older file as it
// was; a read-only file is replaced only with ReadOnlyFile::Replace.
bool WriteXlsx(const std::vector<XlsFormat>& formats, const std::vector<XlsSheet>& sheets,
               const std::string& path, std::string& error, ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

}  // namespace qv
