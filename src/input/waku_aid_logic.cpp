// The slope-frame load aid, headless.

#include "input/waku_aid_logic.h"

#include <cmath>
#include <cstdio>

#include "input/han_settei.h"
#include "input/input_host.h"
#include "input/load_form_logic.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {
// An undefined value gives an empty text; 12.5 gives "12.500".
std::string Fixed3(double v) {
  if (!isvalids(v)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3lf", v);
  return buf;
}
// Two undefined values count as equal, so a setting that was empty and stays empty is no change.
bool Same(double a, double b) { return a == b || (!isvalids(a) && !isvalids(b)); }
}  // namespace

// The length is read once, here, and Recalc keeps using it. The snapshot comes last because Take
// reads load_.
void WakuAidLogic::SetData(const std::string& terrainName, CSpOverLoad* load) {
  terrain_ = terrainName;
  load_ = load;
  length_ = load ? load->GetTotalLenght() : 0.0;
  before_ = Take();
}

// Without a load the snapshot is all zeros, so LoadChanged then reports false. The ninth slot is a
// constant 0.0 and never differs.
WakuAidLogic::Snapshot WakuAidLogic::Take() const {
  Snapshot s{};
  if (!load_) return s;
  const double v[9] = {load_->m_dLoad,   load_->m_dWakuB,  load_->m_dWakuH,
                       load_->m_dWakuHe, load_->m_dWakuLy, load_->m_dWakuLx,
                       load_->m_dGammaC, load_->m_dGammaE, 0.0};
  for (int i = 0; i < 9; ++i) s.v[i] = v[i];
  s.infill = load_->m_bNakazume;
  return s;
}

bool WakuAidLogic::LoadChanged() const {
  const Snapshot now = Take();
  for (int i = 0; i < 9; ++i)
    if (!Same(now.v[i], before_.v[i])) return true;
  return now.infill != before_.infill;
}

void WakuAidLogic::Init(bool siUnits) {
  weightCaption_ = siUnits ? "(kN/m{^3})" : "(tf/m{^3})";
  loadCaption_ = siUnits ? "(kN/m{^2})" : "(tf/m{^2})";
  FromLoad();
  Recalc();
}

int WakuAidLogic::WeightDecimals() const { return CUnitFilter::ValidDigit(kLoadQuantity); }

std::string WakuAidLogic::XFromText() const { return load_ ? Fixed3(load_->m_dXStart) : ""; }
std::string WakuAidLogic::XToText() const { return load_ ? Fixed3(load_->m_dXEnd) : ""; }
std::string WakuAidLogic::LengthText() const { return Fixed3(length_); }

void WakuAidLogic::FromLoad() {
  if (!load_) return;
  b = load_->m_dWakuB;
  h = load_->m_dWakuH;
  he = load_->m_dWakuHe;
  ly = load_->m_dWakuLy;
  lx = load_->m_dWakuLx;
  gammaC = load_->m_dGammaC;
  gammaE = load_->m_dGammaE;
  infill = load_->m_bNakazume != 0;
}

void WakuAidLogic::ToLoad() {
  if (!load_) return;
  load_->m_dWakuB = b;
  load_->m_dWakuH = h;
  load_->m_dWakuHe = he;
  load_->m_dWakuLy = ly;
  load_->m_dWakuLx = lx;
  load_->m_dGammaC = gammaC;
  load_->m_dGammaE = gammaE;
  load_->m_bNakazume = infill ? 1 : 0;
}

// The format is built at run time: "%%" yields a literal percent sign, so 2 decimals give "%.2lf"
// and 1.234 is shown as "1.23".
std::string WakuAidLogic::Format(double v) const {
  if (!isvalids(v)) return {};
  char fmt[16], buf[64];
  std::snprintf(fmt, sizeof fmt, "%%.%dlf", CUnitFilter::ValidDigit(kLoadQuantity));
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// Reads the load, not the public fields, so edits must go through ToLoad first. With a length of
// 12.5 and X from 0 to 10, the slice result uses the factor 12.5 / 10 = 1.25, while the line
// result uses 1.0. Results are rounded before formatting, so Assign writes the rounded value.
void WakuAidLogic::Recalc() {
  perSlice_ = perLine_ = kNoValue;
  if (load_) {
    // The weight along the slope spread over the horizontal extent.  Equal
    // X values have no horizontal extent and give no value.
    const double width = std::fabs(load_->m_dXStart - load_->m_dXEnd);
    if (isvalids(load_->m_dXStart) && isvalids(load_->m_dXEnd) && width > 0.0 && length_ > 0.0)
      perSlice_ = load_->CalcWaku(length_ / width);
    perLine_ = load_->CalcWaku(1.0);
  }
  if (isvalids(perSlice_)) perSlice_ = CUnitFilter::RoundUnit2(perSlice_, kLoadQuantity);
  if (isvalids(perLine_)) perLine_ = CUnitFilter::RoundUnit2(perLine_, kLoadQuantity);
  perSliceText_ = Format(perSlice_);
  perLineText_ = Format(perLine_);
  if (showFields) showFields();
}

void WakuAidLogic::FieldsEdited() {
  ToLoad();
  Recalc();
}

// The record goes into the load first and FromLoad then refreshes the fields, so a field value not
// yet passed through FieldsEdited is replaced by the load's.
void WakuAidLogic::TakeSunpou(const CDataSunpou& s) {
  if (!load_) return;
  load_->m_dWakuB = s.m_b;
  load_->m_dWakuH = s.m_h;
  // A standard section's name gives its spans as well.
  double lx = 0, ly = 0;
  // A name without known spans leaves lx and ly of the load as they were.
  if (CDataSunpou::SpanOfName(s.m_name, &lx, &ly)) {
    load_->m_dWakuLx = lx;
    load_->m_dWakuLy = ly;
  }
  FromLoad();
  Recalc();
}

void WakuAidLogic::TakeJuuryo(int table, const CDataJuuryo& j) {
  if (!load_) return;
  const double w = CUnitFilter::IsEnableSIUnit() ? j.m_weightKn : j.m_weightTf;
  if (table == 0) load_->m_dGammaC = w;
  else load_->m_dGammaE = w;
  FromLoad();
  Recalc();
}

// A missing chooser and a cancelled one are treated alike: the load keeps its settings.
void WakuAidLogic::OnRefSunpou() {
  CDataSunpou s;
  if (pickSunpou && pickSunpou(s)) TakeSunpou(s);
}

void WakuAidLogic::OnRefJuuryo(int table) {
  CDataJuuryo j;
  if (pickJuuryo && pickJuuryo(table, j)) TakeJuuryo(table, j);
}

void WakuAidLogic::Assign() {
  if (load_) load_->m_dLoad = perSlice_;
}

int OpenFrameLoadAid(LoadFormLogic& form, const InputHost& host,
                     const std::function<bool(const std::string&, CSpOverLoad*, WakuAidLogic&)>& runAid) {
  CConditionList* site = host.Site();
  // The cast yields null for a shape of another type, which ends the call just as a missing site
  // does.
  auto* load = site ? dynamic_cast<CSpOverLoad*>(site->GetEditableShape(kKindOverLoad)) : nullptr;
  if (!load) return 0;
  // Applied before the range check and before SetData takes its length and snapshot, so changes
  // made by the form itself are not counted as the aid's.
  form.Apply();
  if (!isvalids(form.xFrom) || !isvalids(form.xTo)) {
    PromptInfo(kFrameRangeMissing);
    return 0;
  }
  const CShape* terrain = site->GetEditableShape(kKindTopograph);
  WakuAidLogic aid;
  aid.SetData(terrain ? terrain->GetName() : std::string(), load);
  const bool assigned = runAid && runAid(aid.TerrainName(), load, aid);
  // Tested whether or not the load was assigned, because edited frame settings are written
  // straight into the load and survive closing without assignment.
  if (aid.LoadChanged()) host.SetModified();
  if (assigned) {
    // The form holds its own copy of q, which would otherwise still show the value from before the
    // assignment.
    form.q = load->m_dLoad;
    if (form.showFields) form.showFields();
    host.RedrawIfAuto();
  }
  return 1;
}

}  // namespace qv
