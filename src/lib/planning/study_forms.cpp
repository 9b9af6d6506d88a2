// The study forms' shared parts (see study_forms.h).

#include "lib/planning/study_forms.h"

#include <cstdio>
#include <cstdlib>

#include "lib/base/sentinel.h"
#include "lib/planning/study_registry.h"
#include "lib/sitemodel/case.h"

namespace qv {

// Both an unknown mode and a mode without a form maker give null, so callers must test the result.
std::unique_ptr<StudyForm> MakeStudyForm(int mode, CTaisakukou& t, const CConditionList* list) {
  const planning::StudyMode* m = planning::FindStudyMode(mode);
  return m && m->form ? m->form(t, list) : nullptr;
}

bool ParseStudyNumber(const std::string& text, double* value) {
  std::size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) {
    *value = kNoValue;
    return true;
  }
  // For "  1.25 " a is 2 and the last non-blank is at 5, so four characters remain.
  const std::string s = text.substr(a, text.find_last_not_of(" \t") - a + 1);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole text must be consumed: "1.2m" stops before the m and is refused, leaving *value as
  // it was.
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
  // Up to ten significant digits without trailing zeros, so 1.0 shows as "1" and 0.5 as "0.5".
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

// Both functions hold v by reference, so the record must outlive the field.
StudyField StudyNumberField(std::string label, double& v, std::function<bool()> enabled) {
  return {std::move(label), {}, [&v] { return v; }, [&v](double x) { v = x; }, std::move(enabled)};
}

StudyField StudyCaseField(std::string label, std::vector<CCase*> cases, CCase*& c, std::string& name) {
  std::vector<std::string> names;
  // A null case keeps its place with an empty name, so that a choice's index stays the index into
  // cases.
  for (const CCase* k : cases) names.push_back(k ? k->GetCaseName() : std::string());
  auto get = [cases, &c]() -> double {
    for (std::size_t i = 0; i < cases.size(); ++i)
      if (cases[i] && cases[i] == c) return static_cast<double>(i);
    return -1.0;
  };
  auto set = [cases, &c, &name](double x) {
    // The cast drops the fraction, and an index out of range or at a null case changes nothing;
    // otherwise the case and its name are updated together.
    const auto i = static_cast<long>(x);
    if (i < 0 || i >= static_cast<long>(cases.size()) || !cases[static_cast<std::size_t>(i)]) return;
    c = cases[static_cast<std::size_t>(i)];
    name = c->GetCaseName();
  };
  return {std::move(label), std::move(names), std::move(get), std::move(set)};
}

}  // namespace qv
