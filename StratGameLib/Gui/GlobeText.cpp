/*
 * Reaches a localisation pack through a window's desktop and turns keys into texts with it;
 * TextsOf's result, null included, can go straight into GlobeText.
 */
#include "StratGameLib/Gui/GlobeText.h"

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/window/GUIWnd.h"

LocalizationPack* TextsOf(const CGUIWnd* window)
{
    const DesktopWnd* desktop = window ? window->GetDesktop() : nullptr;
    return desktop ? desktop->GetLocalizationPack() : nullptr;
}

tvk::CMLString GlobeText(LocalizationPack* pack, const std::string& key)
{
    tvk::CMLString text(key.c_str());
    text.Localize("Globe", pack, true);
    return text;
}
