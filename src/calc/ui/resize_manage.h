#pragma once
// CResizeManage keeps a resizable dialog's controls in place: each
// registered control moves and/or grows by the difference between the
// dialog's current window size and its size when registration began.
// Positions come from the rectangles stored at registration, never from
// the current ones, so repeated resizes do not drift.
#include <memory>
#include <vector>
#include <wx/gdicmn.h>
class wxWindow;

class CResizeCtrl {
 public:
  virtual ~CResizeCtrl() = default;
  void Init(wxWindow* parent, wxWindow* control, bool moveX, bool moveY, bool growWidth, bool growHeight,
            bool partialRepaint);
  void Apply(int dx, int dy);
  // The control's place for a size difference.
  wxRect Target(int dx, int dy) const;

 private:
  wxWindow* m_control = nullptr;
  wxWindow* m_parent = nullptr;
  bool m_moveX = false, m_moveY = false, m_growW = false, m_growH = false, m_partial = false;
  wxRect m_initial;
};

class CResizeManage {
 public:
  CResizeManage() = default;
  virtual ~CResizeManage() = default;
  void Init(const wxRect& windowRect, const wxSize& minTrack, const wxSize& maxTrack);
  void AddControl(wxWindow* parent, wxWindow* control, bool moveX, bool moveY, bool growWidth,
                  bool growHeight, bool partialRepaint = false);
  // The dialog's proposed window rectangle: every control follows.
  void OnSizing(const wxRect& newWindowRect);
  wxSize GetMinTrackSize() const { return m_min; }
  wxSize GetMaxTrackSize() const { return m_max; }

 private:
  std::vector<std::unique_ptr<CResizeCtrl>> m_controls;
  wxRect m_initial;
  wxSize m_min{0, 0};
  wxSize m_max{1000, 1000};
};
