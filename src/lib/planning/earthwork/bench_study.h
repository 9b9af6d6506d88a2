#pragma once
// The shared part of the soil-removal study (countermeasure mode 0, 排土工)
// and the counterweight-fill study (mode 1, 押え盛土工): a benched cut at the
// head or a benched fill at the toe (earthwork/benched_face.h), one of whose
// dimensions varies over a range while the others stay fixed; each shape
// gets the safety factor and the required restraint force in the normal and
// the seismic state and its volume.  The formulas are in
// docs/planning-designs.md.

#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/planning/earthwork/body.h"
#include "lib/planning/earthwork/carry_surface.h"

class CArchive;
class CCase;
class CConditionList;
namespace qv::earthwork {
struct EarthworkOutcome;
}

// One computed shape.  Level and width are the base's (cut) or the crown's
// (fill); the point is the shoulder (cut) or the toe (fill) the shape used.
struct CBenchRow {
  double m_dN = qv::kNoValue, m_dHeight = qv::kNoValue;
  double m_dLevel = qv::kNoValue, m_dWidth = qv::kNoValue;
  double m_dPointX = qv::kNoValue, m_dPointY = qv::kNoValue;
  double m_dFsN = qv::kNoValue, m_dFsE = qv::kNoValue;
  double m_dPrN = qv::kNoValue, m_dPrE = qv::kNoValue;
  double m_dVolume = qv::kNoValue;  // m³ per metre of section
  std::string m_strReason;          // why the factor is missing (empty when computed)
};

// The parameter record of one calculation method.
struct CBenchParam {
  // Block selector: 0 the shoulder (toe) is given; 1 the base's outer end
  // (the crown's inner end) is found where its level meets the ground and
  // the shoulder (toe) is reported.  Method 1 always finds it.
  int m_nSelect = 0;
  std::vector<std::unique_ptr<CBenchRow>> m_rows;
  double m_dStart = qv::kNoValue, m_dEnd = qv::kNoValue, m_dStep = qv::kNoValue;  // the varied dimension
  double m_dN = qv::kNoValue;                                                     // face gradient 1:n
  double m_dHeight = qv::kNoValue;                                                // slope height of a tier
  double m_dBermLength = qv::kNoValue;                        // further length: the berm's width
  double m_dBermRatio = qv::kNoValue;                         // further ratio: the berm's fall outwards
  double m_dWidth = qv::kNoValue;                             // base (crown) width
  double m_dPointX = qv::kNoValue, m_dPointY = qv::kNoValue;  // shoulder (toe)
  double m_dLevel = qv::kNoValue;                             // base (crown) height

  bool FindsEnd(int method) const { return method == 1 || m_nSelect == 1; }
  void Io(CArchive& ar);
};

// Methods: 0 level, 1 width, 2 slope height, 3 slope gradient varies.
inline constexpr int kBenchMethods = 4;

// What a study lays besides its shape: the fill's material and the slip
// surface's treatment at the toe and head (a cut needs neither).
struct BenchStudyInput {
  bool cut = true;
  qv::earthwork::FillMaterial material;
  qv::earthwork::EndTreatment toe, head;
};

// Runs the method's range on the case: fills the parameter record's rows.
// false with the message for the user (a field, the case or the method at
// fault); a refused shape is a row with −9e32 and its reason.
bool RunBenchStudy(const BenchStudyInput& input, int method, CBenchParam& param, CCase* kase,
                   const CConditionList* list, std::string* message);

// The geometry of computed row `row` laid again on the case (no factors),
// for the view: the outlines and, when it could be carried, the slip
// surface (otherwise message says why and the surface is left empty).
// false with the message when the row has no shape.
bool BenchRowOutcome(const BenchStudyInput& input, int method, const CBenchParam& param, int row, CCase* kase,
                     const CConditionList* list, qv::earthwork::EarthworkOutcome* outcome,
                     std::string* message);
