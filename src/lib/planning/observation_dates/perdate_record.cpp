// The by-date study's record in the countermeasure section of the data
// file (kind 14): both data objects with their case by name, gauges,
// surveys and results.  Layout: docs/data-file.md.
#include "lib/base/archive.h"
#include "lib/planning/observation_dates/observation_dates_state.h"
#include "lib/sitemodel/section_io.h"

namespace {

// The limits are passed to ReadCount32 for the counts read from the file; storing does not use
// them.
constexpr int kMaxGauges = 1000;
constexpr int kMaxSurveys = 1000000;

// The result flag is not looked at: an object without case name, gauges and surveys counts as
// empty.
bool HasData(const CPerDateGroundWaterData& d) {
  return !d.m_strCaseName.empty() || !d.m_gauges.empty() || !d.m_surveys.empty();
}

// One data object, the same way both directions.
void IoData(CArchive& ar, CPerDateGroundWaterData& d) {
  using qv::site::IoValue;
  // The order of the calls from here on is the layout of the record. Since one function serves
  // both directions, a change here alters what is written and what is expected on reading.
  qv::site::IoString(ar, d.m_strCaseName);
  qv::site::IoFlag(ar, d.m_bCalc, "by-date result flag");
  int gauges = static_cast<int>(d.m_gauges.size());
  if (ar.IsStoring()) qv::site::WriteCount32(ar, gauges);
  else
    d.m_gauges.resize(static_cast<std::size_t>(gauges = qv::site::ReadCount32(ar, kMaxGauges, 25, "gauges")));
  for (auto& g : d.m_gauges) {
    qv::site::IoString(ar, g.m_strName);
    IoValue(ar, g.m_dHead, "gauge head");
    IoValue(ar, g.m_dPipe, "gauge pipe length");
    IoValue(ar, g.m_dX, "gauge X");
  }
  int surveys = static_cast<int>(d.m_surveys.size());
  if (ar.IsStoring()) qv::site::WriteCount32(ar, surveys);
  else surveys = qv::site::ReadCount32(ar, kMaxSurveys, 1, "surveys");
  if (ar.IsLoading()) d.m_surveys.resize(static_cast<std::size_t>(surveys));
  for (auto& s : d.m_surveys) {
    // A missing survey is stored as the mark alone. On loading, the slots start null and the mark
    // read from the file decides whether a survey is created.
    int present = s ? 1 : 0;
    qv::site::IoFlag(ar, present, "survey mark");
    if (!present) continue;
    if (!s) s = std::make_unique<CPerDateGroundWater>();
    qv::site::IoString(ar, s->m_strTime);
    IoValue(ar, s->m_left.x, "survey end");
    IoValue(ar, s->m_left.y, "survey end");
    IoValue(ar, s->m_right.x, "survey end");
    IoValue(ar, s->m_right.y, "survey end");
    // One depth per gauge (a survey with fewer is written blank for the rest).
    if (ar.IsLoading()) s->m_dDepth.assign(static_cast<std::size_t>(gauges), qv::kNoValue);
    // The gauge count drives the loop, not the survey's own depths, so the reader knows how many
    // values follow. With 3 gauges and 2 depths, 3 values are written, the last being the
    // sentinel.
    for (int g = 0; g < gauges; ++g) {
      double v = static_cast<std::size_t>(g) < s->m_dDepth.size() ? s->m_dDepth[static_cast<std::size_t>(g)]
                                                                  : qv::kNoValue;
      IoValue(ar, v, "survey depth");
      if (ar.IsLoading()) s->m_dDepth[static_cast<std::size_t>(g)] = v;
    }
    IoValue(ar, s->m_dFsN, "survey Fs");
    IoValue(ar, s->m_dFsE, "survey Fs");
    IoValue(ar, s->m_dPrN, "survey Pr");
    IoValue(ar, s->m_dPrE, "survey Pr");
    qv::site::IoString(ar, s->m_strReason);
  }
}

}  // namespace

TaisakuRecordKind PerDateGroundWaterRecordKind() {
  TaisakuRecordKind k;
  k.kind = CTaisakukou::kGroundwaterObserved;
  k.layout = 1;
  k.store = [](const CTaisakukou& t, CArchive& ar) {
    const auto& perDate = ObservationDates(t).m_perDate;
    // Nothing is written when both objects are empty. If either has data both are written, because
    // loading reads two.
    if (!HasData(perDate[0]) && !HasData(perDate[1])) return false;
    // Storing only reads the data.
    for (const auto& d : perDate) IoData(ar, const_cast<CPerDateGroundWaterData&>(d));
    return true;
  };
  k.load = [](CTaisakukou& t, CArchive& ar, int) {
    // Reads into locals first, so a read that throws part-way leaves the study's present data
    // untouched.
    CPerDateGroundWaterData d[2];
    for (auto& x : d) IoData(ar, x);
    for (int i = 0; i < 2; ++i) ObservationDates(t).m_perDate[i] = std::move(d[i]);
  };
  k.rebind = [](CTaisakukou& t, const TaisakuCaseFinder& find) {
    // The case pointer is not in the record. It is found again from the stored name, and an object
    // without a name gets null.
    for (auto& d : ObservationDates(t).m_perDate)
      d.m_pCase = d.m_strCaseName.empty() ? nullptr : find(d.m_strCaseName);
  };
  return k;
}
