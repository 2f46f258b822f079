/*
 * Checks how the registry numbers, counts, clones, saves and reloads items. An item's id is its
 * place in the registry, and its use count must match its holders: the test itself, or a weapon
 * holding a magazine or add-on. Loading or fitting therefore adds a use, and the tests release
 * their own where the counts matter. The save tests write the registry to text, sometimes alter
 * that text, and load it into a new manager, which must come out consistent. Pointers from the old
 * manager are dead from that moment, so items are fetched again by id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "VyxLib/tests/items/ItemFixture.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"

namespace {

using namespace itemtest;

using ItemRegistry = ItemFixture;

TEST_F(ItemRegistry, FreedIdsAreReusedLowestFirst)
{
    CItem* items[] = {Make(kPistol), Make(kPistol), Make(kPistol)};
    EXPECT_EQ(manager->GetFreeOffset(), 3);
    // The test held the only use, so this frees id 1 and leaves a hole between 0 and 2. The next
    // item fills it, and after that the free offset is 3, the first id past the end.
    manager->ReleaseItem(items[1]->id);
    EXPECT_EQ(manager->GetItem(1), nullptr);
    EXPECT_EQ(manager->GetFreeOffset(), 1);
    EXPECT_EQ(Make(kRifle)->id, 1);
    EXPECT_EQ(manager->GetFreeOffset(), 3);
    EXPECT_EQ(Make(kRifle)->id, 3);
    EXPECT_EQ(manager->GetItem(-1), nullptr);
    EXPECT_EQ(manager->GetItem(4), nullptr);
    manager->ReleaseItem(17);  // absent ids are ignored
    // Four items are alive and the test is the sole holder of each, so each must count exactly one
    // use.
    CheckUses({}, {0, 1, 2, 3});
}

TEST_F(ItemRegistry, AClonesIsANewItemOfTheSamePhysicalThing)
{
    CItem* rifle = Make(kRifle);
    CItem* clip = Magazine(kRifleClip, 12);
    int previous = -1;
    ASSERT_TRUE(rifle->weapon.LoadAmmo(clip->id, previous));
    CItem* scope = Make(kScope);
    EXPECT_EQ(rifle->weapon.FitAddon(scope->id), -1);
    // The rifle has taken its own uses of the clip and the scope. Giving up the test's leaves one
    // holder for each, which the check of uses below relies on.
    manager->ReleaseItem(clip->id);
    manager->ReleaseItem(scope->id);

    CItem* clone = manager->CloneItem(rifle);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->id, rifle->id);
    EXPECT_EQ(clone->usage, 1);
    // The tag marks the physical thing and is shared with the original, while the id belongs to
    // the registry entry and differs. The magazine and the scope are cloned along and follow the
    // same rule.
    EXPECT_EQ(clone->tagId, rifle->tagId);
    EXPECT_NE(clone->weapon.ammoItemId, rifle->weapon.ammoItemId);
    EXPECT_NE(clone->weapon.visorAddonId, rifle->weapon.visorAddonId);
    EXPECT_EQ(clone->weapon.GetAmmoItem()->ammo.roundCount, 12);
    EXPECT_EQ(clone->weapon.GetAmmoItem()->tagId, clip->tagId);
    EXPECT_EQ(manager->GetTemplate(clone->weapon.visorAddonId), Template(kScope));
    EXPECT_EQ(clone->weapon.availableModes, rifle->weapon.availableModes);
    CheckUses({}, {rifle->id, clone->id});

    // Built directly, this item has no entry in the registry, so there is nothing to clone from
    // and null comes back.
    CItem unregistered(Template(kPistol));
    EXPECT_EQ(manager->CloneItem(&unregistered), nullptr);
    // One release is enough: the clone's magazine and scope go with it, or the check below would
    // find uses without a holder.
    manager->ReleaseItem(clone->id);
    CheckUses({}, {rifle->id});
}

TEST_F(ItemRegistry, ReleasingAReferenceNullsItOnlyWithTheLastUse)
{
    CItem* item = Make(kPistol);
    // Two uses now stand against one item, so the first release lowers the count and keeps the
    // pointer, and the second frees the item and nulls it.
    manager->AcquireItem(item->id);
    CItem* reference = item;
    manager->ReleaseItemRef(reference);
    EXPECT_EQ(reference, item);
    EXPECT_EQ(item->usage, 1);
    manager->ReleaseItemRef(reference);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(manager->GetItem(0), nullptr);
    manager->ReleaseItemRef(reference);  // null stays null
    // Acquiring an id that has been freed gives null and does not bring the item back.
    EXPECT_EQ(manager->AcquireItem(0), nullptr);
}

TEST_F(ItemRegistry, RenumberingTagsFollowsIdOrder)
{
    manager->RenumberTags();
    EXPECT_EQ(manager->GetLastTagId(), -1);
    CItem* items[] = {Make(kPistol), Make(kPistol), Make(kPistol), Make(kPistol)};
    // The clone gets id 4 and shares the tag of item 3. With 0 and 2 released, the ids 1, 3 and 4
    // become the tags 0, 1 and 2, so renumbering also ends the sharing.
    CItem* clone = manager->CloneItem(items[3]);
    manager->ReleaseItem(items[0]->id);
    manager->ReleaseItem(items[2]->id);
    manager->RenumberTags();
    EXPECT_EQ(items[1]->tagId, 0);
    EXPECT_EQ(items[3]->tagId, 1);
    EXPECT_EQ(clone->tagId, 2);
    EXPECT_EQ(manager->GetLastTagId(), 2);
    EXPECT_TRUE(manager->HasItemOfTemplate("Pistol"));
    // The template's whole name must match; a prefix is not enough.
    EXPECT_FALSE(manager->HasItemOfTemplate("Pisto"));
}

TEST_F(ItemRegistry, NamesShowRoundsAndCapacity)
{
    data->itemTemplate.list[kGrenade].nameText.SetWide(u"Grenade");
    data->itemTemplate.list[kRifle].nameText.SetWide(u"Rifle");
    data->itemTemplate.list[kRifleClip].nameText.SetWide(u"Clip");
    CItem* grenade = Make(kGrenade);
    grenade->ammo.roundCount = 1;
    tvk::CMLString text;
    ASSERT_NE(grenade->weapon.GetCurrentMode(), nullptr);
    EXPECT_TRUE(grenade->GetNameWithRounds(text).GetWide().Equals(u"Grenade 1/1"));
    // A mode that consumes nothing makes the count meaningless, so it disappears from the name.
    // The grenade already made sees the change through its template.
    data->itemTemplate.list[kGrenade].weapon->ListOfWeaponAmmo[0].ListOfWAM[0].consumption = 0;
    EXPECT_TRUE(grenade->GetNameWithRounds(text).GetWide().Equals(u"Grenade"));

    CItem* rifle = Make(kRifle);
    EXPECT_TRUE(rifle->GetNameWithRounds(text).GetWide().Equals(u"Rifle"));
    CItem* clip = Magazine(kRifleClip, 7);
    EXPECT_TRUE(clip->GetNameWithRounds(text).GetWide().Equals(u"Clip 7/30"));
    int previous = -1;
    rifle->weapon.LoadAmmo(clip->id, previous);
    // The loaded magazine's name and count follow the weapon's own, separated by a comma.
    EXPECT_TRUE(rifle->GetNameWithRounds(text).GetWide().Equals(u"Rifle, Clip 7/30"));
    rifle->weapon.composedName.SetWide(u"Marksman");
    EXPECT_TRUE(rifle->GetName().GetWide().Equals(u"Rifle"));  // no add-on: the template's name
    CItem* scope = Make(kScope);
    rifle->weapon.FitAddon(scope->id);
    EXPECT_TRUE(rifle->GetName().GetWide().Equals(u"Marksman"));
    CItem bare;
    EXPECT_EQ(bare.GetName().GetWide().GetLength(), 0u);
}

TEST_F(ItemRegistry, WeaponsWithAddonsAreInterchangeableOnlyByComposition)
{
    CItem* a = Make(kRifle);
    CItem* b = Make(kRifle);
    // A composition id counts only once an add-on is fitted, so the two bare rifles still match
    // although just one of them has it.
    a->weapon.composedId = 4;
    EXPECT_TRUE(a->IsInterchangeable(b));
    EXPECT_FALSE(a->IsInterchangeable(Make(kPistol)));
    EXPECT_FALSE(a->IsInterchangeable(nullptr));
    a->weapon.FitAddon(Make(kSilencer)->id);
    EXPECT_FALSE(a->IsInterchangeable(b));
    // With an add-on on either side the composition ids decide, and equal ids are enough even
    // though b itself carries none.
    b->weapon.composedId = 4;
    EXPECT_TRUE(a->IsInterchangeable(b));
    // Two ids of -1 do not count as the same composition, so the rifles differ; an item still
    // matches itself.
    a->weapon.composedId = b->weapon.composedId = -1;
    EXPECT_FALSE(a->IsInterchangeable(b));
    EXPECT_TRUE(a->IsInterchangeable(a));
}

TEST_F(ItemRegistry, AWeaponWeighsWithItsMagazineAndAddons)
{
    CItem* rifle = Make(kRifle);
    EXPECT_FLOAT_EQ(rifle->GetWeight(), 4.0f);
    int previous = -1;
    rifle->weapon.LoadAmmo(Magazine(kRifleDrum, 50)->id, previous);
    rifle->weapon.FitAddon(Make(kScope)->id);
    rifle->weapon.FitAddon(Make(kSilencer)->id);
    // Rifle 4, drum 1.5, scope 0.3 and silencer 0.4 make 6.2; the 50 rounds add no weight of their
    // own.
    EXPECT_FLOAT_EQ(rifle->GetWeight(), 4.0f + 1.5f + 0.3f + 0.4f);
    EXPECT_FLOAT_EQ(Make(kGrenade)->GetWeight(), 0.5f);  // its own magazine counts once
    EXPECT_FLOAT_EQ(CItem().GetWeight(), 0.0f);
}

TEST_F(ItemRegistry, RoundsStayWithinTheCapacity)
{
    CItem* clip = Magazine(kRifleClip, 20);
    // SetRounds refuses a count outside 0 to 30 and keeps the old one. RemoveRounds is more
    // lenient: taking 45 from 30 leaves 0.
    clip->ammo.SetRounds(31);
    EXPECT_EQ(clip->ammo.roundCount, 20);
    clip->ammo.SetRounds(-1);
    EXPECT_EQ(clip->ammo.roundCount, 20);
    clip->ammo.SetRounds(30);
    EXPECT_TRUE(clip->ammo.IsFull());
    clip->ammo.RemoveRounds(45);
    EXPECT_EQ(clip->ammo.roundCount, 0);
    clip->ammo.Refill();
    // TakeRounds hands over the whole count and leaves the magazine empty.
    EXPECT_EQ(clip->ammo.TakeRounds(), 30);
    EXPECT_EQ(clip->ammo.roundCount, 0);
}

TEST_F(ItemRegistry, SavedRegistriesLoadBackAndGiveUpMarkedUsesOnce)
{
    CItem* rifle = Make(kRifle);
    int previous = -1;
    rifle->weapon.LoadAmmo(Magazine(kRifleClip, 9)->id, previous);
    // Id 1 is the clip, which the rifle keeps alive, so the pistol made next gets id 2 and not 1.
    manager->ReleaseItem(1);
    CItem* dropped = Make(kPistol);
    manager->AcquireItem(dropped->id);  // a battle unit holds it besides the store
    // The mark makes the load give up one use: two are saved and one comes back. The mark is
    // cleared in doing so, which is why a second save and load takes nothing more.
    dropped->putAfterLoad = true;
    const std::string text = unittest::SaveRecord(*manager);
    ASSERT_FALSE(text.empty());

    manager = std::make_unique<CItemManager>();
    ASSERT_EQ(unittest::LoadRecord(*manager, text), 0);
    ASSERT_EQ(manager->Size(), 3);
    const CItem* loaded = manager->GetItem(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTemplate(), Template(kRifle));
    EXPECT_EQ(loaded->weapon.GetAmmoItem()->ammo.roundCount, 9);
    // A loaded weapon must find its current mode again from its magazine and template.
    EXPECT_NE(loaded->weapon.GetCurrentMode(), nullptr);
    const CItem* pistol = manager->GetItem(2);
    EXPECT_EQ(pistol->usage, 1);
    EXPECT_FALSE(pistol->putAfterLoad);
    CheckUses({}, {0, 2});
    // Saved again and loaded, the item keeps its last use.
    const std::string again = unittest::SaveRecord(*manager);
    manager = std::make_unique<CItemManager>();
    ASSERT_EQ(unittest::LoadRecord(*manager, again), 0);
    EXPECT_EQ(manager->GetItem(2)->usage, 1);
}

// A battle's predictions hold copies of the items (marked in the save);
// after a free id below them, a load frees the copies and the rebuild makes
// them again: they take the ids the saved ones had, not the lower hole, so
// the next item made gets the id it gets in the game that was saved.
TEST_F(ItemRegistry, CopiesMadeAgainAfterALoadTakeTheIdsOfTheSavedOnes)
{
    CItem* items[] = {Make(kPistol), Make(kPistol), Make(kRifle), Make(kRifle)};
    for (CItem* copy : {items[2], items[3]}) copy->putAfterLoad = true;
    // The ids are 0 to 3 and the copies have 2 and 3. Freeing 1 puts a hole below them that a
    // plain search for the lowest free id would choose first.
    manager->ReleaseItem(items[1]->id);  // a hole below the copies
    const std::string text = unittest::SaveRecord(*manager);
    // The game saved goes on: the next item fills the hole.
    const int nextInTheSavedGame = Make(kPistol)->id;
    EXPECT_EQ(nextInTheSavedGame, 1);

    manager = std::make_unique<CItemManager>();
    ASSERT_EQ(unittest::LoadRecord(*manager, text), 0);
    // A copy has a single use, so giving it up at the load frees the item and leaves its id to be
    // taken again.
    EXPECT_EQ(manager->GetItem(2), nullptr) << "the copies' uses were given up";
    EXPECT_EQ(manager->CloneItem(manager->GetItem(0))->id, 2) << "the first copy made again";
    CItem* second = manager->CloneItem(manager->GetItem(0));
    EXPECT_EQ(second->id, 3) << "the second";
    // A rebuild that makes its copies once more takes the same ids again.
    manager->ReleaseItem(second->id);
    EXPECT_EQ(manager->CloneItem(manager->GetItem(0))->id, 3) << "made once more";
    // From here the saved ids no longer take precedence, and the lowest hole, 1, comes first
    // again.
    manager->ForgetSavedCopyIds();
    EXPECT_EQ(Make(kPistol)->id, nextInTheSavedGame) << "the next item, as in the game saved";
}

// A copy of a loaded weapon holds a copy of its magazine: marked with it,
// it goes with the weapon at the load, and its id is taken again too.
TEST_F(ItemRegistry, ACopysMagazineGoesWithItAndComesBackAtItsId)
{
    CItem* rifle = Make(kRifle);
    int previous = -1;
    rifle->weapon.LoadAmmo(Magazine(kRifleClip, 9)->id, previous);
    CItem* copy = manager->CloneItem(rifle);
    ASSERT_NE(copy, nullptr);
    const int rifleId = rifle->id, copyId = copy->id, magazineId = copy->weapon.ammoItemId;
    ASSERT_NE(magazineId, -1);
    // This call reaches the magazine too. Setting the flag on the weapon alone would leave the
    // magazine unmarked.
    copy->MarkPutAfterLoad();
    EXPECT_TRUE(manager->GetItem(magazineId)->putAfterLoad) << "the copy's magazine is marked with it";
    const std::string text = unittest::SaveRecord(*manager);

    manager = std::make_unique<CItemManager>();
    ASSERT_EQ(unittest::LoadRecord(*manager, text), 0);
    EXPECT_EQ(manager->GetItem(copyId), nullptr);
    EXPECT_EQ(manager->GetItem(magazineId), nullptr);
    EXPECT_NE(manager->GetItem(rifleId), nullptr) << "the weapon itself stays";
    const CItem* again = manager->CloneItem(manager->GetItem(rifleId));
    ASSERT_NE(again, nullptr);
    // Both lists are sorted because only the pair of ids matters, not which of the two the weapon
    // receives and which its magazine.
    std::vector<int> ids = {again->id, again->weapon.ammoItemId};
    std::sort(ids.begin(), ids.end());
    std::vector<int> saved = {copyId, magazineId};
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(ids, saved) << "the copy made again stands where the saved one stood";
}

// A prediction's copies (a loaded weapon with its magazine) stand apart:
// the registry, its save and the ids of the items made after them are what
// they are without the copies, and a copy is found and released by its id.
TEST_F(ItemRegistry, APredictionsCopiesStandApartFromTheRegistrysIds)
{
    CItem* rifle = Make(kRifle);
    int previous = -1;
    rifle->weapon.LoadAmmo(Magazine(kRifleClip, 9)->id, previous);
    manager->ReleaseItem(1);
    Make(kPistol);
    // The pistol had id 2, so the registry keeps three places with the last one empty. The save
    // taken now is the yardstick for the one made with copies alive.
    manager->ReleaseItem(2);  // a hole the next item fills
    const std::string without = unittest::SaveRecord(*manager);

    CItem* copy = nullptr;
    {
        // Cloning gives ids from the separate range only while this object lives, hence the inner
        // block. The copies themselves outlive it and are still found and released by id.
        const CItemManager::CPredictionCopies copies(manager.get());
        copy = manager->CloneItem(rifle);
    }
    ASSERT_NE(copy, nullptr);
    for (const int id : {copy->id, copy->weapon.ammoItemId}) {
        EXPECT_GE(id, CItemManager::kFirstCopyId);
        EXPECT_NE(manager->GetItem(id), nullptr);
    }
    EXPECT_EQ(copy->weapon.GetAmmoItem()->ammo.roundCount, 9);
    EXPECT_EQ(manager->CopyCount(), 2);
    EXPECT_EQ(manager->Size(), 3);
    EXPECT_EQ(unittest::SaveRecord(*manager), without) << "the copies are no part of the save";
    // The ids are read now because the copy and its magazine are gone after the release.
    const int copyId = copy->id, magazineId = copy->weapon.ammoItemId;
    EXPECT_EQ(Make(kPistol)->id, 2) << "the next item takes the hole, as without the copies";
    manager->ReleaseItem(copyId);
    EXPECT_EQ(manager->GetItem(copyId), nullptr);
    EXPECT_EQ(manager->GetItem(magazineId), nullptr) << "the copy's magazine goes with it";
    EXPECT_EQ(manager->CopyCount(), 0);
}

TEST_F(ItemRegistry, LoadedRegistriesAreMendedWhereASaveDisagrees)
{
    CItem* rifle = Make(kRifle);
    Make(kPistol);
    CItem* clip = Magazine(kRifleClip, 9);
    int previous = -1;
    rifle->weapon.LoadAmmo(clip->id, previous);
    manager->ReleaseItem(clip->id);
    std::string text = unittest::SaveRecord(*manager);
    // Replaces the first match only. The assertion inside leaves just this lambda, and its message
    // names the text that was not found.
    auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("id INT 1", "id INT 7");                  // the pistol's id
    replace("tagId INT 2", "tagId INT 40");           // the clip's tag
    replace("ammoItemId INT 2", "ammoItemId INT 1");  // the rifle's magazine: the pistol
    replace("freeOffset INT 3", "freeOffset INT 9");
    manager = std::make_unique<CItemManager>();
    ASSERT_EQ(unittest::LoadRecord(*manager, text), 0);
    // The place in the registry wins over the saved id, so the altered 7 becomes 1 again.
    EXPECT_EQ(manager->GetItem(1)->id, 1);
    // The last tag follows the highest tag among the loaded items, here the altered 40, so new
    // tags do not repeat it.
    EXPECT_EQ(manager->GetLastTagId(), 40);
    // The free offset is worked out afresh: places 0 to 2 are taken, so it is 3 whatever the save
    // says.
    EXPECT_EQ(manager->GetFreeOffset(), 3);
    const CItem* loadedRifle = manager->GetItem(0);
    // A pistol is no magazine for the rifle, so the link is cut; without ammunition there is no
    // current mode, and CheckFire answers with a reason instead of 0.
    EXPECT_EQ(loadedRifle->weapon.ammoItemId, -1);
    EXPECT_EQ(loadedRifle->weapon.GetCurrentMode(), nullptr);
    EXPECT_EQ(CItem::CheckFire(loadedRifle, -1, -1, nullptr), 1);
}

TEST_F(ItemRegistry, LoadedAddonCyclesAreBroken)
{
    // Rifle 0, scope 1, silencer 2; the save makes them hold each other in a
    // ring (0 -> 1 -> 2 -> 0) and in a pair (1 <-> 2).
    const struct {
        const char* name;
        int holds[3];  // the visor add-on of item 0, 1, 2
    } cases[] = {{"ring", {1, 2, 0}}, {"pair", {-1, 2, 1}}, {"self", {0, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<CItemManager>();
        Make(kRifle), Make(kScope), Make(kSilencer);
        std::string text = unittest::SaveRecord(*manager);
        size_t at = 0;
        for (const int held : c.holds) {
            // The search runs on from the previous match, so the three replacements fall on items
            // 0, 1 and 2 in turn. A held id of -1 replaces the text by itself, and the step past
            // it still moves on to the next item.
            at = text.find("visorAddonId INT -1", at);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, 19, "visorAddonId INT " + std::to_string(held));
            ++at;
        }
        manager = std::make_unique<CItemManager>();
        ASSERT_EQ(unittest::LoadRecord(*manager, text), 0);
        for (int first = 0; first < 3; ++first) {
            // Following the held add-ons from any item ends within three steps.
            int steps = 0;
            // The bound keeps the loop finite if a cycle is left: a chain through the three items
            // ends after 3 steps, while a cycle reaches 4 and fails the check.
            for (const CItem* item = manager->GetItem(first); item && steps <= 3; ++steps)
                item = manager->GetItem(item->weapon.visorAddonId);
            EXPECT_LE(steps, 3) << first;
            // Weighing and cloning both follow the held add-ons, so with a ring still in place
            // neither would come to an end.
            EXPECT_LT(manager->GetItem(first)->GetWeight(), 100.0f);
            CItem* clone = manager->CloneItem(first);
            ASSERT_NE(clone, nullptr);
            manager->ReleaseItem(clone->id);
        }
    }
}

TEST_F(ItemRegistry, SavedUseCountsOutsideAnyHolderCountAreClamped)
{
    Make(kPistol);
    std::string text = unittest::SaveRecord(*manager);
    const size_t at = text.find("usage INT 1");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, "usage INT -2147483648");
    manager = std::make_unique<CItemManager>();
    ASSERT_EQ(unittest::LoadRecord(*manager, text), 0);
    ASSERT_NE(manager->GetItem(0), nullptr);
    // The negative count is raised to 0 and the item is kept, so one release is still enough to
    // free it.
    EXPECT_EQ(manager->GetItem(0)->usage, 0);
    manager->ReleaseItem(0);  // the last use: no step below the lowest int
    EXPECT_EQ(manager->GetItem(0), nullptr);
}

TEST_F(ItemRegistry, SavedRoundCountsOutsideTheCapacityAreClamped)
{
    const struct {
        const char* saved;
        // The clip holds 30, so counts below zero load as 0 and counts above 30 as 30, the
        // extremes of int included.
        int loaded;
    } cases[] = {{"-2147483648", 0}, {"-1", 0}, {"31", 30}, {"2147483647", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        manager = std::make_unique<CItemManager>();
        CItem* rifle = Make(kRifle);
        int returned = -1;
        rifle->weapon.LoadAmmo(Magazine(kRifleClip, 7)->id, returned);
        // The rifle keeps the clip at id 1, where it is found again after the load.
        manager->ReleaseItem(1);
        std::string text = unittest::SaveRecord(*manager);
        const size_t at = text.find("roundCount INT 7");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 16, std::string("roundCount INT ") + c.saved);
        manager = std::make_unique<CItemManager>();
        ASSERT_EQ(unittest::LoadRecord(*manager, text), 0);
        CItem* loaded = manager->GetItem(1);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->ammo.roundCount, c.loaded);
        // Topping the loaded magazine up from another moves rounds within the capacities.
        CItem* spare = Magazine(kRifleClip, 5);
        EXPECT_TRUE(CItem::ReloadWeapon(manager->GetItem(0), spare, returned));
        // An empty magazine takes the 5 spare rounds and leaves none; a full one stays at 30 and
        // the spare keeps its 5. The reload succeeds either way, and the sum checked next shows
        // that no round is lost or made.
        EXPECT_EQ(loaded->ammo.roundCount, std::min(c.loaded + 5, 30));
        EXPECT_EQ(spare->ammo.roundCount + loaded->ammo.roundCount, c.loaded + 5);
    }
}

}  // namespace
