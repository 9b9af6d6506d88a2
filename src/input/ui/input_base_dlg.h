#pragma once
// CInputBaseDlg: the grid dialog of a point page of the input-data window,
// a name field over a coordinate grid.  What a cell, a row command or the
// clipboard does to the site's editable shape is qv::CoordGrid's; this
// window adds the controls, the keys and the system clipboard.

#include <memory>
#include <string>

#include <wx/panel.h>

#include "input/grid_coord.h"
#include "lib/base/dc_types.h"

class CH_Label;
class CSpreadSheet7;
class wxTextCtrl;

class CInputBaseDlg : public wxPanel {
 public:
  // Control ids of the name edit, the name label and the grid.
  static constexpr int kIdName = 1110;
  static constexpr int kIdNameLabel = 1259;
  static constexpr int kIdGrid = 1413;

  CInputBaseDlg(wxWindow* parent, const qv::InputHost& host, int kind, int columns,
                const std::string& nameLabel);
  ~CInputBaseDlg() override;

  qv::CoordGrid& Logic() { return *logic_; }
  CSpreadSheet7& Grid() { return *grid_; }
  wxTextCtrl& NameEdit() { return *name_; }
  CH_Label& NameLabel() { return *label_; }

  // Header colour while the grid accepts input (grey while it does not).
  void SetHeaderColour(qv::Colour c);
  qv::Colour HeaderColour() const { return header_; }

  // The operations the page forwards (see qv::CoordGrid); each redraws the
  // grid and puts its cursor where the logic left it.
  int AddPoint(const CDPoint& p);
  void OnCellChanged(int col, int row);
  void ReloadGrid(int index);
  int InsertPointAt(int col, int row);
  int DeletePointAt(int col, int row);
  int InsertSelectedPoints();
  int DeleteSelectedPoints();
  void SetShapeName(const std::string& name, int kind, int index) { logic_->SetShapeName(name, kind, index); }
  void Relayout();
  void CorrectSelectedPoints();
  void InterpolateCell();
  // Through the system clipboard.
  void CutPoints();
  void CopyPoints();
  void PastePoints();

 private:
  template <class F>
  void Batch(F&& f);
  void ApplyEnabled(bool enable);
  void OnKeyFromGrid(int& key, int shift);

  CH_Label* label_;
  wxTextCtrl* name_;
  CSpreadSheet7* grid_;
  std::unique_ptr<qv::CoordGrid> logic_;
  qv::Colour header_ = qv::Rgb(128, 128, 128);
  int settingName_ = 0;
};
