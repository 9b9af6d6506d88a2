#pragma once
// CTaisakukou: the countermeasure object, one instance owned by the
// application.  It keeps the mode of the countermeasure command in force
// (-1 idle), the case it works on, a copy of the data path, the drawing
// flag, the state of every study and the records every mode keeps in the
// data file.  The studies join it through study_registry.h: each keeps its
// state here and is reached through the typed accessor of its folder
// (Earthwork(t), Seepage(t) …); this object names none of them.
//
// ShowDlg hands the command to the dialog of the mode in force.  Each
// mode's dialog belongs to its own part of the planning library, which
// adds it to the registry (RegisterModeDialog); a mode without a dialog
// says so through the message hook and leaves the mode idle.  The anchor
// checks (12, 13) stay set while their window stays open beside the view;
// closing it ends the check (the library sends the view UM_DELETECUTPROJECT
// through the view-message hook) and keeps its data.  The seepage commands
// (16, 17) leave their mode set after their dialog, for the report printed,
// until another countermeasure command or a new site resets it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "lib/planning/dos_plan_table.h"

class CArchive;
class CArcCase;
class CCalcResArray;
class CCase;
class CConditionList;
class CGeologyArray;
class CRepeatList;
class ViewInf;
namespace qv {
class DC;
struct StepPicture;
}  // namespace qv
namespace qv::planning {
class StudyState;
}

class CTaisakukou {
 public:
  static constexpr int kIdle = -1;
  // Modes (the section view's countermeasure commands).
  enum Mode : int {
    kSoilRemoval = 0,
    kCounterweightFill = 1,
    kRoadCutFill = 2,
    kGroundwater = 3,
    kUplift = 4,
    kTansuiSpecified = 5,
    kPileResistance = 7,
    kPileUplift = 8,
    kCutStage = 10,
    kFillStage = 11,
    kAnchorStage = 12,
    kCutAnchorStage = 13,
    kGroundwaterObserved = 14,
    kNewmarkArcs = 15,
    kSeepage = 16,
    kSimpleSeepage = 17,
    kNewmarkSlip = 18,
  };
  // The view messages the library sends when a project is closed.
  static constexpr unsigned kDeleteCutProject = 0x437;
  static constexpr unsigned kDeleteFillProject = 0x438;

  CTaisakukou();
  virtual ~CTaisakukou();
  CTaisakukou(const CTaisakukou&) = delete;
  CTaisakukou& operator=(const CTaisakukou&) = delete;

  // What ShowDlg hands to a mode's dialog; members not passed are null.
  struct ShowArgs {
    void* view = nullptr;  // the section view (the program's window)
    CConditionList* list = nullptr;
    CCalcResArray* results = nullptr;
    CGeologyArray* geology = nullptr;
    CArcCase* arcCase = nullptr;
    CRepeatList* repeats = nullptr;
    ViewInf* vi = nullptr;
  };
  // A mode's dialog: runs with the object and the arguments, returns its
  // result.  It may keep modeless windows open (closed through Close).
  struct ModeDialog {
    std::function<int(CTaisakukou&, const ShowArgs&)> show;
    std::function<void(CTaisakukou&)> close;                    // closes its modeless windows
    std::function<void(CTaisakukou&, qv::DC*, ViewInf*)> draw;  // its drawing over the section
    std::function<bool(const CTaisakukou&)> isOpen;             // a modeless window of it is open
  };
  static void RegisterModeDialog(int mode, ModeDialog dialog);
  static void UnregisterModeDialog(int mode);
  static bool HasModeDialog(int mode);
  // The caption of a mode's command ("" for an unknown mode).
  static std::string ModeCaption(int mode);

  // The program's view messages, installed at start (its messages go
  // through the installed prompts).
  using ViewMessageHook = std::function<void(void* view, unsigned msg, long lParam)>;
  static void SetViewMessageHook(ViewMessageHook hook);
  // Sends the view a message through the installed hook (none: nothing).
  static void SendViewMessage(void* view, unsigned msg, long lParam = 0);

  // The site's cases (the case windows', without the input screen's), for
  // the dialogs that let the user pick a case other than the working one.
  // The program installs the lister at start; without one: none.  Gives
  // back the lister it replaces.
  using SiteCaseLister = std::function<std::vector<CCase*>()>;
  static SiteCaseLister SetSiteCaseLister(SiteCaseLister lister);
  static std::vector<CCase*> SiteCases();

  // Runs the dialog of the mode in force; 0 when the mode has none (the
  // mode then goes back to idle) or no mode is set.
  int ShowDlg(void* view, CConditionList* list, CCalcResArray* results, CGeologyArray* geology,
              CArcCase* arcCase, CRepeatList* repeats, ViewInf* vi);

  // True while the planning library is at work: a mode's dialog is open
  // (ShowDlg has not returned, or a modeless window of the mode in force
  // stays open), so the site must not change under it.  A mode left set
  // after its dialog closed (the seepage modes) only chooses the printed
  // report: the program's other commands run in it.
  bool IsUseTaisaku() const;
  // Whether the mode in force is to stay set once its command's dialog has
  // returned: a check whose window stays open (12, 13), or the seepage
  // analysis holding results to print (16).  A seepage dialog closed
  // without a result, and the simple seepage (17), whose only outcome is a
  // water level in the site, leave nothing that a print or a later
  // command could be held for.
  bool KeepsModeAfterDialog() const;
  // What the seepage commands and the Newmark command over the specified
  // slip say when they do nothing because a mode is set ("" when the mode
  // is idle): the mode in force and what sets it back.
  std::string BusyMessage() const;

  // Ends the work of the cut (10, 12, 13) or fill (11) construction
  // project in the view: its drawing leaves the section.  The project's
  // inputs and results stay in the site, as every study's do (saved with
  // the file, shown and printed again when the check is opened again).
  void DeleteProjectKirido(void* view, CConditionList* list, CCalcResArray* results);
  void DeleteProjectMorido(void* view, CConditionList* list, CCalcResArray* results);
  // A mode's dialog closed its project: tells the view (which drops the
  // project and sets the mode idle).
  void ProjectClosed(void* view, bool fill);

  // Closes the modeless windows of the mode in force.
  void CloseAllModelessDialog();

  // The drawing of the mode in force over the section: while the drawing
  // flag is set, the picture of a study's chosen row when there is one,
  // else its dialog's drawing, else the mode's own; while it is off, what
  // the mode draws of the results it is kept set for (the seepage steps).
  void Draw(qv::DC* dc, ViewInf* vi);
  // True when the drawing adds to the site's (a study's row is shown);
  // otherwise, while the flag is set, it replaces it.
  bool DrawsOverSite() const { return m_stepPicture != nullptr; }
  int GetMode() const { return m_nMode; }
  void SetMode(int mode) { m_nMode = mode; }

  // ---- the data each mode keeps in the data file ----
  struct ModeData {
    int layout = 1;                   // the mode's own layout version
    std::vector<std::uint8_t> bytes;  // its section, as the mode wrote it
    friend bool operator==(const ModeData&, const ModeData&) = default;
  };
  const ModeData* GetModeData(int mode) const;
  void SetModeData(int mode, ModeData data);
  void RemoveModeData(int mode);
  int GetModeDataCount() const { return static_cast<int>(m_data.size()); }

  // The countermeasure section of the data file (docs/data-file.md,
  // "Countermeasure section").  Files written before it held data read as
  // an empty section; a malformed section is refused naming it.
  void Serialize(CArchive& ar);
  // After the site is read: binds the records' cases by the names they
  // keep (a name not found leaves a null case and keeps the name).
  void RebindCases(const std::function<CCase*(const std::string&)>& find);

  // ---- the studies' states ----
  // The state of the study whose state type is State (one per study, made
  // with the object).  A study's folder wraps it in its typed accessor;
  // asking for a study that is not in the list of studies is a program
  // error (std::logic_error).
  template <class State>
  State& Study() {
    return static_cast<State&>(FindState(typeid(State)));
  }
  template <class State>
  const State& Study() const {
    return static_cast<const State&>(FindState(typeid(State)));
  }

  // ---- public fields ----
  CCase* m_pCase = nullptr;     // the working case
  std::string m_strCaseName;    // its name (follows a renamed case)
  std::string m_strDataPath;    // copy of the data path (mode 5)
  std::uint8_t m_bDrawing = 0;  // the library's drawing is shown (see DrawsOverSite)
  // The chosen row of the open earthwork or impounded-water study dialog
  // (null: none); see step_picture.h.
  std::unique_ptr<qv::StepPicture> m_stepPicture;
  CDosPlanTable m_dosPlan;  // the planning table of the MS-DOS edition's file

 private:
  int m_nMode = kIdle;
  int m_nShowing = 0;  // ShowDlg calls running (a modal dialog is open)
  std::map<int, ModeData> m_data;
  std::vector<std::pair<std::type_index, std::unique_ptr<qv::planning::StudyState>>> m_states;

  qv::planning::StudyState& FindState(const std::type_info& type);
  const qv::planning::StudyState& FindState(const std::type_info& type) const;
};
