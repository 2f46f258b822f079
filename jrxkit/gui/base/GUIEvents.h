#pragma once
// The numbers of the GUI's input events and of the notifications that GUI
// objects send their parents. The numbers are fixed: the desktop window, the
// window manager and the windows exchange them, and handler tables name them.

// The kinds of CGUIWndManager::OnEvent, as the desktop window sends them;
// the input kinds (5 to 20) are also what the window tree receives
// (DispatchInput).
enum EGUIEvent : int {
    geNone = 0,
    geRunCommand = 1,   // the main window's update, once per queued command
    geQuit = 2,         // a quit request; the manager decides
    geInputMarker = 3,  // the marker message came out of the queue: input flows again
    geFocusLost = 4,    // the desktop window lost the focus
    geLeftDown = 5,     // p1, p2: the stored position; flags: the button mask
    geLeftUp = 6,
    geMouseMove = 7,      // p1, p2: the displacement
    geMousePosition = 8,  // p1, p2: the absolute position while the left button is held
    geRightDown = 9,
    geRightUp = 10,
    geMiddleDown = 11,
    geMiddleUp = 12,
    geWheel = 13,         // p1: the signed delta
    geKeyDown = 14,       // p1: virtual key, a folded character in the high 16 bits; p2: count
    geKeyUp = 15,         // p1: virtual key
    geChar = 16,          // two 16-bit values of the folded character message
    geDrop = 19,          // a dragged control is dropped at p1, p2
    gePressOutside = 20,  // a press fell outside the focus object
    geSize = 21,          // p1, p2, flags: the size message's three values
    geShowChanged = 23,   // p1: 0 hidden, 1 shown
};

// Notification codes, sent to the parent's OnNotify with the sender's name
// and the sender.
enum EGUINotification : int {
    gnDeactivated = 17,
    gnActivated = 18,
    gnMouseLeft = 19,
    gnMouseEntered = 20,
    gnMoveStarted = 24,
    gnDropped = 25,
    // Sent when no child consumed the event and the object's click test
    // allows it.
    gnLeftPress = 26,
    gnLeftRelease = 27,
    gnLeftDouble = 28,
    gnMiddlePress = 29,
    gnMiddleRelease = 30,
    gnMiddleDouble = 31,
    gnRightPress = 32,
    gnRightRelease = 33,
    gnRightDouble = 34,
    // Sent whatever the children did.
    gnLeftPressAlways = 35,
    gnLeftReleaseAlways = 36,
    gnLeftDoubleAlways = 37,
    gnMiddlePressAlways = 38,
    gnMiddleReleaseAlways = 39,
    gnMiddleDoubleAlways = 40,
    gnRightPressAlways = 41,
    gnRightReleaseAlways = 42,
    gnRightDoubleAlways = 43,
};
