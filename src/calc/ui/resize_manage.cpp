#include "calc/ui/resize_manage.h"

#include <wx/window.h>

void CResizeCtrl::Init(wxWindow* parent, wxWindow* control, bool moveX, bool moveY, bool growWidth,
                       bool growHeight, bool partialRepaint) {
  m_parent = parent;
  m_control = control;
  m_moveX = moveX, m_moveY = moveY, m_growW = growWidth, m_growH = growHeight, m_partial = partialRepaint;
  // Child windows report their rectangle in the parent's client coordinates.
  if (control) m_initial = control->GetRect();
}

wxRect CResizeCtrl::Target(int dx, int dy) const {
  wxRect r = m_initial;
  if (m_moveX) r.x += dx;
  if (m_moveY) r.y += dy;
  if (m_growW) r.width += dx;
  if (m_growH) r.height += dy;
  return r;
}

void CResizeCtrl::Apply(int dx, int dy) {
  if (!m_control) return;
  const wxRect old = m_control->GetRect();
  // A control moved left or up may land on -1, which is a place like any
  // other here, not "keep the current one".
  const wxRect r = Target(dx, dy);
  m_control->SetSize(r.x, r.y, r.width, r.height, wxSIZE_ALLOW_MINUS_ONE);
  if (!m_partial) {
    m_control->Refresh(true);
    return;
  }
  const wxRect now = m_control->GetRect();
  // Only the strip the control gave up is repainted.
  if (m_parent && (now.width < old.width || now.height < old.height)) m_parent->RefreshRect(old, true);
}

void CResizeManage::Init(const wxRect& windowRect, const wxSize& minTrack, const wxSize& maxTrack) {
  m_initial = windowRect;
  m_min = minTrack;
  m_max = maxTrack;
}

void CResizeManage::AddControl(wxWindow* parent, wxWindow* control, bool moveX, bool moveY, bool growWidth,
                               bool growHeight, bool partialRepaint) {
  auto c = std::make_unique<CResizeCtrl>();
  c->Init(parent, control, moveX, moveY, growWidth, growHeight, partialRepaint);
  m_controls.push_back(std::move(c));
}

void CResizeManage::OnSizing(const wxRect& r) {
  const int dx = r.width - m_initial.width;
  const int dy = r.height - m_initial.height;
  for (const auto& c : m_controls) c->Apply(dx, dy);
}
