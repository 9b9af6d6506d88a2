#pragma once
// The stratum commands of the section view with the program's services:
// the context the view hands to qv::RunStratumRecognition and the other
// commands of input/strata_commands.h.  Message boxes, main-window
// messages, the data-modified flag and the dialogs are the real ones; tests
// put a handler in place of the message boxes.
//
// The view's handlers:
//   32838 地層の認識          qv::RunStratumRecognition(ctx)
//   (new case)               qv::OfferStratumRecognition(ctx)
//   33016 地層の認識を戻す    qv::UndoStratumRecognition(ctx)
//   33015 地層の座標編集      qv::EditStratumCoordinates(ctx)
//   32896 地層の設定... and UM_STRATUMPROPLIST, double-click
//                             qv::ShowStratumPropList(ctx)
//   32873 円弧不通過層の編集... qv::EditNotPassStrata(ctx)

#include <functional>

#include "input/strata_commands.h"

class CArcCase;
class CCase;
class ViewInf;
class wxWindow;

namespace qv {

// `view` is the section view (parent of the dialogs, redrawn after edits);
// `arcCase` the arc case of its document (the non-passing strata are set
// in it); `vi` its transform; `beforeCoordinateEdit` lets the view disarm
// its zoom.
StrataCommandContext MakeStrataCommandContext(wxWindow* view, CCase* kase, bool inputScreen,
                                              CArcCase* arcCase = nullptr, ViewInf* vi = nullptr,
                                              std::function<void()> beforeCoordinateEdit = {});

// Command 33001 "土質定数の設定": the geology reference dialog on the
// program's list; OK makes the edited records the list.  Returns qv::IDOK
// or qv::IDCANCEL.
int EditGeologyList(wxWindow* parent);

}  // namespace qv
