#pragma once
// The twelve visual states of a drawable. The same numbers index the
// caption's state colours and the state letters of model part names.

enum EGUIVisualState : int {
    vsDefault = 0,
    vsFocused = 1,  // the mouse is over the drawable
    vsActive = 2,
    vsFocusedActive = 3,
    vsDisabled = 4,
    vsPressed = 5,
    vsCheckedDisabled = 6,
    vsChecked = 7,
    vsCheckedPressed = 8,
    vsCheckedFocused = 9,
    vsCheckedActive = 10,
    vsCheckedFocusedActive = 11,
};

constexpr int kGUIVisualStateCount = 12;
