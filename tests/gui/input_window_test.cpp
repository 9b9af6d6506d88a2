// The input-data window driven as the user drives it: typing into the
// terrain grid, pasting from the clipboard, deleting with the DEL key, and
// the tabs.  A picture of the window goes to input_window.png in the build
// folder for a person to look at.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "input/ui/input_base_dlg.h"
#include "input/ui/input_correct_point_dlg.h"
#include "input/ui/input_overload_dlg.h"
#include "input/ui/input_wnd.h"
#include "input/ui/iw_pages.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

// Takes the main frame's place as message target and keeps each message with its first parameter,
// in order of arrival. The second parameter is dropped and the answer is 0 for every message.
struct MessageLog : qv::MessageTarget {
  std::vector<std::pair<unsigned, long>> log;
  qv::LRESULT HandleMessage(unsigned msg, qv::WPARAM w, qv::LPARAM) override {
    log.emplace_back(msg, static_cast<long>(w));
    return 0;
  }
  int Count(unsigned msg) const {
    int n = 0;
    // The comparison counts as 0 or 1.
    for (const auto& m : log) n += m.first == msg;
    return n;
  }
};

// Runs the input window in a plain frame, without the main frame, on a site of its own. The global
// site pointer and message target are swapped for the fixture's members during a test.
struct InputWindowGui : ::testing::Test {
  // These two initialisers run when the fixture is constructed, before SetUp replaces the globals,
  // so they hold the values that TearDown puts back.
  CConditionList* savedSite = theConditionList;
  qv::MessageTarget* savedTarget = qv::GetMainMessageTarget();
  CConditionList site;
  MessageLog messages;
  wxFrame* frame = nullptr;
  CInputWnd* wnd = nullptr;

  void SetUp() override {
    theConditionList = &site;
    qv::SetMainMessageTarget(&messages);
    // One empty shape of each point kind, 0 to 3, so that the pages have something to edit; the
    // load, kind 4, gets a fixed name that the load form test reads back.
    for (int k = 0; k < 4; ++k) {
      CShape* s = site.CreateShape(k);
      s->SetName(site.GetNewName(k));
    }
    site.CreateShape(4)->SetName("荷重1");
    site.SetEditable(0, 0);
    SetDataModified(0);
    frame = new wxFrame(nullptr, wxID_ANY, "input", wxDefaultPosition, wxSize(480, 420));
    wnd = qv::CreateInputWnd(frame);
    frame->Show();
    wnd->EnableInput(true);
    wnd->SelectShape(0, 0);
    Pump();
  }
  void TearDown() override {
    // Destroy() may put off deleting a top-level window, so events are pumped while the test's
    // site and message log are still installed. Restoring the globals first would let the closing
    // window reach the wrong site.
    frame->Destroy();
    Pump();
    theConditionList = savedSite;
    qv::SetMainMessageTarget(savedTarget);
    SetDataModified(0);
  }
  static void Pump() {
    // Several rounds, because handling one event can queue others. The argument true keeps a
    // nested call from being reported as an error.
    for (int i = 0; i < 10; ++i) wxTheApp->Yield(true);
  }
  CInputBaseDlg& Dlg(int kind) { return *wnd->GetPage(kind)->GetInputDialog(); }
  wxGrid& G(int kind = 0) { return *Dlg(kind).Grid().GridWindow(); }
  // Types into the terrain grid, with column and row counted from 1 and the column first, while
  // wxGrid counts from 0 with the row first: Type(2, 3, ...) goes to SetGridCursor(2, 1). A failed
  // ASSERT leaves only this function, not the test that called it.
  void Type(int col, int row, const std::string& text) {
    G().SetGridCursor(row - 1, col - 1);
    G().EnableCellEditControl();
    ASSERT_TRUE(G().IsCellEditControlShown()) << col << "," << row;
    wxGridCellEditorPtr editor(G().GetCellEditor(row - 1, col - 1));
    auto* edit = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
    ASSERT_NE(edit, nullptr);
    edit->SetValue(wxString::FromUTF8(text));
    Dlg(0).Grid().CommitEdit();
  }
  // The event is built by hand and handled before the call returns, so the grid needs no keyboard
  // focus.
  void Key(int wxKey) {
    wxKeyEvent k(wxEVT_KEY_DOWN);
    k.m_keyCode = wxKey;
    k.SetEventObject(&G());
    G().GetEventHandler()->ProcessEvent(k);
  }
  // Reads the points from the site rather than from the grid, so a comparison shows what was
  // really stored.
  std::vector<std::pair<double, double>> Terrain() const {
    std::vector<std::pair<double, double>> v;
    for (const CDPoint& p : site.GetShape(0, 0)->Points()) v.emplace_back(p.x, p.y);
    return v;
  }
  void Screenshot(const std::string& name) {
    // Outstanding events and repaints are finished first, or the picture could show an older
    // state.
    Pump();
    frame->Update();
    EXPECT_TRUE(qvtest::SaveClientPng(frame, std::string(QV_BINARY_DIR) + "/" + name));
  }
};

TEST_F(InputWindowGui, TypedPastedAndDeletedPointsAreExactlyTheTerrain) {
  const double pts[5][2] = {{0, 10}, {10, 10}, {20, 5}, {30, 0}, {40, 0}};
  // Each pass fills the row after the last point, x before y, so the terrain grows by one point
  // per pass.
  for (int i = 0; i < 5; ++i) {
    Type(1, i + 1, std::to_string(pts[i][0]));
    Type(2, i + 1, std::to_string(pts[i][1]));
  }
  ASSERT_EQ(site.GetShape(0, 0)->GetSize(), 5);
  EXPECT_EQ(theDataModified, 1);

  {
    // The locker keeps the clipboard open until the block ends, so it is closed again before the
    // paste command runs. The clipboard takes ownership of the data object.
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    wxTheClipboard->SetData(new wxTextDataObject("50\t-1\n60\t-2\n70\t-3\n"));
  }
  G().SetGridCursor(5, 0);  // the append row
  wnd->OnPastePoints();
  // The log has not been cleared since SetUp, so this covers the typing too: two messages in all,
  // however many cells were typed and although three points were pasted.
  EXPECT_EQ(messages.Count(qv::UM_SETAUTOREDRAW), 2);

  SetDataModified(0);
  G().SetGridCursor(2, 0);  // the third point
  Key(WXK_DELETE);
  // Five typed and three pasted points less the deleted (20, 5) leave seven.
  EXPECT_EQ(Terrain(), (std::vector<std::pair<double, double>>{
                           {0, 10}, {10, 10}, {30, 0}, {40, 0}, {50, -1}, {60, -2}, {70, -3}}));
  EXPECT_EQ(theDataModified, 1);
  EXPECT_EQ(G().GetCellValue(2, 0), "30.000");  // the grid shows the terrain
  // With seven points, row index 7 is the empty append row.
  EXPECT_EQ(G().GetCellValue(7, 0), "");
  EXPECT_EQ(Dlg(0).NameEdit().GetValue().utf8_string(), site.GetShape(0, 0)->GetName());
  Screenshot("input_window.png");
}

TEST_F(InputWindowGui, TabsFollowShapesAndTellTheFrame) {
  auto* face = dynamic_cast<CSpSlideFace*>(site.GetShape(3, 0));
  for (const CDPoint& p : {CDPoint(0, 10), CDPoint(10, 4), CDPoint(20, 2), CDPoint(30, 8)}) face->Add(p);
  face->SetStyle(1, 1);
  face->SetStrengthType(0, 2);
  site.SetEditable(3, 0);
  wnd->SelectShape(3, 0);
  EXPECT_EQ(wnd->GetTabWnd()->GetSelection(), 2);  // slip surface: third tab
  // Column and row count from 1 here, so row 3 is the point (20, 2).
  EXPECT_EQ(Dlg(3).Grid().GetText(3, 3), "円弧");  // the arc's middle point
  Screenshot("input_window_slip.png");
  EXPECT_EQ(wnd->GetTabWnd()->GetPageText(2).utf8_string(), " すべり面 ");
  EXPECT_EQ(Dlg(3).Grid().GetMaxCols(), 4);
  wnd->SelectShape(5, 0);  // borings: nothing changes
  EXPECT_EQ(wnd->GetTabWnd()->GetSelection(), 2);

  messages.log.clear();
  // SetSelection() sends the page change events, as a click on the tab does. Tab index 3 holds
  // kind 2, and the message below carries the kind, not the tab index.
  wnd->GetTabWnd()->SetSelection(3);  // the user picks the water-level tab
  Pump();
  EXPECT_EQ(site.GetEditableType(), 2);
  ASSERT_EQ(messages.Count(qv::UM_INPUTTABCHANGED), 1);
  EXPECT_EQ(messages.log.back(), (std::pair<unsigned, long>{qv::UM_INPUTTABCHANGED, 2}));
  // The load page has no point commands.
  wnd->GetTabWnd()->SetSelection(4);
  Pump();
  EXPECT_EQ(wnd->GetActivePage()->GetInputDialog(), nullptr);
  // Nothing is checked afterwards: the test passes if the call returns although the page has no
  // point dialog.
  wnd->OnInsertPoint();
}

TEST_F(InputWindowGui, ACellStillBeingEditedIsAppliedOnceOnATabChange) {
  Type(1, 1, "1");
  Type(2, 1, "2");
  // Opens the x of the point just typed again, so the site still holds 1 while the editor shows 8.
  G().SetGridCursor(0, 0);
  G().EnableCellEditControl();
  wxGridCellEditorPtr editor(G().GetCellEditor(0, 0));
  auto* edit = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
  ASSERT_NE(edit, nullptr);
  edit->SetValue("8");
  messages.log.clear();
  wnd->GetTabWnd()->SetSelection(1);  // still editing: the user picks another tab
  Pump();
  EXPECT_EQ(site.GetShape(0, 0)->GetAt(0)->x, 8);
  // The log was cleared just before the tab change, so a single redraw message shows that closing
  // the editor did not apply the value a second time.
  EXPECT_EQ(messages.Count(qv::UM_REDRAW_IF_AUTO), 1);
  EXPECT_EQ(site.GetEditableType(), 1);
}

TEST_F(InputWindowGui, ACellStillBeingEditedGoesToItsShapeWhenAnotherIsSelected) {
  Type(1, 1, "1");
  Type(2, 1, "2");
  CShape* other = site.CreateShape(0);
  other->SetName("地形B");
  other->Add({0, 5});
  other->Add({10, 5});
  G().SetGridCursor(0, 1);
  G().EnableCellEditControl();
  wxGridCellEditorPtr editor(G().GetCellEditor(0, 1));
  auto* edit = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
  ASSERT_NE(edit, nullptr);
  edit->SetValue("7");
  // Still editing, the user picks the other terrain (in the section view or
  // the workspace): the frame makes it editable and turns the window to it
  // before the grid's editor closes.
  site.SetEditable(0, 1);
  wnd->SelectShape(0, 1);
  // The editor closes only now, with the window already on the second terrain. The 7 must still go
  // to the first one, where the typing began; applied to the current shape it would overwrite the
  // 5 checked below.
  Dlg(0).Grid().CommitEdit();
  Pump();
  EXPECT_EQ(site.GetShape(0, 0)->GetAt(0)->y, 7);
  EXPECT_EQ(other->GetAt(0)->y, 5);
  EXPECT_EQ(other->GetSize(), 2);
  EXPECT_EQ(G().GetCellValue(0, 1), "5.000");  // the grid shows the other terrain
}

TEST_F(InputWindowGui, PagesOfACalculationCaseAreGreyed) {
  // The host's hook tells the window which kind of case is active. EnableInput(true) is called
  // after each change of the hook, so the greyed pages come from the case and not from the
  // argument.
  wnd->Host().activeCase = [] { return qv::ActiveCaseState::NormalCase; };
  wnd->EnableInput(true);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(Dlg(k).Grid().IsEnabled()) << k;
    EXPECT_FALSE(Dlg(k).NameEdit().IsEnabled()) << k;
  }
  wnd->Host().activeCase = nullptr;
  wnd->EnableInput(true);
  EXPECT_TRUE(Dlg(0).Grid().IsEnabled());
}

}  // namespace

namespace {

TEST(InputDialogsGui, ShiftDialogReadsOnlyTheOfferedAxis) {
  CInputCorrectPointDlg dlg(nullptr);
  dlg.EnableAxes(true, false);
  EXPECT_TRUE(dlg.EditX().IsInputEnabled());
  EXPECT_FALSE(dlg.EditY().IsInputEnabled());
  EXPECT_TRUE(dlg.EditX().TypeText("1.5"));
  dlg.EditX().FinishInput();
  EXPECT_DOUBLE_EQ(dlg.GetDX(), 1.5);
  // The axis that was not offered reports a shift of 0.
  EXPECT_DOUBLE_EQ(dlg.GetDY(), 0.0);
  EXPECT_TRUE(dlg.EditX().TypeText(""));  // emptied: no shift
  EXPECT_DOUBLE_EQ(dlg.GetDX(), 0.0);
  dlg.Destroy();
}

TEST_F(InputWindowGui, LoadFormShowsTheLoadAndItsUnit) {
  auto* l = dynamic_cast<CSpOverLoad*>(site.GetShape(4, 0));
  // The fields are set before the shape is selected, so the form has them to show when it turns to
  // this load.
  l->m_dXStart = 2;
  l->m_dXEnd = 8;
  l->m_dLoad = 10;
  site.SetEditable(4, 0);
  wnd->SelectShape(4, 0);
  auto* page = dynamic_cast<CIwOverloadWnd*>(wnd->GetPage(4));
  ASSERT_NE(page, nullptr);
  CInputOverloadDlg& form = *page->GetForm();
  EXPECT_EQ(form.XFrom().GetValue(), 2);
  EXPECT_EQ(form.NameEdit().GetValue().utf8_string(), "荷重1");
  EXPECT_TRUE(form.XFrom().IsInputEnabled());
  Screenshot("input_window_load.png");
  wnd->SetUnitLabels(false);
  EXPECT_EQ(form.UnitLabel().GetCaption(), "(tf/m{^2})");
  wnd->SetUnitLabels(true);
  EXPECT_EQ(form.UnitLabel().GetCaption(), "(kN/m{^2})");
  SetDataModified(0);
  // Nothing leaves the field or commits it here: the typed text reaches the load at once and marks
  // the data as modified.
  form.XTo().TypeText("9");
  EXPECT_EQ(l->m_dXEnd, 9);
  EXPECT_EQ(theDataModified, 1);
}

TEST_F(InputWindowGui, EnterInTheLoadFormGoesOnToTheNextField) {
  site.SetEditable(4, 0);
  wnd->SelectShape(4, 0);
  auto* page = dynamic_cast<CIwOverloadWnd*>(wnd->GetPage(4));
  ASSERT_NE(page, nullptr);
  CInputOverloadDlg& form = *page->GetForm();
  // Sends the key as wxEVT_CHAR_HOOK, the event wxWidgets raises before ordinary key handling and
  // passes up through the parents, so the form can act on it. The window must really get the focus
  // first, since the test follows where the focus goes.
  auto enterIn = [&](wxWindow* w, int key) {
    w->SetFocus();
    Pump();
    ASSERT_EQ(wxWindow::FindFocus(), w);
    wxKeyEvent k(wxEVT_CHAR_HOOK);
    k.m_keyCode = key;
    k.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(k);
    Pump();
  };
  // A new name is taken when Enter leaves its field.
  form.NameEdit().SetValue(wxString::FromUTF8("盛土荷重"));
  enterIn(&form.NameEdit(), WXK_RETURN);
  EXPECT_EQ(wxWindow::FindFocus(), form.XFrom().TextCtrl());
  EXPECT_EQ(site.GetShape(4, 0)->GetName(), "盛土荷重");
  // The keypad's Enter has its own key code, so it is tried separately from the main one.
  enterIn(form.XFrom().TextCtrl(), WXK_NUMPAD_ENTER);
  EXPECT_EQ(wxWindow::FindFocus(), form.XTo().TextCtrl());
  // ESC stays in the form: the field keeps the focus.
  enterIn(form.XTo().TextCtrl(), WXK_ESCAPE);
  EXPECT_EQ(wxWindow::FindFocus(), form.XTo().TextCtrl());
}

}  // namespace
