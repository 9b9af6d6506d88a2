#pragma once
// The program's command line.  A flag is an argument that begins with "-"
// ("/" cannot mark flags here: absolute paths begin with it); everything
// else is a plain parameter.
//
//   -gis  / -GIS     GIS batch mode (2); the next plain parameter is the
//                    terrain-data file
//   -simple / -SIMPLE  restricted batch mode (1), same parameter
//   -hide / -HIDE    no window and no splash
//   <file>           without a mode: the data file to open
//
// Flags are compared case-sensitively against exactly these forms; any
// other flag is left to the generic part and has no effect.

#include <string>
#include <vector>

// The generic part of the command line: the first plain parameter becomes
// the file to open at start-up.
class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // Called once per argument, in order; `param` is without its "-".
  virtual void ParseParam(const std::string& param, bool isFlag, bool isLast);

  bool m_bShowSplash = true;
  std::string m_strFileName;
  ShellCommand m_nShellCommand = FileNew;
};

class CMyCommandLineInfo : public CCommandLineInfo {
 public:
  ~CMyCommandLineInfo() override = default;
  void ParseParam(const std::string& param, bool isFlag, bool isLast) override;

  int m_nMode = 0;  // 0 interactive, 1 "simple", 2 "gis"
  int m_bHide = 0;
  std::string m_strDataPath;               // the batch input file
  std::vector<std::string> m_plainParams;  // every plain parameter, in order
};

namespace qv {

// Feeds the arguments (without the program name) to info.ParseParam.
void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info);

// Why the command line cannot run, with the usage, or empty.  A batch mode
// needs exactly one plain parameter, its terrain-data file: a second one
// (a stray argument) is refused rather than silently taken as the file.  A
// run without "-hide" opens windows and needs a display (haveDisplay).
// main ends with exit status 64 on it.
std::string CommandLineProblem(const CMyCommandLineInfo& info, bool haveDisplay);

// Makes every relative file of the command line (the file to open, the
// batch input, every plain parameter) absolute against startFolder, the
// folder the program was started in.  Called before anything changes the
// current folder: the windowed start makes the remembered folder current.
void ResolveCommandLinePaths(CMyCommandLineInfo& info, const std::string& startFolder);

}  // namespace qv
