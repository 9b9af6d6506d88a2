// The CAD save dialog on screen: its lists, the paper and scale changes,
// the four formats written by extension (the DXF read back by ezdxf), a
// cancelled and a failed save; and the section-sheet dialog writing its
// sheet and handing its A3 page to the printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/choice.h>

#include "../interchange/section_fixture.h"
#include "../lib/cad/cad_test_util.h"
#include "app/section_sheet_install.h"
#include "calc/ui/safty_danmen_cad_dlg.h"
#include "gui/gui_screenshot.h"
#include "interchange/cad_output.h"
#include "interchange/ui/cad_export_dlg.h"
#include "lib/cad/ui/cad_view.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/safty_danmen.h"

namespace {

namespace fs = std::filesystem;

// The chooser is a static hook on CCadExportDlg, so it outlives any one dialog. TearDown clears
// it, or the lambda set by one test would answer the next one. The prompts recorder stands in for
// message boxes, and its list grows through the whole test, which is why the counts checked below
// are cumulative.
class CadExportDialogTest : public ::testing::Test {
 protected:
  void TearDown() override { CCadExportDlg::SetFileChooser({}); }
  // A fresh path in the scratch folder.
  static std::string Fresh(const std::string& name) {
    // Deleting the file of an earlier run first means a later exists check proves that this run
    // wrote it. For a symlink, remove takes away the link and not its target.
    const std::string p = cadtest::Scratch(name);
    fs::remove(p);
    return p;
  }
  cadfx::Section site;
  qv::RecordingPrompts prompts;
};

// Returns -1 when no such text is in the drawing, so a missing text fails the height comparison
// instead of dereferencing null.
double TextHeight(const CH_Zv5Gen2& c, const std::string& text) {
  const auto* e = cadfx::TextEntity(c, text);
  return e ? e->height : -1;
}

TEST_F(CadExportDialogTest, OpensAtA1And1To250AndTakesPaperAtTheNextDrawing) {
  CCadExportDlg dlg(nullptr);
  dlg.SetData(&site.list, &site.kase);
  dlg.InitDialog();
  ASSERT_EQ(dlg.GetPaperList()->GetCount(), 13u);
  EXPECT_EQ(dlg.GetPaperList()->GetString(1).utf8_string(), "A1   841 × 594");
  EXPECT_EQ(dlg.GetPaperList()->GetSelection(), 1);
  EXPECT_EQ(dlg.GetScaleList()->GetString(3).utf8_string(), "1:250");
  EXPECT_EQ(dlg.GetScaleList()->GetSelection(), 3);
  EXPECT_EQ(TextHeight(dlg.Control(), "水平距離(m)"), 7);  // A1's medium height
  // A0: the sheet and its group margin at once, the texts at the next drawing.
  dlg.GetPaperList()->SetSelection(0);
  // A paper change alone updates the sheet number and margin (20 for entry 0, 10 for entry 4),
  // while the text keeps the height 7 it was drawn with.
  dlg.OnPaperChanged();
  EXPECT_EQ(dlg.Control().Drawing().sheet.paper, 0);
  EXPECT_EQ(dlg.Control().Drawing().sheet.margin, 20);
  EXPECT_EQ(TextHeight(dlg.Control(), "水平距離(m)"), 7);
  dlg.GetPaperList()->SetSelection(4);
  dlg.OnPaperChanged();
  EXPECT_EQ(dlg.Control().Drawing().sheet.margin, 10);
  dlg.GetPaperList()->SetSelection(0);
  dlg.OnPaperChanged();
  dlg.GetScaleList()->SetSelection(1);
  // The scale change draws again, and only now does the text take the height for the paper chosen
  // before it: 7 becomes 10.
  dlg.OnScaleChanged();
  EXPECT_EQ(TextHeight(dlg.Control(), "水平距離(m)"), 10);
  dlg.GetPaperList()->SetSelection(1);
  dlg.OnPaperChanged();
  dlg.GetScaleList()->SetSelection(3);
  dlg.OnScaleChanged();
  dlg.Show();
  // Lets pending paint and layout events run, so that the picture shows a fully drawn dialog.
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "cad_export_dialog.png"));
  dlg.Hide();
}

TEST_F(CadExportDialogTest, WritesTheFormatTheExtensionNamesAndEzdxfReadsTheDxf) {
  for (const std::string ext : {".zvk", ".dxf", ".p21", ".sfc", ""}) {
    // Each case gets its own name: ".dxf" gives "sectiondxf.dxf", which the script below reads,
    // and the empty extension gives "section_plain".
    const std::string path = Fresh("section" + std::string(ext.empty() ? "_plain" : ext.substr(1)) + ext);
    CCadExportDlg dlg(nullptr);
    dlg.SetData(&site.list, &site.kase);
    dlg.InitDialog();
    CCadExportDlg::SetFileChooser([path](wxWindow*) { return path; });
    EXPECT_TRUE(dlg.OnCadOutput());
    EXPECT_EQ(dlg.GetClosedCode(), wxID_OK);
    // A name typed without extension is saved as a .zvk file.
    const std::string written = ext.empty() ? path + ".zvk" : path;
    // The exists test comes first because file_size throws for a missing file.
    EXPECT_TRUE(fs::exists(written) && fs::file_size(written) > 0) << written;
  }
  EXPECT_TRUE(prompts.shown.empty());
  // The script prints one line per layer with its entity count, then one per TEXT entity. The raw
  // string is split in two to insert the path.
  const std::string script = R"(
import ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(')" +
                             cadtest::Scratch("sectiondxf.dxf") + R"(')
counts = {}
for e in doc.modelspace():
    counts[e.dxf.layer] = counts.get(e.dxf.layer, 0) + 1
for name in sorted(counts):
    print('layer', name, counts[name])
for t in doc.modelspace().query('TEXT'):
    print('text', t.dxf.text)
)";
  std::string out;
  ASSERT_EQ(cadtest::RunPython(script, out), 0) << out;
  // The newline in the search text makes the count exact, as "layer TIKEI 2" alone would also
  // match 20.
  EXPECT_NE(out.find("layer TIKEI 2\n"), std::string::npos) << out;  // two strata, no terrain line
  EXPECT_NE(out.find("layer KIRETU 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("layer BORING 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("text 水平距離(m)"), std::string::npos) << out;
  EXPECT_NE(out.find("text 孔１"), std::string::npos) << out;
  EXPECT_EQ(out.find("COUNTER"), std::string::npos) << out;
}

TEST_F(CadExportDialogTest, CancelWritesNothingAndAFailedSaveKeepsTheDialogOpen) {
  CCadExportDlg dlg(nullptr);
  dlg.SetData(&site.list, &site.kase);
  dlg.InitDialog();
  // The folder does not exist, so the file cannot be created and the save fails.
  const std::string missing = "/no/such/folder/section.dxf";
  CCadExportDlg::SetFileChooser([missing](wxWindow*) { return missing; });
  EXPECT_FALSE(dlg.OnCadOutput());
  // A closed code still at 0 shows that the failed save did not end the dialog.
  EXPECT_EQ(dlg.GetClosedCode(), 0);
  ASSERT_EQ(prompts.Count(qv::PromptKind::Error), 1);
  EXPECT_NE(prompts.shown[0].text.find(missing), std::string::npos) << prompts.shown[0].text;
  // An empty path from the chooser means cancel: the call returns true, the dialog closes with
  // wxID_CANCEL and no second prompt appears.
  CCadExportDlg::SetFileChooser([](wxWindow*) { return std::string(); });
  EXPECT_TRUE(dlg.OnCadOutput());
  EXPECT_EQ(dlg.GetClosedCode(), wxID_CANCEL);
  EXPECT_EQ(prompts.shown.size(), 1u);
}

// A read-only drawing is replaced only after OK and stays read-only; a
// link is written through.
TEST_F(CadExportDialogTest, AReadOnlyDrawingIsAskedAboutAndALinkWrittenThrough) {
  CCadExportDlg dlg(nullptr);
  dlg.SetData(&site.list, &site.kase);
  dlg.InitDialog();
  const std::string real = Fresh("readonly_real.dxf"), link = Fresh("readonly_link.dxf");
  std::ofstream(real) << "old";
  fs::permissions(real, fs::perms::owner_read);
  // The target is a bare file name, which resolves against the folder of the link, so both must
  // lie in the same folder.
  fs::create_symlink(fs::path(real).filename(), link);
  CCadExportDlg::SetFileChooser([link](wxWindow*) { return link; });
  prompts.answers = {qv::IDCANCEL};
  EXPECT_FALSE(dlg.OnCadOutput());
  ASSERT_EQ(prompts.Count(qv::PromptKind::OkCancel), 1);
  // Still the three bytes of "old", so the refused prompt left the file alone.
  EXPECT_EQ(fs::file_size(real), 3u);
  prompts.answers = {qv::IDOK};
  EXPECT_TRUE(dlg.OnCadOutput());
  EXPECT_EQ(prompts.Count(qv::PromptKind::OkCancel), 2);
  // Had the save replaced the path itself, a regular file would now stand where the link was.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_GT(fs::file_size(real), 3u);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read);
  fs::remove(link);
  fs::remove(real);
}

TEST_F(CadExportDialogTest, SectionSheetDialogWritesTheSheetAndPrintsItsA3Page) {
  qv::InstallSectionSheetOutputs();
  CSaftyDanmen flow;
  flow.m_nPaper = 3;
  // The dialog gets a pointer to this copy, so whatever it changes stays out of the fixture's
  // case.
  CCase kase = site.kase;
  const std::string dxf = Fresh("sheet.dxf"), pdf = Fresh("sheet_print.pdf");
  CSaftyDanmenCadDlg::SetFileChooser([dxf](wxWindow*) { return dxf; });
  // Puts a PDF writer in place of the printer, so the A3 page ends up in a file the test can
  // check.
  CSaftyDanmenCadDlg::SetA3Printer([pdf](CSaftyDanmenCadDlg& d, std::string* error) {
    return qv::cadx::SectionSheetPdf(pdf, d.GetList(), d.GetCase(), d.GetFlow(), error);
  });
  {
    CSaftyDanmenCadDlg dlg(nullptr);
    dlg.SetData(&site.list, &kase, &flow);
    dlg.LoadLayout();
    dlg.Show();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "section_sheet_dialog_outputs.png"));
    dlg.Hide();
    dlg.OnPrintA3();
    dlg.OnCadOutput();
  }
  // These hooks are static too, and the fixture's TearDown does not clear them, so the test must
  // do it before any later one opens this dialog.
  CSaftyDanmenCadDlg::SetCadWriter({});
  CSaftyDanmenCadDlg::SetFileChooser({});
  CSaftyDanmenCadDlg::SetA3Printer({});
  CSaftyDanmenCadDlg::SetSheetPreview({});
  SetDataModified(0);
  // The streamed front() is evaluated only when the check fails, that is, when the list has an
  // entry.
  EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
  EXPECT_TRUE(fs::exists(pdf));
  CH_Zv5Gen2 back;
  ASSERT_TRUE(back.OpenFile(dxf).ok);
  long count = 0;
  // The call also fills count with the number for layer 12, which the next check uses.
  EXPECT_EQ(back.GetLayerName(12, &count), "C-STR-TXT");
  EXPECT_GE(count, 2);  // title and scale
}

}  // namespace
