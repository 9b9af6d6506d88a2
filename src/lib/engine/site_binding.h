#pragma once
// Binds a case of the site model to the engine core: the section (terrain,
// stratum polygons, water level, loads) and the slip surface of the case.

#include <optional>
#include <string>

#include "lib/engine/core/methods.h"
#include "lib/engine/core/surface_extension.h"

class CCase;
class CConditionList;
class CShape;
class CSpSlideFace;

namespace qv::engine {

// What a case gives the core.
struct BoundCase {
  Section section;
  SlipSurface surface;
  SliceOptions slicing;
  bool singleArc = false;                      // the slip surface is one circular arc
  bool arcLineArc = false;                     // arc – straight – arc (the R/a correction's shape)
  std::vector<double> raFactors;               // R/a per section for the R/a correction (1 elsewhere)
  std::vector<std::string> materialNames;      // stratum name per material
  std::vector<int> materialStrata;             // per material, its index among the terrain's stratum polygons
  std::vector<std::string> materialSoilNames;  // soil name per material (the slice detail table)
  SurfaceExtension extension;                  // what the site's extension rule added to the slip surface
};

// What a check may accept beyond a specified-slip case: the arc a
// repeated-arc dialog has chosen for its case (CCase::SetRepSlideFace), and
// strata whose strength is back-analysed and so need no c and φ of their
// own (index among the active terrain's stratum polygons, nonzero: marked).
struct RepeatArcOptions {
  std::vector<int> backStrata;
};

// The check codes of CSliceList::CheckFsCalculatable before slicing:
// 0 fine, 1 not a specified-slip case, 2 no active terrain, 3 strata not
// recognised, 4 a stratum without properties, 5 unit weights missing,
// 6 stratum strength missing where the slip surface uses it, 7 specified
// strength missing, 8 a three-point arc of the slip surface whose middle
// point lies above the ground.  With repeat options a repeated-arc case whose chosen
// arc is set is checked like a specified-slip case.  reason (when given)
// receives, for codes 4 to 8, the stratum or value at fault in words for
// the user ("地層 “表土” の飽和重量 γsat が未設定です。").
int CheckCaseData(const CConditionList* list, const CCase* c, const RepeatArcOptions* repeat = nullptr,
                  std::string* reason = nullptr);

// What a case gives the core before the section is built: the section's
// lines and materials, the slip surface and the slicing, so that a study
// can change any of them (lower the water, branch the surface) and build.
struct CaseInput {
  SectionInput section;
  SlipSurface surface;
  SliceOptions slicing;
  bool singleArc = false;
  bool arcLineArc = false;
  std::vector<double> raFactors;
  std::vector<std::string> materialNames;
  std::vector<int> materialStrata;
  std::vector<std::string> materialSoilNames;
  SurfaceExtension extension;
};

// Takes the case's input; nullopt (with a reason) when the case has no
// terrain, strata or slip surface.  maxWidth: the largest slice width (0
// or less: the default division).
std::optional<CaseInput> TakeCaseInput(const CConditionList* list, const CCase* c, double maxWidth,
                                       std::string* error = nullptr);

// Builds the section of a (possibly changed) input; nullopt (with a reason)
// when its lines do not form a section.
std::optional<BoundCase> BuildCase(const CaseInput& in, std::string* error = nullptr);

// TakeCaseInput then BuildCase.
std::optional<BoundCase> BindCase(const CConditionList* list, const CCase* c, double maxWidth,
                                  std::string* error = nullptr);

// Gives a case of repeated-arc settings (which has no slip surface of its
// own) a stand-in arc, so that its section can be bound; the arc itself is
// never calculated.
void SetStandInSlideFace(CCase& work);

// The slicing direction the site's slope direction gives (as
// SliceOptions::direction): 0 automatic, −1 with "右上がり斜面" (every mass
// slides to the left), +1 with "左上がり斜面".
int SlicingDirection(const CConditionList* list);

// The site's slip-surface extension settings (CSpSlideFace's statics) as
// the core's rule.
ExtensionRule SiteExtensionRule();

// Carries a slip surface (as SurfaceFromSlideFace gives it) up to the
// terrain (x ascending) where an end lies under it, by the site's rule;
// direction as SliceOptions::direction (0: the toe towards the lower
// ground of the surface's two ends).
SurfaceExtension ExtendSurface(SlipSurface& surf, const std::vector<Pt>& terrain, int direction);

// What the site's rule adds to a slip-surface shape over a terrain shape
// (for the drawing and the checks).
SurfaceExtension SlideFaceExtension(const CSpSlideFace& face, const CShape& terrain, int direction = 0);

// A reason BindCase gave, in the user's words.
std::string BindErrorText(const std::string& error);

// The first stratum value no soil has among the bound materials: a negative
// unit weight or a saturated unit weight of 0 or less (materials marked in
// weights), a negative cohesion (marked in cohesion), φ outside
// 0 ≤ φ < 90 (marked in friction).  One sentence naming the stratum and
// the value, for the user; empty when every marked value is usable.
std::string UnusableValueReason(const BoundCase& b, const std::vector<char>& weights,
                                const std::vector<char>& cohesion, const std::vector<char>& friction);

// The slip surface of a slip-surface shape, its arc sections included.
SlipSurface SurfaceFromSlideFace(const CSpSlideFace& face, bool* singleArc = nullptr,
                                 bool* arcLineArc = nullptr, std::vector<double>* raFactors = nullptr);

// The reservoir level of an impounded-water case: the level before any
// change of the water, or, for a rising (water state 1) or falling (2)
// reservoir, the level it has come to (m_dWaterLevel2); kNoValue when unset.
double ReservoirLevel(const CCase& c);

// The method of the core behind a calculation type (and its impounded-water
// and SHIN-Janbu types); nullopt for an unknown type.
std::optional<Method> MethodOfCalcType(int calcType, int tansuiType);

}  // namespace qv::engine
