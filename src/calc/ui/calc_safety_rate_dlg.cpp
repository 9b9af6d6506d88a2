/*
 * Presents one case on two tabs, text grids and a painted picture, and copies its slice table to
 * the clipboard. SetData, SetSeepage and SetTansui only store inputs, so they must be called
 * before RunModal, which fills the grids through Initialise and then enters the modal loop. The
 * grids, the picture and the slice table are each calculated separately, but from the same m_case,
 * m_list and m_slicer, which keeps them consistent. These inputs are held as plain pointers and
 * must stay alive as long as the dialog uses them.
 */
#include "calc/ui/calc_safety_rate_dlg.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "calc/case_calculation.h"
#include "calc/safety_details.h"
#include "calc/slice_figure.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/grid_cells.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/case.h"

namespace {
using qv::ToWx;
}  // namespace

CCalcSafetyRateDlg::CCalcSafetyRateDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(760, 560),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  Build();
}

CCalcSafetyRateDlg::~CCalcSafetyRateDlg() = default;

void CCalcSafetyRateDlg::Build() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_tabs = new wxNotebook(this, wxID_ANY);
  auto* page = new wxPanel(m_tabs);
  auto* ps = new wxBoxSizer(wxVERTICAL);
  ps->Add(new wxStaticText(page, wxID_ANY, ToWx("ケース情報")), 0, wxALL, 3);
  m_info = new CSpreadSheet7(page, wxID_ANY, 5, 1);
  ps->Add(m_info, 0, wxALL | wxEXPAND, 3);
  ps->Add(new wxStaticText(page, wxID_ANY, ToWx("設定値・計算値")), 0, wxALL, 3);
  m_values = new CSpreadSheet7(page, wxID_ANY, 6, 12);
  ps->Add(m_values, 1, wxALL | wxEXPAND, 3);
  page->SetSizer(ps);
  m_picture = new wxPanel(m_tabs, wxID_ANY);
  // Tells wxWidgets not to erase the background first; PaintPicture fills the whole area itself,
  // which avoids flicker.
  m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_picture->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPicture(); });
  m_tabs->AddPage(page, ToWx("設定値・計算値"));
  m_tabs->AddPage(m_picture, ToWx("スライス分割図・有効抵抗力図"));
  top->Add(m_tabs, 1, wxALL | wxEXPAND, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* copy = new wxButton(this, wxID_ANY, ToWx("ｽﾗｲｽ情報をｺﾋﾟｰ"));
  buttons->Add(copy, 0, wxALL, 4);
  // Needs no handler of its own: wxDialog closes itself on a button with wxID_CANCEL.
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("閉じる")), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopySliceTable(); });
  SetSizer(top);
}

void CCalcSafetyRateDlg::SetData(CCase* c, CConditionList* conditions) {
  m_case = c;
  m_list = conditions;
}

// Null data leaves the slicer empty. Otherwise the lambda keeps the data pointer, not a copy, and
// turns the flag round: falling = true is passed on as rising = false.
void CCalcSafetyRateDlg::SetTansui(const CTansuiData* data, bool falling) {
  m_slicer = nullptr;
  if (!data) return;
  m_slicer = [data, rising = !falling](CSliceList& slices, const CConditionList* site, CCase& c) {
    return data->CreatePeculiarData(rising, slices, nullptr, &c, site);
  };
}

void CCalcSafetyRateDlg::Initialise() {
  if (!m_case) return;
  // Needed only while the texts are calculated and written, so it is released at the end of this
  // method and not held through the modal loop.
  m_rounding = std::make_unique<qv::RoundingGuard>();
  const std::string method = CCalcDriver::CalcNameFromCase(m_case);
  SetTitle(ToWx(m_bSeepage ? "詳細情報 (浸透流解析 : " + method + ")"
                           : "詳細情報 (" + m_case->GetCaseName() + " : " + method + ")"));

  const auto info = qv::CaseInfoTexts(*m_case, m_list);
  const char* infoHeads[] = {"ケース名", "地形", "すべり面", "水位", "荷重"};
  for (int c = 0; c < 5; ++c) {
    m_info->SetText(c + 1, 0, infoHeads[c]);
    SetText(*m_info, c + 1, 1, info[static_cast<std::size_t>(c)]);
    m_info->SetLock(c + 1, 1, true);
  }

  std::vector<qv::DetailRow> rows;
  {
    wxBusyCursor wait;
    rows = qv::BuildDetailRows(m_case, m_list, m_slicer);
  }
  const char* heads[] = {"", "説明", "記号", "単位", m_bSeepage ? "降雨時" : "常時", "地震時"};
  for (int c = 1; c <= 6; ++c) m_values->SetText(c, 0, heads[c - 1]);
  // Caption i belongs to row i + 1, so "抑止力" at index 2 appears in row 3; an empty entry leaves
  // the first column blank. The loop below reads 12 detail rows by index, so BuildDetailRows has
  // to deliver at least 12, in the order of these captions.
  const char* groups[12] = {"安全率", "", "抑止力", "逆算区間の", "すべり面強度", "", "合計参考値", "", "",
                            "",       "", ""};
  for (int i = 0; i < 12; ++i) {
    const int r = i + 1;
    const qv::DetailRow& row = rows[static_cast<std::size_t>(i)];
    SetText(*m_values, 1, r, groups[i]);
    SetText(*m_values, 2, r, row.desc);
    SetText(*m_values, 3, r, row.symbol);
    SetText(*m_values, 4, r, row.unit);
    SetText(*m_values, 5, r, row.normal.text, row.normal.centred ? 1 : 2);
    SetText(*m_values, 6, r, row.seismic.text, row.seismic.centred ? 1 : 2);
    m_values->SetLock(-1, r, -1, r, true);
  }
  // Group captions, names and values are read whole: the columns take their
  // width from the texts.
  m_info->FitColWidthToText(1, 5);
  m_values->FitColWidthToText(1, 6);
  m_rounding.reset();
  ShowTab(0);
}

int CCalcSafetyRateDlg::RunModal() {
  Initialise();
  return qv::RunCalcModal(*this);
}

void CCalcSafetyRateDlg::ShowTab(int tab) { m_tabs->SetSelection(static_cast<std::size_t>(tab)); }

// Returns the text even when the clipboard cannot be opened, so a returned text does not prove
// that it was copied. Without a case the result is empty and the clipboard is not touched.
std::string CCalcSafetyRateDlg::CopySliceTable() {
  if (!m_case) return {};
  std::string text;
  {
    wxBusyCursor wait;
    text = qv::SliceTableText(m_case, m_list, m_slicer);
  }
  if (wxTheClipboard->Open()) {
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
    wxTheClipboard->Close();
  }
  return text;
}

void CCalcSafetyRateDlg::PaintPicture() {
  // Created before the case is checked, because a paint handler has to create a wxPaintDC even if
  // it draws nothing; otherwise Windows keeps sending paint events.
  wxPaintDC paint(m_picture);
  if (!m_case) return;
  wxBusyCursor wait;
  qv::WxDC dc(paint);
  const wxSize sz = m_picture->GetClientSize();
  dc.FillSolidRect(qv::Rect{0, 0, sz.x, sz.y}, qv::kWhite);
  // The case's calculation as the values tab shows it (an impounded-water
  // level sliced by its own slicer).
  const qv::CaseCalculation calc(m_list, *m_case, qv::CaseCalculation::SlicedBy{m_slicer});
  CSliceFigure fig;
  fig.SetTarget(qv::Rect{0, 0, sz.x, sz.y}, &dc);
  fig.Draw(calc);
}
