// The console's reload of the constant table during a battle.
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/SharedData.h"
#include "tvk/report/LogFacility.h"

namespace {

// The developers' reload takes the middle column whatever the profile's
// difficulty, so that edited values read the same for everybody.
constexpr int kReloadDifficulty = 1;

}  // namespace

int TactGame::ReloadConstants()
{
    CSharedData* data = GSharedData();
    if (!data) return -1;
    if (data->LoadConstant(kConstantsFile) < 0) {
        tvk::LogPrintf("TactGame: the constants of \"%s\" could not be read again\n", kConstantsFile);
        return -2;
    }
    data->constants.SetTacticalDifficulty(kReloadDifficulty);
    data->constants.SetStrategicDifficulty(kReloadDifficulty);
    if (unitMng) unitMng->RefreshAll();
    return 0;
}
