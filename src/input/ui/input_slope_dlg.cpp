/*
 * Keeps a bar open from which slope faces and berms are appended to the terrain one after another.
 * Values travel between six edits and the fields of m_logic: ShowFields copies them out, and
 * ReadFields copies them back on a change and again before a face or berm is added. m_logic does
 * the work and reaches the program through the host callbacks handed to the constructor. kIds, the
 * field limits, m_edits and the value list share one index order, so a field moved in one has to
 * move in the others.
 */
#include "input/ui/input_slope_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/shell/prompts.h"

namespace {
using qv::ToWx;
// Order of m_edits.
constexpr int kIds[6] = {CInputSlopeDlg::kIdGradient, CInputSlopeDlg::kIdBermWidth,
                         CInputSlopeDlg::kIdBermFall, CInputSlopeDlg::kIdHeight,
                         CInputSlopeDlg::kIdStartX,   CInputSlopeDlg::kIdStartY};
}  // namespace

// The site is looked up at each call instead of being captured, so a theConditionList replaced
// later is picked up.
qv::SlopeFaceHost CInputSlopeDlg::MainWindowHost() {
  qv::SlopeFaceHost h;
  h.site = [] { return theConditionList; };
  // The message carries the address of the caller's point, not a copy, so the receiver must not
  // keep it beyond the call.
  h.addPoint = [](const CDPoint& p) {
    qv::SendToMainFrame(qv::UM_ADDPOINT, reinterpret_cast<qv::WPARAM>(&p));
  };
  h.deleteEditPoint = [] { qv::SendToMainFrame(qv::UM_DELETEEDITPOINT); };
  h.redrawIfAuto = [] { qv::SendToMainFrame(qv::UM_REDRAW_IF_AUTO); };
  return h;
}

CInputSlopeDlg::CInputSlopeDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("勾配入力")), m_logic(MainWindowHost()) {
  Build();
}

CInputSlopeDlg::CInputSlopeDlg(wxWindow* parent, qv::SlopeFaceHost host)
    : wxDialog(parent, wxID_ANY, ToWx("勾配入力")), m_logic(std::move(host)) {
  Build();
}

void CInputSlopeDlg::Build() {
  // Indexed like kIds: entry 2, with two decimals and limits of ±99.99, is the berm fall in
  // percent.
  struct Field {
    int decimals;
    double lo, hi;
  } const fields[6] = {{3, -10.0, 10.0},         {3, -9999.999, 9999.999}, {2, -99.99, 99.99},
                       {3, -9999.999, 9999.999}, {3, -999.999, 9999.999},  {3, -999.999, 9999.999}};
  for (int i = 0; i < 6; ++i) {
    auto* e = new CH_Edit(this, kIds[i], wxDefaultPosition, wxSize(80, -1));
    e->SetDecimals(fields[i].decimals);
    e->SetRange(fields[i].lo, fields[i].hi);
    // Changes raised while ShowFields is filling the edits are ignored; ReadFields would otherwise
    // copy edits not yet filled over the logic's values.
    e->SetOnChange([this] {
      if (!m_showing) ReadFields();
    });
    m_edits[i] = e;
  }
  auto st = [this](const char* s) { return new wxStaticText(this, wxID_ANY, ToWx(s)); };
  auto* grid = new wxFlexGridSizer(4, 6, 6);
  auto row = [&](const char* caption, const char* pre, CH_Edit* e, const char* unit) {
    grid->Add(st(caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(st(pre), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(e, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(st(unit), 0, wxALIGN_CENTER_VERTICAL);
  };
  // Rows pick their edit by index because the display order differs from m_edits: the height,
  // index 3, comes second.
  row("のり勾配", "1：", m_edits[0], "");
  row("のり高", "", m_edits[3], "(m)");
  row("小段幅", "", m_edits[1], "(m)");
  row("小段勾配", "", m_edits[2], "(%)");
  row("開始座標", "X", m_edits[4], "(m)");
  row("", "Y", m_edits[5], "(m)");
  auto* face = new wxButton(this, kIdFace, ToWx("のり面"));
  auto* berm = new wxButton(this, kIdBerm, ToWx("小段"));
  auto* back = new wxButton(this, kIdTakeBack, ToWx("削除"));
  auto* close = new wxButton(this, wxID_CANCEL, ToWx("終了"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (wxButton* b : {face, berm, back, close}) buttons->Add(b, 0, wxRIGHT, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 8);
  top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  face->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSlopeFace(); });
  berm->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBerm(); });
  back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTakeBack(); });
  // "終了" and the close box only hide the bar; its fields keep their values.
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
  // Vetoing keeps the window object alive for the next showing. A close that can't be vetoed goes
  // on to the default handling.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (e.CanVeto()) {
      e.Veto();
      Hide();
    } else {
      e.Skip();
    }
  });
  Bind(wxEVT_CHAR_HOOK, &CInputSlopeDlg::OnCharHook, this);
  // Connected only now because ShowFields writes to all six edits, which must exist by then.
  m_logic.showFields = [this] { ShowFields(); };
  ShowFields();
}

// An id that matches no edit yields the gradient edit, so the result is a valid reference even for
// a wrong id.
CH_Edit& CInputSlopeDlg::Edit(int id) {
  for (CH_Edit* e : m_edits)
    if (e->GetId() == id) return *e;
  return *m_edits[0];
}

// m_showing is a counter, so a nested call doesn't lift the guard before the outer one has
// finished.
void CInputSlopeDlg::ShowFields() {
  ++m_showing;
  const double values[6] = {m_logic.gradient, m_logic.bermWidth, m_logic.bermFall,
                            m_logic.height,   m_logic.startX,    m_logic.startY};
  for (int i = 0; i < 6; ++i) m_edits[i]->SetValue(values[i]);
  m_edits[4]->EnableInput(m_logic.StartFree());
  m_edits[5]->EnableInput(m_logic.StartFree());
  --m_showing;
}

// While the start point is not free, startX and startY stay as the logic set them, whatever the
// two disabled edits hold.
void CInputSlopeDlg::ReadFields() {
  m_logic.gradient = m_edits[0]->GetValue();
  m_logic.bermWidth = m_edits[1]->GetValue();
  m_logic.bermFall = m_edits[2]->GetValue();
  m_logic.height = m_edits[3]->GetValue();
  if (m_logic.StartFree()) {
    m_logic.startX = m_edits[4]->GetValue();
    m_logic.startY = m_edits[5]->GetValue();
  }
}

// Input still being typed is finished in every edit first, so that ReadFields sees it before the
// face is computed.
void CInputSlopeDlg::OnSlopeFace() {
  for (CH_Edit* e : m_edits) e->FinishInput();
  ReadFields();
  m_logic.AddSlopeFace();
}

void CInputSlopeDlg::OnBerm() {
  for (CH_Edit* e : m_edits) e->FinishInput();
  ReadFields();
  m_logic.AddBerm();
}

// The focus sits on a child inside CH_Edit, hence the look at its parent; navigation then starts
// from the whole edit. Enter on a button moves on too and doesn't press it. Escape is swallowed,
// so wxDialog doesn't treat it as Cancel.
void CInputSlopeDlg::OnCharHook(wxKeyEvent& e) {
  // Enter moves to the next control and never closes the bar.
  const int k = e.GetKeyCode();
  if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
    wxWindow* focus = FindFocus();
    auto* edit = focus ? dynamic_cast<CH_Edit*>(focus->GetParent()) : nullptr;
    if (edit) edit->FinishInput();
    wxWindow* from = edit ? static_cast<wxWindow*>(edit) : focus;
    if (from) from->Navigate();
    return;
  }
  if (k == WXK_ESCAPE) return;
  e.Skip();
}
