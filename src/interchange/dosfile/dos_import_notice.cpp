// The values an imported MS-DOS edition file leaves to be entered.
#include "interchange/dosfile/dos_import_notice.h"

#include <cstdio>
#include <vector>

#include "interchange/dosfile/klv_dos_file.h"
#include "lib/base/sentinel.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::dos {

namespace {

// The stratum properties the terrains' polygons use, in property order.
std::vector<const CStratumProp*> UsedProperties(const CConditionList& site) {
  std::vector<bool> used(static_cast<std::size_t>(site.GetStratumPropSize()), false);
  std::vector<const CStratumProp*> extra;
  for (int t = 0; t < site.GetShapeSize(kKindTopograph); ++t) {
    const auto* terrain = dynamic_cast<const CSpTopograph*>(site.GetShape(kKindTopograph, t));
    const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
    for (int i = 0; polys && i < polys->GetSize(); ++i) {
      const auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
      if (!s) continue;
      const CStratumProp* p = s->GetPropPtr() ? s->GetPropPtr() : site.GetStratumProp(s->GetPropID());
      for (int k = 0; k < site.GetStratumPropSize(); ++k)
        if (site.GetStratumProp(k) == p) used[static_cast<std::size_t>(k)] = true;
    }
  }
  std::vector<const CStratumProp*> out;
  for (int k = 0; k < site.GetStratumPropSize(); ++k)
    if (used[static_cast<std::size_t>(k)]) out.push_back(site.GetStratumProp(k));
  return out;
}

// The unit weight (tf/m3) the file recorded for its upper (0) or lower (1)
// layer: that of the first case with data; 0 when it holds none.
double RecordedWeight(const KlvDosFile& dos, int layer) {
  for (int k = 0; k < kCaseCount; ++k) {
    if (dos.IsCaseEmpty(k)) continue;
    const CaseRecord& r = dos.GetCaseRecord(k);
    const double v = layer == 0 ? r.upperGamma : r.lowerGamma;
    return v > 0.0 && v < 1e6 ? v : 0.0;
  }
  return 0.0;
}

}  // namespace

std::string MissingValuesNotice(const CConditionList& site, const KlvDosFile& dos) {
  std::string lines;
  for (const CStratumProp* p : UsedProperties(site)) {
    std::string fields;
    if (!isvalids(p->GetValue(CStratumProp::kGammaT))) fields = "湿潤重量 γt";
    if (!isvalids(p->GetValue(CStratumProp::kGammaSat)))
      fields += std::string(fields.empty() ? "" : "、") + "飽和重量 γsat";
    if (fields.empty()) continue;
    lines += "\n「" + p->m_strName + "」: " + fields;
    // The reader builds the upper layer's property first, the lower's second.
    int layer = -1;
    for (int k = 0; k < 2 && k < site.GetStratumPropSize(); ++k)
      if (p == site.GetStratumProp(k)) layer = k;
    const double recorded = layer >= 0 ? RecordedWeight(dos, layer) : 0.0;
    if (recorded > 0.0) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "（ﾌｧｲﾙの%s層の単位体積重量: %g tf/m3）", layer == 0 ? "上" : "下",
                    recorded);
      lines += buf;
    }
  }
  if (lines.empty()) return {};
  return "KLV(MS-DOS版)ﾌｧｲﾙからは地層の単位体積重量が読み込まれません。\n"
         "計算の前に［設定］－［土質定数の設定］で次の値を入力してください。" +
         lines;
}

}  // namespace qv::dos
