#include "jrxkit/gui/controls/GUIControlClasses.h"

#include "jrxkit/gui/controls/GUIDraggingEdge.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/controls/GUITimerComponent.h"
#include "jrxkit/gui/file/GUIKeywords.h"

namespace {

template <class Control>
CGUIControl* Make(CGUIWnd* parent)
{
    return new Control(parent);
}

constexpr SGUIControlClass kClasses[] = {
    {gkDRAGGING_EDGE, Make<CGUIDraggingEdge>},
    {gkPROGRESS, Make<CGUIProgressBar>},
    {gkSTACKEDBAR, Make<CGUIStackedBar>},
    {gkTIMER, Make<CGUITimerComponent>},
};

}  // namespace

std::span<const SGUIControlClass> GetGUIControlClasses() { return kClasses; }
