// The numeric edit and the label control, and a picture of the three
// controls together (controls_render.png in the build folder) for a person
// to look at.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "lib/controls/grid_cells.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/controls/spread_sheet.h"

namespace {

// Drives one numeric edit through typing, finishing, emptying and program writes, counting the
// OnChange calls along the way. The steps build on each other: the accepted 12.5 from the start is
// the value that the out-of-range check later falls back to.
TEST(ControlsEdit, EmptyReadsNoValueAndOnlyNumbersGoIn) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "edit");
  auto* edit = new CH_Edit(frame);
  edit->SetDecimals(3);
  edit->SetRange(-999.999, 9999.999);
  int changes = 0;
  edit->SetOnChange([&] { ++changes; });
  EXPECT_EQ(edit->GetValue(), NO_VALUE);
  // Typing through the text control itself: letters spring back.
  edit->TextCtrl()->SetValue("12.5");
  edit->TextCtrl()->SetValue("12.5x");
  EXPECT_EQ(edit->TextCtrl()->GetValue(), "12.5");
  EXPECT_DOUBLE_EQ(edit->GetValue(), 12.5);
  EXPECT_EQ(changes, 1);
  edit->FinishInput();
  EXPECT_EQ(edit->TextCtrl()->GetValue(), "12.500");
  EXPECT_EQ(changes, 1);  // same value, no second event
  // Out of range on finishing: the accepted value returns, and the
  // dialog hears that the value went back.
  EXPECT_TRUE(edit->TypeText("10000"));
  // 10000 lies above the 9999.999 limit, yet TypeText takes it; the range only counts when the
  // input is finished.
  edit->FinishInput();
  EXPECT_DOUBLE_EQ(edit->GetValue(), 12.5);
  // The count runs 1 for typing 12.5, 2 for 10000 and 3 for the return to 12.5.
  EXPECT_EQ(changes, 3);
  // Emptied: the sentinel.
  edit->TextCtrl()->SetValue("");
  EXPECT_EQ(edit->GetValue(), NO_VALUE);
  // Program values raise no event; the sentinel empties the field.
  changes = 0;
  edit->SetValue(1.0);
  EXPECT_EQ(edit->GetText(), "1.000");
  edit->SetValue(NO_VALUE);
  EXPECT_EQ(edit->TextCtrl()->GetValue(), "");
  // Text that is no number is refused through the return value, and the refusal raises no change
  // event either.
  EXPECT_FALSE(edit->SetText("abc"));
  EXPECT_EQ(changes, 0);
  edit->EnableInput(false);
  EXPECT_FALSE(edit->IsInputEnabled());
  // Destroying the frame also destroys its child controls, so the raw pointers need no delete.
  frame->Destroy();
}

TEST(ControlsLabel, CaptionRunsAndSize) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "label");
  auto* plain = new CH_Label(frame, wxID_ANY, "(kN/m2)");
  auto* marked = new CH_Label(frame, wxID_ANY, "(kN/m{^2})");
  // The braces and the caret are markup, not text: the caption splits into three runs, and only
  // the "2" between them is raised.
  EXPECT_EQ(marked->Runs(),
            (std::vector<qv::MarkupRun>{
                {"(kN/m", qv::RunKind::Normal}, {"2", qv::RunKind::Super}, {")", qv::RunKind::Normal}}));
  // The superscript is drawn smaller: the marked caption is narrower.
  EXPECT_LT(marked->GetBestSize().x, plain->GetBestSize().x);
  // A new caption is parsed again, so the runs must follow it.
  marked->SetCaption("(tf/m{^2})");
  EXPECT_EQ(marked->Runs().at(0).text, "(tf/m");
  frame->Destroy();
}

TEST(ControlsRender, GridEditAndLabelPicture) {
  // Registers the PNG handler, without which SaveFile at the end would fail.
  wxInitAllImageHandlers();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(560, 330));
  auto* panel = new wxPanel(frame);
  auto* grid = new CSpreadSheet7(panel, wxID_ANY, 4, 6);
  const char* heads[] = {"X座標 (m)", "Y座標 (m)", "形状", "強度"};
  // Row 0 holds the column headings; columns count from 1, hence heads[c - 1].
  for (int c = 1; c <= 4; ++c) SetText(*grid, c, 0, std::string(heads[c - 1]));
  SetColsDecPlaces(*grid, 1, 2, 3);
  // Row -1 sets the type for the whole column.
  grid->SetCellType(3, -1, qv::CellType::Button);
  grid->SetCellType(4, -1, qv::CellType::Button);
  grid->SetShadowColor(qv::Rgb(65, 180, 0));
  // NO_VALUE in the last pair leaves the Y cell of row 4 empty.
  const double pts[][2] = {{0, 10}, {12.5, 10}, {25.25, 17.125}, {40, NO_VALUE}};
  for (int r = 1; r <= 4; ++r) {
    SetText(*grid, 1, r, pts[r - 1][0], 3);
    SetText(*grid, 2, r, pts[r - 1][1], 3);
    SetText(*grid, 3, r, std::string(r == 3 ? "円弧" : "直線"));
    grid->SetForeColor(3, r, r == 3 ? qv::Rgb(255, 0, 0) : qv::Rgb(0, 0, 255));
    SetText(*grid, 4, r, std::string("逆算"));
    grid->SetForeColor(4, r, qv::Rgb(0, 0, 128));
  }
  // Must come after the loop, which has already written a blue "直線" into this cell; the grey,
  // locked look replaces it.
  SetText(*grid, 3, 4, std::string("円弧"));
  grid->SetForeColor(3, 4, qv::Rgb(128, 128, 128));
  SetLock(*grid, 3, 4, true);
  SetBackColor(*grid, 2, 2, qv::Rgb(255, 255, 200));
  grid->SetActiveCell(1, 2);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* caption = new CH_Label(panel, wxID_ANY, "分布荷重 q");
  auto* edit = new CH_Edit(panel, wxID_ANY, wxDefaultPosition, wxSize(110, -1));
  edit->SetDecimals(2);
  edit->SetValue(12.5);
  auto* unit = new CH_Label(panel, wxID_ANY, "(kN/m{^2})");
  auto* sub = new CH_Label(panel, wxID_ANY, "γ{_max} = 18.0 (kN/m{^3})");
  sub->SetForeColor(qv::Rgb(0, 0, 160));
  row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->Add(sub, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 24);
  auto* col = new wxBoxSizer(wxVERTICAL);
  col->Add(grid, 1, wxEXPAND | wxALL, 4);
  col->Add(row, 0, wxALL, 4);
  panel->SetSizer(col);
  frame->Show();
  frame->Layout();
  // The picture is read from the screen, so the window must really be mapped and painted first: 20
  // rounds of event handling with 20 ms pauses give it at least 400 ms.
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(20);
  }
  frame->Update();
  wxRect r = panel->GetScreenRect();
  wxBitmap bmp(r.width, r.height);
  {
    // The inner scope ends the memory DC and so releases the bitmap before it is converted to an
    // image.
    wxMemoryDC mem(bmp);
    wxScreenDC screen;
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
  }
  std::string path = std::string(QV_BINARY_DIR) + "/controls_render.png";
  // Checks only that the file was written; a badly drawn control does not fail this test.
  EXPECT_TRUE(bmp.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG));
  frame->Destroy();
}

}  // namespace
