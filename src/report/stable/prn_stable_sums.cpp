// Sums over the slices of the printed case's calculation at print time: per
// (c, φ) group, per strength section of the slip surface, and the known
// strengths of the sections' slices.
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "report/stable/prn_stable.h"

void CPrnStable::MakeCFaiGroupList(CCase* c) {
  m_aCFaiGroup.clear();
  const qv::CaseCalculation* calc = Calculation(c);
  if (!calc) return;
  CSliceList& slices = calc->Slices();
  for (int i = 0; i < slices.GetSize(); ++i) {
    double sc = 0, sphi = 0;
    slices.GetCF(i, &sc, &sphi);
    const RESULTSLICE& r = slices.GetSlicePtr(i)->GetResult();
    bool matched = false;
    for (auto& g : m_aCFaiGroup) {
      if (g->c == sc && g->phi == sphi) {
        g->PlusData(r, -1);
        matched = true;
      }
    }
    if (matched) continue;
    auto g = std::make_unique<RESULTSLICE>();
    g->CopyData(r);
    g->SetCFai(sc, sphi);
    m_aCFaiGroup.push_back(std::move(g));
  }
}

void CPrnStable::MakeKukanSumList() {
  const qv::CaseCalculation* calc = Calculation();
  if (!calc) return;
  CSliceList& slices = calc->Slices();
  const bool crackMode = (m_nCalcType == 5 || m_nCalcType == 6) && slices.m_bCrack;
  const int sections = slices.GetKukanSize();
  for (int k = 0; k < sections; ++k) {
    int first = 0, last = 0;
    if (!KukanRange(slices, k, first, last)) return;
    const bool endSection = crackMode && first == slices.m_nCrackFirst;
    auto sum = std::make_unique<RESULTSLICE>();
    for (int i = first; i <= last && i < slices.GetSize(); ++i) {
      const RESULTSLICE& r = slices.GetSlicePtr(i)->GetResult();
      if (i == first) {
        sum->CopyData(r);
        sum->SetCFai(0, 0);
        continue;
      }
      sum->PlusData(r, 1);
      if (!(m_nCalcType == 6 && m_nJanbuType == 0 && endSection)) sum->PlusData(r, 2);
    }
    const bool headSection = k == (slices.IsRightUpper() ? sections - 1 : 0);
    if (endSection) {
      const double term1 = qv::isvalids(slices.m_dEndTerm1) ? slices.m_dEndTerm1 : 0.0;
      sum->T += term1 + slices.m_dEndTerm2;
      sum->Te += slices.m_dEndTerm3;
    } else if (!slices.m_bCrack && headSection && m_nCalcType == 5 && qv::isvalids(slices.m_dEndTerm1)) {
      sum->T += slices.m_dEndTerm1;
    }
    m_aKukanSum.push_back(std::move(sum));
  }
}

void CPrnStable::MakeKnownCFaiList() {
  const qv::CaseCalculation* calc = Calculation();
  if (!calc) return;
  CSliceList& slices = calc->Slices();
  for (int k = 0; k < slices.GetKukanSize(); ++k) {
    int first = 0, last = 0;
    if (!KukanRange(slices, k, first, last)) return;
    // Every slice of the section: one arc section runs through several
    // strata, and each stratum value it uses is a known strength.
    for (int i = first; i <= last && i < slices.GetSize(); ++i) {
      const CSlice* s = slices.GetSlicePtr(i);
      if (!s) continue;
      const int type = s->m_nStrengthType;
      if (type == 0 || type == 1) continue;
      std::string name;
      if (type == 4)
        name = "指定1";
      else if (type == 5)
        name = "指定2";
      else
        name = s->GetTisoName(s->GetTisoCount() - 1) + (type == 3 ? " C=0" : "");
      bool known = false;
      for (const auto& row : m_aKnownCFai) known = known || row->m_strName == name;
      if (known) continue;
      auto row = std::make_unique<CPrnCFai>();
      row->m_strName = name;
      slices.GetCF(i, &row->m_dC, &row->m_dPhi);
      row->m_dTanPhi = TanDeg(row->m_dPhi);
      m_aKnownCFai.push_back(std::move(row));
    }
  }
}
