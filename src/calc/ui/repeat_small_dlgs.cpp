/*
 * Builds the small modal dialogs around the repeated-arc search and copies their input to and from
 * the caller's CRepeateKey or CArcCase. The filter and graph classes follow one path: SetData
 * loads the controls from the key, the user edits, and TakeOK checks or converts the fields and
 * writes them back. The graph dialog and its panel share one key, so what the settings dialog
 * stores there shows at the next repaint. The Edit functions in qv each run a dialog, and those
 * that can discard results ask for confirmation before the change is stored. Values at or beyond
 * 9e32 in size stand for "not set" and appear as blank fields.
 */
#include "calc/ui/repeat_small_dlgs.h"

#include <vector>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "calc/repeat_graph.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_crack_dlg.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;

// Gives an empty text for a value that is not set, so the field shows blank instead of a huge
// number. With 3 decimals 1.25 becomes "1.250", while -1e33 becomes "".
std::string NumberText(double v, int decimals) {
  if (v <= -9e32 || v >= 9e32) return {};
  return wxString::Format("%.*f", decimals, v).utf8_string();
}

// The counterpart of NumberText: a blank field succeeds and yields -9e32, the "not set" value. A
// caller that needs a real number must therefore test the value as well as the return. False means
// the text is there but is not a number.
bool ReadNumber(wxTextCtrl* t, double* out) {
  // Trim() cuts blanks on the right and Trim(false) those on the left, so a field of spaces counts
  // as empty.
  const wxString s = t->GetValue().Trim().Trim(false);
  if (s.empty()) {
    *out = -9e32;
    return true;
  }
  return s.ToCDouble(out);
}

// Enter moves to the next field; OK closes only when it has the focus.
void EnterMovesFocus(wxDialog* dlg, const std::function<void()>& ok) {
  // The handler does not call Skip, so wxDialog's own handling of OK does not run and the ok
  // callback has to end the dialog itself. The callback is captured by value because it is called
  // long after this function has returned.
  dlg->Bind(
      wxEVT_BUTTON,
      [ok](wxCommandEvent&) {
        // Enter in an edit field arrives here as the default button.
        wxWindow* focus = wxWindow::FindFocus();
        // With no focused window the cast gives null and OK goes through to the callback.
        if (dynamic_cast<wxTextCtrl*>(focus)) {
          focus->Navigate();
          return;
        }
        ok();
      },
      wxID_OK);
}
}  // namespace

// ---------------------------------------------------------------- filter

CCalcRepeatFilter::CCalcRepeatFilter(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("計算結果表示条件の設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("下記の条件により、計算結果を表示します。")), 0, wxALL, 6);
  auto* grid = new wxFlexGridSizer(3, 4, 4);
  // Builds one grid row: the check box, the limit field, and the unit with the comparison text.
  // The controls come back through references to the member pointers, so a row must be made before
  // anything uses its members. A null unit leaves the unit label out.
  auto row = [&](wxCheckBox*& cb, wxTextCtrl*& edit, const char* text, const char* after, wxStaticText** unit,
                 const char* unitText) {
    cb = new wxCheckBox(this, wxID_ANY, ToWx(text));
    edit = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(90, -1), wxTE_RIGHT);
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    if (unit) {
      *unit = new wxStaticText(this, wxID_ANY, ToWx(unitText));
      box->Add(*unit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    }
    box->Add(new wxStaticText(this, wxID_ANY, ToWx(after)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(cb, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit);
    grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    cb->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
  };
  // The depth unit stays fixed, so its label is only held locally; the Pr label is kept in a
  // member because SetSi changes it.
  wxStaticText* depthUnit = nullptr;
  row(m_fs, m_fsEdit, "安全率 Fs", "より小さい", nullptr, "");
  row(m_pr, m_prEdit, "抑止力 Pr", "より大きい", &m_prUnit, "(tf/m)");
  row(m_depth, m_depthEdit, "深度", "より深い", &depthUnit, "(m)");
  top->Add(grid, 0, wxALL, 6);
  // The order of these texts is the stored value: TakeOK writes the selected index, 0 to 3, into
  // dispMode.
  const wxString modes[] = {ToWx("全て表示"), ToWx("最小安全率のみ表示"), ToWx("最大抑止力のみ表示"),
                            ToWx("最小安全率と最大抑止力を表示")};
  m_mode = new wxRadioBox(this, wxID_ANY, ToWx("各メッシュごとの計算結果"), wxDefaultPosition, wxDefaultSize,
                          4, modes, 1);
  top->Add(m_mode, 0, wxEXPAND | wxALL, 6);
  m_overhang = new wxCheckBox(this, wxID_ANY, ToWx("オーバーハングする円弧を除外"));
  top->Add(m_overhang, 0, wxALL, 6);
  qv::AddOkCancel(this, top);
  SetSizerAndFit(top);
  // When TakeOK refuses the input the dialog stays open with the fields as typed.
  EnterMovesFocus(this, [this] {
    if (TakeOK()) EndModal(wxID_OK);
  });
}

// A null key leaves m_f as it was, and the controls are still refreshed from it.
void CCalcRepeatFilter::SetData(CRepeateKey* key) {
  m_pKey = key;
  if (key) m_f = qv::ReadFilter(*key);
  TransferToControls();
}

// The label starts as tf/m, and only the value 1 changes it. The limit itself is not converted
// here.
void CCalcRepeatFilter::SetSi(int si) {
  if (si == 1) m_prUnit->SetLabel("(kN/m)");
}

// Fills the controls from m_f alone, so changes made through Fields() become visible by calling
// this. Fs and Pr take their decimals from CUnitFilter, under the same numbers the print dialog
// uses for them; the depth has a fixed 3.
void CCalcRepeatFilter::TransferToControls() {
  m_fs->SetValue(m_f.fs != 0);
  m_pr->SetValue(m_f.pr != 0);
  m_depth->SetValue(m_f.depth != 0);
  m_overhang->SetValue(m_f.overhang != 0);
  m_fsEdit->SetValue(ToWx(NumberText(m_f.fsLimit, CUnitFilter::ValidDigit(13))));
  m_prEdit->SetValue(ToWx(NumberText(m_f.prLimit, CUnitFilter::ValidDigit(25))));
  m_depthEdit->SetValue(ToWx(NumberText(m_f.depthLimit, 3)));
  // A stored mode outside 0 to 3 is shown as the first choice, since the radio box has only four
  // buttons.
  m_mode->SetSelection(m_f.dispMode >= 0 && m_f.dispMode <= 3 ? m_f.dispMode : 0);
  // Setting a check box from code sends no event, so the fields must be enabled or disabled
  // explicitly here.
  UpdateEnabling();
}

void CCalcRepeatFilter::UpdateEnabling() {
  m_fsEdit->Enable(m_fs->GetValue());
  m_prEdit->Enable(m_pr->GetValue());
  m_depthEdit->Enable(m_depth->GetValue());
}

bool CCalcRepeatFilter::TakeOK() {
  // Works on a copy, so a refused limit leaves both m_f and the key unchanged, even when earlier
  // limits were already read.
  qv::RepeatFilterFields f = m_f;
  f.fs = m_fs->GetValue(), f.pr = m_pr->GetValue(), f.depth = m_depth->GetValue();
  f.overhang = m_overhang->GetValue();
  f.dispMode = m_mode->GetSelection();
  // A switched-on limit must be a number: the filter would otherwise hide
  // every arc without saying why.
  struct Field {
    // Pairs each switch with its field and the place in the copy where the limit goes, so one loop
    // can check all three.
    bool on;
    wxTextCtrl* edit;
    double* value;
  };
  for (Field x : {Field{f.fs != 0, m_fsEdit, &f.fsLimit}, Field{f.pr != 0, m_prEdit, &f.prLimit},
                  Field{f.depth != 0, m_depthEdit, &f.depthLimit}}) {
    // Read into a local so that bad text never reaches the copy.
    double v = 0;
    if (!ReadNumber(x.edit, &v) || (x.on && v <= -9e32)) {
      // A switched-off limit may hold anything. With Fs off, "abc" keeps the former limit and a
      // blank field stores -9e32; with Fs on, both are refused.
      if (!x.on) continue;
      qv::PromptWarning("数値を入力してください。", "計算結果表示条件の設定");
      x.edit->SetFocus();
      return false;
    }
    *x.value = v;
  }
  m_f = f;
  qv::WriteFilter(m_f, m_pKey);
  SetDataModified(1);
  return true;
}

// ---------------------------------------------------------------- print items

CCalcRepeatPrint::CCalcRepeatPrint(wxWindow* parent) : CPrintItemsDlg(parent, "繰り返し円弧計算　印刷項目") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Items are told apart by position. The null entry keeps index 10 occupied, so the last text
  // stays at index 11.
  static const char* const texts[kItems] = {"総括表",
                                            "計算条件",
                                            "安全率・抑止力",
                                            "有効抵抗力",
                                            "繰り返し円弧計算結果一覧",
                                            "入力座標・ボーリング",
                                            "荷重・地質・指定強度",
                                            "スライス集計表",
                                            "スライス詳細集計表",
                                            "スライス座標一覧",
                                            nullptr,
                                            "ケース名も印刷"};
  auto* info = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("すべり面の情報"));
  // The label starts empty under id 100, by which SetData finds it again; the two ids must stay
  // equal.
  info->Add(new wxStaticText(info->GetStaticBox(), 100, ""), 0, wxALL, 2);
  top->Add(info, 0, wxEXPAND | wxALL, 6);
  AddItemsAndButtons(top, {texts, nullptr, wxID_ANY, wxID_ANY});
}

// Chooses the saved item set first and then shows it, because SavedItem reads through
// RepeatPrintItems, whose mode must already be set. Without a valid selected arc it stops there:
// the items are shown, but the texts and the label are not filled.
void CCalcRepeatPrint::SetData(int selectedIndex, const CRepResultArray* results, int printMode) {
  qv::RepeatPrintItems::SetMode(printMode);
  SetReportKind(printMode == 1 ? kTansuiArcReport : kRepeatArcReport);
  ShowSavedItems();
  if (!results || selectedIndex < 0 || selectedIndex >= static_cast<int>(results->size())) return;
  const CRepMeshPoint* p = (*results)[static_cast<size_t>(selectedIndex)];
  // Rounds to the precision of the quantity before formatting; the second argument selects the
  // quantity in both calls.
  auto val = [](double v, int q) { return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, q), q); };
  m_texts[0] = val(p->m_dX, 33), m_texts[1] = val(p->m_dY, 34), m_texts[2] = val(p->m_dR, 33);
  m_texts[3] = val(p->m_dFs, 13), m_texts[4] = val(p->m_dPr, 25);
  // The earthquake pair depends on m_dFsE alone: when that is not set, Pr is not filled either.
  if (p->m_dFsE > -9e32) m_texts[5] = val(p->m_dFsE, 13), m_texts[6] = val(p->m_dPrE, 25);
  const std::string unit = CUnitFilter::IsEnableSIUnit() ? "(kN/m)" : "(tf/m)";
  auto* label = dynamic_cast<wxStaticText*>(FindWindow(100));
  if (label)
    label->SetLabel(ToWx("中心X " + m_texts[0] + "  中心Y " + m_texts[1] + "  半径 " + m_texts[2] +
                         "\n常時 Fs " + m_texts[3] + "  Pr " + m_texts[4] + unit + "\n地震時 Fs " +
                         m_texts[5] + "  Pr " + m_texts[6] + unit));
  // The label has grown from an empty text to three lines, so the dialog must be sized again.
  Fit();
}

// ---------------------------------------------------------------- graph

CGraphFs::CGraphFs(wxWindow* parent, const wxSize& size) : wxPanel(parent, 1458, wxDefaultPosition, size) {
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    // The paint DC is created before the check for data because a paint handler has to make one
    // even when it draws nothing; otherwise Windows keeps asking for the same repaint.
    wxPaintDC dc(this);
    if (!m_pResults || !m_pKey) return;
    qv::WxDC out(dc);
    const wxSize s = GetClientSize();
    qv::DrawRepeatGraph(out, *m_pResults, *m_pKey, qv::Rect{0, 0, s.x, s.y});
  });
}

// Keeps the bare pointers without copying, so the results and the key must outlive the panel or be
// replaced here. Nothing is redrawn by this call; a graph already on screen needs Draw().
void CGraphFs::SetData(const CRepResultArray* results, CRepeateKey* key) {
  m_pResults = results;
  m_pKey = key;
}

void CGraphFs::Draw() { Refresh(); }

// Also returns an empty text when no results or key have been set, so "" alone does not prove that
// points are plotted.
std::string CGraphFs::EmptyReason() const {
  return m_pResults && m_pKey ? qv::RepeatGraphEmptyReason(*m_pResults, *m_pKey) : std::string();
}

// Draws the graph afresh into a bitmap of the panel's present size, with the same routine as the
// paint handler, so it does not depend on what is visible on screen.
wxBitmap CGraphFs::Snapshot() {
  const wxSize s = GetClientSize();
  wxBitmap bmp(s.x, s.y);
  wxMemoryDC mem(bmp);
  mem.SetBackground(*wxWHITE_BRUSH);
  // A new bitmap has undefined contents, so it needs its white background before drawing.
  mem.Clear();
  if (m_pResults && m_pKey) {
    qv::WxDC out(mem);
    qv::DrawRepeatGraph(out, *m_pResults, *m_pKey, qv::Rect{0, 0, s.x, s.y});
  }
  // The bitmap has to be released from the memory DC before it is handed on for use elsewhere.
  mem.SelectObject(wxNullBitmap);
  return bmp;
}

CDlgRepeateGraph1::CDlgRepeateGraph1(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("繰り返し円弧グラフ")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_graph = new CGraphFs(this, wxSize(560, 400));
  top->Add(m_graph, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* settings = new wxButton(this, wxID_ANY, ToWx("ｸﾞﾗﾌ設定"));
  auto* copy = new wxButton(this, wxID_ANY, ToWx("画像ﾃﾞｰﾀとしてｺﾋﾟｰ"));
  buttons->Add(settings, 0, wxRIGHT, 4);
  buttons->Add(copy, 0, wxRIGHT, 16);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(top);
  settings->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSettings(); });
  copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); });
}

void CDlgRepeateGraph1::SetData(const CRepResultArray* results, CRepeateKey* key) {
  m_pKey = key;
  m_graph->SetData(results, key);
}

// The settings dialog writes into the same key the graph reads, so a redraw is enough after OK and
// no second SetData is needed.
void CDlgRepeateGraph1::OnSettings() {
  CDlgRpeatGraphSetting dlg(this);
  dlg.SetData(m_pKey);
  if (qv::RunCalcModal(dlg) == wxID_OK) m_graph->Draw();
}

void CDlgRepeateGraph1::OnCopy() {
  // The clipboard may be held by another program; then nothing is copied.
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->Clear();
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  wxTheClipboard->SetData(new wxBitmapDataObject(m_graph->Snapshot()));
  wxTheClipboard->Close();
}

CDlgRpeatGraphSetting::CDlgRpeatGraphSetting(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("グラフの設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* styleRow = new wxBoxSizer(wxHORIZONTAL);
  m_styles = new wxChoice(this, 1463, wxDefaultPosition, wxSize(160, -1));
  auto* add = new wxButton(this, wxID_ANY, ToWx("追加"));
  auto* del = new wxButton(this, wxID_ANY, ToWx("削除"));
  styleRow->Add(m_styles, 1, wxRIGHT, 4);
  styleRow->Add(add, 0, wxRIGHT, 4);
  styleRow->Add(del);
  top->Add(styleRow, 0, wxEXPAND | wxALL, 6);
  auto* values = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("値を選択"));
  auto* grid = new wxFlexGridSizer(2, 4, 4);
  static const char* const names[4] = {"X軸", "Y軸", "サイズ", "色"};
  wxArrayString entries;
  // Entries are added in table order, which makes a choice's index the index into kGraphValues.
  // IdOf and the selections set through GraphValueEntryOf depend on this.
  for (const auto& e : qv::kGraphValues) entries.Add(ToWx(e.text));
  for (int k = 0; k < 4; ++k) {
    grid->Add(new wxStaticText(values->GetStaticBox(), wxID_ANY, ToWx(names[k])), 0, wxALIGN_CENTER_VERTICAL);
    m_values[k] = new wxChoice(values->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(150, -1), entries);
    grid->Add(m_values[k]);
  }
  values->Add(grid, 0, wxALL, 4);
  top->Add(values, 0, wxEXPAND | wxALL, 6);
  qv::AddOkCancel(this, top);
  SetSizerAndFit(top);
  m_styles->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnStyleChanged(); });
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
  del->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

// Loads the four values from the key, but the styles from the list shared by the whole process.
// With a null key the value choices stay without a selection.
void CDlgRpeatGraphSetting::SetData(CRepeateKey* key) {
  m_pKey = key;
  for (int k = 0; k < 4; ++k)
    m_values[k]->SetSelection(key ? qv::GraphValueEntryOf(key->m_nGraphKey[static_cast<size_t>(k)])
                                  : wxNOT_FOUND);
  const qv::RepGraphStyleList& list = qv::RepGraphStyleList::Instance();
  m_styles->Clear();
  // Style names go in at the same index as in the shared list; adding and deleting must keep the
  // two in step.
  for (const auto& s : list.styles) m_styles->Append(ToWx(s.name));
  if (list.current >= 0 && list.current < static_cast<int>(list.styles.size()))
    m_styles->SetSelection(list.current);
}

// Copies the chosen style into the four value choices only. The key is not touched until TakeOK.
void CDlgRpeatGraphSetting::OnStyleChanged() {
  const int i = m_styles->GetSelection();
  const auto& styles = qv::RepGraphStyleList::Instance().styles;
  if (i < 0 || i >= static_cast<int>(styles.size())) return;
  for (int k = 0; k < 4; ++k)
    m_values[k]->SetSelection(
        qv::GraphValueEntryOf(styles[static_cast<size_t>(i)].keys[static_cast<size_t>(k)]));
}

int CDlgRpeatGraphSetting::IdOf(int k) const {
  // A combo without a selection stands for "-".
  const int sel = m_values[k]->GetSelection();
  return sel >= 0 && sel < static_cast<int>(qv::kGraphValues.size())
             ? qv::kGraphValues[static_cast<size_t>(sel)].id
             : -1;
}

// Stores the four values now shown, not those of the selected style, under the entered name. The
// shared list changes at once, so cancelling the settings dialog later does not undo it. No check
// for an existing name is made here.
void CDlgRpeatGraphSetting::OnAdd() {
  CDlgRepeateGraphTouroku dlg(this);
  if (qv::RunCalcModal(dlg) != wxID_OK) return;
  qv::RepGraphStyleList::Instance().Add(dlg.GetStyleName(), {IdOf(0), IdOf(1), IdOf(2), IdOf(3)});
  // The name goes to the end of the choice, which relies on Add putting the new style last in the
  // shared list.
  m_styles->Append(ToWx(dlg.GetStyleName()));
  m_styles->SetSelection(static_cast<int>(m_styles->GetCount()) - 1);
}

void CDlgRpeatGraphSetting::OnDelete() {
  const int i = m_styles->GetSelection();
  if (i < 0) return;
  // Removes the same index from the shared list and from the choice, so that both keep matching.
  qv::RepGraphStyleList::Instance().Remove(i);
  m_styles->Delete(static_cast<unsigned>(i));
  // Selects the entry that moved into the gap, or the new last one. Of three styles, deleting
  // index 2 selects min(2, 1) = 1, and deleting index 0 selects 0. The value choices stay as they
  // are, since SetSelection sends no event.
  if (m_styles->GetCount() > 0)
    m_styles->SetSelection(std::min(i, static_cast<int>(m_styles->GetCount()) - 1));
}

bool CDlgRpeatGraphSetting::TakeOK() {
  // Without a key the dialog may still close, but neither the values nor the style index are
  // stored.
  if (!m_pKey) return true;
  for (int k = 0; k < 4; ++k) m_pKey->m_nGraphKey[static_cast<size_t>(k)] = IdOf(k);
  const int sel = m_styles->GetSelection();
  // Having no style selected is stored as index 0, both in the shared list and in the key.
  qv::RepGraphStyleList::Instance().current = sel < 0 ? 0 : sel;
  m_pKey->m_nStyleIndex = sel < 0 ? 0 : sel;
  return true;
}

CDlgRepeateGraphTouroku::CDlgRepeateGraphTouroku(wxWindow* parent)
    : wxTextEntryDialog(parent, ToWx("登録名"), ToWx("グラフ設定登録")) {}

std::string CDlgRepeateGraphTouroku::GetStyleName() const { return GetValue().utf8_string(); }

// ---------------------------------------------------------------- conditions

namespace qv {
namespace {
// Asks before a change that discards results; true to go on.
bool ConfirmDiscard(const std::string& confirm) {
  // An empty text means there is nothing to ask about, so the change goes ahead without a prompt.
  return confirm.empty() || qv::PromptYesNo(confirm, "繰り返し円弧計算") == qv::IDYES;
}

// Returns the index of the chosen button, or -1 when the dialog is cancelled. A current value
// outside the items leaves the box's initial selection.
int Choose(wxWindow* parent, const char* title, const wxArrayString& items, int current) {
  wxDialog dlg(parent, wxID_ANY, ToWx(title));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* radio = new wxRadioBox(&dlg, wxID_ANY, ToWx(title), wxDefaultPosition, wxDefaultSize, items, 1);
  if (current >= 0 && current < static_cast<int>(items.size())) radio->SetSelection(current);
  top->Add(radio, 0, wxEXPAND | wxALL, 6);
  top->Add(dlg.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
  dlg.SetSizerAndFit(top);
  if (RunCalcModal(dlg) != wxID_OK) return -1;
  return radio->GetSelection();
}
}  // namespace

// Maps strength kinds 2 to 5 to buttons 0 to 3: kind 4 preselects button 2, and choosing button 3
// gives kind 5. OK on the unchanged kind returns true without a question. On cancel or missing
// values *changed is not written.
bool EditRepeatStrength(wxWindow* parent, CArcCase* arc, const CConditionList* site,
                        const std::string& confirm, bool* changed) {
  wxArrayString items;
  for (int k = 2; k <= 5; ++k) items.Add(ToWx(StrengthText(k, nullptr)));
  const int sel = Choose(parent, "すべり面強度", items, arc->m_nStrengthKind - 2);
  if (sel < 0) return false;
  const int kind = sel + 2;
  const double c = kind == 4 ? site->m_dSpecC1 : site->m_dSpecC2,
               phi = kind == 4 ? site->m_dSpecPhi1 : site->m_dSpecPhi2;
  // Only kinds 4 and 5 use specified values, each its own pair of C and φ, and both numbers of the
  // pair must be set. The other kinds skip this test.
  if ((kind == 4 || kind == 5) && (c <= -9e32 || phi <= -9e32)) {
    qv::PromptWarning("指定値の C、φ が入力されていません。", "すべり面強度");
    return false;
  }
  *changed = kind != arc->m_nStrengthKind;
  // *changed is already set when the question is refused, so it only has a meaning together with a
  // true return.
  if (*changed && !ConfirmDiscard(confirm)) return false;
  arc->m_nStrengthKind = kind;
  return true;
}

// The question about discarding results is passed into the crack dialog, so ConfirmDiscard is not
// called here. OK without a change returns false.
bool EditRepeatCrack(wxWindow* parent, CArcCase* arc, const CShape* terrain, const CConditionList* site,
                     int mode, const std::string& confirm) {
  CRepeateCrackDlg dlg(parent);
  dlg.SetData(arc, terrain, site, mode);
  dlg.SetConfirmMessage(!confirm.empty(), confirm);
  return dlg.DoModal() == wxID_OK && dlg.IsChanged();
}

bool EditRepeatFormula(wxWindow* parent, CArcCase* arc, const std::string& confirm, bool withAssumedFs) {
  CRepeateKey& key = arc->m_key;
  // Runs parallel to the radio items, because a button's position is not the formula number. If
  // every formula is offered, 7 is button 7; if one before it is left out, 7 becomes button 6.
  std::vector<int> formulas;
  wxArrayString items;
  int current = 0;
  // -1 means that the formula of the case is used.
  for (int f : {-1, 0, 2, 3, 4, 5, 6, 7, 8, 9}) {
    std::string name = f < 0 ? "ケースの計算式" : CCalcDriver::CalcNameFromID(f, -1, -1);
    // A method the engine has no name for is not offered (unless in use).
    if (name.empty() && f != key.m_nFormula) continue;
    if (f == 7) name += "（港湾式）";
    // Remembers the button of the stored formula. If that formula is not in the list above, the
    // first button is selected.
    if (f == key.m_nFormula) current = static_cast<int>(formulas.size());
    formulas.push_back(f);
    items.Add(ToWx(name));
  }
  wxDialog dlg(parent, wxID_ANY, ToWx("計算式の選択"));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* radio =
      new wxRadioBox(&dlg, wxID_ANY, ToWx("計算式の選択"), wxDefaultPosition, wxDefaultSize, items, 1);
  radio->SetSelection(current);
  top->Add(radio, 0, wxEXPAND | wxALL, 6);
  auto* pore = new wxCheckBox(&dlg, wxID_ANY, ToWx("間隙水圧を考慮する"));
  pore->SetValue(key.m_bPoreWater != 0);
  top->Add(pore, 0, wxALL, 6);
  // The harbour formula's impounded water: below its level the soil is
  // taken under water.
  auto* water = new wxCheckBox(&dlg, wxID_ANY, ToWx("湛水を考慮する（チェボタリオフ法）"));
  water->SetName("waterSwitch");
  water->SetValue(key.m_bWaterLevel != 0);
  auto* levelRow = new wxBoxSizer(wxHORIZONTAL);
  auto* levelLabel = new wxStaticText(&dlg, wxID_ANY, ToWx("湛水標高 (m)"));
  auto* level = new wxTextCtrl(&dlg, wxID_ANY, ToWx(NumberText(key.m_dWaterLevel, 3)), wxDefaultPosition,
                               wxSize(90, -1), wxTE_RIGHT);
  level->SetName("waterLevel");
  levelRow->Add(levelLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  levelRow->Add(level);
  top->Add(water, 0, wxLEFT | wxRIGHT | wxTOP, 6);
  top->Add(levelRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  auto isHarbour = [&] { return formulas[static_cast<size_t>(radio->GetSelection())] == 7; };
  // The switch can be used only with formula 7, and the level only when the switch is also on.
  auto enableWater = [&] {
    water->Enable(isHarbour());
    levelLabel->Enable(isHarbour() && water->GetValue());
    level->Enable(isHarbour() && water->GetValue());
  };
  radio->Bind(wxEVT_RADIOBOX, [&](wxCommandEvent&) { enableWater(); });
  water->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { enableWater(); });
  // The bound events fire on user input only, so the first state has to be set by hand.
  enableWater();
  // The back-analysis over the arcs takes its assumed safety factor here.
  wxTextCtrl* fsEdit = nullptr;
  if (withAssumedFs) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dlg, wxID_ANY, ToWx("仮定安全率")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    fsEdit = new wxTextCtrl(&dlg, wxID_ANY, ToWx(NumberText(key.m_dAssumedFs, 3)), wxDefaultPosition,
                            wxSize(90, -1), wxTE_RIGHT);
    row->Add(fsEdit);
    top->Add(row, 0, wxALL, 6);
  }
  top->Add(dlg.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
  dlg.SetSizerAndFit(top);
  // Edited values stay in locals until every check and the confirmation have passed; the key is
  // written only at the end.
  double fs = key.m_dAssumedFs, waterLevel = key.m_dWaterLevel;
  for (;;) {
    // Each round shows the same dialog object again, so the user's entries are kept after a
    // warning.
    if (RunCalcModal(dlg) != wxID_OK) return false;
    // Empty leaves the level unset (the start check names it); anything
    // else must be a number, asked again until it is.
    if (isHarbour() && water->GetValue() && !ReadNumber(level, &waterLevel)) {
      qv::PromptWarning("湛水標高には数値を入力してください。", "計算式の選択");
      level->SetFocus();
      // Goes back to the dialog before the assumed factor is looked at; both fields are checked
      // anew in the next round.
      continue;
    }
    // Empty leaves the factor unset (the start check names it); anything
    // else must be a positive number, asked again until it is.
    if (!fsEdit || (ReadNumber(fsEdit, &fs) && (fs <= -9e32 || fs > 0))) break;
    qv::PromptWarning("仮定安全率には 0 より大きい数値を入力してください。", "計算式の選択");
    fsEdit->SetFocus();
  }
  const int formula = formulas[static_cast<size_t>(radio->GetSelection())];
  const int poreWater = pore->GetValue() ? 1 : 0;
  // The switch and level belong to formula 7; another formula keeps them
  // as they were for a later return to it.
  const int waterSwitch = formula == 7 ? (water->GetValue() ? 1 : 0) : key.m_bWaterLevel;
  // Drops a level read in an earlier round. If 12.5 was accepted under formula 7 while the assumed
  // factor was refused, and the user then picks another formula, the key keeps its former level.
  if (formula != 7 || !waterSwitch) waterLevel = key.m_dWaterLevel;
  // OK with nothing changed returns false just like cancel, and does so before any question about
  // discarding results.
  if (formula == key.m_nFormula && poreWater == key.m_bPoreWater && fs == key.m_dAssumedFs &&
      waterSwitch == key.m_bWaterLevel && waterLevel == key.m_dWaterLevel)
    return false;
  // Asked after all checks and before the first write, so a refusal leaves the whole key as it
  // was.
  if (!ConfirmDiscard(confirm)) return false;
  key.m_nFormula = formula;
  key.m_bPoreWater = poreWater;
  key.m_dAssumedFs = fs;
  key.m_bWaterLevel = waterSwitch;
  key.m_dWaterLevel = waterLevel;
  return true;
}

// Takes no confirmation text and asks nothing before storing. True means OK with valid values,
// even if they equal the old ones; false means cancel or refused input.
bool EditRepeatDrawing(wxWindow* parent, CRepeateKey* key, int) {
  wxDialog dlg(parent, wxID_ANY, ToWx("作図の設定"));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* contour = new wxCheckBox(&dlg, wxID_ANY, ToWx("等安全率線を描く"));
  contour->SetValue(key->m_bContour != 0);
  top->Add(contour, 0, wxALL, 6);
  auto* grid = new wxFlexGridSizer(2, 4, 4);
  // Adds a label and a number field as one grid row and returns the field, which is read after the
  // dialog closes but while it still exists.
  auto field = [&](const char* text, double v) {
    grid->Add(new wxStaticText(&dlg, wxID_ANY, ToWx(text)), 0, wxALIGN_CENTER_VERTICAL);
    auto* t = new wxTextCtrl(&dlg, wxID_ANY, wxString::Format("%g", v), wxDefaultPosition, wxSize(90, -1),
                             wxTE_RIGHT);
    grid->Add(t);
    return t;
  };
  wxTextCtrl* step = field("等安全率線の間隔", key->m_dContourStep);
  wxTextCtrl* lo = field("色の範囲（下限 Fs）", key->m_dColorMin);
  wxTextCtrl* hi = field("色の範囲（上限 Fs）", key->m_dColorMax);
  top->Add(grid, 0, wxALL, 6);
  top->Add(dlg.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
  dlg.SetSizerAndFit(top);
  if (RunCalcModal(dlg) != wxID_OK) return false;
  double s = 0, a = 0, b = 0;
  // All three texts must be numbers, the interval must be above 0 and the lower limit strictly
  // below the upper: 1.0 and 1.0 are refused. A refusal ends the edit with the key untouched and
  // does not show the dialog again.
  if (!step->GetValue().ToCDouble(&s) || !lo->GetValue().ToCDouble(&a) || !hi->GetValue().ToCDouble(&b) ||
      s <= 0 || a >= b) {
    qv::PromptWarning("設定値が正しくありません。", "作図の設定");
    return false;
  }
  key->m_bContour = contour->GetValue() ? 1 : 0;
  key->m_dContourStep = s, key->m_dColorMin = a, key->m_dColorMax = b;
  return true;
}
}  // namespace qv
