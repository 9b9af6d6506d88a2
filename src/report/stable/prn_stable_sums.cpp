// The slice sums of the printed case's calculation (qv::CaseSums, added
// once per calculation) as the sections read them, and the known strengths
// the conditions list over the print run.
#include "lib/sitemodel/case.h"
#include "report/stable/prn_stable.h"

const qv::CaseSums* CPrnStable::Sums() const {
  const qv::CaseCalculation* calc = Calculation();
  return calc ? &calc->Sums() : nullptr;
}

int CPrnStable::GetCFaiGroupCount() const {
  const qv::CaseSums* sums = Sums();
  return sums ? static_cast<int>(sums->strengthGroups.size()) : 0;
}

void CPrnStable::MakeKnownCFaiList() {
  const qv::CaseSums* sums = Sums();
  if (!sums) return;
  // The list grows over the print run: a strength listed by an earlier
  // calculation keeps its row.
  for (const qv::KnownStrength& s : sums->knownStrengths) {
    bool known = false;
    for (const auto& row : m_aKnownCFai) known = known || row->m_strName == s.name;
    if (known) continue;
    auto row = std::make_unique<CPrnCFai>();
    row->m_strName = s.name;
    row->m_dC = s.c;
    row->m_dPhi = s.phi;
    row->m_dTanPhi = TanDeg(row->m_dPhi);
    m_aKnownCFai.push_back(std::move(row));
  }
}
