// Items lying on the battle map: slots per field, their uses, copies for
// planning, blasts and markers.
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "TactGameLib/tests/units/ItemHolders.h"
#include "TactGameLib/units/GroundMng.h"

namespace battletest {
namespace {

// Drops rifle clips on the ground of a test battle and checks that the ground's slots and the item
// registry stay in step. A slot holds one use of its item, RemoveItem passes that use on to the
// caller, and an item whose last use goes leaves the registry. TearDown compares uses with
// holders, so a test that takes an item off the ground must release it or put it back. The blast
// tests go through the manager, the save tests through text records.
class GroundItems : public Battle {
protected:
    // A new rifle clip lying on `field` of the battle's ground (the test's
    // own use released).
    int Drop(const SFieldId& field)
    {
        // Creator and slot each have a use after AddItem, so giving the creator's back leaves one.
        // Should AddItem fail, that release ends the item, hence the id is read first.
        CItem* clip = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        const int id = clip->id;
        EXPECT_TRUE(BattleGround().AddItem(field, id));
        items->ReleaseItemRef(clip);
        return id;
    }
    Ground& BattleGround() { return TactGame::GetGroundMng()->GetGround(); }
    jrx::SVec3 Centre(const SFieldId& field) const { return TactGame::GetFieldMng()->GetFieldPositionById(field); }
    void TearDown() override
    {
        ExpectOneHolderPerUse({}, {&BattleGround()});
        Battle::TearDown();
    }
};

TEST_F(GroundItems, SlotsHoldEachItemOnceAndGoWhenEmptied)
{
    const int first = Drop({2, 2, 0});
    EXPECT_FALSE(BattleGround().AddItem({2, 2, 0}, first)) << "already there";
    EXPECT_FALSE(BattleGround().AddItem({2, 2, 0}, 999)) << "no such item";
    const int second = Drop({3, 2, 0});
    ASSERT_EQ(BattleGround().GetSlotCount(), 2);
    EXPECT_EQ(BattleGround().GetSlot({2, 2, 0})->items, std::vector<int>{first});
    EXPECT_EQ(items->GetItem(first)->usage, 1) << "the slot's use only";

    EXPECT_EQ(BattleGround().RemoveItem(first), first);
    // For a field without a slot the lookup still sets index, here to 1, since only the slot at
    // (3, 2, 0) is left. That slot has moved down to position 0, so positions don't outlast a
    // removal.
    int index = -1;
    EXPECT_EQ(BattleGround().GetSlot({2, 2, 0}, index), nullptr) << "emptied slots go";
    EXPECT_EQ(index, 1) << "the slot count";
    EXPECT_EQ(BattleGround().FindSlotWithTag(items->GetItem(second)->tagId), BattleGround().GetSlotAt(0));
    EXPECT_EQ(BattleGround().RemoveItem(first), -1);
    ReleaseGameItem(first);
    EXPECT_EQ(items->GetItem(first), nullptr) << "the removed use passed to the caller";
}

TEST_F(GroundItems, BlastsDestroyItemsWhereTheDamageReachesAHundred)
{
    // Damage 200, radius 300 from the centre of field (0, 0): destroyed up
    // to a squared distance of 45,000.
    struct SCase {
        SFieldId field;
        float squared;
        bool destroyed;
    };
    // The limit fits a damage that falls with the squared distance: 200 * (1 - 42,500 / 90,000) is
    // about 106 and destroys, while at 50,000 about 89 is left.
    const SCase cases[] = {{{4, 0, 0}, 40000.0f, true},
                           {{4, 1, 0}, 42500.0f, true},
                           {{4, 2, 0}, 50000.0f, false},
                           {{6, 0, 0}, 90000.0f, false}};
    std::vector<int> ids;
    for (const SCase& c : cases) ids.push_back(Drop(c.field));
    for (const SCase& c : cases) {
        const jrx::SVec3 d = Centre(c.field) - Centre({0, 0, 0});
        ASSERT_FLOAT_EQ(d.x * d.x + d.y * d.y, c.squared);
    }
    TactGame::GetGroundMng()->ExplosionAt(Centre({0, 0, 0}), 300.0f, 200.0f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(items->GetItem(ids[i]) == nullptr, cases[i].destroyed) << cases[i].squared;
    EXPECT_EQ(BattleGround().GetSlotCount(), 2) << "the destroyed items' slots went";

    TactGame::GetGroundMng()->ExplosionAt(Centre({0, 0, 0}), 0.0f, 1000.0f);
    TactGame::GetGroundMng()->ExplosionAt(Centre({0, 0, 0}), 1000.0f, 0.0f);
    EXPECT_EQ(BattleGround().GetSlotCount(), 2) << "no radius or no damage: nothing";
}

TEST_F(GroundItems, AWallBetweenTheBlastAndTheItemsSavesThem)
{
    maptest::CollisionWorld world;
    const jrx::SVec3 centre = Centre({0, 0, 0});
    // The corners are given maximum first. The wall spans x from 40 to 60 past the centre, in
    // front of the item 100 away along x; the other item lies 100 away along y, so only the wall
    // tells them apart.
    world.boxes.push_back({{centre.x + 60.0f, 500.0f, 500.0f}, {centre.x + 40.0f, -500.0f, -500.0f}});
    TactGame::GetGroundMng()->blastScene = &world;
    const int behind = Drop({2, 0, 0});
    const int open = Drop({0, 2, 0});
    TactGame::GetGroundMng()->ExplosionAt(centre, 300.0f, 200.0f);
    EXPECT_NE(items->GetItem(behind), nullptr) << "behind the wall";
    EXPECT_EQ(items->GetItem(open), nullptr);
    // The manager outlives the local world, so the pointer must go before the test returns. The
    // checks above are EXPECT, not ASSERT, so a failed one still gets here.
    TactGame::GetGroundMng()->blastScene = nullptr;
}

TEST_F(GroundItems, AConeSparesItemsOutsideHalfItsAngle)
{
    // The item lies on the x axis from the origin; the cone's axis is turned
    // away from it by the given degrees.
    for (const float off : {29.0f, 31.0f}) {
        const int id = Drop({4, 0, 0});
        const jrx::SVec3 origin = Centre({0, 0, 0});
        const float radians = off * 3.14159265f / 180.0f;
        // The target lies 100 away and the item 200, so the target gives the cone its direction
        // without limiting its reach. A full angle of 60 puts the edge at 30 degrees.
        const jrx::SVec3 target = origin + jrx::SVec3{std::cos(radians) * 100.0f, std::sin(radians) * 100.0f, 0.0f};
        TactGame::GetGroundMng()->ConeBlastAt(origin, target, 400.0f, 60.0f, 1000.0f);
        EXPECT_EQ(items->GetItem(id) == nullptr, off < 30.0f) << off;
        // The spared item's use comes back from RemoveItem and must be released, or TearDown finds
        // a use without a holder.
        if (items->GetItem(id)) ReleaseGameItem(BattleGround().RemoveItem(id));
    }
}

TEST_F(GroundItems, CopiesHoldClonesAndReleaseThemWhenTheyGo)
{
    const int kept = Drop({1, 1, 0});
    Drop({5, 5, 0});
    const int live = LiveItems();
    {
        Ground copy(BattleGround());
        EXPECT_FALSE(copy.IsDrawable());
        ASSERT_EQ(copy.GetSlotCount(), 2);
        const int clone = copy.GetSlot({1, 1, 0})->items[0];
        EXPECT_NE(clone, kept);
        EXPECT_EQ(items->GetItem(clone)->tagId, items->GetItem(kept)->tagId);
        // Clones have ids of their own, so the tag is what links a clone to its original.
        EXPECT_EQ(copy.RemoveItemByTag(items->GetItem(kept)->tagId), clone);
        ReleaseGameItem(clone);
        EXPECT_EQ(BattleGround().GetSlot({1, 1, 0})->items, std::vector<int>{kept}) << "the battle's ground untouched";

        Ground reach;
        const std::vector<SFieldId> fields = {{5, 5, 0}, {1, 1, 0}, {7, 7, 0}};
        reach.CopyForFields(BattleGround(), fields);
        ASSERT_EQ(reach.GetSlotCount(), 2);
        EXPECT_EQ(reach.GetSlotAt(0)->fieldId, (SFieldId{5, 5, 0})) << "in the list's order";
        ExpectOneHolderPerUse({}, {&BattleGround(), &copy, &reach});
        // Assignment has to give back the one clone that copy still holds and make new ones of
        // reach's two; a clone left over would show in the count after the block.
        copy = reach;
        EXPECT_EQ(copy.GetSlotCount(), 2);
    }
    EXPECT_EQ(LiveItems(), live) << "every clone released";
}

TEST_F(GroundItems, AMarkedItemGetsNoArrowWithoutAModelAndRemovalUnmarksIt)
{
    const int id = Drop({2, 2, 0});
    items->GetItem(id)->marked = true;
    BattleGround().UpdateMark(id);
    EXPECT_EQ(BattleGround().GetItemMarker(id), nullptr) << "no model yet, no arrow";
    EXPECT_EQ(BattleGround().RemoveItem(id), id);
    EXPECT_FALSE(items->GetItem(id)->marked);
    ReleaseGameItem(id);
}

TEST_F(GroundItems, ALoadedGroundDropsEntriesThatNameNothing)
{
    const int id = Drop({2, 2, 0});
    Ground& ground = BattleGround();
    // These entries go straight into the slots, past AddItem's checks. The clip ends up with three
    // entries and three uses, of which the check must keep one each; 4242 has no item and so no
    // use to give back.
    ground.GetOrCreateSlot({2, 2, 0}).items.push_back(4242);  // no such item
    ground.GetOrCreateSlot({30, 30, 0}).items.push_back(id);  // no such cell
    items->AcquireItem(id);                                   // the saved use of that entry
    ground.GetOrCreateSlot({3, 3, 0}).items.push_back(id);    // held twice
    items->AcquireItem(id);
    ground.CheckLoadedItems();
    ASSERT_EQ(ground.GetSlotCount(), 1);
    EXPECT_EQ(ground.GetSlotAt(0)->items, std::vector<int>{id});
    EXPECT_EQ(items->GetItem(id)->usage, 1);
}

TEST_F(GroundItems, ALoadReplacesTheSlotsGivingBackEachUseOnce)
{
    const int first = Drop({2, 2, 0}), second = Drop({3, 2, 0});
    GroundMng& manager = *TactGame::GetGroundMng();
    const std::string text = recordtest::SaveText(manager);
    EXPECT_LT(text.find("drawable BOOL TRUE"), text.find("slots PARRAY 2")) << text;
    // The registry's own record brings back the uses the saved slots hold.
    items->AcquireItem(first);
    items->AcquireItem(second);
    // Each item has two uses at this point. The load gives back the old slot's, and the new slot
    // takes over the other without acquiring one, which leaves 1.
    ASSERT_EQ(recordtest::LoadText(manager, text), 0);
    ASSERT_EQ(BattleGround().GetSlotCount(), 2);
    EXPECT_EQ(BattleGround().GetSlot({3, 2, 0})->items, std::vector<int>{second});
    EXPECT_EQ(items->GetItem(first)->usage, 1);
    EXPECT_EQ(items->GetItem(second)->usage, 1);
    EXPECT_EQ(recordtest::SaveText(manager), text);
}

TEST_F(GroundItems, AnItemOrFieldNamingNothingKeepsItsIndexWithoutAModel)
{
    const int kept = Drop({2, 2, 0});
    std::string text = recordtest::SaveText(*TactGame::GetGroundMng());
    // The load gives back the old slot's use, and without this second one the clip would be
    // destroyed, as the changed text no longer names it.
    items->AcquireItem(kept);
    const size_t at = text.find(std::to_string(kept), text.find("items ARRAY"));
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::to_string(kept).size(), "4242");
    ASSERT_EQ(recordtest::LoadText(*TactGame::GetGroundMng(), text), 0);
    ASSERT_EQ(BattleGround().GetSlotCount(), 1);
    // Loading alone keeps the unknown id; CheckLoadedItems, not called here, is what drops such
    // entries.
    EXPECT_EQ(BattleGround().GetSlotAt(0)->items, std::vector<int>{4242});
    EXPECT_EQ(BattleGround().GetItemModel(4242), nullptr);
    // Puts the clip back so that its remaining use has a holder, and removes 4242, which TearDown
    // would report as a held item that does not exist.
    BattleGround().GetSlotAt(0)->items = {kept};
}

TEST_F(GroundItems, AManagerLoadedWithoutAGroundKeepsNone)
{
    GroundMng manager;
    ASSERT_EQ(recordtest::LoadText(manager, "GroundMng RECORD\n  PTR 0\nEND_OF_GroundMng\n"), 0);
    EXPECT_FALSE(manager.HasGround());
    // GetGround still gives an empty ground to read, yet makes none for the manager: the save
    // below writes the null pointer again.
    EXPECT_EQ(manager.GetGround().GetSlotCount(), 0);
    manager.ExplosionAt({0.0f, 0.0f, 0.0f}, 500.0f, 500.0f);
    EXPECT_NE(recordtest::SaveText(manager).find("PTR 0"), std::string::npos);
    Ground loose(true);
    EXPECT_EQ(recordtest::LoadText(loose, "garbage", 1), 0) << "without the save's objFlags nothing is read";
    EXPECT_TRUE(loose.IsDrawable());
    EXPECT_EQ(recordtest::LoadText(loose,
                                   "Ground RECORD\n  drawable BOOL FALSE\n  slots PARRAY 1\n    PTR 0\n"
                                   "  END_OF_slots\nEND_OF_Ground\n"),
              0);
    EXPECT_FALSE(loose.IsDrawable());
    EXPECT_EQ(loose.GetSlotCount(), 0) << "an empty slot entry is dropped";
}

}  // namespace
}  // namespace battletest
