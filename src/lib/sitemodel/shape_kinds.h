#pragma once
// The six shape kinds of the site model and the stratum polygon.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/slip_sections.h"
#include "lib/sitemodel/shape.h"

class CStratumProp;
class CSpStratum;

// Terrain line (kind 0).  Owns its stratum polygons once the strata have
// been recognised; before that GetPolyArray() is null.
class CSpTopograph : public CShape {
 public:
  CSpTopograph() = default;
  CSpTopograph(const CSpTopograph& o);
  CSpTopograph& operator=(const CSpTopograph& o);
  int WhatKind() const override { return kKindTopograph; }
  std::unique_ptr<CShape> Clone() const override;

  // Array of CSpStratum, or null before a stratum recognition.
  CShapeArray* GetPolyArray() const { return m_polys.get(); }
  // Replaces the stratum polygons (null removes them).
  void SetPolyArray(std::unique_ptr<CShapeArray> polys);
  std::unique_ptr<CShapeArray> TakePolyArray() { return std::move(m_polys); }
  // Appends a polygon (creating the array); returns its index.
  int AddNewStratum(std::unique_ptr<CSpStratum> s);
  // Index of the first polygon bound to the property record, or -1.
  int FindStratumFromProp(int propId) const;

  // One level of undo of the stratum recognition: the polygons (or none)
  // the terrain had before.  Copies of a terrain do not take it over.
  void SetPolyUndo(std::unique_ptr<CShapeArray> prev) {
    m_undoPolys = std::move(prev);
    m_hasPolyUndo = true;
  }
  bool HasPolyUndo() const { return m_hasPolyUndo; }
  // Puts the saved polygons back and uses the undo up; false without one.
  bool UndoPolyArray() {
    if (!m_hasPolyUndo) return false;
    m_polys = std::move(m_undoPolys);
    m_hasPolyUndo = false;
    return true;
  }
  void ClearPolyUndo() {
    m_undoPolys.reset();
    m_hasPolyUndo = false;
  }

 protected:
  void SerializeKind(CArchive& ar) override;
  void CopyKindData(const CShape* src) override;

 private:
  std::unique_ptr<CShapeArray> m_polys;
  std::unique_ptr<CShapeArray> m_undoPolys;
  bool m_hasPolyUndo = false;
};

// Stratum boundary line (kind 1).
class CSpStratumLine : public CShape {
 public:
  int WhatKind() const override { return kKindStratumLine; }
  std::unique_ptr<CShape> Clone() const override;
};

// Water level (kind 2).
class CSpWaterLevel : public CShape {
 public:
  int WhatKind() const override { return kKindWaterLevel; }
  std::unique_ptr<CShape> Clone() const override;
  void Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const override;

  // A water line from (x1, y1) to (x2, y2) with the water-surface mark,
  // placed at the downhill end (right when rightUpper is false).
  static void LineWaterLev(qv::DC* dc, ViewInf* vi, bool rightUpper, double x1, double y1, double x2,
                           double y2);
};

// Slip surface (kind 3): per point i the section style and strength type of
// the section from point i to i + 1, and the strength index.
class CSpSlideFace : public CShape {
 public:
  int WhatKind() const override { return kKindSlideFace; }
  std::unique_ptr<CShape> Clone() const override;
  // Draws the sections with their arcs (straight while m_bDrawCorrect is off).
  void Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const override;
  // The surface as a polyline with its arc sections divided finely.
  std::vector<qv::Pt> DrawPoints() const;
  // The sections as the calculation reads them (and the drawing shows them):
  // the points up to the first undefined one, with their styles.
  std::vector<qv::SlipSection> Sections() const;
  // Whether the calculation takes the surface as one circle: its centre and
  // radius are given, or every section is an arc on one circle.
  bool IsSingleCircle(std::span<const qv::SlipSection> sections) const;
  // The points whose section strength the calculation takes: the circle's
  // arc for a single circle, else every section but a vertical crack.
  std::vector<std::size_t> StrengthPoints() const;

  // Section style 0 straight, 1 arc through three points, 2 point and
  // tangent, 3 tangent and point, 4 and 5 tangent and tangent; 0 out of range.
  int GetStyle(int i) const;
  bool SetStyle(int i, int style);
  // The style's display text ("" out of range).
  std::string GetStyleString(int i) const;
  // Strength type 0 back-calculated, 1 back-calculated c = 0, 2 stratum
  // values, 3 stratum values c = 0, 4 specified pair 1, 5 specified pair 2.
  std::uint16_t GetStrengthType(int i) const;
  bool SetStrengthType(int i, std::uint16_t type);
  int GetStrengthIndex(int i) const;
  bool SetStrengthIndex(int i, int index);
  // Sets the point count of the per-point attributes (and points).
  void SetStrengthSize(int n) { SetSize(n); }
  // Inserts a point with its attributes before index i.
  bool InsertPoint(int i, const CDPoint& p, int style, std::uint16_t strengthType, int strengthIndex);

  // Centre and radius of a single-arc surface; -9e32 when it is not one arc.
  void SetOR(double x, double y, double r);
  void GetOR(double* x, double* y, double* r) const;

  // Extension of the surface at its ends (the slip-surface extension dialog).
  static int stretchTypeTail;
  static int stretchTypeHead;
  static double stretchAngleTail;
  static double stretchAngleHead;
  static int stretchStrengthTail;  // -1 none
  static int stretchStrengthHead;  // -1 none
  // Off while a data file is being read: slip surfaces are drawn uncorrected.
  static bool m_bDrawCorrect;
  // The extension settings as a data-file section of their own.
  static void SerializeStrechStatus(CArchive& ar);

 protected:
  void SerializeKind(CArchive& ar) override;
  void PointInserted(int i) override;
  void PointRemoved(int i) override;
  void PointsResized(int n) override;
  void PointsReversed() override;
  void CopyKindData(const CShape* src) override;

 private:
  std::vector<int> m_style;
  std::vector<std::uint16_t> m_strengthType;
  std::vector<int> m_strengthIndex;
  double m_orX = qv::kNoValue;
  double m_orY = qv::kNoValue;
  double m_orR = qv::kNoValue;
};

// Surcharge load (kind 4): the distributed load q between two X values,
// laid onto a terrain for drawing, and the slope-frame settings.
class CSpOverLoad : public CShape {
 public:
  int WhatKind() const override { return kKindOverLoad; }
  std::unique_ptr<CShape> Clone() const override;
  void Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const override;

  double m_dLoad = qv::kNoValue;    // q
  double m_dXStart = qv::kNoValue;  // X from
  double m_dXEnd = qv::kNoValue;    // X to
  // Slope-frame settings.
  double m_dWakuB = qv::kNoValue;   // frame width b (mm)
  double m_dWakuH = qv::kNoValue;   // frame height h (mm)
  double m_dWakuHe = qv::kNoValue;  // infill thickness he (mm)
  double m_dWakuLy = qv::kNoValue;  // span of the vertical frames ly (m)
  double m_dWakuLx = qv::kNoValue;  // span of the horizontal frames lx (m)
  double m_dGammaC = qv::kNoValue;  // unit weight of the frame
  double m_dGammaE = qv::kNoValue;  // unit weight of the infill
  int m_bNakazume = 0;              // infill counts

  // Replaces the points by the part of the terrain between X from and X to,
  // raised by offset.  Without a valid range or terrain the load has no points.
  void SetDrawingData(const CShape* terrain, double offset);
  // Distributed load of the frame settings per unit terrain-line length,
  // times factor; -9e32 when the settings give no value.
  double CalcWaku(double factor) const;
  // true when q, X from and X to are valid and X from < X to.
  bool IsValidSettings() const;
  // Copies the load values and frame settings (not name or points).
  void CopyKaju(const CSpOverLoad* src);

 protected:
  void SerializeKind(CArchive& ar) override;
  void CopyKindData(const CShape* src) override;
};

// Boring log (kind 5): name = hole number.
class CSpBoring : public CShape {
 public:
  static constexpr int kValueCount = 13;
  int WhatKind() const override { return kKindBoring; }
  std::unique_ptr<CShape> Clone() const override;
  void Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const override;

  double m_dX = 0.0;               // X of the hole
  double m_dDepth = qv::kNoValue;  // drilled depth
  // [0] collar elevation, [1] water-level depth, [2] slip-surface depth,
  // [3]..[12] depths of stratum boundaries 1 to 10; -9e32 empty.
  std::array<double, kValueCount> m_dValues;

  CSpBoring() { m_dValues.fill(qv::kNoValue); }

 protected:
  void SerializeKind(CArchive& ar) override;
  void CopyKindData(const CShape* src) override;
};
