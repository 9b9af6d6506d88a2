#pragma once
// The builder of a case's CAD section drawing and of the stability-analysis
// section sheet: its fixed tables (scales, papers, pens, text heights, sheet
// frames), the element layers, and the drawing primitives, which render
// either through the CAD-drawing control (control mode) or onto a device
// context (DC mode, the sheet's A3 print).
//
// Control mode hands coordinates to the control unchanged; the control's
// block placement says whether they are sheet mm or model metres.  DC mode
// draws in MM_HIMETRIC: a point maps to ((x - origin) * k + offset) with
// k = device units per paper mm * paper mm per model metre, truncated
// toward zero; text sizes are paper mm at every scale.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/base/dc.h"

class CConditionList;
class CCase;
class CSaftyDanmen;
class CRepeatList;
class CArcCase;
class CTansuiArc;
class CTaisakukou;
class CH_Zv5Gen2;
class CDPoint;

struct CCadPaperSize {
  std::string name;
  int longSide = 0;   // mm
  int shortSide = 0;  // mm
};

struct CCadPen {
  std::string label;
  int lineType = 0;    // Windows pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  int widthIndex = 1;  // 1-based into the width table
  std::uint32_t colourA = 0;  // COLORREF 0x00BBGGRR
  std::uint32_t colourB = 0;
};

struct CCadLayer {
  short number = 0;
  std::string caption;
  std::string name;
  short pen = 0;  // pen id
};

// Indices of the element layer slots.
enum CadElementSlot : int {
  kCadSlotTerrain = 0,
  kCadSlotSlip,
  kCadSlotWater,
  kCadSlotLoad,
  kCadSlotCrack,
  kCadSlotBoring,
  kCadSlotText,
  kCadSlotScale,
  kCadSlotContour,
  kCadSlotWorks,
  kCadSlotCount
};

class CCadExport {
 public:
  static constexpr int kScaleCount = 10;
  static constexpr int kPaperCount = 13;
  static constexpr int kPenCount = 14;
  static constexpr int kLayerCount = 17;
  static constexpr int kResultRows = 10;
  // Line widths in mm of the width indices 1-9, and the dash patterns of
  // the line types 0-4 (in pattern units), shared by every builder.
  static constexpr double kWidths[9] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
  static constexpr int kDashCounts[5] = {0, 2, 2, 4, 6};
  static constexpr double kDashes[5][6] = {{0}, {5, 1}, {1, 1}, {5, 1, 1, 1}, {5, 1, 1, 1, 1, 1}};
  // The text angle's conversion to tenths of a degree uses this value of pi.
  static constexpr double kPiForText = 3.1415926536;

  CCadExport();
  virtual ~CCadExport();
  CCadExport(const CCadExport&) = delete;
  CCadExport& operator=(const CCadExport&) = delete;

  // ---- Model (not owned) -----------------------------------------------------
  CConditionList* m_pSite = nullptr;
  CCase* m_pCase = nullptr;  // none: the safety-factor flow sheet
  CSaftyDanmen* m_pSaftyDanmen = nullptr;
  CRepeatList* m_pRepeatList = nullptr;
  CArcCase* m_pArcCase = nullptr;
  CTansuiArc* m_pTansuiArc = nullptr;
  CTaisakukou* m_pTaisaku = nullptr;
  CH_Zv5Gen2* m_pControl = nullptr;

  // ---- Tables ----------------------------------------------------------------
  std::array<short, kScaleCount> m_scales;  // denominators N of 1:N
  std::array<CCadPaperSize, kPaperCount> m_papers;
  std::array<CCadPen, kPenCount> m_pens;
  double m_textHeights[5][3];  // paper group: large, medium, small (mm)
  std::array<CCadLayer, kLayerCount> m_layers;
  double m_sheetFrames[5][3];  // paper group: margin, title block width, height (mm)
  std::array<int, kCadSlotCount> m_elementLayers{};
  std::array<short, kPenCount> m_penIds{};
  int m_scaleIndex = 3;  // 1:250
  int m_paperIndex = 1;  // A1
  // Sheet geometry of the layout (mm).
  double m_halfWidth = 0.0, m_halfHeight = 0.0, m_gridUnitX = 0.0, m_gridUnitY = 0.0;
  std::array<std::array<std::string, 5>, kResultRows> m_resultRows;

  // ---- Control ---------------------------------------------------------------
  // Binds the control and prepares it: drawing mode 1, reset, sheet, sheet
  // placement at scale 1, then the pens.
  void AttachControl(CH_Zv5Gen2* control);
  // Clears the control's drawing and defines pens 0-13, keeping their ids.
  void DefinePens();

  // ---- Tables read ---------------------------------------------------------
  // 0-4 by paper index (A0, JIS B1, ISO B1 share group 0, ...).
  int PaperGroup() const;
  double GetLargeTextHeight() const;
  double GetMediumTextHeight() const;
  double GetSmallTextHeight() const;
  void GetSheetFrame(double& margin, double& titleWidth, double& titleHeight) const;
  // Paper mm per model metre at the current scale: 1000 / N.
  double PaperMmPerMetre() const;

  // ---- Primitives ------------------------------------------------------------
  void AddPoint(double x, double y);
  void ClearPoints();
  int PointCount() const { return static_cast<int>(m_points.size()); }
  // Current for later entities; forwarded to the control in both modes.
  void SelectLayer(int number);
  // -1: the current layer's pen from the layer table.
  void SelectPen(int id);
  void FlushPolyline();
  void DrawArc(double cx, double cy, double radius, double start, double end);
  void DrawText(const std::string& text, double x, double y, double charWidth, double charHeight,
                double spare, double angle, unsigned align);

  // ---- DC mode ---------------------------------------------------------------
  // Switches to DC mode on `dc` in MM_HIMETRIC (100 device units per paper
  // mm), with the given paper mm per model metre, model origin and device
  // offset.  The control stays attached: layer selections still reach it.
  void BeginDCMode(qv::DC& dc, double mmPerMetre, double originX, double originY, double offsetX,
                   double offsetY);
  // Puts the DC's own pen back and returns to control mode.
  void EndDCMode();
  bool IsDCMode() const { return m_bDCMode; }
  qv::Point ToDevice(double x, double y) const;
  int CurrentLayer() const { return m_curLayer; }

 private:
  int LayerPen(int number) const;

  bool m_bDCMode = false;
  qv::DC* m_pDC = nullptr;
  double m_devPerMm = 100.0;
  double m_mmPerMetre = 1.0;
  double m_originX = 0.0, m_originY = 0.0;
  double m_offsetX = 0.0, m_offsetY = 0.0;
  std::optional<qv::Pen> m_savedPen;
  int m_curLayer = 0;
  std::vector<std::unique_ptr<CDPoint>> m_points;
};
