// CPrnAutoMorido: the counterweight-fill report (see prn_auto_morido.h).

#include "report/design/prn_auto_morido.h"

#include "lib/planning/earthwork/carry_surface.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "report/base/report_view.h"

namespace {

constexpr const char* kCondition = "HaidoJouken.hfm";
constexpr double kNone = qv::kNoValue;

std::string Rounded(double v, int w, int kind) {
  return CPrnKLV::FormatRoundedBlank(v, w, kind, kNone, true);
}

}  // namespace

CPrnAutoMorido::CPrnAutoMorido() { InitUnit(); }
CPrnAutoMorido::~CPrnAutoMorido() = default;

const CMoridoData* CPrnAutoMorido::Data() const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t ? &Earthwork(*t).m_morido : nullptr;
}

// Replaces the base's source, so that the inherited PrintAll and Param, and through Param also
// PrintTable, work on the fill record.
bool CPrnAutoMorido::GetSource(Source& s) const {
  const CMoridoData* d = Data();
  if (!d) return false;
  s.kase = d->m_pCase;
  s.method = d->m_nMethod;
  s.param = d->Param();
  return true;
}

// One PrintVariation call fills the slots for both blocks: 22 to 38 for the material and the
// surface treatment, 5 to 21 for the method. The ranges do not overlap, so laying block "8" first
// leaves the method's texts intact.
void CPrnAutoMorido::PrintCondition() {
  PrintConditionHeading();
  PrintAutoCaseHeader();
  PrintVariation();
  LayBlock(kCondition, 1, "8");
  PrintLineGap(2);
  if (const std::string b = ConditionBlock(); !b.empty()) LayBlock(kCondition, 1, b);
}

void CPrnAutoMorido::PrintVariation() {
  const CMoridoData* d = Data();
  if (!d) return;
  SetItem(38, m_strUnit);
  SetItem(22, "地層");
  SetItem(23, d->m_strName);
  SetItem(24, d->m_strSoilName);
  SetItem(25, Rounded(d->m_dGammaT, 6, 16));
  SetItem(26, Rounded(d->m_dGammaSat, 6, 15));
  SetItem(27, Rounded(d->m_dPhi, 7, 10));
  // A missing phi hands on the sentinel, so the tangent is treated as blank too.
  SetItem(28, Rounded(qv::isvalids(d->m_dPhi) ? TanDeg(d->m_dPhi) : kNone, 8, 11));
  SetItem(29, Rounded(d->m_dC, 7, 3));
  SetItem(30, qv::earthwork::ToeTreatmentText(d->m_nToe));
  SetItem(31, qv::earthwork::HeadTreatmentText(d->m_nHead));
  double c = kNone, phi = kNone;
  d->GetMattanKyoudo(c, phi);
  SetItem(32, Rounded(phi, 7, 10));
  SetItem(33, Rounded(qv::isvalids(phi) ? TanDeg(phi) : kNone, 8, 11));
  SetItem(34, Rounded(c, 7, 3));
  // Reuses c and phi, so slots 32 to 34 must be filled before this call.
  d->GetToubuKyoudo(c, phi);
  SetItem(35, Rounded(phi, 7, 10));
  SetItem(36, Rounded(qv::isvalids(phi) ? TanDeg(phi) : kNone, 8, 11));
  SetItem(37, Rounded(c, 7, 3));
  // An unknown method skips only slots 5 to 21; the texts above are set regardless.
  if (const CBenchParam* p = d->Param(); p && m_nMethod >= 0 && m_nMethod <= 3) SetMethodSlots(*p, true);
}

// True selects the fill's captions, row formats and shorter first page.
void CPrnAutoMorido::PrintResult() { PrintTable(true); }
