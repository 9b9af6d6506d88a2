// The form of the impounded-water calculation of mode 5 (see tansui_form.h).
#include "lib/planning/impounded_water/tansui_form.h"

#include <cstdio>

#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/impounded_water/tansui_slip.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/impounded_water/impounded_water_state.h"

namespace qv {

namespace {

std::string Fixed(double v, int decimals) { return StudyFixedText(v, decimals); }

// The position in this list is the value that Flag stores: 0 for the first text, 1 for the second.
const std::vector<std::string> kNoYes = {"しない", "する"};

// The empty choice list makes this a plain number field. Getter and setter hold a reference to v,
// so v must stay in place for as long as the field is used. The setter stores the number
// unchecked.
StudyField Num(const std::string& label, double& v) {
  return {label, {}, [&v] { return v; }, [&v](double x) { v = x; }};
}
// Any nonzero input is stored as 1, and any nonzero value reads back as 1.0, so the getter always
// gives a valid index into kNoYes.
StudyField Flag(const std::string& label, int& v) {
  return {label, kNoYes, [&v] { return v ? 1.0 : 0.0; }, [&v](double x) { v = x != 0 ? 1 : 0; }};
}

class TansuiForm : public StudyForm {
 public:
  // The fields are bound by reference to the CTansuiData owned by the object's state, so an edit
  // changes the data at once and there is no apply step. That data object must therefore stay in
  // place while the fields are in use.
  TansuiForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    if (!ImpoundedWater(t).m_tansui) ImpoundedWater(t).m_tansui = std::make_unique<CTansuiData>();
    CTansuiData& d = *ImpoundedWater(t).m_tansui;
    // Another case starts afresh: the rows belong to the case they were
    // computed on.
    if (t.m_pCase && ImpoundedWater(t).m_strTansuiCase != t.m_pCase->GetCaseName()) {
      // The reset assigns in place, and the case's planned factors and seismic flag are copied
      // after it because it overwrites them. Calculate stores the case name on success, so
      // conditions edited for a new case but not yet calculated are reset when the form is made
      // again.
      d = CTansuiData();
      d.GetTansuiBase().plannedFsN = t.m_pCase->m_dPlanFsN;
      d.GetTansuiBase().plannedFsE = t.m_pCase->m_dPlanFsE;
      d.m_bQuake = t.m_pCase->m_bQuake;
    }
    // Case and list pointers are renewed even when the data is kept from an earlier form.
    if (t.m_pCase) d.m_pCase = t.m_pCase;
    d.m_pList = list;
    ImpoundedWater(t).m_pTansuiData = &d;
    CTansuiData::Base& b = d.GetTansuiBase();
    std::vector<std::string> methods;
    for (int i = 0; i < 6; ++i) methods.push_back(TansuiMethodName(i));
    // The index of the chosen text is itself the method code, so the names have to be listed in
    // code order.
    m_fields.push_back({"計算式", methods, [&d] { return d.m_nMethod; },
                        [&d](double v) { d.m_nMethod = static_cast<int>(v); }});
    m_fields.push_back(Flag("地震時の計算", d.m_bQuake));
    m_fields.push_back(Num("計画安全率 常時", b.plannedFsN));
    m_fields.push_back(Num("計画安全率 地震時", b.plannedFsE));
    m_fields.push_back(Num("設計水平震度 上昇時", b.khUp));
    m_fields.push_back(Num("設計水平震度 下降時", b.khDown));
    m_fields.push_back({"下降時の残留水",
                        {"残留率", "残留水位ライン"},
                        [&d] { return d.m_nResidualMode == 1 ? 1.0 : 0.0; },
                        [&d](double v) { d.m_nResidualMode = v != 0 ? 1 : 0; }});
    m_fields.push_back(Flag("地層別残留率", b.perStratum));
    m_fields.push_back(Num("残留率 (0～1)", d.m_dRatio[0]));
    m_fields.push_back(Num("残留水位ライン2の率", d.m_dRatio[1]));
    // The first level has no falling fields and the last has no step or ratio. The first level
    // thus gives 4 fields, a level in between 7 and the last 5.
    for (int i = 0; i < CTansuiData::kLevelCount; ++i) {
      CTansuiData::LevelRecord& r = d.m_levels[i];
      const std::string n = CTansuiData::kLevelNames[i];
      const std::size_t first = m_fields.size();
      m_fields.push_back(Num(n + " 標高", r.elevation));
      m_fields.push_back(Flag(n + " 上昇時", r.rise));
      if (i > 0) m_fields.push_back(Num(n + " 下降開始標高", r.from));
      if (i > 0) m_fields.push_back(Flag(n + " 下降時", r.fall));
      if (i + 1 < CTansuiData::kLevelCount) m_fields.push_back(Num(n + " 刻み幅", r.step));
      if (i + 1 < CTansuiData::kLevelCount) m_fields.push_back(Num(n + " 残留率", r.ratio));
      if (i > 0) m_fields.push_back(Flag(n + " 中間水位", r.between));
      // One level's fields together on a line of the dialog.
      for (std::size_t k = first; k < m_fields.size(); ++k) m_fields[k].group = n;
    }
    static const char* const kItems[12] = {
        "",         "計算条件",       "逆算",           "安全率・必要抑止力", "有効抵抗力",   "湛水計算結果",
        "入力座標", "荷重・地層強度", "スライス集計表", "スライス詳細表",     "スライス座標", "ケース名"};
    // Starting at 1 keeps the index into kItems equal to the index into m_print; slot 0 gets no
    // field.
    for (int i = 1; i < 12; ++i) m_fields.push_back(Flag(std::string("印刷: ") + kItems[i], d.m_print[i]));
    // Which rows print their stability sections (the print cases).
    m_fields.push_back({"印刷する水位",
                        {"すべて", "上昇時のみ", "下降時のみ", "なし"},
                        [this] { return PrintCases(); },
                        [this](double v) { SetPrintCases(static_cast<int>(v)); }});
  }
  // 0 every row, 1 rising rows, 2 falling rows, 3 none.
  int PrintCases() const {
    const CTansuiData& d = *ImpoundedWater(m_t).m_tansui;
    // One printing row is enough to count its direction. With one of three rising rows marked and
    // no falling row marked, the result is 1.
    bool up = false, down = false;
    for (const CTansui& r : d.GetArrayUp()) up = up || r.m_bPrint;
    for (const CTansui& r : d.GetArrayDown()) down = down || r.m_bPrint;
    // Without rows there are no flags to read, so the choice last set is returned. This lets the
    // user choose before the first calculation.
    if (d.GetArrayUp().empty() && d.GetArrayDown().empty()) return m_printCases;
    return up && down ? 0 : up ? 1 : down ? 2 : 3;
  }
  void SetPrintCases(int v) {
    // A value outside 0 to 3 falls back to 0, every row.
    m_printCases = v < 0 || v > 3 ? 0 : v;
    // Choice 1 matches direction 0 and choice 2 matches direction 1. Choice 3 matches neither,
    // which clears every flag.
    for (int dir : {0, 1})
      for (CTansui& r : ImpoundedWater(m_t).m_tansui->GetArray(dir))
        r.m_bPrint = m_printCases == 0 || m_printCases == dir + 1;
  }
  ~TansuiForm() override {
    // The pointer is cleared only if it still names this data, so a pointer set to other data in
    // the meantime survives.
    if (ImpoundedWater(m_t).m_pTansuiData == ImpoundedWater(m_t).m_tansui.get())
      ImpoundedWater(m_t).m_pTansuiData = nullptr;
  }
  int Mode() const override { return CTaisakukou::kTansuiSpecified; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  bool Calculate(std::string* message) override {
    CTansuiData& d = *ImpoundedWater(m_t).m_tansui;
    if (!d.m_pCase) {
      if (message) *message = "ケースが選ばれていません。";
      return false;
    }
    // The choice is read before MakeLevelRows and written back after it, so it carries over
    // whatever that call does to the rows and their flags.
    const int printCases = PrintCases();
    if (!d.MakeLevelRows(message)) return false;
    SetPrintCases(printCases);
    if (!RunTansuiSlip(d, m_list, message)) return false;
    // The name is set last, so a failed run does not tie the data to the case. The constructor
    // compares this name, and the record of mode 5 is not written while it is empty.
    ImpoundedWater(m_t).m_strTansuiCase = d.m_pCase->GetCaseName();
    return true;
  }
  std::vector<std::string> Columns() const override {
    // The order must match the cells pushed in Rows.
    return {"No.", "水位", "湛水標高 (m)", "下降前 (m)", "Fs 常時", "Pr 常時", "Fs 地震時", "Pr 地震時"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> out;
    const CTansuiData& d = *ImpoundedWater(m_t).m_tansui;
    // Numbering runs on across both directions: after 2 rising rows the first falling row is No.
    // 3. The level before the fall stays blank for rising rows.
    int n = 0;
    for (int dir : {0, 1})
      for (const CTansui& r : d.GetArray(dir))
        out.push_back({std::to_string(++n), dir == 0 ? "上昇時" : "下降時", Fixed(r.m_dLevel, 3),
                       dir == 0 ? std::string() : Fixed(r.m_dLevel2, 3), Fixed(r.m_dMinFs, 3),
                       Fixed(r.m_dMaxPr, 2), Fixed(r.m_dMinFsE, 3), Fixed(r.m_dMaxPrE, 2)});
    return out;
  }
  bool HasDetails() const override { return true; }
  // Rows list the rising levels, then the falling ones.
  bool ChooseDetailsRow(int row, std::string* message) override {
    const CTansuiData& d = *ImpoundedWater(m_t).m_tansui;
    const int up = d.GetArrayUpNum();
    // With 3 rising rows, row 2 is rising level 2 and row 4 is falling level 1.
    const int direction = row >= up ? 1 : 0;
    const int level = direction == 1 ? row - up : row;
    const std::vector<CTansui>& levels = d.GetArray(direction);
    // The range tests come first because the last test indexes the vector. A row that exists but
    // has not been calculated is refused as well.
    if (row < 0 || level >= static_cast<int>(levels.size()) ||
        !levels[static_cast<std::size_t>(level)].IsCalculated()) {
      if (message)
        *message =
            "詳細情報を表示する水位の計算結果がありません。\n[計算] を押してから、結果の一覧で水位を選んでください。";
      return false;
    }
    // The selection is written after the checks, so a refused row leaves the previous one in
    // force.
    ImpoundedWater(m_t).m_nTansuiLevel = level;
    ImpoundedWater(m_t).m_nTansuiDirection = direction;
    return true;
  }
  // Rows list the rising levels, then the falling ones.
  bool RowPicture(int row, StepPicture* out, std::string* message) const override {
    const CTansuiData& d = *ImpoundedWater(m_t).m_tansui;
    const int up = d.GetArrayUpNum();
    // The split is the same as in ChooseDetailsRow. TansuiRowPicture checks the range itself, and
    // the row need not have been calculated.
    return TansuiRowPicture(d, row >= up, row >= up ? row - up : row, m_list, out, message);
  }

 private:
  // The form owns neither the object nor the list; both must outlive it.
  CTaisakukou& m_t;
  const CConditionList* m_list;
  // Last choice set, needed while there are no rows to carry the flags.
  int m_printCases = 0;
};

}  // namespace

std::unique_ptr<StudyForm> MakeTansuiForm(CTaisakukou& t, const CConditionList* list) {
  return std::make_unique<TansuiForm>(t, list);
}

}  // namespace qv
