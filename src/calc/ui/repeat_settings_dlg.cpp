/*
 * Edits the search settings of a repeat list in modal dialogs built on the spot: arc centre
 * ranges, and the lines arcs must or must not pass. ShowRepeatSettingsDialog picks the object by
 * kind and index and hands it to the matching editor, which writes to it directly when OK is
 * accepted. A nonzero result then marks the data modified and asks the main frame to redraw.
 * InstallRepeatSettingsDialogs registers this path with CRepeatList, which has to happen before
 * the list can open a dialog through it.
 */
#include "calc/ui/repeat_settings_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "calc/repeat_settings.h"
#include "calc/ui/calc_dialog_support.h"
#include "lib/base/ui/wx_string.h"
#include "lib/engine/repeat_list.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"

namespace qv {
namespace {
// Indexed by m_nWay, 0 to 4; EditArcSet's range check has to follow the length of this table.
const char* const kWayNames[] = {"中心範囲と円弧半径", "中心範囲と深さ", "中心範囲と1通過点",
                                 "2通過点と円弧半径", "中心範囲と円弧通過範囲"};

// Returns 1 when OK was accepted, even if no value differs, and 0 on cancel. A way outside 0 to 4
// is shown as way 0, but the set's own m_nWay is not altered here.
int EditArcSet(wxWindow* parent, CArcSetRadius* set) {
  const int way = set->m_nWay >= 0 && set->m_nWay <= 4 ? set->m_nWay : 0;
  wxDialog dlg(parent, wxID_ANY, ToWx("円弧中心範囲の設定 - " + std::string(kWayNames[way])));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(&dlg, wxID_ANY, ToWx(set->GetName())), 0, wxALL, 6);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  const auto captions = ArcSetFieldCaptions(way);
  const ArcSetFields values = ReadArcSetFields(*set);
  std::array<wxTextCtrl*, kArcSetFieldCount> edits{};
  for (size_t i = 0; i < captions.size(); ++i) {
    // An empty caption means the field is not used by this way. Its edit pointer stays null, and
    // the index still matches ArcSetFields.
    if (captions[i].empty()) continue;
    grid->Add(new wxStaticText(&dlg, wxID_ANY, ToWx(captions[i])), 0, wxALIGN_CENTER_VERTICAL);
    edits[i] =
        new wxTextCtrl(&dlg, wxID_ANY, ToWx(values[i]), wxDefaultPosition, wxSize(100, -1), wxTE_RIGHT);
    grid->Add(edits[i]);
  }
  top->Add(grid, 0, wxALL, 6);
  // The search options, for the ways with a centre grid.
  const ArcSetOptionFields options = ReadArcSetOptions(*set);
  wxCheckBox* halfPitch = nullptr;
  wxCheckBox* trace = nullptr;
  wxTextCtrl* traceCount = nullptr;
  // Way 3 works from two passing points and a radius, so the three option controls stay null
  // there.
  if (way != 3) {
    halfPitch = new wxCheckBox(&dlg, wxID_ANY, ToWx("ピッチ1/2のメッシュ作成"));
    halfPitch->SetValue(options.halfPitch);
    top->Add(halfPitch, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    trace = new wxCheckBox(&dlg, wxID_ANY, ToWx("外周追跡する"));
    trace->SetValue(options.trace);
    top->Add(trace, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dlg, wxID_ANY, ToWx(kTraceCountCaption)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             8);
    traceCount = new wxTextCtrl(&dlg, wxID_ANY, ToWx(options.traceCount), wxDefaultPosition, wxSize(80, -1),
                                wxTE_RIGHT);
    // Sets the initial state; the handler below keeps the count enabled only while tracing is
    // ticked.
    traceCount->Enable(options.trace);
    row->Add(traceCount);
    top->Add(row, 0, wxALL, 6);
    trace->Bind(wxEVT_CHECKBOX, [traceCount](wxCommandEvent& e) { traceCount->Enable(e.IsChecked()); });
  }
  top->Add(dlg.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
  dlg.SetSizerAndFit(top);
  dlg.Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        // Starting from the values read earlier keeps the fields that have no edit. If only edits
        // 0 and 2 exist, f[1] goes back as it was read.
        ArcSetFields f = values;
        for (size_t i = 0; i < edits.size(); ++i)
          if (edits[i]) f[i] = edits[i]->GetValue().utf8_string();
        ArcSetOptionFields o = options;
        // The three option controls are created together, so testing one pointer covers them all.
        // Without them the options go back as they were read.
        if (trace) {
          o.halfPitch = halfPitch->GetValue();
          o.trace = trace->GetValue();
          o.traceCount = traceCount->GetValue().utf8_string();
        }
        // The options are checked first, so that a refused count leaves the
        // range as it was.
        std::string msg = CheckArcSetOptions(o);
        // Writing the range can be refused too; the options are therefore applied only after it
        // succeeded, and the dialog stays open on a message.
        if (msg.empty()) msg = WriteArcSetFields(f, set);
        if (!msg.empty()) {
          qv::PromptWarning(msg, "円弧中心範囲の設定");
          return;
        }
        ApplyArcSetOptions(o, set);
        if (dlg.IsModal()) dlg.EndModal(wxID_OK);  // a test's hook runs it without the modal loop
      },
      wxID_OK);
  if (RunCalcModal(dlg) != wxID_OK) return 0;
  // Incomplete settings are kept (the mouse may complete them); the user
  // is told what is missing.
  const int code = set->CheckCondition();
  // The code kCheckInNotStratum is passed over silently. For any other nonzero code the message is
  // only information, and the function still returns 1.
  if (code != 0 && code != CArcSet::kCheckInNotStratum)
    qv::PromptInfo(CArcSet::CheckMessage(code, set->GetName()), "円弧中心範囲の設定");
  return 1;
}

// Edits the line's points as text, one "X, Y" pair per row. A message from WriteLinePoints keeps
// the dialog open with the typed text, so the user can correct it; 1 is returned only after an
// accepted OK.
int EditLine(wxWindow* parent, CRepLine* line, bool passing) {
  const char* title = passing ? "円弧通過線の設定" : "円弧不通過線の設定";
  wxDialog dlg(parent, wxID_ANY, ToWx(title));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(&dlg, wxID_ANY, ToWx(line->GetName() + "：座標（1行に X, Y）")), 0, wxALL, 6);
  auto* text = new wxTextCtrl(&dlg, wxID_ANY, ToWx(LinePointsText(*line)), wxDefaultPosition,
                              wxSize(240, 200), wxTE_MULTILINE);
  top->Add(text, 1, wxEXPAND | wxALL, 6);
  top->Add(dlg.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
  dlg.SetSizerAndFit(top);
  dlg.Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        const std::string msg = WriteLinePoints(text->GetValue().utf8_string(), line);
        if (!msg.empty()) {
          qv::PromptWarning(msg, title);
          return;
        }
        dlg.EndModal(wxID_OK);
      },
      wxID_OK);
  return RunCalcModal(dlg) == wxID_OK ? 1 : 0;
}
}  // namespace

// Kind 0 is an arc set, 1 a line not to be passed and 3 a line to be passed. A null list, another
// kind or an index without a matching object gives 0, with no dialog and no redraw.
int ShowRepeatSettingsDialog(wxWindow* parent, CRepeatList* list, int kind, int index) {
  if (!list) return 0;
  int changed = 0;
  if (kind == 0) {
    if (CArcSetRadius* set = list->GetArcSet(index)) changed = EditArcSet(parent, set);
  } else if (kind == 1 || kind == 3) {
    // dynamic_cast gives null both for a missing object and for one that is not a CRepLine.
    if (auto* line = dynamic_cast<CRepLine*>(list->GetSettingObjectPtr(kind, index)))
      changed = EditLine(parent, line, kind == 3);
  }
  // Here changed means that OK was accepted, not that a value differs, so confirming untouched
  // settings also marks the data modified.
  if (changed) {
    SetDataModified(1);
    SendToMainFrame(UM_REDRAW_IF_AUTO);
  }
  return changed;
}

void InstallRepeatSettingsDialogs() {
  CRepeatList::SetSettingsDialog([](CRepeatList* list, int kind, int index) {
    // The top window is looked up at each call, not at registration, so installing before the main
    // window exists works; without an app the parent is null.
    return ShowRepeatSettingsDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, list, kind, index);
  });
}
}  // namespace qv
