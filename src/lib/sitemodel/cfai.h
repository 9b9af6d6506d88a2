#pragma once
// SCF: one C-φ strength record of the site model.

#include <memory>
#include <string>

#include "lib/sitemodel/case.h"

class CArchive;

class SCF {
 public:
  SCF() = default;
  SCF(const SCF& o);
  SCF& operator=(const SCF& o);

  int m_nID = -1;                   // record number, given by the site model
  double m_dC = qv::kNoValue;       // adopted C
  double m_dPhi = qv::kNoValue;     // adopted φ (degrees)
  int m_nMode = 0;                  // 0 from one case, 1 from several cases
  double m_dRevC = qv::kNoValue;    // back-analysed C
  double m_dRevPhi = qv::kNoValue;  // back-analysed φ (degrees)
  int m_bCGiven = 0;                // C given when registered
  int m_nCalcType = -1;
  int m_nTansuiType = -1;
  int m_nJanbuType = -1;
  CCaseArray m_cases;  // copies of the cases used
  std::string m_strMemo;

  bool SameMethod(int type, int tansui, int janbu) const {
    return m_nCalcType == type && m_nTansuiType == tansui && m_nJanbuType == janbu;
  }

  void Serialize(CArchive& ar);
};
