/*
 * Draws a case's section in a scrolling window and runs its zoom, slice display and commands,
 * which arrive through the handlers bound in BindEvents. A paint clears the window, builds a scene
 * from the case and the global model objects, and draws it with the transform m_vi. Zoom steps are
 * computed by the qv functions on m_zoom and m_vi; the view then sets its virtual size and scroll
 * position to match and repaints. In the fitted state the virtual size equals the client area.
 */
#include "app/klvwin_view.h"

#include "report/base/report_view.h"

#include "lib/shell/dialog_ids.h"
#include "app/dialogs/anchor_condition_dlg.h"
#include "app/dialogs/settings_dlgs.h"
#include "app/view/view_calc_commands.h"
#include "app/view/view_taisaku_commands.h"
#include "calc/ui/select_bunken_dlg.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "lib/shell/globals.h"
#include "app/core/view_enabling.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/planning/newmark/newmark_state.h"
#include "lib/planning/seepage/seepage_state.h"

namespace {

// The commands the view itself handles.
constexpr int kViewCommands[] = {
    qv::ID_ZOOM_IN,
    qv::ID_ZOOM_OUT,
    qv::ID_SLICE_DISPLAY,
    qv::ID_SLICE_INFO,
    qv::ID_SCREEN_PRINT,
    qv::ID_SECTION_PICTURE,
    qv::ID_FILE_PRINT,
    qv::ID_FILE_PRINT_DIRECT,
    qv::ID_FILE_PRINT_PREVIEW,
    qv::ID_PRINT_INPUT_DATA,
    qv::ID_WORD_INPUT_DATA,
    qv::ID_DXF_OUTPUT,
    qv::ID_ANCHOR_STANDARD_SETTINGS,
};

}  // namespace

CKLVwinView::CKLVwinView(wxWindow* parent, CKLVwinDoc* doc)
    : m_pDoc(doc),
      m_curPointInput(wxCURSOR_PENCIL),
      m_curPanning(wxCURSOR_HAND),
      m_curArrow(wxCURSOR_ARROW),
      m_curZoom(wxCURSOR_MAGNIFIER) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
         wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE);
  // wxAutoBufferedPaintDC in OnPaint needs this style; the background is then painted by PaintTo
  // alone.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // One scroll unit is one pixel. ScrollPos, ScrollToPos and ApplyZoomStep pass units as pixels
  // without converting, so another rate would break all three.
  SetScrollRate(1, 1);
  // The view keeps the scroll position itself (zoom, panning); the window
  // is not scrolled by the toolkit's own logic beyond the bars.
  ResetSliceDisplay(nullptr);
  m_vi.m_pWnd = this;
  BindEvents();
  // Comes last because the fit needs the client size of the created window.
  OnZoomOut();
}

CKLVwinView::~CKLVwinView() {
  // The window can be destroyed in the middle of a drag, and wx requires the capture to be
  // released before that.
  if (HasCapture()) ReleaseMouse();
}

CCase* CKLVwinView::GetCase() const { return m_pDoc ? m_pDoc->GetCase() : nullptr; }
CArcCase* CKLVwinView::GetArcCase() const { return m_pDoc ? m_pDoc->GetArcCase() : nullptr; }
bool CKLVwinView::IsInputScreen() const { return m_pDoc && m_pDoc->IsInputScreen(); }

void CKLVwinView::BindEvents() {
  Bind(wxEVT_PAINT, &CKLVwinView::OnPaint, this);
  Bind(wxEVT_SIZE, &CKLVwinView::OnSize, this);
  for (int id : kViewCommands) {
    Bind(wxEVT_MENU, &CKLVwinView::OnMenu, this, id);
    Bind(wxEVT_UPDATE_UI, &CKLVwinView::OnUpdateUI, this, id);
  }
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_LEFT_DCLICK, wxEVT_MOUSEWHEEL})
    Bind(type, &CKLVwinView::OnMouseEvent, this);
  Bind(wxEVT_CONTEXT_MENU, &CKLVwinView::OnContextMenuEvent, this);
  Bind(wxEVT_SET_CURSOR, &CKLVwinView::OnSetCursor, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CKLVwinView::OnCaptureLost, this);
  qv::BindViewCalcCommands(this);
  qv::InstallPlanningServices();
  qv::BindViewTaisakuCommands(this);
  // wx tries the handler bound last first, so OnUpdateUI sees these ids before update handlers
  // bound earlier; where it has no answer, its Skip lets those run.
  for (int id : qv::ViewEnabledCommands()) Bind(wxEVT_UPDATE_UI, &CKLVwinView::OnUpdateUI, this, id);
}

// ---- geometry of the window ----------------------------------------------------

qv::Size CKLVwinView::ClientSize() const {
  const wxSize s = GetClientSize();
  return {s.x, s.y};
}

qv::Point CKLVwinView::ScrollPos() const {
  int x = 0, y = 0;
  GetViewStart(&x, &y);  // pixels: the scroll rate is 1
  return {x, y};
}

qv::Size CKLVwinView::TotalSize() const {
  const wxSize s = GetVirtualSize();
  return {s.x, s.y};
}

void CKLVwinView::ScrollToPos(qv::Point pos) {
  // The position is clamped first, so a drag beyond the edge ends in the same position again and
  // causes no further scrolling.
  const qv::Point p = qv::ClampScroll(pos, TotalSize(), ClientSize());
  if (p != ScrollPos()) Scroll(p.x, p.y);
}

// ---- drawing -------------------------------------------------------------------

qv::SectionScene CKLVwinView::MakeScene(const CCase* drawn) const {
  qv::SectionScene scene;
  scene.list = theConditionList;
  // The window's own case, whatever drawn is; drawn goes to the repeated arcs alone, so a print
  // can show another case's arcs.
  scene.kase = GetCase();
  if (theConditionList) scene.axes = qv::AxesSettingsOf(*theConditionList);
  // A pointer into this view, not a copy: the scene must not outlive the view, and later changes
  // to the slice display show through it.
  scene.slices = &m_show;
  if (theRepeatList) {
    const CArcCase* arc = GetArcCase();
    const CCase* kase = drawn;
    scene.drawRepeatedArcs = [arc, kase](qv::DC* dc, ViewInf* vi) {
      // The global is tested again here because the hook runs later than the test around it.
      if (theRepeatList) theRepeatList->Draw(dc, vi, arc, kase, theConditionList);
    };
  }
  if (theTaisakukou) {
    // A study's chosen row is drawn over the site; the seepage picture
    // (and the construction stages) replace it.
    const bool drawing = theTaisakukou->m_bDrawing != 0;
    // A seepage result of the mode in force is drawn over the site.
    scene.countermeasureOverlay =
        (drawing && theTaisakukou->DrawsOverSite()) || (!drawing && ShowsSeepageResult(*theTaisakukou));
    // At most one of the two flags is true. With drawing on, DrawsOverSite true gives overlay true
    // and this false, and DrawsOverSite false gives the reverse. With drawing off, this is false
    // and the overlay depends on the seepage result.
    scene.countermeasureDrawing = drawing && !scene.countermeasureOverlay;
    scene.newmark = Newmark(*theTaisakukou).m_pNewmark != nullptr;
    scene.drawCountermeasure = [](qv::DC* dc, ViewInf* vi) {
      if (theTaisakukou) theTaisakukou->Draw(dc, vi);
    };
  }
  if (const CTansuiArc* tansui = m_pDoc ? m_pDoc->GetTansuiArc() : nullptr) {
    const CCase* kase = scene.kase;
    // Captures the pointers, not the objects, so the document's arc and the case must still exist
    // when the hook runs.
    scene.drawTansuiArc = [tansui, kase](qv::DC* dc, ViewInf* vi, bool rightUpper) {
      tansui->Draw(dc, vi, theConditionList, kase, rightUpper);
    };
  }
  return scene;
}

void CKLVwinView::OnDraw(qv::DC& dc) {
  // The repaint wipes the rubber band off the window. Were it still remembered, the next move
  // would try to erase it and so draw a stray rectangle.
  m_zoom.band.reset();
  m_vi.m_pWnd = this;
  qv::PaintSection(&dc, m_vi, MakeScene(GetCase()), ClientSize(), ScrollPos());
}

void CKLVwinView::DrawAxesAndGrid(qv::DC* dc) {
  if (theConditionList) qv::DrawAxesAndGrid(dc, m_vi, qv::AxesSettingsOf(*theConditionList));
}

void CKLVwinView::DrawSectionInRect(qv::DC* dc, qv::Rect rect, const qv::DrawHook& overlay,
                                    qv::CaseCalculations* calculations) {
  // The print case supplies the repeated arcs here, while OnDraw uses the window's case; the rest
  // of the scene is built the same way.
  qv::SectionScene scene = MakeScene(m_print.picture.printCase);
  scene.drawOverlay = overlay;
  scene.calculations = calculations;
  qv::DrawSectionInRect(dc, rect, m_vi, scene, m_print.picture);
}

void CKLVwinView::PaintTo(wxDC& dc) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // While zoomed the device context carries the scroll position.
  if (m_vi.m_bZoomed) DoPrepareDC(dc);
  qv::WxDC wdc(dc);
  OnDraw(wdc);
}

void CKLVwinView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintTo(dc);
}

void CKLVwinView::OnSize(wxSizeEvent& event) {
  // Lets the scrolled window's own size handling run as well.
  event.Skip();
  // A fitted view follows the window; a zoomed one keeps its scale.
  if (!m_vi.m_bZoomed) SetVirtualSize(GetClientSize());
  // No background erase is asked for, since PaintTo clears the whole area itself.
  Refresh(false);
}

// ---- zoom ------------------------------------------------------------------------

void CKLVwinView::OnZoomOut() {
  qv::FitZoom(m_zoom, m_vi, ClientSize());
  // With the virtual size equal to the client area there is nothing left to scroll, so the
  // position goes back to 0, 0.
  SetVirtualSize(GetClientSize());
  Scroll(0, 0);
  Refresh(true);
}

void CKLVwinView::OnZoomIn() {
  qv::ArmZoom(m_zoom);
  SetFocus();  // so that the wheel reaches the view
  // The mode shows at once: the zoom cursor, the band at the pointer when
  // it is over the section, and what to do in the status bar.
  SetCursor(m_curZoom);
  // The pointer is asked for directly because no mouse event comes until it moves; outside the
  // client area no band is drawn yet.
  const wxPoint mouse = ScreenToClient(wxGetMousePosition());
  if (wxRect(GetClientSize()).Contains(mouse))
    DrawRubberBand(qv::MoveRubberBand(m_zoom, {mouse.x, mouse.y}, ClientSize()));
  ShowStatusPrompt(kZoomPrompt);
}

void CKLVwinView::ApplyZoomStep(const qv::ZoomStep& step) {
  // The size must be set before the position, which wx limits to the virtual size. With a client
  // width of 800, a total going from 800 to 1600 and a target of 400, scrolling first would be
  // held at 0.
  SetVirtualSize(step.total.cx, step.total.cy);
  Scroll(step.scrollPos.x, step.scrollPos.y);
  Refresh(true);
}

void CKLVwinView::ZoomAtPoint(qv::Point client) {
  ApplyZoomStep(qv::ZoomClick(m_zoom, m_vi, client, ScrollPos(), ClientSize(), TotalSize()));
  ShowStatusPrompt("");
}

void CKLVwinView::FinishZoomDrag(qv::Point client) {
  // The capture is released even when the drag gives no zoom step.
  if (HasCapture()) ReleaseMouse();
  // An empty result leaves the scale, the scroll position and the status prompt as they are.
  if (const auto step = qv::FinishZoomDrag(m_zoom, m_vi, client, ScrollPos(), ClientSize(), TotalSize())) {
    ApplyZoomStep(*step);
    ShowStatusPrompt("");
  }
}

void CKLVwinView::DrawRubberBand(const qv::BandUpdate& u) {
  // The scroll origin is not applied to this context, so band rectangles are in client coordinates
  // even while zoomed.
  wxClientDC dc(this);
  qv::WxDC wdc(dc);
  // With this raster operation, drawing the same rectangle twice restores the pixels. The old band
  // is therefore drawn once more before the new one; the first band has nothing to erase.
  wdc.SetROP2(qv::RasterOp::NotXorPen);
  if (u.erase) wdc.Rectangle(*u.erase);
  wdc.Rectangle(u.draw);
}

void CKLVwinView::WheelZoom(int delta, qv::Point client) {
  // An event without rotation (smooth scrolling sends them) changes nothing.
  if (delta == 0) return;
  // While the zoom is armed the wheel sizes the band; otherwise it zooms
  // the section about the pointer.
  if (qv::WheelZoom(m_zoom, delta)) {
    // Moving the band to the unchanged pointer redraws it in its new size; the return keeps the
    // section's scale as it is.
    DrawRubberBand(qv::MoveRubberBand(m_zoom, client, ClientSize()));
    return;
  }
  if (const auto step = qv::WheelZoomView(m_zoom, m_vi, delta, client, ScrollPos(), ClientSize()))
    ApplyZoomStep(*step);
  else OnZoomOut();  // the section was fitted again: the window follows
}

void CKLVwinView::ShowStatusPrompt(const std::string& text) {
  // The text is dropped without a frame or a status bar; an empty text clears the prompt.
  if (CMainFrame* frame = theApp.GetMainFrame())
    if (frame->GetStatusBar()) frame->SetStatusText(wxString::FromUTF8(text), 0);
}

// ---- slice display -----------------------------------------------------------

void CKLVwinView::OnSliceDisplay() {
  // 0 becomes 1 and any other value becomes 0.
  m_show[0] = m_show[0] == 0 ? 1 : 0;
  Refresh(true);
}

void CKLVwinView::OnSliceInfo() {
  CShowSliceInfoDlg dlg(this);
  dlg.SetData(m_show);
  // The settings are copied back on OK alone, so Cancel leaves m_show as it was; the repaint
  // follows either way.
  if (dlg.DoModal() == qv::IDOK) dlg.GetData(m_show);
  Update();
  Refresh(true);
}

// ---- commands --------------------------------------------------------------------

bool CKLVwinView::RunCommand(int id) {
  wxCommandEvent ev(wxEVT_MENU, id);
  ev.SetEventObject(this);
  // Runs the handlers before returning and tells whether one took the command. A command the view
  // does not handle goes on to its parent windows.
  return ProcessWindowEvent(ev);
}

void CKLVwinView::OnMenu(wxCommandEvent& event) {
  switch (event.GetId()) {
    case qv::ID_ZOOM_IN: OnZoomIn(); break;
    case qv::ID_ZOOM_OUT: OnZoomOut(); break;
    case qv::ID_SLICE_DISPLAY: OnSliceDisplay(); break;
    case qv::ID_SLICE_INFO: OnSliceInfo(); break;
    case qv::ID_SCREEN_PRINT: OnScreenPrint(); break;
    case qv::ID_SECTION_PICTURE: OnSectionPicture(); break;
    case qv::ID_FILE_PRINT: OnFilePrint(false); break;
    case qv::ID_FILE_PRINT_DIRECT: OnFilePrint(true); break;
    case qv::ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
    case qv::ID_PRINT_INPUT_DATA: OnPrintInputData(); break;
    case qv::ID_WORD_INPUT_DATA: OnWordInputData(); break;
    case qv::ID_DXF_OUTPUT: OnDxfOutput(); break;
    case qv::ID_ANCHOR_STANDARD_SETTINGS: qv::OnVeldorSettings(this, theApp.GetProfile()); break;
    // Skip passes the event on, so another handler can still take the command.
    default: event.Skip(); break;
  }
}

void CKLVwinView::OnUpdateUI(wxUpdateUIEvent& event) {
  const CCase* kase = GetCase();
  const bool repeat = kase && kase->IsRepeatCaseSetting() != 0;
  switch (event.GetId()) {
    case qv::ID_ZOOM_IN:
      event.Enable(m_zoom.zoomInAllowed);
      event.Check(m_zoom.armed);
      break;
    case qv::ID_SLICE_DISPLAY:
      event.Enable(qv::SliceDisplayEnabled(IsInputScreen(), repeat));
      event.Check(qv::SliceDisplayChecked(m_show, repeat));
      break;
    case qv::ID_SLICE_INFO: event.Enable(qv::SliceDisplayEnabled(IsInputScreen(), repeat)); break;
    default: {
      // Commands without a case above are decided from these facts alone. A missing countermeasure
      // object or condition list leaves its flag off.
      qv::CommandContext c;
      c.restricted = theApp.IsRestrictedMode();
      c.taisakuInUse = theTaisakukou && theTaisakukou->IsUseTaisaku();
      c.inputScreen = IsInputScreen();
      if (theConditionList) {
        // The cast gives null for no shape as well as for a shape of another type; both count as
        // terrain without editable polygons.
        const auto* terrain = dynamic_cast<const CSpTopograph*>(theConditionList->GetEditableShape(0));
        c.editableTerrainPolygons = terrain && terrain->GetPolyArray();
      }
      // Three outcomes: true or false sets the command's state, and an empty answer skips the
      // event so that another handler decides.
      if (const std::optional<bool> enabled = qv::ViewCommandEnabled(event.GetId(), c))
        event.Enable(*enabled);
      else event.Skip();
      break;
    }
  }
}

// ---- custom messages ---------------------------------------------------------

qv::LRESULT CKLVwinView::HandleMessage(unsigned msg, qv::WPARAM, qv::LPARAM lParam) {
  // The result is 0 for every message, so a sender cannot tell a handled message from an ignored
  // one.
  switch (msg) {
    case qv::UM_DELETECUTPROJECT:
    case qv::UM_DELETEFILLPROJECT:
    case qv::UM_SAFETYRATEDIALOG:
    case qv::UM_REPEATPRINTDIALOG: qv::HandleTaisakuMessage(this, msg, lParam); return 0;
    // Goes through the event handlers, so the message has the same effect as choosing the command
    // from a menu.
    case qv::UM_STRATUMPROPLIST: RunCommand(qv::ID_STRATUM_SETTINGS); return 0;
    case qv::UM_SELECTSTANDARD: qv::ShowReferenceStandards(); return 0;
    case qv::UM_WORDOUTPUT: OutputToWord(); return 0;
    case qv::UM_DXFOUTPUT: OnDxfOutput(); return 0;
    default: return 0;
  }
}
