// The Newmark analyses' records in the countermeasure section of the data
// file: kind 15 (repeated arcs) and kind 18 (the specified surface), each
// the case name its results belong to, a results flag and the analysis data
// (CNewmarkData::Serialize).  Layout: docs/data-file.md.
#include "lib/base/archive.h"
#include "lib/planning/newmark/newmark_state.h"
#include "lib/sitemodel/section_io.h"

namespace {

bool HasData(const CNewmarkCommon& n) {
  static const CNewmarkData fresh;
  return n.HasResult() || !n.m_strCaseName.empty() || !(static_cast<const CNewmarkData&>(n) == fresh);
}

TaisakuRecordKind NewmarkKind(int kind, CNewmarkCommon qv::planning::NewmarkState::*member) {
  TaisakuRecordKind k;
  k.kind = kind;
  k.layout = 1;
  k.store = [member](const CTaisakukou& t, CArchive& ar) {
    const CNewmarkCommon& n = Newmark(t).*member;
    if (!HasData(n)) return false;
    std::string name = n.m_strCaseName;
    int result = n.HasResult() ? 1 : 0;
    qv::site::IoString(ar, name);
    qv::site::IoInt(ar, result);
    const_cast<CNewmarkCommon&>(n).Serialize(ar);  // storing only reads it
    return true;
  };
  k.load = [member](CTaisakukou& t, CArchive& ar, int) {
    std::string name;
    int result = 0;
    qv::site::IoString(ar, name);
    qv::site::IoFlag(ar, result, "of the Newmark results");
    CNewmarkData d;
    d.Serialize(ar);
    CNewmarkCommon& n = Newmark(t).*member;
    static_cast<CNewmarkData&>(n) = std::move(d);
    if (result) n.SetResultCase(name);
    else {
      n.ClearCurrentResult(-1);
      n.m_strCaseName = name;
    }
  };
  return k;
}

}  // namespace

TaisakuRecordKind NewmarkArcsRecordKind() {
  return NewmarkKind(CTaisakukou::kNewmarkArcs, &qv::planning::NewmarkState::m_newmark);
}
TaisakuRecordKind NewmarkSlipRecordKind() {
  return NewmarkKind(CTaisakukou::kNewmarkSlip, &qv::planning::NewmarkState::m_newmarkRa);
}
