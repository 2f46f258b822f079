/*
 * Tests CEntityManager on a small hand-made database of entities, triggers and trigger types. The
 * fixture fills the shared data first, and each test then creates its manager, which works on
 * these tables. Entities are addressed by name or by their index in kEntities, and delays are kept
 * per entity in minutes, so half an hour is 30. Signals are collected as strings in heard, where
 * their order can be compared.
 */
#include "VyxLib/story/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

// The children are the indices of the entities a row needs, not of those it leads to. AB needs 2
// and 3, that is A and B; ABC needs 4 and 6, that is AB and C.
struct SEntityRow {
    const char* name;
    int type;
    std::vector<int> children;
};

// Index order matters: the dependants "AB" and "ABC" come after what they need.
const SEntityRow kEntities[] = {
    {"NoneEntity", 0, {}},
    {"Start", 4, {}},
    {"A", 0, {}},
    {"B", 0, {}},
    {"AB", 0, {2, 3}},
    {"ABC", 0, {4, 6}},
    {"C", 0, {}},
    {"ZealotShare", 0, {}},
    {"ZealotNotShare", 0, {}},
    {"OrinVictory", 0, {}},
    {"SkarnianMaterialAvailable", 0, {}},
    {"T_VeskaranPlanetology", 0, {}},
    {"MoonTravelRequest", 0, {}},
    {"Half", 0, {}},
};

struct STriggerRow {
    const char* name;
    int type;  // 0 "AfterStart", 1 "Other"
    float hours;
};

// A trigger finds its entity by name, so the rows need not follow the order of kEntities. Ghost
// names no entity on purpose.
const STriggerRow kTriggers[] = {
    {"ZealotNotShare", 1, 0.0f},
    {"Half", 1, 0.5f},
    {"OrinVictory", 1, 10.0f},
    {"SkarnianMaterialAvailable", 1, 1.0f},
    {"MoonTravelRequest", 1, 0.0f},
    {"C", 0, 0.0f},
    {"Ghost", 1, 1.0f},
};

class StoryEntities : public testing::Test {
protected:
    StoryEntities()
    {
        CSharedData& data = *CreateSharedData(nullptr);
        for (const SEntityRow& row : kEntities) {
            SubEntity entity;
            entity.name = row.name;
            entity.typeIndex = row.type;
            entity.ListOfChildEntity = row.children;
            data.entity.list.push_back(entity);
        }
        for (const STriggerRow& row : kTriggers) {
            SubTrigger trigger;
            trigger.name = row.name;
            trigger.typeIndex = row.type;
            trigger.timedelay = row.hours;
            data.trigger.list.push_back(trigger);
        }
        // The order fixes the type indices: AfterStart becomes 0 and Other 1, as the rows of
        // kTriggers expect.
        for (const char* name : {"AfterStart", "Other"}) {
            SubTriggertype type;
            type.name = name;
            data.triggertype.list.push_back(type);
        }
    }

    // "i<index>" and "n<name>" in the order the signals arrive.
    void Record(CEntityManager& manager)
    {
        // The listeners write into the fixture, which outlives the managers because those are
        // local to the test bodies.
        manager.ConnectIndexListener([this](unsigned index) { heard.push_back("i" + std::to_string(index)); });
        manager.ConnectNameListener(
            [this](const tvk::CString& name) { heard.push_back("n" + std::string(name.CStr())); });
    }

    // Runs after the test body, so the managers are gone before the data they work on.
    ~StoryEntities() override { DestroySharedData(); }

    std::vector<std::string> heard;
};

TEST_F(StoryEntities, AStartingCampaignActivatesItsStartingEntities)
{
    {
        CEntityManager manager;
        EXPECT_EQ(GEntityManager(), &manager);
        // C differs from A only in its AfterStart trigger. ZealotNotShare is active as well,
        // although MoonTravelRequest, whose trigger has the same type and delay, is not.
        for (const char* name : {"NoneEntity", "Start", "C", "ZealotNotShare"})
            EXPECT_TRUE(manager.IsActive(name)) << name;
        for (const char* name : {"A", "AB", "ZealotShare", "Half", "Nobody"})
            EXPECT_FALSE(manager.IsActive(name)) << name;
        EXPECT_EQ(manager.technologyEMPrinipesId, -1);
    }
    // The manager registers itself as the global one when built and withdraws when destroyed,
    // hence the inner block.
    EXPECT_FALSE(EntityManagerExists());
}

TEST_F(StoryEntities, ActivationsSignalAndCascadeInOneCall)
{
    CEntityManager manager;
    Record(manager);
    // AB stays inactive here because it still lacks B.
    EXPECT_EQ(manager.Activate("A"), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"i2", "nA"}));
    heard.clear();
    // B completes AB, and AB completes ABC at once since C has been active from the start.
    manager.Activate(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"i3", "nB", "i4", "nAB", "i5", "nABC"}))
        << "the dependant and its own dependant in the same call";
    heard.clear();
    manager.Activate(3);
    manager.Activate(99);
    EXPECT_EQ(manager.Activate("Nobody"), -1);
    EXPECT_TRUE(heard.empty()) << "an active entity emits nothing";

    // No child list links these two entities; the manager itself ties the request to this
    // technology.
    manager.Activate("T_VeskaranPlanetology");
    EXPECT_TRUE(manager.IsActive("MoonTravelRequest"));
    // The two zealot entities exclude each other: sharing switches off the one that was active
    // from the start.
    manager.Activate("ZealotShare");
    EXPECT_FALSE(manager.IsActive("ZealotNotShare"));
}

TEST_F(StoryEntities, DelayedTriggersCountDownInTicks)
{
    CEntityManager manager;
    // Half an hour is 30 ticks: 20 are left after the first Tick(10), 10 after the second, and the
    // third activates the entity.
    manager.ActivateTrigger("Half");
    EXPECT_TRUE(manager.IsPending("Half"));
    manager.Tick(10);
    manager.ActivateTrigger("Half");
    EXPECT_EQ(manager.GetDelay(13), 20) << "a pending delay is not restarted";
    EXPECT_EQ(manager.GetTimed().size(), 1u);
    manager.Tick(10);
    EXPECT_TRUE(manager.IsActiveOrPending("Half"));
    EXPECT_FALSE(manager.IsActive("Half"));
    manager.Tick(10);
    EXPECT_TRUE(manager.IsActive("Half"));
    EXPECT_TRUE(manager.GetTimed().empty());

    manager.ActivateTrigger("Ghost");
    EXPECT_TRUE(manager.GetTimed().empty()) << "a trigger naming no entity does nothing";
    EXPECT_EQ(manager.FireTrigger("Nobody"), -1);
}

TEST_F(StoryEntities, TriggerListenersHearEachTriggerThatActs)
{
    CEntityManager manager;
    Record(manager);
    {
        const boost::signals2::scoped_connection triggers = manager.AddTriggerListener(
            [this](const tvk::CString& name) { heard.push_back("t" + std::string(name.CStr())); });
        for (const char* name : {"MoonTravelRequest", "MoonTravelRequest", "Half", "Half", "Nobody", "Ghost"})
            manager.ActivateTrigger(name);
        // Firing skips the 600 minute delay and is not announced to trigger listeners, so only the
        // entity's own two signals follow.
        manager.FireTrigger("OrinVictory");
    }
    manager.ActivateTrigger("SkarnianMaterialAvailable");
    // The repeated MoonTravelRequest is already active, the repeated Half is already pending, and
    // Nobody has no trigger, so these stay silent. Half signals no entity because it only starts
    // waiting. Ghost is announced although no entity follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"tMoonTravelRequest", "i12", "nMoonTravelRequest", "tHalf", "tGhost",
                                               "i9", "nOrinVictory"}))
        << "once per trigger that acts, before its entity; nothing after the scoped connection ends";
}

TEST_F(StoryEntities, CancelledAndFiredRequests)
{
    CEntityManager manager;
    manager.ActivateTrigger("OrinVictory");
    manager.CancelDelay("OrinVictory");
    manager.Tick(10);
    EXPECT_TRUE(manager.GetTimed().empty());
    EXPECT_FALSE(manager.IsActiveOrPending("OrinVictory"));

    manager.ActivateTrigger("SkarnianMaterialAvailable");
    // Firing activates the entity at once and also drops its pending request, so it cannot come
    // due a second time.
    EXPECT_EQ(manager.FireTrigger("SkarnianMaterialAvailable"), 0);
    EXPECT_TRUE(manager.IsActive("SkarnianMaterialAvailable"));
    EXPECT_TRUE(manager.GetTimed().empty());
}

TEST_F(StoryEntities, SharingZealotsPostponeVictoryAndMaterialOnce)
{
    CEntityManager manager;
    manager.Activate("ZealotShare");
    manager.ActivateTrigger("OrinVictory");
    manager.ActivateTrigger("SkarnianMaterialAvailable");
    manager.Tick(10);
    // The first tick subtracts before it postpones: 600 - 10 + 24000 = 24590, and (60 - 10) * 2 =
    // 100 rather than 110. Later ticks only subtract, giving 24580 and 90.
    EXPECT_EQ(manager.GetDelay(9), 600 - 10 + 24000);
    EXPECT_EQ(manager.GetDelay(10), (60 - 10) * 2);
    manager.Tick(10);
    EXPECT_EQ(manager.GetDelay(9), 600 - 20 + 24000);
    EXPECT_EQ(manager.GetDelay(10), 90);
}

TEST_F(StoryEntities, SavedRecordsFitTheCurrentTable)
{
    // A save of a smaller table, with a request for an entity this table lacks.
    const std::string saved = dbtest::Lines(
        {"CEntityManager RECORD", "  data ARRAY 2", "    SEvent RECORD", "      activated BOOL TRUE",
         "      minutesToActivate INT 0", "    END_OF_SEvent", "    SEvent RECORD", "      activated BOOL FALSE",
         "      minutesToActivate INT 15", "    END_OF_SEvent", "  END_OF_data", "  timed ARRAY 3", "    INT 99",
         "    INT 1", "    INT -4", "  END_OF_timed", "  humanEMPRifleId INT 4", "END_OF_CEntityManager"});
    CEntityManager manager;
    // Activated only to show that loading replaces the state instead of merging with it.
    manager.Activate("A");
    ASSERT_EQ(dbtest::LoadRecord(manager, saved, jrx::kMDSGroup), 0);
    EXPECT_EQ(manager.GetEntityCount(), 14);
    // Of the saved requests 99, 1 and -4 only 1 is an index of this table; the others are dropped.
    EXPECT_EQ(manager.GetTimed(), std::vector<int>{1});
    EXPECT_EQ(manager.humanEMPRifleId, 4);
    EXPECT_TRUE(manager.IsActive(0));
    EXPECT_FALSE(manager.IsActive("A")) << "the save's state replaces the running one";
    EXPECT_FALSE(manager.IsActiveOrPending(13)) << "entries the save lacks start inactive";
    manager.Tick(10);
    // The saved 15 minutes fall to 5 and then run out within this tick, so a delay need not be a
    // multiple of the step.
    manager.Tick(10);
    EXPECT_TRUE(manager.IsActive(1));

    EXPECT_EQ(dbtest::LoadRecord(manager, dbtest::SaveText(manager, jrx::kMDSGroup), jrx::kMDSGroup), 0);
    EXPECT_EQ(manager.GetEntityCount(), 14) << "what it writes, it reads back";
}

}  // namespace
