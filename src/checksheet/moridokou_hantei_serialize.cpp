// The check-sheet block of the main data file.

#include <cstdint>
#include <string>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/moridokou_hantei_fields.h"
#include "lib/base/archive.h"
#include "lib/sitemodel/doc_version.h"

namespace qv::checksheet {

std::vector<BlockField> BlockFields(CMoridokouHantei& h) {
  std::vector<BlockField> f;
  f.reserve(64);
  f.push_back(&h.m_strSiteName);
  f.push_back(&h.m_strRouteName);
  f.push_back(&h.m_strRemarks);
  f.push_back(RowAnswers{});
  for (int& v : h.m_nManualFlag) f.push_back(&v);
  f.push_back(&h.m_nImportance);
  for (std::string& s : h.m_strPerformance) f.push_back(&s);
  f.push_back(&h.m_nStabilityJudge);
  f.push_back(&h.m_strStabilityFormula);
  for (std::string& s : h.m_strStabilityFs) f.push_back(&s);
  for (std::string& s : h.m_strStabilityLoad) f.push_back(&s);
  f.push_back(&h.m_nDeformationJudge);
  f.push_back(&h.m_strDeformationFormula);
  for (std::string& s : h.m_strSettlement) f.push_back(&s);
  for (std::string& s : h.m_strSideDisplacement) f.push_back(&s);
  for (std::string& s : h.m_strDeformationLoad) f.push_back(&s);
  f.push_back(&h.m_nSideDisplacementChoice);
  f.push_back(&h.m_nRainfallJudge);
  f.push_back(&h.m_strRainfallFormula);
  f.push_back(&h.m_strRainfallFs);
  f.push_back(&h.m_strPoreMethod);
  f.push_back(&h.m_nEstimationMethod);
  for (int& v : h.m_nSeismicAutoJudge) f.push_back(&v);
  for (int& v : h.m_nSeismicCheckKind) f.push_back(&v);
  for (int& v : h.m_nSeismicJudge) f.push_back(&v);
  for (std::string& s : h.m_strSeismicFormula) f.push_back(&s);
  for (std::string& s : h.m_strSeismicFs) f.push_back(&s);
  for (std::string& s : h.m_strSeismicAllowable) f.push_back(&s);
  for (std::string& s : h.m_strSeismicCoefficient) f.push_back(&s);
  for (std::string& s : h.m_strSeismicWaveform) f.push_back(&s);
  return f;
}

}  // namespace qv::checksheet

namespace {

void WriteBlock(CMoridokouHantei& h, CArchive& ar) {
  for (const qv::checksheet::BlockField& f : qv::checksheet::BlockFields(h)) {
    if (int* const* i = std::get_if<int*>(&f)) {
      ar << static_cast<std::int32_t>(**i);
    } else if (std::string* const* s = std::get_if<std::string*>(&f)) {
      ar.WriteString(**s);
    } else {
      ar << static_cast<std::int32_t>(h.GetItemRowCount());
      for (int r = 0; r < h.GetItemRowCount(); ++r) ar << static_cast<std::int32_t>(h.GetItemRow(r)->answer);
    }
  }
}

// Reads the answers of a stored row count.  Rows beyond ours are read and
// dropped so that the archive stays aligned; an answer outside 0..2 (never
// written by this program) reads as 0, "not considered", rather than
// pointing past the row's choices.
void ReadAnswers(CMoridokouHantei& h, CArchive& ar) {
  const std::size_t at = ar.Position();
  std::int32_t n = 0;
  ar >> n;
  if (n < 0 || static_cast<std::uint64_t>(n) * 4u > ar.Remaining())
    throw qv::ArchiveError("check sheet: invalid row count " + std::to_string(n), at);
  for (std::int32_t r = 0; r < n; ++r) {
    std::int32_t answer = 0;
    ar >> answer;
    if (CMoridokouHanteiItem* item = h.GetItemRow(r))
      item->answer = (answer >= 0 && answer <= 2) ? answer : 0;
  }
}

void ReadBlock(CMoridokouHantei& h, CArchive& ar) {
  for (const qv::checksheet::BlockField& f : qv::checksheet::BlockFields(h)) {
    if (int* const* i = std::get_if<int*>(&f)) {
      std::int32_t v = 0;
      ar >> v;
      **i = v;
    } else if (std::string* const* s = std::get_if<std::string*>(&f)) {
      **s = ar.ReadString();
    } else {
      ReadAnswers(h, ar);
    }
  }
}

}  // namespace

void CMoridokouHantei::Serialize(CArchive& ar) {
  const bool hasBlock = QklvGetDocVer() >= kFirstBlockVersion;
  if (ar.IsStoring()) {
    if (hasBlock) WriteBlock(*this, ar);
    return;
  }
  Reset();
  if (!hasBlock) return;
  // Read into a scratch object so that a block cut short leaves this one
  // in its reset state instead of half read.
  CMoridokouHantei read;
  ReadBlock(read, ar);
  Copy(read);
  // The performance texts always follow the importance, whatever the file
  // held.
  SetImportance(m_nImportance);
}
