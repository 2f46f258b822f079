#include "app/services/StandInTactGame.h"

#include "app/services/StandInCalls.h"

namespace {

CStandInTactGame* gTactGame = nullptr;

}  // namespace

CStandInTactGame::CStandInTactGame() : CStandInSaveRoot("tact game")
{
    gTactGame = this;
    standin::Record("tact game create");
}

CStandInTactGame::~CStandInTactGame()
{
    if (gTactGame == this) gTactGame = nullptr;
    standin::Record("tact game delete");
}

CStandInTactGame* CStandInTactGame::Get() { return gTactGame; }

void CStandInTactGame::Pause()
{
    paused = true;
    RecordCall("Pause");
}

void CStandInTactGame::ConcludeMission() { RecordCall("ConcludeMission"); }

void CStandInTactGame::RefreshEventTypes() { RecordCall("RefreshEventTypes"); }

const STactUnit* CStandInTactGame::GetUnit(int32_t index) const
{
    return index >= 0 && size_t(index) < units.size() ? &units[size_t(index)] : nullptr;
}
