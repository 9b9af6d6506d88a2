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
#include <initializer_list>
#include <utility>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/case_calculation.h"
#include "lib/base/dc.h"
#include "lib/sitemodel/safty_danmen.h"

class CConditionList;
class CCase;
class CSaftyDanmen;
class CRepeatList;
class CArcCase;
class CTansuiArc;
class CTaisakukou;
class CH_Zv5Gen2;
class CDPoint;
class CShape;
class CSlideDrawObj;
class CArcSetRadius;
class CRepMesh;
class CCFaiGraph;
class CSliceList;
class CAnchor;

struct CCadPaperSize {
  std::string name;
  int longSide = 0;   // mm
  int shortSide = 0;  // mm
};

struct CCadPen {
  std::string label;
  int lineType = 0;           // Windows pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  int widthIndex = 1;         // 1-based into the width table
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
  static int PaperGroupOf(int paper);
  // The sheet margin of the paper's group (mm).
  static double PaperMargin(int paper);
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

  // ---- Section drawing (cad_section.cpp) --------------------------------------
  // The case's section for the CAD save dialog, on layers of its own, with
  // the site centre on the sheet centre.
  void DrawSection();
  // The case's section as block 1 of the section sheet, on the sheet's layers.
  void DrawSectionBlock();
  void DefineSectionLayers(bool withContour, bool withWorks);
  void DrawTerrain();
  void DrawSlipSurface();
  void DrawSlipShape(const CSlideDrawObj& shape);
  // A fixed level (-9e32: none) across left..right, then the water shape
  // with its name at the downhill end.
  void DrawWaterLevel(const CShape* water, double fixedLevel, double left, double right, bool rightUpper);
  void DrawNamedLine(const CShape* line);
  void DrawLoads();
  void DrawCrack();
  void DrawBorings();
  void DrawRepeatResult();
  void DrawCentreGrid(const CArcSetRadius& set);
  void DrawRepeatMeshes(const CRepMesh* mesh, bool showContours, bool showValues, int valueKind,
                        int resultIndex);
  // valueKind 0: least Fs of each centre node, else largest Pr; resultIndex
  // 0 normal, 1 seismic.
  void DrawMesh(const CRepMesh& mesh, bool showContours, bool showValues, int valueKind, int resultIndex);
  void DrawTansuiArc();
  void DrawTansuiLevels();
  // The anchors of the anchor check (mode 12) on the countermeasure slot,
  // each from its head to its tip with the outline of its body: without a
  // current stage every row the steps lay, in pen 1; otherwise every
  // installed row of the stage list, pen 1 up to the current stage and
  // pen 3 (dotted) beyond it.
  void DrawAnchors();
  void DrawAnchor(const CAnchor& a, double bondLength, double diameter);
  void DrawScale();

  // ---- Section sheet (cad_sheet.cpp) ------------------------------------------
  void DrawSheet();
  // Sheet geometry of the paper and, in patterns A-C, the blocks' preset
  // positions written into the layout record.
  void SetDefaultLayout();
  void DefineSheetLayers();
  void DrawFrame();
  // Manual pattern only: blocks whose move flag is set move 0.1 grid unit
  // (0 up, 1 down, 2 left, 3 right).
  void NudgeLayout(int direction);
  // The sheet on a device context, every paper scaled to A3 (papers A0-A4).
  void DrawOnDC(qv::DC* dc);

  // ---- Result blocks (cad_result_blocks.cpp) ---------------------------------
  void DrawResultBlock();
  void DrawResultTable(double x, double y);
  void DrawTable4(int rows, double x, double y);
  void DrawTable5(int rows, double x, double y);
  bool ShowsNormalForce() const;
  void DrawFlowBlock();
  void DrawFlowChart(double x, double y);
  void DrawArrow(double x, double y, double size);
  void DrawConditions(CCase* c);
  void DrawCTanPhiBlock(CCase* c);
  // x0, y0: bottom-left corner; graph null draws nothing inside the square.
  void DrawCTanPhiGraph(double x0, double y0, double w, double h, const CCFaiGraph* graph);

  // Block position of the layout (0 section .. 3 C-φ diagram) in sheet mm.
  void BlockOrigin(int block, double& x, double& y) const;
  int ScaleDenominator() const;
  // The layout record: the flow data's, or the builder's own without flow data.
  sCadDanmenPos* Layout();
  const sCadDanmenPos* Layout() const;

 private:
  int LayerPen(int number) const;
  // A straight line as a two-point polyline.
  void Line(double x0, double y0, double x1, double y1);
  void ClosedPolyline(std::initializer_list<std::pair<double, double>> pts);
  void Text(const std::string& text, double x, double y, double size, unsigned align, double angle = 0.0);
  void LevelLine(double level);
  // Water shape with its name; named line on the terrain slot.
  void WaterShape(const CShape* water, bool rightUpper);
  void LineWithName(const CShape* line, int slot, int pen, unsigned alignRight, unsigned alignLeft,
                    bool rightUpper);
  void ResidualTicks(const CShape* base);
  void SetResultRow(int row, const char* kind, const char* symbol, const char* unit,
                    const std::string& normal, const std::string& seismic);
  void DrawSectionElements(bool sheetBlock);
  // One table row: its rule across, its kind on the text layer; the row
  // drawn (skipping the normal force where the method has none).
  const std::array<std::string, 5>& TableRow(int drawn, bool pastNormalForce, double x, double ry,
                                             double width);
  // The case's calculation, built once per drawing and case: the result
  // table reads its factors and sums, the section its slices.
  const qv::CaseCalculation& Calculation();
  // The case's slices for the slip surface and the crack; null when the
  // case cannot be sliced.
  const CSliceList* SectionSlices();
  CCase* FlowFirstCase() const;

  bool m_bDCMode = false;
  qv::DC* m_pDC = nullptr;
  double m_devPerMm = 100.0;
  double m_mmPerMetre = 1.0;
  double m_originX = 0.0, m_originY = 0.0;
  double m_offsetX = 0.0, m_offsetY = 0.0;
  std::optional<qv::Pen> m_savedPen;
  int m_curLayer = 0;
  std::vector<std::unique_ptr<CDPoint>> m_points;
  // Paper mm per model metre of the section being drawn (1000 / N).
  double m_m = 4.0;
  double m_siteCx = 0.0, m_siteCy = 0.0;
  sCadDanmenPos m_ownLayout;
  std::unique_ptr<qv::CaseCalculation> m_calc;
  const CCase* m_calcCase = nullptr;  // the case m_calc was built for
};
