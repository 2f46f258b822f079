// A fraction's side of diplomacy: the nine action buttons and their
// timing, the contract it offers for an action or on its own, how a
// contract is matched against the action and the player's means, and how
// an accepted contract is applied.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/messages/StratMessages.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/log/Logger.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/texts/CommonTextLines.h"

namespace {

// Has to match the run of SButtonInfo members from declareWar to equipmentRequest, which Buttons()
// treats as one row. Adding or moving an action there means changing this too.
constexpr int kButtonCount = 9;
// 36 ticks make a game hour.
constexpr float kTicksPerHour = 36.0f;

const SubBusinessitem* BusinessItem(int index)
{
    const CBusinessItemList* items = GetBusinessItemList();
    return items ? items->GetItem(index) : nullptr;
}

// A status item towards peace or an alliance would make both vorekan sides
// friends of the player at once.
bool VorekanFriendsAtOnce(const SubBusinessitem& item, EGameSide side)
{
    using namespace fractions;
    const CRelationshipStatusList* statuses = GetRelationshipStatusList();
    if (!statuses) return false;
    const int status = item.relationshipstatusIndex;
    // The test for a negative index comes first, so an item without a status never counts as
    // friendly, whatever the table answers for its own indices.
    const bool friendly =
        status >= 0 && (status == statuses->GetPeaceIndex() || status == statuses->GetAllianceIndex() ||
                        status == statuses->GetCordialAllianceIndex());
    if (!friendly) return false;
    if (side != gsRetExpedition && side != gsRetRebel) return false;
    // Only the partner's present standing matters: the first of the two may become a friend, the
    // second is refused while that lasts.
    const CFraction* other = FractionOf(side == gsRetExpedition ? gsRetRebel : gsRetExpedition);
    return other && Friendly(other->GetRelationshipType());
}

}  // namespace

const SubDiplomacycontract* CFraction::GetDiplomacyContract() const
{
    const CDiplomacyContractList* contracts = GetDiplomacyContractList();
    // Looks only at the index, not at diplomacyContractActive, which is why AcceptOffer can clear
    // the flag and still find the contract.
    return contracts ? contracts->GetItem(diplomacyContractIndex) : nullptr;
}

void CFraction::AcceptOffer()
{
    // Cleared before the contract is applied; done afterwards, it would wipe out an offer made
    // while applying it.
    diplomacyContractActive = false;
    if (const SubDiplomacycontract* contract = GetDiplomacyContract()) ApplyContract(*contract);
}

void CFraction::HideButtons(int tick)
{
    // The tick is stored as the moment of reopening, and UpdateButtons does the actual opening
    // when it is next called at or after it.
    for (int i = 0; i < kButtonCount; ++i) Buttons()[i] = {false, tick};
}

void CFraction::UpdateButtons()
{
    bool opened = false;
    const uint32_t now = GetStratTick();
    for (int i = 0; i < kButtonCount; ++i) {
        SButtonInfo& button = Buttons()[i];
        const bool visible = now >= static_cast<uint32_t>(button.tickOfActivation);
        // Compared before button.visible is overwritten, otherwise a reopening could not be seen.
        // With tickOfActivation 500, a call at 499 keeps the button shut and one at 500 opens it.
        opened = opened || (visible && !button.visible);
        button.visible = visible;
    }
    const SubFaction* faction = GetFaction();
    Logger* logger = GLogger();
    // The buttons are already up to date here; only the log entry is dropped. Several actions
    // opening together give a single entry.
    if (!opened || !faction || !HasContact() || !logger) return;
    const tvk::CWString name = faction->GetNameText().GetWide();
    logger->AddEvent("E_DIPLOMACY_AGAIN", 0, {std::u16string_view(name.CStr() ? name.CStr() : u"")});
}

bool CFraction::MakeOffer(bool notify, int kind)
{
    const SubFaction* faction = GetFaction();
    if (GetTerritoryCount() == 0 || !faction) return false;
    const uint32_t now = GetStratTick();
    // From here both offer times move even if no contract fits in the end, so a failed attempt
    // also waits out a full interval.
    tickOfLastOffer = static_cast<int>(now);
    CStratRandom* random = GRandom();
    // A draw of 0 gives 0.5 and a draw of 0.5 gives 1.25. With minTimeDiplomacyPeriod 24 and
    // communicativeness 2, the latter puts the next offer 1.25 * 24 * 36 / 2 = 540 ticks away.
    const float spread = (random ? random->FRand() : 0.0f) * 1.5f + 0.5f;
    // A faction that never talks makes no automatic offer: its next one is
    // as far away as the tick counter reaches.
    nextAutoOfferTick = faction->communicativeness > 0.0f
                            ? static_cast<int>(now) + texts::TruncatedInt(spread * minTimeDiplomacyPeriod *
                                                                          kTicksPerHour / faction->communicativeness)
                            : std::numeric_limits<int>::max();
    std::vector<int> candidates;
    if (const CDiplomacyContractList* contracts = GetDiplomacyContractList())
        contracts->FindIndices(candidates, relationshipStatusIndex, faction->name.CStr());
    CDiplomacy* diplomacy = GDiplomacy();
    // The check for earlier offers comes first because MatchesContract is not a pure test: it can
    // reserve a territory in tradedTerritory. The list needs no null check inside, as candidates
    // is empty without it.
    std::erase_if(candidates, [&](int index) {
        return (diplomacy && diplomacy->HasOffer(side, index)) ||
               !MatchesContract(*GetDiplomacyContractList()->GetItem(index), kind, GetSide());
    });
    // Leaves any contract that is already on the table as it was.
    if (candidates.empty()) return false;
    diplomacyContractActive = true;
    diplomacyContractIndex =
        candidates[static_cast<size_t>(random ? random->IRand(static_cast<int>(candidates.size())) : 0)];
    // Remembered so that the same contract is not drawn again; SetRelationshipStatus removes these
    // records when the status index changes.
    if (diplomacy) diplomacy->AddOffer(side, diplomacyContractIndex);
    if (notify) SendMsgDiplomacy(0, side);
    return true;
}

bool CFraction::MatchesContract(const SubDiplomacycontract& contract, int kind, EGameSide other)
{
    // An unsolicited offer needs no fitting item, so it fails only when an item rules the contract
    // out. For any other kind at least one item must fit the action.
    bool result = kind == okUnsolicited;
    // What the fraction asks for first, then what it gives.
    for (const bool offers : {false, true})
        for (const int index : contract.ListOfBusinessitem) {
            const SubBusinessitem* item = BusinessItem(index);
            // Items whose row is missing are passed over. Since demands are checked in the first
            // pass, one the player cannot meet ends the match before any gift is looked at.
            if (item && item->IsOffer() == offers && !MatchesItem(*item, kind, other, result)) return false;
        }
    return result;
}

// One item of a contract: false ends the match; `result` turns true when
// the item fits the action.
bool CFraction::MatchesItem(const SubBusinessitem& item, int kind, EGameSide other, bool& result)
{
    using namespace fractions;
    const bool gives = item.IsOffer();
    const int commodity = item.GetCommodityKind();
    // Demands are checked against what the player has, gifts are not. Status items are checked in
    // both directions because either could bring about the forbidden double friendship.
    if ((!gives || commodity == ckStatus) && !IsBusinessItemAllowed(item, other)) return false;
    bool matches = false;
    switch (commodity) {
    case ckStatus:
        if (kind == okSuggestAlliance) result = true;
        matches = kind == okSuggestPeace;
        break;
    // `gives` is seen from the fraction and `kind` from the player, so equipment the fraction
    // gives answers the player's request for equipment.
    case ckEquipment: matches = kind == (gives ? okAskEquipment : okOfferEquipment); break;
    case ckSource: {
        const CResourceList* resources = GResourceList();
        const int type = SourceKindFromName(item.sourceid.CStr());
        const CFractions* all = GFractions();
        // Ends the match for every kind of offer, unsolicited ones included: the resource must be
        // available, and the player may not already have a source of this type from this side.
        if (!resources || !resources->IsAvailableByName(item.sourceid.CStr()) || !all ||
            all->human.HasSource(other, type))
            return false;
        matches = kind == (gives ? okAskResources : okOfferResources);
        break;
    }
    case ckTerritory: {
        // One territory deal at a time, and only between sides that border each other.
        if (tradedTerritory.isActive || GetSideDistance(other, gsHuman, false) >= 2) return false;
        const int near = GetRandomTerritoryNear(gsHuman);
        const CTerritory* territory = TerritoryAt(near);
        // Also catches the -1 that stands for no territory to trade, for instance when the main
        // base is the only one near.
        if (!territory) return false;
        // Reserves the territory during matching. While isActive stays set, further territory
        // items are turned down; the item name lets ApplyBusinessItem recognise the deal it
        // belongs to.
        tradedTerritory = {true, territory->stringId, item.name.CStr()};
        matches = kind == (gives ? okAskTerritory : okOfferTerritory);
        break;
    }
    // Other commodities neither fit the action nor stop the match, but a demanded one has already
    // been refused by IsBusinessItemAllowed.
    default: return true;
    }
    if (matches) result = true;
    return true;
}

bool CFraction::IsBusinessItemAllowed(const SubBusinessitem& item, EGameSide other) const
{
    switch (item.GetCommodityKind()) {
    case ckStatus: return !VorekanFriendsAtOnce(item, other);
    case ckEquipment: {
        const Store* store = GStore();
        return store && store->HasItems(item.equipmentid.CStr(), item.equipmentcount);
    }
    case ckSource: {
        const CResourceList* resources = GResourceList();
        return resources && resources->HasLevel(item.sourceid.CStr(), item.sourcecount);
    }
    case ckTerritory: {
        const CFractions* all = GFractions();
        // The player must be left with a territory: with two he can give one up, with one he
        // cannot.
        return all && all->human.GetTerritoryCount() > 1;
    }
    default: return false;
    }
}

void CFraction::ApplyContract(const SubDiplomacycontract& contract)
{
    bool equipmentApplied = false;
    for (const int index : contract.ListOfBusinessitem)
        if (const SubBusinessitem* item = BusinessItem(index)) ApplyBusinessItem(*item, equipmentApplied);
    // Done once after all items, so squads are fitted out from the final stock and not again for
    // each item.
    if (equipmentApplied)
        if (Store* store = GStore()) store->ReequipAllSquads();
}

void CFraction::ApplyBusinessItem(const SubBusinessitem& item, bool& equipmentApplied)
{
    switch (item.GetCommodityKind()) {
    // Passes false for offerAgain, so accepting a contract does not itself call for another offer,
    // and true for breakTrade, so a contract that leads into war ends the trade.
    case ckStatus: SetRelationshipStatus(item.relationshipstatusIndex, false, true); break;
    case ckEquipment: {
        equipmentApplied = true;
        Store* store = GStore();
        if (item.IsOffer()) {
            if (CEntityManager* entities = GEntityManager()) entities->Activate(item.equipmentid.CStr());
            if (store) store->AddItemsByName(item.equipmentid.CStr(), item.equipmentcount);
        } else if (store) {
            // The entry stays, at 0 at the least.
            if (StoreItem* entry = store->GetStoreItem(store->FindByTemplateName(item.equipmentid.CStr())))
                entry->count = std::max(0, entry->count - item.equipmentcount);
        }
        break;
    }
    case ckSource: {
        CFractions* all = GFractions();
        if (!all) break;
        // A demand is booked as a negative source: a sourcecount of 10 adds 10 when the fraction
        // gives and -10 when the player pays.
        all->human.AddSource(side, SourceKindFromName(item.sourceid.CStr()),
                             item.IsOffer() ? item.sourcecount : -item.sourcecount);
        if (CResourceList* resources = GResourceList()) resources->UpdateAll();
        break;
    }
    case ckTerritory: {
        // Only the item that made the reservation may use it; another territory item leaves it
        // untouched.
        if (!tradedTerritory.isActive || tradedTerritory.bussinesItemName != item.name.CStr()) break;
        // Released before the lookups below, so a handover that falls through still frees the side
        // for a new territory deal.
        tradedTerritory.isActive = false;
        CTerritoryList* list = GTerritoryList();
        CTerritory* territory = list ? list->Get(tradedTerritory.territoryName) : nullptr;
        if (!territory) break;
        CTerritorySlot* main = territory->Size() > tsMain ? territory->At(tsMain) : nullptr;
        CTSGeoSonde* sonde = main ? main->As<CTSGeoSonde>() : nullptr;
        // Ownership is tested again because the territory may have changed hands between offer and
        // acceptance. The side's territory passes to the player only if its main slot holds a
        // CTSGeoSonde, which is set to built first.
        if (item.IsOffer() && territory->owner == side && sonde) {
            sonde->SetState(CTSGeoSonde::sBuilt);
            territory->SetOwner(gsHuman, true);
        } else if (!item.IsOffer() && territory->owner == gsHuman) {
            territory->SetOwner(GetSide(), true);
        }
        break;
    }
    default: break;
    }
}
