#pragma once
// What the CAD save dialog and the section-sheet dialog need of the
// builder without a window: the paper and scale lists, the save-file
// filter in the toolkit's syntax, the name a typed path is saved under,
// the section sheet built and written to a CAD file, rendered on a device
// context, and as an A3 PDF page.

#include <string>
#include <vector>

#include "lib/cad/cad_file.h"

class CCadExport;
class CCase;
class CConditionList;
class CSaftyDanmen;
class CH_Zv5Gen2;
namespace qv {
class DC;
}

namespace qv::cadx {

// The save-file filter of the CAD output, as the platform writes it
// ("name|pattern|...||"; qv::ToolkitFilter gives the toolkit's form).
extern const char kCadSaveFilter[];
// The path the drawing is saved under: a name without extension gets
// ".zvk"; an empty path stays empty.
std::string CompleteCadPath(const std::string& path);

// "%s   %d × %d" of the builder's papers (first `count`, all when -1), and
// "1:%d" of its scales.
std::vector<std::string> PaperLabels(const CCadExport& ex, int count = -1);
std::vector<std::string> ScaleLabels(const CCadExport& ex);

// Writes the control's drawing; a failure names the path and the reason.
// A read-only file is replaced only with ReadOnlyFile::Replace.
cad::FileResult SaveDrawing(CH_Zv5Gen2& control, const std::string& path,
                            ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

// The builder set up as the section-sheet dialog sets it: the site, the
// case (none: the flow sheet), the flow data, its paper, and its scale as
// entry 0 of the scale table, selected.
void SetUpSheetBuilder(CCadExport& ex, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow);
// The sheet drawn into the control (its drawing replaced).
void BuildSectionSheet(CH_Zv5Gen2& control, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow);
// The sheet drawn into a fresh control and written to the path.
cad::FileResult WriteSectionSheet(const std::string& path, CConditionList* list, CCase* caseOrNone,
                                  CSaftyDanmen* flow, ReadOnlyFile readOnly = ReadOnlyFile::Refuse);
// The sheet on a device context (A3 page, sheet centre in its middle).
void RenderSectionSheet(DC& dc, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow);
// The A3 landscape page as a one-page PDF; false with the reason.
bool SectionSheetPdf(const std::string& path, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow,
                     std::string* error);

}  // namespace qv::cadx
