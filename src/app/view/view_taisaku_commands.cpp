/*
 * Ties the section view's menu commands, and the messages the planning library sends back, to the
 * calculations and dialogs that serve them. A planning command collects the program's current
 * state into a fresh TaisakuHost each time it runs, so it works on the case that is active then,
 * not the one active when it was bound. BindViewTaisakuCommands works per view, while
 * InstallPlanningServices registers program-wide hooks. One of those hooks sends the library's
 * messages to a view, and HandleTaisakuMessage answers four of them.
 */
#include "app/view/view_taisaku_commands.h"

#include <optional>

#include <wx/event.h>
#include <wx/msgdlg.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "app/view/view_calc_commands.h"
#include "calc/calc_results.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "calc/ui/safty_danmen_dlg.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/newmark/newmark_command.h"
#include "lib/planning/taisaku_commands.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "input/geology_array.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/seepage/sause_arc_print.h"
#include "lib/planning/ui/groundwater_dlg.h"
#include "lib/planning/ui/newmark_dlg.h"
#include "lib/planning/ui/perdate_dlg.h"
#include "lib/planning/ui/sause_dlg.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/planning/ui/tansui_dlgs.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "lib/planning/seepage/seepage_state.h"
#include "report/base/report_view.h"

namespace qv {
namespace {

// Fills the host with pointers to the program's globals and the view's document, so it is meant
// for one command and not for keeping. Its redraw callback holds the raw view pointer and must not
// run after the view has gone. The document and the frame may be null, but the view may not.
TaisakuHost MakeHost(CKLVwinView* view) {
  TaisakuHost h;
  CKLVwinDoc* doc = view->GetDocument();
  CMainFrame* frame = theApp.GetMainFrame();
  h.taisaku = theTaisakukou;
  h.view = view;
  h.list = theConditionList;
  h.results = GetCalcResultArray();
  h.geology = theGeologyArray;
  // The frame's active case wins. The document's own case stands in only when there is no frame or
  // the frame has no active case.
  h.activeCase = frame ? frame->GetActiveCase() : nullptr;
  if (!h.activeCase && doc) h.activeCase = doc->GetCase();
  h.arcCase = doc ? doc->GetArcCase() : nullptr;
  h.tansui = doc ? doc->GetTansuiArc() : nullptr;
  h.repeats = theRepeatList;
  h.vi = &view->GetViewInf();
  h.repeatSetting = doc && doc->IsRepeatCaseSetting();
  h.siUnits = CUnitFilter::IsEnableSIUnit() != 0;
  h.dataPath = theDataPath;
  h.redraw = [view] { view->Refresh(); };
  h.setModified = [] { SetDataModified(1); };
  return h;
}

// Pairs a menu id with the mode number that RunTaisakuCommand expects.
struct ModeCommand {
  int id;
  int mode;
};
// The modes have gaps and do not follow the row order, so each is written out:
// ID_GROUNDWATER_OBSERVED is the fifth row but runs mode 14.
constexpr ModeCommand kModeCommands[] = {
    {ID_SOIL_REMOVAL, 0},
    {ID_COUNTERWEIGHT_FILL, 1},
    {ID_ROAD_CUT_FILL, 2},
    {ID_GROUNDWATER_LEVEL, 3},
    {ID_GROUNDWATER_OBSERVED, 14},
    {ID_UPLIFT, 4},
    {ID_TANSUI_SPECIFIED_SLIP, 5},
    {ID_PILE_RANGE_RESISTANCE, 7},
    {ID_PILE_RANGE_UPLIFT, 8},
    {ID_CUT_STAGE_CHECK, 10},
    {ID_FILL_STAGE_CHECK, 11},
    {ID_ANCHOR_STAGE_CHECK, 12},
    {ID_CUT_ANCHOR_STAGE_CHECK, 13},
    {ID_SEEPAGE, 16},
    {ID_SIMPLE_SEEPAGE, 17},
};

// The command ends without a calculation when FillArcUi returns false. The fall method is passed
// as a callback, so ChooseTansuiFallMethod runs only if the command asks for it.
void OnTansuiArc(CKLVwinView* view) {
  TansuiArcUi ui;
  if (!FillArcUi(view, ui)) return;
  ui.chooseFallMethod = [view](int v) { return ChooseTansuiFallMethod(view, v); };
  RunTansuiArcCommand(ui);
}

// Enabled for a case with repeated-arc settings, not in the restricted
// mode, not while the planning library is in use.
void UpdateArcVariant(CKLVwinView* view, wxUpdateUIEvent& e) {
  CKLVwinDoc* doc = view->GetDocument();
  const bool repeat = doc && doc->GetCase() && doc->GetCase()->IsRepeatCaseSetting();
  // A null theTaisakukou counts as not in use and so does not disable the command.
  e.Enable(repeat && !theApp.IsRestrictedMode() && !(theTaisakukou && theTaisakukou->IsUseTaisaku()));
}

}  // namespace

void BindViewTaisakuCommands(CKLVwinView* view) {
  for (const ModeCommand& c : kModeCommands) {
    // The handler outlives this pass of the loop, so it captures a copy of the mode and not the
    // loop's reference.
    const int mode = c.mode;
    view->Bind(
        wxEVT_MENU,
        [view, mode](wxCommandEvent&) {
          TaisakuHost h = MakeHost(view);
          RunTaisakuCommand(mode, h);
        },
        c.id);
  }
  view->Bind(
      wxEVT_MENU,
      [view](wxCommandEvent&) {
        TaisakuHost h = MakeHost(view);
        RunNewmarkCommand(h);
      },
      ID_NEWMARK);
  // Same rule as UpdateArcVariant but without the repeated-arc condition, so Newmark is also
  // offered for an ordinary case.
  view->Bind(
      wxEVT_UPDATE_UI,
      [](wxUpdateUIEvent& e) {
        e.Enable(!theApp.IsRestrictedMode() && !(theTaisakukou && theTaisakukou->IsUseTaisaku()));
      },
      ID_NEWMARK);
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnTansuiArc(view); }, ID_CALC_TANSUI_ARC);
  view->Bind(
      wxEVT_UPDATE_UI, [view](wxUpdateUIEvent& e) { UpdateArcVariant(view, e); }, ID_CALC_TANSUI_ARC);
  view->Bind(
      wxEVT_UPDATE_UI, [view](wxUpdateUIEvent& e) { UpdateArcVariant(view, e); }, ID_CALC_WEAK_SOIL);
}

// True means that the message belongs here, even if there was no result and the user only got a
// notice. False is returned for unknown messages alone.
bool HandleTaisakuMessage(CKLVwinView* view, unsigned msg, LPARAM lParam) {
  switch (msg) {
    case UM_DELETECUTPROJECT:
    case UM_DELETEFILLPROJECT: {
      TaisakuHost h = MakeHost(view);
      // The flag tells the two messages apart: true deletes the fill project, false the cut
      // project.
      DeleteTaisakuProject(h, msg == UM_DELETEFILLPROJECT);
      view->Refresh();
      return true;
    }
    case UM_SAFETYRATEDIALOG: {
      CTaisakukou* t = theTaisakukou;
      // lParam chooses the study: 0 is impounded water, 1 is seepage. Another value, or a study
      // without its data, ends in the notice below.
      if (lParam == 0 && t && ImpoundedWater(*t).m_pTansuiData) {
        // The current level of the impounded-water study, sliced under its
        // own water.
        const bool falling = ImpoundedWater(*t).m_nTansuiDirection == 1;
        // Handed to the dialog by address, so it is declared before the dialog and is destroyed
        // after it.
        CCase details;
        if (!ImpoundedWater(*t).m_pTansuiData->GetResultCase(ImpoundedWater(*t).m_nTansuiLevel, &details,
                                                             falling)) {
          theApp.ShowMessage("表示する計算結果がありません。");
          return true;
        }
        CCalcSafetyRateDlg dlg(nullptr);
        dlg.SetData(&details, theConditionList);
        dlg.SetTansui(ImpoundedWater(*t).m_pTansuiData, falling);
        dlg.RunModal();  // fills the values tab first
      } else if (lParam == 1 && t && Seepage(*t).m_pSeepageCase && Seepage(*t).m_pSeepageList) {
        CCalcSafetyRateDlg dlg(nullptr);
        // The seepage case goes with the seepage study's own condition list, not with
        // theConditionList as above.
        dlg.SetData(Seepage(*t).m_pSeepageCase, Seepage(*t).m_pSeepageList);
        dlg.SetSeepage(true);
        dlg.RunModal();
      } else {
        theApp.ShowMessage("表示する計算結果がありません。");
      }
      return true;
    }
    case UM_REPEATPRINTDIALOG: {
      // The selected step's search (made again by the seepage dialog) is
      // installed into the arc case while the print items dialog is open;
      // its print is kind 10 of the step's case (the view's print state
      // says so), and the arc case, the print state and the case's slip
      // surface are put back afterwards.
      CTaisakukou* t = theTaisakukou;
      // Stays empty when there is no planning object, so the test below covers that and a scope
      // that is not ready. It lives until the return and therefore spans the whole dialog.
      std::optional<qv::SauseArcPrintScope> scope;
      if (t) scope.emplace(*t);
      if (!scope || !scope->IsReady()) {
        theApp.ShowMessage("表示する浸透流解析の計算結果がありません。");
        return true;
      }
      CReportPrintState& st = view->GetReportView().PrintState();
      // A reference into the view's print state: assigning to it changes what the view sees while
      // the dialog is open.
      bool& request = view->GetPrintState().picture.repeatPrintRequest;
      CCase* const savedCase = st.m_pArcPrintCase;
      const bool savedRequest = request;
      st.m_pArcPrintCase = scope->PrintCase();
      request = true;
      {
        // The inner block destroys the dialog before the print state is put back, while the scope
        // that owns access to the arc is still alive.
        CCalcRepeatPrint dlg(nullptr);
        dlg.SetData(scope->Selected(), &scope->Arc()->m_results, 0);
        RunCalcModal(dlg);
      }
      // The case belongs to the seepage dialog: the view keeps no pointer
      // to it once the print dialog has closed.
      st.m_pArcPrintCase = savedCase;
      // The earlier value comes back rather than a plain false, so a request that was already set
      // stays set.
      request = savedRequest;
      return true;
    }
    default: return false;
  }
}

namespace {

// The section view's printing as the study dialogs ask for it.
class ViewStudyPrintHost : public CPlanningPrintHost {
 public:
  // Set by the finder in InstallPlanningServices before it hands the host out; the print methods
  // use it without a null test.
  CKLVwinView* view = nullptr;
  void PrintStudyReport() override { view->OnFilePrint(false); }
  void PreviewStudyReport() override { view->OnFilePrintPreview(true); }
  void WordStudyReport() override { view->OutputToWord(); }
  void RedrawView() override { view->Refresh(); }
};

}  // namespace

void InstallPlanningServices() {
  static bool done = false;
  if (done) return;
  done = true;
  // The view travels as void*, so it must have started as a CKLVwinView*; a pointer to one of its
  // bases could be cast to a wrong address. A null view drops the message.
  CTaisakukou::SetViewMessageHook([](void* view, unsigned msg, long lParam) {
    if (auto* v = static_cast<CKLVwinView*>(view)) SendMessage(v, msg, 0, lParam);
  });
  CTaisakukou::SetSiteCaseLister([] {
    std::vector<CCase*> out;
    CCaseArray cases;
    // Without a main frame the array stays empty and the library gets an empty list.
    if (CMainFrame* frame = theApp.GetMainFrame()) frame->GetAllCases(&cases, false);
    for (int i = 0; i < cases.GetSize(); ++i) out.push_back(cases.GetAt(i));
    return out;
  });
  InstallTansuiDialogs();
  InstallStudyDialogs();
  // The geology reference soils offered as fill material, in the site's
  // units (the list keeps SI values).
  qv::SetGeologyMaterialReader([](const CGeologyArray* g) {
    std::vector<qv::earthwork::FillMaterial> out;
    for (const CGeologyData& record : g->GetData()) {
      const CGeologyData d = qv::InSiteUnits(record);
      // The values are matched to FillMaterial's members by position, so the order matters. The
      // name fills the first two.
      out.push_back({d.m_strName, d.m_strName, d.m_dGammaT, d.m_dGammaSat, d.m_dPhi, d.m_dC});
    }
    return out;
  });
  InstallSafetyFlowDialogs();
  InstallGroundWaterDialog();
  InstallPerDateDialog();
  InstallNewmarkDialogs();
  InstallSeepageDialogs();
  // One static host serves all views and is pointed at the requested view on each call. A host
  // kept from an earlier call therefore prints the view asked for last.
  SetPlanningPrintHostFinder([](void* view) -> CPlanningPrintHost* {
    static ViewStudyPrintHost host;
    host.view = static_cast<CKLVwinView*>(view);
    return &host;
  });
  // The hook receives no view, so the output goes to the frame's active child view, and nothing
  // happens without one.
  CCalcArcTansuiDlg::SetOutputHook([](int what) {
    CMainFrame* frame = theApp.GetMainFrame();
    CKLVwinView* active = frame ? frame->GetActiveChildView() : nullptr;
    if (!active) return;
    // 2 sends the DXF message. Otherwise the report is called for, with true as its second
    // argument for 1 and false for the rest.
    if (what == 2) {
      SendMessage(active, UM_DXFOUTPUT);
    } else {
      // The impounded-water arc report, whatever study's mode is left.
      active->PrintDialogReport(11, what == 1);
    }
  });
}

}  // namespace qv
