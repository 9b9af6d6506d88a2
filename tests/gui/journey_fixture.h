#pragma once
// The fixture of the GUI journeys: a site built from nothing the way a user
// builds it in the running program (shapes typed into the input window,
// strata recognised and their soils typed into the property list, a case
// with a centre range), and the repeated-arc search driven through its
// dialog.  Shared by the journeys over the published slopes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/dialogs/settings_dlgs.h"
#include "app/file_commands.h"
#include "app/input_install.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "app/strata_commands.h"
#include "calc/repeat_settings.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "cases_fixture.h"
#include "gui/gtk_log_capture.h"
#include "input/ui/input_base_dlg.h"
#include "input/ui/input_tiso_prop_list_dlg.h"
#include "input/ui/input_wnd.h"
#include "input/ui/iw_pages.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "verify/benchmark_file.h"

namespace qvtest {

namespace fs = std::filesystem;
using qv::verify::Problem;

constexpr int kBishop = 4;  // the calculation type of simplified Bishop

class Journey : public casetest::CasesTest {
 protected:
  void SetUp() override {
    qv::InstallInputWindow();
    CasesTest::SetUp();
    qv::InstallInputWindow();  // the fixture cleared the frame's hooks
    qv::SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0);
    // Yes to the calculations' questions and to setting the strata now.
    prompts_.answer = [this](qv::PromptKind k) {
      return k == qv::PromptKind::YesNoCancel ? answer_
             : k == qv::PromptKind::OkCancel  ? qv::IDOK
                                              : qv::IDYES;
    };
  }
  void TearDown() override {
    // No window of the journey made GTK complain on stderr.
    EXPECT_EQ(gtk_.Messages(), std::vector<std::string>{});
    qv::SetCalcModalHook(nullptr);
    CInputTisoPropListDlg::Driver::Set(nullptr);
    CSetSliceWidthDlg::Driver::Set(nullptr);
    CasesTest::TearDown();
    CMainFrame::SetInputWindowFactory(nullptr);
  }

  static void Pump() {
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  }
  void Command(wxEvtHandler* target, int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    target->ProcessEvent(e);
  }
  CInputBaseDlg& Page(int kind) { return *qv::GetInputWnd()->GetPage(kind)->GetInputDialog(); }

  // Types one cell of a shape's grid (1-based column and row) and leaves it.
  void Type(int kind, int col, int row, const std::string& text) {
    wxGrid& g = *Page(kind).Grid().GridWindow();
    g.SetGridCursor(row - 1, col - 1);
    g.EnableCellEditControl();
    ASSERT_TRUE(g.IsCellEditControlShown()) << kind << ": " << col << "," << row;
    wxGridCellEditorPtr editor(g.GetCellEditor(row - 1, col - 1));
    auto* edit = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
    ASSERT_NE(edit, nullptr);
    edit->SetValue(wxString::FromUTF8(text));
    Page(kind).Grid().CommitEdit();
  }
  static std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
  }
  // A new shape of the kind through the frame's command, its points typed.
  void EnterShape(int kind, int command, const std::vector<qv::Pt>& pts) {
    const int before = theConditionList->GetShapeSize(kind);
    Command(Frame(), command);
    ASSERT_EQ(theConditionList->GetShapeSize(kind), before + 1);
    ASSERT_EQ(theConditionList->GetEditableType(), kind);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      ASSERT_NO_FATAL_FAILURE(Type(kind, 1, static_cast<int>(i) + 1, Num(pts[i].x)));
      ASSERT_NO_FATAL_FAILURE(Type(kind, 2, static_cast<int>(i) + 1, Num(pts[i].y)));
    }
    const CShape* s = theConditionList->GetShape(kind, before);
    ASSERT_EQ(s->GetSize(), static_cast<int>(pts.size()));
    for (std::size_t i = 0; i < pts.size(); ++i) {
      EXPECT_DOUBLE_EQ(s->GetAt(static_cast<int>(i))->x, pts[i].x);
      EXPECT_DOUBLE_EQ(s->GetAt(static_cast<int>(i))->y, pts[i].y);
    }
  }

  // A point inside each layer: where the layer is thickest, half-way
  // between its effective top (never above a line over it) and the next
  // layer's top or the base.
  static std::vector<CDPoint> LayerProbes(const Problem& pb) {
    const auto& in = pb.input;
    std::vector<CDPoint> probes(in.layers.size());
    std::vector<double> best(in.layers.size(), -1);
    const double x0 = in.terrain.front().x, x1 = in.terrain.back().x;
    for (double x = x0 + 0.5; x < x1; x += 0.5) {
      std::vector<double> tops;
      double above = qv::engine::PolylineYClamped(in.terrain, x);
      tops.push_back(above);
      for (std::size_t i = 1; i < in.layers.size(); ++i) {
        above = std::max(in.base, std::min(above, qv::engine::PolylineYClamped(in.layers[i].top, x)));
        tops.push_back(above);
      }
      tops.push_back(in.base);
      for (std::size_t i = 0; i < in.layers.size(); ++i)
        if (tops[i] - tops[i + 1] > best[i]) {
          best[i] = tops[i] - tops[i + 1];
          probes[i] = CDPoint(x, (tops[i] + tops[i + 1]) / 2);
        }
    }
    return probes;
  }

  // The repeated-arc command on the case's view: the method chosen in the
  // dialog when asked, the search started; the least Fs the dialog shows
  // (the first row of its grid, sorted by Fs) or nullopt.
  std::optional<double> SearchThroughTheDialog(CCase* kase, bool chooseBishop, long* trials) {
    CChildFrame* w = WindowOf(kase);
    if (!w || !w->GetView()) {
      ADD_FAILURE() << "no window for the case";
      return std::nullopt;
    }
    std::optional<double> shown;
    int dialogs = 0;
    qv::SetCalcModalHook([&](wxDialog& d) -> int {
      if (otherDialogs_)
        if (const int answer = otherDialogs_(d)) return answer;
      if (auto* dlg = dynamic_cast<CCalcRepeatedArcDlg*>(&d)) {
        ++dialogs;
        if (chooseBishop) dlg->OnSelectFormula();
        dlg->OnStart();
        if (inSearch_) inSearch_(*dlg);
        CSpreadSheet7* grid = dlg->GetResultGrid();
        const std::string text = grid->GetText(5, 1);
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end != text.c_str()) shown = v;
        *trials = dlg->GetResultCount();
        return wxID_CANCEL;  // closing keeps the results with the arc case
      }
      // The formula selection: a radio list of the methods.
      for (wxWindow* child : d.GetChildren())
        if (auto* radio = dynamic_cast<wxRadioBox*>(child)) {
          const int n = static_cast<int>(radio->GetCount());
          for (int i = 0; i < n; ++i)
            if (radio->GetString(static_cast<unsigned>(i)).utf8_string().find("Bishop") != std::string::npos)
              radio->SetSelection(i);
          return wxID_OK;
        }
      ADD_FAILURE() << "unexpected dialog " << d.GetTitle().utf8_string();
      return wxID_CANCEL;
    });
    Command(w->GetView(), qv::ID_CALC_REPEATED_ARC);
    qv::SetCalcModalHook(nullptr);
    EXPECT_EQ(dialogs, 1) << (Messages().empty() ? std::string() : Messages().back());
    return shown;
  }

  GtkLogCapture gtk_;

  // What a journey does in the search dialog after the search, and how it
  // answers the dialogs opened from there (0: not one of its own).
  std::function<void(CCalcRepeatedArcDlg&)> inSearch_;
  std::function<int(wxDialog&)> otherDialogs_;

  CCase* FindCase(const std::string& name) {
    for (CChildFrame* w : Windows())
      if (w->GetDocument()->GetCase()->GetCaseName() == name) return w->GetDocument()->GetCase();
    return nullptr;
  }

  // The terrain and the stratum lines of the problem typed into the input
  // window, the model bottom put into the site (it has no input of its own),
  // the strata recognised from the input screen's view and each soil typed
  // into the row of the polygon that holds it.
  void TypeSiteAndStrata(const Problem& pb) {
    ASSERT_NE(qv::GetInputWnd(), nullptr);
    ASSERT_EQ(theConditionList->GetShapeSize(kKindTopograph), 0);
    ASSERT_NO_FATAL_FAILURE(EnterShape(kKindTopograph, qv::ID_NEW_TERRAIN, pb.input.terrain));
    for (std::size_t i = 1; i < pb.input.layers.size(); ++i)
      ASSERT_NO_FATAL_FAILURE(EnterShape(kKindStratumLine, qv::ID_NEW_STRATUM_LINE, pb.input.layers[i].top));
    theConditionList->m_dModelBottom = pb.input.base;

    CChildFrame* input = Windows().at(0);
    ASSERT_TRUE(input->GetDocument()->IsInputScreen());
    theConditionList->SetEditable(kKindTopograph, 0);
    const std::vector<CDPoint> probes = LayerProbes(pb);
    int lists = 0;
    CInputTisoPropListDlg::Driver::Set([&](CInputTisoPropListDlg& d) {
      ++lists;
      for (std::size_t i = 0; i < probes.size(); ++i) {
        const CSpStratum* s = theConditionList->GetPointedStratum(probes[i], 0);
        if (!s) {
          ADD_FAILURE() << "no polygon holds soil " << i;
          continue;
        }
        const int row = s->GetPropID() + 1;
        const auto& m = pb.input.materials[static_cast<std::size_t>(pb.input.layers[i].material)];
        using L = qv::TisoPropList;
        d.Grid().SetText(L::kColC, row, Num(m.c));
        d.Grid().SetText(L::kColPhi, row, Num(m.phiDeg));
        d.Grid().SetText(L::kColGammaT, row, Num(m.gammaT));
        d.Grid().SetText(L::kColGammaSat, row, Num(m.gammaSat));
      }
      d.TakeOK();
      return qv::IDOK;
    });
    Command(input->GetView(), qv::ID_STRATUM_RECOGNITION);
    CInputTisoPropListDlg::Driver::Set(nullptr);
    ASSERT_EQ(lists, 1) << (Messages().empty() ? std::string("no message") : Messages().back());
    auto* terrain = dynamic_cast<CSpTopograph*>(theConditionList->GetShape(kKindTopograph, 0));
    ASSERT_TRUE(terrain && terrain->GetPolyArray());
    EXPECT_EQ(terrain->GetPolyArray()->GetSize(), static_cast<int>(pb.input.layers.size()));
    // Each soil's values are in the record of the polygon holding it.
    for (std::size_t i = 0; i < probes.size(); ++i) {
      const CSpStratum* s = theConditionList->GetPointedStratum(probes[i], 0);
      ASSERT_NE(s, nullptr) << i;
      const CStratumProp* p = theConditionList->GetStratumProp(s->GetPropID());
      ASSERT_NE(p, nullptr) << i;
      const auto& m = pb.input.materials[static_cast<std::size_t>(pb.input.layers[i].material)];
      EXPECT_DOUBLE_EQ(p->GetValue(CStratumProp::kC), m.c) << i;
      EXPECT_DOUBLE_EQ(p->GetValue(CStratumProp::kPhi), m.phiDeg) << i;
    }
  }

  // A repeated-arc case named `name` with the problem's centre range (set
  // through the settings' field logic) and its slice width (through the
  // settings dialog on the case window's view).
  CCase* AddSearchCase(const Problem& pb, const std::string& name) {
    CCase* kase = AddCase(name, 0, 0, 0);
    if (!kase || Frame()->GetActiveCase() != kase) {
      ADD_FAILURE() << "the case is not made active";
      return nullptr;
    }
    const qv::LRESULT index = qv::SendToMainFrame(qv::UM_ADDREPEATELEMENT, CArcCase::kCentreRange, 0);
    CArcSetRadius* set = index >= 0 ? theRepeatList->GetArcSet(static_cast<int>(index)) : nullptr;
    if (!set) {
      ADD_FAILURE() << "no centre range";
      return nullptr;
    }
    EXPECT_EQ(set->m_nWay, 0);
    EXPECT_TRUE(WindowOf(kase)->GetDocument()->GetArcCase()->IsActive(CArcCase::kCentreRange,
                                                                      static_cast<int>(index)));
    qv::ArcSetFields f = qv::ReadArcSetFields(*set);
    f[0] = Num(pb.xc.from), f[1] = Num(pb.yc.from), f[2] = Num(pb.xc.to), f[3] = Num(pb.yc.to);
    f[4] = std::to_string(pb.xc.count - 1), f[5] = std::to_string(pb.yc.count - 1);  // divisions
    f[6] = Num(pb.r.from), f[7] = Num(pb.r.to), f[8] = std::to_string(pb.r.count);
    EXPECT_EQ(qv::WriteArcSetFields(f, set), "");
    EXPECT_EQ(set->CheckCondition(), CArcSet::kCheckOk);

    int widthDialogs = 0;
    CSetSliceWidthDlg::Driver::Set([&](CSetSliceWidthDlg& d) {
      ++widthDialogs;
      d.SetEnabled(true);
      char w[32];
      std::snprintf(w, sizeof w, "%g", pb.slicing.maxWidth);
      EXPECT_TRUE(d.Width().TypeText(w));
      return d.TakeOK() ? qv::IDOK : qv::IDCANCEL;
    });
    Command(WindowOf(kase)->GetView(), qv::ID_SLICE_WIDTH);
    CSetSliceWidthDlg::Driver::Set(nullptr);
    EXPECT_EQ(widthDialogs, 1);
    EXPECT_EQ(CSliceList::m_bEnRegDist, 1);
    EXPECT_DOUBLE_EQ(CSliceList::m_regDist, pb.slicing.maxWidth);
    return kase;
  }
};

}  // namespace qvtest
