#pragma once
// CRepeatList: the site's repeated-arc settings: the centre ranges (arc
// sets), the passing lines and the non-passing lines.  The non-passing
// layers are the stratum polygons of the active terrain; which elements a
// case uses is kept by its arc case (CArcCase).  The application owns the
// one instance.
//
// Element kinds, as the settings tree and the arc case number them:
// 0 centre range, 1 non-passing line, 2 non-passing layer, 3 passing line.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_element.h"

class CArchive;
class CArcCase;
class CRepMesh;
class CRepeateKey;
class CCase;
class CConditionList;
class CRepMeshPoint;
class CRepLine;
class CShapeArray;
class CSpStratum;
class ViewInf;
namespace qv {
class DC;
}

class CRepeatList {
 public:
  CRepeatList();
  virtual ~CRepeatList();

  CRepeatList(const CRepeatList&) = delete;
  CRepeatList& operator=(const CRepeatList&) = delete;

  // A new centre range given in the way (0-4) with a default name; returns
  // its index among the centre ranges, -1 for an unknown way.
  int AddArc(int way);
  // A new passing or non-passing line without points and with a default
  // name; returns its index among its kind.
  int AddPassLine();
  int AddNotLine();

  // Number of elements of a kind (0 for layers and unknown kinds).
  int GetRepeatSize(int kind) const;
  // The elements of a kind; null for layers and unknown kinds.
  const std::vector<std::unique_ptr<CRepeatElement>>* GetRepeatArray(int kind) const;
  // The element, or null.
  CRepeatElement* GetSettingObjectPtr(int kind, int index) const;
  CArcSetRadius* GetArcSet(int index) const;
  // false for an unknown element.
  bool RenameRepSet(int kind, int index, const std::string& name);
  // Removes and deletes the element (the arc cases drop theirs through
  // CArcCase::Remove); false for an unknown element.
  bool DeleteRepSet(int kind, int index);

  // The centre range the arc case has set (the first one set), or null.
  CArcSetRadius* GetActiveArcset(const CArcCase* arcCase) const;

  // What an arc case has set, for the reports; a null arc case means the
  // active case window's (GetActiveArcCase).  A size counts every element
  // set; an entry whose element is gone (a deleted line, a stratum polygon
  // no longer in the list) is null.
  // Non-passing layers: the stratum polygons of SetTopographPtr.
  int GetActiveNotStratumSize(const CArcCase* arcCase) const;
  const CSpStratum* GetActiveNotStratum(int i, const CArcCase* arcCase) const;
  int GetActivePassLineSize(const CArcCase* arcCase) const;
  const CRepLine* GetActivePassLine(int i, const CArcCase* arcCase) const;
  int GetActiveNotLineSize(const CArcCase* arcCase) const;
  const CRepLine* GetActiveNotLine(int i, const CArcCase* arcCase) const;
  // The results the arc case shows, in the result grid's order (its
  // filtered results as the grid last left them); returns their number.
  // Only pointers are copied: the results stay in the arc case's mesh.
  int GetActiveResult(const CArcCase* arcCase, std::vector<const CRepMeshPoint*>& out) const;

  // The case and arc case of the active case window.
  void SetActiveCase(CCase* c) { m_pActiveCase = c; }
  CCase* GetActiveCase() const { return m_pActiveCase; }
  void SetActiveArcCase(CArcCase* a) { m_pActiveArcCase = a; }
  CArcCase* GetActiveArcCase() const { return m_pActiveArcCase; }
  // Whether an arc dialog shows the results (on while one is open): the
  // view then follows its selection and printing prints the search.
  void SetShowResult(int flag) { m_bShowResult = flag ? 1 : 0; }
  int IsShowResult() const { return m_bShowResult; }
  // The stratum polygons listed as non-passing layers (null: none).
  void SetTopographPtr(const CShapeArray* strata) { m_pStrata = strata; }
  const CShapeArray* GetTopographPtr() const { return m_pStrata; }

  // Draws the elements the arc case has set (the centre range with its
  // pass points or pass range, the passing lines solid blue, the
  // non-passing lines dashed red) and the case's results: the contour of
  // equal safety factors (of equal restraint forces while the result shown
  // is the largest restraint force) with its levels, the arcs marked for
  // display, the
  // typical arcs, the deciding arc with its safety factor and, while the
  // results are shown (an arc dialog is open), the arc selected there.
  void Draw(qv::DC* dc, ViewInf* vi, const CArcCase* arcCase, const CCase* c,
            const CConditionList* list) const;
  // One result arc between its ground points in the selected pen (nothing
  // for an arc without a result).
  static void DrawArc(qv::DC* dc, ViewInf* vi, const CRepMeshPoint& p);
  // The contour of a mesh in the grey contour pen, each level named once:
  // of the restraint force with `restraint` (whole numbers), else of the
  // safety factor (two decimals).
  static void DrawContour(qv::DC* dc, ViewInf* vi, const CRepMesh& mesh, const CRepeateKey& key,
                          bool restraint);

  // Mouse input in the repeated-arc mouse mode: a click appends the point
  // to the current passing or non-passing line, or sets the current centre
  // range's corners in turn (first, second, first, …).  Nothing outside the
  // mouse mode or without a current element.  Returns true when an element
  // changed.
  bool OnLButtonDown(qv::DC* dc, ViewInf* vi, const CDPoint& p);
  void OnMouseMove(qv::DC* dc, ViewInf* vi, const CDPoint& p);

  // The settings dialog of an element belongs to the program; it installs
  // it here.  ShowSetDlg returns the hook's result (0 without a hook or for
  // an unknown element); CloseSetDlg closes an open one.
  using SettingsDialog = std::function<int(CRepeatList* list, int kind, int index)>;
  static void SetSettingsDialog(SettingsDialog show, std::function<void()> close = {});
  int ShowSetDlg(int kind, int index);
  void CloseSetDlg();

  // The settings section of the data file: per kind (centre ranges,
  // non-passing lines, passing lines) the count and the elements.  A read
  // that fails leaves the list as it was.
  void Serialize(CArchive& ar);

  // The element being edited (kind, index; -1 none), set when one is added.
  int m_nCurKind = -1;
  int m_nCurIndex = -1;
  // The mouse mode of the element settings in the section view.
  std::uint8_t m_bMouseMode = 0;

 private:
  using Elements = std::vector<std::unique_ptr<CRepeatElement>>;
  Elements* Array(int kind);
  const Elements* Array(int kind) const;
  std::string DefaultName(int kind) const;
  // The arc case's set elements of a kind (null arc case: the active one):
  // how many, and the element index of the i-th of them (-1: none).
  int ActiveCount(int kind, const CArcCase* arcCase) const;
  int ActiveIndex(int kind, int i, const CArcCase* arcCase) const;
  const CRepLine* ActiveLine(int kind, int i, const CArcCase* arcCase) const;

  Elements m_arcSets, m_notLines, m_passLines;
  CCase* m_pActiveCase = nullptr;
  CArcCase* m_pActiveArcCase = nullptr;
  const CShapeArray* m_pStrata = nullptr;
  int m_bShowResult = 0;
  bool m_bSecondCorner = false;  // the next click sets the centre range's second corner
};
