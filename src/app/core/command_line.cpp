/*
 * Turns the argument list into start-up settings, then checks them and makes their paths absolute.
 * ParseCommandLine hands each argument to the virtual ParseParam, where the derived class runs the
 * generic step first and then adds mode, hiding and batch path. Because the settings build up
 * argument by argument, the order on the command line matters.
 */
#include "app/core/command_line.h"

#include <filesystem>

void CCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
  if (!isFlag && m_strFileName.empty()) m_strFileName = param;
  // Tested on the last argument even when that is a flag, so "a.dat -hide" still ends as FileOpen.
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
  } else {
    m_plainParams.push_back(param);
    // A file counts as batch input only after its mode flag: "a.xml -gis" leaves this path empty,
    // and CommandLineProblem reports it.
    if (m_nMode != 0) m_strDataPath = param;
  }
}

namespace qv {

void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" has size 1 and so stays a plain parameter.
    const bool isFlag = arg.size() > 1 && arg[0] == '-';
    info.ParseParam(isFlag ? arg.substr(1) : arg, isFlag, i + 1 == args.size());
  }
}

std::string CommandLineProblem(const CMyCommandLineInfo& info, bool haveDisplay) {
  static const char* const kUsage =
      "usage: quenva5 [DATAFILE] | quenva5 -hide | quenva5 -gis|-simple TERRAIN.xml [-hide]\n";
  std::string why;
  if (info.m_nMode != 0 && info.m_strDataPath.empty()) {
    why = "-gis または -simple の後に共通地形データのファイルを指定してください。";
  } else if (info.m_nMode != 0 && info.m_plainParams.size() > 1) {
    why = "ファイルは 1 つだけ指定してください（";
    for (std::size_t i = 0; i < info.m_plainParams.size(); ++i) {
      why += (i ? "、“" : "“") + info.m_plainParams[i] + "”";
    }
    why += "）。";
  } else if (!info.m_bHide && !haveDisplay) {
    why = "画面（DISPLAY）がないためウィンドウを開けません。画面なしで実行するには -hide を付けてください。";
  }
  return why.empty() ? why : "quenva5: " + why + "\n" + kUsage;
}

void ResolveCommandLinePaths(CMyCommandLineInfo& info, const std::string& startFolder) {
  auto resolve = [&startFolder](std::string& path) {
    // An empty path must stay empty; joined to startFolder it would become the folder itself and
    // look like a given file.
    if (path.empty() || startFolder.empty()) return;
    const std::filesystem::path p(path);
    if (p.is_relative()) path = (std::filesystem::path(startFolder) / p).string();
  };
  resolve(info.m_strFileName);
  resolve(info.m_strDataPath);
  for (std::string& p : info.m_plainParams) resolve(p);
}

}  // namespace qv
