// Mouse handling of the section view: zoom clicks and the rubber band,
// point input, selection and panning, the status text, double-click and
// the context menu.
#include <wx/dcclient.h>
#include <wx/menu.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/core/view_mouse.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/condition_list.h"

namespace {

std::function<void(const std::string&)>& CoordinateSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

}  // namespace

void CKLVwinView::SetCoordinateTextSink(std::function<void(const std::string&)> sink) {
  CoordinateSink() = std::move(sink);
}

CDPoint CKLVwinView::ClientToModel(qv::Point client) {
  m_vi.m_ptScroll = ScrollPos();
  const qv::Pt p = m_vi.DPtoLP(client);
  return CDPoint(p.x, p.y);
}

namespace {

// The states that choose what the left button does.  The planning library
// takes no points from the section yet.
qv::MouseStates CurrentStates(const qv::ZoomState& zoom) {
  qv::MouseStates s;
  s.zoomArmed = zoom.armed;
  s.repeatArcMouse = theRepeatList && theRepeatList->m_bMouseMode != 0;
  s.pointInput = theMouseInput != 0;
  return s;
}

}  // namespace

void CKLVwinView::OnLButtonDown(qv::Point client, bool shift) {
  CDPoint p = ClientToModel(client);
  switch (qv::ModeOf(CurrentStates(m_zoom))) {
    case qv::MouseMode::Zoom:
      // The zoom happens when the button comes up: at the click, or to the
      // rectangle dragged meanwhile.
      qv::StartZoomDrag(m_zoom, client);
      if (!HasCapture()) CaptureMouse();
      return;
    case qv::MouseMode::RepeatArcs: {
      // Repeated-arc points are taken as clicked (or snapped), not rounded.
      if (theConditionList) p = qv::EditPoint(*theConditionList, GetCase(), p, shift, false);
      wxClientDC dc(this);
      qv::WxDC wdc(dc);
      if (theRepeatList->OnLButtonDown(&wdc, &m_vi, p)) Refresh(true);
      return;
    }
    case qv::MouseMode::Countermeasure: return;
    case qv::MouseMode::PointInput: {
      if (!theConditionList) return;
      p = qv::EditPoint(*theConditionList, GetCase(), p, shift, true);
      qv::SendToMainFrame(qv::UM_ADDPOINT, reinterpret_cast<qv::WPARAM>(&p), 0);
      Refresh(true);
      if (CShape* shape = theConditionList->GetEditableShape(-1)) {
        wxClientDC dc(this);
        qv::WxDC wdc(dc);
        shape->OnLButtonDown(&wdc, &m_vi, theConditionList->GetEditablePointId(), p);
      }
      return;
    }
    case qv::MouseMode::Plain:
      // A shape picked in the section becomes the one the input window
      // shows: its grid must edit the shape the site now calls editable.
      if (theConditionList && theConditionList->Activate(p, GetCase())) {
        const int kind = theConditionList->GetEditableType();
        qv::SendToMainFrame(qv::UM_SETEDITSHAPE, static_cast<qv::WPARAM>(kind),
                            theConditionList->GetEditableIndex(kind));
        Refresh(true);
      }
      m_bPanning = true;
      if (!HasCapture()) CaptureMouse();
      m_ptDragStart = client + ScrollPos();
      SetCursor(m_curPanning);
      return;
  }
}

void CKLVwinView::OnMouseMove(qv::Point client, bool shift) {
  m_ptLastMouse = client;
  CDPoint p = ClientToModel(client);
  wxClientDC dc(this);
  qv::WxDC wdc(dc);
  m_vi.m_pDC = &wdc;
  const qv::MouseMode mode = qv::ModeOf(CurrentStates(m_zoom));
  if (mode == qv::MouseMode::Zoom) {
    DrawRubberBand(qv::MoveRubberBand(m_zoom, client, ClientSize()));
  } else if (mode == qv::MouseMode::RepeatArcs) {
    const qv::Brush old = wdc.SelectBrush(qv::NullBrush());
    if (shift && theConditionList) p = qv::SnapPoint(*theConditionList, GetCase(), p);
    theRepeatList->OnMouseMove(&wdc, &m_vi, p);
    wdc.SelectBrush(old);
  } else if (m_bPanning) {
    ScrollToPos(qv::PanScroll(m_ptDragStart, client, TotalSize(), ClientSize()));
  } else if (mode == qv::MouseMode::PointInput && theConditionList) {
    if (CShape* shape = theConditionList->GetEditableShape(-1)) {
      if (shift) p = qv::SnapPoint(*theConditionList, GetCase(), p);
      shape->OnMouseMove(&wdc, &m_vi, theConditionList->GetEditablePointId(), p);
    }
  }
  const std::string text = qv::CoordinateText(p);
  if (CoordinateSink()) CoordinateSink()(text);
  else if (CMainFrame* frame = theApp.GetMainFrame()) frame->SetCoordinatePaneText(text);
  m_vi.m_pDC = nullptr;
}

void CKLVwinView::OnLButtonUp(qv::Point client) {
  if (m_zoom.armed && m_zoom.dragFrom) {
    FinishZoomDrag(client);
    return;
  }
  if (!m_bPanning) return;
  m_bPanning = false;
  if (HasCapture()) ReleaseMouse();
}

void CKLVwinView::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_bPanning = false;
  m_zoom.dragFrom.reset();
}

void CKLVwinView::OnLButtonDblClk(qv::Point client) {
  const CCase* kase = GetCase();
  if (!theConditionList || !kase) return;
  const CDPoint p = ClientToModel(client);
  const int terrain = qv::PointedTerrain(*theConditionList, *kase, IsInputScreen());
  CSpStratum* clicked = theConditionList->GetPointedStratum(p, terrain);
  if (!clicked) return;
  // The property list repairs the clicked polygon's record index.
  m_pDblClkStratum = clicked;
  m_nStratumDlgFromDblClk = 1;
  RunCommand(qv::ID_STRATUM_SETTINGS);
  m_nStratumDlgFromDblClk = 0;
  m_pDblClkStratum = nullptr;
}

void CKLVwinView::OnContextMenu(qv::Point screen,
                                const std::function<void(const std::vector<qv::MenuEntry>&)>& track) {
  if (m_pDoc && m_pDoc->IsUseTaisaku()) return;
  if (m_zoom.armed) {
    qv::CancelZoom(m_zoom);
    if (HasCapture()) ReleaseMouse();
    SetCursor(m_curArrow);
    ShowStatusPrompt("");
    Refresh(true);
    return;
  }
  if (screen.x == -1 && screen.y == -1) {
    const wxPoint tl = ClientToScreen(wxPoint(0, 0));
    screen = {tl.x + 5, tl.y + 5};
  }
  const wxPoint client = ScreenToClient(wxPoint(screen.x, screen.y));
  const CDPoint p = ClientToModel({client.x, client.y});
  const CCase* kase = GetCase();
  const bool stratum =
      theConditionList && kase && qv::StratumForMenu(*theConditionList, *kase, IsInputScreen(), p) != nullptr;
  const auto entries = qv::ContextMenuEntries(stratum, theMouseInput != 0, IsInputScreen());
  if (track) {
    track(entries);
    return;
  }
  wxMenu menu;
  for (const qv::MenuEntry& e : entries) {
    if (e.id == 0) menu.AppendSeparator();
    else menu.Append(e.id, wxString::FromUTF8(e.text));
  }
  // The commands travel up from the view to the case window and the main
  // frame, as the menu bar's do.
  PopupMenu(&menu, client);
}

void CKLVwinView::OnContextMenuEvent(wxContextMenuEvent& event) {
  const wxPoint pos = event.GetPosition();
  OnContextMenu({pos.x, pos.y});
}

void CKLVwinView::OnSetCursor(wxSetCursorEvent& event) {
  switch (qv::CursorFor(theMouseInput != 0, m_bPanning, m_zoom.armed)) {
    case qv::CursorKind::PointInput: event.SetCursor(m_curPointInput); break;
    case qv::CursorKind::Panning: event.SetCursor(m_curPanning); break;
    case qv::CursorKind::Zoom: event.SetCursor(m_curZoom); break;
    case qv::CursorKind::Arrow: event.SetCursor(m_curArrow); break;
  }
}

void CKLVwinView::OnMouseEvent(wxMouseEvent& event) {
  const qv::Point client{event.GetX(), event.GetY()};
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) {
    SetFocus();
    OnLButtonDown(client, event.ShiftDown());
  } else if (type == wxEVT_MOTION) {
    OnMouseMove(client, event.ShiftDown());
  } else if (type == wxEVT_LEFT_UP) {
    OnLButtonUp(client);
  } else if (type == wxEVT_LEFT_DCLICK) {
    OnLButtonDblClk(client);
    return;
  } else if (type == wxEVT_MOUSEWHEEL) {
    // The wheel sizes the rubber band while the zoom is armed and zooms
    // about the pointer otherwise; it never scrolls the section.
    WheelZoom(event.GetWheelRotation(), client);
    return;
  }
  event.Skip();
}
