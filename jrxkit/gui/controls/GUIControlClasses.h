#pragma once
// The control classes of the toolkit and the window-file keyword of each:
// the table the control factory starts from (file/GUIControlFactory.h).
#include <span>

#include "jrxkit/gui/file/GUIControlFactory.h"

struct SGUIControlClass {
    int keyword;  // an EGUIKeyword control keyword
    GUIControlFactory factory;
};

std::span<const SGUIControlClass> GetGUIControlClasses();
