// The strategic debug menu's three items, chosen as the menu reports them,
// on a new campaign and without a game.
#include <gtest/gtest.h>

#include "StratGameLib/Gui/StratDebugMenuWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "StratGameLib/tests/gui/StratConsoleFixture.h"

namespace console_test {
namespace {

constexpr int kItemChosen = 5;

class StratDebugMenuTest : public StratConsoleTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because the GUI manager used on the next lines belongs
        // to it.
        StratConsoleTest::SetUp();
        menu = new CStratDebugMenuWnd("Interface/Configs/Editor/EditorMenuWnd.txt", manager->GetDesktop());
        manager->HoldHidden(menu);
    }

    // Chooses the item as the menu reports it; the menu's answer.
    bool Choose(const char* item)
    {
        auto* control = dynamic_cast<CGUICmdTarget*>(menu->FindChildRecursive(item));
        EXPECT_NE(control, nullptr) << item;
        return menu->OnNotify(item, kItemChosen, control);
    }

    void Select(int kind, int territory, int mission = -1)
    {
        CGeoSelection::SSelection record;
        record.kind = kind;
        record.territoryOffs = territory;
        record.missionIndex = mission;
        // An object that is already selected is left alone, so Select is called only for a real
        // change of selection.
        if (!GGeoSelection()->GetSelected().SameObject(record)) GGeoSelection()->Select(record);
    }

    // The first territory that `test` accepts, -1.
    template <class Test>
    int FindTerritory(Test test)
    {
        // The result is a list index, and the tests pass it on to GetByOffset and Select as a
        // territory offset, so the two numberings have to agree.
        CTerritoryList& territories = *GTerritoryList();
        for (unsigned index = 0; index < territories.Size(); ++index)
            if (test(territories.At(index))) return int(index);
        return -1;
    }

    CStratDebugMenuWnd* menu = nullptr;  // the GUI manager's
};

// Looks at the first slot only. Null means either that the territory has no slot or that the first
// one holds another kind.
CTSGeoSonde* FirstSonde(CTerritory& territory)
{
    CTerritorySlot* first = territory.At(0);
    return first ? first->AsGeoSonde() : nullptr;
}

TEST_F(StratDebugMenuTest, TheMenuIsTheEditorMenuWithTheThreeItems)
{
    // IsKindOf accepts base classes, while IsClass wants the exact class; hence the menu is a kind
    // of CEditorMenuWnd but not of that class.
    EXPECT_TRUE(menu->IsKindOf("CEditorMenuWnd"));
    EXPECT_TRUE(menu->IsKindOf("CGUIWnd"));
    EXPECT_TRUE(menu->IsClass("CStratDebugMenuWnd"));
    EXPECT_FALSE(menu->IsClass("CEditorMenuWnd"));
    for (const char* item : {CStratDebugMenuWnd::kSelectedToPlayer, CStratDebugMenuWnd::kToggleShowAll,
                             CStratDebugMenuWnd::kMissionGenerator})
        EXPECT_NE(menu->FindChildRecursive(item), nullptr) << item;
    EXPECT_TRUE(Choose(CStratDebugMenuWnd::kMissionGenerator)) << "consumed";
}

TEST_F(StratDebugMenuTest, SelectedToPlayerGivesTheTerritoryAndBuildsItsGeoSonde)
{
    // Foreign, dry and with an unbuilt sonde in its first slot: both the change of owner and the
    // building are then visible as changes.
    const int sondeTerritory = FindTerritory([](CTerritory& t) {
        const CTSGeoSonde* sonde = FirstSonde(t);
        return t.GetOwner() != gsHuman && !t.IsFlooded() && sonde && sonde->GetState() != CTSGeoSonde::sBuilt;
    });
    ASSERT_GE(sondeTerritory, 0);
    CTerritory& territory = *GTerritoryList()->GetByOffset(sondeTerritory);
    Select(CGeoSelection::kTerritory, sondeTerritory);
    EXPECT_TRUE(Choose(CStratDebugMenuWnd::kSelectedToPlayer));
    EXPECT_EQ(territory.GetOwner(), gsHuman);
    EXPECT_EQ(FirstSonde(territory)->GetState(), CTSGeoSonde::sBuilt);

    // One the player owns already keeps its owner.
    const int owned = FindTerritory([](CTerritory& t) { return t.GetOwner() == gsHuman; });
    Select(CGeoSelection::kTerritory, owned);
    EXPECT_TRUE(Choose(CStratDebugMenuWnd::kSelectedToPlayer));
    EXPECT_EQ(GTerritoryList()->GetByOffset(owned)->GetOwner(), gsHuman);

    // A mission selected, or nothing: no territory changes hands.
    const int foreign = FindTerritory([](CTerritory& t) { return t.GetOwner() != gsHuman && !t.IsFlooded(); });
    ASSERT_GE(foreign, 0);
    const int owners = GTerritoryList()->CountOwnedBy(gsHuman);
    // The mission record carries the foreign territory's offset. If the handler looked at the
    // offset without the kind, the count of owned territories would rise.
    Select(CGeoSelection::kMission, foreign, 0);
    Choose(CStratDebugMenuWnd::kSelectedToPlayer);
    GGeoSelection()->Deselect();
    Choose(CStratDebugMenuWnd::kSelectedToPlayer);
    EXPECT_EQ(GTerritoryList()->CountOwnedBy(gsHuman), owners);
}

TEST_F(StratDebugMenuTest, ToggleShowAllShowsEveryTerritoryThenOnlyThePlayers)
{
    CTerritoryList& territories = *GTerritoryList();
    // The switch is static, not part of this menu object, and the checks below count flips from
    // off, so the starting state has to be certain.
    ASSERT_FALSE(CStratDebugMenuWnd::IsShowAll());
    // A foreign territory that was visible before is hidden afterwards.
    const int foreign = FindTerritory([](CTerritory& t) { return t.GetOwner() != gsHuman; });
    ASSERT_GE(foreign, 0);
    // Forced visible, so that finding it invisible after the second flip proves that the earlier
    // visibility is not restored.
    territories.GetByOffset(foreign)->SetVisibility(tvVisible, true);

    EXPECT_TRUE(Choose(CStratDebugMenuWnd::kToggleShowAll));
    EXPECT_TRUE(CStratDebugMenuWnd::IsShowAll());
    EXPECT_EQ(territories.CountVisible(), int(territories.Size()));

    EXPECT_TRUE(Choose(CStratDebugMenuWnd::kToggleShowAll));
    EXPECT_FALSE(CStratDebugMenuWnd::IsShowAll());
    // Switching off recomputes visibility from ownership: what the player owns stays visible,
    // everything else is hidden.
    EXPECT_EQ(territories.CountVisible(), territories.CountOwnedBy(gsHuman));
    EXPECT_EQ(territories.GetByOffset(foreign)->GetVisibility(), tvInvisible);
}

TEST_F(StratDebugMenuTest, BothItemsDoNothingWithoutAGame)
{
    // The menu made in SetUp outlives the game, so its handlers can be reached with no campaign
    // behind them. Both still report the item as consumed.
    EndGame();
    EXPECT_TRUE(Choose(CStratDebugMenuWnd::kSelectedToPlayer));
    EXPECT_TRUE(Choose(CStratDebugMenuWnd::kToggleShowAll));
    EXPECT_FALSE(CStratDebugMenuWnd::IsShowAll()) << "the switch stays as it was";
}

}  // namespace
}  // namespace console_test
