// The calculation methods as the stability report prints them: their names,
// the formula template of each method and purpose, the formula and legend
// blocks inside a template and the tests that steer those choices.
#include <array>
#include <cstdio>

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/stable/prn_stable.h"

namespace {

// Template file stems by purpose (0 to 5); "" where the method has none.
using Row = std::array<const char*, 6>;

Row TemplateRow(int calcType, int tansuiType, int backStrengthKind) {
  switch (calcType) {
    case 0: return {"FelleNo", "PrFelleNo", "PFelleNo", "ChkFelleNo", "CFai0Felle", "BasFelleNo"};
    case 9:
      return {"FelleNorin", "PrFelleNorin", "PFelleNorin", "ChkFelleNorin", "CFai0Felle", "BasFelleNorin"};
    case 1:
      if (tansuiType == 0 || tansuiType == 2 || tansuiType == 4)
        return {"FelleKijun",     "PrFelleKijun",     "PFelleKijun",
                "ChkFelleTansui", "CFai0FelleTansui", "BasFelleKijun"};
      if (tansuiType == 1 || tansuiType == 3 || tansuiType == 5)
        return {"FelleFill",      "PrFelleFill",      "PFelleFill",
                "ChkFelleTansui", "CFai0FelleTansui", "BasFelleFill"};
      return {"", "", "", "ChkFelleTansui", "CFai0FelleTansui", ""};
    case 2:
      return {"FelleRevise",    "PrFelleRevise",    "PFelleRevise",
              "ChkFelleRevise", "CFai0FelleRevise", "BasFelleRevise"};
    // The road-earthwork form shares the required-force formula of the
    // modified Fellenius method.
    case 8:
      return {"FelleReviseUB",    "PrFelleRevise",      "PFelleReviseUB",
              "ChkFelleReviseUB", "CFai0FelleReviseUB", "BasFelleReviseUB"};
    case 3:
      return {"FelleCorrRA",    "PrFelleCorrRA",    "PFelleCorrRA",
              "ChkFelleCorrRA", "CFai0FelleCorrRA", "BasFelleCorrRA"};
    case 4:
      return {"KaniBishop",    "PrKaniBishop",    "PKaniBishop",
              "ChkKaniBishop", "CFai0KaniBishop", "BasKaniBishop"};
    case 5:
      return {"KaniJanbu", "PrKaniJanbu", "PKaniJanbu", "ChkKaniJanbu", "CFai0KaniJanbu", "BasKaniJanbu"};
    case 6:
      return {"ShinJanbu",
              "PrShinJanbu",
              "PShinJanbu",
              "ChkShinJanbu",
              backStrengthKind == 1 ? "CFai0ShinJanbu2" : "CFai0ShinJanbu",
              "BasShinJanbu"};
    // Tschebotarioff back-analyses like Fellenius (the engine treats it as
    // Fellenius with the reservoir as reference level), so it shares that
    // back-analysis page.
    case 7:
      return {"FelleChebo", "PrFelleChebo", "PFelleChebo", "ChkFelleChebo", "CFai0Felle", "BasFelleChebo"};
    default: return {"", "", "", "", "", ""};
  }
}

}  // namespace

std::string CPrnStable::GetMethodName(int calcType, int tansuiType, int janbuType) {
  // The report names SHIN-Janbu only with its analysis type.
  if (calcType == 6 && (janbuType < 0 || janbuType > 3)) return "";
  return CCalcDriver::CalcNameFromID(calcType, tansuiType, janbuType);
}

std::string CPrnStable::GetFormulaTemplate(int calcType, int tansuiType, int purpose) {
  // The water-method templates serve the three Fellenius variants; these
  // two slots carry the variant's length term into them (cos²α written as
  // the other formulas write it: the square on the cosine, not on α).
  if (tansuiType == 2 || tansuiType == 3) SetItemPair(101, 102, "l・cos{^2}α", "");
  else if (tansuiType == 4 || tansuiType == 5) SetItemPair(101, 102, "d・cosα", "");
  else SetItemPair(101, 102, "l", "");
  if (purpose < 0 || purpose > 5) return "";
  const int strengthKind = calcType == 6 && purpose == 4 ? GetBackCalcStrengthKind() : 0;
  const std::string stem = TemplateRow(calcType, tansuiType, strengthKind)[static_cast<std::size_t>(purpose)];
  return stem.empty() ? stem : stem + ".hfm";
}

void CPrnStable::GetFormulaBlocks(std::string& formula, std::string& legend, int base, CCase* c) {
  CCase* kase = c ? c : m_pCase;
  if (!kase) return;
  const int multi = GetCFaiGroupCount() > 1 ? 1 : 0;
  const int noU = m_nTansuiMode == 2 && !kase->IsEnableU() ? 1 : 0;
  const int b = base;
  // The sections set the case's calculation type to the report's before they ask.
  switch (m_nCalcType) {
    case 0:
    case 2:
    case 7:
    case 8:
    case 9:
      formula = Num(b + 2 * multi + 6 * noU);
      legend = Num(b + 4);
      break;
    case 1:
      formula = Num(b + 2 * multi);
      legend = Num(b + 4);
      break;
    case 3: {
      const int kind = GetRaTermKind(kase);
      formula = Num(kind == 0 ? b + 2 * multi : multi ? b + 2 : b + 7);
      legend = Num(b + 4);
      break;
    }
    case 4:
      formula = Num(b);
      legend = Num(b + 2);
      break;
    case 5: {
      char buf[32];
      std::snprintf(buf, sizeof buf, m_pCase && m_pCase->m_bHeadCrack ? "%d,7" : "%d,6", b + 2);
      formula = Num(b);
      legend = buf;
      break;
    }
    case 6:
      formula = Num(b + 2 * m_nJanbuType);
      legend = Num(b + 8);
      break;
    default: break;
  }
}

int CPrnStable::GetRaTermKind(const CCase* c) {
  const qv::CaseCalculation* calc = Calculation(c);
  if (!calc) return 0;
  const CSliceList& slices = calc->Slices();
  if (slices.m_dRaX[0] == 0.0 && slices.m_dRaY[0] == 0.0) return 2;
  if (slices.m_dRaX[1] == 0.0 && slices.m_dRaY[1] == 0.0) return 1;
  return 0;
}

int CPrnStable::GetBackCalcStrengthKind() {
  const auto* face = dynamic_cast<const CSpSlideFace*>(SlipSurface());
  if (!face) return 0;
  const int sections = face->GetSize() - 1;
  bool back = false;
  for (int i = 0; i < sections; ++i) {
    const int type = face->GetStrengthType(i);
    const bool b = type == 0 || type == 1;
    if (i > 0 && b != back) return 2;
    back = b;
  }
  if (sections > 0 && !back) return 0;
  switch (m_nCalcType) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
    case 9: break;
    default: return 1;
  }
  if (GetCFaiGroupCount() <= 1) return 1;
  // Known strengths beside the back-analysed ones: an end carried up to the
  // ground with a strength of its own (the extension settings).
  const qv::CaseCalculation* calc = Calculation();
  const CSliceList* slices = calc ? &calc->Slices() : nullptr;
  if (!slices || !slices->Bound()) return 1;
  const qv::engine::SurfaceExtension& x = slices->Bound()->extension;
  const bool own = (x.left.extended && x.left.ownStrength) || (x.right.extended && x.right.ownStrength);
  return own ? 2 : 1;
}

void CPrnStable::GetGroupHeadFlags(std::vector<unsigned>* flags) {
  const qv::CaseCalculation* calc = Calculation();
  if (!flags || !calc) return;
  const CSliceList& slices = calc->Slices();
  for (int i = 0; i < slices.GetSize(); ++i) flags->push_back(slices.IsGroupHead(i) ? 1u : 0u);
}
