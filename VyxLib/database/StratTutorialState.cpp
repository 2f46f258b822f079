/*
 * Keeps a global pointer to the current tutorial state, set by the constructor, and answers
 * queries about the tutorial table, the tutorial window and the GUI time. The queries do not need
 * a registered state.
 */
#include "VyxLib/database/StratTutorialState.h"

#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {
CStratTutorialState* gStratTutorialState = nullptr;
}

CStratTutorialState::CStratTutorialState() { gStratTutorialState = this; }

CStratTutorialState::~CStratTutorialState()
{
    // A newer instance may have registered itself meanwhile; destroying the older one must not
    // drop that registration.
    if (gStratTutorialState == this) gStratTutorialState = nullptr;
}

void CStratTutorialState::Unregister() { gStratTutorialState = nullptr; }

bool CStratTutorialState::IsTutorialProcessed(int tutorialId)
{
    const CTutorialWindowList* table = GetTutorialWindowList();
    return table && table->IsProcessedById(tutorialId);
}

CStratTutorialState* GetStratTutorialState() { return gStratTutorialState; }

bool IsTutorialWndShown()
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    const CGUIWnd* window = manager ? manager->GetTutorialWindow() : nullptr;
    return window && !window->IsHidden();
}

uint32_t GetGuiTime()
{
    const CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    return manager ? manager->GetGuiTime() : 0;
}
