// The seepage dialog's logic (see sause_form.h).
#include "lib/planning/seepage/sause_form.h"

#include <algorithm>
#include <cstdio>

#include "lib/engine/seepage/phreatic.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/planning/seepage/seepage_state.h"

namespace qv {

namespace {

// Turns the seepage driver's settings and results into text tables, parses edited tables back, and
// starts runs and printouts. Get and Set share the column order given by Columns; Set parses
// through EachRow or Numbers into temporaries and changes the driver or the strata only once the
// whole table has been read. Calculate fills the rows that StepRows shows and SelectStep chooses
// from. PrepareDetails then rebuilds the mesh for the selected step and publishes a private copy
// of the case through the shared seepage state, which PrepareRepeatPrint needs before it searches
// again.
std::string Fmt(double v, const char* f = "%g") {
  if (!isvalids(v)) return "";
  char buf[48];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

bool Blank(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(),
                     [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; });
}

// The numbers of a row from column `from`; false naming the cell.
bool Numbers(const std::vector<std::string>& row, std::size_t from, std::size_t count, int rowNo,
             const std::vector<std::string>& names, std::vector<double>& out, std::string* message) {
  out.assign(count, kNoValue);
  for (std::size_t c = 0; c < count; ++c) {
    // A row shorter than the table is read as if its remaining cells were empty, so callers need
    // not pad rows. The names must still cover column from + count - 1, as the message looks the
    // column up there.
    const std::string text = from + c < row.size() ? row[from + c] : "";
    if (!ParseStudyNumber(text, &out[c])) {
      *message = std::to_string(rowNo) + " 行目の “" + names[from + c] + "” には数値を入力してください。";
      return false;
    }
  }
  return true;
}

// Hands each non-blank row with its numbers (columns from..from+count) to
// `take`; false naming the first cell that is no number.
template <class Take>
bool EachRow(const TextTable& in, std::size_t from, std::size_t count, const std::vector<std::string>& names,
             std::string* message, Take take) {
  std::vector<double> v;
  int no = 0;
  for (const auto& row : in) {
    // Counted before the blank test, so that a message gives the row's position in the table: with
    // row 2 blank, a bad cell in the next row is reported as row 3.
    ++no;
    if (Blank(row)) continue;
    if (!Numbers(row, from, count, no, names, v, message)) return false;
    take(row, v);
  }
  return true;
}

}  // namespace

// A case already bound to the driver is kept; the countermeasure's own case is only the fallback.
// The name is refreshed from the case because the record stores the name, not the pointer. The
// list and arc state are taken from the caller each time and are not owned here.
SauseForm::SauseForm(CTaisakukou& t, CConditionList* list, const SauseArcs& arcs)
    : m_t(t), m_list(list), m_arcs(arcs) {
  CSauseDriver& d = Driver();
  if (!d.m_pCase) d.m_pCase = t.m_pCase;
  if (d.m_pCase) d.m_strCaseName = d.m_pCase->GetCaseName();
  d.m_pList = list;
  d.m_pArcCase = arcs.arcCase;
}

SauseForm::~SauseForm() {
  // The shared state holds raw pointers into this form's detail case, so they must be cleared
  // before m_detailCase is destroyed. The comparison leaves the state alone when another case has
  // been published since.
  if (Seepage(m_t).m_pSeepageCase == m_detailCase.get()) {
    Seepage(m_t).m_pSeepageCase = nullptr;
    Seepage(m_t).m_pSeepageList = nullptr;
    Seepage(m_t).m_pSeepageArc = nullptr;
  }
}

CSauseDriver& SauseForm::Driver() { return Seepage(m_t).m_sause; }

std::vector<std::string> SauseForm::Columns(Table table, int kind) {
  switch (table) {
    case kStages: return {"開始時刻(s)", "終了時刻(s)", "Δt(s)", "降雨(mm/h)", "左端水位(m)", "右端水位(m)"};
    case kStrata: return {"地層", "kx(m/s)", "ky(m/s)", "Ss(1/m)", "θs(%)", "θr(%)"};
    case kCurves:
      return kind == 1 ? std::vector<std::string>{"サクション s(m)", "比透水係数 kr", "サクション s(m)",
                                                  "有効飽和度 Se"}
                       : std::vector<std::string>{"サクション s(m)", "有効飽和度 Se", "有効飽和度 Se",
                                                  "比透水係数 kr"};
    case kDrains:
      return {"名称",    "使用",  "x1",    "y1",      "x2",      "y2",
              "厚さ(m)", "θs(%)", "θr(%)", "kx(m/s)", "ky(m/s)", "Ss(1/m)"};
    case kPoints: return {"x(m)", "y(m)"};
    case kFaces1:
    case kFaces2: return {"x1", "y1", "x2", "y2", "備考"};
    default: return {};
  }
}

// Several polygons may share one property record, so each record is listed once, in order of first
// appearance. This order is what ties table rows and curve owner indices to strata; Get, Set and
// OwnerProp all rely on it. Without a case or an active terrain the list is empty.
std::vector<CStratumProp*> SauseForm::StrataProps() const {
  std::vector<CStratumProp*> out;
  const CCase* c = Seepage(m_t).m_sause.m_pCase;
  const auto* terrain = dynamic_cast<const CSpTopograph*>(c ? c->GetActiveShape(0, m_list) : nullptr);
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  for (int i = 0; polys && i < polys->GetSize(); ++i) {
    const auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
    CStratumProp* p = s ? s->GetPropPtr() : nullptr;
    if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  return out;
}

// One index runs over the strata first and the drainage layers after them. With three strata,
// index 4 gives j = 1, the second drainage layer. A null layer or an index outside both ranges
// gives null.
CStratumProp* SauseForm::OwnerProp(int i) const {
  const auto strata = StrataProps();
  if (i >= 0 && i < static_cast<int>(strata.size())) return strata[static_cast<std::size_t>(i)];
  const int j = i - static_cast<int>(strata.size());
  const auto& drains = Seepage(m_t).m_sause.m_drains;
  if (j >= 0 && j < static_cast<int>(drains.size()) && drains[static_cast<std::size_t>(j)])
    return &drains[static_cast<std::size_t>(j)]->m_prop;
  return nullptr;
}

// Must list owners in the order OwnerProp counts them. A null drainage layer still gets an empty
// entry, since leaving it out would shift the index of the layers behind it.
std::vector<std::string> SauseForm::CurveOwners() const {
  std::vector<std::string> out;
  for (const CStratumProp* p : StrataProps()) out.push_back(p->m_strName);
  for (const auto& d : Seepage(m_t).m_sause.m_drains) out.push_back(d ? "排水層 " + d->m_prop.m_strName : "");
  return out;
}

std::vector<std::pair<double, double>> SauseForm::Curve(int which) const {
  std::vector<std::pair<double, double>> out;
  const CStratumProp* p = OwnerProp(m_curveOwner);
  // The characteristic kind selects a pair of curves and `which` (0 or 1) one of the two: kind 1
  // with which = 1 reads curve 3.
  const int c = 2 * Seepage(m_t).m_sause.GetCharKind() + which;
  for (int r = 0; p && r < p->GetSauTokuseiSize(c); ++r)
    out.emplace_back(p->GetSauTokuseiData(c, r)->x, p->GetSauTokuseiData(c, r)->y);
  return out;
}

TextTable SauseForm::Get(Table table) const {
  const CSauseDriver& d = Seepage(m_t).m_sause;
  TextTable rows;
  switch (table) {
    case kStages:
      for (const CSauseStage& s : d.m_stages) {
        std::vector<std::string> r;
        for (int i = 0; i < 6; ++i) r.push_back(Fmt(s.Value(i)));
        rows.push_back(r);
      }
      break;
    case kStrata:
      for (const CStratumProp* p : StrataProps())
        rows.push_back({p->m_strName, Fmt(p->GetValue(15)), Fmt(p->GetValue(16)), Fmt(p->GetValue(17)),
                        Fmt(p->GetValue(21)), Fmt(p->GetValue(22))});
      break;
    case kCurves: {
      // The two curves share the table side by side but are independent and may differ in length.
      // With three and two points there are three rows, the last with its right-hand pair blank.
      const auto a = Curve(0), b = Curve(1);
      for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        rows.push_back({i < a.size() ? Fmt(a[i].first) : "", i < a.size() ? Fmt(a[i].second) : "",
                        i < b.size() ? Fmt(b[i].first) : "", i < b.size() ? Fmt(b[i].second) : ""});
      break;
    }
    case kDrains:
      for (const auto& dr : d.m_drains) {
        if (!dr) continue;
        std::vector<std::string> r = {dr->m_prop.m_strName, dr->m_bUse ? "1" : "0"};
        for (double v : dr->m_dBand) r.push_back(Fmt(v));
        for (double v : dr->m_dTheta) r.push_back(Fmt(v));
        for (int i = 15; i <= 17; ++i) r.push_back(Fmt(dr->m_prop.GetValue(i)));
        rows.push_back(r);
      }
      break;
    case kPoints:
      for (const CSausePoint& p : d.m_points) rows.push_back({Fmt(p.m_dX), Fmt(p.m_dY)});
      break;
    case kFaces1:
    case kFaces2:
      for (const CSauseFace& f : d.m_faces[table == kFaces1 ? 0 : 1])
        rows.push_back({Fmt(f.m_dX1), Fmt(f.m_dY1), Fmt(f.m_dX2), Fmt(f.m_dY2), f.m_strText});
      break;
    default: break;
  }
  return rows;
}

bool SauseForm::Set(Table table, const TextTable& in, std::string* message) {
  CSauseDriver& d = Seepage(m_t).m_sause;
  const auto names = Columns(table, d.GetCharKind());
  std::string dummy;
  if (!message) message = &dummy;
  switch (table) {
    case kStages: {
      std::vector<CSauseStage> out;
      if (!EachRow(in, 0, 6, names, message, [&](const auto&, const std::vector<double>& v) {
            // Rain without a value becomes 0, whereas times and water levels keep the no-value
            // mark.
            out.push_back({v[0], v[1], v[2], isvalids(v[3]) ? v[3] : 0.0, v[4], v[5]});
          }))
        return false;
      d.m_stages = std::move(out);
      return true;
    }
    case kStrata: {
      const auto props = StrataProps();
      std::vector<double> v;
      std::vector<std::vector<double>> vals;
      // Rows belong to strata by position, so blank rows are not skipped as in EachRow; skipping
      // one would give the later values to the wrong stratum. The name in column 0 is not read,
      // and rows beyond the last stratum are ignored.
      for (std::size_t i = 0; i < in.size() && i < props.size(); ++i) {
        if (!Numbers(in[i], 1, 5, static_cast<int>(i + 1), names, v, message)) return false;
        vals.push_back(v);
      }
      // Written only after all rows have parsed, so a bad cell in a later row leaves every stratum
      // as it was. The index list follows the columns of kStrata, and a changed record affects
      // each polygon that shares it.
      for (std::size_t i = 0; i < vals.size(); ++i) {
        const int idx[5] = {15, 16, 17, 21, 22};
        for (int k = 0; k < 5; ++k) props[i]->SetValue(idx[k], vals[i][static_cast<std::size_t>(k)]);
      }
      return true;
    }
    case kCurves: {
      CStratumProp* p = OwnerProp(m_curveOwner);
      if (!p) return true;
      std::vector<CStratumProp::SAU_TOKUSEI> a, b;
      if (!EachRow(in, 0, 4, names, message, [&](const auto&, const std::vector<double>& v) {
            // A point is taken only when both of its numbers are present. This lets the shorter
            // curve end early, and each half of the row is judged on its own.
            if (isvalids(v[0]) && isvalids(v[1])) a.push_back({v[0], v[1]});
            if (isvalids(v[2]) && isvalids(v[3])) b.push_back({v[2], v[3]});
          }))
        return false;
      const int k = d.GetCharKind();
      p->SetSauTokusei(2 * k, std::move(a));
      p->SetSauTokusei(2 * k + 1, std::move(b));
      return true;
    }
    case kDrains: {
      std::vector<std::unique_ptr<CSauseDrain>> out;
      std::size_t kept = 0;
      if (!EachRow(in, 1, 11, names, message, [&](const auto& row, const std::vector<double>& v) {
            // The layer keeps its curves and texts other than the name.
            auto dr = std::make_unique<CSauseDrain>();
            while (kept < d.m_drains.size() && !d.m_drains[kept]) ++kept;
            // Copied, not moved, from the existing layer, so that the driver's layers are intact
            // if a later row fails. Layers are matched to the non-blank rows in order, passing
            // over null entries, and not by name; rows beyond the existing layers start from a
            // default layer.
            if (kept < d.m_drains.size()) *dr = *d.m_drains[kept++];
            dr->m_prop.m_strName = row.empty() ? "" : row[0];
            // Numbers start at column 1, after the name, so v[0] is the use flag, v[1] to v[5] the
            // band, v[6] and v[7] the water contents, and v[8] to v[10] the property values 15 to
            // 17. A use cell without a value switches the layer off.
            dr->m_bUse = isvalids(v[0]) && v[0] != 0 ? 1 : 0;
            for (int i = 0; i < 5; ++i)
              dr->m_dBand[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(1 + i)];
            dr->m_dTheta = {v[6], v[7]};
            for (int i = 0; i < 3; ++i) dr->m_prop.SetValue(15 + i, v[static_cast<std::size_t>(8 + i)]);
            out.push_back(std::move(dr));
          }))
        return false;
      d.m_drains = std::move(out);
      return true;
    }
    case kPoints: {
      std::vector<CSausePoint> out;
      if (!EachRow(in, 0, 2, names, message, [&](const auto&, const std::vector<double>& v) {
            out.push_back({v[0], v[1]});
          }))
        return false;
      d.m_points = std::move(out);
      return true;
    }
    case kFaces1:
    case kFaces2: {
      std::vector<CSauseFace> out;
      if (!EachRow(in, 0, 4, names, message, [&](const auto& row, const std::vector<double>& v) {
            // Only the four coordinates are parsed as numbers; the remark is taken from the row as
            // text and may be absent.
            out.push_back({v[0], v[1], v[2], v[3], row.size() > 4 ? row[4] : ""});
          }))
        return false;
      d.m_faces[table == kFaces1 ? 0 : 1] = std::move(out);
      return true;
    }
    default: return true;
  }
}

bool SauseForm::Calculate(const SauseProgress& progress, std::string* message) {
  CSauseDriver& d = Driver();
  // Bound again before each run, because assigning another driver also copies that driver's
  // pointers.
  d.m_pList = m_list;
  d.m_pArcCase = m_arcs.arcCase;
  return RunSause(d, m_list, m_arcs, progress, message);
}

std::vector<std::string> SauseForm::StepColumns() const {
  const CSauseDriver& d = Seepage(m_t).m_sause;
  static const char* units[] = {"(m^3)", "(m^3/min)", "(m^3/h)", "(m^3/day)"};
  // The unit indexes the array directly, so a value outside 0 to 3 falls back to the first entry.
  const std::string u = units[d.m_nFlowUnit >= 0 && d.m_nFlowUnit <= 3 ? d.m_nFlowUnit : 0];
  std::vector<std::string> c = {"No.",        "時刻(s)",
                                "降雨(mm/h)", d.m_nSeismic ? "安全率(地震時)" : "安全率(常時)",
                                "流入量" + u, "流出量" + u};
  // StepRows has to produce the same columns: six fixed ones, one per observation point and the
  // remark, so two points make nine.
  for (std::size_t i = 0; i < d.m_points.size(); ++i)
    c.push_back("観測点" + std::to_string(i + 1) + " 圧力水頭(m)");
  c.push_back("備考");
  return c;
}

TextTable SauseForm::StepRows() const {
  const CSauseDriver& d = Seepage(m_t).m_sause;
  TextTable rows;
  for (std::size_t i = 0; i < d.m_rows.size(); ++i) {
    const CSauseRow& r = d.m_rows[i];
    // A row may lack a result, either past the end of m_results or as a null entry. Its safety
    // factor then stays without a value, which Fmt shows as an empty cell.
    const CSauseResultSuii* res = i < d.m_results.size() ? d.m_results[i].get() : nullptr;
    const double fs = res ? (d.m_nSeismic ? res->m_dFsE : res->m_dFsN) : kNoValue;
    std::vector<std::string> row = {std::to_string(i + 1), Fmt(r.m_dTime, "%.2f"),  Fmt(r.m_dRain, "%.1f"),
                                    Fmt(fs, "%.3f"),       Fmt(r.m_dFlow1, "%.4g"), Fmt(r.m_dFlow2, "%.4g")};
    // Driven by the current points, not the stored heads, to match StepColumns. Points added since
    // the run have no head and show blank.
    for (std::size_t k = 0; k < d.m_points.size(); ++k)
      row.push_back(k < r.m_dObsHead.size() ? Fmt(r.m_dObsHead[k], "%.3f") : "");
    row.push_back(res ? res->m_strReason : "");
    rows.push_back(row);
  }
  return rows;
}

void SauseForm::SelectStep(int i) {
  CSauseDriver& d = Driver();
  // An index outside the rows is ignored and the previous selection stays.
  if (i >= 0 && i < static_cast<int>(d.m_rows.size())) d.m_nSelected = i;
}

bool SauseForm::PrepareDetails(std::string* message) {
  CSauseDriver& d = Driver();
  const CSauseRow* row = d.SelectedRow();
  if (!row || !d.SelectedResult() || !d.m_pCase) {
    if (message) *message = "選択したステップに計算結果がありません。";
    return false;
  }
  std::string err;
  auto model = BuildSauseModel(d, m_list, d.m_pCase, &err);
  // The stored heads are one value per node of the mesh used in the run. Settings may have changed
  // since, so the rebuilt mesh must have the same node count before the heads are combined with
  // it.
  if (!model || static_cast<int>(model->mesh.nodes.size()) != d.m_nMeshNodes) {
    if (message) *message = model ? "メッシュが計算時と異なります。もう一度計算してください。" : err;
    return false;
  }
  // The step's phreatic line (its longest run) as the case's water level.
  const auto runs = engine::seepage::PhreaticLine(model->mesh, row->m_dHead);
  auto water = std::make_shared<CSpWaterLevel>();
  // Longest means the most points, not the greatest length; on a tie the first run wins. If there
  // is no run, the water level is set without points.
  const std::vector<Pt>* longest = nullptr;
  for (const auto& r : runs)
    if (!longest || r.size() > longest->size()) longest = &r;
  if (longest)
    for (const Pt& p : *longest) water->Add(CDPoint(p.x, p.y));
  // The water level goes on a copy, so the user's case keeps its own. Replacing m_detailCase
  // destroys the previous copy, and the shared pointer is therefore set again right below.
  m_detailCase = std::make_unique<CCase>(*d.m_pCase);
  m_detailCase->SetCalcWaterLevel(water);
  Seepage(m_t).m_pSeepageCase = m_detailCase.get();
  Seepage(m_t).m_pSeepageList = m_list;
  Seepage(m_t).m_pSeepageArc = m_arcs.arcCase;
  return true;
}

bool SauseForm::PrepareRepeatPrint(std::string* message) {
  CSauseDriver& d = Driver();
  if (!d.m_pCase || !d.m_pCase->IsRepeatCaseSetting()) {
    if (message) *message = "繰り返し円弧の設定がないケースです。";
    return false;
  }
  // Runs first because it checks that the step has results and that the mesh still matches, and it
  // publishes the detail case. The search mesh is not kept in the record, so the step's search is
  // then computed anew.
  if (!PrepareDetails(message)) return false;
  return RecomputeStepSearch(d, d.m_nSelected, m_list, m_arcs, message);
}

bool SauseForm::CheckOutput(std::string* message) const {
  if (Seepage(m_t).m_sause.HasResult()) return true;
  // Without results every page but the settings would be blank headings.
  if (message) *message = "浸透流解析の計算結果がありません。\n[計算]で計算してから出力してください。";
  return false;
}

}  // namespace qv
