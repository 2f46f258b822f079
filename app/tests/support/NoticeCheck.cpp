/*
 * Compares a window's notice controls with what one drawn frame shows, and answers with the first
 * fault in words or an empty string. Both checks read the controls as they stand now but the
 * pixels from `shot`, so the frame has to come from the same state of the window.
 */
#include "app/tests/support/NoticeCheck.h"

#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace gametest {

namespace {

// A few letters' worth of pixels at the smallest scale.
constexpr int kLetterPixels = 15;

}  // namespace

std::string NoticeFault(const CGameScreen& screen, const SScreenshot& shot, const CGameWndManager& manager,
                        CGUIWnd& window, const char* textId)
{
    const CGUIWnd* plate = FindControl(&window, "ContainerNotice");
    const CGUIWnd* label = FindControl(&window, "LabelNotice");
    if (!plate || !label) return "no notice in the window";
    if (plate->IsHidden()) return "the notice is hidden";
    const DesktopWnd* desktop = manager.GetDesktop();
    // The screen's side edges in the units the plate's position is given in; the plate may touch
    // them but not cross.
    const int left = desktop->WindowToGuiX(0), right = desktop->WindowToGuiX(float(desktop->GetWidth()));
    if (plate->GetAbsoluteX() < left || plate->GetAbsoluteX() + plate->GetWidth() > right)
        return "the notice runs past the screen's side";
    const std::string drawn = DrawnText(label), wanted = LocalisedText(manager, "Notices", textId);
    if (drawn != wanted) return "the notice says \"" + drawn + "\", not \"" + wanted + "\"";
    // The label's letters lie on the plate and take some of its pixels, so half of it in the
    // plate's colour is enough.
    if (screen.ShareNear(shot, *plate, kNoticePlate) < 0.5) return "the notice's plate is not drawn";
    if (screen.CountNear(shot, *label, kNoticeText) < kLetterPixels) return "the notice's letters are not drawn";
    return {};
}

std::string NoticeGoneFault(const CGameScreen& screen, const SScreenshot& shot, CGUIWnd& window)
{
    const CGUIWnd* plate = FindControl(&window, "ContainerNotice");
    if (!plate) return "no notice in the window";
    if (!plate->IsHidden()) return "the notice stays";
    // One pixel of the letters' colour is a fault here, while a shown notice needs kLetterPixels
    // of them.
    if (screen.CountNear(shot, *plate, kNoticeText) > 0) return "notice letters are drawn where it stood";
    return {};
}

}  // namespace gametest
