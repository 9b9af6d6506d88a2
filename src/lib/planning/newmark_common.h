#pragma once
// CNewmarkCommon: the state of the Newmark-method analysis: the case its
// results belong to and, while the Newmark dialog is open, the objects it
// works on.  The analysis and its dialog belong to the Newmark part of the
// planning library, which fills in the results.

#include <string>

class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;

class CNewmarkCommon {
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

  void SetData(void* view, CConditionList* list, CCase* c, CRepeatList* repeats, CArcCase* arc);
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
