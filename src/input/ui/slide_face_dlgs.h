#pragma once
// The dialogs of the slip-surface grid's button cells: the section style
// ("円弧のタイプ", with the single arc and the three-point replacement), the
// strength method ("すべり面強度 Cφ指定方法") and the two specified strengths
// it edits ("指定強度の設定").  Their logic is qv::ArcTypeLogic and
// qv::SpecStrength*; each runs through DoModal, which a test may drive.

#include <functional>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "input/slide_face_styles.h"
#include "lib/shell/modal_driver.h"

class CConditionList;
class CH_Edit;
class CH_Label;
class CShape;
class CSpSlideFace;
class CIwSlideFaceWnd;
class wxButton;
class wxCheckBox;
class wxStaticText;

class CInputArcTypeDlg : public wxDialog {
 public:
  explicit CInputArcTypeDlg(wxWindow* parent);
  void SetData(CSpSlideFace* face, CShape* terrain);
  void SetStyle(int style, int pointIndex);
  // The id of the closing button (1025 to 1030, 1080, 1105), IDOK or IDCANCEL.
  int DoModal();
  // The single arc of the edits' centre and radius (null when it cannot be built).
  std::unique_ptr<CSpSlideFace> BuildSingleArc() const;
  // Button actions, as the buttons run them.
  void ClickStyle(int id);
  void ClickSingleArc();
  void ClickReplace();
  double GetX() const { return m_dX; }
  double GetY() const { return m_dY; }
  double GetR() const { return m_dR; }
  CH_Edit& EditR() { return *m_editR; }
  CH_Edit& EditX() { return *m_editX; }
  CH_Edit& EditY() { return *m_editY; }
  wxButton* ReplaceButton() { return m_replace; }
  using Driver = qv::ModalDriver<CInputArcTypeDlg>;

 private:
  void Init();
  void Close(int id);
  CH_Edit* m_editR;
  CH_Edit* m_editX;
  CH_Edit* m_editY;
  wxButton* m_replace;
  qv::ArcTypeLogic m_logic{nullptr, nullptr};
  CSpSlideFace* m_pFace = nullptr;
  CShape* m_pTerrain = nullptr;
  int m_nStyle = 0;
  int m_nPoint = 0;
  double m_dX = 0.0, m_dY = 0.0, m_dR = 0.0;
};

class CReserevedCFaiDlg : public wxDialog {
 public:
  explicit CReserevedCFaiDlg(wxWindow* parent);
  void SetStrengths(const CConditionList& site);
  // After OK: the values, a negative or empty one as not specified.
  void GetStrengths(CConditionList& site) const;
  int DoModal();
  // OK as the button does it.
  void TakeOK();
  CH_Edit& Field(int i) { return *m_fields[i]; }  // c1, φ1, c2, φ2
  using Driver = qv::ModalDriver<CReserevedCFaiDlg>;

 private:
  CH_Edit* m_fields[4];
  double m_values[4];
};

class CInputSlideFaceStrengthDlg : public wxDialog {
 public:
  explicit CInputSlideFaceStrengthDlg(wxWindow* parent);
  ~CInputSlideFaceStrengthDlg() override;
  void SetMethod(int method) { m_nMethod = method; }
  void SetStrengthData(CConditionList* site) { m_pSite = site; }
  int GetMethod() const { return m_nMethod; }
  bool IsApplyAll() const { return m_bAll; }
  int DoModal();
  void ClickMethod(int method);
  // "<< 指定値設定".
  void EditStrengths();
  void SetApplyAll(bool all);
  // The four fields' texts and whether "指定値１"/"指定値２" are offered.
  std::string FieldText(int i) const;
  bool MethodEnabled(int method) const;
  using Driver = qv::ModalDriver<CInputSlideFaceStrengthDlg>;

 private:
  void ShowPairs();
  CConditionList* m_pSite = nullptr;
  int m_nMethod = 0;
  bool m_bAll = false;
  wxButton* m_methods[6];
  wxStaticText* m_fields[4];
  wxCheckBox* m_all;
};

namespace qv {
// Answers the slip-surface page's button cells with these dialogs.
void AttachSlideFaceDialogs(CIwSlideFaceWnd* page, const InputHost& host);
}  // namespace qv
