#pragma once
// What the test battles on a plain floor are made of, without a test
// framework (the benchmarks use it too): the text of a map of one component
// over a floor model, the battle loaded on such a map, and the unit
// database's rows for soldiers in combat armour with the packed game data's
// body model and humanoid animations.
#include <memory>
#include <string>
#include <utility>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {

// A map whose one component is the floor model `model`, `width` by `depth`
// from the origin; the camera keeps above it.
inline std::string FloorMap(const std::string& model, int width, int depth)
{
    std::string map = R"(CONFIG_VERSION 16
COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT
      NAME ground XSIZE {W} YSIZE {D} ZSIZE 10 LEVELS 1
      MODELS
        MDL_VARIANT MODEL "{MODEL}" END_OF_MDL_VARIANT
      END_OF_MODELS
    END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE base 1 0 1 LOGICAL_TYPE Ground
      NODE NAME ground SUBCOMPONENTS END_OF_SUBCOMPONENTS END_OF_NODE
    END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
CAMERA_LIMITS
  BBOX_FROM 0 0 -100
  BBOX_TO {W} {D} 300
  ZOOM_RANGE 800 2500
  ANGLE_RANGE 30 60
END_OF_CAMERA_LIMITS
)";
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{W}", std::to_string(width)},
                                      {"{D}", std::to_string(depth)},
                                      {"{MODEL}", model}})
        for (size_t at = map.find(mark); at != std::string::npos; at = map.find(mark, at + value.size()))
            map.replace(at, mark.size(), value);
    return map;
}

// The battle of `mission` on the map `config`, loaded as the mission's
// test path names it.
inline std::unique_ptr<TactGame> LoadBattle(CMission& mission, const char* config)
{
    mission.useHackForTactApp = true;
    mission.tactAppPathToCfg.Assign(config);
    auto game = std::make_unique<TactGame>();
    game->mission = &mission;
    game->CreateManagers(0);
    game->LoadMap(config, mission.dayTime);
    return game;
}

// The item world and the man's combat armour worn as the packed game
// data's combat suit, animated by its humanoid animations.
inline void AddSoldierRows(CSharedData& data)
{
    itemtest::BuildItemWorld(data);
    SubSubrace& man = data.subrace.list[unittest::kMan];
    man.g_animationsid.Assign("units/anims/VyxHumanoid/computed.txt");
    SubArmour& body = man.ListOfArmour.emplace_back();
    body.armourTemplateIndex = itemtest::kCombatArmour;
    body.g_modelid.Assign("units/models/humans/combat_suit.txt");
}

}  // namespace battletest
