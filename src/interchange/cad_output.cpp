// The CAD output's lists, filter and path rules, and the section sheet
// written, rendered and printed to PDF without a window.
#include "interchange/cad_output.h"

#include <cstdio>
#include <filesystem>

#include "interchange/cad_export.h"
#include "lib/base/cairo/cairo_dc.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/sitemodel/safty_danmen.h"

namespace qv::cadx {

const char kCadSaveFilter[] =
    "ZORVIK5 ﾌｧｲﾙ (*.ZVK)|*.ZVK|DXF ﾌｧｲﾙ (*.DXF)|*.DXF|p21 ﾌｧｲﾙ (*.p21)|*.p21|sfc ﾌｧｲﾙ (*.sfc)|*.sfc||";

// "plan" and "plan." both become "plan.zvk", while "plan.dxf" is kept. Whatever follows the last
// dot counts as an extension, so "plan.v2" is kept too.
std::string CompleteCadPath(const std::string& path) {
  if (path.empty()) return path;
  const std::filesystem::path p(path);
  if (p.has_extension() && p.extension() != ".") return path;
  return p.extension() == "." ? path + "zvk" : path + ".zvk";
}

std::vector<std::string> PaperLabels(const CCadExport& ex, int count) {
  std::vector<std::string> out;
  // A count outside 0 to 13, not only -1, lists all papers, which keeps the loop inside m_papers.
  const int n = count < 0 || count > CCadExport::kPaperCount ? CCadExport::kPaperCount : count;
  for (int i = 0; i < n; ++i) {
    const CCadPaperSize& p = ex.m_papers[static_cast<std::size_t>(i)];
    char b[96];
    std::snprintf(b, sizeof b, "%s   %d × %d", p.name.c_str(), p.longSide, p.shortSide);
    out.emplace_back(b);
  }
  return out;
}

std::vector<std::string> ScaleLabels(const CCadExport& ex) {
  std::vector<std::string> out;
  for (short s : ex.m_scales) out.push_back("1:" + std::to_string(s));
  return out;
}

cad::FileResult SaveDrawing(CH_Zv5Gen2& control, const std::string& path, ReadOnlyFile readOnly) {
  cad::FileResult r = control.SaveFile(path, readOnly);
  // A failure that names no file gets the requested path, so a message can always say which file
  // was meant.
  if (!r.ok && r.file.empty()) r.file = path;
  return r;
}

// Call this before AttachControl, which sends the paper index to the control. Without flow data
// the paper keeps its default and entry 0 keeps 2000, so the sheet is 1:2000.
void SetUpSheetBuilder(CCadExport& ex, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow) {
  ex.m_pSite = list;
  ex.m_pCase = caseOrNone;
  ex.m_pSaftyDanmen = flow;
  if (flow != nullptr) {
    ex.m_scales[0] = static_cast<short>(flow->m_nScale);
    ex.m_paperIndex = flow->m_nPaper;
  }
  ex.m_scaleIndex = 0;
}

void BuildSectionSheet(CH_Zv5Gen2& control, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow) {
  CCadExport ex;
  SetUpSheetBuilder(ex, list, caseOrNone, flow);
  ex.AttachControl(&control);
  ex.DrawSheet();
}

cad::FileResult WriteSectionSheet(const std::string& path, CConditionList* list, CCase* caseOrNone,
                                  CSaftyDanmen* flow, ReadOnlyFile readOnly) {
  CH_Zv5Gen2 control;
  BuildSectionSheet(control, list, caseOrNone, flow);
  return SaveDrawing(control, path, readOnly);
}

void RenderSectionSheet(DC& dc, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow) {
  // Layer definitions and selections reach a control in DC mode too.
  CH_Zv5Gen2 control;
  CCadExport ex;
  SetUpSheetBuilder(ex, list, caseOrNone, flow);
  ex.AttachControl(&control);
  ex.DrawOnDC(&dc);
}

// A twip is 1/1440 inch, so 420 mm / 25.4 * 1440 gives 23811 and 297 mm gives 16838.
bool SectionSheetPdf(const std::string& path, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow,
                     std::string* error) {
  // A3 landscape in twips.
  constexpr int kWidth = 23811, kHeight = 16838;
  PdfDocument pdf(path);
  if (!pdf.IsOk()) {
    if (error) *error = pdf.Error();
    return false;
  }
  RenderSectionSheet(pdf.BeginPage(kWidth, kHeight), list, caseOrNone, flow);
  pdf.EndPage();
  // Closing can fail after the page was drawn, so success is reported only once it has gone
  // through.
  if (!pdf.Close()) {
    if (error) *error = pdf.Error();
    return false;
  }
  return true;
}

}  // namespace qv::cadx
