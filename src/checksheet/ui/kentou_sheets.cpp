// The check sheets' panels: their controls, laid out top to bottom as on
// the page of the study, and the forwarding of the controls' events.
#include "checksheet/ui/kentou_sheets.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/condition_sheets.h"
#include "checksheet/ui/dialog_units.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"

using namespace qv::checksheet;

namespace {

using qv::ToWx;

// What each page shows besides its grids (dialog units for the grids).
struct PageText {
  const char* title;
  // An empty note gets no control on the page.
  const char* note;
  // Null on the site page, where Build makes no check box.
  const char* check;
  wxSize questions, second, judge;
  // A null entry means that the radio group is not built; its two captions are then not read.
  const char* radioBox[2];
  const char* radios[2][2];
};

const PageText& TextOf(int page) {
  // Indexed by the logic's sheet number, 0 to 5, so the order of the entries must match those
  // numbers.
  static const PageText pages[6] = {
      {"重要度判定性能レベル", "", "重要度を任意設定する", {247, 100}, {247, 70}, {60, 25}, {}, {}},
      {"常時の作用に対する盛土の安定照査",
       "※１つでも「用いない」「行わない」があれば安定照査を行うことになります",
       "任意で判定を行う",
       {247, 69},
       {247, 73},
       {70, 25},
       {},
       {}},
      {"常時の作用に対する盛土の変形照査",
       "※１つでも「用いない」「行わない」があれば変形照査を行うことになります",
       "任意で判定を行う",
       {247, 69},
       {247, 74},
       {70, 25},
       {"照査指標および許容値", nullptr},
       {{"沈下量のみ照査する", "沈下量と側方変位を照査する"}, {}}},
      {"降雨時の作用に対する盛土の安定照査",
       "※１つでも「該当する」「用いない」があれば安定照査を行うことになります",
       "任意で判定を行う",
       {247, 140},
       {246, 73},
       {70, 25},
       {},
       {}},
      {"地震時の作用に対する盛土の安定・変形照査",
       "※１つでも「該当する」「行わない」があればレベル１地震動の検討を行うことになります\n"
       "※レベル１地震動の検討を行う場合、極めて重大な二次的被害のおそれのある盛土に該当せず、十分な排水処理と"
       "入念な締固めを行う場合はレベル２地震動の検討を省略することができます",
       "任意で各地震動の判定を行う",
       {247, 140},
       {247, 74},
       {139, 25},
       {"地震動１の任意設定条件", "地震動２の任意設定条件"},
       {{"安全率で照査する", "変形量で照査する"}, {"安全率で照査する", "変形量で照査する"}}},
      {" 現場の設定", "", nullptr, {247, 60}, {}, {}, {}, {}},
  };
  return pages[page];
}

CSpreadSheet7* MakeGrid(wxWindow* parent, wxWindowID id, const wxSize& dlu) {
  // One cell and a provisional size: FitGrid sets the final size once the logic has loaded the
  // cells.
  auto* g = new CSpreadSheet7(parent, id, 1, 1, wxDefaultPosition, qv::checksheet::DluToPixels(dlu));
  g->ShowHeaders(false);
  return g;
}

// The grid's window as large as its cells (they are laid out in characters
// of the grid's font, so the drawn size follows the font).
void FitGrid(CSpreadSheet7* g) {
  qv::SheetModel& m = g->Model();
  // A column is widened to its longest text (a question is not cut off).
  g->FitColWidthToText(1, m.MaxCols());
  // The sums must follow the widening above. Four pixels are added to each direction: two columns
  // of 150 pixels give a width of 304.
  int w = 4, h = 4;
  for (int c = 1; c <= m.MaxCols(); ++c) w += m.ColWidthPx(c);
  for (int r = 1; r <= m.MaxRows(); ++r) h += m.RowHeightPx(r);
  // The minimum keeps the sizer from shrinking the grid below its cells.
  g->SetMinSize(wxSize(w, h));
  g->SetSize(wxSize(w, h));
}

// Japanese notes have no blanks to break at: break between characters.
wxString WrapChars(wxWindow* w, const wxString& text, int width) {
  wxString out, line;
  for (wxUniChar c : text) {
    // A line end in the text is kept and starts the measuring afresh.
    if (c == '\n') {
      out += line + "\n";
      line.clear();
      continue;
    }
    // The line is measured with the next character before taking it. With a width of 100 and
    // characters of 12 pixels, eight fit (96) and the ninth (108) starts a new line. The test for
    // an empty line lets a single character wider than the limit stand alone instead of putting an
    // empty line before it.
    if (!line.empty() && w->GetTextExtent(line + c).x > width) {
      out += line + "\n";
      line.clear();
    }
    line += c;
  }
  return out + line;
}

}  // namespace

// The panel has no controls until Build runs, which each sheet's own constructor calls.
CKentouSheetBase::CKentouSheetBase(wxWindow* parent, std::unique_ptr<KentouSheetLogic> logic)
    : wxPanel(parent, wxID_ANY), m_logic(std::move(logic)) {}

CKentouSheetBase::~CKentouSheetBase() = default;

// Makes the controls first, then hands the grids to the logic, lets it initialise, fits the grids
// to the result and shows the logic's state. The grid handlers come last, so they are not called
// during the first load.
void CKentouSheetBase::Build() {
  const int page = m_logic->GetSheetNo();
  const PageText& t = TextOf(page);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* title = new wxStaticText(this, wxID_ANY, ToWx(t.title));
  title->SetFont(title->GetFont().Bold());
  top->Add(title, 0, wxALL, 6);
  m_questions = MakeGrid(this, 1411, t.questions);
  top->Add(m_questions, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  // The site page has its question grid alone. The other control pointers stay null there, which
  // is why the methods below test them before use.
  if (page != kSite) {
    if (*t.note) {
      // Created empty so that the control's own font can measure the text for the wrapping.
      auto* note = new wxStaticText(this, wxID_ANY, wxEmptyString);
      note->SetLabel(WrapChars(note, ToWx(t.note), qv::checksheet::DluToPixels(wxSize(248, 0)).x));
      top->Add(note, 0, wxALL, 6);
    }
    auto* judgeRow = new wxBoxSizer(wxHORIZONTAL);
    m_check = new wxCheckBox(this, 1218, ToWx(t.check));
    judgeRow->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    m_judge = MakeGrid(this, 1413, t.judge);
    judgeRow->Add(m_judge, 0);
    top->Add(judgeRow, 0, wxALL | wxALIGN_RIGHT, 6);
    m_second = MakeGrid(this, 1412, t.second);
    top->Add(m_second, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* radioRow = new wxBoxSizer(wxHORIZONTAL);
    for (int g = 0; g < 2; ++g) {
      // A skipped group leaves its radio pointers null; ReadControls and ShowControls pass over it
      // by testing its first button.
      if (!t.radioBox[g]) continue;
      m_radioBoxes[g] =
          new wxStaticBox(this, g == 0 ? (page == kDeformation ? 1492 : 1481) : 1482, ToWx(t.radioBox[g]));
      auto* box = new wxStaticBoxSizer(m_radioBoxes[g], wxVERTICAL);
      for (int i = 0; i < 2; ++i) {
        // The ids run from 1088 to 1091: group 1, button 1 gives 1088 + 2 + 1 = 1091. wxRB_GROUP
        // on the first button of each pair makes the two pairs exclude each other's choices no
        // longer than their own pair.
        m_radios[g][i] = new wxRadioButton(m_radioBoxes[g], 1088 + 2 * g + i, ToWx(t.radios[g][i]),
                                           wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        box->Add(m_radios[g][i], 0, wxALL, 2);
        // The handler passes no button: Event has already copied both groups' states into the
        // logic when OnRadioClicked runs.
        m_radios[g][i]->Bind(wxEVT_RADIOBUTTON,
                             [this](wxCommandEvent&) { Event([this] { m_logic->OnRadioClicked(); }); });
      }
      radioRow->Add(box, 1, wxRIGHT, 6);
    }
    top->Add(radioRow, 0, wxEXPAND | wxALL, 6);
    m_check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Event([this] { m_logic->OnCheckClicked(); }); });
  }
  SetSizer(top);

  // The logic gets the grids' cores, not the windows, and null for the grids a page does not have.
  m_logic->AttachGrids(&m_questions->Core(), m_second ? &m_second->Core() : nullptr,
                       m_judge ? &m_judge->Core() : nullptr);
  m_logic->InitDialog();
  for (CSpreadSheet7* g : {m_questions, m_second, m_judge})
    if (g) FitGrid(g);
  Layout();
  ShowControls();
  if (page != kSite) {
    m_questions->Events().click = [this](int col, int row) {
      // Reloading the grid from inside its own click is safe: program
      // changes raise no events.
      Event([this, col, row] { m_logic->OnQuestionGridClick(col, row); });
    };
    // m_judge can be used untested here because every page but the site page has made it above.
    m_judge->Events().comboSelChange = [this](int col, int row) {
      Event([this, col, row] { m_logic->OnJudgeSelChange(col, row); });
    };
  }
}

void CKentouSheetBase::ReadControls() {
  // A page without the control leaves the logic's value as it was.
  if (m_check) m_logic->m_check = m_check->GetValue() ? 1 : 0;
  for (int g = 0; g < 2; ++g) {
    if (!m_radios[g][0]) continue;
    // 0 or 1 is the chosen button and -1 means neither is on.
    m_logic->m_radio[g] = m_radios[g][0]->GetValue() ? 0 : m_radios[g][1]->GetValue() ? 1 : -1;
  }
}

void CKentouSheetBase::ShowControls() {
  if (m_check) m_check->SetValue(m_logic->m_check != 0);
  for (int g = 0; g < 2; ++g) {
    if (!m_radios[g][0]) continue;
    const int v = m_logic->m_radio[g];
    // A value of -1 matches neither test, so both buttons are asked to be off. SetValue sends no
    // command event, so showing the state does not start another Event.
    m_radios[g][0]->SetValue(v == 0);
    m_radios[g][1]->SetValue(v == 1);
    m_radioBoxes[g]->Enable(m_logic->m_radioEnabled[g]);
    for (wxRadioButton* r : m_radios[g]) r->Enable(m_logic->m_radioEnabled[g]);
  }
}

// On hiding, edits are committed before the logic hears of it, so OnShow runs with the typed text
// already taken by the grids. On showing, the logic loads first and the grids are fitted before
// the panel appears.
void CKentouSheetBase::ShowSheet(bool shown) {
  // The grids keep a cell edit in progress until they are told.
  if (!shown)
    for (CSpreadSheet7* g : {m_questions, m_second, m_judge})
      if (g) g->CommitEdit();
  Event([this, shown] { m_logic->OnShow(shown); });
  // Showing loads the questions: their columns are widened to them.
  if (shown)
    for (CSpreadSheet7* g : {m_questions, m_second, m_judge})
      if (g) FitGrid(g);
  Show(shown);
  if (shown) {
    Layout();
    // The parent's layout must follow as well, since the panel's visibility and its grids' sizes
    // may have changed.
    GetParent()->Layout();
  }
}

void CKentouSheetBase::SaveSheet() {
  // Text still being typed in a cell must be committed before the logic saves.
  for (CSpreadSheet7* g : {m_questions, m_second, m_judge})
    if (g) g->CommitEdit();
  ReadControls();
  m_logic->SaveSheet(false);
}

void CKentouSheetBase::ReloadSheet() {
  // The controls are not read first, unlike in Event: the logic's loaded state is to replace what
  // they show.
  m_logic->LoadSheet(false);
  ShowControls();
}

// Make is pasted into the initialiser list, so it can name the constructor's parameter data. Build
// is called in the body, once the base holds the logic.
#define QV_SHEET(Class, Make) \
  Class::Class(wxWindow* parent, CMoridokouHantei* data) : CKentouSheetBase(parent, Make) { Build(); }
QV_SHEET(CMoridokouKentouSheet1, std::make_unique<ImportanceSheetLogic>(data))
QV_SHEET(CMoridokouKentouSheet2, MakeStabilitySheet(data))
QV_SHEET(CMoridokouKentouSheet3, MakeDeformationSheet(data))
QV_SHEET(CMoridokouKentouSheet4, MakeRainfallSheet(data))
QV_SHEET(CMoridokouKentouSheet5, std::make_unique<SeismicSheetLogic>(data))
QV_SHEET(CMoridokouKentouSheetGenba, std::make_unique<SiteSheetLogic>(data))
#undef QV_SHEET
