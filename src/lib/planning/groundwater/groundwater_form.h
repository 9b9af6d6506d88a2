#pragma once
// The logic of the groundwater-level study's dialog (mode 3), without wx:
// the texts of its fields, checked into the study data with a message
// naming the field at fault, the Calculate step and the texts of the
// result grid.  The wx dialog (ui/groundwater_dlg.*) only shows them.

#include <array>
#include <string>
#include <vector>

#include "lib/planning/groundwater/groundwater_study.h"

class CConditionList;
class CTaisakukou;

struct GroundWaterForm {
  int mode = 0;                      // 0 uniform lowering, 1 capped by the line P1–P2
  std::array<std::string, 3> lower;  // Δh from, to, step
  std::array<std::string, 4> line;   // P1 x, P1 y, P2 x, P2 y
  std::array<std::string, 3> level;  // level from, to, step
  int shift = CGroundWaterData::kParallel;
};

// The form of the stored data (blank for a value not given).
GroundWaterForm GroundWaterFormOf(const CGroundWaterData& d);

// Checks the form's numbers and stores them in d; false with the message
// naming the field when a text is not a number.  Empty fields store the
// no-value sentinel (the study names them when it runs).  changed: the
// stored inputs differ from before; the rows of a mode whose inputs
// changed are dropped (they no longer belong to the inputs printed).
bool StoreGroundWaterForm(const GroundWaterForm& f, CGroundWaterData& d, std::string* message, bool* changed);

// Calculate: stores the form and runs the study on the countermeasure
// object's working case; the file is marked modified when stored data
// changed.  false with the message for the user.
bool CalculateGroundWater(CTaisakukou& t, const CConditionList* list, const GroundWaterForm& f,
                          std::string* message);

// The result grid of the mode in the form: No., level, Fs and Pr normal,
// Fs and Pr seismic, the reason a factor is missing; a row not computed
// shows its number only.
std::vector<std::array<std::string, 7>> GroundWaterGridRows(const CGroundWaterData& d, int mode);
