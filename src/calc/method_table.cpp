/*
 * Converts between radio positions and method triples using two small tables. The Fellenius
 * variants that accept water are looked up in kWaterVariants, SHIN-Janbu is handled by its
 * analysis number, and the remaining methods come from kPlainTypes. Both directions read the same
 * tables, so a changed entry stays consistent between them.
 */
#include "calc/method_table.h"

namespace qv {

const std::array<const char*, kMethodRadioCount> kMethodCaptions = {"Fellenius法",
                                                                    "Fellenius法(土地改良基準）",
                                                                    "修正Fellenius法",
                                                                    "修正Fellenius法(道路土工)",
                                                                    "Fellenius法（R/a補正）",
                                                                    "簡易Bishop法",
                                                                    "簡易Janbu法",
                                                                    "SHIN-Janbu法"};

namespace {

// Plain type of each Fellenius variant and its first impounded type.
struct WaterVariant {
  int method, plainType, firstTansui;
};
// Row order matters: RadiosFromTriple finds the row as tansui / 2, so each firstTansui must be
// twice its row number. Impounded type 5 gives row 2, method 3 and water 5 % 2 + 1 = 2; the way
// back is 4 + 2 - 1 = 5.
constexpr WaterVariant kWaterVariants[] = {{0, 0, 0}, {2, 2, 2}, {3, 8, 4}};
// Methods without water or analysis choice: radio -> type.
constexpr int kPlainTypes[] = {-1, 9, -1, -1, 3, 4, 5, -1};

}  // namespace

std::optional<MethodTriple> TripleFromRadios(const MethodRadios& r) {
  if (r.method < 0 || r.method >= kMethodRadioCount) return MethodTriple{};
  for (const auto& v : kWaterVariants) {
    if (v.method != r.method) continue;
    if (r.water == 0) return MethodTriple{v.plainType, -1, -1};
    if (r.water == 1 || r.water == 2) return MethodTriple{1, v.firstTansui + r.water - 1, -1};
    return std::nullopt;
  }
  if (r.method == 7) {
    if (r.analysis >= 0 && r.analysis <= 3) return MethodTriple{6, -1, r.analysis};
    return std::nullopt;
  }
  return MethodTriple{kPlainTypes[r.method], -1, -1};
}

MethodRadios RadiosFromTriple(const MethodTriple& t) {
  switch (t.type) {
    case 1:
      if (t.tansui < 0 || t.tansui > 5) break;
      return {kWaterVariants[t.tansui / 2].method, t.tansui % 2 + 1, 0};
    case 6:
      if (t.janbu < 0 || t.janbu > 3) break;
      return {7, 0, t.janbu};
    default:
      for (const auto& v : kWaterVariants)
        if (v.plainType == t.type) return {v.method, 0, 0};
      // Entries of -1 mark methods handled elsewhere; without the sign test a triple of type -1
      // would match radio 0.
      for (int m = 0; m < kMethodRadioCount; ++m)
        if (kPlainTypes[m] >= 0 && kPlainTypes[m] == t.type) return {m, 0, 0};
      break;
  }
  return {-1, -1, -1};
}

}  // namespace qv
