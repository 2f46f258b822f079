// The base store: stacking, rounds, taking, reloading, squads' equipment,
// captives, story evidence and trigger rewards.
#include "StratGameLib/tests/store/StoreFixture.h"

#include "VyxLib/tests/items/ItemFixture.h"

namespace strat_test {
namespace {

using namespace itemtest;

TEST_F(StoreTest, AmmunitionIsKeptAsFullClipsAndOnePartialClip)
{
    LinkAndListen();
    Stock().AddAmmoRounds(Template(kRifleClip), 45, false);
    EXPECT_EQ(AmmoCount(kRifleClip, true), 2);
    EXPECT_EQ(AmmoCount(kRifleClip, false), 1);
    EXPECT_EQ(PartialRounds(kRifleClip), 5);
    CItem* ten = Stock().TakeAmmo(kRifleClip, false, 1, 10);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->ammo.roundCount, 10);
    EXPECT_EQ(AmmoCount(kRifleClip, true), 1);
    EXPECT_EQ(PartialRounds(kRifleClip), 15);
    CItem* rest = Stock().TakeAmmo(kRifleClip, false, 1, 35);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->ammo.roundCount, 35);
    EXPECT_EQ(AmmoCount(kRifleClip, true), 0) << "the full-clip entry stays with count 0";
    EXPECT_EQ(AmmoCount(kRifleClip, false), -1) << "the partial entry goes";
    EXPECT_EQ(Stock().TakeAmmo(kRifleClip, false, 1, -1), nullptr) << "nothing left";
    items->ReleaseItemRef(ten);
    items->ReleaseItemRef(rest);
    CheckUses({}, StoreHeld());
}

TEST_F(StoreTest, TakingAmmunitionFollowsTheClipRules)
{
    LinkAndListen();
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
        Stock().Clear();
        Stock().AddAmmoRounds(Template(kRifleClip), 25, false);
        CItem* item = Stock().TakeAmmo(kRifleClip, false, c.clips, c.size);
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
    items->ReleaseItemRef(clip);
    Stock().AddItemById(rifle->id, 1);
    EXPECT_EQ(Rounds(kRifleClip), 12);
    EXPECT_EQ(rifle->weapon.ammoItemId, -1);
    Stock().AddItemsOfTemplate(Template(kRifle), 1);
    EXPECT_EQ(Stored(kRifle), 2) << "identical weapons share an entry";
    items->ReleaseItemRef(rifle);
    CItem* composed = Make(kRifle);
    CItem* scope = Make(kScope);
    EXPECT_EQ(composed->weapon.FitAddon(scope->id), -1);
    items->ReleaseItemRef(scope);
    Stock().PutBack(composed->id, 1);
    EXPECT_EQ(Stock().Size(), 3) << "the partial clip, the rifles and the composed rifle apart";
    EXPECT_EQ(Stored(kRifle), 2);
    Stock().storeItems.back().count = 0;
    Stock().DropEmptyComposed();
    EXPECT_EQ(Stock().Size(), 2);
    CheckUses({}, StoreHeld());
}

TEST_F(StoreTest, ReloadingPicksTheAmmunitionTheStoreCanCover)
{
    LinkAndListen();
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
        EXPECT_EQ(Rounds(kRifleClip) + Rounds(kRifleDrum) + c.clips * c.rounds, c.clipRounds + c.drumRounds)
            << "the store loses the clips' worth";
        items->ReleaseItemRef(rifle);
    }
}

TEST_F(StoreTest, ASquadReservedAndTakenBackLeavesTheCountsAsTheyWere)
{
    AddCharacter("Ada");
    LinkAndListen();
    Stock().AddItemsOfTemplate(Template(kPistol), 2);
    Stock().AddAmmoRounds(Template(kPistolClip), 25, false);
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
        for (CItem* item : {pistol, clip, silencer}) items->ReleaseItemRef(item);
    }
    Stock().ReserveSquad(*squad);
    EXPECT_EQ(Stored(kPistol), 0);
    EXPECT_EQ(Rounds(kPistolClip), 5);
    EXPECT_EQ(squad->GetSquadUnit(0)->GetInventory()->FindSlotByName("Bag"), 3);
    EXPECT_EQ(squad->GetSquadUnit(0)->GetInventory()->GetSlot(3)->GetItemCount(), 0);
    Stock().TakeBackSquad(*squad);
    EXPECT_EQ(Stored(kPistol), 2);
    EXPECT_EQ(Rounds(kPistolClip), 25);
    Stock().ReequipSquad(*squad);
    EXPECT_EQ(Stored(kPistol), 2);
    EXPECT_EQ(Rounds(kPistolClip), 25);
    std::vector<const Inventory*> inventories;
    for (int m = 0; m < 2; ++m) inventories.push_back(squad->GetSquadUnit(m)->GetInventory());
    inventories.push_back(&squad->GetTransport().inventory);
    CheckUses(inventories, StoreHeld());
}

TEST_F(StoreTest, CaptivesJoinWithOnePointOfHealth)
{
    data->subrace.list[unittest::kWoman].isresurrectable = true;
    const int repairable = AddEntity("Repairable", "Group");
    const int captive = AddItem("Captive", -1.0f);
    data->itemTemplate.list[static_cast<size_t>(captive)].corpse = std::make_shared<Corpse>();
    Corpse& corpse = *data->itemTemplate.list[static_cast<size_t>(captive)].corpse;
    corpse.subraceid = "Woman";
    corpse.repairallowentityid = "Repairable";
    corpse.armourIndex = kCombatArmour;
    AddCharacter("Prisoner", "", unittest::kWoman);
    LinkAndListen();
    Stock().AddItemsOfTemplate(Template(captive), 2);
    Stock().ReleaseCaptives();
    EXPECT_EQ(People().Size(), 0) << "not before the story allows it";
    entities->Activate(repairable);
    Stock().ReleaseCaptives();
    ASSERT_EQ(People().Size(), 2);
    for (int id = 0; id < 2; ++id) EXPECT_EQ(Person(id).GetHealth()->GetCurrent(), 1);
    EXPECT_EQ(Stored(captive), 0);
    EXPECT_EQ(Stored(kCombatArmour), 2);
    CheckUses({}, StoreHeld());
}

TEST_F(StoreTest, ArtifactEvidenceCountsDifferentTemplates)
{
    for (const char* name : {"VeskaranArtifact1", "VeskaranArtifact2", "VeskaranArtifact3"}) AddItem(name, -1.0f);
    for (const char* name : {"OneVeskaranArtifact", "TwoVeskaranArtifacts"}) AddTrigger(name);
    LinkAndListen();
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
        triggers = entities->AddTriggerListener([this](const tvk::CString& name) { fired.push_back(name.CStr()); });
        for (const char* name : c.stocked) Stock().AddItemsByName(name, 1);
        fired.clear();
        Stock().UpdateEvidence();
        EXPECT_EQ(fired, c.fired);
        for (const char* name : {"OneVeskaranArtifact", "TwoVeskaranArtifacts"}) entities->Deactivate(name);
    }
}

TEST_F(StoreTest, TriggerRewardsAddTheirItems)
{
    AddTrigger("Gift", {{"Pistol", 2}, {"NoSuchItem", 5}, {"RifleClip", 2}});
    LinkAndListen();
    entities->ActivateTrigger("Gift");
    EXPECT_EQ(Stored(kPistol), 2);
    EXPECT_EQ(Rounds(kRifleClip), 40);
    EXPECT_EQ(Stock().Size(), 2);
}

}  // namespace
}  // namespace strat_test
