// The debriefing of the loading screen over a mission item and barracks
// built here: the header, the rows of the units still in the barracks and
// how their numbers are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/missions/Mission.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/strings/MLString.h"

namespace {

constexpr const char* kDebriefingWindowFile = "Interface/Configs/Common/LoadingScreenWnd_opt.txt";

class LoadingScreenDebriefingTest : public ::testing::Test {
protected:
    // The order matters: BuildUnitDatabase dereferences GSharedData(), so the shared data has to
    // be created first. The harness is a member and already exists when the screen asks for its
    // desktop.
    LoadingScreenDebriefingTest()
    {
        // The texts are looked up as in the program.
        LocalizationPack::InstallLookup();
        CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*GSharedData());
        barracks = std::make_unique<CBarracks>();
        screen = new CLoadingScreenWnd(kDebriefingWindowFile, &harness.GetDesktop());
        mission.victory = true;
    }
    ~LoadingScreenDebriefingTest() override
    {
        // The barracks and its units must go while the shared data still exists. Left to the
        // member's own destruction, they would go only after this body, behind DestroySharedData.
        barracks.reset();
        DestroySharedData();
    }

    // A unit in the barracks; its id.
    int AddUnit(bool dead)
    {
        std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit();
        if (dead) unit->GetHealth().Kill();
        barracks->AddUnit(unit.release());
        // Units are only appended, so the id is the index of the last one: the first unit gets 0,
        // the second 1. A new barracks starts again at 0.
        return barracks->Size() - 1;
    }
    // The id is stored unchecked, so a test can record a unit the barracks doesn't have. Callers
    // finish with the returned reference before they add another record.
    SUnitDebriefingInfo& AddRecord(int unitId)
    {
        SUnitDebriefingInfo& record = mission.debriefingInfo.unitsInfo.emplace_back();
        record.unitId = unitId;
        return record;
    }
    // The debriefing of `mission`, filled by a showing.
    void Show()
    {
        // The screen gets the address of the fixture's own `mission`, so tests change that object
        // and show again to see the effect. Tests with several showings call Hide in between.
        screen->SetMissionItem(&mission);
        screen->SetDebriefing();
        screen->Show();
    }
    CGUIControl* Debriefing() { return GetControl(screen, "ContainerDebriefing"); }
    CGUIListBox* Squad() { return GetListBox(Debriefing(), "ListboxSquad"); }
    CGUIWnd* RowLabel(int row, const char* name) { return FindControl(Squad()->GetItem(row), name); }

    wndtest::CWindowHarness harness;
    std::unique_ptr<CBarracks> barracks;
    CMission mission;
    CLoadingScreenWnd* screen;  // the GUI manager's
};

TEST_F(LoadingScreenDebriefingTest, AmmunitionAndEffectivenessAreRoundedOrHidden)
{
    // Ammunition is rounded to one decimal and a trailing zero is dropped: 2.96 gives "3", 2.94
    // gives "2.9". Effectiveness becomes a whole percentage, so 0.004 gives "0%" and 1.0001 still
    // gives "100%", but 1.5 is too far above 1 and hides the label.
    const struct {
        float usedAmmo;
        float effectiveness;
        const char* ammo;
        const char* shown;  // null: hidden
    } cases[] = {{2.96f, 0.004f, "3", "0%"}, {2.94f, 1.0001f, "2.9", "100%"}, {2.0f, 1.5f, "2", nullptr}};
    for (const auto& c : cases) {
        SUnitDebriefingInfo& record = AddRecord(AddUnit(false));
        record.usedAmmo = c.usedAmmo;
        record.effectivness = c.effectiveness;
    }
    Show();
    ASSERT_EQ(Squad()->GetItemCount(), 3);
    // Rows follow the order of the records, so the row number also indexes the case it came from.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(wndtest::ShownText(RowLabel(row, "LabelUnitUsedAmmo")), cases[row].ammo) << row;
        CGUIWnd* effectiveness = RowLabel(row, "LabelUnitEffectivness");
        EXPECT_EQ(effectiveness->IsHidden(), cases[row].shown == nullptr) << row;
        if (cases[row].shown) {
            EXPECT_EQ(wndtest::ShownText(effectiveness), cases[row].shown) << row;
        }
    }
}

TEST_F(LoadingScreenDebriefingTest, ALevelUpOutranksDeath)
{
    // The first case sets both flags, and only the promotion may be shown. With neither flag set
    // the label is hidden, not left empty.
    const struct {
        bool levelUp;
        bool dead;
        const char* remark;  // null: hidden
    } cases[] = {{true, true, "Promoted"}, {false, true, "Killed in action"}, {false, false, nullptr}};
    for (const auto& c : cases) AddRecord(AddUnit(c.dead)).wasLevelUp = c.levelUp;
    Show();
    ASSERT_EQ(Squad()->GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        CGUIWnd* remark = RowLabel(row, "LabelUnitInfo");
        EXPECT_EQ(remark->IsHidden(), cases[row].remark == nullptr) << row;
        if (cases[row].remark) {
            EXPECT_EQ(wndtest::ShownText(remark), cases[row].remark) << row;
        }
    }
    // Losses are counted apart from the remark: the promoted unit is dead too, so the count is 2
    // although only one row says "Killed in action".
    EXPECT_EQ(wndtest::ShownText(FindControl(Debriefing(), "LabelLossNumber")), "2");
}

TEST_F(LoadingScreenDebriefingTest, TheLootLabelsCountEveryEntryOrHide)
{
    // The flag decides whether the labels show, not the list: two items without the flag stay
    // hidden, while the flag with an empty list still gives a text with zeros. In the last case
    // both ids are counted though they add 0 kg.
    const struct {
        bool loot;
        std::vector<int> items;
        const char* text;  // null: both labels hidden
    } cases[] = {{false, {1, 2}, nullptr}, {true, {}, "0 items, 0 kg"}, {true, {40000, 40001}, "2 items, 0 kg"}};
    for (const auto& c : cases) {
        mission.loot = c.loot;
        mission.GetItems() = c.items;
        Show();
        for (const char* label : {"LabelLoot", "LabelLootNumber"})
            EXPECT_EQ(FindControl(Debriefing(), label)->IsHidden(), c.text == nullptr) << label;
        if (c.text) {
            EXPECT_EQ(wndtest::ShownText(FindControl(Debriefing(), "LabelLootNumber")), c.text);
        }
        screen->Hide();
    }
    mission.GetItems().clear();
}

// The shipped loot text, or a mod's that asks for a text and a count
// where the count and the weight go.
const char16_t* gLootFormat = nullptr;

// Installed as a plain function pointer, it can capture nothing, so the format reaches it through
// gLootFormat. Only the one loot key is replaced; other lookups go on to the pack, and a null pack
// answers false.
bool LookupWithLootFormat(LocalizationPack* pack, const char* section, const char* key, tvk::CWString& target,
                          bool report)
{
    if (gLootFormat && std::string(section) == "LoadingScreen" && std::string(key) == "ID_LOOT_INFO") {
        target = tvk::CWString(gLootFormat);
        return true;
    }
    return pack && pack->Lookup(section, key, target, report);
}

TEST_F(LoadingScreenDebriefingTest, ALootTextOfOtherConversionsIsShownAsItStands)
{
    // Only a format with exactly two %d is filled in, here with count 2 and weight 0. One or three
    // conversions, or others such as %s and %n, do not fit the two numbers passed, so the text
    // must appear unformatted.
    const struct {
        const char16_t* format;
        const char* shown;
    } cases[] = {{u"%d of %d", "2 of 0"}, {u"%s%n", "%s%n"}, {u"%d items", "%d items"}, {u"%d, %d, %d", "%d, %d, %d"}};
    mission.loot = true;
    mission.GetItems() = {40000, 40001};
    tvk::SetLocalizationLookup(&LookupWithLootFormat);
    for (const auto& c : cases) {
        gLootFormat = c.format;
        Show();
        EXPECT_EQ(wndtest::ShownText(FindControl(Debriefing(), "LabelLootNumber")), c.shown);
        screen->Hide();
    }
    // The format and the installed lookup are global and outlive the fixture, so both are put back
    // before the test ends.
    gLootFormat = nullptr;
    LocalizationPack::InstallLookup();
    mission.GetItems().clear();
}

TEST_F(LoadingScreenDebriefingTest, UnitsGoneFromTheBarracksGiveNoRowsButTheHeaderFills)
{
    const int kept = AddUnit(false);
    SUnitDebriefingInfo& record = AddRecord(kept);
    // Of the three victims only `kept` is in the barracks; 7 lies past its end and -1 is no index.
    // The kill list therefore gets one row, just as the squad list gets one from its three
    // records.
    record.killedUnits = {kept, 7, -1};
    AddRecord(7);
    AddRecord(-1);
    mission.victory = false;
    Show();
    EXPECT_EQ(wndtest::ShownText(FindControl(Debriefing(), "LabelDebriefingInfo")), "Mission failed");
    ASSERT_EQ(Squad()->GetItemCount(), 1);
    EXPECT_EQ(GetListBox(Squad()->GetItem(0), "ListboxKills")->GetItemCount(), 1);
    // The records stay as they are, but the barracks is now empty, so even `kept` finds no unit.
    // The next showing has no rows, and units that cannot be found do not count as losses.
    barracks = std::make_unique<CBarracks>();
    screen->Hide();
    Show();
    EXPECT_EQ(Squad()->GetItemCount(), 0);
    EXPECT_EQ(wndtest::ShownText(FindControl(Debriefing(), "LabelLossNumber")), "0");
}

}  // namespace

namespace {

TEST_F(LoadingScreenDebriefingTest, TheReasonSaysWhetherTheObjectiveWasMetOrTheSquadFell)
{
    // Victory is decided first: the last case has the whole squad dead and still reads as met.
    // Without victory, one survivor is enough to give "not met" instead of "fell".
    const struct {
        bool victory;
        std::vector<bool> dead;
        const char* reason;
    } cases[] = {{true, {false, true}, "The objective was met:"},
                 {false, {false, true}, "The objective was not met:"},
                 {false, {true, true}, "The whole squad fell."},
                 {true, {true, true}, "The objective was met:"}};
    for (const auto& c : cases) {
        // Barracks and records are renewed together, since the ids in the records are indexes into
        // the barracks. Records left from an earlier case would point at this case's units and
        // change who counts as fallen.
        barracks = std::make_unique<CBarracks>();
        mission.debriefingInfo.unitsInfo.clear();
        for (const bool dead : c.dead) AddRecord(AddUnit(dead));
        mission.victory = c.victory;
        Show();
        const CGUIWnd* reason = FindControl(Debriefing(), "LabelDebriefingReason");
        ASSERT_NE(reason, nullptr);
        EXPECT_FALSE(reason->IsHidden());
        EXPECT_EQ(wndtest::ShownText(reason), c.reason) << c.victory << c.dead.size();
        screen->Hide();
    }
}

TEST_F(LoadingScreenDebriefingTest, OnlyASoldierWithKillsShowsTheirList)
{
    const int killer = AddUnit(false);
    const int idle = AddUnit(false);
    // The victim is simply another unit of the same barracks, because a kill needs an id that can
    // be found there. Being listed as a victim gives `idle` no kills of its own.
    AddRecord(killer).killedUnits = {idle};
    AddRecord(idle);
    Show();
    ASSERT_EQ(Squad()->GetItemCount(), 2);
    const struct {
        int row;
        bool shown;
        int count;
    } cases[] = {{0, true, 1}, {1, false, 0}};
    for (const auto& c : cases) {
        // The list control exists in both rows, so the idle soldier's row is checked for a hidden
        // and empty list, not for a missing one.
        const CGUIListBox* kills = GetListBox(Squad()->GetItem(c.row), "ListboxKills");
        ASSERT_NE(kills, nullptr);
        EXPECT_EQ(!kills->IsHidden(), c.shown) << c.row;
        EXPECT_EQ(kills->GetItemCount(), c.count) << c.row;
    }
}

}  // namespace
