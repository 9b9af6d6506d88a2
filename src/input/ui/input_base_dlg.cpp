/*
 * Puts a name field over a coordinate grid and connects both to one qv::CoordGrid, which works
 * directly on the grid's core. Control flows both ways: edits and keys go to the logic, while the
 * logic reaches the controls through its showName, onEnable and commitEdit callbacks. The point
 * operations run inside Batch, so the grid is not redrawn for each changed cell. Those that act on
 * a selection or the clipboard commit the open cell edit first.
 */
#include "input/ui/input_base_dlg.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "lib/controls/h_label.h"
#include "lib/controls/spread_sheet.h"

namespace {

constexpr qv::Colour kGreyHeader = qv::Rgb(128, 128, 128);
// Height of the name row above the grid.
constexpr int kNameRowHeight = 35;

// The locker holds the clipboard open until return. The clipboard takes ownership of the data
// object, so it is not deleted here. False means the text did not get there, which CutPoints
// relies on.
bool SetClipboardText(const std::string& text) {
  wxClipboardLocker lock;
  if (!lock) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}

// Leaves text untouched when it returns false, be it that the clipboard could not be opened or
// that it holds no Unicode text.
bool GetClipboardText(std::string& text) {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  text = data.GetText().utf8_string();
  return true;
}

}  // namespace

CInputBaseDlg::CInputBaseDlg(wxWindow* parent, const qv::InputHost& host, int kind, int columns,
                             const std::string& nameLabel)
    : wxPanel(parent, wxID_ANY) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  label_ = new CH_Label(this, kIdNameLabel, nameLabel);
  name_ =
      new wxTextCtrl(this, kIdName, wxEmptyString, wxDefaultPosition, wxSize(160, -1), wxTE_PROCESS_ENTER);
  grid_ = new CSpreadSheet7(this, kIdGrid, columns, qv::kCoordMinRows);
  // The clipboard keys cut and paste points, not only cell texts.
  grid_->SetAutoClipboard(false);
  // The logic is built on the grid's core, so the grid must be created before it.
  logic_ = std::make_unique<qv::CoordGrid>(grid_->Core(), host, kind, columns, nameLabel);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(label_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(nameRow, 0, wxEXPAND | wxTOP | wxBOTTOM, (kNameRowHeight - name_->GetBestSize().y) / 2);
  top->Add(grid_, 1, wxEXPAND);
  SetSizer(top);

  grid_->SetColWidth(0, 4);
  grid_->SetColWidth(1, 11);
  grid_->SetColWidth(2, 11);
  // Columns 3 and 4 exist only in the wider layout; with columns = 2 just the widths of 0 to 2 are
  // set.
  if (columns > 2) {
    grid_->SetColWidth(3, 6);
    grid_->SetColWidth(4, 8);
  }

  // The counter keeps a name set by the logic from coming back to it as a user's edit through the
  // wxEVT_TEXT handler below.
  logic_->showName = [this](const std::string& s) {
    ++settingName_;
    name_->ChangeValue(wxString::FromUTF8(s));
    --settingName_;
  };
  logic_->onEnable = [this](bool en) { ApplyEnabled(en); };
  logic_->commitEdit = [this] { grid_->CommitEdit(); };
  // The handler already installed is kept and chained. The clipboard keys are tried first, and a
  // key they used arrives as 0 and is not passed on.
  auto logicKey = grid_->Events().keyDown;
  grid_->Events().keyDown = [this, logicKey](int& key, int shift) {
    OnKeyFromGrid(key, shift);
    if (key && logicKey) logicKey(key, shift);
  };
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!settingName_) logic_->NameEdited(name_->GetValue().utf8_string());
  });
  name_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    // The text control needs the focus event itself, so it is skipped before the name is
    // committed.
    e.Skip();
    logic_->CommitName();
  });
  name_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { logic_->CommitName(); });
  ApplyEnabled(false);
}

CInputBaseDlg::~CInputBaseDlg() = default;

// A colour set while input is off is only remembered; ApplyEnabled shows it at the next enabling.
void CInputBaseDlg::SetHeaderColour(qv::Colour c) {
  header_ = c;
  if (logic_->IsInputEnabled()) grid_->SetShadowColor(c);
}

void CInputBaseDlg::ApplyEnabled(bool enable) {
  name_->Enable(enable);
  grid_->Enable(enable);
  if (enable) {
    grid_->SetSelectBlockOptions(4);
    grid_->SetShadowColor(header_);
  } else {
    grid_->SetShadowColor(kGreyHeader);
  }
}

// Nested batches redraw once. The outermost call finds drawing on, switches it off and later on
// again; an inner one finds it off, so its outer is false and it leaves drawing off.
template <class F>
void CInputBaseDlg::Batch(F&& f) {
  const bool outer = grid_->GetReDraw();
  grid_->SetReDraw(false);
  f();
  if (outer) grid_->SetReDraw(true);
}

int CInputBaseDlg::AddPoint(const CDPoint& p) {
  int n = 0;
  Batch([&] { n = logic_->AddPoint(p); });
  return n;
}
void CInputBaseDlg::OnCellChanged(int col, int row) {
  Batch([&] { logic_->OnCellChanged(col, row); });
}
void CInputBaseDlg::ReloadGrid(int index) {
  Batch([&] { logic_->ReloadGrid(index); });
}
int CInputBaseDlg::InsertPointAt(int col, int row) {
  Batch([&] { logic_->InsertPointAt(col, row); });
  return 0;
}
int CInputBaseDlg::DeletePointAt(int col, int row) {
  Batch([&] { logic_->DeletePointAt(col, row); });
  return 0;
}
// The commit comes before the batch so that the logic does not work beside a half-typed cell.
int CInputBaseDlg::InsertSelectedPoints() {
  grid_->CommitEdit();
  Batch([&] { logic_->InsertSelectedPoints(); });
  return 0;
}
int CInputBaseDlg::DeleteSelectedPoints() {
  grid_->CommitEdit();
  Batch([&] { logic_->DeleteSelectedPoints(); });
  return 0;
}
void CInputBaseDlg::Relayout() {
  Batch([&] { logic_->Relayout(); });
}
void CInputBaseDlg::CorrectSelectedPoints() {
  grid_->CommitEdit();
  Batch([&] { logic_->CorrectSelectedPoints(); });
}
void CInputBaseDlg::InterpolateCell() {
  Batch([&] { logic_->InterpolateCell(); });
}

// Takes Ctrl+C, X and V, also with Shift held, but not with Alt. Setting key to 0 tells the caller
// that the key is used up; other keys leave unchanged.
void CInputBaseDlg::OnKeyFromGrid(int& key, int shift) {
  if (!(shift & qv::kCtrlMask) || (shift & qv::kAltMask)) return;
  switch (key) {
    case 'C': CopyPoints(); break;
    case 'X': CutPoints(); break;
    case 'V': PastePoints(); break;
    default: return;
  }
  key = 0;
}

void CInputBaseDlg::CopyPoints() {
  grid_->CommitEdit();
  SetClipboardText(logic_->CopyPoints());
}

void CInputBaseDlg::CutPoints() {
  grid_->CommitEdit();
  // Nothing is cut unless its text is safe on the clipboard.
  if (!SetClipboardText(logic_->CopyPoints())) return;
  Batch([&] { logic_->CutPoints(); });
}

void CInputBaseDlg::PastePoints() {
  grid_->CommitEdit();
  std::string text;
  if (!GetClipboardText(text)) return;
  Batch([&] { logic_->PastePoints(text); });
  grid_->Refresh();
}
