/*
 * Moves the section sheet's layout between the dialog and the flow data, and works out where its
 * blocks stand. LoadSheetLayout and SaveSheetLayout carry paper, scale, pattern and move flags,
 * but not positions. Positions are written by ApplySheetPattern for the fixed patterns and by
 * NudgeSheetLayout for the manual one. DrawSheetLayoutPreview reads the result.
 */
#include "calc/section_sheet.h"

#include <algorithm>
#include <cstdio>

#include "lib/base/dc.h"
#include "lib/sitemodel/safty_danmen.h"

namespace qv {
namespace {

// These values index x, y and move in sCadDanmenPos, and the names in the preview follow the same
// order.
enum Block { kSection = 0, kFlow = 1, kTable = 2, kCFai = 3 };

void Put(sCadDanmenPos* p, Block b, double x, double y) {
  p->x[b] = x;
  p->y[b] = y;
}

}  // namespace

std::array<std::string, kSheetPapers> SheetPaperLabels() {
  static const struct {
    const char* name;
    int w, h;
  } papers[kSheetPapers] = {
      {"A0", 1189, 841}, {"A1", 841, 594}, {"A2", 594, 420}, {"A3", 420, 297}, {"A4", 297, 210}};
  std::array<std::string, kSheetPapers> out;
  for (int i = 0; i < kSheetPapers; ++i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s   %d × %d", papers[i].name, papers[i].w, papers[i].h);
    out[static_cast<std::size_t>(i)] = buf;
  }
  return out;
}

SheetLayout LoadSheetLayout(const CSaftyDanmen& flow) {
  SheetLayout l;
  l.paper = flow.m_nPaper;
  l.scale = flow.m_nScale;
  l.pattern = flow.GetCadPos()->pattern;
  l.move = flow.GetCadPos()->move;
  return l;
}

// The checks come before the first write, so a refused layout leaves the flow as it was. An empty
// string means success; a null flow gets the checks alone and also returns empty when they pass.
std::string SaveSheetLayout(const SheetLayout& l, CSaftyDanmen* flow) {
  if (l.paper < 0 || l.paper >= kSheetPapers) return "図面サイズを選択してください。";
  if (l.scale < 1 || l.scale > CSaftyDanmen::kMaxScale)
    return "スケールは 1 から 5000 の整数で入力してください。";
  if (l.pattern < 0 || l.pattern > 3) return "配置パターンを選択してください。";
  if (!flow) return {};
  flow->m_nPaper = l.paper;
  flow->m_nScale = l.scale;
  sCadDanmenPos* pos = flow->GetCadPos();
  pos->pattern = l.pattern;
  for (std::size_t i = 0; i < l.move.size(); ++i) pos->move[i] = l.move[i] ? 1 : 0;
  return {};
}

// Blocks that the chosen sheet does not use keep their earlier coordinates, for example the flow
// chart when withCase is set.
void ApplySheetPattern(sCadDanmenPos* p, bool withCase, bool caseHasCF, bool flowHasCF, int steps) {
  if (!p || p->pattern < 0 || p->pattern > 2) return;
  switch (p->pattern) {
    case 0:
      Put(p, kSection, -0.5, -1.0);
      if (withCase) {
        if (caseHasCF) {
          // The C-φ diagram takes the left place at -3.5 and pushes the table to -1.5; without it
          // the table stands there itself.
          Put(p, kTable, -1.5, 4.0);
          Put(p, kCFai, -3.5, 4.0);
        } else {
          Put(p, kTable, -3.5, 4.0);
        }
      } else {
        Put(p, kFlow, -4.0, 4.0);
        if (flowHasCF) {
          Put(p, kTable, 1.5, 4.0);
          Put(p, kCFai, -0.5, 4.0);
        } else {
          Put(p, kTable, -0.5, 4.0);
        }
      }
      break;
    case 1:
      Put(p, kSection, -0.5, -1.0);
      if (withCase) {
        Put(p, kTable, -2.0, 4.0);
        if (caseHasCF) Put(p, kCFai, 1.5, 4.0);
      } else {
        Put(p, kFlow, 1.0, 4.0);
        if (flowHasCF) {
          Put(p, kTable, -4.0, 4.0);
          Put(p, kCFai, -0.8, 4.0);
        } else {
          Put(p, kTable, -3.0, 4.0);
        }
      }
      break;
    default:
      Put(p, kSection, -1.5, -0.5);
      if (withCase) {
        Put(p, kTable, 1.8, 4.0);
        Put(p, kCFai, 1.8, 2.0);
      } else {
        Put(p, kFlow, 1.8, 4.0);
        // The flow chart grows downward with its steps, so the table starts 0.45 lower for each
        // one: 4 steps give 3.5 - 1.8 = 1.7, and the diagram follows at 0.5.
        const double table = 3.5 - 0.45 * steps;
        Put(p, kTable, 1.8, table);
        Put(p, kCFai, 1.8, table - 1.2);
      }
      break;
  }
}

bool NudgeSheetLayout(sCadDanmenPos* p, int direction) {
  if (!p || p->pattern != 3 || direction < 0 || direction > 3) return false;
  bool moved = false;
  for (int b = 0; b < sCadDanmenPos::kBlocks; ++b) {
    if (!p->move[static_cast<std::size_t>(b)]) continue;
    // Sheet y grows upward, so up and right add while down and left subtract.
    double& v = direction <= 1 ? p->y[static_cast<std::size_t>(b)] : p->x[static_cast<std::size_t>(b)];
    v += (direction == 0 || direction == 3) ? 0.1 : -0.1;
    moved = true;
  }
  return moved;
}

void DrawSheetLayoutPreview(DC* dc, const Rect& area, const sCadDanmenPos& pos, int paper, bool withCase,
                            bool showCF) {
  if (!dc) return;
  static const int sizes[kSheetPapers][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
  // A paper number out of range falls back to index 1, A1, which is also the default of
  // SheetLayout.
  const int* ps = sizes[paper >= 0 && paper < kSheetPapers ? paper : 1];
  dc->FillSolidRect(area, Rgb(160, 160, 160));
  // The paper fitted into the area, then its frame.
  const int aw = area.right - area.left - 16, ah = area.bottom - area.top - 16;
  // The smaller ratio is taken so that the whole sheet fits: an area of 400 by 300 leaves 384 by
  // 284, and A1 gives min(0.457, 0.478) = 0.457.
  const double k = std::min(aw / static_cast<double>(ps[0]), ah / static_cast<double>(ps[1]));
  const int w = static_cast<int>(ps[0] * k), h = static_cast<int>(ps[1] * k);
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  const Rect sheet{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
  dc->FillSolidRect(sheet, kWhite);
  const int hw = w / 2 - 10, hh = h / 2 - 10;
  dc->SelectPen(SolidPen(0, kBlack));
  dc->SelectBrush(NullBrush());
  dc->Rectangle(Rect{cx - hw, cy - hh, cx + hw, cy + hh});
  static const char* names[sCadDanmenPos::kBlocks] = {"断面図", "フロー", "条件・結果表", "Ｃφ関係図"};
  dc->SetBkMode(BkMode::Transparent);
  dc->SetTextAlign(kTaLeft | kTaTop);
  for (int b = 0; b < sCadDanmenPos::kBlocks; ++b) {
    if ((b == 1 && withCase) || (b == 3 && !showCF)) continue;
    const std::size_t i = static_cast<std::size_t>(b);
    // A position of 5 is the frame's edge: with hw 182, x = -0.5 lands 18 pixels left of the
    // centre. Device y grows downward, hence the minus.
    const int x = cx + static_cast<int>(pos.x[i] / 5.0 * hw), y = cy - static_cast<int>(pos.y[i] / 5.0 * hh);
    const Colour c = pos.pattern == 3 && pos.move[i] ? Rgb(255, 0, 0) : Rgb(0, 0, 160);
    dc->SelectPen(SolidPen(0, c));
    dc->SetTextColor(c);
    dc->Rectangle(Rect{x, y, x + 8, y + 8});
    dc->TextOut(x + 10, y - 2, names[b]);
  }
}

}  // namespace qv
