#include "app/tests/support/NewGameScript.h"

#include <memory>

#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/windows/NewGameWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace gametest {

void ScriptTheWayIntoTheFirstBattle(CGameScreen& screen, CGameWndManager*& manager)
{
    const auto state = [&manager] { return manager->GetStateMachine().GetState(); };
    // Input queued before a window's registration is dropped: the key waits for the menu's first frames.
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&manager, frames] { return manager->GetMainMenuWindow()->IsActive() && ++*frames > 10; },
                   [&screen] { screen.PostKey('N'); });
    screen.WaitFor([state] { return state() == asNewGame; },
                   [&manager] {
                       CNewGameWnd* window = manager->GetNewGameWindow();
                       window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
                   });
    screen.WaitFor([state] { return state() == asTacticalGame; });
}

}  // namespace gametest
