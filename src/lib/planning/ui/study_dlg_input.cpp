// The study dialog's typed values that have not been calculated (see
// study_dlgs.h): what the fields showed after the last calculation, the
// question before printing or closing, and putting the fields back.

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

namespace {

std::string Text(const wxTextCtrl* t) { return std::string(t->GetValue().utf8_str()); }

}  // namespace

std::vector<std::vector<double>> CStudyDlg::FieldValues() const {
  std::vector<std::vector<double>> out;
  for (const Table& tb : m_tables) {
    out.emplace_back();
    for (std::size_t i = 0; i < tb.controls.size(); ++i) out.back().push_back((*tb.fields)[i].get());
  }
  return out;
}

void CStudyDlg::SetFieldValues(const std::vector<std::vector<double>>& values) {
  // Choices first: they decide what the numbers stand for.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t k = 0; k < m_tables.size() && k < values.size(); ++k) {
      const Table& tb = m_tables[k];
      for (std::size_t i = 0; i < tb.controls.size() && i < values[k].size(); ++i) {
        const bool choice = dynamic_cast<wxChoice*>(tb.controls[i]) != nullptr;
        if (choice == (pass == 0)) (*tb.fields)[i].set(values[k][i]);
      }
    }
}

void CStudyDlg::TakeSnapshot() {
  m_beforeChoices.clear();
  m_calculated.assign(m_tables.size(), {});
  for (std::size_t k = 0; k < m_tables.size(); ++k) {
    const Table& tb = m_tables[k];
    for (std::size_t i = 0; i < tb.controls.size(); ++i) {
      Shown s;
      s.value = (*tb.fields)[i].get();
      if (auto* t = dynamic_cast<wxTextCtrl*>(tb.controls[i])) s.text = Text(t);
      m_calculated[k].push_back(std::move(s));
    }
  }
}

bool CStudyDlg::HasUncalculatedInput() const {
  for (std::size_t k = 0; k < m_tables.size() && k < m_calculated.size(); ++k) {
    const Table& tb = m_tables[k];
    for (std::size_t i = 0; i < tb.controls.size() && i < m_calculated[k].size(); ++i) {
      const Shown& was = m_calculated[k][i];
      if (auto* ch = dynamic_cast<wxChoice*>(tb.controls[i])) {
        if (ch->GetSelection() != static_cast<int>(was.value)) return true;
      } else if (auto* t = dynamic_cast<wxTextCtrl*>(tb.controls[i])) {
        const std::string now = Text(t);
        if (now == was.text) continue;
        // "25" for "25.0" is the same number.
        double a = 0, b = 0;
        if (!qv::ParseStudyNumber(now, &a) || !qv::ParseStudyNumber(was.text, &b) || a != b) return true;
      }
    }
  }
  return false;
}

void CStudyDlg::RestoreSnapshot() {
  // What each choice stored under the choices of its time goes back first,
  // the latest first; then the fields as they were calculated.
  for (auto it = m_beforeChoices.rbegin(); it != m_beforeChoices.rend(); ++it) SetFieldValues(*it);
  m_beforeChoices.clear();
  std::vector<std::vector<double>> calculated;
  for (const auto& table : m_calculated) {
    calculated.emplace_back();
    for (const Shown& s : table) calculated.back().push_back(s.value);
  }
  SetFieldValues(calculated);
  Load();
}

bool CStudyDlg::ConfirmClose(bool mayStay) {
  if (!HasUncalculatedInput()) return true;
  const std::string question =
      "入力された値はまだ計算されていません。\n計算してから閉じますか？\n\n"
      "「いいえ」: 入力した値を破棄し、前回の計算の値に戻して閉じます。";
  const int answer = mayStay ? qv::PromptYesNoCancel(question) : qv::PromptYesNo(question);
  if (answer == qv::IDYES) {
    if (Calculate()) return true;
    if (mayStay) return false;  // stays open for the field the message named
  } else if (answer != qv::IDNO && mayStay) {
    return false;
  }
  // The record must not keep typed values beside rows they did not give.
  RestoreSnapshot();
  return true;
}

void CStudyDlg::OnCloseRequest() {
  if (!ConfirmClose(true)) return;
  if (m_onClose) {
    m_onClose();
    return;
  }
  if (IsModal()) EndModal(wxID_CANCEL);
  else Hide();
}
