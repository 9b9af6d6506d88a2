// The forms of the soil-removal (mode 0) and counterweight-fill (mode 1)
// studies: the method, the fixed dimensions and the range of the method's
// record, the fill's material (typed, or taken from a stratum of the site)
// and the slip surface's treatment, and the result grid (see study_forms.h).

#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"
#include "lib/planning/earthwork/earthwork_state.h"

namespace qv {

namespace {

std::string Fixed(double v, int decimals) { return StudyFixedText(v, decimals); }

// The record's case follows the object's; a new case drops the rows (they
// belong to the case they were computed on).
template <class Record>
void TakeCase(Record& r, CTaisakukou& t) {
  // Without a case in the object the record keeps its own pointer and rows.
  if (!t.m_pCase) return;
  // Compares names, not pointers, so renaming a case also drops its rows. The rows of all the
  // methods go, because each was computed on the same former case. The stored name is left alone
  // here; the next successful run updates it.
  if (r.m_strCaseName != t.m_pCase->GetCaseName())
    for (auto& p : r.m_param) p.m_rows.clear();
  r.m_pCase = t.m_pCase;
}

// Common part of both forms, written once over the record type. The fields hold closures on the
// record itself and no copies: an edit is in the record at once, and the record must outlive the
// form. Derived classes add their own fields to m_fields after this constructor has run.
template <class Record>
class EarthworkForm : public StudyForm {
 public:
  EarthworkForm(CTaisakukou& t, const CConditionList* list, Record& d, bool fill)
      : m_t(t), m_list(list), m_d(d), m_fill(fill) {
    TakeCase(d, t);
    // Looks the parameters up at every call, so after a change of method the same fields show and
    // edit the other method's values. A method out of range falls back to entry 0, because a
    // reference has to be returned where Param() could give null.
    auto p = [&d]() -> CBenchParam& {
      return d.m_param[d.m_nMethod >= 0 && d.m_nMethod < kBenchMethods ? d.m_nMethod : 0];
    };
    auto method = [&d] { return d.m_nMethod; };
    const char* level = fill ? "天端高" : "基面高";
    const char* width = fill ? "天端幅" : "基面幅";
    const std::string point = fill ? "法尻" : "法肩";
    m_fields.push_back({"計算方法",
                        {std::string(level) + "変化", std::string(width) + "変化", "法高変化", "法勾配変化"},
                        [&d] { return d.m_nMethod; },
                        [&d](double v) { d.m_nMethod = static_cast<int>(v); }});
    // The condition fails for method 1, where the width itself varies.
    m_fields.push_back({fill ? "天端内端" : "基面外端",
                        {point + "を指定", "地表との交点"},
                        [p] { return p().m_nSelect; },
                        [p](double v) { p().m_nSelect = static_cast<int>(v); },
                        [method] { return method() != 1; }});
    // Adds one numeric field bound to a member of the current parameters. varied is the method
    // that steps this quantity through the range, and the field's condition fails under it: with
    // method 0 the level is off while width, height and gradient stay on. The stored closures
    // capture p, m, method and varied by value, since this helper and its arguments are gone when
    // they run.
    auto number = [&](std::string label, double CBenchParam::*m, int varied) {
      m_fields.push_back({std::move(label),
                          {},
                          [p, m] { return p().*m; },
                          [p, m](double v) { p().*m = v; },
                          [method, varied] { return method() != varied; }});
    };
    number(level, &CBenchParam::m_dLevel, 0);
    number(width, &CBenchParam::m_dWidth, 1);
    number("法高", &CBenchParam::m_dHeight, 2);
    number("法勾配 1:n", &CBenchParam::m_dN, 3);
    // -1 equals no method number, so the condition holds whichever quantity varies.
    number("小段幅", &CBenchParam::m_dBermLength, -1);
    number("小段勾配", &CBenchParam::m_dBermRatio, -1);
    // The coordinates are typed only when FindsEnd says the point is not found for the current
    // method. The condition is evaluated anew each time, so it follows both the method and the
    // selection above.
    m_fields.push_back({point + " X",
                        {},
                        [p] { return p().m_dPointX; },
                        [p](double v) { p().m_dPointX = v; },
                        [p, method] { return !p().FindsEnd(method()); }});
    m_fields.push_back({point + " Y",
                        {},
                        [p] { return p().m_dPointY; },
                        [p](double v) { p().m_dPointY = v; },
                        [p, method] { return !p().FindsEnd(method()); }});
    number("開始", &CBenchParam::m_dStart, -1);
    number("終了", &CBenchParam::m_dEnd, -1);
    number("ピッチ", &CBenchParam::m_dStep, -1);
  }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  std::vector<std::string> Columns() const override {
    static const char* const kCut[4] = {"基面高", "基面幅", "法高", "法勾配"};
    static const char* const kFill[4] = {"天端高", "天端幅", "法高", "法勾配"};
    // The same fallback to 0 as in the constructor, so the headings can be built even for a method
    // out of range.
    const int m = m_d.m_nMethod >= 0 && m_d.m_nMethod < kBenchMethods ? m_d.m_nMethod : 0;
    const std::string point = m_fill ? "法尻" : "法肩";
    // These eleven headings must stay in step with the eleven cells built in Rows(). Under method
    // 1 the width appears twice, once as the varied quantity and once in its fixed column.
    return {"No.",
            (m_fill ? kFill : kCut)[m],
            point + " X",
            point + " Y",
            m_fill ? "天端幅" : "基面幅",
            "Fs 常時",
            "Pr 常時",
            "Fs 地震時",
            "Pr 地震時",
            m_fill ? "盛土量" : "切土量",
            "備考"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> out;
    const CBenchParam* p = m_d.Param();
    if (!p) return out;
    int n = 0;
    for (const auto& r : p->m_rows) {
      // Counted before the null check, so a gap keeps its number: if the second of three rows is
      // null, the grid shows No. 1 and No. 3.
      ++n;
      if (!r) continue;
      // Indexed by the method number, in the same order as the headings in Columns(). Param() was
      // not null, which already proves the index lies in 0 to 3.
      const double varied[4] = {r->m_dLevel, r->m_dWidth, r->m_dHeight, r->m_dN};
      // The gradient gets four decimals and the other varied quantities three.
      out.push_back({std::to_string(n), Fixed(varied[m_d.m_nMethod], m_d.m_nMethod == 3 ? 4 : 3),
                     Fixed(r->m_dPointX, 3), Fixed(r->m_dPointY, 3), Fixed(r->m_dWidth, 3),
                     Fixed(r->m_dFsN, 3), Fixed(r->m_dPrN, 2), Fixed(r->m_dFsE, 3), Fixed(r->m_dPrE, 2),
                     Fixed(r->m_dVolume, 3), r->m_strReason});
    }
    return out;
  }
  bool RowPicture(int row, StepPicture* out, std::string* message) const override {
    earthwork::EarthworkOutcome o;
    // The rows hold numbers only, so the geometry is computed again for the picture. On failure
    // out is left as it was and the message tells the reason.
    if (!EarthworkRowOutcome(m_d, row, m_list, &o, message)) return false;
    if (out) *out = PictureOf(o);
    return true;
  }

 protected:
  CTaisakukou& m_t;
  const CConditionList* m_list;
  Record& m_d;
  bool m_fill;
};

class SoilRemovalForm : public EarthworkForm<CHaidoData> {
 public:
  SoilRemovalForm(CTaisakukou& t, const CConditionList* list)
      : EarthworkForm(t, list, Earthwork(t).m_haido, false) {}
  int Mode() const override { return CTaisakukou::kSoilRemoval; }
  bool Calculate(std::string* message) override { return RunHaidoStudy(m_d, m_list, message); }
};

// Adds the material and the end treatments to the common fields. The material choice goes directly
// after the method; the rest follow the range fields.
class CounterweightFillForm : public EarthworkForm<CMoridoData> {
 public:
  CounterweightFillForm(CTaisakukou& t, const CConditionList* list)
      : EarthworkForm(t, list, Earthwork(t).m_morido, true) {
    CMoridoData& d = Earthwork(t).m_morido;
    // The material: typed, or copied from a stratum of the site.
    std::vector<std::string> strata{"入力値"};
    for (int i = 0; list && i < list->GetStratumPropSize(); ++i)
      if (const CStratumProp* s = list->GetStratumProp(i)) strata.push_back(s->m_strName);
    // begin() + 1 relies on the method being the first field of the base class. The getter returns
    // 0 because the choice is not stored: picking a stratum copies its values once, and later
    // changes to that stratum do not reach the record.
    m_fields.insert(m_fields.begin() + 1, StudyField{"盛土材", strata, [] { return 0.0; },
                                                     [&d, list](double v) {
                                                       // Entry 0 is the typed input, so it gives -1, finds
                                                       // no stratum and leaves the values as they are.
                                                       const int i = static_cast<int>(v) - 1;
                                                       const CStratumProp* s =
                                                           list && i >= 0 ? list->GetStratumProp(i) : nullptr;
                                                       if (!s) return;
                                                       d.m_strName = s->m_strName;
                                                       d.m_strSoilName = s->m_strSoilName;
                                                       d.m_dGammaT = s->GetValue(CStratumProp::kGammaT);
                                                       d.m_dGammaSat = s->GetValue(CStratumProp::kGammaSat);
                                                       d.m_dPhi = s->GetValue(CStratumProp::kPhi);
                                                       d.m_dC = s->GetValue(CStratumProp::kC);
                                                     }});
    // Opening the form already writes this default into the record, so a fill computed from here
    // has a name.
    if (d.m_strName.empty()) d.m_strName = "盛土材";
    // Binds straight to a member of the record, unlike the base class's helper, which goes through
    // the current method. These values are shared by all four methods. Capturing v by reference is
    // sound because it refers to the record's member, not to a local.
    auto number = [this](const char* label, double& v, std::function<bool()> on = {}) {
      m_fields.push_back({label, {}, [&v] { return v; }, [&v](double x) { v = x; }, std::move(on)});
    };
    number("湿潤重量 γt", d.m_dGammaT);
    number("飽和重量 γsat", d.m_dGammaSat);
    number("内部摩擦角 φ", d.m_dPhi);
    number("粘着力 c", d.m_dC);
    m_fields.push_back({"末端処理",
                        {"すべり面を延長", "水平からの角度指定", "水平からの角度", "すべり面からの角度"},
                        [&d] { return d.m_nToe; },
                        [&d](double v) { d.m_nToe = static_cast<int>(v); }});
    // Kinds 1 and 3 are the ones that read an angle; kind 0 extends the section and kind 2 derives
    // the angle from φ. A typed angle stays in the record while another kind is selected.
    number("末端角度", d.m_dToeAngle, [&d] { return d.m_nToe == 1 || d.m_nToe == 3; });
    number("末端強度 c", d.m_dToeC);
    number("末端強度 φ", d.m_dToePhi);
    m_fields.push_back({"頭部処理",
                        {"すべり面を延長", "水平からの角度指定"},
                        [&d] { return d.m_nHead; },
                        [&d](double v) { d.m_nHead = static_cast<int>(v); }});
    // The head has no kind 3, so kind 1 alone needs the angle.
    number("頭部角度", d.m_dHeadAngle, [&d] { return d.m_nHead == 1; });
    number("頭部強度 c", d.m_dHeadC);
    number("頭部強度 φ", d.m_dHeadPhi);
  }
  int Mode() const override { return CTaisakukou::kCounterweightFill; }
  bool Calculate(std::string* message) override { return RunMoridoStudy(m_d, m_list, message); }
};

}  // namespace

// The caller owns the form, which keeps references into t and the list pointer; both must outlive
// it.
std::unique_ptr<StudyForm> MakeEarthworkForm(int mode, CTaisakukou& t, const CConditionList* list) {
  switch (mode) {
    case CTaisakukou::kSoilRemoval: return std::make_unique<SoilRemovalForm>(t, list);
    case CTaisakukou::kCounterweightFill: return std::make_unique<CounterweightFillForm>(t, list);
    default: return nullptr;
  }
}

}  // namespace qv
