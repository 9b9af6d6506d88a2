// The deformation-analysis hand-over: fec folder, case files, the two
// forms' logic, the option program's start and the command's step.
#include "app/core/senk_option.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/core/app_info.h"
#include "app/core/profile.h"
#include "lib/base/outside_file.h"  // ErrnoTextJa
#include "lib/base/sentinel.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/common_terrain_site.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand on the current
// environment.
extern char** environ;

namespace qv {

namespace fs = std::filesystem;

namespace {

// One list serves both the check and the refusal text, so the two cannot drift apart. The slash
// matters because RunSenkOption joins a case name into a file path.
constexpr char kForbidden[] = "\\/:*?\"<>|;,";

// The value with the quantity's decimals ("%.<n>lf"), "" for no value.
std::string Decimals(double v, int quantity) {
  if (!isvalids(v)) return std::string();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", CUnitFilter::ValidDigit(quantity), v);
  return buf;
}

}  // namespace

std::string SenkProgramPath(const Profile& profile, const std::string& programFolder) {
  const std::string stored = profile.GetString(kSenkSection, kSenkProgramKey, "");
  if (!stored.empty()) return stored;
  return (fs::path(programFolder) / "option" / "senk").string();
}

std::string FecFolderFor(const std::string& dataPath) {
  // A data file /work/site.dat gives /work/fec, so data files in the same folder share their case
  // files.
  if (!dataPath.empty()) return (fs::path(dataPath).parent_path() / "fec").string();
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore relative paths, so a value without a leading slash falls back to HOME,
  // and an unset or empty HOME to /tmp.
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : "/tmp") / ".local" / "share";
  }
  return (base / "Quenvale PRO Version5" / "fec").string();
}

std::string GetFecFolder(const std::string& dataPath, std::string* error) {
  const std::string folder = FecFolderFor(dataPath);
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return folder;
  fs::create_directories(folder, ec);
  // The second test covers a path that exists but is no folder, where ec may be clear; the reason
  // then reads "not a folder".
  if (ec || !fs::is_directory(folder)) {
    if (error) *error = folder + ": " + (ec ? ec.message() : std::string("not a folder"));
    return std::string();
  }
  return folder;
}

std::string TrimString(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool IsValidNameFile(const std::string& name) { return name.find_first_of(kForbidden) == std::string::npos; }

std::string ForbiddenNameCharacters() {
  std::string out;
  for (const char* p = kForbidden; *p; ++p) {
    if (!out.empty()) out += ' ';
    out += *p;
  }
  return out;
}

std::vector<FecCaseFile> FindCaseFiles(const std::string& folder) {
  std::vector<FecCaseFile> out;
  if (folder.empty()) return out;
  std::error_code ec;
  // With the error-code forms an unreadable folder or a failed step ends the loop instead of
  // throwing, and the files found so far are still returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != kFecExtension || it->is_directory(ec)) continue;
    out.push_back({p.stem().string(), p.string()});
  }
  // A folder is read in no fixed order; sorting gives the dialog the same list each time.
  std::sort(out.begin(), out.end(),
            [](const FecCaseFile& a, const FecCaseFile& b) { return a.name < b.name; });
  return out;
}

// ---- SenkCaseList ------------------------------------------------------------

void SenkCaseList::LoadCaseList(const std::string& fecFolder) {
  m_files = FindCaseFiles(fecFolder);
  // An index into the former list could name another file, so each load starts without a
  // selection.
  selection = -1;
}

bool SenkCaseList::Open() {
  // The selection is a public field set from outside, so both ends are checked before it indexes
  // the list.
  if (selection < 0 || selection >= static_cast<int>(m_files.size())) {
    PromptInfo(m_files.empty() ? kNoFecCaseMessage : kChooseFecCaseMessage);
    return false;
  }
  m_chosen = m_files[static_cast<std::size_t>(selection)].name;
  // RunDeformationOptionStep chooses its path by this flag, so Open clears what an earlier NewCase
  // may have set.
  m_newCase = false;
  return true;
}

bool SenkCaseList::NewCase() {
  if (!m_cases || m_cases->GetSize() == 0 || !m_site) {
    PromptInfo(kNothingToHandOverMessage);
    return false;
  }
  m_newCase = true;
  return true;
}

bool SenkCaseList::DeleteCase() {
  if (selection < 0 || selection >= static_cast<int>(m_files.size())) {
    PromptInfo(m_files.empty() ? kNoFecCaseMessage : kChooseDeleteCaseMessage);
    return false;
  }
  const FecCaseFile f = m_files[static_cast<std::size_t>(selection)];
  if (PromptOkCancel(f.name + " を削除してもよろしいですか？") != IDOK) return false;
  std::error_code ec;
  // remove returns false without an error when the file is already gone, so the result and ec are
  // both tested; the entry stays listed either way.
  if (!fs::remove(f.path, ec) || ec) {
    PromptError("「" + f.name + "」を削除できませんでした。\n" + f.path +
                (ec ? "\n" + ec.message() : std::string("\nno such file")));
    return false;
  }
  m_files.erase(m_files.begin() + selection);
  // Entries behind the erased one move down by one, so the old index would now select the next
  // case.
  selection = -1;
  return true;
}

// Compares with the list as last loaded, not with the folder itself, and upper and lower case
// count as different.
bool SenkCaseList::IsExistingCase(const std::string& name) const {
  return std::any_of(m_files.begin(), m_files.end(), [&](const FecCaseFile& f) { return f.name == name; });
}

// ---- SenkNewCase -------------------------------------------------------------

void SenkNewCase::SetData(CCaseArray* cases, CConditionList* site, const CCase* active) {
  m_cases = cases;
  m_site = site;
  int preset = 0;
  for (int i = 0; cases && i < cases->GetSize(); ++i) {
    // An active case that is not in the array leaves the preset at 0, the first case; an empty or
    // null array selects -1 below.
    if (cases->GetCase(i) == active) preset = i;
  }
  SelectSource(cases && cases->GetSize() > 0 ? preset : -1);
}

std::vector<std::string> SenkNewCase::CaseNames() const {
  std::vector<std::string> out;
  for (int i = 0; m_cases && i < m_cases->GetSize(); ++i) out.push_back(m_cases->GetCase(i)->GetCaseName());
  return out;
}

CCase* SenkNewCase::GetSourceCase() const {
  return m_cases && m_source >= 0 && m_source < m_cases->GetSize() ? m_cases->GetCase(m_source) : nullptr;
}

// Marks set in the form live only in the rows until Ok, so picking another source discards them.
// An index outside the array leaves no rows and keeps the name field as it was.
void SenkNewCase::SelectSource(int index) {
  m_source = index;
  m_rows.clear();
  const CCase* c = GetSourceCase();
  if (!c) return;
  const auto* terrain =
      m_site ? dynamic_cast<const CSpTopograph*>(c->GetActiveShape(kKindTopograph, m_site)) : nullptr;
  if (terrain && terrain->GetPolyArray()) {
    for (const auto& shape : *terrain->GetPolyArray()) {
      const auto* poly = dynamic_cast<const CSpStratum*>(shape.get());
      if (!poly) continue;
      SenkStratumRow r;
      // A borrowed pointer: Ok writes the mark through it, so the rows must not be used after the
      // stratum properties are gone.
      r.prop = poly->GetPropPtr();
      r.fill = r.prop && r.prop->m_bFillLayer;
      r.name = poly->GetPropString(0);
      r.colour = poly->GetPropColor();
      r.soil = poly->GetPropString(1);
      // The number passed to Decimals only selects how many decimals are shown; the value itself
      // is not converted there.
      r.gammaT = Decimals(poly->GetPropValue(CStratumProp::kGammaT), 16);
      r.gammaSat = Decimals(poly->GetPropValue(CStratumProp::kGammaSat), 15);
      r.phi = Decimals(poly->GetPropValue(CStratumProp::kPhi), 10);
      r.c = Decimals(poly->GetPropValue(CStratumProp::kC), 3);
      m_rows.push_back(std::move(r));
    }
  }
  name = c->GetCaseName();
}

bool SenkNewCase::Ok() {
  // all_of is true for an empty range, so a source without strata is refused by this same test.
  if (std::all_of(m_rows.begin(), m_rows.end(), [](const SenkStratumRow& r) { return r.fill; })) {
    PromptInfo(kAllFillLayersMessage);
    return false;
  }
  const std::string trimmed = TrimString(name);
  if (trimmed.empty()) {
    PromptInfo(kEnterCaseNameMessage);
    return false;
  }
  if (!IsValidNameFile(trimmed)) {
    PromptInfo(std::string(kBadCaseNameMessage) + ForbiddenNameCharacters());
    return false;
  }
  name = trimmed;
  // Several polygons may share a property: the last row decides, as the
  // grid is read top to bottom.
  for (const SenkStratumRow& r : m_rows) {
    // The marks reach the stratum properties only after all checks have passed, so a refused form
    // leaves them unchanged. Two rows on one property marked true, then false, end as 0.
    if (r.prop) r.prop->m_bFillLayer = r.fill ? 1 : 0;
  }
  SetDataModified(1);
  return true;
}

bool ExportCaseCommonData(const CCase& c, const CConditionList* site, const std::string& path,
                          std::string* error) {
  const int all[3] = {1, 1, 1};
  return c.DataExportForHemloCommon(path, site, {kProductName, GetVersionString(2), GetOptionNames(all)},
                                    error);
}

// ---- the option program ------------------------------------------------------

std::string SenkStartFailure(const std::string& program, int err) {
  if (err == ENOENT)
    return "変形解析プログラムはこのシステムには含まれていません。\n"
           "別途用意した変形解析プログラムを次の場所に置くと、このコマンドから起動できます。\n" +
           program + "\n（場所は設定 [" + kSenkSection + "] " + kSenkProgramKey + " で変えられます。）";
  return "変形解析プログラムを起動できませんでした。\n" + program + "\n" + ErrnoTextJa(err);
}

bool RunSenkOption(const SenkLaunch& launch, const std::string& fecFolder, const std::string& caseName,
                   std::string file) {
  // An existing case comes without a file: name "A" in /work/fec gives /work/fec/A.fec. A new case
  // passes the common XML file instead.
  if (file.empty()) file = (fs::path(fecFolder) / (caseName + kFecExtension)).string();
  // argv needs writable character pointers, so these local strings own the text and must live
  // until the call returns. Each is one argument, so blanks in a name need no quotes.
  std::string a0 = launch.program, a1 = "/QUENVALE", a2 = caseName, a3 = file;
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so rc and not errno goes into the message. The
  // path is used as given, without a search through PATH.
  const int rc = posix_spawn(&pid, launch.program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    PromptError(SenkStartFailure(launch.program, rc));
    return false;
  }
  if (launch.showMain) launch.showMain(false);
  // No time limit: the user works in the option program as long as needed.
  for (;;) {
    int status = 0;
    // WNOHANG returns 0 while the program still runs, which leaves this loop free to pump events;
    // a blocking wait would freeze the application. The call that returns pid also reaps the
    // child.
    const pid_t w = waitpid(pid, &status, WNOHANG);
    // An interrupted wait is tried again; another error ends the loop, so the main window comes
    // back even when the child cannot be waited for.
    if (w == pid || (w < 0 && errno != EINTR)) break;
    if (launch.pump) launch.pump();
    // Without this pause the loop would keep a processor busy; with it there are at most about 50
    // polls a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (launch.showMain) launch.showMain(true);
  return true;
}

// ---- the command -------------------------------------------------------------

bool RunDeformationOptionStep(DeformationOption& o) {
  CCaseArray cases;
  if (o.collectCases) o.collectCases(&cases);
  SenkCaseList list;
  list.SetData(&cases, o.site);
  std::string folderError;
  const std::string listFolder = GetFecFolder(o.dataPath, &folderError);
  // A folder that cannot be made does not end the command: the list comes up empty, and the
  // new-case path tries the folder again later.
  if (listFolder.empty()) PromptError(std::string(kIntermediateFileMessage) + "\n" + folderError);
  list.LoadCaseList(listFolder);
  if (!o.showCaseList || o.showCaseList(list) != IDOK) return true;
  if (!list.IsNewCase()) {
    if (!listFolder.empty()) RunSenkOption(o.launch, listFolder, list.GetSelectedName(), std::string());
    return true;
  }

  // Collected afresh after the list dialog has closed, so the form works on the cases as they
  // stand now.
  CCaseArray again;
  if (o.collectCases) o.collectCases(&again);
  SenkNewCase form;
  form.SetData(&again, o.site, o.activeCase);
  // Cancelling the form goes back one step to the case list, whereas cancelling the list ends the
  // command.
  if (!o.showNewCase || o.showNewCase(form) != IDOK) return false;
  const std::string name = form.GetCaseName();
  if (list.IsExistingCase(name) &&
      PromptYesNo("このケース名 「" + name +
                  "」 はすでに使われています。\n既存のデータは上書きされますがよろしいですか？") != IDYES) {
    return true;
  }
  const std::string folder = GetFecFolder(o.dataPath, &folderError);
  if (folder.empty()) {
    PromptError(std::string(kIntermediateFileMessage) + "\n" + folderError);
    return true;
  }
  // The case picked in the form is the one handed over: its strata are the
  // ones the user marked.
  CCase* source = form.GetSourceCase();
  CShape* water = source ? source->GetActiveShape(kKindWaterLevel, o.site) : nullptr;
  const bool reversed = water && !water->IsLeftToRight();
  // The turn is made on the site's own water shape, not on a copy, so it has to be paired with the
  // call after the export.
  if (reversed) water->RevCopy(water);
  const std::string file = (fs::path(folder) / kHemloCommonFile).string();
  std::string error;
  // Without a source case nothing is exported and error stays empty, so the message then gives no
  // reason.
  const bool written = source && ExportCaseCommonData(*source, o.site, file, &error);
  // Stands before the failure return, so the second RevCopy runs whether or not the export worked.
  // The stored flag decides, because asking the shape again could now give another answer.
  if (reversed) water->RevCopy(water);
  if (!written) {
    PromptError(std::string(kIntermediateFileMessage) + "\n" + error);
    return true;
  }
  // The result can be dropped, as RunSenkOption has already reported a failed start; the command
  // ends either way.
  RunSenkOption(o.launch, folder, name, file);
  return true;
}

}  // namespace qv
