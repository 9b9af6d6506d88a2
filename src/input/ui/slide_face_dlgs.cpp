/*
 * Builds and runs the modal dialogs for a slip surface's arc and strength choices, and connects
 * them to the buttons of the slip-surface page. AttachSlideFaceDialogs installs two callbacks;
 * each makes a dialog on the stack, loads it, calls DoModal and copies the results out before the
 * dialog goes. DoModal hands over to Driver when one is set and otherwise shows the window, so
 * button actions must also work while the dialog is not modal. The arc dialog leaves its decisions
 * to m_logic. The strength dialog reports a method index and changes the site only through the
 * nested dialog for specified values.
 */
#include "input/ui/slide_face_dlgs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "input/given_strength_form.h"
#include "input/grid_coord.h"
#include "input/ui/input_base_dlg.h"
#include "input/ui/iw_pages.h"
#include "lib/base/sentinel.h"
#include "input/ui/enter_navigation.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;
// Where the strength dialog was last closed; empty until then.
wxRect s_strengthRect;
}  // namespace

// ---- arc type ------------------------------------------------------------------------

CInputArcTypeDlg::CInputArcTypeDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx("円弧のタイプ")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, 1054, ToWx("円弧の形状を選択するか、中心と半径を入力してください。")), 0,
           wxALL, 8);
  struct Btn {
    int id;
    const char* caption;
  };
  // Captions name what each arc is fitted to.
  const Btn btns[] = {{qv::kArcBtnPointTangent, "点 ＋ 接線"},
                      {qv::kArcBtnTangentPoint, "接線 ＋ 点"},
                      {qv::kArcBtnTangentEnd, "接線 ＋ 接線 (終点移動)"},
                      {qv::kArcBtnTangentStart, "接線 ＋ 接線 (始点移動)"},
                      {qv::kArcBtnThreePoints, "３点円弧"},
                      {qv::kArcBtnStraight, "直線"}};
  auto* styles = new wxGridSizer(3, 4, 4);
  for (const Btn& b : btns) {
    auto* btn = new wxButton(this, b.id, ToWx(b.caption), wxDefaultPosition, wxSize(150, 36));
    // The id is captured by value because btns no longer exists when the button is clicked.
    const int id = b.id;
    btn->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { ClickStyle(id); });
    styles->Add(btn, 0, wxEXPAND);
  }
  top->Add(styles, 0, wxALL, 8);

  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("単円弧"));
  auto* fields = new wxFlexGridSizer(3, 4, 6);
  // Each call fills one row of the three-column sizer: label, edit, unit. The edit is passed as a
  // reference to the pointer so that the new control lands in the member.
  auto field = [&](const char* label, int id, CH_Edit*& edit, double lo, double hi) {
    fields->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    edit = new CH_Edit(box->GetStaticBox(), id, wxDefaultPosition, wxSize(110, -1));
    edit->SetDecimals(3);
    edit->SetRange(lo, hi);
    fields->Add(edit, 0);
    fields->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "(m)"), 0, wxALIGN_CENTER_VERTICAL);
  };
  field("中心 X", 1077, m_editX, -999.999, 9999.999);
  field("中心 Y", 1078, m_editY, -999.999, 9999.999);
  field("半径", 1079, m_editR, 0.1, 99999.999);
  box->Add(fields, 0, wxALL, 4);
  auto* single = new wxButton(box->GetStaticBox(), qv::kArcBtnSingleArc, ToWx("単円弧"));
  single->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickSingleArc(); });
  box->Add(single, 0, wxALL, 4);
  top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_replace = new wxButton(this, qv::kArcBtnReplaced, ToWx("３点円弧に置換"));
  m_replace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplace(); });
  bottom->Add(m_replace, 0, wxRIGHT, 8);
  bottom->AddStretchSpacer();
  bottom->Add(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")), 0);
  top->Add(bottom, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  // Keys that EnterMovesFocus does not take must be skipped, or they would never reach the focused
  // edit.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (!qv::EnterMovesFocus(this, e)) e.Skip();
  });
}

// Replacing m_logic drops the style it held, so the remembered style and point are laid onto the
// new one. The face and terrain are kept as plain pointers and must outlive the dialog's use of
// them.
void CInputArcTypeDlg::SetData(CSpSlideFace* face, CShape* terrain) {
  m_pFace = face;
  m_pTerrain = terrain;
  m_logic = qv::ArcTypeLogic(face, terrain);
  m_logic.SetStyle(m_nStyle, m_nPoint);
  Init();
}

// m_nStyle is read back from the logic rather than copied from the argument, so a later SetData
// repeats the style the logic settled on.
void CInputArcTypeDlg::SetStyle(int style, int pointIndex) {
  m_logic.SetStyle(style, pointIndex);
  m_nStyle = m_logic.Style();
  m_nPoint = pointIndex;
  Init();
}

// An empty optional leaves its edit as it was. The replace button follows the logic even when
// there is no face.
void CInputArcTypeDlg::Init() {
  if (m_pFace) {
    if (auto v = m_logic.InitX()) m_editX->SetValue(*v);
    if (auto v = m_logic.InitY()) m_editY->SetValue(*v);
    if (auto v = m_logic.InitR()) m_editR->SetValue(*v);
  }
  m_replace->Enable(m_logic.CanReplaceByThree());
}

// Only the two standard wx ids are translated; an arc button's id passes through unchanged and
// tells the caller which action closed the dialog.
int CInputArcTypeDlg::DoModal() {
  if (Driver::IsSet()) return Driver::Run(*this);
  const int r = ShowModal();
  return r == wxID_CANCEL ? qv::IDCANCEL : r == wxID_OK ? qv::IDOK : r;
}

// EndModal is valid only inside ShowModal. In a driven run the id is kept as the return code
// instead. This overload hides wxWindow::Close within the class.
void CInputArcTypeDlg::Close(int id) {
  if (IsModal()) EndModal(id);
  else SetReturnCode(id);
}

void CInputArcTypeDlg::ClickStyle(int id) {
  m_logic.ChooseStyleButton();
  Close(id);
}

// Reads the stored centre and radius, not the edits. They stay 0.0 until ClickSingleArc has taken
// the input.
std::unique_ptr<CSpSlideFace> CInputArcTypeDlg::BuildSingleArc() const {
  return qv::BuildSingleArc(m_pTerrain, m_dX, m_dY, m_dR);
}

// All three edits finish their input before the first value is read. A refused arc leaves the
// dialog open, and the next press overwrites the stored values.
void CInputArcTypeDlg::ClickSingleArc() {
  for (CH_Edit* e : {m_editX, m_editY, m_editR}) e->FinishInput();
  m_dX = m_editX->GetValue();
  m_dY = m_editY->GetValue();
  m_dR = m_editR->GetValue();
  if (auto refusal = m_logic.CheckSingleArc(m_dX, m_dY, m_dR)) {
    qv::PromptWarning(*refusal);
    return;
  }
  Close(qv::kArcBtnSingleArc);
}

// Nothing is applied until the text could be made and the user has confirmed it. The dialog closes
// only if ApplyThreePoints succeeds; otherwise it stays open for another choice.
void CInputArcTypeDlg::ClickReplace() {
  std::string error;
  const auto text = m_logic.ThreePointText(&error);
  if (!text) {
    qv::PromptWarning(error);
    return;
  }
  if (qv::PromptOkCancel(*text) != qv::IDOK) return;
  if (m_logic.ApplyThreePoints()) Close(qv::kArcBtnReplaced);
}

// ---- specified strengths --------------------------------------------------------------

CReserevedCFaiDlg::CReserevedCFaiDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx("指定強度の設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  const int ids[4] = {1220, 1221, 1222, 1230};
  const int unitIds[2] = {1224, 1231};
  // Each pass builds one C and φ pair: C goes to index g * 2 and φ to g * 2 + 1. For g = 1 these
  // are fields 2 and 3 with ids 1222 and 1230, giving the order c1, φ1, c2, φ2 used by the other
  // methods.
  for (int g = 0; g < 2; ++g) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(g == 0 ? "指定強度 1" : "指定強度 2"));
    wxWindow* sb = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 4, 6);
    grid->Add(new wxStaticText(sb, wxID_ANY, ToWx("粘着力　C = ")), 0, wxALIGN_CENTER_VERTICAL);
    m_fields[g * 2] = new CH_Edit(sb, ids[g * 2], wxDefaultPosition, wxSize(100, -1));
    m_fields[g * 2]->SetDecimals(CUnitFilter::ValidDigit(3));
    m_fields[g * 2]->SetRange(-9999.9, 9999.9);
    grid->Add(m_fields[g * 2]);
    grid->Add(new CH_Label(sb, unitIds[g], qv::CohesionUnitCaption()), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(sb, wxID_ANY, ToWx("内部摩擦角　φ = ")), 0, wxALIGN_CENTER_VERTICAL);
    m_fields[g * 2 + 1] = new CH_Edit(sb, ids[g * 2 + 1], wxDefaultPosition, wxSize(100, -1));
    m_fields[g * 2 + 1]->SetDecimals(CUnitFilter::ValidDigit(10));
    grid->Add(m_fields[g * 2 + 1]);
    grid->Add(new wxStaticText(sb, wxID_ANY, ToWx("(°)")), 0, wxALIGN_CENTER_VERTICAL);
    box->Add(grid, 0, wxALL, 4);
    top->Add(box, 0, wxEXPAND | wxALL, 6);
  }
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  // Until SetStrengths or TakeOK runs, all four values count as not specified.
  for (double& v : m_values) v = qv::kNoValue;
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // OK can fire while another control has the focus, for instance as the default button. It
        // then only moves the focus on; the values are taken when OK itself, or no window, has the
        // focus.
        if (wxWindow::FindFocus() && wxWindow::FindFocus()->GetId() != wxID_OK) {
          wxWindow::FindFocus()->Navigate();
          return;
        }
        TakeOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (!qv::EnterMovesFocus(this, e)) e.Skip();
  });
}

// An undefined strength is stored in m_values, but its edit is left untouched, so the sentinel is
// never shown as a number.
void CReserevedCFaiDlg::SetStrengths(const CConditionList& site) {
  const qv::GivenStrengthForm f = qv::GivenStrengthForm::From(site);
  const double v[4] = {f.c1, f.phi1, f.c2, f.phi2};
  for (int i = 0; i < 4; ++i) {
    m_values[i] = v[i];
    if (isvalids(v[i])) m_fields[i]->SetValue(v[i]);
  }
}

void CReserevedCFaiDlg::TakeOK() {
  for (int i = 0; i < 4; ++i) {
    m_fields[i]->FinishInput();
    m_values[i] = m_fields[i]->GetValue();
  }
}

// Works from m_values, so edits made since the last TakeOK are not included. Normalising comes
// before writing, so the site receives the cleaned-up form.
void CReserevedCFaiDlg::GetStrengths(CConditionList& site) const {
  qv::GivenStrengthForm{m_values[0], m_values[1], m_values[2], m_values[3]}.Normalised().WriteTo(site);
}

int CReserevedCFaiDlg::DoModal() {
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// ---- strength method -------------------------------------------------------------------

CInputSlideFaceStrengthDlg::CInputSlideFaceStrengthDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("すべり面強度 Cφ指定方法")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  struct Btn {
    int id;
    const char* caption;
  };
  // The position in this table is the method number that GetMethod returns; the ids do not follow
  // it. Method 1 has id 1108 and method 2 has id 1106. Methods 4 and 5 are the specified pairs,
  // which ShowPairs enables or disables.
  const Btn btns[6] = {{1105, "逆  算"},        {1108, "逆算  C = 0"}, {1106, "地層値"},
                       {1109, "地層値  C = 0"}, {1107, "指定値１"},    {1110, "指定値２"}};
  auto* grid = new wxFlexGridSizer(4, 4, 6);
  auto addMethod = [&](int m) {
    m_methods[m] = new wxButton(this, btns[m].id, ToWx(btns[m].caption), wxDefaultPosition, wxSize(120, -1));
    m_methods[m]->Bind(wxEVT_BUTTON, [this, m](wxCommandEvent&) { ClickMethod(m); });
  };
  for (int m = 0; m < 6; ++m) addMethod(m);
  const int fieldIds[4] = {1122, 1124, 1123, 1125};
  for (int i = 0; i < 4; ++i)
    m_fields[i] = new wxStaticText(this, fieldIds[i], "", wxDefaultPosition, wxSize(90, -1), wxBORDER_SUNKEN);
  // The sizer fills its four columns in the order items are added, so the spacers hold empty
  // cells. In the third row, method 4 and one spacer put fields 0 and 1 in the last two columns;
  // dropping a spacer would shift everything after it.
  grid->Add(m_methods[0]);
  grid->Add(m_methods[1]);
  grid->AddSpacer(1);
  grid->AddSpacer(1);
  grid->Add(m_methods[2]);
  grid->Add(m_methods[3]);
  grid->AddSpacer(1);
  grid->AddSpacer(1);
  grid->Add(m_methods[4]);
  grid->AddSpacer(1);
  grid->Add(m_fields[0], 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_fields[1], 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_methods[5]);
  grid->AddSpacer(1);
  grid->Add(m_fields[2], 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_fields[3], 0, wxALIGN_CENTER_VERTICAL);
  top->Add(grid, 0, wxALL, 8);
  auto* set = new wxButton(this, 1112, ToWx("<< 指定値設定"));
  set->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditStrengths(); });
  top->Add(set, 0, wxALIGN_RIGHT | wxRIGHT, 8);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("[設定]-[指定強度] メニューで指定値を変更できます。")), 0,
           wxALL, 8);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_all = new wxCheckBox(this, 1126, ToWx("すべての区間に適用する"));
  m_all->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_bAll = m_all->GetValue(); });
  bottom->Add(m_all, 0, wxALIGN_CENTER_VERTICAL);
  bottom->AddStretchSpacer();
  bottom->Add(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  top->Add(bottom, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  // Only the position is restored; the size stays the one fitted to the contents.
  if (!s_strengthRect.IsEmpty()) SetPosition(s_strengthRect.GetPosition());
  // The focus is set on showing, not in the constructor, because SetMethod is called after
  // construction. The range check keeps an unknown method number from indexing past the buttons.
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) {
      ShowPairs();
      if (m_nMethod >= 0 && m_nMethod < 6) m_methods[m_nMethod]->SetFocus();
    }
    e.Skip();
  });
}

// Runs however the dialog was closed, so a cancelled dialog also passes its place on to the next
// one.
CInputSlideFaceStrengthDlg::~CInputSlideFaceStrengthDlg() { s_strengthRect = GetRect(); }

void CInputSlideFaceStrengthDlg::ShowPairs() {
  if (!m_pSite) {
    for (int m = 4; m < 6; ++m) m_methods[m]->Enable(false);
    return;
  }
  const double v[4] = {m_pSite->m_dSpecC1, m_pSite->m_dSpecPhi1, m_pSite->m_dSpecC2, m_pSite->m_dSpecPhi2};
  const int q[4] = {3, 10, 3, 10};
  for (int i = 0; i < 4; ++i) {
    // An undefined value leaves its field as it was.
    const std::string t = qv::SpecStrengthText(v[i], q[i]);
    if (!t.empty()) m_fields[i]->SetLabel(ToWx(t));
  }
  // A specified method needs both halves of its pair: with C1 defined and φ1 undefined, method 4
  // stays disabled.
  m_methods[4]->Enable(isvalids(v[0]) && isvalids(v[1]));
  m_methods[5]->Enable(isvalids(v[2]) && isvalids(v[3]));
}

std::string CInputSlideFaceStrengthDlg::FieldText(int i) const {
  return m_fields[i]->GetLabel().utf8_string();
}

bool CInputSlideFaceStrengthDlg::MethodEnabled(int m) const { return m_methods[m]->IsEnabled(); }

// The pairs are filled here as well as on the show event, because a driven run need not show the
// window.
int CInputSlideFaceStrengthDlg::DoModal() {
  ShowPairs();
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// The method is recorded before the dialog ends, since the caller reads it through GetMethod
// afterwards.
void CInputSlideFaceStrengthDlg::ClickMethod(int method) {
  m_nMethod = method;
  if (IsModal()) EndModal(wxID_OK);
  else SetReturnCode(wxID_OK);
}

// wxCheckBox::SetValue sends no checkbox event, so m_bAll has to be set by hand.
void CInputSlideFaceStrengthDlg::SetApplyAll(bool all) {
  m_bAll = all;
  m_all->SetValue(all);
}

// Cancelling leaves the site untouched. After OK the pairs are shown again at once, so a newly
// completed pair enables its method while this dialog is still open.
void CInputSlideFaceStrengthDlg::EditStrengths() {
  if (!m_pSite) return;
  CReserevedCFaiDlg dlg(this);
  dlg.SetStrengths(*m_pSite);
  if (dlg.DoModal() != qv::IDOK) return;
  dlg.GetStrengths(*m_pSite);
  ShowPairs();
  SetDataModified(1);
}

// ---- the slip-surface page ---------------------------------------------------------------

namespace qv {

void AttachSlideFaceDialogs(CIwSlideFaceWnd* page, const InputHost& host) {
  auto* buttons = new SlideFaceButtons(page->GetInputDialog()->Logic(), host);
  // The page owns the answer to its buttons.
  page->Bind(wxEVT_DESTROY, [buttons, page](wxWindowDestroyEvent& e) {
    // Destroy events from child windows propagate up to the page. Without this test, the first
    // child to go would free the handler too early, and later ones would free it again.
    if (e.GetEventObject() == page) delete buttons;
    e.Skip();
  });
  // SetData must precede SetStyle, because it replaces the logic that SetStyle works on. The
  // returned x, y and r remain 0.0 unless the single-arc button was pressed.
  buttons->arcDialog = [page](CSpSlideFace* face, const CShape* terrain, int style, int point) {
    CInputArcTypeDlg dlg(page);
    dlg.SetData(face, const_cast<CShape*>(terrain));
    dlg.SetStyle(style, point);
    SlideFaceButtons::ArcDialogResult r;
    r.id = dlg.DoModal();
    r.x = dlg.GetX();
    r.y = dlg.GetY();
    r.r = dlg.GetR();
    return r;
  };
  // A cancelled dialog gives nullopt, distinct from method 0. Each run starts with method 0
  // focused and apply-all off.
  buttons->strengthDialog = [page](CConditionList* site) -> std::optional<StrengthChoice> {
    CInputSlideFaceStrengthDlg dlg(page);
    dlg.SetStrengthData(site);
    dlg.SetMethod(0);
    if (dlg.DoModal() != IDOK) return std::nullopt;
    return StrengthChoice{dlg.GetMethod(), dlg.IsApplyAll()};
  };
  buttons->Attach();
}

}  // namespace qv
