#pragma once
// The pages of the input-data window.  CIwBaseWnd is the page base; the
// four point pages carry a coordinate grid (CInputBaseDlg) and differ in
// columns, header colour and name caption; the load page carries the load
// form.  The page's behaviour is its logic's (qv::InputPageLogic).

#include <string>

#include <wx/panel.h>

#include "input/input_host.h"
#include "input/input_page_logic.h"
#include "lib/base/dc_types.h"

class CInputBaseDlg;
class CInputOverloadDlg;
class CDPoint;

class CIwBaseWnd : public wxPanel {
 public:
  ~CIwBaseWnd() override;

  virtual qv::InputPageLogic& Logic() = 0;
  // The grid dialog of a point page; null on the load page.
  virtual CInputBaseDlg* GetInputDialog() { return nullptr; }

  virtual int AddPoint(const CDPoint& p) { return Logic().AddPoint(p); }
  virtual void OnCellChanged(int /*col*/, int /*row*/) {}
  virtual void ReloadGrid(int index) { Logic().ReloadGrid(index); }
  virtual int InsertPointAt(int /*col*/, int /*row*/) { return 0; }
  virtual int DeletePointAt(int /*col*/, int /*row*/) { return 0; }
  virtual int InsertSelectedPoints() { return 0; }
  virtual int DeleteSelectedPoints() { return 0; }
  virtual void SetShapeName(const std::string& name, int kind, int index) {
    Logic().SetShapeName(name, kind, index);
  }
  virtual void EnableInput(bool enable) { Logic().EnableInput(enable); }
  virtual void Relayout() { Logic().Relayout(); }

 protected:
  CIwBaseWnd(wxWindow* parent, wxWindowID id);
};

// A page with a coordinate grid.
class CIwPointWnd : public CIwBaseWnd {
 public:
  qv::InputPageLogic& Logic() override;
  CInputBaseDlg* GetInputDialog() override { return m_pDlg; }

  void OnCellChanged(int col, int row) override;
  void ReloadGrid(int index) override;
  int InsertPointAt(int col, int row) override;
  int DeletePointAt(int col, int row) override;
  int InsertSelectedPoints() override;
  int DeleteSelectedPoints() override;
  void Relayout() override;
  int AddPoint(const CDPoint& p) override;

  // True on a display with a 256-entry palette (the darker header colours).
  static bool IsPaletteDisplay();

 protected:
  struct Style {
    int kind;
    int columns;
    qv::Colour header;
    qv::Colour paletteHeader;
    const char* nameLabel;
  };
  CIwPointWnd(wxWindow* parent, wxWindowID id, const qv::InputHost& host, const Style& style);
  // Builds the grid dialog with the page's columns, header colour and caption.
  void CreateInputDialog(const qv::InputHost& host, const Style& style);

  CInputBaseDlg* m_pDlg = nullptr;
};

class CIwTopographWnd : public CIwPointWnd {
 public:
  CIwTopographWnd(wxWindow* parent, const qv::InputHost& host);
};
class CIwStratumWnd : public CIwPointWnd {
 public:
  CIwStratumWnd(wxWindow* parent, const qv::InputHost& host);
};
class CIwWaterLevelWnd : public CIwPointWnd {
 public:
  CIwWaterLevelWnd(wxWindow* parent, const qv::InputHost& host);
};
class CIwSlideFaceWnd : public CIwPointWnd {
 public:
  CIwSlideFaceWnd(wxWindow* parent, const qv::InputHost& host);
};

class CIwOverloadWnd : public CIwBaseWnd {
 public:
  CIwOverloadWnd(wxWindow* parent, const qv::InputHost& host);
  qv::InputPageLogic& Logic() override;
  CInputOverloadDlg* GetForm() { return m_pForm; }
  void SetUnitLabels(bool siUnits);

 private:
  CInputOverloadDlg* m_pForm;
};

// Control ids of the five pages.
inline constexpr int kIdTopographPage = 3093;
inline constexpr int kIdStratumPage = 3094;
inline constexpr int kIdWaterLevelPage = 3095;
inline constexpr int kIdSlideFacePage = 3096;
inline constexpr int kIdOverloadPage = 3097;
