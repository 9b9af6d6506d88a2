// The forms of the uplift and pile-range studies (see study_forms.h).

#include "lib/planning/study_forms.h"

#include <cstdio>
#include <cstdlib>

#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_form.h"
#include "lib/sitemodel/case.h"

namespace qv {

namespace {

std::string Fixed(double v, int decimals) { return StudyFixedText(v, decimals); }

StudyField Number(const char* label, double& v, std::function<bool()> enabled = {}) {
  return StudyNumberField(label, v, std::move(enabled));
}

// Attaches the object's case to the record (a new case starts the rows
// afresh: they belong to the case they were computed on).
template <class Record>
void TakeCase(Record& r, CTaisakukou& t) {
  if (!t.m_pCase) return;
  if (r.m_strCaseName != t.m_pCase->GetCaseName())
    for (auto& rows : r.m_rows) rows.clear();
  r.m_pCase = t.m_pCase;
}

class UpliftForm : public StudyForm {
 public:
  UpliftForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    CHaneageData& d = t.m_haneage;
    TakeCase(d, t);
    auto mode = [&d] { return d.m_nCalcMode < 0 || d.m_nCalcMode > 2 ? 0 : d.m_nCalcMode; };
    auto notAngle = [mode] { return mode() != 2; };
    m_fields.push_back({"計算方法", {"標高変化", "水平距離変化", "はね上げ角度変化"},
                        [&d] { return d.m_nCalcMode; }, [&d](double v) { d.m_nCalcMode = static_cast<int>(v); }});
    m_fields.push_back({"はね上げ方向",
                        {"水平・45-(地層φ/2)", "水平・角度指定", "接線・45-(地層φ/2)", "接線・角度指定"},
                        [&d, mode] { return mode() == 2 ? d.m_nAngleWord : d.m_nDirection[mode()]; },
                        [&d, mode](double v) {
                          if (mode() == 2)
                            d.m_nAngleWord = static_cast<int>(v) > 1 ? 3 : 1;
                          else
                            d.m_nDirection[mode()] = static_cast<int>(v);
                        }});
    m_fields.push_back({"はね上げ角度", {}, [&d, mode] { return mode() == 2 ? kNoValue : d.m_dAngle[mode()]; },
                        [&d, mode](double v) {
                          if (mode() < 2) d.m_dAngle[mode()] = v;
                        },
                        notAngle});
    m_fields.push_back({"はね上げ面の強度", {"地層値", "指定"}, [&d, mode] { return d.m_nStrengthSource[mode()]; },
                        [&d, mode](double v) { d.m_nStrengthSource[mode()] = static_cast<int>(v); }});
    m_fields.push_back({"粘着力 c", {}, [&d, mode] { return mode() == 0 ? d.m_dC0 : d.m_dC12; },
                        [&d, mode](double v) { (mode() == 0 ? d.m_dC0 : d.m_dC12) = v; }});
    m_fields.push_back({"内部摩擦角 φ", {}, [&d, mode] { return mode() == 0 ? d.m_dPhi0 : d.m_dPhi12; },
                        [&d, mode](double v) { (mode() == 0 ? d.m_dPhi0 : d.m_dPhi12) = v; }});
    static const char* const kRange[3] = {"開始", "終了", "ピッチ"};
    for (int i = 0; i < 3; ++i)
      m_fields.push_back({kRange[i], {}, [&d, mode, i] { return d.m_dRange[mode()][i]; },
                          [&d, mode, i](double v) { d.m_dRange[mode()][i] = v; }});
    auto angle = [mode] { return mode() == 2; };
    m_fields.push_back(Number("はね上げ点 X", d.m_dPointX, angle));
    m_fields.push_back(Number("はね上げ点 Y", d.m_dPointY, angle));
  }
  int Mode() const override { return CTaisakukou::kUplift; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  bool Calculate(std::string* message) override { return RunUpliftStudy(m_t.m_haneage, m_list, message); }
  std::vector<std::string> Columns() const override {
    return {"No.", "X (m)", "Y (m)", "角度 (度)", "Fs 常時", "Pr 常時", "Fs 地震時", "Pr 地震時", "備考"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> out;
    const auto* rows = m_t.m_haneage.Rows();
    if (!rows) return out;
    int n = 0;
    for (const auto& r : *rows) {
      ++n;
      if (!r) continue;
      out.push_back({std::to_string(n), Fixed(r->m_dX, 3), Fixed(r->m_dY, 3), Fixed(r->m_dAngle, 3),
                     Fixed(r->m_dFsN, 3), Fixed(r->m_dPrN, 2), Fixed(r->m_dFsE, 3), Fixed(r->m_dPrE, 2),
                     r->m_strReason});
    }
    return out;
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

class PileResistanceForm : public StudyForm {
 public:
  PileResistanceForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    if (t.m_pCase) t.m_kuiTeikou.m_pCase = t.m_pCase;
  }
  int Mode() const override { return CTaisakukou::kPileResistance; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  bool Calculate(std::string* message) override { return RunPileResistanceStudy(m_t.m_kuiTeikou, m_list, message); }
  std::vector<std::string> Columns() const override {
    return {"計画安全率", "安全率", "必要抑止力", "杭範囲1 始", "杭範囲1 終", "杭範囲2 始", "杭範囲2 終", "備考"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    const CKuiTeikouData& d = m_t.m_kuiTeikou;
    if (d.m_strCaseName.empty()) return {};
    return {{Fixed(d.m_dPlanFs, 3), Fixed(d.m_dFs, 3), Fixed(d.m_dPr, 2), Fixed(d.m_dX[0], 3), Fixed(d.m_dX[1], 3),
             Fixed(d.m_dX[2], 3), Fixed(d.m_dX[3], 3),
             d.m_strReason.empty() && !isvalids(d.m_dX[0]) ? "有効抵抗力が必要抑止力に達する範囲はありません。"
                                                           : d.m_strReason}};
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

class PileCheckForm : public StudyForm {
 public:
  PileCheckForm(CTaisakukou& t, const CConditionList* list) : m_t(t), m_list(list) {
    CKuihaniData& d = t.m_kuihani;
    TakeCase(d, t);
    auto mode = [&d] { return d.m_nCalcMode == 1 ? 1 : 0; };
    m_fields.push_back({"計算方法", {"杭水平距離変化", "杭標高変化"}, [&d] { return d.m_nCalcMode == 1 ? 1 : 0; },
                        [&d](double v) { d.m_nCalcMode = static_cast<int>(v); }});
    static const char* const kRange[4] = {"開始", "終了", "ピッチ", "指定位置"};
    for (int i = 0; i < 3; ++i)
      m_fields.push_back({kRange[i], {}, [&d, mode, i] { return d.m_dRange[mode()][i]; },
                          [&d, mode, i](double v) { d.m_dRange[mode()][i] = v; }});
    m_fields.push_back({"指定位置の計算", {"しない", "する"}, [&d, mode] { return d.m_nFourth[mode()]; },
                        [&d, mode](double v) { d.m_nFourth[mode()] = static_cast<int>(v); }});
    m_fields.push_back({kRange[3], {}, [&d, mode] { return d.m_dRange[mode()][3]; },
                        [&d, mode](double v) { d.m_dRange[mode()][3] = v; },
                        [&d, mode] { return d.m_nFourth[mode()] == 1; }});
    m_fields.push_back(Number("はね上げ 計画安全率 常時", d.m_dHanePlanFs[0]));
    m_fields.push_back(Number("はね上げ 計画安全率 地震時", d.m_dHanePlanFs[1]));
    m_fields.push_back({"はね上げ角度", {"45-(地層φ)/2", "指定"}, [&d] { return d.m_nHaneAngleSwitch; },
                        [&d](double v) { d.m_nHaneAngleSwitch = static_cast<int>(v); }});
    m_fields.push_back(Number("はね上げ角度 (度)", d.m_dHaneAngle, [&d] { return d.m_nHaneAngleSwitch != 0; }));
    m_fields.push_back({"はね上げ面の強度", {"地層値", "指定"}, [&d] { return d.m_nHaneSource; },
                        [&d](double v) { d.m_nHaneSource = static_cast<int>(v); }});
    m_fields.push_back(Number("はね上げ 粘着力 c", d.m_dHaneC));
    m_fields.push_back(Number("はね上げ 内部摩擦角 φ", d.m_dHanePhi));
    m_fields.push_back(Number("下方すべり 計画安全率 常時", d.m_dKahouPlanFs[0]));
    m_fields.push_back(Number("下方すべり 計画安全率 地震時", d.m_dKahouPlanFs[1]));
    m_fields.push_back(Number("下方すべり角度 (度)", d.m_dKahouAngle));
    m_fields.push_back({"下方すべり面の強度", {"指定", "地層値"}, [&d] { return d.m_nKahouSource == 2 ? 1 : 0; },
                        [&d](double v) { d.m_nKahouSource = v > 0 ? 2 : 0; }});
    m_fields.push_back(Number("下方すべり 粘着力 c", d.m_dKahouC));
    m_fields.push_back(Number("下方すべり 内部摩擦角 φ", d.m_dKahouPhi));
    m_fields.push_back({"帳票様式", {"様式1", "様式2"}, [&d] { return d.m_nVariant; },
                        [&d](double v) { d.m_nVariant = static_cast<int>(v); }});
  }
  int Mode() const override { return CTaisakukou::kPileUplift; }
  std::string Caption() const override { return CTaisakukou::ModeCaption(Mode()); }
  bool Calculate(std::string* message) override { return RunPileCheckStudy(m_t.m_kuihani, m_list, message); }
  std::vector<std::string> Columns() const override {
    return {"X (m)", "Y (m)", "はね上げ Fs 常時", "はね上げ Fs 地震時", "下方すべり Fs 常時", "下方すべり Fs 地震時",
            "はね上げ Pr", "下方すべり Pr", "備考"};
  }
  std::vector<std::vector<std::string>> Rows() const override {
    std::vector<std::vector<std::string>> out;
    const auto* rows = m_t.m_kuihani.Rows();
    if (!rows) return out;
    for (const auto& r : *rows) {
      if (!r) continue;
      out.push_back({Fixed(r->m_dX, 3), Fixed(r->m_dY, 3), Fixed(r->m_dFs[0], 3), Fixed(r->m_dFs[1], 3),
                     Fixed(r->m_dFs[2], 3), Fixed(r->m_dFs[3], 3), Fixed(r->m_dPr[0], 2), Fixed(r->m_dPr[1], 2),
                     r->m_strReason});
    }
    return out;
  }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
};

}  // namespace

std::unique_ptr<StudyForm> MakeStudyForm(int mode, CTaisakukou& t, const CConditionList* list) {
  switch (mode) {
    case CTaisakukou::kUplift: return std::make_unique<UpliftForm>(t, list);
    case CTaisakukou::kPileResistance: return std::make_unique<PileResistanceForm>(t, list);
    case CTaisakukou::kPileUplift: return std::make_unique<PileCheckForm>(t, list);
    case CTaisakukou::kTansuiSpecified: return MakeTansuiForm(t, list);
    case CTaisakukou::kAnchorStage: return MakeAnchorForm(t, list);
    case CTaisakukou::kCutAnchorStage: return MakeCutAnchorForm(t, list);
    default: return MakeEarthworkForm(mode, t, list);
  }
}

bool ParseStudyNumber(const std::string& text, double* value) {
  std::size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) {
    *value = kNoValue;
    return true;
  }
  const std::string s = text.substr(a, text.find_last_not_of(" \t") - a + 1);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !isvalids(v)) return false;
  *value = v;
  return true;
}

std::string StudyFixedText(double v, int decimals) {
  if (!isvalids(v)) return {};
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

std::string StudyNumberText(double v) {
  if (!isvalids(v)) return {};
  char b[64];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

StudyField StudyNumberField(std::string label, double& v, std::function<bool()> enabled) {
  return {std::move(label), {}, [&v] { return v; }, [&v](double x) { v = x; }, std::move(enabled)};
}

StudyField StudyCaseField(std::string label, std::vector<CCase*> cases, CCase*& c, std::string& name) {
  std::vector<std::string> names;
  for (const CCase* k : cases) names.push_back(k ? k->GetCaseName() : std::string());
  auto get = [cases, &c]() -> double {
    for (std::size_t i = 0; i < cases.size(); ++i)
      if (cases[i] && cases[i] == c) return static_cast<double>(i);
    return -1.0;
  };
  auto set = [cases, &c, &name](double x) {
    const auto i = static_cast<long>(x);
    if (i < 0 || i >= static_cast<long>(cases.size()) || !cases[static_cast<std::size_t>(i)]) return;
    c = cases[static_cast<std::size_t>(i)];
    name = c->GetCaseName();
  };
  return {std::move(label), std::move(names), std::move(get), std::move(set)};
}

}  // namespace qv
