/*
 * Hands each input call to the battle that LiveBattle returns and drops the call when that is
 * null. Callers that go through Current follow whatever Install has set, so one call swaps the
 * receiver for them all.
 */
#include "TactGameLib/Gui/BattleInput.h"

#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"

namespace {

CBattleInput* installed = nullptr;

}  // namespace

void CBattleInput::Dispatch(int32_t action, int32_t x, int32_t y)
{
    if (TactGame* battle = LiveBattle()) battle->OnActionPressed(action, x, y);
}

void CBattleInput::Release(int32_t action, int32_t x, int32_t y)
{
    if (TactGame* battle = LiveBattle()) battle->OnActionReleased(action, x, y);
}

void CBattleInput::Point(int32_t action, int32_t a, int32_t b)
{
    if (TactGame* battle = LiveBattle()) battle->OnCursorMoved(action, a, b);
}

void CBattleInput::Modifier(int32_t action, int32_t value)
{
    if (TactGame* battle = LiveBattle()) battle->OnActionValue(action, value);
}

void CBattleInput::Start(int32_t action)
{
    if (TactGame* battle = LiveBattle()) battle->StartAction(action);
}

CBattleInput& CBattleInput::Current()
{
    static CBattleInput standard;
    return installed ? *installed : standard;
}

// The input is not owned here: whoever installs one must put null back before destroying it.
void CBattleInput::Install(CBattleInput* input) { installed = input; }
