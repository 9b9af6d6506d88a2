#pragma once
// Small MS-DOS edition files built field by field for the reader tests, and
// a site with one case for the writer tests.

#include <cstdint>
#include <string>
#include <vector>

#include "interchange/dosfile/dos_records.h"
#include "interchange/dosfile/klv_dos_file.h"
#include "lib/base/cp932.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace dosfx {

using qv::dos::kNoMm;
using qv::dos::PointRecord;

// A point record: x and the four columns in metres (none: no value).
inline PointRecord P(double x, double terrain, double stratum = qv::kNoValue, double water = qv::kNoValue,
                     double slip = qv::kNoValue, int kind = 0, int code = 0) {
  auto mm = [](double v) { return qv::isvalids(v) ? qv::dos::ToMm(v) : kNoMm; };
  PointRecord r;
  r.x = qv::dos::ToMm(x);
  r.terrain = mm(terrain);
  r.stratum = mm(stratum);
  r.water = mm(water);
  r.slip = mm(slip);
  r.kind = static_cast<std::int16_t>(qv::isvalids(slip) ? (kind ? kind : 1) : 0);
  r.code = static_cast<std::int16_t>(qv::isvalids(slip) ? (code ? code : 1) : 0);
  return r;
}

// The file as records; Bytes() lays them out.
struct DosFile {
  int kind = qv::dos::kDeluxe;
  qv::dos::NameBlock names;
  qv::dos::GeneralCommon common;
  qv::dos::GeneralDeluxe deluxe;
  std::array<qv::dos::CaseRecord, 10> cases{};
  std::array<std::vector<PointRecord>, 10> points;

  void SetCase(int k, const std::string& name, std::vector<PointRecord> pts) {
    names.fields[static_cast<std::size_t>(k + 1)] = qv::Utf8ToCp932(name);
    points[static_cast<std::size_t>(k)] = std::move(pts);
  }
  std::vector<std::uint8_t> Bytes() const {
    qv::dos::Writer w;
    const std::string magic = qv::dos::Magic(kind);
    w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(magic.data()), magic.size()));
    qv::dos::Encode(w, names);
    qv::dos::Encode(w, common);
    if (kind == qv::dos::kDeluxe) {
      qv::dos::Encode(w, deluxe);
    } else {
      w.Out().insert(w.Out().end(), qv::dos::kStandardSize, std::uint8_t{0});
    }
    for (std::size_t k = 0; k < 10; ++k) {
      qv::dos::CaseRecord r = cases[k];
      r.pointCount = static_cast<std::int16_t>(points[k].size());
      qv::dos::Encode(w, r);
    }
    for (const auto& list : points)
      for (const PointRecord& p : list) qv::dos::Encode(w, p);
    return w.Out();
  }
};

// A slope with a lower stratum, a water level and a slip surface whose
// first point lies where the terrain has none.
inline std::vector<PointRecord> SlopeCase(double shift = 0.0) {
  return {P(0 + shift, 10, 5), P(20 + shift, 10, 5, 8), P(40 + shift, 20, 12, 14, qv::kNoValue),
          P(70 + shift, 20, 12, 16)};
}

// A site with one terrain rising from x -0.0004 to 50, one stratum
// property, and a slip surface with an arc over its second and third
// sections whose first point lies where the terrain has none.
struct WriteSite {
  CConditionList list;
  CCase kase;
  CSpSlideFace* slip = nullptr;

  WriteSite() {
    list.m_strLineName = "測線Ａ";
    auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
    for (auto p : {CDPoint(-0.0004, 10), CDPoint(12.3456, 10), CDPoint(30, 20), CDPoint(50, 20)})
      terrain->Add(p);
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = "盛土";
    prop->SetValue(CStratumProp::kGammaT, 1.8);
    list.AddNewStratumProp(std::move(prop));
    slip = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    slip->InsertPoint(0, CDPoint(5, 9.5), 0, 5, 0);
    slip->InsertPoint(1, CDPoint(15, 6), 1, 0, 0);
    slip->InsertPoint(2, CDPoint(25, 8), 0, 1, 0);
    slip->InsertPoint(3, CDPoint(35, 20), 0, 2, 0);
    kase.Init(&list);
    kase.SetCaseName("基本ケース");
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
  }

  // A writer with the case as case copy 1 and the others empty.
  void Prepare(qv::dos::KlvDosFile& f) {
    f.SetSiteModel(&list);
    f.CaseCopy(0) = kase;
    f.SetCaseEmpty(0, false);
    for (int k = 1; k < 10; ++k) f.SetCaseEmpty(k, true);
  }
};

}  // namespace dosfx
