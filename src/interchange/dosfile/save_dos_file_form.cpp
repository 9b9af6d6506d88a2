/*
 * Holds the choices for an MS-DOS export: which stratum property is the lower layer, and the unit
 * weights of both layers. SetData starts without a lower layer and proposes weights from the site.
 * SelectLower proposes them anew, and Validate checks the result, returning 0 or the id of the
 * field to correct.
 */
#include "interchange/dosfile/save_dos_file_form.h"

#include "interchange/dosfile/klv_dos_file.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"

namespace qv::dos {

void SaveDosFileForm::SetData(const CConditionList* list) {
  m_list = list;
  m_selection = 0;
  LoadUnitWeights();
}

std::vector<std::string> SaveDosFileForm::ComboEntries() const {
  std::vector<std::string> out{kNoStratum};
  if (m_list)
    for (int i = 0; i < m_list->GetStratumPropSize(); ++i)
      out.push_back(m_list->GetStratumProp(i)->m_strName);
  return out;
}

bool SaveDosFileForm::IsComboEnabled() const { return m_list && m_list->GetStratumPropSize() >= 2; }

void SaveDosFileForm::SelectLower(int entry) {
  const int props = m_list ? m_list->GetStratumPropSize() : 0;
  // Entry 0 is "no stratum", so entry 3 stands for property 2; an entry out of range counts as
  // none.
  m_selection = (entry > 0 && entry <= props) ? entry : 0;
  if (m_selection > 0) {
    // Reloads both weights, so a changed upper weight returns to its proposal.
    LoadUnitWeights();
  } else {
    m_lower = -1.0;
  }
}

void SaveDosFileForm::LoadUnitWeights() {
  m_upper = ProposedUnitWeight(m_list ? m_list->GetStratumProp(0) : nullptr);
  m_lower = m_selection > 0 ? ProposedUnitWeight(m_list->GetStratumProp(m_selection - 1)) : -1.0;
}

int SaveDosFileForm::Validate() const {
  // A weight of 0 or below would make the MS-DOS edition divide by zero or
  // turn the layer upside down; it is refused like a missing one.
  auto refused = [](double v, const char* layer) {
    if (v == -1.0 || !isvalids(v)) {
      PromptWarning(std::string("「") + layer + "」の単位体積重量を入力してください。");
      return true;
    }
    if (v <= 0.0) {
      PromptWarning(std::string("「") + layer + "」の単位体積重量には 0 より大きい値を入力してください。");
      return true;
    }
    return false;
  };
  if (refused(m_upper, "上層")) return kIdUpper;
  // The lower weight matters only with a lower layer selected.
  if (m_selection > 0 && refused(m_lower, "下層")) return kIdLower;
  return 0;
}

}  // namespace qv::dos
