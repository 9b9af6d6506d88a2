#include "app/core/command_line.h"

void CCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
  if (!isFlag && m_strFileName.empty()) m_strFileName = param;
  if (isLast && m_nShellCommand == FileNew && !m_strFileName.empty()) {
    m_nShellCommand = FileOpen;
  }
}

void CMyCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
  CCommandLineInfo::ParseParam(param, isFlag, isLast);
  if (isFlag) {
    if (param == "gis" || param == "GIS") {
      m_nMode = 2;
      m_strDataPath.clear();
    } else if (param == "simple" || param == "SIMPLE") {
      m_nMode = 1;
    } else if (param == "hide" || param == "HIDE") {
      m_bHide = 1;
      m_bShowSplash = false;
    }
  } else if (m_nMode != 0) {
    m_strDataPath = param;
  }
}

namespace qv {

void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isFlag = arg.size() > 1 && arg[0] == '-';
    info.ParseParam(isFlag ? arg.substr(1) : arg, isFlag, i + 1 == args.size());
  }
}

}  // namespace qv
