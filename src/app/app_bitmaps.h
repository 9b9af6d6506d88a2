#pragma once
// The program's own pictures, drawn at run time: the splash picture, the
// about box's animation strip and product picture, and the window icon.

#include <wx/bitmap.h>

namespace qv {

inline constexpr int kSplashWidth = 500;
inline constexpr int kSplashHeight = 400;
inline constexpr int kAnimationFrameSize = 150;
inline constexpr int kAnimationFrames = 5;

// 500 x 400.
wxBitmap MakeSplashBitmap();
// 150 x 750: five frames of 150 x 150 stacked from top to bottom.
wxBitmap MakeAnimationBitmap();
// The product picture of the about box.
wxBitmap MakeProductBitmap();
// 32 x 32 window icon.
wxBitmap MakeIconBitmap();

}  // namespace qv
