#pragma once
// The text of a window file's component, for tests that write small window
// files of their own.
#include <string>

namespace guitest {

// The component `name` of class `keyword` with its property lines and, when
// not empty, its controls' text.
inline std::string Component(const std::string& keyword, const std::string& name, const std::string& properties,
                             const std::string& controls = "")
{
    std::string text = keyword + " \"" + name + "\" PROPERTIES " + properties + " END_OF_PROPERTIES ";
    if (!controls.empty()) text += "CONTROLS " + controls + " END_OF_CONTROLS ";
    return text + "END_OF_GUI_COMPONENT \"" + name + "\" ";
}

}  // namespace guitest
