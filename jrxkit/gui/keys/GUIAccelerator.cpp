/*
 * Decides whether a key press belongs to a shortcut and runs its handler, with the window's hidden
 * and disabled state able to hold it back.
 */
#include "jrxkit/gui/keys/GUIAccelerator.h"

#include <utility>

#include "jrxkit/gui/base/GUICmdTarget.h"

CGUIAccelerator::CGUIAccelerator(int id, int key, int modifiers, CGUICmdTarget* window, Handler handler,
                                 bool fireWhenDisabled)
    : handler(std::move(handler)),
      window(window),
      id(id),
      key(key),
      modifiers(modifiers),
      fireWhenDisabled(fireWhenDisabled)
{}

bool CGUIAccelerator::Matches(int pressed, int mask) const
{
    if (window && window->IsHidden()) return false;
    // The masks must be equal: a Ctrl record (2) does not match Ctrl with Shift (6).
    return key == pressed && modifiers == mask;
}

void CGUIAccelerator::Fire() const
{
    // Checked here too, as Fire does not call Matches.
    if (window && window->IsHidden()) return;
    if (window && window->IsDisabled() && !fireWhenDisabled) return;
    if (handler) handler(window);
}

void CGUIAccelerator::NotifyRemoval() const
{
    if (window) window->ForgetAccelerator(id);
}
