// The base store: stacking, rounds, taking, reloading, squads' equipment,
// captives, story evidence and trigger rewards.
#include <limits>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/tests/store/StoreFixture.h"

#include "VyxLib/random/StratRandom.h"
#include "VyxLib/tests/items/ItemFixture.h"

namespace strat_test {
namespace {

using namespace itemtest;

// The fixture sets the clip's capacity to 20, so 45 rounds are kept as two full clips and a
// partial one of 5. The numbers below follow from splitting the remaining total again after each
// take.
TEST_F(StoreTest, AmmunitionIsKeptAsFullClipsAndOnePartialClip)
{
    LinkAndListen();
    Stock().AddAmmoRounds(Template(kRifleClip), 45, false);
    EXPECT_EQ(AmmoCount(kRifleClip, true), 2);
    EXPECT_EQ(AmmoCount(kRifleClip, false), 1);
    EXPECT_EQ(PartialRounds(kRifleClip), 5);
    // One clip of 10 rounds leaves 35 of 45: one full clip of 20 and 15 in the partial one. The
    // store breaks up a full clip when the partial one alone can't serve.
    CItem* ten = Stock().TakeAmmo(kRifleClip, false, 1, 10);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->ammo.roundCount, 10);
    EXPECT_EQ(AmmoCount(kRifleClip, true), 1);
    EXPECT_EQ(PartialRounds(kRifleClip), 15);
    // A single clip may be asked to hold more than the capacity of 20; here it takes all 35 rounds
    // left.
    CItem* rest = Stock().TakeAmmo(kRifleClip, false, 1, 35);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->ammo.roundCount, 35);
    EXPECT_EQ(AmmoCount(kRifleClip, true), 0) << "the full-clip entry stays with count 0";
    EXPECT_EQ(AmmoCount(kRifleClip, false), -1) << "the partial entry goes";
    EXPECT_EQ(Stock().TakeAmmo(kRifleClip, false, 1, -1), nullptr) << "nothing left";
    // What TakeAmmo returns is a use that the caller owns. Both are given back before CheckUses,
    // which is told of no uses but those of the store's entries.
    items->ReleaseItemRef(ten);
    items->ReleaseItemRef(rest);
    CheckUses({}, StoreHeld());
}

TEST_F(StoreTest, RoundsOfHugeSavedCountsAreHeldToTheIntRange)
{
    LinkAndListen();
    Stock().AddAmmoRounds(Template(kRifleClip), 45, false);
    const int full = Stock().FindAmmoEntry(Template(kRifleClip), true, true);
    ASSERT_GE(full, 0);
    // 2000000000 clips of 20 make 40000000000 rounds, far above the int maximum of 2147483647.
    // CountRounds has to stop at the maximum instead of wrapping to a negative number.
    Stock().storeItems[static_cast<size_t>(full)].count = 2000000000;  // as a save may hold it
    EXPECT_EQ(Rounds(kRifleClip), std::numeric_limits<int>::max());
    // Adding to a store already at the limit is the second way to overflow; a wrapped sum would
    // leave a count of 0 or less.
    Stock().AddAmmoRounds(Template(kRifleClip), 1000, false);
    EXPECT_EQ(Rounds(kRifleClip), std::numeric_limits<int>::max());
    EXPECT_GT(AmmoCount(kRifleClip, true), 0);
    CItem* clip = Make(kRifleClip);
    clip->ammo.roundCount = 20;
    // Here the number of clips itself would pass the int range: about 2000000000 are asked for on
    // top of a count that is already huge.
    Stock().AddAmmo(clip, 2000000000);
    EXPECT_EQ(Rounds(kRifleClip), std::numeric_limits<int>::max());
    items->ReleaseItemRef(clip);
}

TEST_F(StoreTest, TakingAmmunitionFollowsTheClipRules)
{
    LinkAndListen();
    // Each case starts from 25 rounds, one full clip of 20 and 5 over. A size of -1 asks for the
    // template's capacity, so {1, -1} takes 20 and leaves 5. {1, 30} gets the 25 there are, while
    // two clips are refused unless the store covers both, and zero clips are refused outright.
    const struct {
        int clips;
        int size;
        int taken;  // -1 for a refusal
        int left;
    } cases[] = {
        {2, 10, -1, 25},                  // several clips only of the capacity
        {2, -1, -1, 25},                  // 40 rounds asked, 25 there
        {1, -1, 20, 5},  {1, 30, 25, 0},  // one clip takes what there is
        {0, -1, -1, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clips * 100 + c.size);
        // Without this the rounds left by one case would add to the 25 of the next.
        Stock().Clear();
        Stock().AddAmmoRounds(Template(kRifleClip), 25, false);
        CItem* item = Stock().TakeAmmo(kRifleClip, false, c.clips, c.size);
        // A refusal returns null, which the table writes as -1; the store must then still hold its
        // 25 rounds.
        EXPECT_EQ(item ? item->ammo.roundCount : -1, c.taken);
        EXPECT_EQ(Rounds(kRifleClip), c.left);
        if (item) items->ReleaseItemRef(item);
    }
}

TEST_F(StoreTest, WeaponsStackUnlessComposedAndGiveTheirClipToTheAmmunition)
{
    LinkAndListen();
    CItem* rifle = Make(kRifle);
    CItem* clip = Make(kRifleClip);
    clip->ammo.roundCount = 12;
    int previous = -1;
    ASSERT_TRUE(rifle->weapon.LoadAmmo(clip->id, previous));
    // The rifle keeps its own use of the clip, so the test can give up the one it got from Make.
    items->ReleaseItemRef(clip);
    // Storing the rifle unloads it: its 12 rounds become the partial clip entry and its ammoItemId
    // goes back to -1. Being empty is what lets the next rifle share its entry.
    Stock().AddItemById(rifle->id, 1);
    EXPECT_EQ(Rounds(kRifleClip), 12);
    EXPECT_EQ(rifle->weapon.ammoItemId, -1);
    Stock().AddItemsOfTemplate(Template(kRifle), 1);
    EXPECT_EQ(Stored(kRifle), 2) << "identical weapons share an entry";
    items->ReleaseItemRef(rifle);
    CItem* composed = Make(kRifle);
    CItem* scope = Make(kScope);
    // -1 says that no other add-on was displaced. From here on the rifle is a composed one and may
    // not be merged with the plain ones.
    EXPECT_EQ(composed->weapon.FitAddon(scope->id), -1);
    items->ReleaseItemRef(scope);
    Stock().PutBack(composed->id, 1);
    EXPECT_EQ(Stock().Size(), 3) << "the partial clip, the rifles and the composed rifle apart";
    EXPECT_EQ(Stored(kRifle), 2);
    // The composed rifle was added last, so it is the back entry. DropEmptyComposed removes it at
    // count 0 and leaves the two others.
    Stock().storeItems.back().count = 0;
    Stock().DropEmptyComposed();
    EXPECT_EQ(Stock().Size(), 2);
    CheckUses({}, StoreHeld());
}

TEST_F(StoreTest, ReloadingPicksTheAmmunitionTheStoreCanCover)
{
    LinkAndListen();
    // A clip holds 20 rounds and a drum 50. {30, 100, 1}: 30 covers a clip, so the clip wins
    // although the drum would hold more. {10, 100, 1}: 10 doesn't, 100 covers the drum. {10, 5,
    // 1}: neither is covered, so the 10 rounds go in. {30, 60, 2}: 40 and 100 would be needed, and
    // a partial load is not allowed for several clips.
    const struct {
        int clipRounds;
        int drumRounds;
        int clips;
        int loaded;  // template, -1 for none
        int rounds;
    } cases[] = {
        {30, 100, 1, kRifleClip, 20},                              // the first that covers the clips
        {10, 100, 1, kRifleDrum, 50}, {10, 5, 1, kRifleClip, 10},  // else the most rounds
        {10, 100, 2, kRifleDrum, 50}, {0, 0, 1, -1, 0},
        {30, 60, 2, -1, 0},  // two clips' worth missing: nothing loads
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipRounds * 1000 + c.drumRounds);
        Stock().Clear();
        Stock().AddAmmoRounds(Template(kRifleClip), c.clipRounds, false);
        Stock().AddAmmoRounds(Template(kRifleDrum), c.drumRounds, false);
        CItem* rifle = Make(kRifle);
        Stock().ReloadWeapon(rifle, c.clips, true);
        const CItem* magazine = rifle->weapon.GetAmmoItem();
        EXPECT_EQ(magazine ? magazine->GetTemplateIndex() : -1, c.loaded);
        EXPECT_EQ(magazine ? magazine->ammo.roundCount : 0, c.rounds);
        // The rifle carries one magazine, but the store gives up `clips` of them: {10, 100, 2}
        // loads 50 and leaves 10, and 10 + 2 * 50 is the 110 it started with.
        EXPECT_EQ(Rounds(kRifleClip) + Rounds(kRifleDrum) + c.clips * c.rounds, c.clipRounds + c.drumRounds)
            << "the store loses the clips' worth";
        items->ReleaseItemRef(rifle);
    }
}

// Follows the same equipment out of the store and back. The two members carry a pistol, a full
// clip and a silencer each, made outside the store, and ReserveSquad charges the store for them.
TEST_F(StoreTest, ASquadReservedAndTakenBackLeavesTheCountsAsTheyWere)
{
    AddCharacter("Ada");
    LinkAndListen();
    Stock().AddItemsOfTemplate(Template(kPistol), 2);
    Stock().AddAmmoRounds(Template(kPistolClip), 25, false);
    // A count of 0 means that the store can't cover the silencers the members carry, so
    // ReserveSquad takes them out of the bags.
    Stock().AddItemsOfTemplate(Template(kSilencer), 0);
    CUnitSquad* squad = barracks->CreateNewSquad(tvk::CMLString());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(squad->AddUnit(People().AddNewCharacter("Ada")->vyxUnitId));
    for (int m = 0; m < 2; ++m) {
        CUnitSquadUnit& member = *squad->GetSquadUnit(m);
        member.SetArmourId(kCombatArmour);
        CItem* pistol = Make(kPistol);
        CItem* clip = Make(kPistolClip);
        clip->ammo.Refill();
        int displaced = -1;
        EXPECT_TRUE(pistol->weapon.LoadAmmo(clip->id, displaced));
        EXPECT_TRUE(member.GetInventory()->PlaceItemByName(pistol->id, 0, 0, "MainHand", displaced));
        CItem* silencer = Make(kSilencer);  // the store has none left: it is taken away
        EXPECT_TRUE(member.GetInventory()->PlaceItemByName(silencer->id, 0, 0, "Bag", displaced));
        // The inventory and the pistol hold their own uses by now, so the test gives up all three
        // of its own.
        for (CItem* item : {pistol, clip, silencer}) items->ReleaseItemRef(item);
    }
    Stock().ReserveSquad(*squad);
    EXPECT_EQ(Stored(kPistol), 0);
    // Two full clips took 20 of the 25 rounds, 10 each, and both pistols are gone from the store.
    EXPECT_EQ(Rounds(kPistolClip), 5);
    // Confirms that the bag is slot 3 before the next line uses that number as an index.
    EXPECT_EQ(squad->GetSquadUnit(0)->GetInventory()->FindSlotByName("Bag"), 3);
    EXPECT_EQ(squad->GetSquadUnit(0)->GetInventory()->GetSlot(3)->GetItemCount(), 0);
    Stock().TakeBackSquad(*squad);
    EXPECT_EQ(Stored(kPistol), 2);
    EXPECT_EQ(Rounds(kPistolClip), 25);
    // Equipping again what was just taken back must neither create nor lose anything, so the
    // counts are those of the start.
    Stock().ReequipSquad(*squad);
    EXPECT_EQ(Stored(kPistol), 2);
    EXPECT_EQ(Rounds(kPistolClip), 25);
    std::vector<const Inventory*> inventories;
    for (int m = 0; m < 2; ++m) inventories.push_back(squad->GetSquadUnit(m)->GetInventory());
    // The squad's transport can hold items too; leaving its inventory out would make the expected
    // uses incomplete.
    inventories.push_back(&squad->GetTransport().inventory);
    CheckUses(inventories, StoreHeld());
}

TEST_F(StoreTest, CaptivesJoinWithOnePointOfHealth)
{
    data->subrace.list[unittest::kWoman].isresurrectable = true;
    const int repairable = AddEntity("Repairable", "Group");
    const int captive = AddItem("Captive", -1.0f);
    data->itemTemplate.list[static_cast<size_t>(captive)].corpse = std::make_shared<Corpse>();
    // A reference into the shared record, so the fields set here are the ones the template carries
    // when the captives are released.
    Corpse& corpse = *data->itemTemplate.list[static_cast<size_t>(captive)].corpse;
    corpse.subraceid = "Woman";
    corpse.repairallowentityid = "Repairable";
    corpse.armourIndex = kCombatArmour;
    AddCharacter("Prisoner", "", unittest::kWoman);
    LinkAndListen();
    Stock().AddItemsOfTemplate(Template(captive), 2);
    Stock().ReleaseCaptives();
    // The entity named in repairallowentityid is not active yet, so the call has to leave both
    // captives in the store.
    EXPECT_EQ(People().Size(), 0) << "not before the story allows it";
    entities->Activate(repairable);
    Stock().ReleaseCaptives();
    // ASSERT, because the loop below asks for persons 0 and 1.
    ASSERT_EQ(People().Size(), 2);
    for (int id = 0; id < 2; ++id) EXPECT_EQ(Person(id).GetHealth()->GetCurrent(), 1);
    EXPECT_EQ(Stored(captive), 0);
    // The store started without combat armour: each released captive leaves the armour named by
    // its corpse record behind.
    EXPECT_EQ(Stored(kCombatArmour), 2);
    CheckUses({}, StoreHeld());
}

TEST_F(StoreTest, ArtifactEvidenceCountsDifferentTemplates)
{
    for (const char* name : {"VeskaranArtifact1", "VeskaranArtifact2", "VeskaranArtifact3"}) AddItem(name, -1.0f);
    for (const char* name : {"OneVeskaranArtifact", "TwoVeskaranArtifacts"}) AddTrigger(name);
    LinkAndListen();
    // Two pieces of the same artifact count as one, so just the first trigger fires. Artifacts 1
    // and 3 are two templates and fire both, which also shows that no particular pair is needed.
    const struct {
        std::vector<const char*> stocked;
        std::vector<std::string> fired;
    } cases[] = {
        {{}, {}},
        {{"VeskaranArtifact2", "VeskaranArtifact2"}, {"OneVeskaranArtifact"}},
        {{"VeskaranArtifact1", "VeskaranArtifact3"}, {"OneVeskaranArtifact", "TwoVeskaranArtifacts"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stocked.size());
        Restart();
        // The listener is attached again after the restart. Assigning to the scoped connection
        // drops the former one, so a trigger is not heard twice.
        triggers = entities->AddTriggerListener([this](const tvk::CString& name) { fired.push_back(name.CStr()); });
        for (const char* name : c.stocked) Stock().AddItemsByName(name, 1);
        // Cleared after stocking, so the comparison covers what UpdateEvidence fires.
        fired.clear();
        Stock().UpdateEvidence();
        EXPECT_EQ(fired, c.fired);
        // A trigger left active from one case could keep the next one from firing it again.
        for (const char* name : {"OneVeskaranArtifact", "TwoVeskaranArtifacts"}) entities->Deactivate(name);
    }
}

TEST_F(StoreTest, MissingItemsTemplatesAndEntriesChangeNothing)
{
    LinkAndListen();
    Stock().AddItemsOfTemplate(Template(kPistol), 1);
    // No item has the id 9999, as after loading a damaged save. AfterLoad has to drop this entry
    // and raise the pistol entry's -4 to 0; the entry itself stays.
    Stock().storeItems.push_back({9999, 3, false, true});
    Stock().storeItems[0].count = -4;
    Stock().AfterLoad();
    ASSERT_EQ(Stock().Size(), 1) << "the entry of a missing item is dropped";
    EXPECT_EQ(Stock().GetStoreItem(0)->count, 0) << "a damaged save's negative count";
    // Back to one pistol, so that each refused call below has something it could wrongly take or
    // change.
    Stock().storeItems[0].count = 1;
    EXPECT_EQ(Stock().AddItemById(9999, 1), -1);
    EXPECT_EQ(Stock().TakeFromEntry(5, 1), nullptr);
    EXPECT_EQ(Stock().TakeFromEntry(0, 2), nullptr) << "more than the entry holds";
    EXPECT_EQ(Stock().TakeByTemplateIndex(-1, 1), nullptr);
    EXPECT_EQ(Stock().TakeItem(9999, 1), nullptr);
    EXPECT_EQ(Stock().FindByTemplateName("NoSuchItem"), -1);
    EXPECT_FALSE(Stock().HasItems("Pistol", 2));
    EXPECT_EQ(Stored(kPistol), 1);
    CheckUses({}, StoreHeld());
}

TEST_F(StoreTest, TriggerRewardsAddTheirItems)
{
    // The unknown name stands in the middle on purpose: it is skipped and the delivery after it
    // still arrives. Two rifle clips of 20 make the 40 rounds, so two entries result.
    AddTrigger("Gift", {{"Pistol", 2}, {"NoSuchItem", 5}, {"RifleClip", 2}});
    LinkAndListen();
    entities->ActivateTrigger("Gift");
    EXPECT_EQ(Stored(kPistol), 2);
    EXPECT_EQ(Rounds(kRifleClip), 40);
    EXPECT_EQ(Stock().Size(), 2);
}

}  // namespace
}  // namespace strat_test

namespace strat_test {
namespace {

using namespace itemtest;

TEST_F(StoreTest, TheComposerAppliesOrCancelsAWeaponsAddons)
{
    LinkAndListen();
    Stock().AddItemsOfTemplate(Template(kRifle), 2);
    Stock().AddItemsOfTemplate(Template(kScope), 1);
    CItemComposer& composer = game->GetItemComposer();
    EXPECT_FALSE(composer.Select(Stock().GetItem(Stock().FindByTemplateIndex(kScope))->id)) << "not a weapon";
    // The index is used again after Cancel and Apply, so the plain rifles have to keep their place
    // while the composed one is added.
    const int rifleEntry = Stock().FindByTemplateIndex(kRifle);
    ASSERT_TRUE(composer.Select(Stock().GetItem(rifleEntry)->id));
    // The scope leaves the store on attaching and not on Apply, so Cancel has something to give
    // back.
    ASSERT_TRUE(composer.AttachAddon(Stock().FindByTemplateIndex(kScope)));
    EXPECT_EQ(Stored(kScope), 0);
    composer.Cancel();
    EXPECT_EQ(Stored(kScope), 1) << "cancelling gives the add-on back";
    EXPECT_EQ(Stored(kRifle), 2);

    ASSERT_TRUE(composer.Select(Stock().GetItem(rifleEntry)->id));
    ASSERT_TRUE(composer.AttachAddon(Stock().FindByTemplateIndex(kScope)));
    // Splits one rifle off the stack: the plain entry goes from 2 to 1 and a new entry with count
    // 1 holds the rifle with the scope. The composer then points at the new one.
    composer.Apply();
    EXPECT_EQ(Stock().GetStoreItem(rifleEntry)->count, 1);
    ASSERT_NE(composer.GetItem(), nullptr) << "the new store weapon is selected";
    const int composed = Stock().FindItem(GetGameItem(composer.GetItemIndex()));
    ASSERT_NE(composed, rifleEntry);
    EXPECT_EQ(Stock().GetStoreItem(composed)->count, 1);
    EXPECT_EQ(GetGameItem(composer.GetItemIndex())->weapon.composedId, 0);
    EXPECT_EQ(Stored(kScope), 0);
    // Lets go of the composer's weapon, so that the store's entries are the only uses left to
    // account for.
    composer.Select(-1);
    CheckUses({}, StoreHeld());
}

// Random additions, takes, reservations, take-backs and compositions keep
// the store's rules: no count below 0, at most one full-clip and one
// partial entry per ammunition template, rounds conserved, every use held.
TEST_F(StoreTest, EquipmentContractsAddAndTakeStoreItems)
{
    Link();
    SubBusinessitem& given = data->businessitem.list.emplace_back();
    given.commodityKind = ckEquipment;
    given.isoffer = true;
    given.equipmentid = Template(kRifle)->name;
    given.equipmentcount = 3;
    // A copy taken before the push_back, since `given` refers into the list and growing it may
    // move the record.
    SubBusinessitem taken = given;
    taken.isoffer = false;
    data->businessitem.list.push_back(taken);
    CFraction& expedition = game->GetFractions()->retExpedition;
    SubDiplomacycontract contract;
    // The numbers are indices into businessitem.list: 0 is the item that gives three rifles, 1 the
    // one that takes three.
    contract.ListOfBusinessitem = {0};
    expedition.ApplyContract(contract);
    EXPECT_EQ(Stored(kRifle), 3);
    // Taking three twice asks for 6 of the 3 rifles there; the second turn finds none and the
    // count stays at 0.
    contract.ListOfBusinessitem = {1, 1};
    expedition.ApplyContract(contract);
    EXPECT_EQ(Stored(kRifle), 0) << "never below 0";
}

TEST_F(StoreTest, RandomSequencesKeepTheStoresRules)
{
    AddCharacter("Ada");
    LinkAndListen();
    CUnitSquad* squad = barracks->CreateNewSquad(tvk::CMLString());
    ASSERT_TRUE(squad->AddUnit(People().AddNewCharacter("Ada")->vyxUnitId));
    squad->GetSquadUnit(0)->SetArmourId(kCombatArmour);
    Inventory& inventory = *squad->GetSquadUnit(0)->GetInventory();
    const int kinds[] = {kPistol, kRifle, kPistolClip, kRifleClip, kRifleDrum, kGrenade, kScope, kSilencer};
    const int ammo[] = {kPistolClip, kRifleClip, kRifleDrum, kGrenade};
    CStratRandom random;
    // Gives 0 to n - 1, so draw(8) can index the eight entries of `kinds`.
    auto draw = [&](int n) { return random.Rand() % n; };
    std::vector<CItem*> held;  // taken items and their rounds, owned by the test
    // Counts loose ammunition and the magazines inside held weapons alike, since a taken weapon
    // may carry rounds out of the store.
    auto heldRounds = [&](int ammoTemplate) {
        int rounds = 0;
        for (const CItem* item : held) {
            const CItem* magazine = item->IsAmmo() ? item : item->weapon.GetAmmoItem();
            if (magazine && magazine->GetTemplateIndex() == ammoTemplate) rounds += magazine->ammo.roundCount;
        }
        return rounds;
    };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const int kind = kinds[draw(8)];
        std::vector<int> before;
        // The store's rounds plus the held ones: a move between the two changes both but not their
        // sum, so the sum is what a conserving step is checked against.
        for (int a : ammo) before.push_back(Rounds(a) + heldRounds(a));
        bool conserved = true;
        switch (draw(6)) {
        case 0:
            Stock().AddItemsOfTemplate(Template(kind), draw(3));
            // Added ammunition brings new rounds in, so the sum may grow.
            conserved = false;
            break;
        case 1:
            if (CItem* item = Stock().TakeByTemplateIndex(kind, 1 + draw(2))) held.push_back(item);
            conserved = false;  // a weapon is reloaded with a clip for every weapon taken
            break;
        case 2:
            if (!held.empty()) {
                const size_t i = static_cast<size_t>(draw(static_cast<int>(held.size())));
                Stock().PutBack(held[i]->id, 1);
                // PutBack hands the test's use over to the store. The item leaves `held` without a
                // release, or that use would be given up twice.
                held.erase(held.begin() + static_cast<long>(i));
            }
            break;
        case 3: {
            CItem* item = Make(kind == kRifle || kind == kPistol ? kind : kPistol);
            int displaced = -1;
            int column = 0;
            int row = 0;
            // CanPlaceItem looks for a free spot in the largest bag and hands it out through
            // column and row. When there is no room, the new weapon just goes with the release
            // below.
            if (inventory.CanPlaceItem(item->id, column, row, inventory.FindLargestBagSlot(), true, true))
                inventory.PlaceItem(item->id, column, row, inventory.FindLargestBagSlot(), displaced);
            ReleaseGameItem(displaced);
            items->ReleaseItemRef(item);
            Stock().ReequipSquad(*squad);
            // The squad's equipment is now settled with the store, and rounds in the member's
            // inventory are not part of the sum.
            conserved = false;
            break;
        }
        case 4:
            // Whatever the store can't cover, reserving and taking back at once has to come out
            // even, so this step stays conserved.
            Stock().ReserveSquad(*squad);
            Stock().TakeBackSquad(*squad);
            break;
        default: {
            CItemComposer& composer = game->GetItemComposer();
            // The store may hold no rifle at this step, or no add-on of the drawn kind; the first
            // skips the step, the second is left for AttachAddon to turn down.
            const CItem* rifle = Stock().GetItem(Stock().FindByTemplateIndex(kRifle));
            if (rifle && composer.Select(rifle->id)) {
                composer.AttachAddon(Stock().FindByTemplateIndex(draw(2) ? kScope : kSilencer));
                if (draw(2))
                    composer.Apply();
                else
                    composer.Cancel();
                // Ends the composer's hold in each round, so no weapon is still selected when the
                // uses are counted at the end.
                composer.Select(-1);
            }
            break;
        }
        }
        // ASSERT ends the run at the first negative count, with the step number in the trace;
        // later steps would just build on the damage.
        for (const StoreItem& entry : Stock().storeItems) ASSERT_GE(entry.count, 0);
        for (size_t a = 0; a < std::size(ammo); ++a) {
            EXPECT_LE(std::count_if(Stock().storeItems.begin(), Stock().storeItems.end(),
                                    [&](const StoreItem& e) {
                                        // Waste entries are left out here and in the second count.
                                        // A template may have one full-clip and one partial entry,
                                        // so a second of either kind means that two stacks were
                                        // not merged.
                                        const CItem* item = GetGameItem(e.itemId);
                                        return item && item->GetTemplateIndex() == ammo[a] && !e.isWaste &&
                                               item->ammo.IsFull();
                                    }),
                      1);
            EXPECT_LE(std::count_if(Stock().storeItems.begin(), Stock().storeItems.end(),
                                    [&](const StoreItem& e) {
                                        const CItem* item = GetGameItem(e.itemId);
                                        return item && item->GetTemplateIndex() == ammo[a] && !e.isWaste &&
                                               !item->ammo.IsFull();
                                    }),
                      1);
            if (conserved) {
                // `before` was filled in the order of `ammo`, so the same index names the same
                // template.
                EXPECT_EQ(Rounds(ammo[a]) + heldRounds(ammo[a]), before[a]) << ammo[a];
            }
        }
    }
    std::vector<int> uses = StoreHeld();
    // The test still owns these items, so their ids join the store's as expected uses. They are
    // released after the check, not before it.
    for (const CItem* item : held) uses.push_back(item->id);
    CheckUses({&inventory, &squad->GetTransport().inventory}, uses);
    for (CItem* item : held) items->ReleaseItemRef(item);
}

}  // namespace
}  // namespace strat_test
