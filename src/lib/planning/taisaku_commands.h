#pragma once
// The section view's countermeasure commands without the window: for each
// mode, what the command checks, asks and refuses before it hands the case
// to the planning library (CTaisakukou::ShowDlg), which arguments it
// passes, and whether the mode stays set afterwards.  The view supplies
// the host: the objects of its case and the message boxes.

#include <functional>
#include <string>

class CArcCase;
class CCalcResArray;
class CCase;
class CConditionList;
class CGeologyArray;
class CRepeatList;
class CTansuiArc;
class CTaisakukou;
class ViewInf;

namespace qv {

struct TaisakuHost {
  CTaisakukou* taisaku = nullptr;
  void* view = nullptr;
  CConditionList* list = nullptr;
  CCalcResArray* results = nullptr;  // the result store
  CGeologyArray* geology = nullptr;  // the geology reference list
  CCase* activeCase = nullptr;       // the active case window's case
  CArcCase* arcCase = nullptr;       // its arc case
  CTansuiArc* tansui = nullptr;      // its impounded-water arc
  CRepeatList* repeats = nullptr;
  ViewInf* vi = nullptr;
  bool repeatSetting = false;  // the case has repeated-arc settings
  bool siUnits = true;         // CUnitFilter::IsEnableSIUnit()
  std::string dataPath;        // the current data file
  std::function<void()> redraw;
  std::function<void()> setModified;
};

// What one countermeasure mode's command does.
struct TaisakuModeRule {
  int mode = -1;
  bool needsIdle = false;       // does nothing unless the mode is idle
  bool refuseRa = false;        // refused with the Fellenius method with Ra correction
  bool needsWater = false;      // refused without an active water level
  bool siOnly = false;          // refused outside SI units
  bool asks = false;            // asks OK/Cancel first
  bool geology = false;         // passes the geology reference list
  bool staysSet = false;        // leaves the mode set after the call
  bool copiesDataPath = false;  // copies the data path first
};
// The rule of a mode (mode -1 for an unknown one).
TaisakuModeRule TaisakuRuleOf(int mode);

// The countermeasure command of a mode (0-14, 16, 17, 18; 15 and 18 are
// the Newmark command's two ways).  Returns true when the planning library
// was called.
bool RunTaisakuCommand(int mode, TaisakuHost& h);

// The messages of the arc commands' start: no active centre range, and the
// model-data codes of CCase::CheckValidDataSetting2 (commandName for any
// other nonzero code, e.g. "「繰り返し円弧計算」").
extern const char kNoActiveArcSetMessage[];
std::string ArcDataMessage(int code, const std::string& commandName);

// The view messages of the projects: UM_DELETECUTPROJECT (fill false) and
// UM_DELETEFILLPROJECT (fill true) end the project's drawing (its data
// stays in the site) and set the mode idle.
void DeleteTaisakuProject(TaisakuHost& h, bool fill);

}  // namespace qv
