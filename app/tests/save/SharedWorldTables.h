#pragma once
// The save tests' world: the item tests' tables (units, items, body slots,
// weapons, armours), a training, a soldier and a robot character, five
// story entities and three tutorial windows, built in memory. Also used by
// the fuzzer of the entry "shared".
#include <memory>
#include <string>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace savetest {

using itemtest::AddRecord;

// Positions of the world's records besides those of ItemWorld.h.
enum EWorld : int { kSoldier = 0, kRobotCharacter = 1, kDrill = 0, kEntityCount = 5, kTutorialWindows = 3 };

inline itemtest::SWorldEffects BuildSharedWorld(CSharedData& data)
{
    unittest::BuildUnitDatabase(data);
    const itemtest::SWorldEffects effects = itemtest::BuildItemWorld(data);
    SubTraining& drill = AddRecord(data.training.list, "Drill");
    drill.pointsneeded = 1;
    drill.isallowedforsoldier = true;
    SubCharacter& soldier = AddRecord(data.character.list, "Ada");
    soldier.subraceIndex = unittest::kMan;
    soldier.startsoldierlevelIndex = 1;
    soldier.unit = std::make_shared<Characterunit>();
    soldier.unit->defaultArmourIndex = itemtest::kCombatArmour;
    SubCharacter& robot = AddRecord(data.character.list, "Tin");
    robot.subraceIndex = unittest::kRobotWalking;
    robot.texts[kCharacterNameText].SetWide(tvk::CWString(u"Unit %d"));
    robot.texts[kCharacterNickText].SetWide(tvk::CWString(u"T%d"));
    for (const char* name : {"NoneEntity", "Base", "OrinVictory", "SkarnianMaterialAvailable", "Outpost"})
        data.entity.list.emplace_back().name.Assign(name);
    data.entity.list[1].typeIndex = 4;  // part of every campaign from its start
    for (int i = 0; i < kTutorialWindows; ++i) {
        SubTutorialWindow& window = data.tutorialWindow.list.emplace_back();
        window.id = i;
        window.name.Assign(("Tutorial" + std::to_string(i)).c_str());
    }
    data.tutorialWindow.OnLoaded(0);
    return effects;
}

}  // namespace savetest
