#pragma once
// The control classes of the window-file keywords: installs the factory of
// each class the controls library has (see file/GUIControlFactory.h). The
// factory table installs them before its first use.
void RegisterGUIControlClasses();
