// The stability-analysis section sheet: its geometry and block layout, the
// sheet layers, the frame with title block and title, the sheet of one
// case or of the safety-factor flow, and its rendering on a device
// context for the A3 print.
#include <cmath>
#include <cstdio>
#include <string>

#include "calc/section_sheet.h"
#include "interchange/cad_export.h"
#include "lib/base/dc.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/safty_danmen.h"

namespace {

constexpr unsigned kCentreTop = 6, kLeftBottom = 8;

// Printed, every paper A0 to A4 is fitted onto A3: lengths on the print are
// the sheet's divided by these.
const double kToA3[5] = {2.0 * std::sqrt(2.0), 2.0, std::sqrt(2.0), 1.0, 1.0 / std::sqrt(2.0)};

// The scale as the paper shows it.  On the print of another paper than A3
// the scale the print measures comes first ("≒" when it is no whole
// number), then the sheet's paper and scale and that it was reduced or
// enlarged, so that nobody scales the print by the sheet's figure.
std::string ScaleText(int denominator, const std::string& paper, double toA3) {
  char buf[128];
  if (toA3 == 1.0) {
    std::snprintf(buf, sizeof buf, "S=1:%d", denominator);
    return buf;
  }
  const double shown = denominator * toA3;
  const bool whole = std::fabs(shown - std::round(shown)) < 1e-6;
  std::snprintf(buf, sizeof buf, "S%s1:%.0f（%s S=1:%d を A3 に%s）", whole ? "=" : "≒", shown, paper.c_str(),
                denominator, toA3 > 1.0 ? "縮小" : "拡大");
  return buf;
}

struct SheetLayer {
  const char* caption;
  const char* name;
  int pen;
};
// Civil-engineering CAD layer names; numbers are the table's order.
constexpr SheetLayer kSheetLayers[CCadExport::kLayerCount] = {
    {"外枠", "C-TTL", 10},
    {"タイトル枠、凡例図枠", "C-TTL-FRAM", 12},
    {"区切り線、罫線", "C-TTL-LINE", 0},
    {"文字列", "C-TTL-TXT", 0},
    {"既設構造物等（基礎材）", "C-BGD", 2},
    {"寸法線、寸法値", "C-BGD-DIM", 2},
    {"文字列", "C-BGD-TXT", 2},
    {"旗上げ", "C-BGD-HTXT", 2},
    {"構造物基準線（中心線等）", "C-BMK", 13},
    {"旗上げ", "C-BMK-HTXT", 2},
    {"構造物外形線", "C-STR", 4},
    {"寸法線、寸法値", "C-STR-DIM", 0},
    {"文字列", "C-STR-TXT", 0},
    {"旗上げ", "C-STR-HTXT", 0},
    {"材料表タイトル", "C-MTR", 0},
    {"材料表図枠", "C-MTR-FRAM", 0},
    {"文字列、数量表示文字列", "C-MTR-TXT", 0},
};

}  // namespace

sCadDanmenPos* CCadExport::Layout() {
  return m_pSaftyDanmen != nullptr ? m_pSaftyDanmen->GetCadPos() : &m_ownLayout;
}
const sCadDanmenPos* CCadExport::Layout() const {
  return m_pSaftyDanmen != nullptr ? m_pSaftyDanmen->GetCadPos() : &m_ownLayout;
}

void CCadExport::BlockOrigin(int block, double& x, double& y) const {
  const sCadDanmenPos* pos = Layout();
  const std::size_t b = static_cast<std::size_t>(block < 0 || block > 3 ? 0 : block);
  x = m_gridUnitX * pos->x[b];
  y = m_gridUnitY * pos->y[b];
}

void CCadExport::SetDefaultLayout() {
  const CCadPaperSize& paper =
      m_papers[static_cast<std::size_t>(m_paperIndex >= 0 && m_paperIndex < kPaperCount ? m_paperIndex : 1)];
  double margin, tw, th;
  GetSheetFrame(margin, tw, th);
  const int wholeMargin = static_cast<int>(margin);
  m_halfWidth = paper.longSide / 2.0 - wholeMargin;
  m_halfHeight = paper.shortSide / 2.0 - wholeMargin;
  m_gridUnitX = m_halfWidth * 1.0 / 5.0 / 5.0 * 5.0;
  m_gridUnitY = m_halfHeight * 1.0 / 5.0 / 5.0 * 5.0;
  const bool single = m_pCase != nullptr;
  const bool caseCF = single && m_pCase->GetCFID(m_pSite) != -1;
  const bool flowCF = m_pSaftyDanmen != nullptr && m_pSaftyDanmen->IsCFai(m_pSite);
  const int steps = m_pSaftyDanmen != nullptr ? m_pSaftyDanmen->GetNum() : 0;
  qv::ApplySheetPattern(Layout(), single, caseCF, flowCF, steps);
}

void CCadExport::DefineSheetLayers() {
  for (int i = 0; i < kLayerCount; ++i) {
    const SheetLayer& l = kSheetLayers[i];
    m_layers[static_cast<std::size_t>(i)] = {static_cast<short>(i), l.caption, l.name,
                                             m_penIds[static_cast<std::size_t>(l.pen)]};
    if (m_pControl == nullptr) continue;
    m_pControl->DefineLayer(static_cast<short>(i), l.caption, l.name);
    m_pControl->SetLayerPen(static_cast<short>(i), m_penIds[static_cast<std::size_t>(l.pen)]);
  }
}

void CCadExport::DrawFrame() {
  if (m_pControl != nullptr) {
    m_pControl->SetBlockPlacement(0, 0.0, 0.0, 0.0, 0.0);
    m_pControl->SetBlockScale(1);
  }
  const double W = m_halfWidth, H = m_halfHeight;
  double margin, tw, th;
  GetSheetFrame(margin, tw, th);
  SelectLayer(0);
  SelectPen(-1);
  ClosedPolyline({{-W, -H}, {W, -H}, {W, H}, {-W, H}});
  SelectLayer(1);
  SelectPen(-1);
  ClosedPolyline({{W - tw, -H + th}, {W, -H + th}, {W, -H}, {W - tw, -H}});
  SelectLayer(12);
  SelectPen(-1);
  const double hL = GetLargeTextHeight(), hM = GetMediumTextHeight();
  Text("安定解析断面図", 0.0, H - m_gridUnitY / 2 + hL / 2, hL, kCentreTop);
  const bool printed = m_bDCMode && m_paperIndex >= 0 && m_paperIndex <= 4;
  const std::string paper = printed ? m_papers[static_cast<std::size_t>(m_paperIndex)].name : std::string();
  Text(ScaleText(ScaleDenominator(), paper, printed ? kToA3[m_paperIndex] : 1.0), 5 * hL,
       H - m_gridUnitY / 2 - hL / 2, hM, kLeftBottom);
}

void CCadExport::DrawSheet() {
  m_calc.reset();  // a drawing calculates its case afresh
  SetDefaultLayout();
  DefineSheetLayers();
  DrawFrame();
  if (m_pSite == nullptr) return;  // nothing to show beside the frame
  if (m_pCase != nullptr) {
    DrawResultBlock();
    DrawSectionBlock();
    return;
  }
  DrawFlowBlock();
  if (m_pSaftyDanmen == nullptr) return;
  // Every step's section in block 1, one over the other.
  for (int i = 0; i < m_pSaftyDanmen->GetSize(); ++i) {
    const sKaiseki* step = m_pSaftyDanmen->GetAt(i);
    if (step == nullptr || step->result == nullptr) continue;
    m_pCase = step->result;
    DrawSectionBlock();
    if (m_pControl != nullptr) {
      m_pControl->SetBlockPlacement(0, 0.0, 0.0, 0.0, 0.0);
      m_pControl->SetBlockScale(1);
    }
    m_pCase = nullptr;
  }
}

void CCadExport::NudgeLayout(int direction) { qv::NudgeSheetLayout(Layout(), direction); }

void CCadExport::DrawOnDC(qv::DC* dc) {
  if (dc == nullptr || m_paperIndex < 0 || m_paperIndex > 4) return;
  // Every paper is scaled onto A3.
  const qv::MapMode oldMode = dc->GetMapMode();
  const qv::BkMode oldBk = dc->SetBkMode(qv::BkMode::Transparent);
  BeginDCMode(*dc, 1.0, 0.0, 0.0, 0.0, 0.0);
  m_devPerMm = 100.0 / kToA3[m_paperIndex];
  const qv::Size ext = dc->GetWindowExt();
  const qv::Point oldOrg = dc->SetWindowOrg(-ext.cx / 2, ext.cy / 2);
  DrawSheet();
  EndDCMode();
  dc->SetWindowOrg(oldOrg);
  dc->SetMapMode(oldMode);
  dc->SetBkMode(oldBk);
  m_devPerMm = 100.0;
}
