// A whole campaign's shared state saved, loaded into a fresh game context
// and saved again gives the same entry byte for byte, with every item's
// uses matching its holders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/save/SharedEntry.h"
#include "app/tests/save/SharedWorld.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

using namespace itemtest;

// Carries one campaign through a round trip: BuildCampaign fills the game, SaveEntry turns it into
// text, Renew swaps in a fresh game, and LoadEntry reads the text back. ExpectUsesMatchHolders can
// run at either end because it works from the current Game().
class SharedCampaign : public savetest::SharedWorldTest {
protected:
    std::string SaveEntry()
    {
        jrx::CMemSaveStream stream(false);
        EXPECT_EQ(SaveSharedEntry(Game(), &stream), 0);
        // The text is cut by the stream's size and copied out before the stream goes out of scope
        // with its buffer.
        return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    }
    int LoadEntry(const std::string& text)
    {
        vfstest::CMemoryFileSystem archive;
        archive.files[kSharedEntryName].assign(text.begin(), text.end());
        return LoadSharedEntry(Game(), &archive);
    }
    // The new item carries one use that belongs to the caller, who has to release it once a slot,
    // weapon or addon place holds the item.
    CItem* Make(int itemTemplate)
    {
        return Game().itemManager.CreateItem(&Data().itemTemplate.list[static_cast<size_t>(itemTemplate)]);
    }
    // A new item placed into the inventory's slot; the creation's use is given up.
    CItem* Place(Inventory& inventory, int itemTemplate, int column, int row, const char* slot)
    {
        CItem* item = Make(itemTemplate);
        int displaced = -1;
        EXPECT_TRUE(inventory.PlaceItemByName(item->id, column, row, slot, displaced)) << slot;
        // Releasing comes after placing: with the creation's use gone first, the count would drop
        // from 1 to 0 and the item would be destroyed before the slot held it.
        Game().itemManager.ReleaseItem(item->id);
        return item;
    }
    // The barracks takes the pointer itself, so the returned reference can still be used to change
    // the unit after it has been added.
    CVYXUnit& AddUnit(int character)
    {
        auto* unit = new CVYXUnit(0);
        unit->CreateFromCharacterTemplate(character);
        Game().barracks->AddUnit(unit);
        return *unit;
    }
    // Every inventory of the shared state.
    std::vector<const Inventory*> Inventories()
    {
        // The list has to be complete: an inventory left out here makes its items look less held
        // than their use counts say, and ExpectUsesMatchHolders then fails.
        std::vector<const Inventory*> inventories = {&Game().vyx->inventory};
        CBarracks& barracks = *Game().barracks;
        for (int u = 0; u < barracks.Size(); ++u)
            if (barracks.Get(u) && barracks.Get(u)->GetEnemyInventory())
                inventories.push_back(barracks.Get(u)->GetEnemyInventory());
        // On the barracks, Size() counts units while GetSize() counts squads, so the two loops
        // need different bounds.
        for (int s = 0; s < barracks.GetSize(); ++s) {
            CUnitSquad& squad = *barracks.GetUnitSquad(s);
            inventories.push_back(&squad.GetTransport().inventory);
            if (squad.GetStoredVyxInventory()) inventories.push_back(squad.GetStoredVyxInventory());
            for (int m = 0; m < squad.GetSize(); ++m)
                for (const Inventory* inventory :
                     {squad.GetSquadUnit(m)->GetInventory(), squad.GetSquadUnit(m)->GetStoredInventory()})
                    if (inventory) inventories.push_back(inventory);
        }
        return inventories;
    }
    // Each item's uses are its holders, and every held id names an item.
    void ExpectUsesMatchHolders()
    {
        const std::map<int, int> holders = CountHolders(Inventories(), {});
        for (int i = 0; i < Game().itemManager.Size(); ++i)
            if (const CItem* item = Game().itemManager.GetItem(i)) {
                const auto found = holders.find(i);
                // An item missing from the holder map must have zero uses; one held in two places
                // must have two.
                EXPECT_EQ(item->usage, found == holders.end() ? 0 : found->second) << "item " << i;
            }
        // The loop above skips ids whose item is gone, so held ids are checked from the other side
        // here.
        for (const auto& [id, count] : holders) EXPECT_NE(Game().itemManager.GetItem(id), nullptr) << id;
    }

    // Returns void because ASSERT_ macros need it. The steps depend on their order: units exist
    // before squads take them, and squads before their members' inventories are filled.
    void BuildCampaign()
    {
        CVYXUnit& ada = AddUnit(savetest::kSoldier);
        CVYXUnit& bea = AddUnit(savetest::kSoldier);
        CVYXUnit& robot = AddUnit(savetest::kRobotCharacter);
        robot.SetRobotNumber(3);
        ada.GetHealth().AddDamage(5, 40, 12);
        bea.GetHealth().AddFractionalDamage(1.5f, 0.25f, 0.0f);
        ada.GetEffectMng().AddEffectByIndex(effects.lamp, 4);
        bea.GetEffectMng().AddEffectByIndex(effects.pistol, -1);
        ada.enemiesKilled = 4;
        ada.missionMarks[CVYXUnit::kChitan1] = true;

        // The registry's first item goes last, leaving a hole.
        const int spare = Make(kPistolClip)->id;

        CUnitSquad& alpha = *Game().barracks->CreateNewSquad(Named(u"Alpha"));
        CUnitSquad& beta = *Game().barracks->CreateNewSquad(Named(u"Beta"));
        ASSERT_TRUE(alpha.AddUnit(ada.GetId(), 0));
        ASSERT_TRUE(alpha.AddUnit(robot.GetId(), 2));
        // The third argument is the member's slot, not its place in the list: bea sits in slot 1
        // of beta but is reached as GetSquadUnit(0) below.
        ASSERT_TRUE(beta.AddUnit(bea.GetId(), 1));
        Inventory& adaKit = *alpha.GetSquadUnit(0)->GetInventory();
        CItem* rifle = Place(adaKit, kRifle, 0, 0, "DoubleHand");
        CItem* clip = Make(kRifleClip);
        clip->ammo.roundCount = 12;
        int returned = -1;
        // The clip's round count is set before loading, and its creation use is released after it,
        // when the rifle holds the clip.
        ASSERT_TRUE(CItem::ReloadWeapon(rifle, clip, returned));
        Game().itemManager.ReleaseItem(clip->id);
        Place(adaKit, kPistolClip, 1, 1, "Bag");
        const int lamp = Make(kHelmetLamp)->id;
        adaKit.FitAddon(lamp, -1);
        Game().itemManager.ReleaseItem(lamp);
        Place(*beta.GetSquadUnit(0)->GetInventory(), kPistol, 0, 0, "MainHand");
        Place(beta.GetTransport().inventory, kRifleDrum, 4, 5, "Vyx12x16");
        Place(Game().vyx->inventory, kGrenade, 11, 15, "Vyx12x16");
        // Equipment is stored after the placing above, so that it works on filled inventories.
        alpha.StoreEquipment();
        beta.StoreEquipment();
        beta.GetSquadUnit(0)->SetInBase(false);
        // With alpha active and beta not, the reload can be checked both ways: ada must point at
        // her squad inventory, bea at none.
        Game().barracks->SetActiveSquadIndex(0, true);

        CEntityManager& story = *Game().entityManager;
        story.Activate("Outpost");
        story.regionDeadTerritoryId = 7;
        story.regionDeadTerritoryName = Named(u"Marsh");
        story.humanEMPRifleId = 2;

        const std::string request = "TutorialInfo RECORD\r\ntemplateId INT %d\r\nusePositioning BOOL TRUE\r\n"
                                    "posX INT 40\r\ncenterPoint 1.5 0 -2\r\nEND_OF_TutorialInfo\r\n";
        std::string queue = "TutorialManager RECORD\r\nprocessQueue ARRAY 2\r\n";
        // Rows 2 and 0 are queued in falling order, so a queue sorted by row on the way would
        // change the entry.
        for (int row : {2, 0}) queue += std::string(request).replace(request.find("%d"), 2, std::to_string(row));
        ASSERT_EQ(unittest::LoadRecord(Game().tutorialManager, queue + "END_OF_processQueue\r\nEND_OF_TutorialManager\r\n"),
                  0);
        // Released after the other items were made, so id 0 is still empty when the entry is
        // saved.
        Game().itemManager.ReleaseItem(spare);
    }
    static tvk::CMLString Named(const char16_t* text)
    {
        tvk::CMLString name;
        name.SetWide(tvk::CWString(text));
        return name;
    }
};

TEST_F(SharedCampaign, SavedLoadedAndSavedAgainGivesTheSameEntry)
{
    BuildCampaign();
    // Checking before the save shows that the counts start out right, so a mismatch after
    // LoadEntry comes from the round trip.
    ExpectUsesMatchHolders();
    const std::string first = SaveEntry();
    ASSERT_FALSE(first.empty());

    Renew();
    ASSERT_EQ(LoadEntry(first), 0);
    ExpectUsesMatchHolders();
    const CBarracks& barracks = *Game().barracks;
    ASSERT_EQ(barracks.Size(), 3);
    ASSERT_EQ(barracks.GetSize(), 2);
    // The unit's record has no field for this pointer, so loading must set it again from the
    // active squad.
    EXPECT_EQ(barracks.Get(0)->squadInventory, barracks.GetUnitSquad(0)->GetSquadUnit(0)->GetInventory());
    EXPECT_EQ(barracks.Get(1)->squadInventory, nullptr) << "the second squad is not active";
    // The robot's record stores no name but the number 3, from which the name is made again.
    EXPECT_EQ(std::u16string(barracks.Get(2)->GetName().GetWide().GetText()), u"Unit 3");
    EXPECT_EQ(Game().itemManager.GetItem(0), nullptr);
    EXPECT_EQ(Game().tutorialManager.GetQueue().size(), 2u);
    EXPECT_TRUE(Game().entityManager->IsActive("Outpost"));

    const std::string second = SaveEntry();
    // Comparing whole texts also covers what the checks above leave out, such as item ids, element
    // order and the stored equipment.
    EXPECT_EQ(second, first);
}

}  // namespace
