// The overview window on a new campaign over the packed content, through
// the window harness: when its panels are filled, its advisor comments and
// tutorial pages, the materials' trade rows, the territory list's columns
// and order, the statistics, and its window file's content check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/OverviewWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BuildingTemplates.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/people/PeopleSteps.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "StratGameLib/tests/gui/CaptionText.h"

namespace {

// Drives a live overview window without a player: a test arranges owners, slots, resources or
// people in a newly started campaign, makes a visit, and reads the outcome back from the window's
// controls. Panel data has to be in place before the visit, since the window fills its panels on
// the first frame after it is shown and then leaves them alone until the next visit. Advisor
// priorities and tutorial pages are asked for by direct idle calls instead, with no frame in
// between. The sort option, window switch, shell, localization pack and animation system are
// static or global, so setup and teardown handle them in pairs.
constexpr const char* kOverviewFile = "Interface/Configs/Strategic/OverviewWnd_opt.txt";

// Answers for mwsOverview itself and leaves other kinds to the base manager. One window serves a
// whole test, so its show count and advisor comments carry over from visit to visit.
class COverviewTestManager : public wndtest::CStratTestManager {
public:
    // Builds the window at the first request that allows it and returns the same pointer
    // afterwards. With existingOnly set before that, the result is null and nothing is built.
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override
    {
        if (kind != mwsOverview) return CStratTestManager::GetWindowByKind(kind, existingOnly);
        if (!overview && !existingOnly) {
            overview = new COverviewWnd(kOverviewFile, GetDesktop());
            RegisterWindow(overview);
            HoldHidden(overview);
            overview->SetKeyMapping(&GetKeyMapping());
        }
        return overview;
    }
    // Null until a request with existingOnly false has come in; nothing in this class deletes it.
    COverviewWnd* overview = nullptr;
};

using strat_test::TextOf;

// GoogleTest makes a new fixture object for each test, so the manager, harness and call log start
// fresh, while static state would leak into the next test unless it is reset here.
class OverviewWndTest : public strat_test::StratContent {
protected:
    // The order matters: the pack, animation system, item manager and shell are in place before
    // the game is built, and the window is requested only once a new campaign exists.
    void SetUp() override
    {
        StratContent::SetUp();
        jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
        CStratWindowSwitch::Get().Reset();
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        // The shell writes into this log through a raw pointer; Shown() later reads the entries
        // and empties it.
        shell.calls = &calls;
        SetStratShell(&shell);
        BuildGame();
        game->NewGame();
        window = static_cast<COverviewWnd*>(manager->GetWindowByKind(mwsOverview, false));
        COverviewWnd::SetSortOption(0);
    }
    // Hides the window while the game it displays still exists, then undoes the setup. The shell
    // is uninstalled before the members it points to are destroyed.
    void TearDown() override
    {
        window->Hide();
        SetStratShell(nullptr);
        jrx::SetLocalizationPack(nullptr);
        EndGame();
        items.reset();
        CBasicAnimSystem::Destroy();
        CStratWindowSwitch::Get().Reset();
        // The option is static, so a test that sorted by metal would otherwise hand its order on
        // to whatever runs next.
        COverviewWnd::SetSortOption(0);
        StratContent::TearDown();
    }

    // A visit: shown, and the refresh a shown window runs at its first frame.
    void Visit()
    {
        window->Show();
        harness.StepFrames(1);
    }
    // The frame after hiding lets the window finish the visit, so that the following Visit()
    // counts as a new one and fills the panels again.
    void Leave()
    {
        window->Hide();
        harness.StepFrames(1);
    }
    CGUIWnd* Stat(const char* name) { return FindControl(window->statisticsPanel, name); }
    CGUIWnd* Material(const char* name) { return FindControl(window->materialsPanel, name); }
    CGUIListBox* Territories() { return GetListBox(window->territoriesPanel, "ListboxTerritories"); }
    CTerritoryList& TerritoryList() { return *GTerritoryList(); }
    // Owner of every territory: the player for those in `owned`, nobody else.
    void OwnOnly(const std::vector<int>& owned)
    {
        for (unsigned i = 0; i < TerritoryList().Size(); ++i) TerritoryList().At(i).owner = gsNobody;
        for (int index : owned) TerritoryList().At(unsigned(index)).owner = gsHuman;
    }
    // The territory's slot at `position`, made when it has none.
    CTSBuildable& Slot(int territory, int position, int state)
    {
        CTerritory& t = TerritoryList().At(unsigned(territory));
        if (!t.slots[size_t(position)]) t.slots[size_t(position)] = CreateTerritorySlot(&t, position);
        CTSBuildable* slot = t.slots[size_t(position)]->AsBuildable();
        slot->state = state;
        return *slot;
    }
    // The first territory past the first three whose metal slot (made when
    // missing) has source rank `rank`; -1 for none.
    int TerritoryOfMetalRank(int rank)
    {
        for (unsigned i = 3; i < TerritoryList().Size(); ++i)
            if (Slot(int(i), tsMetal, tsbsNone).GetSourceRank() == rank) return int(i);
        return -1;
    }
    // Each row carries its territory's index as its value, so the result shows both which
    // territories are listed and in what order, from top to bottom.
    std::vector<int> RowTerritories()
    {
        std::vector<int> rows;
        for (int i = 0; i < Territories()->GetItemCount(); ++i)
            rows.push_back(GetListRowValue(*Territories()->GetItem(i)));
        return rows;
    }
    // Hidden children are skipped, because a trade container keeps its row controls and hides
    // those it has no agreement for. An empty result therefore means that no row is visible.
    std::vector<std::string> TradeRows(const char* container)
    {
        std::vector<std::string> rows;
        CGUIWnd* trade = Material(container);
        for (int i = 0; i < trade->GetChildCount(); ++i) {
            auto* row = static_cast<CGUIWnd*>(trade->GetChild(i));
            if (!row->IsHidden()) rows.push_back(TextOf(row));
        }
        return rows;
    }
    // Picks the page numbers out of the shell's log: "tutorial 54" starts with the nine characters
    // of "tutorial ", and the rest converts to 54. Emptying the log makes each call report only
    // what came after the one before.
    std::vector<int> Shown()
    {
        std::vector<int> ids;
        for (const std::string& call : calls)
            if (call.rfind("tutorial ", 0) == 0) ids.push_back(std::stoi(call.substr(9)));
        calls.clear();
        return ids;
    }
    // The page the window offers `sinceLast` ms after the last page.
    std::vector<int> Choose(int32_t sinceLast)
    {
        const int32_t now = int32_t(window->GetGuiTime());
        game->GetTutorialState()->moments[CStratTutorialState::kLastTutorialMoment] = now - sinceLast;
        window->OnIdleHint(now);
        return Shown();
    }
    // Marks pages as done so that the window moves on to the next one. Hint ids are not row
    // numbers, hence the lookup through GetRowOfId().
    static void Process(std::initializer_list<int> hints)
    {
        CTutorialWindowList* table = GetTutorialWindowList();
        for (const int hint : hints) table->list[size_t(table->GetRowOfId(hint))].SetProcessed(true);
    }

    std::unique_ptr<CItemManager> items;
    strat_test::FakeShell shell;
    std::vector<std::string> calls;
    // Declared ahead of the harness because members are initialized in declaration order and the
    // harness takes this pointer in its initializer.
    COverviewTestManager* manager = new COverviewTestManager;
    wndtest::CWindowHarness harness{manager};
    COverviewWnd* window = nullptr;
};

TEST_F(OverviewWndTest, PanelsAreFilledOnEachVisitButNotWhileTheWindowStays)
{
    OwnOnly({1});
    Visit();
    EXPECT_EQ(TextOf(Stat("LabelTerritoriesOwnedNumber")), "1");
    EXPECT_EQ(RowTerritories(), std::vector<int>{1});
    EXPECT_TRUE(window->iconsPanel->IsHidden());
    OwnOnly({1, 2});
    // Three more frames pass with a second territory owned, yet the label keeps the figure from
    // the visit's first frame.
    harness.StepFrames(3);
    EXPECT_EQ(TextOf(Stat("LabelTerritoriesOwnedNumber")), "1") << "staying refreshes nothing";
    Leave();
    Visit();
    EXPECT_EQ(TextOf(Stat("LabelTerritoriesOwnedNumber")), "2");
    EXPECT_EQ(RowTerritories().size(), 2u);
    EXPECT_EQ(window->GetShowCount(), 2);
}

TEST_F(OverviewWndTest, TheComputerCommentComesOnTheSecondVisitAndStaysAfterPlaying)
{
    OwnOnly({});
    Visit();
    // Priorities are worked out in this call, so it has to come before each look at a comment.
    window->OnAdvisorIdle(0);
    const char* computer = "BossOverview1Computer_OV";
    EXPECT_EQ(window->FindAdvisorComment(computer)->priority, 0);
    EXPECT_EQ(window->FindAdvisorComment("BossOverview5MoreMines_OV")->priority, 0) << "no territory, no mine";
    EXPECT_EQ(window->FindAdvisorComment("BossOverview6MineUpgrades_OV")->priority, 0);
    Leave();
    Visit();
    window->OnAdvisorIdle(0);
    EXPECT_EQ(window->FindAdvisorComment(computer)->priority, 3);
    // Stands in for the comment having been played. A nonzero moment lowers its priority from 3 to
    // 1 on the next visit, but not back to 0.
    window->FindAdvisorComment(computer)->lastShown = 100;
    Leave();
    Visit();
    window->OnAdvisorIdle(0);
    EXPECT_EQ(window->FindAdvisorComment(computer)->priority, 1);
}

// An unbuilt mine slot asks for more mines, and a built one that can still be upgraded asks for
// upgrades. Both answers are taken within one visit, which shows that the advisor reads the
// territories afresh and not the filled panels.
TEST_F(OverviewWndTest, MineCommentsFollowThePlayersMines)
{
    OwnOnly({1});
    Slot(1, tsMetal, tsbsNone);
    Visit();
    window->OnAdvisorIdle(0);
    EXPECT_GT(window->FindAdvisorComment("BossOverview5MoreMines_OV")->priority, 0);
    Slot(1, tsMetal, tsbsBuilt);
    // Removes the other mine slots, so that the built metal mine is the only one left and nothing
    // remains to be built. The loop relies on the material positions lying together from tsFuel to
    // tsCrystal.
    for (int position = tsFuel; position <= tsCrystal; ++position)
        if (position != tsMetal && TerritoryList().At(1).slots[size_t(position)])
            TerritoryList().At(1).slots[size_t(position)].reset();
    window->OnAdvisorIdle(0);
    EXPECT_EQ(window->FindAdvisorComment("BossOverview5MoreMines_OV")->priority, 0);
    EXPECT_GT(window->FindAdvisorComment("BossOverview6MineUpgrades_OV")->priority, 0);
}

// Walks through pages 54, 55 and 85 in turn, testing each wait on both sides of its limit: 1000
// and 5000 ms for 55, 19000 and 20000 ms for 85.
TEST_F(OverviewWndTest, TheSortPageWaitsForTheSecondVisitOrTwentySeconds)
{
    Visit();
    EXPECT_EQ(Choose(0), std::vector<int>{54});
    Process({54});
    EXPECT_EQ(Choose(1000), std::vector<int>{}) << "55 waits five seconds";
    EXPECT_EQ(Choose(5000), std::vector<int>{55});
    Process({55});
    EXPECT_EQ(Choose(19000), std::vector<int>{}) << "the first visit waits twenty seconds";
    EXPECT_EQ(Choose(20000), std::vector<int>{85});
    Leave();
    Visit();
    // Page 85 was offered above but never marked as processed, so it is still due, now with no
    // wait at all.
    EXPECT_EQ(Choose(0), std::vector<int>{85}) << "the second visit does not wait";
    Process({85});
    // With the three pages processed, even a minute's gap brings up nothing more.
    EXPECT_EQ(Choose(60000), std::vector<int>{});
}

TEST_F(OverviewWndTest, MaterialsShowTheirFiguresAndTradeRows)
{
    CResourceList& resources = *GResourceList();
    resources.crystal.SetAvailability(false);
    resources.water.SetAvailability(false);
    resources.fuel.SetAvailability(true);
    resources.metal.SetAvailability(true);
    resources.metal.value = 7;
    resources.metal.level = 99;  // no level record
    // Each entry is a side, a material and a signed amount. Material 3 ends up in the metal rows
    // and 2 in the fuel rows; a positive amount reads as an import and a negative one as an
    // export, so {gsVeskaran, 3, 1} and {gsRetRebel, 3, -1} give the first two metal rows.
    GFractions()->human.sources = {{gsVeskaran, 3, 1},      {gsRetRebel, 3, -1},  {gsNatureForces, 3, 2},
                                   {gsRetExpedition, 3, 0}, {gsSkarnians, 3, -2}, {gsSkarnians, 3, 1},
                                   {gsRetExpedition, 3, 1}, {gsVeskaran, 2, 1}};
    Visit();
    EXPECT_TRUE(Material("ContainerCrystals")->IsHidden());
    EXPECT_FALSE(Material("ContainerMetal")->IsHidden());
    EXPECT_EQ(TextOf(Material("LabelMetalProduction")), "7");
    EXPECT_EQ(TextOf(Material("LabelMetalLvl")), "") << "a level without a record";
    EXPECT_EQ(TradeRows("ContainerMetalTrade"),
              (std::vector<std::string>{"Import from the veskarans", "Export to the rebels", "Supplies from Orin"}))
        << "three rows for four agreements; amount 0, other sides and an Orin export take none";
    EXPECT_TRUE(Material("LabelWaterProduction")->IsHidden()) << "water is filled, its labels hidden";
    EXPECT_TRUE(Material("LabelWaterLvl")->IsHidden());
    EXPECT_EQ(TradeRows("ContainerFuelTrade"), std::vector<std::string>{"Import from the veskarans"});
}

TEST_F(OverviewWndTest, AFinishedFuelStoreGivesTheBonusRow)
{
    GResourceList()->fuel.SetAvailability(true);
    // With no agreements left, a row in a trade container can only come from the storage bonus.
    GFractions()->human.sources.clear();
    const CBuildingTemplate* store = FindBuildingTemplate("StoreFuel");
    ASSERT_NE(store, nullptr);
    CBasePlat& plat = game->GetBase().GetPlat(1, 1);
    // Taken before Build(), while the plat's size is still the index that the new building will
    // get; read afterwards, it would point one past it.
    const SBasePlatBuildingId id{1, 1, int(plat.Size())};
    plat.Build(*store, 0, 0, false);
    Visit();
    EXPECT_EQ(TradeRows("ContainerFuelTrade"), std::vector<std::string>{}) << "under construction";
    Leave();
    // Finishes the building at once by setting its mode. The count below confirms that the base
    // regards it as built before the window is asked.
    game->GetBase().GetBuildingById(id)->mode = CBasePlatBuilding::emBuilt;
    ASSERT_EQ(game->GetBase().GetBuildingCount("StoreFuel", CBasePlatBuilding::emBuilt, false, false), 1);
    Visit();
    EXPECT_EQ(TradeRows("ContainerFuelTrade"), std::vector<std::string>{"Storage bonus"});
    EXPECT_EQ(TradeRows("ContainerWaterTrade"), std::vector<std::string>{});
}

// The sort options follow the availability of the materials and not the player's land: metal is
// offered although no territory is listed.
TEST_F(OverviewWndTest, NoTerritoryOwnedLeavesTheListEmptyAndTheAvailableOptionsShown)
{
    OwnOnly({});
    GResourceList()->crystal.SetAvailability(false);
    GResourceList()->metal.SetAvailability(true);
    Visit();
    EXPECT_EQ(Territories()->GetItemCount(), 0);
    CGUIRadioButton* sort = GetRadioButton(window->territoriesPanel, "RadioButtonTerritoriesSort");
    EXPECT_FALSE(sort->GetItem(2)->IsHidden()) << "metal";
    EXPECT_TRUE(sort->GetItem(5)->IsHidden()) << "crystals";
    EXPECT_FALSE(sort->GetItem(7)->IsHidden()) << "military";
}

TEST_F(OverviewWndTest, SortingByMetalPutsStatesThenTheMajorSourceThenProgressFirst)
{
    GResourceList()->metal.SetAvailability(true);
    const int empty = TerritoryOfMetalRank(0);
    // Picks a second territory that differs from the first: 4 as a rule, or 5 when the search
    // itself returned 4.
    const int none = empty == 4 ? 5 : 4;
    OwnOnly({1, 2, empty, none});
    Slot(1, tsMetal, tsbsBuilt);
    Slot(2, tsMetal, tsbsUpgraded);
    Slot(empty, tsMetal, tsbsNone);
    TerritoryList().At(unsigned(none)).slots[tsMetal].reset();
    COverviewWnd::SetSortOption(2);
    Visit();
    const std::vector<int> rows = RowTerritories();
    // Only the first two places are checked, since the last two territories compare equal and may
    // come in either order.
    ASSERT_EQ(rows.size(), 4u);
    // Upgraded ranks above built, so territory 2 comes before territory 1 despite its higher
    // index.
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[1], 1);
    // An empty slot and no slot at all compare equal.
    EXPECT_FALSE(
        COverviewWnd::CompareTerritories(TerritoryList().At(unsigned(empty)), TerritoryList().At(unsigned(none)), 2));
    // Asked in both directions, because a sort needs equal elements to be "not before" each other
    // either way round.
    EXPECT_FALSE(
        COverviewWnd::CompareTerritories(TerritoryList().At(unsigned(none)), TerritoryList().At(unsigned(empty)), 2));
}

TEST_F(OverviewWndTest, OnEqualStatesTheTerritoryWhoseMajorSourceIsMetalGoesFirst)
{
    GResourceList()->metal.SetAvailability(true);
    // Both searches run before any state is set, as each one clears the metal slots it passes.
    const int major = TerritoryOfMetalRank(2), other = TerritoryOfMetalRank(0);
    // A failed search gives -1, which would become a huge index once cast to unsigned, so the test
    // stops here first.
    ASSERT_GE(major, 0);
    ASSERT_GE(other, 0);
    Slot(major, tsMetal, tsbsUpgraded);
    Slot(other, tsMetal, tsbsUpgraded);
    OwnOnly({other, major});
    COverviewWnd::SetSortOption(2);
    Visit();
    EXPECT_EQ(RowTerritories(), (std::vector<int>{major, other}));
}

TEST_F(OverviewWndTest, TheProgressLabelShowsOnlyWhileBuildingAndAnUnavailableColumnShowsNothing)
{
    GResourceList()->metal.SetAvailability(true);
    GResourceList()->crystal.SetAvailability(false);
    OwnOnly({1});
    Slot(1, tsMetal, tsbsBuilding);
    // Built on purpose: with a finished slot in place, only the material's lack of availability
    // can hide the icon.
    Slot(1, tsCrystal, tsbsBuilt);
    Slot(1, tsMilitary, tsbsBuilt);
    Visit();
    CGUIControl* row = Territories()->GetItem(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(FindControl(row, "LabelMetalProgress")->IsHidden());
    EXPECT_FALSE(FindControl(row, "ControlMetalIcon")->IsHidden());
    EXPECT_TRUE(FindControl(row, "LabelMilitaryProgress")->IsHidden()) << "built";
    EXPECT_FALSE(FindControl(row, "ControlMilitaryIcon")->IsHidden());
    EXPECT_TRUE(FindControl(row, "ControlCrystalsIcon")->IsHidden()) << "crystals not available";
    EXPECT_TRUE(FindControl(row, "LabelCrystalsProgress")->IsHidden());
}

TEST_F(OverviewWndTest, ARowWithoutAMainSlotNeitherTurnsTheGlobeNorSwitches)
{
    OwnOnly({1});
    TerritoryList().At(1).slots[tsMain].reset();
    Visit();
    Territories()->SelectItem(0, true);
    EXPECT_FALSE(GGeoSelection()->IsSelected(CGeoSelection::kTerritory, 1));
    // Hands the window the double click on the row directly. Without a main slot there is no place
    // to switch to, so no switch may be left pending.
    window->OnNotify("ItemTerritory", gnLeftDoubleAlways, Territories()->GetItem(0));
    EXPECT_FALSE(CStratWindowSwitch::Get().IsSwitchPending());
}

// A row of the list is chosen by a click anywhere on it, its name or its
// bare face as much as its icons: the territory it lists becomes the globe's
// selection, whose panel (the land's stations and their buttons) the globe
// then shows.
TEST_F(OverviewWndTest, AClickOnARowsNameOrFaceChoosesItsTerritory)
{
    OwnOnly({1});
    Visit();
    for (const char* place : {"ControlTerritoryName", "ItemTerritory"}) {
        SCOPED_TRACE(place);
        // Row and globe selection are both cleared before each click; otherwise the second place
        // would pass on what the first one had chosen.
        Territories()->SelectItem(-1, false);
        GGeoSelection()->Deselect();
        ASSERT_TRUE(harness.Click(place));
        harness.StepFrames(2);
        EXPECT_EQ(Territories()->GetSelectedIndex(), 0);
        EXPECT_TRUE(GGeoSelection()->IsSelected(CGeoSelection::kTerritory, 1));
    }
}

TEST_F(OverviewWndTest, TerraformingAndThePeopleTableCountAsTheyShould)
{
    struct Case {
        float flood;
        const char* shown;
    } cases[] = {{3.5f, "100%"}, {0.0f, "0%"}};
    // The flood value is read when the statistics are filled, so each case needs its own visit. A
    // flood of 3.5 reads as fully terraformed and 0 as not begun.
    for (const Case& c : cases) {
        GTerritorySetup()->flood = c.flood;
        Visit();
        EXPECT_EQ(TextOf(Stat("LabelTerraformProgressNumber")), c.shown) << c.flood;
        Leave();
    }
    CGUIListBox* people = GetListBox(window->statisticsPanel, "ListboxPeople");
    ASSERT_EQ(people->GetItemCount(), 6);
    EXPECT_EQ(TextOf(FindControl(people->GetItem(0), "ControlPeopleClass")), "Soldiers");
    for (int row = 0; row < 6; ++row) {
        // The rows stand for soldier, soldier and scientist, soldier and technician, scientist,
        // technician, and scientist and technician, in that order.
        const bool soldier = row < 3, scientist = row == 1 || row == 3 || row == 5,
                   technician = row == 2 || row == 4 || row == 5;
        EXPECT_EQ(TextOf(FindControl(people->GetItem(row), "ControlHumansNumber")),
                  std::to_string(CountPeople(soldier, scientist, technician)))
            << row;
    }
}

// The people rows on fixed roles: each person counts in the one row of its
// exact role set; all three roles or none fit no row.
TEST_F(OverviewWndTest, EachPersonCountsInTheRowOfItsExactRoles)
{
    struct Person {
        int soldier, scientist, technician;
    };
    struct Case {
        std::vector<Person> people;
        int rowCounts[6];
    } cases[] = {
        {{{0, 1, 1}}, {0, 0, 0, 0, 0, 1}},
        {{{1, 1, 1}, {0, 0, 0}}, {0, 0, 0, 0, 0, 0}},
        {{{1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, {1, 1, 0, 0, 1, 0}},
    };
    CStratBarracks& barracks = *GStratBarracks();
    // Borrowed pointers: the barracks keeps ownership, so its units must stay in place for as long
    // as the cases run.
    std::vector<CStratUnit*> humans;
    for (const std::unique_ptr<CStratUnit>& person : barracks.units) {
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (unit && unit->GetCharacterTemplate() && (!unit->GetRace() || unit->GetRace()->raceKind == kRaceHuman))
            humans.push_back(person.get());
    }
    // The largest case sets three people, and with fewer at hand its expected counts could not be
    // reached.
    ASSERT_GE(humans.size(), 3u) << "the campaign starts with too few people";
    for (const Case& c : cases) {
        for (size_t i = 0; i < humans.size(); ++i) {
            // People beyond the case's list lose their roles, so the campaign's own staff and the
            // levels left by the case before drop out of the count.
            const Person role = i < c.people.size() ? c.people[i] : Person{0, 0, 0};
            const int levels[] = {role.soldier, role.scientist, role.technician};
            for (int kind = 0; kind < 3; ++kind)
                if (CUnitExperience* experience = humans[i]->GetExperience(kind)) experience->SetLevel(levels[kind]);
        }
        Visit();
        CGUIListBox* people = GetListBox(window->statisticsPanel, "ListboxPeople");
        ASSERT_EQ(people->GetItemCount(), 6);
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(TextOf(FindControl(people->GetItem(row), "ControlHumansNumber")),
                      std::to_string(c.rowCounts[row]))
                << "row " << row << " of case with " << c.people.size() << " people";
        Leave();
    }
}

// A military base counts once it stands: not while it is being built (1),
// still while it is being upgraded (3); another side's bases never.
TEST_F(OverviewWndTest, MilitaryBasesCountOnceTheyStand)
{
    OwnOnly({1, 2, 3});
    // Set after OwnOnly(), which would wipe it. If this built base were counted, the label would
    // read one higher in every case.
    TerritoryList().At(4).owner = gsSkarnians;
    Slot(4, tsMilitary, tsbsBuilt);
    struct Case {
        int state;
        const char* counted;
    } cases[] = {{tsbsNone, "0"}, {tsbsBuilding, "0"}, {tsbsBuilt, "3"}, {tsbsUpgrading, "3"}, {tsbsUpgraded, "3"}};
    for (const Case& c : cases) {
        for (const int territory : {1, 2, 3}) Slot(territory, tsMilitary, c.state);
        Visit();
        EXPECT_EQ(TextOf(Stat("LabelMilitaryBasesNumber")), c.counted) << "state " << c.state;
        // The number of territories stays at 3 throughout, so a changing base count comes from the
        // slot state alone.
        EXPECT_EQ(TextOf(Stat("LabelTerritoriesOwnedNumber")), "3");
        Leave();
    }
}

TEST_F(OverviewWndTest, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    // With every material available and two rows in the list, the panels are filled as widely as
    // possible before their texts are checked.
    GResourceList()->SetAllAvailable();
    OwnOnly({1, 2});
    Visit();
    window->OnAdvisorIdle(0);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
}

}  // namespace
