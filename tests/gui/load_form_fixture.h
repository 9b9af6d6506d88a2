#pragma once
// The load form on a frame over a site of its own, for the tests of the load
// aid opened from the form: a terrain "地形1" (0,0)-(10,0)-(20,10) and one
// overload "荷重1" with its first two fields given (10, 20).  While the
// fixture lives the site is the application's and SI units are on.

#include <utility>

#include <wx/frame.h>

#include "lib/shell/globals.h"
#include "gui/gui_typing.h"
#include "input/input_host.h"
#include "input/ui/input_overload_dlg.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qvtest {

struct LoadFormOnSite {
  CConditionList site;
  CConditionList* savedSite = theConditionList;
  int savedSi = CUnitFilter::EnableSIUnit(1);
  int modified = 0;  // calls of the host's setModified
  qv::InputHost host;
  CSpOverLoad* load = nullptr;
  wxFrame* frame = nullptr;
  CInputOverloadDlg* form = nullptr;

  explicit LoadFormOnSite(const wxPoint& at = wxDefaultPosition) {
    theConditionList = &site;
    CShape* t = site.CreateShape(kKindTopograph);
    t->SetName("地形1");
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {20.0, 10.0}}) t->Add(CDPoint(x, y));
    site.SetEditable(kKindTopograph, 0);
    site.CreateShape(kKindOverLoad)->SetName("荷重1");
    site.SetEditable(kKindOverLoad, 0);
    load = static_cast<CSpOverLoad*>(site.GetShape(kKindOverLoad, 0));
    host.site = [this] { return &site; };
    host.setModified = [this] { ++modified; };
    frame = new wxFrame(nullptr, wxID_ANY, "load", at, wxSize(420, 260));
    form = new CInputOverloadDlg(frame, host);
    frame->Show();
    form->Logic().ReloadGrid(0);
    form->EnableFields(true);
    form->Logic().FieldEdited(0, 10);
    form->Logic().FieldEdited(1, 20);
    PumpEvents();
  }
  LoadFormOnSite(const LoadFormOnSite&) = delete;
  LoadFormOnSite& operator=(const LoadFormOnSite&) = delete;
  ~LoadFormOnSite() {
    frame->Destroy();
    PumpEvents();
    CUnitFilter::EnableSIUnit(savedSi);
    theConditionList = savedSite;
  }
};

}  // namespace qvtest
