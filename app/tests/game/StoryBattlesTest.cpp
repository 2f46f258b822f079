// The story's battles, each fought and won on its own map through the
// running program and its input alone, a line of the story to a program
// start: the gates (the first gate taken from the robots, then the main
// gate crossed and its heart destroyed), the moons (the first moon's
// crystal, then the way down to the second's and its crystal), and the
// ferals' main base, whose fall ends the campaign in its winning box and
// outro. Each mission is made as the story makes it (by the game's own
// creator where it can stand on the player's first territory; the moons'
// by the globe's crystal button once the story opens them; the attack on
// the ferals' base by the story's own turns, on the lair's territory),
// sent from the globe, and its battles won by orders at the marks their
// objectives name; a battle fought on another map first leads straight into
// the second. Frames are kept as "e2e_story_<leg>_*.tga".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/script/ScriptEquip.h"
#include "StratGameLib/store/Store.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignOutro.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/MissionFromTheGlobe.h"
#include "app/tests/support/StrategicActs.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;

// A mission of the story: what the story has reached before it, how it
// comes to be (made on the globe, or by the crystal button) and the maps
// its battles are fought on in turn.
struct SLeg {
    const char* name;
    // The story's turns that bring the mission; the meetings they play are
    // sat through before the squad goes.
    std::function<void()> story;
    // Makes or finds the mission and answers its index in the list; null
    // for a moon, which the crystal button makes.
    std::function<int()> make;
    std::vector<const char*> maps;
    // Won, it ends the campaign in the winning box and outro.
    bool endsTheCampaign = false;
    // The place the globe's mission panel names, as a player reads it.
    const char* place = nullptr;
    // The kind of mission the panel names.
    const char* kind = nullptr;
    // The squad the mission is flown with, made through input before the
    // squad goes; null for the first squad as it landed.
    void (*squad)(CPlayer&) = nullptr;
};

struct SStoryLine {
    const char* name;
    std::vector<SLeg> legs;
};

std::ostream& operator<<(std::ostream& out, const SStoryLine& line) { return out << line.name; }

// The frames the wounded may take to heal at the globe's fastest speed.
constexpr int kHealingFrames = 6000;
constexpr int kMainGateStory = 3;
constexpr int kFeralsBaseStory = 4;
// The game's message dialog, which shows the end.
constexpr int kEndBoxDialog = 3;
// The player looks at the globe every few frames for the clock stopped.
constexpr int kGlobeLookFrames = 3;

int Added(const CMission& mission)
{
    EXPECT_TRUE(fractions::AddMission(mission, nullptr));
    return gametest::MissionAtHome();
}

// The first gate as the ferals' story makes it when the excavation comes
// back, here on the player's first territory.
int FirstGate()
{
    GFractions()->ferals.CreateFirstGateMission(gametest::HomeTerritory());
    return gametest::MissionAtHome();
}

// The main gate's mission, which the story sends to Solmere Peak once the
// moon's data is read.
int MainGate()
{
    const int home = gametest::HomeTerritory();
    CMission mission =
        fractions::MakeMission(mtStory, gsHuman, gsFerals, home,
                               fractions::ExcavationsSlotOr(home, fractions::kSlotFallback), "GateFinal", "destroy");
    mission.storyType = kMainGateStory;
    fractions::SetMissionMap(mission, "gate_final");
    return Added(mission);
}

// The story's way to the ferals' main base: the gates open and the lair
// comes with them, the second ship shows where it lies, and the planet's
// terraformation goes far enough for the final flight.
void TheLairFound()
{
    for (const char* turn : {"FirstGateOpened", "SecondShipArrival", "TerraformFinalMission"})
        GEntityManager()->Activate(turn);
}

// The attack on the ferals' main base, which the story has made there.
int FeralsBase()
{
    const int lair = GFractions()->ferals.GetMainBaseTerritoryOffs();
    const CMissionList& missions = GStratGame()->GetMissionList();
    for (unsigned i = missions.Size(); i-- > 0;) {
        const CMissionListItem& item = missions.At(i);
        if (item.GetState() == msActive && item.type == mtStory && item.storyType == kFeralsBaseStory &&
            item.GetTerritoryOffs() == lair)
            return int(i);
    }
    ADD_FAILURE() << "the story made no attack on the ferals' main base";
    return -1;
}

// What the story has reached when a moon opens: the craft empowered for
// the flight and fuel enough for it, which the rebels' fuel trade brings (a
// level set by hand is computed again at the next update); the first moon
// opened by the travel request.
void TheMoonsReachable()
{
    GEntityManager()->Activate("T_EmpoweredVYX");
    CResource& fuel = GResourceList()->fuel;
    if (fuel.level < CResource::kMaxLevel) GFractions()->human.AddSource(gsRetRebel, fuel.type, CResource::kMaxLevel);
    fuel.Update();
}

// The squad the campaign flies to the moons with on its fortieth day: the
// first squad's rifleman Corwin fell at the aqueduct, and the soldier who took
// his place was armed from the store as the campaign's player arms one who
// joins (its first weapon, a pistol, with the magazine in it and no spare),
// beside Tamsin's rifle and Vale's pistol. Here Corwin himself leaves the
// squad, his kit going with him, and joins again bare.
void TheSquadOfTheSecondMonth(CPlayer& player)
{
    player.screen.Then([] {
        CUnitSquad* squad = GBarracks()->GetActiveSquad();
        ASSERT_NE(squad, nullptr);
        const CUnitSquadUnit* corwin = squad->GetSquadUnitByCharacterName("Corwin");
        ASSERT_NE(corwin, nullptr) << "the first squad's rifleman";
        squad->RemoveUnitByUnitId(corwin->GetUnitId());
    });
    gametest::ScriptTheSquadReinforced(player);
    player.screen.Then([] {
        const CUnitSquad* squad = GBarracks()->GetActiveSquad();
        ASSERT_TRUE(squad && squad->IsReady()) << "every member armed";
        int rifles = 0, pistols = 0;
        for (int i = 0; i < squad->GetSize(); ++i) {
            const CUnitSquadUnit* member = squad->GetSquadUnit(i);
            const Inventory* kit = member ? member->GetInventory() : nullptr;
            const CItem* weapon = kit ? kit->GetMainHandItem() : nullptr;
            // A rifle may be held in both hands.
            if (kit && !weapon) weapon = kit->GetDoubleHandItem();
            if (weapon && weapon->GetTemplate() && weapon->GetTemplate()->name == "Rifle") ++rifles;
            if (weapon && weapon->GetTemplate() && weapon->GetTemplate()->name == "Pistol") ++pistols;
        }
        EXPECT_EQ(rifles, 1) << "one rifle left in the squad, as in the campaign";
        EXPECT_EQ(pistols, 2) << "and two pistols";
    });
}

// What a soldier carries of `item`: in hand and in his bags.
int Carried(const CUnitSquadUnit& member, const char* item)
{
    const Inventory* kit = member.GetInventory();
    int count = 0;
    for (int slot = 0; kit && slot < kit->GetSlotCount(); ++slot) {
        const InventorySlot* held = kit->GetSlot(slot);
        for (int i = 0; held && i < held->GetItemCount(); ++i) {
            const CItem* thing = held->GetPlacedItem(i);
            if (thing && thing->GetTemplate() && thing->GetTemplate()->name.Equals(item)) ++count;
        }
    }
    return count;
}

int Stocked(const Store& store, const char* item)
{
    const int entry = store.FindByTemplateName(item);
    return entry < 0 ? 0 : store.GetStoreItem(entry)->count;
}

// What the campaign's store held on its 65th day beside the squad's kit
// (the battles' spoils and the trade bring it; it only grows by the final
// attack but for the rounds spent).
struct SStock {
    const char* item;
    int count;
};
constexpr SStock kStoreOfTheThirdMonth[] = {
    {"Pistol", 7}, {"PistolMagazine", 17}, {"Rifle", 22}, {"RifleMagazine", 39}};
// The spare magazines a player packs for each weapon before the last battle.
constexpr int kSpareMagazines = 2;

// The squad the campaign flies to the ferals' main base with, some days
// after the terraforming station's upgrade: the first squad's rifleman
// Corwin is gone (in the campaign he fell at the aqueduct; here he lies
// badly wounded at the base), Tamsin keeps her rifle and Vale her pistol,
// and the soldiers who joined the team at the ferals' attacks on the base
// (Barlow, Brisa, Ardent) are armed from the store as the campaign's player
// arms one who joins: each with a pistol, which comes loaded. The store
// holds what the Skarnians sent when asked (the combat suits the joiners
// wear among it) and what it held on the campaign's 65th day. Before the
// last battle every member's weapon gets two spare magazines from the store
// in his pack, as a player fits his squad out; the flight takes them from
// the store.
void TheSquadOfTheFinalAttack(CPlayer& player)
{
    player.screen.Then([] {
        CUnitSquad* squad = GBarracks()->GetActiveSquad();
        ASSERT_NE(squad, nullptr);
        CUnitSquadUnit* corwin = squad->GetSquadUnitByCharacterName("Corwin");
        ASSERT_NE(corwin, nullptr) << "the first squad's rifleman";
        CUnitHealth& wounds = corwin->GetUnit()->GetHealth();
        wounds.SetDamage(CUnitHealth::kPermanent, wounds.GetMaximum() - 1);
        squad->RemoveUnitByUnitId(corwin->GetUnitId());
        for (const char* soldier : {"Barlow", "Brisa", "Ardent"})
            ASSERT_NE(GStratGame()->GetStratBarracks().AddNewCharacter(soldier), nullptr) << soldier;
        for (const char* delivery : {"SkarnianMaterialArrived", "SkarnianPeopleArrived"})
            GEntityManager()->ActivateTrigger(delivery);
        Store& store = GStratGame()->GetStore();
        for (const SStock& stock : kStoreOfTheThirdMonth)
            store.AddItemsByName(stock.item, stock.count - Stocked(store, stock.item));
    });
    gametest::ScriptTheSquadReinforced(player);
    player.screen.Then([] {
        CUnitSquad* squad = GBarracks()->GetActiveSquad();
        ASSERT_TRUE(squad && squad->IsReady()) << "every member armed";
        ASSERT_EQ(squad->GetSize(), 5) << "Tamsin, Vale and the three who joined";
        int pistols = 0;
        for (int i = 0; i < squad->GetSize(); ++i) {
            const CUnitSquadUnit* member = squad->GetSquadUnit(i);
            const Inventory* kit = member->GetInventory();
            const CItem* weapon = kit ? kit->GetMainHandItem() : nullptr;
            // A rifle may be held in both hands.
            if (kit && !weapon) weapon = kit->GetDoubleHandItem();
            ASSERT_TRUE(weapon && weapon->GetTemplate()) << "member " << i << " armed";
            const std::string name = weapon->GetTemplate()->name.CStr();
            if (name == "Pistol") ++pistols;
            const std::string magazine = name + "Magazine";
            const char* soldier = member->GetUnit()->GetCharacterTemplate()->name.CStr();
            for (int spare = Carried(*member, magazine.c_str()); spare < kSpareMagazines; ++spare)
                EquipToBackPack(squad, soldier, magazine.c_str());
            EXPECT_EQ(Carried(*member, magazine.c_str()), kSpareMagazines) << soldier << "'s spare " << magazine;
        }
        EXPECT_EQ(pistols, 4) << "the joiners' pistols and Vale's";
        EXPECT_GE(Stocked(GStratGame()->GetStore(), "PistolMagazine"), pistols * (kSpareMagazines + 1))
            << "the store backs every pistol's magazines";
    });
}

const SStoryLine kStoryLines[] = {
    {"gates",
     {{"first_gate", {}, FirstGate, {"gate_excav"}}, {"main_gate", {}, MainGate, {"gate_excav", "gate_final"}}}},
    {"moons",
     {{"first_moon",
       [] {
           TheMoonsReachable();
           GEntityManager()->Activate("MoonTravelRequest");
       },
       {},
       {"chitan_01"}},
      {"second_moon", TheMoonsReachable, {}, {"chitan_01", "chitan_02"}}}},
    // The same flights with the squad and kit the campaign has when it
    // reaches the moons.
    {"moons_in_the_second_month",
     {{"first_moon",
       [] {
           TheMoonsReachable();
           GEntityManager()->Activate("MoonTravelRequest");
       },
       {},
       {"chitan_01"},
       false,
       nullptr,
       nullptr,
       TheSquadOfTheSecondMonth},
      {"second_moon", TheMoonsReachable, {}, {"chitan_01", "chitan_02"}}}},
    // The lair's three stages, the campaign's last battle.
    {"ferals_base",
     {{"ferals_base", TheLairFound, FeralsBase, {"beasts-final"}, true, "Feral Lair", "Storm the base"}}},
    // The same with the squad and kit the campaign has when the attack
    // opens, which the lair meets with a stronger guard at each stage.
    {"ferals_base_with_the_campaigns_squad",
     {{"ferals_base",
       TheLairFound,
       FeralsBase,
       {"beasts-final"},
       true,
       "Feral Lair",
       "Storm the base",
       TheSquadOfTheFinalAttack}}},
};
class StoryBattlesTest : public gametest::CCampaignRunTest, public ::testing::WithParamInterface<SStoryLine> {};

// Steps: the meetings the story plays sat through to their end.
void ScriptTheMeetingsOver(CPlayer& player, const std::string& name)
{
    player.screen.Step(name + ": the story's meetings over", 6000);
    player.screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });
}

// Steps: the moon's mission made by the globe's crystal button, its
// objective confirmed in the box that asks, and the battle reached.
void ScriptTheMoonFlight(CPlayer& player, const SLeg& leg, std::shared_ptr<int> mission)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const std::string name = std::string("story_") + leg.name;
    screen.Step(name + ": the crystal button shown and pressed", 1200);
    // Pressed again while the flight's mission is not made: the first press
    // after the story's meeting can come before the globe takes clicks again.
    auto missions = std::make_shared<unsigned>(0);
    screen.Then([missions] { *missions = GStratGame()->GetMissionList().Size(); });
    // The flight asks for its objective's confirmation before it makes the
    // mission.
    player.ClickUntil(globe, "ButtonChitan", [missions, &manager] {
        return GStratGame()->GetMissionList().Size() > *missions || manager->IsDialogRunning();
    });
    screen.Step(name + ": the flight's objective confirmed", 1200);
    screen.WaitFor([&manager] { return manager->IsDialogRunning(); }, [&screen] { screen.PostKey(plat::VK_RETURN); });
    player.WaitForState(asTacticalGame);
    screen.Then([mission] { *mission = int(GStratGame()->GetMissionList().Size()) - 1; });
    gametest::ScriptTheObjectiveClosed(player);
    screen.Shoot("e2e_" + name + "_battle");
}

// Steps: the battle on map `phase` of the leg won; when another follows,
// its battle reached with its objective closed.
void ScriptThePhaseWon(CPlayer& player, const SLeg& leg, size_t phase, std::shared_ptr<int> mission)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const std::string name = std::string("story_") + leg.name + "_" + leg.maps[phase];
    const char* map = leg.maps[phase];
    screen.Then([mission, map] {
        const SubMap* current = gametest::MissionAt(*mission).GetCurrentMap();
        ASSERT_NE(current, nullptr);
        EXPECT_STREQ(current->name.CStr(), map) << "the battle's own map";
    });
    gametest::ScriptTheBattleWonByOrdersAtTheMarks(player, name + ": won by orders");
    if (phase + 1 == leg.maps.size()) return;
    // The battle on the mission's own map follows the first's debriefing.
    gametest::ScriptTheDebriefingConfirmed(player, name, false);
    screen.Step(name + ": the second battle reached", 3000);
    screen.WaitFor([&player, &manager, mission] {
        const TactGame* game = TactGame::GetTactGame();
        return player.State() == asTacticalGame && game && !game->victoryRequest &&
               gametest::MissionAt(*mission).firstPhasePassed && !manager->GetTactGameWnd()->IsHidden();
    });
    gametest::ScriptTheObjectiveClosed(player);
    player.Frames(20);
    screen.Shoot("e2e_" + std::string("story_") + leg.name + "_" + leg.maps[phase + 1] + "_battle");
}

// Steps: the globe's clock run at its fastest speed until every soldier of
// the squad is fit to fight again, as a player waits for the wounded.
void ScriptTheSquadReady(CPlayer& player, const std::string& name)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto ready = [] {
        const CUnitSquad* squad = GBarracks() ? GBarracks()->GetActiveSquad() : nullptr;
        return squad && squad->IsReady();
    };
    screen.Step(name + ": the squad fit again", kHealingFrames);
    player.ClickUntil(globe, "CheckboxSpeed3", ready);
    player.Click(globe, "CheckboxPause");
}

// Steps: back on the globe after the last battle, the clock run until the
// winning box is up; its texts read on the drawn frame, the box answered
// and the winning outro played until the player skips it to the main menu.
void ScriptTheCampaignWon(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto dialog = [&manager]() -> CGUIWnd* { return manager->GetDialog(kEndBoxDialog); };
    screen.Step("story: the winning box", 600);
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&screen, &manager, dialog, frames] {
        const CGUIWnd* box = dialog();
        if (box && !box->IsHidden() && manager->IsDialogRunning()) return true;
        const CGUIWnd* globe = manager->GetGeosphereWnd();
        const CGUIWnd* speed = globe ? FindControl(globe, "CheckboxSpeed3") : nullptr;
        if (++*frames % kGlobeLookFrames == 0 && speed && !globe->IsHidden() && GStratGame()->IsPaused())
            screen.PostClick(speed->GetAbsoluteX() + speed->GetWidth() / 2,
                             speed->GetAbsoluteY() + speed->GetHeight() / 2);
        return false;
    });
    gametest::ScriptTheEndBoxDrawn(player, "e2e_story_won", "Victory",
                                   "The ferals' main base is destroyed. Veskar is safe for the expedition.");
    gametest::ScriptTheEndAnsweredAndItsOutroSkipped(player, dialog, asOutroWin, "e2e_story_winning_outro");
}

TEST_P(StoryBattlesTest, EachBattleIsWonOnItsOwnMap)
{
    const SStoryLine line = GetParam();
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);

    gametest::ScriptTheNewCampaign(player);
    gametest::ScriptTheOpeningMeetingEnded(player);
    for (const SLeg& leg : line.legs) {
        const std::string name = std::string("story_") + leg.name;
        auto mission = std::make_shared<int>(-1);
        ScriptTheSquadReady(player, name);
        if (leg.squad) leg.squad(player);
        if (leg.story) {
            screen.Then(leg.story);
            ScriptTheMeetingsOver(player, name);
        }
        if (leg.make) {
            screen.Then([&leg, mission] {
                *mission = leg.make();
                ASSERT_GE(*mission, 0);
            });
            gametest::ScriptTheMissionSent(player, name, mission, leg.place, leg.kind);
        } else {
            ScriptTheMoonFlight(player, leg, mission);
        }
        for (size_t phase = 0; phase < leg.maps.size(); ++phase) ScriptThePhaseWon(player, leg, phase, mission);
        gametest::ScriptTheDebriefingConfirmed(player, name);
        screen.Then([mission] {
            const CMissionListItem& item = gametest::MissionAt(*mission);
            EXPECT_EQ(item.GetState(), msWin);
            EXPECT_TRUE(item.victory);
        });
        if (leg.endsTheCampaign) ScriptTheCampaignWon(player);
    }
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStoryLine, StoryBattlesTest, ::testing::ValuesIn(kStoryLines),
                         [](const ::testing::TestParamInfo<SStoryLine>& info) { return std::string(info.param.name); });

}  // namespace
