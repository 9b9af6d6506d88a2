#pragma once
// The simple seepage setting (mode 17): a steady analysis of the case with
// its active water level's end elevations as the heads at the section's
// ends and no rain; the phreatic line it gives is added to the site as a
// new water level and made the case's active one (the user's level stays
// in the site), and the case's safety factor is computed on it.

#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"
#include "lib/planning/seepage/sause_data.h"

class CCase;
class CConditionList;

struct SimpleSeepageResult {
  std::vector<qv::Pt> line;                       // the phreatic line added (x ascending)
  int waterIndex = -1;                            // its index among the site's water levels
  double fsN = qv::kNoValue, fsE = qv::kNoValue;  // the case on the new level
  std::string reason;                             // why a factor is missing
  double discharge = qv::kNoValue;                // outflow per metre (m³/s/m)
};

// The message when the case has no active water level (the command is
// refused), else "".
std::string SimpleSeepageRefusal(const CCase* c, const CConditionList* list);

// Runs it with the driver's soils settings (mesh size, characteristic kind,
// face setting) on d.m_pCase; false with the message, nothing added.  The
// new level is named "浸透流水位".
bool RunSimpleSeepage(const CSauseDriver& d, CConditionList* list, SimpleSeepageResult* out,
                      std::string* message);
