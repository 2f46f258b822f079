#pragma once
// The battle double of the panel tests: a TactGame fighting a mission
// (unsuspended, managers at time 0, a flat kGridSide x kGridSide grid) over
// the small unit and item database of the tests, one character record
// ("Soldier", with a nick text) and the event types of the packed content.
// Its sniper target table holds record 0 without menu, "Humanoid" with the
// menu "HumanoidTarget" of the battle window file (parts "HeadButton",
// "BodyButton", "HandsButton", "LegsButton") and "Ghost", whose menu and
// second part the window file lacks.
// Soldiers join the player's squad in a slot, enemies the rebels' squad;
// each stands on its own field with an endless wait.
//
// Made after the window harness (it reads the packed content through the
// harness's file system); one at a time. Main thread only.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"
#include "platform/Clock.h"

class Inventory;

namespace paneltest {

class CPanelBattle {
public:
    static constexpr int kGridSide = 8;
    static constexpr float kTicksPerSecond = 10.0f;

    CPanelBattle();
    ~CPanelBattle();
    CPanelBattle(const CPanelBattle&) = delete;
    CPanelBattle& operator=(const CPanelBattle&) = delete;

    // A soldier of the character record in player slot `slot` (any value,
    // as a damaged save may hold), or with `character` false a unit without
    // character template.
    TactUnit& AddSoldier(int32_t slot, bool character = true);
    // A unit of the rebels, enemies of the player's side.
    TactUnit& AddEnemy();
    // The hands `Hold` puts an item into: "MainHand", "OffHand", "DoubleHand".
    enum EHand : int { kMainHand = 0, kOffHand = 1, kDoubleHand = 2 };
    // The unit's live inventory becomes a new one with the hand slots; the
    // new item of `itemTemplate` is put into the slot of `hand` (EHand); a
    // weapon gets a magazine of `magazine` (-1 none) with `rounds` rounds.
    CItem& Hold(TactUnit& unit, int itemTemplate, int hand, int magazine = -1, int rounds = 0);
    // The selection holds these units, the first as the main unit.
    void Select(std::initializer_list<TactUnit*> units);
    // The unit's plan becomes one step of each action kind, 10 ticks long.
    void SetPlan(TactUnit& unit, std::initializer_list<int32_t> actions);
    // `observer` sees `seen` in the seeing table.
    void SetSees(const TactUnit& observer, TactUnit& seen);
    // The player's squad sees (or stops seeing) `seen` in the table of visibility type `type`.
    void SetSeenByPlayer(TactUnit& seen, int32_t type, bool visible = true);

    TactGame& Game() { return *game; }
    CSharedData& Data() const { return *data; }
    CItemManager& Items() { return *items; }

private:
    TactUnit& Place(TactUnit& unit);

    float previousGameSpeed = 0.0f;
    CMission mission;
    CSharedData* data = nullptr;
    plat::ManualClock clock{1000000};
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::unique_ptr<CItemManager> items;
    std::vector<std::unique_ptr<Inventory>> inventories;
    std::unique_ptr<TactGame> game;
    TactSquad* rebels = nullptr;
    int nextField = 0;
};

}  // namespace paneltest
