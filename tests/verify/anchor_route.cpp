// Anchor problems of the verification runner: one or more anchor rows laid
// from the ground into the problem's slip surface, crossed with it as the
// anchor check does (CrossRow), and the required force and the factor with
// a force by the anchor forces of lib/planning (anchor_force.h).

#include <cmath>

#include "lib/planning/construction/anchor_force.h"
#include "lib/planning/construction/anchor_rows.h"
#include "lib/planning/branch_surface.h"
#include "verify/kind_routes.h"
#include "verify/report_line.h"

namespace qv::verify {

// Input errors throw FieldError, while a surface or row that cannot be calculated is reported and
// ends the problem. Otherwise the result is the sum of what ReportLine returns for the quantities.
int RunAnchorProblem(const std::string& file, const Problem& pb) {
  const Fields top(pb.doc, "");
  const Fields b = top.Object("anchor");
  b.Only({"method", "planned_fs", "effect", "form", "rows"});
  const auto method =
      *MethodByName(b.Choice("method", {"fellenius", "modified_fellenius", "bishop", "janbu"}));
  const double planned = b.Num("planned_fs");
  const std::string effectName = b.Choice("effect", {"restrain", "tighten", "both"});
  const int effect = effectName == "restrain" ? 0 : effectName == "tighten" ? 1 : 2;
  const int form = b.Choice("form", {"numerator", "denominator"}) == "numerator" ? anchor::kNumerator
                                                                                 : anchor::kDenominator;
  std::vector<anchor::Row> rows;
  for (const Fields& r : b.Objects("rows")) {
    r.Only({"x", "angle", "spacing"});
    anchor::Row row;
    // The zero-based position in the input, counted the same way as "row" in an expected quantity.
    row.step = static_cast<int>(rows.size());
    row.head = {r.Num("x"), engine::PolylineYClamped(pb.input.terrain, r.Num("x"))};
    row.theta = r.Num("angle");
    row.spacing = r.Num("spacing");
    // Written as a negation so that NaN is refused along with zero and negative spacings.
    if (!(row.spacing > 0)) throw FieldError("項目 \"" + r.Path("spacing") + "\" は正の数にしてください");
    rows.push_back(row);
  }
  if (rows.empty()) throw FieldError("項目 \"anchor.rows\" に列がありません");
  // Slices and surface pieces are made once, from one given surface, so a search has nothing to
  // offer here.
  if (pb.isSearch)
    throw FieldError("項目 \"surface.search\" は anchor の問題では使えません (circle か polyline)");
  const auto quantities = ReadQuantities(top, {"quantity", "value", "tol", "row", "force"},
                                         {"fs", "required_force", "fs_with_force", "beta"});

  engine::SliceSet set;
  if (engine::MakeSlices(pb.section, pb.surface, pb.slicing, set) != engine::SliceStatus::kOk)
    return ReportUncomputable(file, "anchor", "すべり面をスライスに分けられません");
  const auto pieces = SurfacePieces(pb.surface);
  // Rows are passed by reference because the crossing fills in values used later, such as alpha.
  // Every row must cross, even one that no quantity asks for.
  for (anchor::Row& r : rows) {
    std::string why;
    if (!anchor::CrossRow(r, set, pieces, 1.5, 4.0, &why)) return ReportUncomputable(file, "anchor", why);
  }
  engine::MethodParams p;
  p.method = method;
  p.kh = pb.kh;
  const engine::State st = pb.kh > 0 ? engine::State::kSeismic : engine::State::kNormal;

  int failures = 0;
  for (const Quantity& q : quantities) {
    // The rows installed: 0 … row (all without a row).
    const std::size_t n = q.row < 0 ? rows.size() : static_cast<std::size_t>(q.row) + 1;
    // Row 0 means one row installed and a negative row means all. With two rows given, row 2 would
    // need three and is refused.
    if (n > rows.size())
      throw FieldError("expect の row " + std::to_string(q.row) + " に当たるアンカー列がありません");
    const std::vector<anchor::Row> laid(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(n));
    double v = std::nan("");
    if (q.what == "fs") {
      // The factor of the slope without anchors; the row only has to be in range.
      v = engine::ComputeFs(set, p, st).fs;
    } else if (q.what == "beta") {
      // Belongs to the last installed row; laid holds at least one, since rows is not empty and n
      // starts at 1.
      v = laid.back().alpha + laid.back().theta;
    } else if (q.what == "required_force") {
      v = anchor::RequiredAnchorForce(set, p, st, anchor::Geometries(laid), effect, form, planned);
    } else {
      // The force is optional in the input and NaN when left out, and only this quantity needs it.
      if (std::isnan(q.force)) throw FieldError("fs_with_force の expect に項目 \"force\" がありません");
      v = anchor::AnchorFs(set, p, st, anchor::RowSums(anchor::Geometries(laid), effect, q.force), form);
    }
    // An invalid result becomes NaN, so that it is reported as not computable and not compared as
    // a number.
    failures += ReportLine(file, q.label, isvalids(v) ? v : std::nan(""), q.value, q.tol, "計算できません");
  }
  return failures;
}

}  // namespace qv::verify
