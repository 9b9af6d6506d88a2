/*
 * Builds the version dialog and runs its animation. The constructor lays out the controls, then
 * starts a timer whose ticks advance a frame counter and draw at once through a client DC. Paint
 * events redraw the current frame without advancing it, so both paths share one drawing routine
 * and the one counter.
 */
#include "app/about_dlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/app_bitmaps.h"
#include "app/core/app_info.h"

namespace {

const wxColour kGrey(191, 191, 191);

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("バージョン情報")),
      m_animationBitmap(qv::MakeAnimationBitmap()),
      m_timer(this, 0) {
  SetBackgroundColour(kGrey);

  const int side = qv::kAnimationFrameSize + 2;  // one-pixel inset all round
  m_animation = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(side, side), wxBORDER_NONE);
  // Leaves the background to the paint handler, which therefore has to fill the whole panel
  // itself.
  m_animation->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_animation->Bind(wxEVT_PAINT, &CAboutDlg::OnPaintAnimation, this);

  auto* product = new wxStaticBitmap(this, wxID_ANY, qv::MakeProductBitmap());
  m_version = new wxStaticText(this, wxID_ANY, "Version " + GetVersionString(2));
  m_optionCaption = new wxStaticText(this, wxID_ANY, wxString::FromUTF8("同梱オプション"));
  // Every name is followed by a line break.  The deformation analysis is a
  // separate program this one only hands cases to: it is not included.
  wxString options;
  for (const char* name : {"湛水地すべり緊急対応", "浸透流解析"}) {
    options += wxString::FromUTF8(name) + "\n";
  }
  m_optionList = new wxStaticText(this, wxID_ANY, options);
  // The casts give the braced list a single element type, which the range-for needs to deduce it.
  for (wxWindow* w : {static_cast<wxWindow*>(m_version), static_cast<wxWindow*>(m_optionCaption),
                      static_cast<wxWindow*>(m_optionList)}) {
    w->SetBackgroundColour(kGrey);
  }

  auto* text = new wxBoxSizer(wxVERTICAL);
  text->Add(product, 0, wxBOTTOM, 8);
  text->Add(m_version, 0, wxBOTTOM, 12);
  text->Add(m_optionCaption, 0, wxBOTTOM, 4);
  text->Add(m_optionList, 0, wxLEFT, 12);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_animation, 0, wxALL, 10);
  row->Add(text, 1, wxALL | wxEXPAND, 10);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 1, wxEXPAND);
  top->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  CentreOnParent();

  Bind(wxEVT_TIMER, &CAboutDlg::OnTimer, this);
  m_nFrame = 1;
  m_timer.Start(kTimerMs);
}

CAboutDlg::~CAboutDlg() { m_timer.Stop(); }

wxString CAboutDlg::GetVersionText() const { return m_version->GetLabel(); }

wxString CAboutDlg::GetOptionText() const { return m_optionList->GetLabel(); }

// Increments without a bound check: DrawAnimation has to follow, as it wraps the counter. With
// five frames, 4 becomes 5 here and 0 there.
void CAboutDlg::StepAnimation() {
  ++m_nFrame;
  wxClientDC dc(m_animation);
  DrawAnimation(dc);
}

void CAboutDlg::OnTimer(wxTimerEvent&) { StepAnimation(); }

void CAboutDlg::OnPaintAnimation(wxPaintEvent&) {
  wxPaintDC dc(m_animation);
  // The blit starts at (1, 1) and is two pixels smaller than the panel, so this black stays
  // visible as a one-pixel border.
  dc.SetBackground(wxBrush(*wxBLACK));
  dc.Clear();
  DrawAnimation(dc);
}

void CAboutDlg::DrawAnimation(wxDC& dc) {
  if (m_nFrame > qv::kAnimationFrames - 1) m_nFrame = 0;
  const wxSize size = m_animation->GetClientSize();
  wxMemoryDC src(m_animationBitmap);
  // Frames are stacked vertically in the bitmap, so the counter selects a row offset: frame 2
  // starts two frame heights down.
  dc.Blit(1, 1, size.x - 2, size.y - 2, &src, 1, m_nFrame * qv::kAnimationFrameSize + 1);
}
