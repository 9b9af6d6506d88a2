#pragma once
// The tabbed area of the case windows.  Tiling splits it into one group per
// case window; the groups are given equal heights (the notebook's own split
// gives the first split half the height and later ones a fixed size).

#include <wx/aui/auibook.h>

namespace qv {

class CaseNotebook : public wxAuiNotebook {
 public:
  using wxAuiNotebook::wxAuiNotebook;

  // Splits every page but the first into a group of its own, stacked from
  // the top in page order, each of the same height.
  void TileVertically();

 protected:
  wxSize CalculateNewSplitSize() override;
  // While the notebook is frozen (many case windows opened in a row) the
  // tab height is not measured again for every page added, which measures
  // every tab each time; thawing measures it once.  (The notebook itself
  // puts off laying out its pages while frozen.)
  bool UpdateTabCtrlHeight() override;
  void DoThaw() override;

 private:
  int m_tileCount = 0;           // groups being made by TileVertically, else 0
  bool m_heightPending = false;  // a page came while frozen
};

}  // namespace qv
