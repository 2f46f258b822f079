#include "app/services/GameWindows.h"

#include "app/services/StandInCalls.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

CStandInGameWnd::CStandInGameWnd(const char* name, const char* file, DesktopWnd* desktop)
    : CGUIWnd(desktop), className(name), fileName(file)
{
    SetName(name);
    SetSavesSettings(true);
    CGUIWnd::Hide();
}

void CStandInGameWnd::GetClassName(tvk::CString& name) const { name = className.c_str(); }

bool CStandInGameWnd::IsClass(const char* name) const { return name && className == name; }

bool CStandInGameWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CStandInGameWnd::RecordCall(const std::string& call) const { standin::Record(className + " " + call); }

void CStandInGameWnd::Show()
{
    ++shows;
    standin::Record("Show " + className);
    CGUIWnd::Show();
}

void CStandInGameWnd::Hide()
{
    ++hides;
    standin::Record("Hide " + className);
    CGUIWnd::Hide();
}

void CStandInGameWnd::ShowSystemMenu(bool show, bool restore)
{
    RecordCall(show ? "system menu on" : restore ? "system menu off restoring" : "system menu off");
}

int CStandInGameWnd::SaveSettings(ConfigFile* node)
{
    node->AddOrSetInt("state", windowState);
    return 0;
}

int CStandInGameWnd::LoadSettings(ConfigFile* node)
{
    windowState = node->GetIntDefault("state", windowState);
    return 0;
}

// ---- The battle window ----

CTactGameWnd::CTactGameWnd(const char* file, DesktopWnd* desktop) : TStandInGameWnd(file, desktop)
{
    // Without a frame of its own: the battle's picture is the window.
    SetDummyStyle(0);
}

TactGame* CTactGameWnd::Battle()
{
    TactGame* battle = TactGame::GetTactGame();
    return battle && !battle->IsSuspended() ? battle : nullptr;
}

void CTactGameWnd::Show()
{
    // Without its window file the window takes the whole screen, which the
    // battle's picture fills.
    if (DesktopWnd* desktop = GetDesktop()) SetRect(0, 0, desktop->GetGuiWidth(), desktop->GetGuiHeight());
    leaving = false;
    CStandInGameWnd::Show();
}

void CTactGameWnd::Update()
{
    CStandInGameWnd::Update();
    TactGame* battle = Battle();
    BasicApp* app = BasicApp::GetApp();
    if (!battle || !app) return;
    const int32_t now = app->GetTime();
    battle->FrameUpdate(now);
    battle->UpdateFrameObjects();
    LeaveWhenEndIsDue(*battle, now);
}

void CTactGameWnd::LeaveWhenEndIsDue(TactGame& battle, int32_t now)
{
    if (leaving || !(battle.victoryRequest || battle.defeatRequest)) return;
    // A clock gone back counts as waited long enough.
    const int32_t waited = now - battle.endRequestTime;
    if (waited >= 0 && waited < kEndDelayMs) return;
    const CGUIWndManager* manager = GetManager();
    if (manager && manager->IsDialogRunning()) return;
    leaving = true;
    battle.LeaveBattle();
}

void CTactGameWnd::Render3D()
{
    if (TactGame* battle = Battle()) battle->RenderFrame();
}

bool CTactGameWnd::ReportKey(int key, bool pressed)
{
    TactGame* battle = Battle();
    const CKeyMappingTable* table = GetKeyMapping();
    if (!battle || !table) return false;
    const int modifiers = GetModifierState();
    battle->OnActionValue(kModifierAction, (modifiers & kShiftBit) ? 1 : (modifiers & kAltBit) ? 2 : 0);
    int x = 0, y = 0;
    if (const CGUIWndManager* manager = GetManager()) x = manager->GetCursorX(), y = manager->GetCursorY();
    bool taken = false;
    for (int32_t row = 1; row <= kLastAction; ++row) {
        // A modifier let go before the key still ends the key's action.
        if (row == kOwnRow ||
            !(pressed ? table->IsActionKey(row, key, modifiers) : table->IsActionKeyIgnoringModifiers(row, key)))
            continue;
        if (pressed)
            battle->OnActionPressed(row, x, y);
        else
            battle->OnActionReleased(row, x, y);
        taken = true;
    }
    return taken;
}

int CTactGameWnd::OnKeyDown(int key, int count, int flags)
{
    const int answer = CStandInGameWnd::OnKeyDown(key, count, flags);
    return ReportKey(key, true) ? 0 : answer;
}

int CTactGameWnd::OnKeyUp(int key)
{
    const int answer = CStandInGameWnd::OnKeyUp(key);
    ReportKey(key, false);
    return answer;
}
