#pragma once
// CSlideNameDlg ("すべり面登録"): the name of a slip surface that a
// calculation dialog registers from a calculated arc, shown with the arc's
// centre and radius.  The three dialogs over repeated arcs open it through
// qv::RegisterSlipSurface (arc_search_dlg_base.h).  TakeOK holds the check
// of OK, so tests can drive the dialog without showing it.

#include <string>

#include <wx/dialog.h>

class CSpSlideFace;
class wxStaticText;
class wxTextCtrl;

class CSlideNameDlg : public wxDialog {
 public:
  explicit CSlideNameDlg(wxWindow* parent);
  // Shows the surface's name, centre and radius.
  void SetSlideFace(CSpSlideFace* face);
  // A name longer than the site keeps (14 CP932 bytes) is refused with a
  // message naming the field, and the dialog stays open; otherwise the
  // surface gets the name.
  bool TakeOK();

  void SetNameText(const std::string& s);
  std::string GetNameText() const;
  std::string GetRadiusText() const;
  std::string GetCentreXText() const;
  std::string GetCentreYText() const;

 private:
  CSpSlideFace* m_pFace = nullptr;
  wxTextCtrl* m_pName;
  wxStaticText* m_pRadius;
  wxStaticText* m_pX;
  wxStaticText* m_pY;
};
