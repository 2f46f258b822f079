#pragma once
// The control conventions of the options window's pages: every scroll bar
// is a slider over 0 to 1 whose percentage shows on the label "LabelEnd"
// beside it (a child of the slider's parent), and every radio group is set
// by an index clamped to its items. Null controls are ignored throughout.
// Main thread only.
class CGUIDrawable;
class CGUIRadioButton;
class CGUIScrollBar;

// Thumb size 0.1, `value` as the position (no change notification) and the
// label showing value x 100 rounded to the nearest integer ("50%" for 0.495).
void SetSliderValue(CGUIScrollBar* slider, float value);
// While the slider moves: the label shows the position x 100 truncated
// ("49%" for 0.499).
void ShowSliderPercentage(CGUIScrollBar* slider);
// The slider's position, 0 for none.
float SliderValue(const CGUIScrollBar* slider);

// The number of items of the group.
int RadioItemCount(const CGUIRadioButton* group);
// Checks item `index` with notification (the group's change reaches the
// window, so its handler runs; an item already checked sends nothing); an
// index past the last item or negative checks the last item, an empty group
// checks none.
void CheckClamped(CGUIRadioButton* group, int index);
// The checked index, -1 when none is checked (or no group).
int CheckedIndex(const CGUIRadioButton* group);

// The caption becomes the text of `key` in `section` of the localisation
// pack, and stays so when the window's texts are looked up again.
void SetCaptionLocalised(CGUIDrawable* control, const char* key, const char* section);
