// The modal loop and the window sounds of CGUIWnd.
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"

void LoadGUISound(SGUISound& sound, CNewSoundEngine* engine)
{
    if (engine && sound.fileName.GetLength() > 0) sound.soundId = engine->LoadSound(sound.fileName.CStr(), false);
}

bool PlayGUISound(const SGUISound& sound, CNewSoundEngine* engine, int source)
{
    return engine ? engine->PlaySound(source, sound.soundId) : false;
}

void ReleaseGUISound(SGUISound& sound, CNewSoundEngine* engine)
{
    // Most windows have no sounds: the engine is not asked (and its lock not
    // taken) for an empty slot.
    if (engine && sound.soundId != 0) engine->ReleaseSound(sound.soundId);
    sound.soundId = 0;
}

CNewSoundEngine* CGUIWnd::GetSoundEngine() const
{
    const CGUIWndManager* manager = GetManager();
    return manager ? manager->GetSoundEngine() : nullptr;
}

void CGUIWnd::SetMouseOverState(int code)
{
    CGUIDrawable::SetMouseOverState(code);
    if (code != mcEntered) return;
    if (const CGUIWndManager* manager = GetManager())
        PlayGUISound(soundMouseOverGained, manager->GetSoundEngine(), manager->GetGUISoundSource());
}

int CGUIWnd::OnDrop(CGUICmdTarget*)
{
    if (const CGUIWndManager* manager = GetManager())
        PlayGUISound(soundDrop, manager->GetSoundEngine(), manager->GetGUISoundSource());
    return 1;
}

int CGUIWnd::DoModal()
{
    // Counted for the whole run: a destroy request met inside the loop must
    // not delete the window before DoModal has hidden it.
    ++insideModal;
    modalResult = 0;
    SetFocus(true);
    Show();
    ModalLoop();
    Hide();
    SetFocus(false);
    --insideModal;
    return modalResult;
}

void CGUIWnd::ModalLoop()
{
    ++insideModal;
    modalRunning = true;
    BasicApp* app = BasicApp::GetApp();
    plat::Message next;
    while (modalRunning) {
        // Every WM_QUIT is one quit request, also one that waits first; the
        // pump never takes one.
        bool waiting = plat::PeekMessage(next, nullptr, 0, 0, plat::PM_NOREMOVE);
        while (waiting && next.message == plat::WM_QUIT) {
            plat::PeekMessage(next, nullptr, 0, 0, plat::PM_REMOVE);
            if (DesktopWnd* desktop = GetDesktop()) desktop->RequestQuit();
            waiting = plat::PeekMessage(next, nullptr, 0, 0, plat::PM_NOREMOVE);
        }
        if (waiting && next.message == kQuitRunMessage) break;  // stays queued for the run loop
        if (!modalRunning) break;
        if (!app) break;  // nothing could ever end the loop
        app->PumpMessage();
    }
    modalRunning = false;
    --insideModal;
}
