#pragma once
// CNewmarkCommon: the state of the Newmark-method analysis: its data
// (records, switches, results: CNewmarkData), the case its results belong
// to and, while the Newmark dialog is open, the objects it works on.  The
// analysis and its dialog belong to the Newmark part of the planning
// library (lib/planning/newmark), which fills in the results.

#include <string>

#include "lib/planning/newmark/newmark_data.h"

class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;
namespace qv::engine::newmark {
struct NewmarkArc;
}

class CNewmarkCommon : public CNewmarkData {
 public:
  virtual ~CNewmarkCommon() = default;

  // True when results of another case are held (a calculation for `name`
  // would replace them).
  bool IsNewmarkCaseChange(const std::string& name) const {
    return m_bResult && !m_strCaseName.empty() && m_strCaseName != name;
  }
  // Drops the results (level -1: all of them).
  void ClearCurrentResult(int level);
  bool HasResult() const { return m_bResult != 0; }
  void SetResultCase(const std::string& name) {
    m_strCaseName = name;
    m_bResult = 1;
  }

  // Binds the objects; a call with an arc case makes the data the
  // repeated-arc kind (15), one without the R/a kind (18).
  void SetData(void* view, CConditionList* list, CCase* c, CRepeatList* repeats, CArcCase* arc);
  // Repeated-arc kind: the arc the analysis runs on (the arc case's
  // selected Newmark arc) and its index in the arc case's list; null and
  // -1 when there is none.
  const qv::engine::newmark::NewmarkArc* GetCurrentSelectRes(int& index) const;
  // The circle of the calculation (repeated-arc kind).
  const DatNewmarkCont& GetCont() const { return m_cont; }
  // Called after the Newmark dialog closed; the Newmark part overrides it.
  virtual void Notify(int, int) {}

  std::string m_strCaseName;  // the case the results belong to

  void* m_pView = nullptr;
  CConditionList* m_pList = nullptr;
  CCase* m_pCase = nullptr;
  CRepeatList* m_pRepeats = nullptr;
  CArcCase* m_pArcCase = nullptr;

 private:
  int m_bResult = 0;
};
