#pragma once
// The back-analysis of c and tan φ in the specified-slip calculation dialog,
// without windows: the use flags of the cases, the linked back-analysed and
// adopted C, tan φ and φ fields, C from the depth of the sliding mass, the
// several-case check, and the C-φ records (registration with the overwrite
// question, applying, deleting, calculating with a record).  The dialog
// shows the state after each call; messages and questions go through the
// installed prompts (lib/shell/prompts.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/cfai_graph.h"
#include "lib/base/sentinel.h"

class CCase;
class CConditionList;
class SCF;

namespace qv {

class SpecifiedCalcSession;

struct BackAnalysisHooks {
  // The data-modified flag of the main frame.
  std::function<void()> setModified;
};

// The six value fields (kNoValue = empty).
struct BackAnalysisFields {
  double revC = kNoValue, revTanPhi = kNoValue, revPhi = kNoValue;
  double adC = kNoValue, adTanPhi = kNoValue, adPhi = kNoValue;
};

enum class Verdict { Unchanged, Blank, Ok, Out };

// One row of the C-φ list.
struct CPhiRow {
  int number = 0;
  std::string c, phi, memo;
};

class BackAnalysis {
 public:
  // The mode of the last dialog, kept for the next one.
  static int s_reverseMode;

  void Attach(SpecifiedCalcSession* session, BackAnalysisHooks hooks, std::string title);
  // Fresh state: use flags cleared, fields empty, C given.
  void Init();

  int Mode() const { return m_mode; }
  void SetMode(int mode);
  const BackAnalysisFields& Fields() const { return m_f; }
  int UseFlag(int i) const { return i >= 0 && i < static_cast<int>(m_use.size()) ? m_use[i] : 0; }
  int CGiven() const { return m_cGiven; }
  int FirstUsedCase() const;
  bool CFromDepthEnabled() const { return m_cFromDepthEnabled; }
  bool RegisterEnabled() const { return m_registerEnabled; }
  Verdict LastVerdict() const { return m_verdict; }
  CCFaiGraph& Graph() { return m_graph; }

  // The use box of case i; false when the box had to be unticked again
  // (the case has no assumed Fs): the dialog then moves to its assumed Fs.
  bool SetUse(int i, bool use);
  // Button "C = h に設定" / "C = 1/10 h に設定".
  void ApplyCFromDepth();
  // The fields, as the user changes them.
  void SetRevC(double v);
  void SetRevTanPhi(double t);
  void SetRevPhi(double phi);
  void SetAdoptedC(double v) { m_f.adC = v; }
  void SetAdoptedTanPhi(double t);
  void SetAdoptedPhi(double phi);
  // Columns 2 and 3 of the case grid.
  void SetStability(int i, int choice);
  void SetAssumedFs(int i, double fs);
  // The verdict of the several-case check; Blank in mode 0.
  Verdict CheckAdoptedValues();
  void RebuildGraph();

  // ---- C-φ list ----
  std::vector<CPhiRow> CPhiRows() const;
  SCF* RecordAt(int row) const;  // 1-based row of the dialog's method
  void SetMemo(int row, const std::string& memo);
  // "リストへ登録": the row of the registered record, or 0 when nothing was
  // registered.
  int Register();
  // A row clicked: apply its record with back-analysis.
  void ClickRecord(int row);
  // Applies the record of the row to the dialog's back-analysis cases of
  // the same names.
  void ApplyRecord(int row, bool backAnalyse);
  // "リストから削除"; true when the record was removed.
  bool DeleteRecord(int row);
  // "一括計算": every back-analysis case with the record's strength.
  void CalcAllWithRecord(int row);
  // "選択計算": the cases the selection dialog returned (given the
  // record's number and values there) that are in this dialog.
  void CalcSelected(const std::vector<CCase*>& chosen);
  // The record exists and has cases; otherwise the message is shown.
  bool RecordHasCases(int row);

 private:
  void UpdateControls();
  void RevCLogic(double v, bool userChange);
  void TailAfterCaseEdit(int i);
  void FillCFromTanPhi(int used, double t);
  void Warn(const std::string& text, const std::string& caption) const;
  void Modified() const;
  CConditionList* List() const;
  std::vector<std::uint16_t> InSet() const;

  SpecifiedCalcSession* m_s = nullptr;
  BackAnalysisHooks m_hooks;
  std::string m_title;
  CCFaiGraph m_graph;
  std::vector<int> m_use;
  BackAnalysisFields m_f;
  int m_mode = 0;
  int m_cGiven = 1;
  bool m_cFromDepthEnabled = false;
  bool m_registerEnabled = false;
  Verdict m_verdict = Verdict::Blank;
  double m_lastRevC = kNoValue, m_lastRevTan = kNoValue, m_lastRevPhi = kNoValue;
  double m_lastAdTan = kNoValue, m_lastAdPhi = kNoValue;
};

}  // namespace qv
