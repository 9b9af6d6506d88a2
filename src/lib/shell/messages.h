#pragma once
// Custom messages between the subsystems and the main frame / section view.
//
// They keep their numbers and run synchronously: SendMessage calls the
// target's handler and returns its result, as a window message would.
// Targets register themselves, so code without wx (and tests) can send to a
// stand-in frame.

#include <cstdint>

namespace qv {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Each message names its sender(s) in this program, its receiver and what
// wParam / lParam carry and the handler returns.  "Kind, index" is a shape:
// kind 0 terrain, 1 stratum line, 2 water level, 3 slip surface, 4 load,
// 5 boring; index -1 means none.  The main frame handles 0x40a-0x40e,
// 0x410-0x424, 0x434, 0x435 and 0x43e, the section view 0x436-0x438,
// 0x43c, 0x43d, 0x43f, 0x440 and 0x442; every one is handled, also those
// that nothing here sends.
// Marking the data modified is not a message: call SetDataModified
// (lib/shell/globals.h).
enum CustomMessage : unsigned {
  // Sender: none here.  Receiver: main frame.  wParam: const std::string*,
  // the new case's name; a new case window copying the active case, which
  // stays active.  Returns the new CCase*, 0 when the name is taken.
  UM_NEWCASEFROMACTIVE = 0x40a,
  // Sender: none here.  Receiver: main frame.  No parameters.  Ends the
  // repeated-arc mouse mode, redraws the active view, refreshes the trees.
  UM_CLEARREPEATRESULT = 0x40b,
  // Sender: boring dialog (input).  Receiver: main frame.  No parameters.
  // Fits every case and the result store to the site's shape counts.
  UM_ADJUSTDATASIZE = 0x40c,
  // Sender: shell (new case, strata commands), search and back-analysis
  // dialogs (calc).  Receiver: main frame.  No parameters.  Rebuilds both
  // workspace trees.
  UM_REFRESHWORKSPACE = 0x40d,
  // Sender: none here.  Receiver: main frame.  wParam: const std::string*,
  // a case name.  Activates that case window; returns its view, or 0.
  UM_ACTIVATECASE = 0x40e,
  // Sender: input window, slope dialog (input), repeated-arc settings
  // (calc), shell.  Receiver: main frame.  No parameters.  Redraws every
  // view when auto-redraw is on.  Also the command ID_REDRAW_IF_AUTO (1039).
  UM_REDRAW_IF_AUTO = 0x40f,
  // Sender: section view (mouse input), slope dialog (input).  Receiver:
  // main frame.  wParam: const CDPoint*.  Marks the data modified and
  // appends the point to the editable shape; returns the input window's
  // answer, -1 without a point or input window.
  UM_ADDPOINT = 0x410,
  // Sender: shell (open, strata commands, workspace tree, section view).
  // Receiver: main frame.  wParam: kind, lParam: index (-1: the kind's
  // editable shape).  Makes it the editable shape, selects it in the input
  // window and redraws.
  UM_SETEDITSHAPE = 0x411,
  // Sender: workspace tree.  Receiver: main frame.  wParam: kind, lParam:
  // index.  Hides it in the active case (borings alike in every case);
  // marks the data modified.
  UM_HIDESHAPE = 0x412,
  // As UM_HIDESHAPE, but shows it.
  UM_SHOWSHAPE = 0x413,
  // Sender: workspace tree.  Receiver: main frame.  wParam: kind, lParam:
  // index.  Makes it take part in the active case; marks the data modified.
  UM_SETSHAPEACTIVE = 0x414,
  // As UM_SETSHAPEACTIVE, but takes it out of the active case.
  UM_SETSHAPEINACTIVE = 0x415,
  // Sender: case window on activation (wParam: its window number, lParam:
  // 1), shell after a new or closed case (0, 0).  Receiver: main
  // frame.  Updates the case pane, the trees and the input window; returns
  // 1 from a case window, 0 or -1 otherwise.
  UM_CASEACTIVATED = 0x416,
  // Sender: repeated-arc tree.  Receiver: main frame.  wParam: element
  // kind (0 centre range, 1 non-passing line, 3 passing line), lParam:
  // index.  Sets it in the active arc case; marks the data modified.
  UM_SETARCACTIVE = 0x417,
  // As UM_SETARCACTIVE, but unsets it.
  UM_SETARCINACTIVE = 0x418,
  // Sender: repeated-arc tree.  Receiver: main frame.  wParam: element
  // kind (0 centre range, 1 non-passing line, 3 passing line), lParam: the
  // centre range's way of entry.  Adds the element to the list and every arc
  // case; returns its index, -1 when refused.
  UM_ADDREPEATELEMENT = 0x419,
  // Sender: shell (new site, new repeated-arc case).  Receiver: main
  // frame.  wParam: 0 case tab, 1 repeated-arc tab of the workspace.
  UM_SETWORKSPACEMODE = 0x41a,
  // Sender: workspace tree.  Receiver: main frame.  wParam: kind, lParam:
  // index.  Deletes the shape after asking when cases use it; returns 1
  // when deleted.
  UM_DELETESHAPE = 0x41b,
  // Sender: slope dialog (input).  Receiver: main frame.  No parameters.
  // Deletes the editable shape's current point (none at the first);
  // returns -1.
  UM_DELETEEDITPOINT = 0x41c,
  // Sender: none here.  Receiver: main frame.  Returns the data-file
  // version in force.
  UM_GETFILEVERSION = 0x41d,
  // Sender: none here.  Receiver: main frame.  Returns the current
  // data-file version (412).
  UM_GETCURRENTVERSION = 0x41e,
  // Sender: input window.  Receiver: main frame.  wParam: kind, lParam:
  // index of the page now shown.  Selects it in the tree, makes it editable
  // and redraws.
  UM_INPUTTABCHANGED = 0x41f,
  // Sender: input window.  Receiver: main frame.  wParam: kind, lParam:
  // index.  Renames its workspace item to the editable shape's name.
  UM_SHAPERENAMED = 0x420,
  // Sender: shell (open, strata commands).  Receiver: main frame.  wParam:
  // kind (0-4), lParam: index.  Reloads that input page's grid.
  UM_RELOADGRID = 0x421,
  // Sender: shell (new site).  Receiver: main frame.  No parameters.  Shows
  // the borings in every case; marks the data modified.
  UM_SHOWBORINGS = 0x422,
  // Sender: none here: code of this program marks the data modified with
  // SetDataModified.  Receiver: main frame.  wParam: 0 clears the flag,
  // anything else sets it.
  UM_SETMODIFIED = 0x423,
  // Sender: input window, shell (open).  Receiver: main frame.  wParam: 0
  // off, 1 on (and redraws every view).
  UM_SETAUTOREDRAW = 0x424,
  // Sender: none here.  Receiver: main frame.  wParam:
  // std::vector<std::string>*, filled with the case names (the input
  // screen left out).  Returns their count.
  UM_GETCASENAMES = 0x434,
  // Sender: none here.  Receiver: main frame.  Returns the status bar.
  UM_GETSTATUSBAR = 0x435,
  // Sender: none here.  Receiver: section view.  No parameters.  Opens the
  // stratum property list, as the command "地層の設定" does.
  UM_STRATUMPROPLIST = 0x436,
  // Sender: none here.  Receiver: section view.  No parameters.  Drops the
  // cut construction project; the countermeasure mode goes back to idle.
  UM_DELETECUTPROJECT = 0x437,
  // As UM_DELETECUTPROJECT, for the fill project.
  UM_DELETEFILLPROJECT = 0x438,
  // Sender: print commands, the print path of the section view.  Receiver:
  // section view.  No parameters.  Writes the current report to a
  // word-processor file (says it is not available yet).
  UM_WORDOUTPUT = 0x43c,
  // Sender: none here.  Receiver: section view.  No parameters.  CAD
  // output of the section (says it is not available yet).
  UM_DXFOUTPUT = 0x43d,
  // Sender: none here.  Receiver: main frame.  No parameters.  Closes the
  // planning library's modeless dialogs.
  UM_CLOSEPLANDIALOGS = 0x43e,
  // Sender: none here.  Receiver: section view.  No parameters.  The
  // reference-standard dialog.
  UM_SELECTSTANDARD = 0x43f,
  // Sender: the impounded-water study on the specified slip surface
  // ("詳細情報", lParam 0: the countermeasure object's current level) and
  // the seepage dialog (lParam 1: its result case).  Receiver: section
  // view.  The result details of that case.
  UM_SAFETYRATEDIALOG = 0x440,
  // Sender: none here.  Receiver: section view.  No parameters.  The
  // repeated-arc print dialog of a countermeasure result (says it is not
  // available yet).
  UM_REPEATPRINTDIALOG = 0x442,
};

// The command that redraws all views when auto-redraw is on.
inline constexpr int ID_REDRAW_IF_AUTO = 1039;

// Anything that answers custom messages: the main frame, a section view.
class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  virtual LRESULT HandleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) = 0;
};

// Runs the target's handler at once and returns its result; 0 for no target.
LRESULT SendMessage(MessageTarget* target, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

// The main frame registers itself here while it exists (tests register a
// stand-in); senders that only know "the main window" use it.
void SetMainMessageTarget(MessageTarget* target);
MessageTarget* GetMainMessageTarget();
LRESULT SendToMainFrame(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace qv
