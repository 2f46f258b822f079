/*
 * Connects the strategic game to the windows around it. The default shell looks up the window
 * manager, main window or tutorial window anew at each call and forwards to it; where one of these
 * is missing, the call does nothing or answers 0 or false. A program can put its own shell in
 * front through a single pointer, which GStratShell consults every time.
 */
#include "StratGameLib/game/StratShell.h"

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "VyxLib/windows/TutorialWnd.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

// The window manager's tutorial window, when it is the game's hint window.
CTutorialWnd* TutorialWindow()
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    CGUIWnd* window = manager ? manager->GetTutorialWindow() : nullptr;
    // The manager hands out a plain CGUIWnd, so the class name is checked before the cast; a
    // tutorial window of another class counts as none.
    return window && window->IsClass("CTutorialWnd") ? static_cast<CTutorialWnd*>(window) : nullptr;
}

class CDefaultStratShell : public IStratShell {
public:
    int MessageBox(unsigned flags, int dialogKind, const char* captionId, const char* textId) override
    {
        CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
        // Without a manager the answer is 0, which callers receive just like a player's answer.
        return manager
                   ? manager->MessageBox(static_cast<int>(flags), dialogKind, captionId, textId, nullptr, nullptr, true)
                   : 0;
    }
    int MessageBoxText(unsigned flags, int dialogKind, const tvk::CMLString& caption,
                       const tvk::CMLString& text) override
    {
        CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
        return manager ? manager->ShowDialog(static_cast<int>(flags), dialogKind, caption, text, nullptr, nullptr) : 0;
    }
    void PostCommand(int command, int parameter) override
    {
        BasicApp* app = BasicApp::GetApp();
        // Posting needs both the application and its main window; without either the command is
        // dropped and the caller is not told.
        DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
        // The command's parameter travels in the target slot of the queue.
        if (window) window->PostCommand(command, reinterpret_cast<void*>(static_cast<intptr_t>(parameter)));
    }
    void RunCommand(int command, int a, int b) override
    {
        // The first parameter travels in the target slot, as with PostCommand.
        if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
            manager->RunCommand(command, reinterpret_cast<void*>(static_cast<intptr_t>(a)), b);
    }
    void ReportProgress(bool start, int percent, const char* textId) override
    {
        if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
            manager->OnLoadingProgress(start ? 1 : 0, percent, textId);
    }
    // The interface demands this method, but in the default shell it has no effect.
    void RefreshLayout() override {}
    void RefreshBaseWindow() override
    {
        if (CBaseManagementWnd* window = CBaseManagementWnd::GetInstance()) window->OnBuildingPlaced();
    }
    bool CanShowTutorial() override
    {
        CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
        // Any tutorial window will do here, while IsTutorialDue and ShowTutorial need a
        // CTutorialWnd. With a window of another class this can be true although no tutorial is
        // ever due.
        return manager && manager->GetTutorialWindow() && !IsTutorialWndShown();
    }
    bool IsTutorialDue(int tutorialId, int once) override
    {
        CTutorialWnd* window = TutorialWindow();
        const CTutorialWindowList* table = GetTutorialWindowList();
        // The window's due test works on table rows, so the id is translated first; a missing
        // table gives -1, which the test below turns into false.
        const int row = table ? table->GetRowOfId(tutorialId) : -1;
        return window && row >= 0 && window->CanShowTutorial(row, once != 0);
    }
    void ShowTutorial(int tutorialId, int once) override
    {
        // Unlike the due test, this call takes the id itself and not the row.
        if (CTutorialWnd* window = TutorialWindow()) window->ShowTutorialById(tutorialId, once != 0, false, 0, 0);
    }
    bool IsTutorialShown() override { return IsTutorialWndShown(); }
    int GetManagementWndState() override { return CStratWindowSwitch::Get().GetCurrentKind(); }
    bool IsGeosphereWndShown() override { return CStratWindowSwitch::Get().IsGeosphereWndShown(); }
    void DuckMusic() override
    {
        if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get()) manager->DuckMusic();
    }
    void RestoreMusic() override
    {
        if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get()) manager->RestoreMusic();
    }
};

CDefaultStratShell gDefaultShell;
// Null means that no shell is installed and gDefaultShell answers.
IStratShell* gShell = nullptr;

}  // namespace

// The choice is made at each call, so a reference kept from before SetStratShell still leads to
// the earlier shell.
IStratShell& GStratShell() { return gShell ? *gShell : gDefaultShell; }

// Only the pointer is stored: the caller must keep the shell alive until it installs another one
// or null.
void SetStratShell(IStratShell* shell) { gShell = shell; }
