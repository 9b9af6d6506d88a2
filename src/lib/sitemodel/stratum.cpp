/*
 * Holds the soil property records, addressed by index, and the polygons that look their name,
 * values and colour up through a pointer to such a record. Each serialize function handles both
 * directions, so the order of its calls is the file layout and has to stay the same for reading
 * and writing. The document version decides which later fields are present.
 */
#include "lib/sitemodel/stratum.h"

#include "lib/base/archive.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"

using qv::site::IoValue;
using qv::site::IoInt;
using qv::site::IoString;

// ---- CStratumProp ------------------------------------------------------------

double CStratumProp::GetValue(int i) const {
  return (i >= 0 && i < kValueCount) ? m_values[static_cast<std::size_t>(i)] : qv::kNoValue;
}

void CStratumProp::SetValue(int i, double v) {
  if (i >= 0 && i < kValueCount) m_values[static_cast<std::size_t>(i)] = v;
}

std::string CStratumProp::GetString(int i) const {
  switch (i) {
    case 0: return m_strName;
    case 1: return m_strSoilName;
    case 18: return m_strCharName;
    default: return "";
  }
}

void CStratumProp::SetString(int i, const std::string& s) {
  switch (i) {
    case 0: m_strName = s; break;
    case 1: m_strSoilName = s; break;
    case 18: m_strCharName = s; break;
    default: break;
  }
}

int CStratumProp::GetSauTokuseiSize(int curve) const {
  if (curve < 0 || curve >= kCurveCount) return 0;
  return static_cast<int>(m_curves[static_cast<std::size_t>(curve)].size());
}

// The size is 0 for a curve out of range, so the one test on point covers both indexes. The
// pointer leads into the curve's vector and does not outlive a SetSauTokusei or a load of that
// curve.
const CStratumProp::SAU_TOKUSEI* CStratumProp::GetSauTokuseiData(int curve, int point) const {
  if (point < 0 || point >= GetSauTokuseiSize(curve)) return nullptr;
  return &m_curves[static_cast<std::size_t>(curve)][static_cast<std::size_t>(point)];
}

void CStratumProp::SetSauTokusei(int curve, std::vector<SAU_TOKUSEI> points) {
  if (curve < 0 || curve >= kCurveCount) return;
  // Points past the limit are cut from the end; Serialize passes the same limit when it reads the
  // count.
  if (points.size() > static_cast<std::size_t>(kMaxCurvePoints)) points.resize(kMaxCurvePoints);
  m_curves[static_cast<std::size_t>(curve)] = std::move(points);
}

// Layout: see docs/data-file-sections.md, "Stratum property".
void CStratumProp::Serialize(CArchive& ar) {
  const int ver = QklvGetDocVer();
  IoString(ar, m_strName);
  IoString(ar, m_strSoilName);
  qv::site::IoU32(ar, m_color);
  for (int i = kGammaSat; i <= kResidual; ++i) IoValue(ar, m_values[static_cast<std::size_t>(i)], "stratum");
  qv::site::IoFlag(ar, m_bStrengthIncrease, "strength increase");
  // Value 8 belongs to every version and was handled by the loop above; 9 to 14 follow only from
  // version 300 on.
  const int firstNew = kResidual + 1;
  if (ver >= 300) {
    for (int i = firstNew; i <= 14; ++i) IoValue(ar, m_values[static_cast<std::size_t>(i)], "stratum");
  } else if (ar.IsLoading()) {
    // An older file has no such fields, so they are emptied; otherwise a record loaded over an
    // earlier one would keep its old values.
    for (int i = firstNew; i <= 14; ++i) m_values[static_cast<std::size_t>(i)] = qv::kNoValue;
  }
  if (ver >= 400) {
    // The range runs through 23 and includes slot 18, whose number is stored here although text 18
    // is kept apart in m_strCharName.
    for (int i = 15; i < kValueCount; ++i) IoValue(ar, m_values[static_cast<std::size_t>(i)], "stratum");
    IoString(ar, m_strCharName);
    for (auto& curve : m_curves) {
      if (ar.IsStoring()) {
        qv::site::WriteCount32(ar, static_cast<int>(curve.size()));
        for (SAU_TOKUSEI p : curve) {
          IoValue(ar, p.x, "curve point");
          IoValue(ar, p.y, "curve point");
        }
      } else {
        const int n = qv::site::ReadCount32(ar, kMaxCurvePoints, 16, "curve points");
        std::vector<SAU_TOKUSEI> pts(static_cast<std::size_t>(n));
        for (SAU_TOKUSEI& p : pts) {
          IoValue(ar, p.x, "curve point");
          IoValue(ar, p.y, "curve point");
        }
        // Replaced only once all its points are read, so an exception part way leaves this curve
        // as it was.
        curve = std::move(pts);
      }
    }
  } else if (ar.IsLoading()) {
    for (int i = 15; i < kValueCount; ++i) m_values[static_cast<std::size_t>(i)] = qv::kNoValue;
    m_strCharName.clear();
    for (auto& curve : m_curves) curve.clear();
  }
}

// ---- CSpStratum --------------------------------------------------------------

bool CSpStratum::m_bShowName = true;

std::unique_ptr<CShape> CSpStratum::Clone() const { return std::make_unique<CSpStratum>(*this); }

std::string CSpStratum::GetPropString(int i) const { return m_pProp ? m_pProp->GetString(i) : std::string(); }

double CSpStratum::GetPropValue(int i) const { return m_pProp ? m_pProp->GetValue(i) : qv::kNoValue; }

std::uint32_t CSpStratum::GetPropColor() const { return m_pProp ? m_pProp->m_color : 0x00C0C0C0; }

// Copies the pointer and not the record, so both polygons refer to the same CStratumProp until one
// is rebound. A source of another kind changes nothing.
void CSpStratum::CopyKindData(const CShape* src) {
  auto* s = dynamic_cast<const CSpStratum*>(src);
  if (!s) return;
  m_nPropID = s->m_nPropID;
  m_pProp = s->m_pProp;
}

void CSpStratum::SerializeKind(CArchive& ar) {
  // Taken before the read, so that the error reports where the index starts and not where it ends.
  std::size_t at = ar.Position();
  IoInt(ar, m_nPropID);
  if (ar.IsLoading()) {
    // -1 is valid and means no record; only the lower bound is tested here.
    if (m_nPropID < -1) throw qv::ArchiveError("bad stratum property index", at);
    m_pProp = nullptr;  // bound by the site once its records are read
  }
}
