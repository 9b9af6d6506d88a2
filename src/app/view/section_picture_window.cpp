/*
 * Shows the section picture in a frame of its own, with zooming, panning and saving as an image.
 * The picture library holds the picture and its zoom and position; the handlers here pass it the
 * canvas rectangle and then call Changed to renew the label and repaint. The library opens and
 * closes the window through the presenter that Install registers, so Install must come before the
 * first show. On closing, the state goes back to the library before it is told, and the library's
 * close callback destroys the frame.
 */
#include "app/view/section_picture_window.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstdio>

#include "app/core/picture_settings.h"
#include "app/core/view_picture.h"
#include "app/klvwin_view.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"
#include "lib/picture/picture.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"
#include "lib/sitemodel/condition_list.h"

namespace qv {

namespace {
// The one open window, or null. The presenter's show sets it and its close clears it.
SectionPictureWindow* s_window = nullptr;
// Created at first use, so a chooser can be set at any time, even before a window exists.
SectionPictureWindow::PathChooser& Chooser() {
  static SectionPictureWindow::PathChooser c;
  return c;
}

// Zooming out uses the reciprocal, 0.8, so one step in and one step out cancel each other.
constexpr double kZoomStep = 1.25;
const wxSize kDefaultPicture(800, 520);
const wxSize kLeastPicture(240, 160);
constexpr const char* kSaveTitle = "画像として保存";
}  // namespace

SectionPictureWindow::SectionPictureWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, ToWx(picture::Title()), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE) {
  auto* bar = new wxBoxSizer(wxHORIZONTAL);
  auto add = [&](const char* label, std::function<void()> fn) {
    auto* b = new wxButton(this, wxID_ANY, ToWx(label));
    b->Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); });
    bar->Add(b, 0, wxRIGHT, 4);
  };
  add("拡大", [this] { ZoomIn(); });
  add("縮小", [this] { ZoomOut(); });
  add("全体表示", [this] { Fit(); });
  add("画像として保存...", [this] { SaveImage(); });
  m_zoom = new wxStaticText(this, wxID_ANY, wxString());
  bar->Add(m_zoom, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);

  m_canvas = new wxWindow(this, wxID_ANY);
  m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_canvas->Bind(wxEVT_PAINT, &SectionPictureWindow::OnPaint, this);
  m_canvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Changed();
    e.Skip();
  });
  m_canvas->Bind(wxEVT_MOUSEWHEEL, &SectionPictureWindow::OnWheel, this);
  m_canvas->Bind(wxEVT_LEFT_DOWN, &SectionPictureWindow::OnDrag, this);
  m_canvas->Bind(wxEVT_LEFT_UP, &SectionPictureWindow::OnDrag, this);
  m_canvas->Bind(wxEVT_MOTION, &SectionPictureWindow::OnDrag, this);
  // The system can take the mouse away in the middle of a drag. The drag ends here, as no button
  // release may follow.
  m_canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_dragging = false; });

  // The picture's size when the window last closed, else the default.
  const Size stored = picture::StoredPictureSize();
  // A stored width of 0 means that no size has been kept.
  const wxSize size = stored.cx > 0 ? wxSize(stored.cx, stored.cy) : kDefaultPicture;
  m_canvas->SetMinSize(kLeastPicture);
  m_canvas->SetInitialSize(size);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(bar, 0, wxALL, 4);
  sizer->Add(m_canvas, 1, wxEXPAND);
  SetSizerAndFit(sizer);
  // The fit made the initial picture size the frame's minimum; this lowers it to the least picture
  // plus the space around the canvas. With a frame of 816x600 around a canvas of 800x520 the
  // minimum becomes 256x240.
  SetMinSize(GetSize() - m_canvas->GetSize() + kLeastPicture);
  // Whole on the screen, title bar and close box included, beside the
  // section view; a stored size larger than the screen shrinks to it.
  PlaceWindow(this, std::string(), true);
  Bind(wxEVT_CLOSE_WINDOW, &SectionPictureWindow::OnClose, this);
  Changed();
}

SectionPictureWindow* SectionPictureWindow::Get() { return s_window; }

void SectionPictureWindow::SetPathChooser(PathChooser chooser) { Chooser() = std::move(chooser); }

namespace {
// Zooming, panning, drawing and saving all use this rectangle, with its origin at the canvas
// corner, so they agree with the mouse positions.
Rect CanvasRect(const wxWindow* canvas) {
  const wxSize s = canvas->GetClientSize();
  return Rect{0, 0, s.x, s.y};
}
}  // namespace

std::string SectionPictureWindow::GetZoomText() const { return m_zoom->GetLabel().utf8_string(); }

// To be called after each change of zoom, position or canvas size. A magnification of 1.25 gives
// the label 125%. The background is not erased, because OnPaint draws through a buffer.
void SectionPictureWindow::Changed() {
  char text[64];
  std::snprintf(text, sizeof text, "表示倍率 %.0f%%", 100.0 * picture::Magnification(CanvasRect(m_canvas)));
  m_zoom->SetLabel(ToWx(text));
  m_canvas->Refresh(false);
}

void SectionPictureWindow::ZoomIn() {
  const Rect r = CanvasRect(m_canvas);
  picture::ZoomAt(kZoomStep, r.CenterPoint(), r);
  Changed();
}

void SectionPictureWindow::ZoomOut() {
  const Rect r = CanvasRect(m_canvas);
  picture::ZoomAt(1 / kZoomStep, r.CenterPoint(), r);
  Changed();
}

void SectionPictureWindow::Fit() {
  picture::FitWhole();
  Changed();
}

void SectionPictureWindow::OnWheel(wxMouseEvent& e) {
  if (e.GetWheelRotation() == 0) return;
  // Counted in notches, with fractions for fine wheels. With a delta of 120, a rotation of 120
  // zooms by 1.25, -240 by 0.64 and 60 by about 1.12, about the point under the mouse. The lower
  // bound of 1 avoids a division by zero.
  const double steps = static_cast<double>(e.GetWheelRotation()) / std::max(1, e.GetWheelDelta());
  picture::ZoomAt(std::pow(kZoomStep, steps), Point{e.GetX(), e.GetY()}, CanvasRect(m_canvas));
  Changed();
}

// Serves button press, movement and release. A movement without a preceding press on the canvas is
// ignored.
void SectionPictureWindow::OnDrag(wxMouseEvent& e) {
  if (e.LeftDown()) {
    m_dragging = true;
    m_dragFrom = e.GetPosition();
    // With the mouse captured, movements and the release arrive even outside the canvas.
    if (!m_canvas->HasCapture()) m_canvas->CaptureMouse();
    return;
  }
  if (!m_dragging) return;
  const wxPoint at = e.GetPosition();
  if (at != m_dragFrom) {
    // Pans by the distance since the last event, not since the press: positions 0, 10 and 13 give
    // shifts of 10 and 3.
    picture::Pan(at.x - m_dragFrom.x, at.y - m_dragFrom.y, CanvasRect(m_canvas));
    m_dragFrom = at;
    Changed();
  }
  // Comes after the pan, so that the last bit of movement counts too.
  if (e.LeftUp()) {
    m_dragging = false;
    if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
  }
}

// A chooser that has been set replaces the file dialog and gets the last image path as its
// proposal. From either one, an empty path means that the user cancelled, and nothing is written.
bool SectionPictureWindow::SaveImage() {
  std::string path;
  const std::string proposal = picture::ImagePath();
  if (Chooser()) {
    path = Chooser()(this, proposal);
  } else {
    const wxFileName last(ToWx(proposal));
    wxFileDialog dlg(this, ToWx(kSaveTitle), proposal.empty() ? wxString() : last.GetPath(),
                     proposal.empty() ? ToWx("断面図.png") : last.GetFullName(),
                     ToWx("PNG 画像 (*.png)|*.png"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() == wxID_OK) path = dlg.GetPath().utf8_string();
  }
  if (path.empty()) return false;
  // A name typed without the extension gets it.
  if (wxFileName(ToWx(path)).GetExt().Lower() != "png") path += ".png";
  return SaveImageTo(path);
}

bool SectionPictureWindow::SaveImageTo(const std::string& path) {
  // Without a value the user declined. Otherwise the value tells whether a read-only file is to be
  // replaced, which is passed on to the writer.
  const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(path);
  if (!readOnly) return false;  // the read-only file stays
  std::string error;
  if (!picture::SavePictureImage(path, CanvasRect(m_canvas), *readOnly == ReadOnlyFile::Replace, &error)) {
    PromptError("画像を保存できませんでした。\n" + error, std::string(kSaveTitle));
    return false;
  }
  // The path is a setting of the data file.
  SetDataModified(1);
  return true;
}

void SectionPictureWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(m_canvas);
  WxDC wdc(dc);
  picture::DrawPicture(&wdc, CanvasRect(m_canvas));
}

void SectionPictureWindow::KeepState() { picture::KeepWindowState(CanvasRect(m_canvas)); }

// The window's present state has to reach the library first; pulling alone would bring back the
// state kept earlier.
void SectionPictureWindow::TakeSettings() {
  KeepState();
  PullPictureSettings(thePictureSettings);
}

void SectionPictureWindow::OnClose(wxCloseEvent&) {
  // What the window shows goes into its settings; the library's close
  // callback takes them back and closes.
  KeepState();
  // The event is not skipped, so wxWidgets does not destroy the frame by itself; that is left to
  // the presenter's close.
  picture::NotifyPictureWindowClosed();
}

void SectionPictureWindow::Install() {
  picture::WindowPresenter p;
  p.show = [](void* parent) {
    // The untyped parent must be a wxWindow pointer, and it matters only when the window is
    // created. An open window is reused, with its title and contents renewed.
    if (!s_window) s_window = new SectionPictureWindow(static_cast<wxWindow*>(parent));
    s_window->SetTitle(ToWx(picture::Title()));
    s_window->Show();
    s_window->Raise();
    s_window->Changed();
  };
  p.close = [] {
    if (!s_window) return;
    SectionPictureWindow* w = s_window;
    // Cleared before Destroy, which is deferred for frames, so a show that follows at once creates
    // a new window.
    s_window = nullptr;
    w->Destroy();
  };
  picture::SetPictureWindowPresenter(std::move(p));
}

}  // namespace qv

void CKLVwinView::OnSectionPicture() {
  const CCase* kase = GetCase();
  if (!theConditionList || !kase) return;
  // The presenter is in place and the picture is built before the library is asked to show its
  // window. Without a site or a case nothing opens.
  qv::SectionPictureWindow::Install();
  qv::BuildSectionPicture(*theConditionList, *kase, GetArcCase());
  // An open window keeps what it shows: its settings are the current ones.
  if (!qv::picture::IsWindowOpen()) qv::PushPictureSettings(thePictureSettings);
  Z_EREDIDORODE_ShowPictWindow(wxGetTopLevelParent(this), qv::OnPictureWindowClosed);
}
