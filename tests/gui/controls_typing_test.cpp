// Typing into number fields the way a user does: key presses through the
// window system (wxUIActionSimulator), one character at a time, into every
// kind of numeric edit (decimals, whole numbers, negatives, a range) and
// into the slope-frame load aid, whose fields are written back after every
// keystroke.  What is typed must be the number the field holds, and a
// refused character or value must say why.
#include <gtest/gtest.h>

#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "gui/gui_screenshot.h"
#include "gui/gui_typing.h"
#include "gui/load_form_fixture.h"
#include "input/input_host.h"
#include "input/waku_aid_logic.h"
#include "input/ui/input_overload_dlg.h"
#include "input/ui/input_overload_waku_dlg.h"
#include "lib/base/sentinel.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/grid_cells.h"
#include "lib/controls/input_notice.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

void Pump() { qvtest::PumpEvents(); }

void TypeKeys(CH_Edit& edit, const std::string& keys) { qvtest::TypeInto(edit.TextCtrl(), keys); }

void FinishWithTab(CH_Edit& edit) {
  edit.FinishInput();  // what leaving the field does
  Pump();
}

// A field whose dialog writes the value back after every change, as the
// load aid and the other recalculating dialogs do.
struct TypingFrame {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "typing", wxPoint(40, 40), wxSize(420, 200));
  CH_Edit* edit = new CH_Edit(frame, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
  int changes = 0;
  TypingFrame(int decimals, double lo, double hi) {
    frame->CreateStatusBar();
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(edit, 0, wxALL, 20);
    frame->SetSizer(s);
    edit->SetDecimals(decimals);
    edit->SetRange(lo, hi);
    edit->SetOnChange([this] {
      ++changes;
      edit->SetValue(edit->GetValue());
    });
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    Pump();
  }
  ~TypingFrame() {
    qv::HideInputNotice();
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
    Pump();
  }
};

TEST(ControlsTyping, EveryKindOfNumberFieldHoldsWhatWasTyped) {
  struct Row {
    const char* what;
    int decimals;
    double lo, hi;
    const char* keys;
    double value;  // after finishing the input
    const char* shown;
  };
  const Row rows[] = {
      {"three decimals", 3, 0.001, 9.999, "1.2", 1.2, "1.200"},
      {"three decimals again", 3, 0.001, 9.999, "3.7", 3.7, "3.700"},
      {"one decimal", 1, 0.1, 99.9, "24.5", 24.5, "24.5"},
      {"whole number", 0, 1, 1000, "150", 150, "150"},
      {"negative", 3, -999.999, 9999.999, "-12.25", -12.25, "-12.250"},
      {"leading point", 2, -10, 10, ".5", 0.5, "0.50"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TypingFrame f(r.decimals, r.lo, r.hi);
    TypeKeys(*f.edit, r.keys);
    EXPECT_EQ(f.edit->TextCtrl()->GetValue().utf8_string(), r.keys) << "as typed while typing";
    EXPECT_DOUBLE_EQ(f.edit->GetValue(), r.value);
    FinishWithTab(*f.edit);
    EXPECT_EQ(f.edit->GetText(), r.shown);
    EXPECT_GT(f.changes, 0);
  }
}

TEST(ControlsTyping, RefusedKeysAndValuesSayWhy) {
  struct Row {
    const char* what;
    int decimals;
    double lo, hi;
    const char* keys;
    const char* kept;    // the text the field keeps
    const char* notice;  // what the note under the field says
  };
  const Row rows[] = {
      {"a letter", 2, 0, 100, "1a", "1", "数値を入力してください。"},
      {"too many decimals", 1, 0, 100, "2.55", "2.5", "小数点以下は 1 桁までです。"},
      {"a point in a whole number", 0, 1, 1000, "7.", "7", "整数を入力してください。"},
      {"a minus where negatives are not allowed", 3, 0.001, 9.999, "-", "", "負の値は入力できません。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TypingFrame f(r.decimals, r.lo, r.hi);
    TypeKeys(*f.edit, r.keys);
    EXPECT_EQ(f.edit->TextCtrl()->GetValue().utf8_string(), r.kept);
    EXPECT_EQ(qv::ShownInputNotice(), r.notice);
    EXPECT_EQ(f.frame->GetStatusBar()->GetStatusText().utf8_string(), r.notice);
  }
  // Outside the range: the value is refused when the input is finished.
  TypingFrame f(3, 0.001, 9.999);
  TypeKeys(*f.edit, "12");
  FinishWithTab(*f.edit);
  EXPECT_EQ(f.edit->GetValue(), NO_VALUE);
  EXPECT_EQ(qv::ShownInputNotice(), "入力範囲は 0.001 ～ 9.999 です。");
  EXPECT_TRUE(
      qvtest::SaveClientPngWithPopup(f.frame, qv::ShownInputNoticeWindow(), "typing_refused_range.png"));
}

// Grid cells: letters typed into a number cell, and a value the dialog's
// check refuses, spring back with a note that says why; a paste names the
// first refused cell and how many more there were.
TEST(ControlsTyping, GridCellsSayWhyTheyRefuseText) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxSize(420, 260));
  frame->CreateStatusBar();
  wxTheApp->SetTopWindow(frame);
  auto* grid = new CSpreadSheet7(frame, wxID_ANY, 2, 4);
  grid->SetCellType(1, -1, qv::CellType::Number);
  grid->SetCellType(2, -1, qv::CellType::Number);
  SetColsDecPlaces(*grid, 1, 2, 2);
  grid->Events().validate = [](int col, int, const std::string& text) {
    return col == 2 && !text.empty() && text[0] == '-'
               ? std::string("粘着力 には 0 以上の値を入力してください。")
               : std::string();
  };
  frame->Show();
  Pump();
  struct Row {
    int col;
    const char* keys;
    const char* kept;
    const char* notice;
  } rows[] = {
      {1, "1.5\n", "1.50", ""},
      {1, "abc\n", "1.50", "数値を入力してください。"},
      {2, "-3\n", "", "粘着力 には 0 以上の値を入力してください。"},
      {2, "3\n", "3.00", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.keys);
    qv::HideInputNotice();
    grid->SetActiveCell(r.col, 1);
    qvtest::TypeInto(grid->GridWindow()->GetGridWindow(), r.keys);
    EXPECT_EQ(grid->GetText(r.col, 1), r.kept);
    EXPECT_EQ(qv::ShownInputNotice(), r.notice);
  }
  qv::HideInputNotice();
  grid->SetActiveCell(1, 2);
  grid->PasteText("x\t-1\n2\t-2\n");
  EXPECT_EQ(qv::ShownInputNotice(), "数値を入力してください。（ほか 2 か所も入力できませんでした）");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText().utf8_string(), qv::ShownInputNotice());
  EXPECT_EQ(grid->GetText(1, 3), "2.00");
  Pump();
  EXPECT_TRUE(qvtest::SaveClientPngWithPopup(frame, qv::ShownInputNoticeWindow(), "typing_grid_refused.png"));
  qv::HideInputNotice();
  wxTheApp->SetTopWindow(nullptr);
  frame->Destroy();
  Pump();
}

// The load aid, opened from the load form: ly, lx and γc typed key by key
// (the aid recalculates and writes every field back after each key), then
// "代入" writes the load that the typed frame gives.
TEST(ControlsTyping, FrameLoadAidTakesTheTypedDecimals) {
  qvtest::LoadFormOnSite f(wxPoint(20, 20));
  CSpOverLoad* load = f.load;

  CInputOverloadWakuDlg::Driver::Set([](CInputOverloadWakuDlg& dlg) {
    dlg.Move(60, 60);
    dlg.Show();
    Pump();
    struct Field {
      int id;
      const char* keys;
      double value;
    };
    const Field fields[] = {{CInputOverloadWakuDlg::kIdB, "200", 200},
                            {CInputOverloadWakuDlg::kIdH, "200", 200},
                            {CInputOverloadWakuDlg::kIdLy, "1.2", 1.2},
                            {CInputOverloadWakuDlg::kIdLx, "3.7", 3.7},
                            {CInputOverloadWakuDlg::kIdGammaC, "24.5", 24.5}};
    for (const Field& f : fields) {
      CH_Edit& e = dlg.Edit(f.id);
      SCOPED_TRACE(f.keys);
      e.SetValue(NO_VALUE);
      TypeKeys(e, f.keys);
      FinishWithTab(e);
      EXPECT_DOUBLE_EQ(e.GetValue(), f.value);
    }
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "frame_load_aid_typed.png"));
    dlg.OnAssign();
    dlg.Hide();
    return qv::IDOK;
  });
  wxCommandEvent click(wxEVT_BUTTON, CInputOverloadDlg::kIdFrameAid);
  click.SetEventObject(&f.form->FrameAidButton());
  f.form->FrameAidButton().GetEventHandler()->ProcessEvent(click);
  CInputOverloadWakuDlg::Driver::Set(nullptr);
  EXPECT_DOUBLE_EQ(load->m_dWakuLy, 1.2);
  EXPECT_DOUBLE_EQ(load->m_dWakuLx, 3.7);
  EXPECT_DOUBLE_EQ(load->m_dGammaC, 24.5);
  // The assigned load is the one these frame settings give.
  qv::WakuAidLogic check;
  check.SetData("地形1", load);
  check.Init(true);
  EXPECT_TRUE(isvalids(load->m_dLoad));
  EXPECT_DOUBLE_EQ(load->m_dLoad, check.PerSlice());
}

}  // namespace
