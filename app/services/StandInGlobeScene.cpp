#include "app/services/StandInGlobeScene.h"

#include "StratGameLib/game/StratAccessors.h"
#include "app/services/StandInGameScene.h"

jrx::UScene* StandInGlobeScene()
{
    if (!GStratGame()) return nullptr;
    // Lives as long as the process: windows may ask for it until the end.
    static CStandInGameScene* scene = new CStandInGameScene;
    return &scene->GetScene();
}
