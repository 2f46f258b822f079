/*
 * Loads the shipped configuration tables through the real archive and checks them against the code
 * that consumes them. The fixture first opens the archive, then initialises the app, its window
 * and the log switches, and both tests rely on that state. One test pairs the rows of each event
 * type file with the event kinds and their switches. The other checks the start date's text, then
 * loads the three story tables into the shared data before it builds an entity manager and walks a
 * few story steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/log/Logger.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/database/TestLocalisation.h"
#include "VyxLib/time/TimeAndDate.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

// The shipped archive and localisation pack, read as the game reads them.
class ShippedCampaignContent : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends the set-up and keeps the test body from running without an
        // archive.
        ASSERT_TRUE(archive.IsOpen());
        app.Init("log", nullptr, 14, nullptr, 2, "v", "u");
        main = std::make_unique<MainDesktopWnd>(nullptr, VYX_LOCALIZATION_PACK, nullptr, 0, 0, 64, 48);
        app.SetActiveWindow(main.get());
        options.game->tact->combatLogLevel = 1;
        // Each kind's switch starts on, so the event test can expect every type to be shown before
        // it turns one off.
        for (auto& kind : options.game->tact->events) kind.log = true;
        for (auto& kind : options.game->strat->events) kind.log = true;
    }

    // Declaration order matters: options takes the address of tree, so tree must come first.
    // Destruction runs in reverse, so the window goes before the app.
    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    BasicApp app{nullptr, ""};
    std::unique_ptr<MainDesktopWnd> main;
    ConfigFile tree;
    CGameOptions options{nullptr, &tree};
};

TEST_F(ShippedCampaignContent, EventTypesHaveOneShownTypePerEventKind)
{
    const struct {
        const char* file;
        int kinds;
        int switchedOff;  // the kind whose Log switch the test turns off
        bool tactical;
    } cases[] = {{"Game/Configs/Tactical/LogEventTypes.txt", kTactEventCount, teUnitKilled, true},
                 {"Game/Configs/Strategic/LogEventTypes.txt", kStratEventCount, seResearchCompleted, false}};
    for (const auto& c : cases) {
        Logger log(&archive);
        ASSERT_TRUE(log.SetEventTypesFile(c.file)) << c.file;
        // Fatal, because the loop below uses each kind as a child index and a shorter list would
        // be read past its end.
        ASSERT_EQ(log.GetRootType()->GetChildCount(), c.kinds) << c.file;
        for (int kind = 0; kind < c.kinds; ++kind) {
            const CLogEventType& type = *log.GetRootType()->GetChild(kind);
            EXPECT_TRUE(type.IsShown()) << type.GetName().CStr();
            const std::string message = dbtest::Shown(type.GetMessage());
            EXPECT_FALSE(message.empty()) << type.GetName().CStr();
            const LogEvent* event = log.AddEvent(type.GetName().CStr(), 1, {});
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(dbtest::Shown(event->text), "<COLOR #FFFFFF>" + message + "</COLOR>");
        }
        (c.tactical ? options.game->tact->events[c.switchedOff].log : options.game->strat->events[c.switchedOff].log) =
            false;
        // The switch was changed after the types were loaded, so they are refreshed before the
        // check.
        log.RefreshEventTypes();
        EXPECT_FALSE(log.GetRootType()->GetChild(c.switchedOff)->IsShown())
            << "each type follows its own kind's switch";
    }
}

TEST_F(ShippedCampaignContent, MonthNamesAndTheStoryTables)
{
    CTimeAndDate clock;
    tvk::CMLString text;
    clock.FormatOrinDateTime(text);
    EXPECT_EQ(dbtest::Shown(text), "2050 January 01, 00:00");

    CSharedData& data = *CreateSharedData(nullptr);
    ASSERT_EQ(data.entity.LoadFromFile(&archive, "Game/Configs/Strategic/Entity/Entity.txt", 1), 0);
    ASSERT_EQ(data.trigger.LoadFromFile(&archive, "Game/Configs/Strategic/Events/Trigger.txt", 1), 0);
    ASSERT_EQ(data.triggertype.LoadFromFile(&archive, "Game/Configs/Strategic/Events/TriggerType.txt", 1), 0);
    {
        // The inner block destroys the manager before the shared data is released below.
        CEntityManager story;
        for (const char* name : {"NoneEntity", "CampaignStart", "BaseEstablished", "FirstContact", "ZealotNotShare"})
            EXPECT_TRUE(story.IsActive(name)) << name;
        EXPECT_FALSE(story.IsActive("OrinVictory"));
        // The soldiers' first arms and armours may be used in the first battle.
        for (const char* name : {"Pistol", "PistolMagazine", "Rifle", "RifleMagazine", "LightVest", "CombatSuit"})
            EXPECT_TRUE(story.IsActive(name)) << name;
        // Activating one entity leaves its follow-up pending.
        story.Activate("T_VeskaranPlanetology");
        EXPECT_TRUE(story.IsPending("MoonTravelRequest"));
        // The two Zealot entities exclude each other: ZealotNotShare was active at the start and
        // must now be off.
        story.Activate("ZealotShare");
        EXPECT_FALSE(story.IsActive("ZealotNotShare"));
    }
    DestroySharedData();
}

}  // namespace
