#pragma once
// The deformation-analysis hand-over: the optional deformation program
// keeps its cases as ".fec" files in the fec folder; the user opens one of
// them, or creates a new one from a case of the site, which goes out as the
// common terrain-data XML file "Hemlo_common.xml" with each stratum's
// fill-layer flag.  The program then runs with the case name and the file
// while the main window is hidden.
//
// SenkCaseList is the logic of the case list ("ケース情報"), SenkNewCase
// that of the new-case form; the wx dialogs only show them.  The command's
// step runs on DeformationOption, whose dialogs and window calls the shell
// (or a test) puts in.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CCase;
class CCaseArray;
class CConditionList;
class CStratumProp;

namespace qv {

class Profile;

inline constexpr const char* kHemloCommonFile = "Hemlo_common.xml";
inline constexpr const char* kFecExtension = ".fec";
inline constexpr const char* kNoFecCaseMessage = "既存ケースが存在しません。";
inline constexpr const char* kChooseFecCaseMessage = "既存ケースをどれか選択してください。";
inline constexpr const char* kChooseDeleteCaseMessage = "削除したいケースを選択してください。";
inline constexpr const char* kNothingToHandOverMessage = "登録できるデータがありません";
inline constexpr const char* kAllFillLayersMessage = "全ての地層を盛土層とすることはできません。";
inline constexpr const char* kEnterCaseNameMessage = "新しいケース名を入力してください";
inline constexpr const char* kIntermediateFileMessage = "中間ファイルの作成に失敗しました";
inline constexpr const char* kBadCaseNameMessage = "ケース名として使えない文字が含まれています。\n\n";

// The profile setting of the option program's path.
inline constexpr const char* kSenkSection = "Option";
inline constexpr const char* kSenkProgramKey = "SenkProgram";
// The stored path, else <program folder>/option/senk.
std::string SenkProgramPath(const Profile& profile, const std::string& programFolder);

// The fec folder: the data file's folder + "/fec"; with no data file
// <XDG_DATA_HOME or ~/.local/share>/Quenvale PRO Version5/fec (the program
// folder is seldom writable).  Nothing is created.
std::string FecFolderFor(const std::string& dataPath);
// The same, created when missing; "" and the reason in *error when it
// cannot be made.
std::string GetFecFolder(const std::string& dataPath, std::string* error = nullptr);

// Blanks and tabs off both ends.
std::string TrimString(const std::string& s);
// False when the name holds one of \ / : * ? " < > | ; ,
bool IsValidNameFile(const std::string& name);
// The forbidden characters as the refusal lists them: "\ / : * ? ..."
std::string ForbiddenNameCharacters();

struct FecCaseFile {
  std::string name;  // the file name without ".fec"
  std::string path;  // the full path
};
// The ".fec" files of the folder (no folders), by name.  An empty or
// unreadable folder gives none.
std::vector<FecCaseFile> FindCaseFiles(const std::string& folder);

// The case list: open a listed case, delete one, or ask for a new one.
class SenkCaseList {
 public:
  void SetData(CCaseArray* cases, CConditionList* site) {
    m_cases = cases;
    m_site = site;
  }
  // Lists the cases of the folder ("" lists none).
  void LoadCaseList(const std::string& fecFolder);
  const std::vector<FecCaseFile>& Cases() const { return m_files; }

  // The list's selection (-1 none).
  int selection = -1;
  // "開く": true ends the dialog with OK (a case was chosen).
  bool Open();
  // "新規作成": true ends the dialog with OK (the site has a case to hand over).
  bool NewCase();
  // "削除": asks, then deletes the chosen case's file; a file that cannot be
  // deleted is reported and stays listed.  True when an entry went.
  bool DeleteCase();

  bool IsNewCase() const { return m_newCase; }
  const std::string& GetSelectedName() const { return m_chosen; }
  bool IsExistingCase(const std::string& name) const;

 private:
  CCaseArray* m_cases = nullptr;
  CConditionList* m_site = nullptr;
  std::vector<FecCaseFile> m_files;
  std::string m_chosen;
  bool m_newCase = false;
};

// One row of the new-case form: a stratum polygon of the source case's
// terrain and its property.
struct SenkStratumRow {
  CStratumProp* prop = nullptr;
  bool fill = false;                     // column 1 (the property's fill-layer mark)
  std::string name;                      // property text 0
  std::uint32_t colour = 0;              // 0x00BBGGRR
  std::string soil;                      // property text 1
  std::string gammaT, gammaSat, phi, c;  // with the unit system's decimals; "" no value
};

// The new-case form: the source case ("転送元ケース", preset to the active
// case), its strata with their fill-layer marks, and the new case's name.
class SenkNewCase {
 public:
  void SetData(CCaseArray* cases, CConditionList* site, const CCase* active);
  std::vector<std::string> CaseNames() const;
  int GetSource() const { return m_source; }
  // Picks the source case: its strata become the rows and the name field
  // takes its name.
  void SelectSource(int index);
  CCase* GetSourceCase() const;
  std::vector<SenkStratumRow>& Rows() { return m_rows; }

  std::string name;  // the new case name field
  // "ｹｰｽ作成": refuses (message, false) when every stratum is marked (or
  // there is none), the trimmed name is empty or holds a forbidden
  // character.  Otherwise the marks go into the stratum properties, the
  // data are marked modified and the name is kept trimmed: true.
  bool Ok();
  const std::string& GetCaseName() const { return name; }

 private:
  CCaseArray* m_cases = nullptr;
  CConditionList* m_site = nullptr;
  int m_source = -1;
  std::vector<SenkStratumRow> m_rows;
};

// Writes the hand-over file of the case (CCase::DataExportForHemloCommon
// with this program's heading); false and the reason in *error.
bool ExportCaseCommonData(const CCase& c, const CConditionList* site, const std::string& path,
                          std::string* error);

// How the option program is started and waited for.
struct SenkLaunch {
  std::string program;                 // the option program
  std::function<void(bool)> showMain;  // hides (false) and shows the main window
  std::function<void()> pump;          // runs the event loop while waiting
};

// What the user is told when the option program cannot be started (errno
// err): a missing program is no fault but a separate product, and the text
// names where it is looked for; any other reason is given in Japanese.
std::string SenkStartFailure(const std::string& program, int err);

// Starts the program with argv "/QUENVALE", name, file (an empty file opens
// the listed case: fec folder/name.fec), no shell, and waits for it with
// the main window hidden.  A program that cannot start is reported (path
// and reason) and the window stays.  True when it ran.
bool RunSenkOption(const SenkLaunch& launch, const std::string& fecFolder, const std::string& caseName,
                   std::string file);

// Everything one step of the command needs.
struct DeformationOption {
  std::function<void(CCaseArray*)> collectCases;  // the cases of the case windows
  CConditionList* site = nullptr;
  const CCase* activeCase = nullptr;
  std::string dataPath;                            // the current data file ("" none)
  std::function<int(SenkCaseList&)> showCaseList;  // IDOK / IDCANCEL
  std::function<int(SenkNewCase&)> showNewCase;
  SenkLaunch launch;
};

// One round of the command: true ends it, false shows the case list again.
bool RunDeformationOptionStep(DeformationOption& o);

}  // namespace qv
