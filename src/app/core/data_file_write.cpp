// Writing the main data file.
#include <cstdint>

#include "app/core/data_file.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

namespace {

// Sets the site model's version in force for the length of a write.
class ScopedDocVersion {
 public:
  // The old version is saved in the initializer, before the body replaces it, so the destructor
  // can put it back even when a write throws.
  explicit ScopedDocVersion(int v) : saved_(QklvGetDocVer()) { QklvSetDocVer(v); }
  ~ScopedDocVersion() { QklvSetDocVer(saved_); }
  ScopedDocVersion(const ScopedDocVersion&) = delete;
  ScopedDocVersion& operator=(const ScopedDocVersion&) = delete;

 private:
  int saved_;
};

// A section's owner, or an empty one of its kind when the caller has none.
template <typename T>
T& OrEmpty(T* p, std::unique_ptr<T>& holder) {
  // When p is given, holder stays null. Otherwise holder owns the new object, so the returned
  // reference is good only while the caller's holder lives.
  if (p) return *p;
  holder = std::make_unique<T>();
  return *holder;
}

void PutInt(CArchive& ar, int v) { ar << static_cast<std::int32_t>(v); }

}  // namespace

void StoreCases(CArchive& ar, int version, const std::vector<CaseRecordRef>& cases) {
  // The count goes ahead of the records. With no cases it is 0 and the shared values follow
  // directly.
  PutInt(ar, static_cast<int>(cases.size()));
  for (const CaseRecordRef& r : cases) {
    // Declared inside the loop, so each record with a missing part gets a fresh default one, freed
    // at the end of its pass.
    std::unique_ptr<CCase> c;
    std::unique_ptr<CArcCase> a;
    std::unique_ptr<CTansuiArc> t;
    OrEmpty(r.kase, c).Serialize(ar);
    OrEmpty(r.arc, a).Serialize(ar);
    // The version decides the layout: 104 stores two parts for each case, 200 and later three.
    if (version >= 200) OrEmpty(r.tansui, t).Serialize(ar);
  }
  // These are static values of CCase, stored once after all records. Version 302 adds the block
  // for 300 but not the one for 390.
  ar << CCase::GetGanmaW();
  PutInt(ar, CCase::GetNU0());
  if (version >= 300) {
    PutInt(ar, CCase::GetQuakeKaju());
    for (int i = 0; i < 6; ++i) ar << CCase::GetAnchorCondition(i);
  }
  if (version >= 390) {
    ar << CCase::GetGalUnit();
    PutInt(ar, CCase::GetKyMinusTo0());
  }
}

void WriteDataFile(CArchive& ar, int version, const SiteSnapshot& site) {
  // The Serialize calls below take no version argument, so the version must be in force before the
  // first of them.
  ScopedDocVersion scoped(version);
  std::unique_ptr<CConditionList> list;
  std::unique_ptr<CRepeatList> repeat;
  std::unique_ptr<CTaisakukou> taisaku;
  std::unique_ptr<CMoridokouHantei> hantei;
  // Kept as a reference because sections 18 and 19 ask the same list again after section 3 has
  // stored it.
  CConditionList& l = OrEmpty(site.list, list);

  PutInt(ar, version);                                // 1
  ar.WriteRawString(theDocMagic);                     // 2
  l.Serialize(ar);                                    // 3
  OrEmpty(site.repeat, repeat).Serialize(ar);         // 4
  OrEmpty(site.taisaku, taisaku).Serialize(ar);       // 5
  OrEmpty(site.hantei, hantei).Serialize(ar);         // 6
  StoreCases(ar, version, site.cases);                // 7-14
  CUnitFilter::Serialize(ar);                         // 15
  ar << CSliceList::m_regDist;                        // 16
  PutInt(ar, CSliceList::m_bEnRegDist);               // 17
  PutInt(ar, l.GetFitWtoG());                         // 18
  PutInt(ar, l.GetHMax());                            // 19
  PutInt(ar, CUnitFilter::IsEnableSIUnit() ? 1 : 0);  // 20
  CSpSlideFace::SerializeStrechStatus(ar);            // 21
  SerializeCalcResults(ar);                           // 22
  CCase::SerializeStatic(ar);                         // 23
  // Version 302 ends with section 23, while 375 goes on. Without a picture, default settings are
  // stored so the sections are still present.
  if (version >= 350) {                               // 24-30
    StorePictureSettings(ar, site.picture ? *site.picture : PictureSettings{});
  }
}

std::vector<std::uint8_t> WriteDataFileBytes(int version, const SiteSnapshot& site) {
  CArchive ar(CArchive::Mode::Store);
  WriteDataFile(ar, version, site);
  return ar.TakeBytes();
}

std::string SaveDataFile(const std::filesystem::path& path, int version, const SiteSnapshot& site,
                         ReadOnlyFile readOnly) {
  // Whether a failure leaves a previous file or none (a save never leaves
  // a half-written one).
  std::error_code ec;
  // Asked before saving, since afterwards the answer could be different. With ec, a failed check
  // gives false instead of throwing.
  const bool hadFile = std::filesystem::exists(path, ec);
  try {
    // The whole content is built in memory first, so an exception while serializing comes before
    // SaveFile is called.
    CArchive ar(CArchive::Mode::Store, WriteDataFileBytes(version, site));
    ar.SaveFile(path, readOnly);
  } catch (const SaveError& e) {
    return MessageSaveFailed(path.string(), e.Reason(), hadFile);
  } catch (const std::exception& e) {
    return MessageSaveFailed(path.string(), e.what(), hadFile);
  }
  // An empty string means success; a failure returns the message to show.
  return {};
}

}  // namespace qv
