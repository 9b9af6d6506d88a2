// The construction-stage projects' records (see construction_project.h):
// stage lookup and the bytes the countermeasure section keeps.

#include "lib/planning/construction/construction_project.h"

#include <cmath>

#include "lib/base/archive.h"
#include "lib/planning/construction/construction_state.h"
#include "lib/planning/study_io.h"

// An index outside the list, including the -1 that stands for no stage, gives null, so m_nCurStage
// can be passed in unchecked. The stage stays owned by m_stages, and the pointer dies when the
// stages are cleared.
CProjectStage* CProjectLineBase::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? m_stages[static_cast<std::size_t>(i)].get() : nullptr;
}

// Scans every stage and keeps the smallest height difference. A tie stays with the earlier stage:
// with stages at 12 and 10 and a reference of 11 both gaps are 1, and index 0 is returned.
int CProjectLineBase::StageNearestReference() const {
  if (!qv::isvalids(m_ptRef.y)) return -1;
  int best = -1;
  double gap = 0;
  for (int i = 0; i < GetSize(); ++i) {
    const CProjectStage* s = GetAt(i);
    if (!s || !qv::isvalids(s->m_dElevation)) continue;
    const double g = std::fabs(s->m_dElevation - m_ptRef.y);
    // The first usable stage is taken through best < 0, so the initial gap of 0 is never compared.
    if (best < 0 || g < gap) best = i, gap = g;
  }
  return best;
}

// The same calls serve loading and storing, so their order is the record's layout: moving, adding
// or dropping one changes how existing records are read.
void CProjectLineBase::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strBaseCase);
  IoText(ar, m_strPlanCase);
  for (double* v : {&m_dPlanFs, &m_dUpper, &m_dLower, &m_dStep, &m_ptRef.x, &m_ptRef.y}) IoNumber(ar, *v);
  IoText(ar, m_strFillName);
  for (double* v : {&m_dFillGammaT, &m_dFillGammaSat, &m_dFillC, &m_dFillPhi}) IoNumber(ar, *v);
  IoRows(ar, m_stages, [](CArchive& a, CProjectStage& s) {
    // The flag is a byte but goes through IoWord as an int, hence the copy out and back.
    int computed = s.m_bComputed;
    IoWord(a, computed, 0, 1);
    s.m_bComputed = static_cast<std::uint8_t>(computed);
    for (double* v : {&s.m_dElevation, &s.m_dFs, &s.m_dPr, &s.m_dCutVolume, &s.m_dFillVolume})
      IoNumber(a, *v);
    IoText(a, s.m_strReason);
  });
  IoWord(ar, m_nCurStage, -1, 100000);
  // The range above cannot know how many stages there are, so a loaded index is checked against
  // the rows just read. With 3 stages, 2 passes and 3 throws; negative values mean none.
  if (ar.IsLoading() && m_nCurStage >= GetSize()) throw qv::ArchiveError("bad current stage", ar.Position());
}

std::vector<std::uint8_t> CProjectLineData::ToBytes() const { return StudyRecordBytes(*this); }

void CProjectLineData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  // Io does not carry the kind, so it is set aside here and put back after the read.
  const int kind = m_nKind;
  StudyRecordFromBytes(*this, bytes, kind == kFill ? "盛土施工時" : "切土施工時");
  m_nKind = kind;
}

// Only the case's name is kept; the pointer is found again from it by RebindProject.
void CProjectLineData::Io(CArchive& ar) {
  qv::study::IoText(ar, m_strCaseName);
  m_base.Io(ar);
}

// ---- the record kinds of modes 10, 11 and 13 ----------------------------------

namespace {

// A project's cases come back by the names it keeps.
void RebindProject(CProjectLineData& p, const TaisakuCaseFinder& find) {
  // An empty name means no case and gives null without asking the finder.
  auto bind = [&](const std::string& name) { return name.empty() ? nullptr : find(name); };
  p.m_pCase = bind(p.m_strCaseName);
  p.GetBase()->m_pBaseCase = bind(p.GetBase()->m_strBaseCase);
  p.GetBase()->m_pPlanCase = bind(p.GetBase()->m_strPlanCase);
}

// The cut and fill records differ only in the state member and the kind. Both are captured by
// value, because the callbacks outlive this call.
TaisakuRecordKind ProjectKind(int mode,
                              std::unique_ptr<CProjectLineData> qv::planning::ConstructionState::*member,
                              int kind) {
  TaisakuRecordKind k;
  k.kind = mode;
  k.store = [member](const CTaisakukou& t, CArchive& ar) {
    const auto& p = Construction(t).*member;
    // With no project open nothing is written, and false reports that there is no record.
    if (!p) return false;
    WriteRecordBytes(ar, p->ToBytes());
    return true;
  };
  k.load = [member, kind](CTaisakukou& t, CArchive& ar, int) {
    auto p = std::make_unique<CProjectLineData>(kind);
    p->FromBytes(ReadRecordRest(ar));  // throws on damaged bytes; the live project stays
    Construction(t).*member = std::move(p);
  };
  k.rebind = [member](CTaisakukou& t, const TaisakuCaseFinder& find) {
    if (auto& p = Construction(t).*member) RebindProject(*p, find);
  };
  return k;
}

}  // namespace

TaisakuRecordKind CutProjectRecordKind() {
  return ProjectKind(CTaisakukou::kCutStage, &qv::planning::ConstructionState::m_pProjectKirido,
                     CProjectLineData::kCut);
}

TaisakuRecordKind FillProjectRecordKind() {
  return ProjectKind(CTaisakukou::kFillStage, &qv::planning::ConstructionState::m_pProjectMorido,
                     CProjectLineData::kFill);
}

// Mode 13: the project's bytes, then the anchor data's, each behind its length.
TaisakuRecordKind CutAnchorRecordKind() {
  TaisakuRecordKind k;
  k.kind = CTaisakukou::kCutAnchorStage;
  k.store = [](const CTaisakukou& t, CArchive& ar) {
    const auto& c = Construction(t).m_pCutAnchor;
    if (!c) return false;
    // The project must come first, since loading tells the two parts apart by position alone.
    for (const auto& bytes : {c->m_project.ToBytes(), c->m_anchor.ToBytes()}) {
      qv::site::WriteCount32(ar, static_cast<int>(bytes.size()));
      WriteRecordBytes(ar, bytes);
    }
    return true;
  };
  k.load = [](CTaisakukou& t, CArchive& ar, int) {
    auto c = std::make_unique<CCutAnchorData>();
    for (int part = 0; part < 2; ++part) {
      const int n = qv::site::ReadCount32(ar, 1 << 28, 1, "cut-and-anchor record");
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
      // An empty part skips the read, as data() of an empty vector may be null.
      if (n) ar.Read(bytes.data(), bytes.size());
      if (part == 0) c->m_project.FromBytes(bytes);
      else c->m_anchor.FromBytes(bytes);
    }
    StudyIoEnd(ar, "切土 + アンカー工施工時");
    // The swap comes last, so an exception from either part or from the end check leaves the
    // object's present data untouched.
    Construction(t).m_pCutAnchor = std::move(c);
  };
  k.rebind = [](CTaisakukou& t, const TaisakuCaseFinder& find) {
    const auto& c = Construction(t).m_pCutAnchor;
    if (!c) return;
    RebindProject(c->m_project, find);
    CAnchorData& a = c->m_anchor;
    // The anchor data keeps a case name of its own, so it is bound separately from the project's
    // three.
    a.m_pCase = a.m_strCaseName.empty() ? nullptr : find(a.m_strCaseName);
  };
  return k;
}
