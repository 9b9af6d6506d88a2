#pragma once
// The section of a case handed to the section-picture window: strata filled
// with their colours, terrain lines, water levels and slip surfaces; and the
// window's settings carried to and from thePictureSettings.

class CArcCase;
class CCase;
class CConditionList;
class CSlideDrawObj;

namespace qv {

struct PictureSettings;

// Clears the window's objects and fills them from the case (title
// "イメージ ウィンドウ"); a repeated-arc case adds the shown arcs of its
// arc case's results.
void BuildSectionPicture(const CConditionList& list, const CCase& kase, const CArcCase* arc = nullptr);

// A slip surface in red, width 3: its straight runs as lines and its arcs
// as arcs; a point where the run changes ends one object and starts the
// next.
void AddSlideObjectToPicture(const CSlideDrawObj& obj);

// Settings to the window / back from it.
void PushPictureSettings(const PictureSettings& s);
void PullPictureSettings(PictureSettings& s);

// The window's close callback: reads the settings back into
// thePictureSettings, closes the window and clears its objects.
void OnPictureWindowClosed();

}  // namespace qv
