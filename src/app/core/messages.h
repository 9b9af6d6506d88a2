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

enum CustomMessage : unsigned {
  UM_NEWCASEFROMACTIVE = 0x40a,
  UM_CLEARREPEATRESULT = 0x40b,
  UM_ADJUSTDATASIZE = 0x40c,
  UM_REFRESHWORKSPACE = 0x40d,
  UM_ACTIVATECASE = 0x40e,
  UM_REDRAW_IF_AUTO = 0x40f,  // also the command ID_REDRAW_IF_AUTO (1039)
  UM_ADDPOINT = 0x410,
  UM_SETEDITSHAPE = 0x411,
  UM_HIDESHAPE = 0x412,
  UM_SHOWSHAPE = 0x413,
  UM_SETSHAPEACTIVE = 0x414,
  UM_SETSHAPEINACTIVE = 0x415,
  UM_CASEACTIVATED = 0x416,
  UM_SETARCACTIVE = 0x417,
  UM_SETARCINACTIVE = 0x418,
  UM_ADDREPEATELEMENT = 0x419,
  UM_SETWORKSPACEMODE = 0x41a,
  UM_DELETESHAPE = 0x41b,
  UM_DELETEEDITPOINT = 0x41c,
  UM_GETFILEVERSION = 0x41d,
  UM_GETCURRENTVERSION = 0x41e,
  UM_INPUTTABCHANGED = 0x41f,
  UM_SHAPERENAMED = 0x420,
  UM_RELOADGRID = 0x421,
  UM_SHOWBORINGS = 0x422,
  UM_SETMODIFIED = 0x423,
  UM_SETAUTOREDRAW = 0x424,
  UM_GETCASENAMES = 0x434,
  UM_GETSTATUSBAR = 0x435,
  UM_STRATUMPROPLIST = 0x436,
  UM_DELETECUTPROJECT = 0x437,
  UM_DELETEFILLPROJECT = 0x438,
  UM_WORDOUTPUT = 0x43c,
  UM_DXFOUTPUT = 0x43d,
  UM_CLOSEPLANDIALOGS = 0x43e,
  UM_SELECTSTANDARD = 0x43f,
  UM_SAFETYRATEDIALOG = 0x440,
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
