#pragma once
// The battle's small world of the fast field checks: the opening battle of
// a new game on its map of the packed content, set up as a new battle with
// its script; what that battle has none of (items on the ground, a mine, a
// machine that is no humanoid) added through the mission script's own
// functions; a soldier sent walking and another firing at an enemy, as the
// player orders them, and the battle run on a few ticks. Its save writes
// nearly every kind of record a battle's save can hold. Needs the packed
// database and a GL window.
#include <memory>

#include "VyxLib/missions/Mission.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

class CBarracks;
class CItemManager;
class TactGame;

namespace savetest {

class CBattleFieldsWorld {
public:
    CBattleFieldsWorld();
    ~CBattleFieldsWorld();
    CBattleFieldsWorld(const CBattleFieldsWorld&) = delete;
    CBattleFieldsWorld& operator=(const CBattleFieldsWorld&) = delete;

    // Null when the opening battle's map is not in the database.
    TactGame* Game() { return game.get(); }

private:
    // The game's options: the scripts load what they share from the folder
    // of mission scripts they name.
    ConfigFile optionTree;
    CGameOptions options{nullptr, &optionTree};
    // The campaign's units and the items they carry.
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CBarracks> barracks;
    CMission mission;
    std::unique_ptr<TactGame> game;
};

}  // namespace savetest
