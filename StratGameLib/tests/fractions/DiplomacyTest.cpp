// Diplomacy: offers chosen from the contract table and remembered, the
// action buttons, and contracts applied.
#include "StratGameLib/tests/fractions/FractionFixture.h"
#include <algorithm>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/tests/messages/QueuedMessages.h"
#include "VyxLib/database/GameConstants.h"

namespace strat_test {
namespace {

class DiplomacyTest : public FractionTest {
protected:
    // A business item; returns its row.
    int Item(const char* name, bool offer, int commodity)
    {
        SubBusinessitem& item = data->businessitem.list.emplace_back();
        item.name = name;
        item.isoffer = offer;
        item.commodityKind = commodity;
        return static_cast<int>(data->businessitem.list.size()) - 1;
    }
    // A contract of the side's faction at the status; returns its row.
    int Contract(EGameSide side, int status, std::vector<int> items)
    {
        SubDiplomacycontract& contract = data->diplomacycontract.list.emplace_back();
        // Must be the name that FractionTest::SetUp gives the side's faction row, since contracts
        // name their faction by text.
        contract.factionid = ("Side" + std::to_string(side)).c_str();
        contract.relationshipstatusIndex = status;
        contract.ListOfBusinessitem = std::move(items);
        return static_cast<int>(data->diplomacycontract.list.size()) - 1;
    }
};

TEST_F(DiplomacyTest, RemoveOffersKeepsTheOthersInOrder)
{
    CDiplomacy diplomacy;
    diplomacy.RemoveOffers(gsVeskaran);
    EXPECT_TRUE(diplomacy.arr.empty());
    // The Veskaran offers lie first and third, so removal has to take out several entries that
    // aren't neighbours. The contract number is ten times the side, which makes 50 the ferals' own
    // and 40 no offer of theirs.
    for (const int side : {gsVeskaran, gsFerals, gsVeskaran, gsRetExpedition}) diplomacy.AddOffer(side, side * 10);
    diplomacy.RemoveOffers(gsVeskaran);
    ASSERT_EQ(diplomacy.arr.size(), 2u);
    EXPECT_EQ(diplomacy.arr[0].side, gsFerals);
    EXPECT_EQ(diplomacy.arr[1].side, gsRetExpedition);
    EXPECT_TRUE(diplomacy.HasOffer(gsFerals, 50));
    EXPECT_FALSE(diplomacy.HasOffer(gsFerals, 40));
}

// Each side has a single contract, so the second MakeOffer can only find the one already made; the
// different offer kind doesn't make it new. A change of status forgets it even when the side
// returns to the same status.
TEST_F(DiplomacyTest, AnOfferIsNotRepeatedUntilTheStatusChangesOrTheCleanUp)
{
    const int peace = Item("Peace", true, ckStatus);
    data->businessitem.list[static_cast<size_t>(peace)].relationshipstatusIndex = kPeace;
    for (const EGameSide side : {gsVeskaran, gsFerals}) Contract(side, kNeutral, {peace});
    Own(gsVeskaran, {"Marsh"});
    Own(gsFerals, {"Ridge"});
    for (CFraction* fraction :
         {static_cast<CFraction*>(&Fractions().veskaran), static_cast<CFraction*>(&Fractions().ferals)}) {
        SCOPED_TRACE(fraction->side);
        fraction->relationshipStatusIndex = kNeutral;
        EXPECT_TRUE(fraction->MakeOffer(false, okUnsolicited));
        EXPECT_TRUE(fraction->IsDiplomacyContractActive());
        EXPECT_FALSE(fraction->MakeOffer(false, okSuggestPeace)) << "offered already";
        fraction->SetRelationshipStatus(kLongtermWar, false, true);
        fraction->SetRelationshipStatus(kNeutral, false, true);
        EXPECT_TRUE(fraction->MakeOffer(false, okSuggestPeace)) << "the status changed";
    }
    // A day has 864 ticks, so 60 days are 60 * 864 = 51840. Stopping one tick short leaves the
    // clean-up to the single Tick below.
    TickTo(51840 - 1);
    // The long run may have moved the statuses, and the contracts stand at Neutral only. The field
    // is written directly because SetRelationshipStatus would itself clear the remembered offers
    // and hide what the clean-up does.
    for (CFraction* fraction :
         {static_cast<CFraction*>(&Fractions().veskaran), static_cast<CFraction*>(&Fractions().ferals)})
        fraction->relationshipStatusIndex = kNeutral;
    game->Tick();
    EXPECT_TRUE(Fractions().veskaran.MakeOffer(false, okUnsolicited)) << "cleared after 60 days";
    EXPECT_FALSE(Fractions().ferals.MakeOffer(false, okUnsolicited)) << "the ferals' offers stay";
}

TEST_F(DiplomacyTest, NoOfferWithoutTerritory)
{
    Contract(gsRetRebel, kNone, {});
    CFraction& rebels = Fractions().retRebel;
    TickTo(5);
    // A failed offer leaves tickOfLastOffer at 0; only the one made with territory stamps tick 5.
    EXPECT_FALSE(rebels.MakeOffer(true, okUnsolicited));
    EXPECT_EQ(rebels.tickOfLastOffer, 0);
    Own(gsRetRebel, {"Isle"});
    EXPECT_TRUE(rebels.MakeOffer(true, okUnsolicited));
    EXPECT_EQ(rebels.tickOfLastOffer, 5);
    EXPECT_EQ(DescribeQueue(game->GetMsgList()).back(), "diplomacy 0 3");
    // A faction that never talks makes no automatic offer.
    data->faction.list[gsRetRebel].communicativeness = 0.0f;
    // The only contract was offered just above; without emptying the memory the next offer would
    // fail as a repeat, whatever the communicativeness.
    game->GetDiplomacy().arr.clear();
    EXPECT_TRUE(rebels.MakeOffer(false, okUnsolicited));
    EXPECT_FALSE(AutoOfferDue(rebels));
}

TEST_F(DiplomacyTest, ButtonsHideForADayAndTheirReturnIsLogged)
{
    CFraction& ferals = Fractions().ferals;
    ferals.relationshipStatusIndex = kNeutral;
    TickTo(10);
    // The argument is the tick at which the buttons return, not a duration: hidden at 10, they are
    // back at exactly 874.
    ferals.HideButtons(10 + 864);
    ferals.UpdateButtons();
    EXPECT_FALSE(ferals.suggestPeace.visible);
    const size_t logged = game->GetLogger().GetEvents().size();
    TickTo(10 + 864);
    ferals.UpdateButtons();
    EXPECT_TRUE(ferals.suggestPeace.visible && ferals.equipmentRequest.visible);
    // Two buttons are open again after this update, but only one event is logged.
    EXPECT_EQ(game->GetLogger().GetEvents().size(), logged + 1) << "E_DIPLOMACY_AGAIN";
    ferals.UpdateButtons();
    EXPECT_EQ(game->GetLogger().GetEvents().size(), logged + 1) << "only when a button opens";
}

TEST_F(DiplomacyTest, EachCommodityIsApplied)
{
    CFraction& expedition = Fractions().retExpedition;
    Own(gsHuman, {"Landing", "The Base"});
    Own(gsRetExpedition, {"Marsh"});
    const int alliance = Item("Alliance", true, ckStatus);
    data->businessitem.list[static_cast<size_t>(alliance)].relationshipstatusIndex = kAlliance;
    const int fuel = Item("Fuel", true, ckSource);
    data->businessitem.list[static_cast<size_t>(fuel)].sourceid = "Fuel";
    data->businessitem.list[static_cast<size_t>(fuel)].sourcecount = 2;
    const int land = Item("Land", true, ckTerritory);

    // The land item names no territory; which one changes hands comes from here, and applying the
    // contract uses the trade up.
    expedition.tradedTerritory = {true, "Marsh", "Land"};
    // An unfinished sonde shows that the handover completes it: the new owner gets it as sBuilt.
    Territory("Marsh").At(tsMain)->As<CTSGeoSonde>()->state = CTSGeoSonde::sDeploying;
    SubDiplomacycontract contract;
    // The trade comes last: losing its last territory ends the side's trade.
    // (Equipment goes through the store: the store tests.)
    contract.ListOfBusinessitem = {alliance, land, fuel};
    expedition.ApplyContract(contract);
    EXPECT_EQ(expedition.relationshipStatusIndex, kAlliance);
    ASSERT_EQ(Fractions().human.GetSourceCount(), 1);
    EXPECT_EQ(Fractions().human.GetSource(0).value, 2);
    EXPECT_EQ(Territory("Marsh").owner, gsHuman);
    EXPECT_EQ(Territory("Marsh").At(tsMain)->As<CTSGeoSonde>()->state, CTSGeoSonde::sBuilt);
    EXPECT_FALSE(expedition.tradedTerritory.isActive);
}

// MatchesContract isn't a pure question: on a territory contract it picks the territory and stores
// it in tradedTerritory. That is why the identical second call at the end fails, and why the order
// of the calls matters here.
TEST_F(DiplomacyTest, ContractsMatchTheActionAndThePlayersMeans)
{
    CFraction& rebels = Fractions().retRebel;
    Own(gsHuman, {"Landing", "The Base"});
    Own(gsRetRebel, {"Marsh", "Ridge"});
    const int peace = Item("Peace", false, ckStatus);
    data->businessitem.list[static_cast<size_t>(peace)].relationshipstatusIndex = kPeace;
    const int land = Item("Land", true, ckTerritory);
    SubDiplomacycontract contract;
    contract.ListOfBusinessitem = {peace};
    EXPECT_TRUE(rebels.MatchesContract(contract, okSuggestPeace, gsRetRebel));
    EXPECT_FALSE(rebels.MatchesContract(contract, okAskEquipment, gsRetRebel));
    // The peace contract that matched before is refused once the other Vorekan side is allied with
    // the player.
    Fractions().retExpedition.relationshipStatusIndex = kAlliance;
    EXPECT_FALSE(rebels.MatchesContract(contract, okSuggestPeace, gsRetRebel)) << "both vorekans friends";

    contract.ListOfBusinessitem = {land};
    EXPECT_TRUE(rebels.MatchesContract(contract, okAskTerritory, gsRetRebel));
    EXPECT_EQ(rebels.tradedTerritory.territoryName, "Marsh") << "the rebels' territory next to the player";
    EXPECT_FALSE(rebels.MatchesContract(contract, okAskTerritory, gsRetRebel)) << "one trade at a time";
}

}  // namespace
}  // namespace strat_test
