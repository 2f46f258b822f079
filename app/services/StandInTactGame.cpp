/*
 * Publishes the newest battle object through Get and notes its calls, suspend hooks included, in
 * the shared list.
 */
#include "app/services/StandInTactGame.h"

#include "app/services/StandInCalls.h"

namespace {

CStandInTactGame* gTactGame = nullptr;

}  // namespace

CStandInTactGame::CStandInTactGame()
{
    gTactGame = this;
    standin::Record("tact game create");
}

CStandInTactGame::~CStandInTactGame()
{
    // If a second game was created before this one is deleted, the pointer names the second and
    // stays.
    if (gTactGame == this) gTactGame = nullptr;
    standin::Record("tact game delete");
}

CStandInTactGame* CStandInTactGame::Get() { return gTactGame; }

void CStandInTactGame::Pause()
{
    paused = true;
    standin::Record("tact game Pause");
}

void CStandInTactGame::ConcludeMission() { standin::Record("tact game ConcludeMission"); }

void CStandInTactGame::RefreshEventTypes() { standin::Record("tact game RefreshEventTypes"); }

void CStandInTactGame::OnSuspend() { standin::Record("tact game Suspend"); }

void CStandInTactGame::OnUnSuspend() { standin::Record("tact game UnSuspend"); }

const STactUnit* CStandInTactGame::GetUnit(int32_t index) const
{
    // With three units, 0 to 2 give an element, while -1 and 3 give null.
    return index >= 0 && size_t(index) < units.size() ? &units[size_t(index)] : nullptr;
}
