// The soil-removal and counterweight-fill records and runs (see
// earthwork_designs.h).

#include "lib/planning/earthwork/earthwork_designs.h"

#include "lib/base/archive.h"
#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/study_io.h"
#include "lib/sitemodel/case.h"

using namespace qv::earthwork;

namespace {

// Shared body of both public runs; CHaidoData and CMoridoData need only offer the same member
// names. A method outside the range makes Param() null and ends the run with a message before
// anything is computed.
template <class Data>
bool RunRecord(Data& data, const BenchStudyInput& input, const CConditionList* list, std::string* message) {
  CBenchParam* p = data.Param();
  if (!p) {
    if (message) *message = "計算方法を選んでください。";
    return false;
  }
  if (!RunBenchStudy(input, data.m_nMethod, *p, data.m_pCase, list, message)) return false;
  // The name is stamped only after a successful run, so it names the case the stored rows came
  // from. The forms compare it with the current case to decide whether those rows still hold.
  data.m_strCaseName = data.m_pCase->GetCaseName();
  return true;
}

}  // namespace

namespace {

// Overloads on the record type let the templates build the input without knowing the study. A cut
// has no material or end treatments, so those members keep their defaults.
BenchStudyInput InputOf(const CHaidoData&) {
  BenchStudyInput in;
  in.cut = true;
  return in;
}

BenchStudyInput InputOf(const CMoridoData& data) {
  BenchStudyInput in;
  in.cut = false;
  in.material = data.Material();
  in.toe = data.Toe();
  in.head = data.Head();
  return in;
}

// Rebuilds the input from the record as it is now, so the geometry follows the current fields and
// not values saved with the row. With a method out of range it returns false and leaves message
// untouched.
template <class Data>
bool RowOutcome(const Data& data, int row, const CConditionList* list, EarthworkOutcome* outcome,
                std::string* message) {
  const CBenchParam* p = data.Param();
  if (!p) return false;
  return BenchRowOutcome(InputOf(data), data.m_nMethod, *p, row, data.m_pCase, list, outcome, message);
}

}  // namespace

bool RunHaidoStudy(CHaidoData& data, const CConditionList* list, std::string* message) {
  return RunRecord(data, InputOf(data), list, message);
}

bool RunMoridoStudy(CMoridoData& data, const CConditionList* list, std::string* message) {
  return RunRecord(data, InputOf(data), list, message);
}

bool EarthworkRowOutcome(const CHaidoData& data, int row, const CConditionList* list,
                         EarthworkOutcome* outcome, std::string* message) {
  return RowOutcome(data, row, list, outcome, message);
}

bool EarthworkRowOutcome(const CMoridoData& data, int row, const CConditionList* list,
                         EarthworkOutcome* outcome, std::string* message) {
  return RowOutcome(data, row, list, outcome, message);
}

int CMoridoData::GetMattanKyoudo(double& c, double& phi) const {
  c = m_dToeC, phi = m_dToePhi;
  // One given value is enough: with c = 5 and φ unset the result is 1 and phi still comes back as
  // the sentinel. Both outputs are written even when 0 is returned.
  return qv::isvalids(c) || qv::isvalids(phi) ? 1 : 0;
}

int CMoridoData::GetToubuKyoudo(double& c, double& phi) const {
  c = m_dHeadC, phi = m_dHeadPhi;
  return qv::isvalids(c) || qv::isvalids(phi) ? 1 : 0;
}

FillMaterial CMoridoData::Material() const {
  // Filled by position, with φ before c; the end treatments below take c before φ. Reordering a
  // struct's members would swap the values without a compile error.
  return {m_strName, m_strSoilName, m_dGammaT, m_dGammaSat, m_dPhi, m_dC};
}

EndTreatment CMoridoData::Toe() const { return {m_nToe, m_dToeAngle, m_dToeC, m_dToePhi}; }

EndTreatment CMoridoData::Head() const { return {m_nHead, m_dHeadAngle, m_dHeadC, m_dHeadPhi}; }

std::vector<std::uint8_t> CHaidoData::ToBytes() const { return StudyRecordBytes(*this); }
void CHaidoData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  StudyRecordFromBytes(*this, bytes, "排土工計算");
}

// The order of these calls is the stored layout, so a member moved here no longer matches existing
// data. The parameters of every method are kept, not just the selected one's, and switching
// methods loses no input.
void CHaidoData::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strCaseName);
  IoWord(ar, m_nMethod, 0, kBenchMethods - 1);
  for (auto& p : m_param) p.Io(ar);
}

std::vector<std::uint8_t> CMoridoData::ToBytes() const { return StudyRecordBytes(*this); }
void CMoridoData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  StudyRecordFromBytes(*this, bytes, "押え盛土工計算");
}

void CMoridoData::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strCaseName);
  IoWord(ar, m_nMethod, 0, kBenchMethods - 1);
  IoText(ar, m_strName);
  IoText(ar, m_strSoilName);
  for (double* v : {&m_dGammaT, &m_dGammaSat, &m_dPhi, &m_dC}) IoNumber(ar, *v);
  // The bounds match the treatment kinds: four for the toe, two for the head.
  IoWord(ar, m_nToe, 0, 3);
  IoWord(ar, m_nHead, 0, 1);
  // Both angles come first, then the toe's pair and the head's pair, which differs from the member
  // order of EndTreatment.
  for (double* v : {&m_dToeAngle, &m_dHeadAngle, &m_dToeC, &m_dToePhi, &m_dHeadC, &m_dHeadPhi})
    IoNumber(ar, *v);
  for (auto& p : m_param) p.Io(ar);
}
