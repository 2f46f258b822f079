// The soldier's panel and the log console as the running program draws them
// in the first battle: a soldier with a half-empty magazine shows its
// ammunition bar at half its height on its bottom edge, and a battle message
// appears in the console; a wounded soldier's portrait plays its video and
// the health segments show their colours. The frames are kept as
// "battle_panels_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LogConsole.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"

namespace {

using gametest::Frames;
using gametest::SScreenshot;

// The first battle of a new profile's campaign, with the frames the test
// keeps by name and the controls of one information panel.
class BattlePanelsScreenTest : public gametest::CGameRunTest {
protected:
    void Keep(const std::string& name)
    {
        screen.Shoot(name);
        screen.Check(name, [this, name](const SScreenshot& shot) { kept[name] = shot; });
    }
    const SScreenshot& Kept(const std::string& name) const { return kept.at(name); }
    CTactGameWnd& Window() const { return *manager->GetTactGameWnd(); }
    CGUIWnd& Control(const char* name) const { return *FindControl(info, name); }
    // Plays the script from the main menu of a new profile; the game's exit code.
    int Play()
    {
        screen.Quit();
        return PlayOnANewProfile(screen, manager);
    }

    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CUnitInfoPanel* info = nullptr;

private:
    std::map<std::string, SScreenshot> kept;
};

// The magazine of the unit's weapon hand, null without one that holds at
// least two rounds.
CItem* Magazine(const TactUnit& unit)
{
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, 0);
    CItem* ammo = weapon && weapon->IsWeapon() ? weapon->weapon.GetAmmoItem() : nullptr;
    return ammo && ammo->ammo.GetCapacity() >= 2 ? ammo : nullptr;
}

// The first squad soldier with such a magazine.
TactUnit* ArmedSoldier()
{
    const UnitMng* units = TactGame::GetUnitMng();
    for (int32_t slot = 0; units && slot < CTactGameWnd::kSquadSlots; ++slot)
        if (TactUnit* unit = units->GetUnitBySlot(slot); unit && Magazine(*unit)) return unit;
    return nullptr;
}

CUnitInfoPanel* InfoPanelOf(const CTactGameWnd& window, const TactUnit* unit)
{
    for (const CUnitPanel* panel : window.GetUnitPanels())
        if (panel->GetUnit() == unit) return panel->GetInfoPanel();
    return nullptr;
}

TEST_F(BattlePanelsScreenTest, APanelShowsAHalfAmmunitionBarAndTheConsoleALine)
{
    TactUnit* soldier = nullptr;
    // The ammunition bar with a full magazine: its height and bottom edge.
    auto full = std::make_shared<std::array<int, 2>>();

    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        soldier = ArmedSoldier();
        ASSERT_NE(soldier, nullptr) << "a soldier of the first battle holds a loaded weapon";
        info = InfoPanelOf(Window(), soldier);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(FindControl(info, "AmmobarRight"), nullptr);
        CItem& magazine = *Magazine(*soldier);
        magazine.ammo.roundCount = magazine.ammo.GetCapacity();
    });
    // The hand items are shown again at most every 200 ms of GUI time.
    screen.WaitFor([&] { return !Control("AmmobarRight").IsHidden(); });
    Frames(screen, 20);
    screen.Then([&] {
        const CGUIWnd& bar = Control("AmmobarRight");
        *full = {bar.GetHeight(), bar.GetAbsoluteY() + bar.GetHeight()};
        ASSERT_GE((*full)[0], 4) << "a bar tall enough to halve";
        CItem& magazine = *Magazine(*soldier);
        magazine.ammo.roundCount = magazine.ammo.GetCapacity() / 2;
    });
    screen.WaitFor([&] { return Control("AmmobarRight").GetHeight() < (*full)[0]; });
    Frames(screen, 5);
    screen.Shoot("battle_panels_shown");
    screen.Then([&] {
        const CGUIWnd& bar = Control("AmmobarRight");
        const CItem& magazine = *Magazine(*soldier);
        const int expected =
            int(double(magazine.ammo.roundCount) / double(magazine.ammo.GetCapacity()) * double((*full)[0]));
        EXPECT_EQ(bar.GetHeight(), expected) << "half the rounds, half the height";
        EXPECT_EQ(bar.GetAbsoluteY() + bar.GetHeight(), (*full)[1]) << "on the same bottom edge";
    });
    Frames(screen, 3);
    Keep("battle_panels_before_message");
    screen.Then([&] { TactGame::GetTactGame()->LogUnitEvent("UNIT_ATTACK_NO_TOOL", *soldier); });
    Frames(screen, 5);
    Keep("battle_panels_message");
    screen.Then([&] {
        const CLogConsole* console = Window().GetLogConsole();
        ASSERT_NE(console, nullptr);
        ASSERT_FALSE(console->IsHidden());
        EXPECT_GT(screen.CountChanged(Kept("battle_panels_before_message"), Kept("battle_panels_message"), *console),
                  100)
            << "the message is printed in the console";
    });
    EXPECT_EQ(Play(), 0);
}

// A bar colour as the frame holds it.
gametest::SPixel Bytes(const jrx::SVec3& colour)
{
    const auto byte = [](float c) { return int(c * 255.0f + 0.5f); };
    return {byte(colour.x), byte(colour.y), byte(colour.z)};
}

TEST_F(BattlePanelsScreenTest, AWoundedSoldiersPanelShowsItsPortraitAndColouredHealthSegments)
{
    TactUnit* soldier = nullptr;
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        const UnitMng* units = TactGame::GetUnitMng();
        soldier = units ? units->GetUnitBySlot(0) : nullptr;
        ASSERT_NE(soldier, nullptr) << "the first battle's squad fills slot 0";
        info = InfoPanelOf(Window(), soldier);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(dynamic_cast<CGUIStackedBar*>(FindControl(info, "HealthBar")), nullptr);
        // A third of the health taken as temporary damage: green and red segments.
        CUnitHealth& health = soldier->GetVYXUnit()->GetHealth();
        health.AddDamage(0, health.GetMaximum() / 3, 0);
    });
    Frames(screen, 10);
    Keep("battle_panels_wounded");
    screen.Then([&] { Control("ControlXichtWindow").SetHidden(true); });
    Frames(screen, 3);
    Keep("battle_panels_no_portrait");
    screen.Then([&] {
        Control("ControlXichtWindow").SetHidden(false);
        const SScreenshot& shot = Kept("battle_panels_wounded");
        const CGUIWnd& portrait = Control("ControlXichtWindow");
        // Pixels in GUI units squared, a share of the place either way.
        const int place = portrait.GetWidth() * portrait.GetHeight();
        EXPECT_GT(screen.CountChanged(shot, Kept("battle_panels_no_portrait"), portrait), place / 3)
            << "the portrait covers its place";
        EXPECT_GT(screen.CountApart(shot, portrait, {0, 0, 0}, 2), place / 3) << "with the video's lit face";
        const struct {
            const char* part;
            const jrx::SVec3& colour;
        } segments[] = {{"BarGreen", BarGreen}, {"BarRed", BarRed}};
        for (const auto& segment : segments) {
            const CGUIWnd& part = Control(segment.part);
            ASSERT_GT(part.GetWidth(), 4) << segment.part;
            EXPECT_GT(screen.ShareNear(shot, part, Bytes(segment.colour), 2), 0.9) << segment.part;
        }
    });
    EXPECT_EQ(Play(), 0);
}

}  // namespace
