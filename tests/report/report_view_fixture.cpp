/*
 * Puts the sample site behind the report view interface and gives the report tests helpers to run
 * a print job and read back what it laid. The constructor loads the site and picks a case record;
 * the drawing methods build a section scene from that state. BeginPlan installs an engine in the
 * view's print state, and BlockTrace turns an engine's trace into strings to compare. The PDF and
 * word-processor helpers run shell commands and return their output as text. The file statics are
 * shared by the whole process, so the view captures them before the site's are applied and
 * restores them on destruction.
 */
#include "report_view_fixture.h"

#include "lib/planning/taisakukou.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/core/view_axes.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/condition_list.h"
#include "report/base/prn_klv.h"

namespace reporttest {

TestView::TestView() {
  UseSourceTemplates();
  qv::ReadOutcome r = qv::ReadDataFile(std::string(QV_SOURCE_DIR) + "/examples/sample-site.kw5");
  EXPECT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  site = std::move(r.site);
  // The file's statics (water unit weight, units, slice width) are in force
  // while the site is open, as the program installs them; put back after.
  saved = qv::FileStatics::Capture();
  if (site) site->statics.Apply();
  if (site && !site->cases.empty()) {
    // The second case is preferred and the first is the fallback. The three pointers taken from
    // the record are borrowed, so they are valid only while the site keeps that record.
    qv::CaseRecord& rec = site->cases.size() > 1 ? site->cases[1] : site->cases[0];
    kase = rec.kase.get();
    arc = rec.arc.get();
    tansui = rec.tansui.get();
  }
}

// The body runs before the members are destroyed, so the earlier statics are back in force before
// the site goes.
TestView::~TestView() { saved.Apply(); }

CConditionList* TestView::GetConditionList() { return site ? site->list.get() : nullptr; }
CRepeatList* TestView::GetRepeatList() { return site ? site->repeat.get() : nullptr; }
CTaisakukou* TestView::GetTaisakukou() { return site ? site->taisaku.get() : nullptr; }

// Forwards with an empty overlay, so plain pictures are also counted and recorded by the overlay
// method.
void TestView::DrawSectionInRect(qv::DC* dc, qv::Rect rect) { DrawSectionWithOverlay(dc, rect, {}); }

void TestView::DrawSectionWithOverlay(qv::DC* dc, qv::Rect rect, const SectionOverlay& overlay) {
  ++sectionPictures;
  // Records the first display switch at the time of each picture; entry 0 belongs to the first
  // picture, entry 1 to the second.
  sliceSwitchAtPicture.push_back(show[0]);
  qv::SectionScene scene = SiteScene(GetConditionList(), kase, &show, overlay);
  // The print job's calculations, as the section view draws them.
  scene.calculations = PrintState().m_pCalcs.get();
  // The repeated-arc settings and results, as the section view hooks them.
  if (CRepeatList* repeat = GetRepeatList()) {
    // Plain pointers are copied into the lambda. The case passed on is the picture state's print
    // case, which may differ from the view's current case.
    const CArcCase* a = arc;
    const CCase* drawn = picture.printCase;
    const CConditionList* list = scene.list;
    scene.drawRepeatedArcs = [repeat, a, drawn, list](qv::DC* d, ViewInf* v) {
      repeat->Draw(d, v, a, drawn, list);
    };
  }
  // The countermeasure object's own drawing, as the section view gives it.
  if (CTaisakukou* t = GetTaisakukou()) {
    scene.countermeasureDrawing = t->m_bDrawing != 0;
    scene.drawCountermeasure = [t](qv::DC* d, ViewInf* v) { t->Draw(d, v); };
  }
  // The qualifier is needed: inside the class the bare name finds the two-argument member, not
  // this free function.
  qv::DrawSectionInRect(dc, rect, vi, scene, picture);
}

CCase* TestView::SlipCase() {
  if (!site) return nullptr;
  for (qv::CaseRecord& rec : site->cases)
    if (rec.kase && !rec.kase->m_nInputScreen && rec.kase->GetActive(3) >= 0) return rec.kase.get();
  return nullptr;
}

qv::SectionScene SiteScene(const CConditionList* list, const CCase* kase, const SHOWINFO* slices,
                           const CReportView::SectionOverlay& overlay) {
  qv::SectionScene scene;
  scene.list = list;
  scene.kase = kase;
  if (list) scene.axes = qv::AxesSettingsOf(*list);
  scene.slices = slices;
  scene.drawOverlay = overlay;
  return scene;
}

std::vector<std::string> BlockTrace(const CInsAll3& engine) {
  std::vector<std::string> out;
  for (const qv::layout::TraceEntry& t : engine.Trace()) {
    // Entries of other kinds are skipped. Fields 0="a", 1="" and 2="b" give "[0=a,2=b]"; a block
    // with no text at all stays a bare "file:block".
    if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
    std::string s = t.file + ":" + t.block;
    std::string fields;
    for (const auto& [slot, text] : t.fields)
      if (!text.empty()) fields += (fields.empty() ? "" : ",") + std::to_string(slot) + "=" + text;
    if (!fields.empty()) s += "[" + fields + "]";
    out.push_back(s);
  }
  return out;
}

std::string ReportsFolder() {
  // The word-processor check runs the sample reports into a folder of its
  // own, so that a test run beside it does not rewrite its files.
  const char* own = std::getenv("QV_REPORTS_DIR");
  // An empty variable counts as unset.
  const std::filesystem::path dir =
      own && *own ? std::filesystem::path(own) : std::filesystem::path(QV_BINARY_DIR) / "reports";
  std::filesystem::create_directories(dir);
  return dir.string();
}

CInsAll3& BeginPlan(CReportView& view, bool word) {
  auto& st = view.PrintState();
  // Replaces an engine left from an earlier job, so references to that one become invalid.
  st.m_pInsAll = std::make_unique<CInsAll3>();
  CInsAll3& e = *st.m_pInsAll;
  e.SetOutputToWord(word);
  e.SetSoejiFlag(1);
  e.SetPrintPageNum(1);
  e.BeginPrinting();
  return e;
}

CCase* PrepareSeismicPrint(TestView& view, int calcType) {
  CCase* c = view.SlipCase();
  // Without a slip case the view is left as it was. Otherwise the site's own case is changed in
  // place, not a copy.
  if (!c) return nullptr;
  c->m_nCalcType = calcType;
  c->m_bQuake = 1;
  c->m_dKh = 0.15;
  c->m_dPlanFsN = 1.2;
  c->m_dPlanFsE = 1.0;
  view.SetPrintCase(c);
  view.SetPrintKindValue(0);
  return c;
}

void UseSourceTemplates() {
  CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
}

std::string Squeeze(std::string s) {
  for (const std::string blank : {" ", "\n", "\xE3\x80\x80"}) {
    // Each search restarts at the front after an erase, until the blank is gone; "a  b" becomes
    // "ab".
    for (std::size_t at; (at = s.find(blank)) != std::string::npos;) s.erase(at, blank.size());
  }
  return s;
}

std::string RunCommand(const std::string& cmd) {
  std::string out;
  // The deleter closes the pipe and drops the exit status, so a caller that needs the status must
  // have the command print it.
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  if (!p) return out;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p.get())) out.append(buf.data(), n);
  return out;
}

std::string PageText(const std::string& pdf, int page) {
  const std::string range =
      page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
  return Squeeze(RunCommand("pdftotext " + range + "'" + pdf + "' -"));
}

bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }
std::string DocxText(const std::string& path) {
  return RunCommand(
      "/usr/bin/python3 -c \"import sys, docx\n"
      "d = docx.Document(sys.argv[1])\n"
      "print('\\n'.join(p.text for p in d.paragraphs))\n"
      "print('\\n'.join(c.text for t in d.tables for r in t.rows for c in r.cells))\" '" +
      path + "' 2>&1");
}

FormulaCheck CheckFormulas(const std::string& pdf) {
  FormulaCheck c;
  // The shell echoes the script's exit status as the last line, because RunCommand does not return
  // it.
  c.output = RunCommand("/usr/bin/python3 '" + std::string(QV_SOURCE_DIR) +
                        "/tests/report/check_formulas.py' '" + pdf + "' 2>&1; echo \"exit $?\"");
  const std::size_t at = c.output.rfind(" formula lines checked, ");
  if (at != std::string::npos) {
    // The first count is the word before the marker, the second follows its 24 characters. In "12
    // formula lines checked, 3" the marker starts at 2, so the numbers are read at 0 and 26.
    std::size_t start = c.output.rfind(' ', at - 1);
    c.checked = std::atoi(c.output.c_str() + (start == std::string::npos ? 0 : start + 1));
    c.failed = std::atoi(c.output.c_str() + at + 24);
  }
  c.closed = c.output.find("exit 0") != std::string::npos;
  return c;
}

bool HavePythonDocx() { return std::system("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") == 0; }

}  // namespace reporttest
