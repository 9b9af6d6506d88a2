// Writing the site and up to ten case copies as an MS-DOS edition file.
#include <cmath>
#include <limits>

#include "interchange/dosfile/dos_file_struct.h"
#include "interchange/dosfile/klv_dos_file.h"
#include "lib/base/archive.h"
#include "lib/base/cp932.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv::dos {

namespace {

// Quantity kinds of the values the file holds in gravitational units (the
// unit weight of water converts like a unit weight of soil).
constexpr int kQtyC = qv::quantity::kCohesion;
constexpr int kQtyUnitWeight = qv::quantity::kWetWeight;
constexpr int kQtyPr = qv::quantity::kRestraintForce;

// A model value in the file's gravitational units: with SI units in force
// it is converted with the coefficient in force.
double ToFileUnits(double v, int quantity) {
  // Without SI units in force, model values are already gravitational and pass through unchanged.
  return CUnitFilter::IsEnableSIUnit() ? CUnitFilter::ConvertValue(v, quantity, 0) : v;
}

// The limit counts CP932 bytes, not UTF-8 bytes, and leaves one byte of the field free.
std::string TextField(const std::string& utf8) {
  return Utf8ToCp932(TruncateToCp932Bytes(utf8, kTextFieldSize - 1));
}

// Cuts toward zero and clamps, because converting an out-of-range double to an integer is
// undefined: 2.9 gives 2 and 40000 gives 32767. The negated comparison also catches NaN, which
// gives the minimum. Callers add 0.5 where they want rounding.
std::int16_t ToI16(double v) {
  const double t = std::trunc(v);
  if (!(t > std::numeric_limits<std::int16_t>::min())) return std::numeric_limits<std::int16_t>::min();
  if (t > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(t);
}

}  // namespace

double ProposedUnitWeight(const CStratumProp* prop) {
  // The -1.0 is the mark that SaveDosFileForm::Validate refuses as a missing weight.
  if (!prop) return -1.0;
  const double v = prop->GetValue(CStratumProp::kGammaT);
  return isvalids(v) ? ToFileUnits(v, kQtyUnitWeight) : -1.0;
}

// Constructor and destructor are defined here because the header only declares CConditionList, and
// the unique_ptr member needs the complete type to delete it.
KlvDosFile::KlvDosFile() = default;
KlvDosFile::~KlvDosFile() = default;

// One string shared by all objects; callers assign through the reference.
std::string& KlvDosFile::LastPath() {
  static std::string path;
  return path;
}

// Clears what an earlier read or fill left in the records, so that unset fields are written with
// their defaults. The case copies are the source of the fill and stay untouched.
void KlvDosFile::InitRecords() {
  m_names = NameBlock{};
  m_common = GeneralCommon{};
  m_deluxe = GeneralDeluxe{};
  m_caseRecords.fill(CaseRecord{});
  for (auto& list : m_points) list.clear();
  m_kind = kDeluxe;
}

// The two unit weights go into each record as given, so they must already be in the file's
// gravitational units. After a refusal the records are only partly filled and must not be encoded.
std::string KlvDosFile::FillRecords(double upper, double lower, const CTaisakukou* plan) {
  InitRecords();
  if (!m_site) return "書き込むサイトがありません。";
  m_names.fields[0] = TextField(m_site->m_strLineName);
  for (int k = 0; k < kCaseCount; ++k) {
    const CCase& c = CaseCopy(k);
    m_names.fields[static_cast<std::size_t>(k + 1)] = TextField(c.GetCaseName());
    // The file has one fixed water level for all cases, so the last case that qualifies determines
    // it.
    if (!IsCaseEmpty(k) && c.m_bTschebWater == 1 && isvalids(c.m_dWaterLevel1))
      m_common.fixedWater = ToMm(c.m_dWaterLevel1);
  }
  m_common.hmaxCode = m_site->GetHMax() == 1 ? 0 : 1;
  m_common.roundCode = CUnitFilter::GetRoundType() == 1 ? 1 : 0;
  // Rounds to whole millimetres: 2.5 gives 2500.5 and then 2500. Widths beyond 32.767 are held at
  // 32767, and 0 tells the reader that the setting is off.
  m_common.regDist = CSliceList::m_bEnRegDist ? ToI16(CSliceList::m_regDist * 1000.0 + 0.5) : 0;
  m_common.nu0 = static_cast<std::int16_t>(CCase::GetNU0());
  if (plan) {
    for (int k = 0; k < CDosPlanTable::kEntries; ++k) {
      const CDosPlanEntry& e = plan->m_dosPlan.entries[static_cast<std::size_t>(k)];
      const auto i = static_cast<std::size_t>(k);
      if (k < 4) m_deluxe.setting[i] = ToI16(e.setting + 0.5);
      // Without a valid first value, that value and both codes keep the defaults from InitRecords.
      if (isvalids(e.first)) {
        m_deluxe.first[i] = ToMm(e.first);
        m_deluxe.firstCode[i] = static_cast<std::int16_t>(e.firstCode);
        m_deluxe.secondCode[i] = static_cast<std::int16_t>(e.secondCode);
      }
      if (k >= 1) m_deluxe.second[i - 1] = ToMm(e.second);
      if (k < 4) m_deluxe.third[i] = ToMm(e.third);
    }
  }
  m_deluxe.fsDecimals = static_cast<std::int16_t>(CUnitFilter::ValidDigit(13));

  auto tanOf = [](double degrees) { return std::tan(degrees * kPi / 180.0); };
  for (int k = 0; k < kCaseCount; ++k) {
    CDosfileStruct build;
    build.Build(m_site, IsCaseEmpty(k) ? nullptr : &CaseCopy(k), m_lowerProp);
    // Checked before the count is narrowed to 16 bits; the reader refuses a larger count as well.
    if (build.GetSize() > kMaxPoints)
      return "ケース \"" + CaseCopy(k).GetCaseName() + "\" は点が " + std::to_string(build.GetSize()) +
             " 個あり、MS-DOS版の上限 200 点を超えるため書き込めません。";
    build.CopyToRecords(&m_points[static_cast<std::size_t>(k)]);
    CaseRecord& r = m_caseRecords[static_cast<std::size_t>(k)];
    r.upperGamma = upper;
    r.lowerGamma = lower;
    r.gammaW = ToFileUnits(CCase::GetGanmaW(), kQtyUnitWeight);
    // These strengths belong to the site and are repeated in all ten records; the reader takes
    // them back from the first.
    if (isvalids(m_site->m_dSpecC1)) r.c1 = ToFileUnits(m_site->m_dSpecC1, kQtyC);
    if (isvalids(m_site->m_dSpecC2)) r.c2 = ToFileUnits(m_site->m_dSpecC2, kQtyC);
    if (isvalids(m_site->m_dSpecPhi1)) r.tan1 = tanOf(m_site->m_dSpecPhi1);
    if (isvalids(m_site->m_dSpecPhi2)) r.tan2 = tanOf(m_site->m_dSpecPhi2);
    // Must equal the length of the list written for this case, since the reader has nothing else
    // to find the next list by.
    r.pointCount = static_cast<std::int16_t>(build.GetSize());
    // Empty cases get the shared values above but keep the defaults for the results of their own.
    if (IsCaseEmpty(k)) continue;
    const CCase& c = CaseCopy(k);
    auto given = [](double v, double* field) {
      if (isvalids(v)) *field = v;
    };
    given(c.m_dFs, &r.fs);
    given(ToFileUnits(c.m_dRevC, kQtyC), &r.adoptedC);
    given(c.m_dRevTanPhi, &r.adoptedTan);
    given(c.m_dPlanFsN, &r.planFsN);
    given(ToFileUnits(c.m_dPr, kQtyPr), &r.pr);
    given(c.m_dKh, &r.kh);
    given(c.m_dPlanFsE, &r.planFsE);
  }
  return std::string();
}

void KlvDosFile::WriteHeader(Writer& w) const {
  const std::string magic = Magic(kDeluxe);
  w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(magic.data()), magic.size()));
  // The qualification is needed because the member function Encode hides the free functions of the
  // same name.
  qv::dos::Encode(w, m_names);
}

void KlvDosFile::WriteGeneralRecord(Writer& w) const {
  qv::dos::Encode(w, m_common);
  qv::dos::Encode(w, m_deluxe);
}

void KlvDosFile::WriteCaseRecords(Writer& w) const {
  for (const CaseRecord& r : m_caseRecords) qv::dos::Encode(w, r);
}

void KlvDosFile::WritePointLists(Writer& w) const {
  for (const auto& list : m_points)
    for (const PointRecord& r : list) qv::dos::Encode(w, r);
}

// Joins the parts in the order ReadBytes expects them. It works on the records as they stand, so
// FillRecords must have succeeded first.
std::vector<std::uint8_t> KlvDosFile::Encode() const {
  Writer w;
  WriteHeader(w);
  WriteGeneralRecord(w);
  WriteCaseRecords(w);
  WritePointLists(w);
  return std::move(w.Out());
}

bool KlvDosFile::WriteFile(const std::string& path, std::string* error, qv::ReadOnlyFile readOnly) const {
  try {
    CArchive(CArchive::Mode::Store, Encode()).SaveFile(path, readOnly);
    return true;
  } catch (const qv::SaveError& e) {
    *error = "KLV(MS-DOS版)ﾌｧｲﾙを書き込めませんでした。\n" + path + "\n" + e.Reason();
  } catch (const std::exception& e) {
    *error = "KLV(MS-DOS版)ﾌｧｲﾙを書き込めませんでした。\n" + path + "\n" + e.what();
  }
  return false;
}

}  // namespace qv::dos
