#pragma once
// CCadInsertDlg: "CAD から挿入".  The user opens a drawing in the CAD-drawing
// control, picks a layer for the terrain, the stratum lines, the water
// level and the slip surface, sets the scale, an optional shift and the
// bottom, and sees the result in the preview.  The steps are those of
// qv::mx::CadInsertLogic; OK imports into the exchange state.

#include <functional>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "lib/cad/h_zv5gen2.h"
#include "modelexchange/cad_insert.h"

class CCadView;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class CCadInsertDlg : public wxDialog {
 public:
  CCadInsertDlg(wxWindow* parent, qv::mx::ExchangeState& state, const qv::mx::CadInsertOptions& options);
  ~CCadInsertDlg() override;

  // Runs the dialog (or the test's driver): qv::IDOK or qv::IDCANCEL.
  int DoModal();

  // What "ファイルを開く" asks with: the open-file dialog, or a test's
  // stand-in, given the filter in the toolkit's syntax; the chosen path, or
  // "" for Cancel.
  using FileChooser = std::function<std::string(const std::string& filter)>;
  static void SetFileChooser(FileChooser chooser);

  // ---- what the controls do, callable by tests ----
  // Opens a drawing and fills the layer boxes; false (after the message)
  // when the control cannot read it.
  bool OpenDrawing(const std::string& path);
  // Chooses the layer of a role by name; false when the box has no such name.
  bool SelectLayer(qv::mx::LayerRole role, const std::string& name);
  // Reads the fields from the controls; false (after the message naming
  // the field) when one is refused.
  bool ReadFields();
  // OK: the fields, then the import; false when a field was refused.
  bool TryOK();
  wxPanel* Preview() const { return preview_; }
  wxTextCtrl* ScaleEdit() const { return scale_; }
  qv::mx::CadInsertLogic& Logic() { return logic_; }

 private:
  void BuildControls();
  void ShowFields();
  void UpdateControlStates();
  void FillLayerBoxes();
  void RefreshPreview();
  void OnPaintPreview(wxPaintEvent& e);
  void OnOpen(wxCommandEvent& e);
  void OnOK(wxCommandEvent& e);
  void OnBottomEdited();

  qv::mx::ExchangeState& state_;
  CH_Zv5Gen2 control_;
  qv::mx::CadInsertLogic logic_;
  CCadView* view_ = nullptr;
  wxPanel* preview_ = nullptr;
  wxChoice* boxes_[qv::mx::kRoleCount] = {};
  wxStaticText* labels_[qv::mx::kRoleCount] = {};
  wxTextCtrl* scale_ = nullptr;
  wxTextCtrl* x0_ = nullptr;
  wxTextCtrl* y0_ = nullptr;
  wxTextCtrl* bottom_ = nullptr;
  wxCheckBox* shift_ = nullptr;
  wxCheckBox* autoBottom_ = nullptr;
};
