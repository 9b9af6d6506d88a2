// The seepage driver's copies, result access and its record in the data
// file (the countermeasure section's bytes of mode 16).
#include "lib/planning/seepage/sause_data.h"

#include "lib/base/archive.h"
#include "lib/planning/study_io.h"

// Copies the seepage driver, hands out its selected step and moves its record to and from bytes.
// Io visits the fields in one fixed order, and the helpers it calls test the archive's direction
// where storing and loading differ, so the same sequence describes both. Rows and step results are
// parallel lists addressed by m_nSelected; ClearResult empties them together, and the Selected
// accessors return null when the index has no entry.
double CSauseStage::Value(int i) const {
  switch (i) {
    case 0: return m_dStart;
    case 1: return m_dEnd;
    case 2: return m_dDt;
    case 3: return m_dRain;
    case 4: return m_dLeft;
    case 5: return m_dRight;
    default: return qv::kNoValue;
  }
}

void CSauseResultSuii::SetAcceptData(const CRepMeshPoint* p) {
  m_bAccept = p ? 1 : 0;
  m_accept = p ? *p : CRepMeshPoint();
}

CSauseDriver::CSauseDriver(const CSauseDriver& o) { *this = o; }

void CSauseDriver::GetShowMesh(int& mesh, int& nodes, int& elements) const {
  mesh = m_showMesh.mesh, nodes = m_showMesh.nodeNumbers, elements = m_showMesh.elementNumbers;
}

void CSauseDriver::SetShowMesh(int mesh, int nodes, int elements) { m_showMesh = {mesh, nodes, elements}; }

// Every member is listed by hand because the drains and results sit in unique_ptr and need their
// own deep copies; a member added to the class must be added here too, or copies silently lose it.
// The self-assignment test matters: without it m_drains.clear() would empty the source before it
// is read. Null entries are copied as null so that indices stay the same.
CSauseDriver& CSauseDriver::operator=(const CSauseDriver& o) {
  if (this == &o) return *this;
  m_pCase = o.m_pCase, m_strCaseName = o.m_strCaseName, m_pList = o.m_pList, m_pArcCase = o.m_pArcCase;
  m_nKind = o.m_nKind, m_dMeshSize = o.m_dMeshSize, m_nFlowUnit = o.m_nFlowUnit;
  m_nCharSelector = o.m_nCharSelector, m_nFaceSetting = o.m_nFaceSetting;
  m_faces[0] = o.m_faces[0], m_faces[1] = o.m_faces[1];
  m_strCaption = o.m_strCaption, m_bFixLeft = o.m_bFixLeft, m_bFixRight = o.m_bFixRight;
  m_stages = o.m_stages, m_points = o.m_points;
  m_drains.clear();
  for (const auto& d : o.m_drains) m_drains.push_back(d ? std::make_unique<CSauseDrain>(*d) : nullptr);
  m_nSeismic = o.m_nSeismic, m_nPrint = o.m_nPrint;
  m_showMesh = o.m_showMesh, m_nResultDisplay = o.m_nResultDisplay;
  m_rows = o.m_rows;
  m_results.clear();
  for (const auto& r : o.m_results) {
    if (!r) {
      m_results.push_back(nullptr);
      continue;
    }
    // Built field by field, since the held search mesh is a unique_ptr. The accepted arc goes
    // through SetAcceptData, which keeps the flag and the arc in step, and a mesh is duplicated
    // only if the source holds one.
    auto c = std::make_unique<CSauseResultSuii>();
    c->m_dFsN = r->m_dFsN, c->m_dFsE = r->m_dFsE, c->m_strReason = r->m_strReason;
    c->SetAcceptData(r->GetAcceptData());
    if (r->GetResultMesh()) c->SetResultMesh(std::make_unique<CRepMesh>(*r->GetResultMesh()));
    m_results.push_back(std::move(c));
  }
  m_nSelected = o.m_nSelected, m_nMeshNodes = o.m_nMeshNodes, m_strRunMessage = o.m_strRunMessage;
  return *this;
}

void CSauseDriver::ClearResult() {
  m_rows.clear();
  m_results.clear();
  m_nSelected = 0;
  m_nMeshNodes = 0;
  m_strRunMessage.clear();
}

const CSauseRow* CSauseDriver::SelectedRow() const {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_rows.size())) return nullptr;
  return &m_rows[static_cast<std::size_t>(m_nSelected)];
}

// Checked against m_results rather than m_rows, since the results may be fewer than the rows. Null
// can also mean that the step's own entry is null.
const CSauseResultSuii* CSauseDriver::SelectedResult() const {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_results.size())) return nullptr;
  return m_results[static_cast<std::size_t>(m_nSelected)].get();
}

bool CSauseDriver::AnyDrainInUse() const {
  for (const auto& d : m_drains)
    if (d && d->m_bUse) return true;
  return false;
}

std::vector<std::uint8_t> CSauseDriver::ToBytes() const { return StudyRecordBytes(*this); }

// The list and arc pointers belong to the running program and are not in the record, so they are
// set aside before the read and put back after it.
void CSauseDriver::FromBytes(const std::vector<std::uint8_t>& bytes) {
  CSauseDriver keep;
  keep.m_pList = m_pList, keep.m_pArcCase = m_pArcCase;
  StudyRecordFromBytes(*this, bytes, "浸透流解析");
  m_pList = keep.m_pList, m_pArcCase = keep.m_pArcCase;
}

namespace {

using namespace qv::study;

void IoNumbers(CArchive& ar, std::vector<double>& v, int max, const char* what) {
  if (ar.IsStoring()) {
    qv::site::WriteCount32(ar, static_cast<int>(v.size()));
  } else {
    // Loading sizes the vector from the stored count first, so the loop below can fill it in
    // place. The 8 is the least number of bytes each value takes.
    v.assign(static_cast<std::size_t>(qv::site::ReadCount32(ar, max, 8, what)), 0.0);
  }
  for (double& x : v) IoNumber(ar, x);
}

template <class T, class Fields>
void IoList(CArchive& ar, std::vector<T>& v, int max, std::size_t minBytes, const char* what, Fields fields) {
  if (ar.IsStoring()) {
    qv::site::WriteCount32(ar, static_cast<int>(v.size()));
  } else {
    v.assign(static_cast<std::size_t>(qv::site::ReadCount32(ar, max, minBytes, what)), T{});
  }
  for (T& x : v) fields(ar, x);
}

// A drainage layer's property record: its texts, kx, ky, Ss and curves
// (independent of the data-file version, unlike the site's records).
void IoDrainProp(CArchive& ar, CStratumProp& p) {
  IoText(ar, p.m_strName);
  IoText(ar, p.m_strSoilName);
  IoText(ar, p.m_strCharName);
  for (int i = CStratumProp::kHydro1; i <= CStratumProp::kHydro3; ++i) {
    // GetValue and SetValue give no reference to work on, so the value passes through a local and
    // is written back only when loading.
    double v = p.GetValue(i);
    IoNumber(ar, v);
    if (ar.IsLoading()) p.SetValue(i, v);
  }
  for (int c = 0; c < CStratumProp::kCurveCount; ++c) {
    // A curve is stored flat as x, y, x, y, so three points give a count of 6 and the limit is
    // twice kMaxCurvePoints. An odd count would leave an x without its y and is rejected on
    // loading.
    std::vector<double> xy;
    if (ar.IsStoring()) {
      for (int r = 0; r < p.GetSauTokuseiSize(c); ++r) {
        xy.push_back(p.GetSauTokuseiData(c, r)->x);
        xy.push_back(p.GetSauTokuseiData(c, r)->y);
      }
    }
    IoNumbers(ar, xy, 2 * CStratumProp::kMaxCurvePoints, "curve points");
    if (ar.IsLoading()) {
      if (xy.size() % 2) throw qv::ArchiveError("odd number of curve values", ar.Position());
      std::vector<CStratumProp::SAU_TOKUSEI> pts;
      for (std::size_t i = 0; i + 1 < xy.size(); i += 2) pts.push_back({xy[i], xy[i + 1]});
      p.SetSauTokusei(c, std::move(pts));
    }
  }
}

void IoAccept(CArchive& ar, CSauseResultSuii& r) {
  // The flag goes first and tells the reader whether an arc follows. On loading it is overwritten
  // by the stored value while r may still have no arc, hence the second test before the pointer is
  // used.
  int has = r.GetAcceptData() ? 1 : 0;
  IoWord(ar, has, 0, 1);
  CRepMeshPoint p = has && r.GetAcceptData() ? *r.GetAcceptData() : CRepMeshPoint();
  if (has) p.Serialize(ar);
  if (ar.IsLoading()) r.SetAcceptData(has ? &p : nullptr);
}

}  // namespace

void CSauseDriver::Io(CArchive& ar) {
  IoText(ar, m_strCaseName);
  IoWord(ar, m_nKind, 0, 1);
  IoNumber(ar, m_dMeshSize);
  IoWord(ar, m_nFlowUnit, 0, 3);
  IoWord(ar, m_nCharSelector, 0, 1);
  IoWord(ar, m_nFaceSetting, 0, 1);
  // The minimum sizes in these lists follow from the fields: a face has four 8-byte numbers and a
  // text (36), a stage six numbers (48), a point two (16).
  for (auto& list : m_faces)
    IoList(ar, list, 10000, 36, "faces", [](CArchive& a, CSauseFace& f) {
      for (double* v : {&f.m_dX1, &f.m_dY1, &f.m_dX2, &f.m_dY2}) IoNumber(a, *v);
      IoText(a, f.m_strText);
    });
  IoText(ar, m_strCaption);
  IoWord(ar, m_bFixLeft, 0, 1);
  IoWord(ar, m_bFixRight, 0, 1);
  IoList(ar, m_stages, 10000, 48, "stages", [](CArchive& a, CSauseStage& s) {
    for (double* v : {&s.m_dStart, &s.m_dEnd, &s.m_dDt, &s.m_dRain, &s.m_dLeft, &s.m_dRight}) IoNumber(a, *v);
  });
  IoList(ar, m_points, 10000, 16, "observation points", [](CArchive& a, CSausePoint& p) {
    IoNumber(a, p.m_dX);
    IoNumber(a, p.m_dY);
  });
  IoRows(ar, m_drains, [](CArchive& a, CSauseDrain& d) {
    IoDrainProp(a, d.m_prop);
    IoWord(a, d.m_bUse, 0, 1);
    for (double& v : d.m_dBand) IoNumber(a, v);
    for (double& v : d.m_dTheta) IoNumber(a, v);
  });
  IoWord(ar, m_nSeismic, 0, 1);
  for (int& p : m_nPrint) IoWord(ar, p, 0, 1);
  // Results: rows with their heads, then the step results.
  IoWord(ar, m_nMeshNodes, 0, 2'000'000);
  // A row takes at least four numbers and two 32-bit list counts, 32 + 8 = 40 bytes. m_nMeshNodes
  // has to be read before the rows because each row's nodal heads are compared with it; a row with
  // no heads at all is accepted.
  IoList(ar, m_rows, 1'000'000, 40, "result rows", [this](CArchive& a, CSauseRow& r) {
    for (double* v : {&r.m_dTime, &r.m_dRain, &r.m_dFlow1, &r.m_dFlow2}) IoNumber(a, *v);
    IoNumbers(a, r.m_dObsHead, 10000, "observation heads");
    IoNumbers(a, r.m_dHead, 2'000'000, "nodal heads");
    if (a.IsLoading() && !r.m_dHead.empty() && static_cast<int>(r.m_dHead.size()) != m_nMeshNodes)
      throw qv::ArchiveError("nodal heads of a step do not match the mesh", a.Position());
  });
  IoRows(ar, m_results, [](CArchive& a, CSauseResultSuii& r) {
    IoNumber(a, r.m_dFsN);
    IoNumber(a, r.m_dFsE);
    IoText(a, r.m_strReason);
    IoAccept(a, r);
  });
  if (ar.IsLoading() && m_results.size() > m_rows.size())
    throw qv::ArchiveError("more step results than result rows", ar.Position());
  // The range here does not depend on the number of rows; SelectedRow and SelectedResult do that
  // check on each access.
  IoWord(ar, m_nSelected, 0, 1'000'000);
  IoText(ar, m_strRunMessage);
}
