// The CAD insert dialog of the model-exchange library.
#include "modelexchange/ui/cad_insert_dlg.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/file_filter.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"
#include "lib/cad/ui/cad_view.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/modal_driver.h"
#include "lib/shell/prompts.h"
#include "modelexchange/exchange_state.h"

using namespace qv::mx;

namespace {

using qv::ToWx;

// "%g" keeps up to six significant digits and drops trailing zeros, so 2.50 shows as "2.5" and 100
// as "100".
std::string Num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The number in the edit; false when it holds none.
bool ReadNumber(const wxTextCtrl* edit, double* out) {
  // ToCDouble reads with a decimal point whatever the user's locale and fails on empty text or
  // trailing letters. *out is written on success only, so a caller's preset value survives a
  // failure.
  double v = 0;
  if (!edit->GetValue().ToCDouble(&v)) return false;
  *out = v;
  return true;
}

// One chooser shared by all dialogs, created empty on first use and replaced through
// SetFileChooser.
CCadInsertDlg::FileChooser& Chooser() {
  static CCadInsertDlg::FileChooser chooser;
  return chooser;
}

}  // namespace

// The order matters. BuildControls creates the windows that all later steps dereference,
// FillLayerBoxes and ShowFields then copy the logic's values into them, and UpdateControlStates
// greys the edits by the check boxes just set. logic_ is built on control_, which the class
// therefore declares before it.
CCadInsertDlg::CCadInsertDlg(wxWindow* parent, ExchangeState& state, const CadInsertOptions& options)
    : wxDialog(parent, wxID_ANY, ToWx("CAD から挿入")), state_(state), logic_(control_, options) {
  BuildControls();
  const int show[kRoleCount] = {options.showTerrain, options.showStrata, options.showWater, options.showSlip};
  // The boxes of a hidden role still exist, so other loops over the roles need no null test.
  // Layout() at the end places the controls again with these hidden.
  for (int r = 0; r < kRoleCount; ++r) {
    boxes_[r]->Show(show[r] != 0);
    labels_[r]->Show(show[r] != 0);
  }
  FillLayerBoxes();
  ShowFields();
  UpdateControlStates();
  Layout();
}

CCadInsertDlg::~CCadInsertDlg() = default;

// Each control is created with the dialog or one of its static boxes as parent. wxWidgets destroys
// children with their parent, so the member pointers are never deleted here.
void CCadInsertDlg::BuildControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The view gets the same control_ that logic_ was built on, which is why OpenDrawing can load
  // through the logic and then redraw the control.
  view_ = new CCadView(this, 1021, control_, wxSize(560, 260));
  top->Add(view_, 1, wxEXPAND | wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  preview_ = new wxPanel(this, 1028, wxDefaultPosition, wxSize(300, 220), wxBORDER_SUNKEN);
  // With this style the toolkit does not erase the background before a paint event, so
  // OnPaintPreview has to cover the whole panel. It goes with Refresh(false) in RefreshPreview.
  preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  preview_->Bind(wxEVT_PAINT, &CCadInsertDlg::OnPaintPreview, this);
  row->Add(preview_, 1, wxEXPAND | wxRIGHT, 6);

  auto* side = new wxBoxSizer(wxVERTICAL);
  auto* open = new wxButton(this, 1007, ToWx("ファイルを開く"));
  open->Bind(wxEVT_BUTTON, &CCadInsertDlg::OnOpen, this);
  side->Add(open, 0, wxBOTTOM, 6);
  auto* layers = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("レイヤー選択"));
  auto* lg = new wxFlexGridSizer(2, 4, 6);
  const char* captions[kRoleCount] = {"地形", "地層", "水位", "すべり面"};
  for (int r = 0; r < kRoleCount; ++r) {
    labels_[r] = new wxStaticText(layers->GetStaticBox(), 1016 + r, ToWx(captions[r]));
    boxes_[r] = new wxChoice(layers->GetStaticBox(), 1012 + r, wxDefaultPosition, wxSize(150, -1));
    // r is captured by value because the handler runs long after the loop has ended. The event
    // comes from user choices only. SetSelection sends none, so FillLayerBoxes and SelectLayer
    // store the layer themselves.
    boxes_[r]->Bind(wxEVT_CHOICE, [this, r](wxCommandEvent&) {
      logic_.layer[r] = boxes_[r]->GetStringSelection().utf8_string();
      RefreshPreview();
    });
    lg->Add(labels_[r], 0, wxALIGN_CENTER_VERTICAL);
    lg->Add(boxes_[r]);
  }
  layers->Add(lg, 0, wxALL, 4);
  side->Add(layers, 0, wxEXPAND | wxBOTTOM, 6);

  auto* corr = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("補正"));
  wxWindow* cb = corr->GetStaticBox();
  auto* cg = new wxFlexGridSizer(2, 4, 6);
  // Without wxTE_PROCESS_ENTER the edit sends no wxEVT_TEXT_ENTER and Enter would press the
  // default button, OK. The other three edits need the style for the same reason.
  scale_ = new wxTextCtrl(cb, 1025, "", wxDefaultPosition, wxSize(100, -1), wxTE_PROCESS_ENTER);
  cg->Add(new wxStaticText(cb, 1020, ToWx("倍率")), 0, wxALIGN_CENTER_VERTICAL);
  cg->Add(scale_);
  corr->Add(cg, 0, wxALL, 4);
  shift_ = new wxCheckBox(cb, 1029, ToWx("地形座標の最小値を指定"));
  corr->Add(shift_, 0, wxALL, 4);
  auto* sg = new wxFlexGridSizer(2, 4, 6);
  x0_ = new wxTextCtrl(cb, 1026, "", wxDefaultPosition, wxSize(100, -1), wxTE_PROCESS_ENTER);
  y0_ = new wxTextCtrl(cb, 1027, "", wxDefaultPosition, wxSize(100, -1), wxTE_PROCESS_ENTER);
  sg->Add(new wxStaticText(cb, 1023, "x"), 0, wxALIGN_CENTER_VERTICAL);
  sg->Add(x0_);
  sg->Add(new wxStaticText(cb, 1024, "y"), 0, wxALIGN_CENTER_VERTICAL);
  sg->Add(y0_);
  corr->Add(sg, 0, wxALL, 4);
  side->Add(corr, 0, wxEXPAND | wxBOTTOM, 6);

  auto* bot = new wxStaticBoxSizer(wxVERTICAL, this, "");
  wxWindow* bb = bot->GetStaticBox();
  autoBottom_ = new wxCheckBox(bb, 1031, ToWx("底面標高を自動設定"));
  bot->Add(autoBottom_, 0, wxALL, 4);
  auto* bg = new wxBoxSizer(wxHORIZONTAL);
  bottom_ = new wxTextCtrl(bb, 1030, "", wxDefaultPosition, wxSize(100, -1), wxTE_PROCESS_ENTER);
  bg->Add(new wxStaticText(bb, 1032, "yb"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  bg->Add(bottom_);
  bot->Add(bg, 0, wxALL, 4);
  side->Add(bot, 0, wxEXPAND);
  row->Add(side, 0);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(top);

  // OnOK does not skip the event, so wxDialog's own OK handling never closes the dialog and TryOK
  // can keep it open on a refused field. Cancel is left to wxDialog.
  Bind(wxEVT_BUTTON, &CCadInsertDlg::OnOK, this, wxID_OK);
  // Enter in an edit moves on to the next control; it never imports.
  for (wxTextCtrl* e : {scale_, x0_, y0_, bottom_})
    e->Bind(wxEVT_TEXT_ENTER, [e](wxCommandEvent&) { e->Navigate(); });
  // Skip() lets the native edit finish its own focus handling. ReadFields checks every field, not
  // just the one being left, and the preview is redrawn only when all of them pass.
  for (wxTextCtrl* e : {scale_, x0_, y0_})
    e->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
      ev.Skip();
      if (ReadFields()) RefreshPreview();
    });
  // The bottom has its own handler, which ignores unreadable text silently instead of warning as
  // ReadFields does.
  bottom_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
    ev.Skip();
    OnBottomEdited();
  });
  // UpdateControlStates must run first: it copies the check boxes into logic_, and RefreshPreview
  // decides by logic_.autoBottom whether to compute the bottom.
  for (wxCheckBox* c : {shift_, autoBottom_})
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      UpdateControlStates();
      RefreshPreview();
    });
}

// An installed driver runs instead of ShowModal, so the dialog is then not modal and TryOK has to
// test IsModal() before ending it.
int CCadInsertDlg::DoModal() {
  if (qv::ModalDriver<CCadInsertDlg>::IsSet()) return qv::ModalDriver<CCadInsertDlg>::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// ChangeValue and the check boxes' SetValue send no events, so filling the controls does not
// trigger the handlers bound in BuildControls. Greying has to be updated separately.
void CCadInsertDlg::ShowFields() {
  scale_->ChangeValue(Num(logic_.scale));
  x0_->ChangeValue(Num(logic_.x0));
  y0_->ChangeValue(Num(logic_.y0));
  bottom_->ChangeValue(Num(logic_.bottom));
  shift_->SetValue(logic_.shift != 0);
  autoBottom_->SetValue(logic_.autoBottom != 0);
}

// All or nothing: the numbers are parsed into locals and reach logic_ only after every check has
// passed. A refused field leaves the previous settings whole.
bool CCadInsertDlg::ReadFields() {
  double scale = logic_.scale;
  if (!ReadNumber(scale_, &scale) || !qv::mx::CadInsertLogic::CheckScale(scale).empty()) {
    // The wording is fetched by asking CheckScale about NaN, so text that is no number and a
    // number that is refused get the same message.
    qv::PromptWarning(qv::mx::CadInsertLogic::CheckScale(std::numeric_limits<double>::quiet_NaN()));
    return false;
  }
  double x0 = logic_.x0, y0 = logic_.y0, bottom = logic_.bottom;
  // numbers and names run in parallel, and the name in the warning tells which edit was refused.
  // Disabled edits are checked too, and isfinite keeps infinities and NaN out of the logic.
  const std::pair<wxTextCtrl*, double*> numbers[] = {{x0_, &x0}, {y0_, &y0}, {bottom_, &bottom}};
  const char* names[] = {"x", "y", "yb"};
  for (int i = 0; i < 3; ++i) {
    if (!ReadNumber(numbers[i].first, numbers[i].second) || !std::isfinite(*numbers[i].second)) {
      qv::PromptWarning(std::string(names[i]) + ": 数値を入力してください。");
      return false;
    }
  }
  logic_.scale = scale;
  logic_.x0 = x0;
  logic_.y0 = y0;
  logic_.bottom = bottom;
  logic_.shift = shift_->GetValue() ? 1 : 0;
  logic_.autoBottom = autoBottom_->GetValue() ? 1 : 0;
  return true;
}

// Takes the two flags straight from the check boxes, without validating the edits. x and y are
// editable only with the shift on. The bottom is editable only with the automatic one off, since
// RefreshPreview would overwrite a typed value.
void CCadInsertDlg::UpdateControlStates() {
  logic_.shift = shift_->GetValue() ? 1 : 0;
  logic_.autoBottom = autoBottom_->GetValue() ? 1 : 0;
  x0_->Enable(logic_.shift != 0);
  y0_->Enable(logic_.shift != 0);
  bottom_->Enable(logic_.autoBottom == 0);
}

// Every role falls back to "no layer", because names chosen earlier may not exist in a new
// drawing. Selecting entry 0 and storing kNoLayer agree as long as LayerChoices lists kNoLayer
// first.
void CCadInsertDlg::FillLayerBoxes() {
  for (int r = 0; r < kRoleCount; ++r) {
    boxes_[r]->Clear();
    for (const std::string& name : logic_.LayerChoices()) boxes_[r]->Append(ToWx(name));
    boxes_[r]->SetSelection(0);
    logic_.layer[r] = kNoLayer;
  }
}

// On an error the layer boxes and the preview are not touched. On success the boxes are refilled
// before the preview is refreshed, so that it is not drawn with the old layer choices.
bool CCadInsertDlg::OpenDrawing(const std::string& path) {
  const std::string error = logic_.OpenDrawing(path);
  if (!error.empty()) {
    qv::PromptError(error);
    return false;
  }
  control_.Redraw();
  FillLayerBoxes();
  RefreshPreview();
  // What the reader left out, and for a drawing this program wrote (a
  // drawing for paper) what the import needs, before anyone takes it for a
  // model.
  std::string warning = logic_.ReadNote();
  // Both notes go into one message box, parted by a blank line. When only one exists it stands
  // alone without the gap.
  if (!logic_.DrawingNotice().empty()) warning += (warning.empty() ? "" : "\n\n") + logic_.DrawingNotice();
  if (!warning.empty()) qv::PromptWarning(warning);
  return true;
}

// The search is case-sensitive, so "Water" does not find "WATER". On a miss neither the box nor
// the logic changes.
bool CCadInsertDlg::SelectLayer(LayerRole role, const std::string& name) {
  const int i = boxes_[role]->FindString(ToWx(name), true);
  if (i == wxNOT_FOUND) return false;
  boxes_[role]->SetSelection(i);
  logic_.layer[role] = name;
  RefreshPreview();
  return true;
}

// Refresh only queues a paint event, so the bottom computed after it is still in place when
// OnPaintPreview runs.
void CCadInsertDlg::RefreshPreview() {
  preview_->Refresh(false);
  if (logic_.autoBottom) {
    // The automatic bottom shows in its edit at once.
    logic_.ComputeAutoBottom();
    bottom_->ChangeValue(Num(logic_.bottom));
  }
}

// A wxPaintDC has to be created in every paint handler. The client size is read at each paint, so
// the picture follows the panel when the dialog is resized.
void CCadInsertDlg::OnPaintPreview(wxPaintEvent&) {
  wxPaintDC pdc(preview_);
  qv::WxDC dc(pdc);
  const wxSize size = preview_->GetClientSize();
  logic_.DrawPreview(dc, qv::Rect{0, 0, size.x, size.y});
}

// Passing an empty function brings the toolkit's file dialog back.
void CCadInsertDlg::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

void CCadInsertDlg::OnOpen(wxCommandEvent&) {
  // The toolkit matches patterns in one letter case; drawings from other
  // systems often carry upper-case extensions.
  const std::string filter =
      qv::ToolkitFilter(CadInsertLogic::FileFilter(logic_.options.extendedFilter != 0));
  std::string path;
  // This tests whether a function is installed; calling an empty std::function would throw. In
  // both branches a cancelled choice leaves path empty and nothing is opened.
  if (Chooser()) {
    path = Chooser()(filter);
  } else {
    wxFileDialog dlg(nullptr, ToWx("CADデータの読み込み"), "", "*.zvk", ToWx(filter),
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() == wxID_OK) path = dlg.GetPath().utf8_string();
  }
  if (!path.empty()) OpenDrawing(path);
}

// Stores and redraws only for a finite number that differs from the current one. With the bottom
// at 5, leaving the edit with "5" does nothing, while "4.5" is stored and shown.
void CCadInsertDlg::OnBottomEdited() {
  double v = logic_.bottom;
  if (!ReadNumber(bottom_, &v) || !std::isfinite(v) || v == logic_.bottom) return;
  logic_.bottom = v;
  RefreshPreview();
}

// ReadFields has just stored the bottom from its edit, so the automatic bottom is computed after
// it and wins. Import comes last because it works from the fields, bottom and extents set before
// it.
bool CCadInsertDlg::TryOK() {
  if (!ReadFields()) return false;
  if (logic_.autoBottom) logic_.ComputeAutoBottom();
  // The transform uses the extents of the drawing as the preview shows it.
  logic_.FindExtents();
  logic_.Import(state_);
  // EndModal may be called only while ShowModal is running. Under a driver the import is done and
  // the true result is the only sign of success.
  if (IsModal()) EndModal(wxID_OK);
  return true;
}

void CCadInsertDlg::OnOK(wxCommandEvent&) { TryOK(); }
