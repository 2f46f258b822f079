// A new campaign as a player starts it in the running program: the main
// menu, the new game window, the first battle (ended by its command), then
// the globe with the geosphere window's controls drawn over it and taking
// the keys, no empty frame beside them, the speed indicator's sign beside
// the speed buttons and the borders on the planet; then a
// quick save of it loaded at its date, and the same save with a byte of
// the game changed refused while the game before it goes on; and the
// people's and the squads' windows with their composed texts at 1280 x
// 1024. The frames are kept as "campaign_start_*.tga" and
// "strategic_texts_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/save/SaveArchive.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "app/windows/NewGameWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "platform/window/VirtualKeys.h"

namespace {

namespace fs = std::filesystem;
using gametest::kBlack;
using gametest::kButtonFace;
using gametest::kListRowFace;
using gametest::SPixel;
using gametest::SScreenshot;

class CampaignStartScreenTest : public gametest::CGameRunTest {
protected:
    CampaignStartScreenTest() { tutorials = false; }
};

using gametest::ScriptTheWayToTheGlobe;

// The ink of the border ribbons: strongly blue, the player's colour.
bool IsRibbonInk(const SPixel& p) { return p[2] > 100 && p[2] > p[0] + 40; }
bool IsBackground(const SPixel& p) { return p[0] + p[1] + p[2] < 30; }

// The pixels of ribbon ink off the planet's disc, drawn at the frame's
// centre: its radius is where the centre column meets the background.
int RibbonInkOffThePlanet(const SScreenshot& shot)
{
    const int cx = shot.width / 2, cy = shot.height / 2;
    int up = 0, down = 0;
    while (cy - up > 0 && !IsBackground(shot.At(cx, cy - up - 1))) ++up;
    while (cy + down < shot.height - 1 && !IsBackground(shot.At(cx, cy + down + 1))) ++down;
    const double radius = (up + down) / 2.0 + 2.0;
    int off = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) off += IsRibbonInk(shot.At(x, y)) && std::hypot(x - cx, y - cy) > radius;
    return off;
}

// The signs of the globe's speed indicator: the amber pause bars and the
// green arrows of the speeds.
bool IsPauseSign(const SPixel& p) { return p[0] > 180 && p[1] > 120 && p[1] < 210 && p[2] < 90; }
bool IsSpeedSign(const SPixel& p) { return p[1] > 160 && p[0] < 140 && p[2] < 140; }

// Of the four speed indicators only `shown` is drawn, and it shows its
// sign: the pause bars for "animaceP", arrows for the speeds, never both.
void ExpectSpeedIndicator(const gametest::CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& globe,
                          const char* shown)
{
    for (const char* name : {"animaceP", "animace", "animace1", "animace2"}) {
        const CGUIWnd& indicator = *FindControl(&globe, name);
        EXPECT_EQ(indicator.IsHidden(), std::string(name) != shown) << name;
    }
    const CGUIWnd& indicator = *FindControl(&globe, shown);
    const bool paused = std::string(shown) == "animaceP";
    EXPECT_GT(screen.ShareOf(shot, indicator, paused ? IsPauseSign : IsSpeedSign), 0.04) << shown << ": its sign";
    EXPECT_LT(screen.ShareOf(shot, indicator, paused ? IsSpeedSign : IsPauseSign), 0.005) << shown << ": no other";
}

TEST_F(CampaignStartScreenTest, TheMainMenuGivesWayToTheGlobe)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    ScriptTheWayToTheGlobe(screen, manager);
    // The report of the battle reaches its panel a few frames later.
    gametest::Frames(screen, 60);
    screen.Shoot("campaign_start_globe");
    screen.Check("campaign_start_globe", [&](const SScreenshot& shot) {
        EXPECT_TRUE(manager->GetMainMenuWindow()->IsHidden());
        ASSERT_FALSE(manager->GetGeosphereWnd()->IsHidden());
        EXPECT_TRUE(manager->GetGeosphereWnd()->IsActive()) << "the globe takes the keys";
        for (const char* button : {"ButtonGlobe", "ButtonSystem"})
            EXPECT_GT(screen.ShareNear(shot, *FindControl(manager->GetGeosphereWnd(), button), kButtonFace, 3), 0.5)
                << button << " is drawn over the globe";
        // No speaker says anything yet: the advisor bar, an empty video
        // frame and text box, is not drawn.
        const CGUIWnd& advisor = *FindControl(manager->GetGeosphereWnd(), "ControlBossInfo");
        EXPECT_TRUE(advisor.IsHidden());
        EXPECT_EQ(screen.CountApart(shot, advisor, kBlack, 2), 0) << "the globe's empty background";
        // The slid-in report panels leave their handles alone on the screen:
        // beside each handle, above the log console, the background.
        for (const char* name : {"ContainerResearchWnd", "ContainerManufactureWnd", "ContainerOtherWnd"}) {
            const CGUIWnd& panel = *FindControl(manager->GetGeosphereWnd(), name);
            const CGUIWnd& handle = *FindControl(&panel, "ButtonShow");
            EXPECT_EQ(
                screen.CountApartIn(
                    shot, {handle.GetAbsoluteX() + handle.GetWidth() + 2, panel.GetAbsoluteY() + 2, 96, 54}, kBlack),
                0)
                << name << ": nothing stands beside its handle";
        }
        // The base's borders stay on the planet: their fins fade as they
        // rise, no wall of ink stands out of the rim.
        EXPECT_LT(RibbonInkOffThePlanet(shot), 20);
        // Beside the speed buttons the indicator says the game stands: the
        // pause sign, no empty plate.
        ExpectSpeedIndicator(screen, shot, *manager->GetGeosphereWnd(), "animaceP");
    });
    // The fastest speed chosen by its button, the indicator shows its
    // three arrows.
    const auto globe = [&manager]() -> const CGUIWnd* { return manager->GetGeosphereWnd(); };
    screen.ClickAtRest(globe, "CheckboxSpeed3");
    gametest::Frames(screen, 3);
    screen.Shoot("campaign_start_globe_fastest");
    screen.Check("campaign_start_globe_fastest", [&](const SScreenshot& shot) {
        ExpectSpeedIndicator(screen, shot, *manager->GetGeosphereWnd(), "animace2");
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

// The people window opened from the globe's navigation bar draws a row
// for each person of the new campaign, not only its frame.
TEST_F(CampaignStartScreenTest, ThePeopleWindowDrawsItsRows)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGUIWnd* people = nullptr;
    ScriptTheWayToTheGlobe(screen, manager);
    screen.Click([&] { return FindControl(manager->GetGeosphereWnd(), "ButtonPeople"); });
    screen.WaitFor([&] {
        people = manager->GetWindowByKind(7, true);
        return people && !people->IsHidden();
    });
    screen.Shoot("campaign_start_people");
    screen.Check("campaign_start_people", [&](const SScreenshot& shot) {
        const CGUIWnd* list = FindControl(people, "ListboxAvailablePeople");
        ASSERT_NE(list, nullptr);
        const CGUIWnd* row = FindControl(list, "ItemAvailablePeople");
        ASSERT_NE(row, nullptr) << "a row for the campaign's first person";
        EXPECT_FALSE(row->IsHidden());
        EXPECT_GT(screen.ShareNear(shot, *row, kListRowFace, 3), 0.3) << "the row's face is drawn";
        // The chosen person's text is marked up: its line breaks make it taller than one line.
        const CGUIWnd* info = FindControl(FindControl(people, "ListboxPeopleInfo"), "ItemPeopleInfo");
        ASSERT_NE(info, nullptr);
        EXPECT_GT(info->GetHeight(), 2 * 18);
        // The crew's work buildings are listed for moves, each with its face drawn.
        const CGUIWnd* buildings = FindControl(people, "ListboxBuildingsAll");
        ASSERT_NE(buildings, nullptr);
        const CGUIWnd* building = FindControl(buildings, "ControlBuilding");
        ASSERT_NE(building, nullptr) << "the new campaign's buildings are listed";
        EXPECT_FALSE(building->IsHidden());
        // A scientist taken out of the laboratory goes back to the living quarters.
        CBasePlatBuilding* lab = GBase()->FindBuilding("Lab");
        ASSERT_NE(lab, nullptr);
        const int scientist = lab->RemoveUnitFromSlot(0);
        ASSERT_GE(scientist, 0);
        EXPECT_TRUE(GStratBarracks()->Get(scientist)->IsInLivingQuarters());
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

TEST_F(CampaignStartScreenTest, AQuickSaveOfTheNewCampaignLoadsItsDateAndAChangedOneIsRefused)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto state = [&] { return manager->GetStateMachine().GetState(); };
    const auto now = [] { return GStratGame()->GetTime().GetTime(); };
    constexpr int32_t kTenDays = 10 * 24 * 3600;
    int32_t saved = 0, later = 0;
    std::string refusal, refused;

    ScriptTheWayToTheGlobe(screen, manager);
    screen.Then([&] {
        saved = now();
        manager->GetDesktop()->PostCommand(43, nullptr);
    });
    screen.Then([&] {
        ASSERT_TRUE(fs::exists(run / "Profiles/Ann/Saves/quicksave.vfs"));
        GStratGame()->GetTime().SetTime(saved + kTenDays);
        manager->GetDesktop()->PostCommand(44, nullptr);
    });
    // The load ends on the globe again, at the saved date (its clock runs on).
    screen.WaitFor([&] { return state() == asGeosphere && now() < saved + kTenDays; });
    screen.Shoot("campaign_start_quick_loaded");
    screen.Check("campaign_start_quick_loaded", [&](const SScreenshot&) {
        EXPECT_GE(now(), saved);
        EXPECT_LT(now(), saved + 24 * 3600) << "the saved date";
        EXPECT_FALSE(manager->GetGeosphereWnd()->IsHidden());
        // One byte of the saved game changes under an intact archive.
        const std::string archive = (run / "Profiles/Ann/Saves/quicksave.vfs").string();
        SaveEntries entries;
        ASSERT_EQ(ReadSaveArchive(archive.c_str(), true, entries), 0);
        entries["strat_game"][entries["strat_game"].size() / 2] ^= 1;
        ASSERT_EQ(WriteSaveArchiveFile(archive.c_str(), {entries.begin(), entries.end()}), 0);
        later = now() + kTenDays;
        GStratGame()->GetTime().SetTime(later);
        manager->GetDesktop()->PostCommand(44, nullptr);
    });
    screen.WaitFor([&] { return !manager->GetDialog(3)->IsHidden(); });
    screen.Shoot("campaign_start_refused");
    screen.Check("campaign_start_refused", [&](const SScreenshot&) {
        refusal = gametest::DrawnText(dynamic_cast<CVYXDialogWnd*>(manager->GetDialog(3))->GetBodyLabel());
        refused = gametest::LocalisedText(*manager, "VYXDialogWnd", "ID_MSG_SAVE_REFUSED");
        screen.PostKey(plat::VK_RETURN);
    });
    screen.WaitFor([&] { return manager->GetDialog(3)->IsHidden(); },
                   [&] {
                       EXPECT_EQ(state(), asGeosphere);
                       EXPECT_FALSE(manager->GetGeosphereWnd()->IsHidden());
                       EXPECT_GE(now(), later) << "the game before the refused load goes on";
                   });
    screen.Quit();

    const int code = PlayOnANewProfile(screen, manager);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(refusal.rfind(refused, 0), 0u) << refusal << " begins with the refusal's text";
}

// The first control named `name` below `window` that is drawn: shown, with
// every window above it.
const CGUIWnd* FirstShown(const CGUIWnd* window, const char* name)
{
    if (!window || window->IsHidden()) return nullptr;
    for (int i = 0; i < window->GetChildCount(); ++i) {
        const auto* child = dynamic_cast<const CGUIWnd*>(window->GetChild(i));
        if (!child || child->IsHidden()) continue;
        if (child->GetName() == name) return child;
        if (const CGUIWnd* found = FirstShown(child, name)) return found;
    }
    return nullptr;
}

// The composed texts of the strategic windows as the player reads them at
// 1280 x 1024: the chosen person's information in the people and squads
// windows and an armour's protection in the squads window are drawn as rich
// text, their lines broken and no mark-up shown (the screen audit passes),
// and their headings (the person's name, the protection) wear the style
// set's orange.
TEST_F(CampaignStartScreenTest, TheStrategicWindowsDrawTheirComposedTextsInTheStyleSet)
{
    arguments =
        "--option fullscreen=false --option nointro=true --option system/resolution_x=1280"
        " --option system/resolution_y=1024";
    // The style set's heading colour, as the rich text draws it.
    constexpr SPixel kHeadingOrange = {255, 153, 51};
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    ScriptTheWayToTheGlobe(screen, manager);
    const auto people = [&manager] { return manager->GetWindowByKind(7, true); };
    screen.Click([&] { return FindControl(manager->GetGeosphereWnd(), "ButtonPeople"); });
    screen.WaitFor([&] { return people() && !people()->IsHidden(); });
    gametest::Frames(screen, 5);
    screen.Audit("strategic_texts_people");
    // The drawn row of `list`, several lines high, its heading in orange.
    const auto expectStyledText = [&](const SScreenshot& shot, CGUIListBox* list, const char* what) {
        const CGUIControl* row = nullptr;
        for (int i = 0; list && i < list->GetItemCount() && !row; ++i)
            if (!list->GetItem(i)->IsHidden()) row = list->GetItem(i);
        ASSERT_NE(row, nullptr) << what;
        EXPECT_GT(row->GetHeight(), 2 * 18) << what << ": its line breaks are drawn";
        EXPECT_GT(screen.CountNear(shot, *row, kHeadingOrange), 10) << what << ": its heading in the style's orange";
    };
    screen.Check("strategic_texts_people", [&](const SScreenshot& shot) {
        expectStyledText(shot, GetListBox(people(), "ListboxPeopleInfo"), "the people window's person");
    });
    const auto squads = [&manager] { return manager->GetWindowByKind(8, true); };
    screen.Click([&] { return FindControl(people(), "ButtonSquads"); });
    screen.WaitFor([&] { return squads() && !squads()->IsHidden() && FirstShown(squads(), "ControlUnit"); });
    gametest::Frames(screen, 5);
    screen.Click([&] { return FirstShown(squads(), "ControlUnit"); });
    gametest::Frames(screen, 5);
    screen.Audit("strategic_texts_squads_person");
    screen.Check("strategic_texts_squads_person", [&](const SScreenshot& shot) {
        expectStyledText(shot, GetListBox(squads(), "ListboxPeopleInfo"), "the squads window's person");
    });
    screen.Click([&] { return FirstShown(squads(), "ControlArmour"); });
    gametest::Frames(screen, 5);
    screen.Audit("strategic_texts_squads_armour");
    screen.Check("strategic_texts_squads_armour", [&](const SScreenshot& shot) {
        expectStyledText(shot, GetListBox(squads(), "ListboxStats"), "the armour's protection");
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
