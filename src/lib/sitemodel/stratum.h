#pragma once
// Stratum polygons and their property records.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/sitemodel/shape.h"

// The soil properties of a stratum.  Values are addressed by the index
// that CSpStratum::GetPropValue takes:
//   2 saturated unit weight γsat, 3 wet unit weight γt, 4 friction angle φ
//   (degrees), 5 cohesion c (C0 when the strength increase applies),
//   6 strength-increase coefficient k, 7 reference elevation H,
//   8 and 9 residual pore-pressure ratio (%), 10..14 further strengths,
//   15..17 hydraulic coefficients, 21, 22 further values.
// Texts: 0 stratum name, 1 soil name, 18 characteristic name.
class CStratumProp {
 public:
  static constexpr int kValueCount = 24;
  enum : int {
    kGammaSat = 2,
    kGammaT = 3,
    kPhi = 4,
    kC = 5,
    kIncK = 6,
    kIncH = 7,
    kResidual = 8,
    kResidual2 = 9,
    kHydro1 = 15,
    kHydro2 = 16,
    kHydro3 = 17,
  };
  struct SAU_TOKUSEI {
    double x = 0.0;
    double y = 0.0;
  };
  static constexpr int kCurveCount = 4;
  static constexpr int kMaxCurvePoints = 10000;

  CStratumProp() { m_values.fill(qv::kNoValue); }

  std::string m_strName;               // text 0
  std::string m_strSoilName;           // text 1
  std::string m_strCharName;           // text 18
  std::uint32_t m_color = 0x00C0C0C0;  // display colour (0x00BBGGRR)
  int m_bStrengthIncrease = 0;         // switches values 6 and 7 on
  // Marked as a fill layer for the deformation-analysis hand-over; kept
  // for the session only (the data file has no field for it).
  int m_bFillLayer = 0;

  // Value by index (-9e32 for an index without a value).
  double GetValue(int i) const;
  void SetValue(int i, double v);
  // Text by index (0, 1, 18; "" otherwise).
  std::string GetString(int i) const;
  void SetString(int i, const std::string& s);

  void Copy(const CStratumProp* src) { *this = *src; }

  // Characteristic curves (seepage): curve c, point r.
  int GetSauTokuseiSize(int curve) const;
  const SAU_TOKUSEI* GetSauTokuseiData(int curve, int point) const;
  void SetSauTokusei(int curve, std::vector<SAU_TOKUSEI> points);

  void Serialize(CArchive& ar);

 private:
  std::array<double, kValueCount> m_values;
  std::array<std::vector<SAU_TOKUSEI>, kCurveCount> m_curves;
};

// A stratum polygon: a closed shape inside a terrain, bound to a property
// record of the site by index (-1 none).  The record pointer is a cache the
// site model rebinds after a read or copy (CConditionList::BindStrata).
class CSpStratum : public CShape {
 public:
  int WhatKind() const override { return kKindStratum; }
  std::unique_ptr<CShape> Clone() const override;
  void Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const override;

  int GetPropID() const { return m_nPropID; }
  void SetPropID(int id) { m_nPropID = id; }
  CStratumProp* GetPropPtr() const { return m_pProp; }
  void SetPropPtr(CStratumProp* p) { m_pProp = p; }

  // Property text / value / colour of the bound record; "" / -9e32 / grey
  // without one.
  std::string GetPropString(int i) const;
  void GetPropString(std::string& out, int i) const { out = GetPropString(i); }
  double GetPropValue(int i) const;
  std::uint32_t GetPropColor() const;

  // Whether stratum names are drawn.
  static bool m_bShowName;

 protected:
  void SerializeKind(CArchive& ar) override;
  void CopyKindData(const CShape* src) override;

 private:
  int m_nPropID = -1;
  CStratumProp* m_pProp = nullptr;
};
