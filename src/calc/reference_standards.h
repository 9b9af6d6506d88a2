#pragma once
// The published standards a report can cite for the assumed (current) and
// the planned safety factor: their names, pictures and explanatory texts.
// Only the chosen indices are kept (CCase::GetBunkenFs / GetBunkenPFs); no
// value of a standard enters a calculation.

#include <string>

namespace qv {

class DC;
struct Rect;

inline constexpr int kReferenceStandardCount = 9;  // index 0 = no standard

// Name in the drop-down lists ("" outside 0 to 8).
std::string ReferenceStandardName(int index);
// Bitmap resource of the publication's cover (0 outside 0 to 8).
int ReferenceStandardPicture(int index);
// Explanatory texts: citation line, blank line, guidance; "基準なし" for
// index 0 and any index outside 1 to 8.
std::string AssumedFsStandardText(int index);
std::string PlannedFsStandardText(int index);

// The picture of a standard (150 × 190 in the rectangle): a plain cover
// with the publication's name; index 0 says that there is no literature.
void DrawReferenceStandardCover(DC& dc, const Rect& rect, int index);

// The reference-standards choice as the dialog edits it: taken from the
// stored indices, stored only on OK.
class ReferenceStandardsChoice {
 public:
  ReferenceStandardsChoice();  // the stored indices
  int assumed = 0;
  int planned = 0;
  void Store() const;
};

}  // namespace qv
