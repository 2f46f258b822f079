/*
 * Routes a control's event to the first handler that matches its code and name, and passes it to
 * the window's parent when none does. Dispatch searches in the order of adding, and a handler
 * either calls its method or forwards the event. A match counts as handled whatever the handler
 * returns.
 */
#include "jrxkit/gui/base/GUIEventHandler.h"

#include "jrxkit/gui/base/GUICmdTarget.h"

CGUIEventHandler::CGUIEventHandler(CGUICmdTarget* object, Method method, int eventCode, const char* controlName,
                                   bool forward)
    : object(object), method(std::move(method)), eventCode(eventCode), controlName(controlName), forward(forward)
{}

bool CGUIEventHandler::Matches(int code, const tvk::CString& name) const
{
    // An empty handler name matches every control.
    return code == eventCode && (controlName.GetLength() == 0 || controlName.EqualsString(name));
}

int CGUIEventHandler::Invoke(const tvk::CString& name, CGUICmdTarget* argument)
{
    if (forward) return object ? (object->NotifyParent(name, eventCode, argument) ? 1 : 0) : 0;
    return method ? method(argument) : 0;
}

CGUIEventHandler& CGUIEventHandlerTable::Add(std::unique_ptr<CGUIEventHandler> handler)
{
    handlers.push_back(std::move(handler));
    return *handlers.back();
}

bool CGUIEventHandlerTable::Dispatch(CGUICmdTarget& window, const tvk::CString& controlName, int eventCode,
                                     CGUICmdTarget* argument)
{
    if (!window.IsInitialised()) return false;
    if (InvokeFirstMatch(controlName, eventCode, argument)) return true;
    window.NotifyParent(controlName, eventCode, argument);
    return false;
}

bool CGUIEventHandlerTable::InvokeFirstMatch(const tvk::CString& controlName, int eventCode, CGUICmdTarget* argument)
{
    for (const std::unique_ptr<CGUIEventHandler>& handler : handlers) {
        // DeleteEventHandlers leaves null entries behind, hence the first test.
        if (handler && handler->Matches(eventCode, controlName)) {
            handler->Invoke(controlName, argument);
            return true;
        }
    }
    return false;
}

void CGUIEventHandlerTable::DeleteEventHandlers()
{
    // Only the handlers are destroyed; the list keeps its length.
    for (std::unique_ptr<CGUIEventHandler>& handler : handlers) handler.reset();
}
