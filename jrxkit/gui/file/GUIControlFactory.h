#pragma once
// The control keywords of the window files and the class each one makes.
// "CONTROL", "CAPTION", "CONTAINER", "LABEL", "CUSTOM_CONTROL" and
// "CUSTOM_LABEL" make plain CGUIControl objects (the reader sets their
// type). Every other control keyword makes the class registered for it
// (the classes of the controls library are registered before the table is
// first used); a keyword without a class fails the read.
#include <cstdint>

class CGUIControl;
class CGUIWnd;

// Makes a new, unattached control of a class with `parent` as its parent.
using GUIControlFactory = CGUIControl* (*)(CGUIWnd* parent);

// Whether `keyword` (an EGUIKeyword) is one of the control keywords.
bool IsGUIControlKeyword(int keyword);
// The control made for `keyword`: a plain control for the six plain
// keywords, else the registered class's; null for other keywords and for a
// keyword without a registered class.
CGUIControl* CreateGUIControl(int keyword, CGUIWnd* parent);
// Registers the class of a control keyword (null removes it). Plain
// keywords and keywords that are not control keywords are ignored. Main
// thread only; the table is the program's.
void SetGUIControlFactory(int keyword, GUIControlFactory factory);
