/*
 * Writes the state of a running campaign into a StateDigest as named entries, so that a difference
 * between two states shows up under a name. DigestCampaign is the entry point: it opens one
 * enclosing group, records clock and random state, refreshes the script values and then calls the
 * section functions one after another. The sections share nothing but the digest, and each reads
 * its own managers. Records with several values get a group, where every Enter needs its Leave,
 * also on paths that skip an element; smaller ones are packed into one text with separators. Entry
 * names, separators and order are part of the result, so changing them makes new digests differ
 * from stored ones.
 */
#include "StratGameLib/game/CampaignDigest.h"

#include <charconv>
#include <memory>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/base/BuildingTemplates.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/Diplomacy.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/Hostility.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/vehicles/Vehicle.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/state/SharedGeneratorsDigest.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/state/StateDigest.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

void DigestEconomy(CStratGame& game, StateDigest& digest)
{
    const CResourceList& resources = game.GetResourceList();
    // The type number is part of the entry's name, so a type without a resource leaves a gap and
    // does not shift the names after it.
    for (int type = 0; type < CResourceList::kTypes; ++type)
        if (const CResource* resource = resources.GetByType(type))
            digest.Add("resource" + std::to_string(type), std::to_string(resource->IsAvailable()) + ',' +
                                                              std::to_string(resource->value) + ',' +
                                                              std::to_string(resource->level));
    const CResearchManager& research = game.GetResearchManager();
    for (size_t r = 0; r < research.researches.size(); ++r) {
        const CResearch& entry = research.researches[r];
        // Grouped by position in the list, so the same researches in another order give a
        // different digest.
        digest.Enter("research", static_cast<int64_t>(r));
        digest.Add("technologyOffs", entry.technologyOffs);
        digest.Add("progress", entry.progress);
        digest.Add("completedTime", entry.completedTime);
        digest.Add("group", entry.group);
        digest.Add("availMessageSent", entry.availMessageSent);
        digest.Leave();
    }
    const CManufactureManager& manufacture = game.GetManufactureManager();
    for (size_t g = 0; g < manufacture.groups.size(); ++g) {
        const CManufactureGroup& group = manufacture.groups[g];
        for (size_t q = 0; q < group.queue.size(); ++q) {
            const CManufacture* order = group.queue[q].get();
            // An empty place in the queue writes nothing, but q still counts it, so the orders
            // behind it keep their true queue position in the name.
            if (!order) continue;
            // The text is the item, then type/total/remaining for each open task, then the number
            // of finished ones. With whole numbers, item 7 with one task of type 2, 150 of 600
            // seconds remaining and three tasks done reads "7: 2/600/150 done 3".
            std::string tasks = std::to_string(order->itemOffs) + ':';
            for (const CManuTask& task : order->todo)
                tasks += ' ' + std::to_string(task.type) + '/' + std::to_string(task.secondsTotal) + '/' +
                         std::to_string(task.secondsRemaining);
            // Finished tasks are only counted; their types and times do not enter the digest.
            tasks += " done " + std::to_string(order->done.size());
            digest.Add("manufacture" + std::to_string(g) + '.' + std::to_string(q), tasks);
        }
    }
}

void DigestTerritories(CStratGame& game, StateDigest& digest)
{
    const CTerritoryList& territories = game.GetTerritoryList();
    // Named by the territory's string id and not by its position, so the name stays with the
    // territory if the list is ordered differently.
    for (const CTerritory& territory : territories.GetList())
        digest.Add("territory." + territory.GetStringId(),
                   std::to_string(territory.GetOwner()) + ',' + std::to_string(territory.GetVisibility()) + ',' +
                       std::to_string(territory.IsFlooded()) + ',' + std::to_string(territory.GetPlayerWinTimeStamp()));
}

void DigestPeople(CStratGame& game, StateDigest& digest)
{
    // People are recorded twice over: the strategic records with their place and retirement, then
    // the shared barracks' units with health and experience. The vyxUnitId entry is what a reader
    // can use to relate the two.
    const CStratBarracks& people = game.GetStratBarracks();
    digest.Add("people.dead", people.GetDeadCount());
    for (const std::unique_ptr<CStratUnit>& person : people.units) {
        // The test stands before Enter, so a skipped place leaves no group open.
        if (!person) continue;
        digest.Enter("person", person->id);
        digest.Add("vyxUnitId", person->vyxUnitId);
        digest.Add("location", person->location);
        digest.Add("retired", person->retired);
        digest.Leave();
    }
    // Without a shared barracks the unit groups are simply absent, while the people above are
    // still recorded.
    if (const CBarracks* barracks = GBarracks())
        for (int index = 0; index < barracks->Size(); ++index) {
            const CVYXUnit* unit = barracks->Get(index);
            if (!unit) continue;
            digest.Enter("unit", unit->GetId());
            const CUnitHealth& health = unit->GetHealth();
            digest.Add("health", std::to_string(health.GetMaximum()) + ',' + std::to_string(health.GetCurrent()) + ',' +
                                     std::to_string(health.GetState()));
            // Only the number of slots is taken. An item exchanged within the same slots does not
            // show in this entry.
            if (const Inventory* inventory = unit->GetActiveInventory())
                digest.Add("inventorySlots", inventory->GetSlotCount());
            // Each career adds its value and its fraction as "value+fraction", so a change in the
            // fraction alone also shows. Careers without a record add nothing.
            std::string experience;
            for (int career = 0; career < CUnitExperience::kTypes; ++career)
                if (const CUnitExperience* record = unit->GetExperienceMng().GetExperience(career))
                    experience += std::to_string(record->GetExperience()) + '+' +
                                  std::to_string(record->GetExperienceFraction()) + ' ';
            digest.Add("experience", experience);
            digest.Leave();
        }
}

void DigestStore(CStratGame& game, StateDigest& digest)
{
    const Store& store = game.GetStore();
    for (int i = 0; i < store.Size(); ++i) {
        const StoreItem* entry = store.GetStoreItem(i);
        // An empty store place is skipped, yet the index in the name still counts it, so removing
        // an entry does not rename the others.
        if (!entry) continue;
        digest.Add("store" + std::to_string(i), std::to_string(entry->itemId) + ',' + std::to_string(entry->isWaste) +
                                                    ',' + std::to_string(entry->isAvailable));
    }
    // The last tag id goes in beside the size: creating and deleting an item may leave the size
    // equal while the id has moved on.
    if (const CItemManager* items = GetItemManager()) {
        digest.Add("items.size", items->Size());
        digest.Add("items.lastTagId", items->GetLastTagId());
    }
}

void DigestMissions(CStratGame& game, StateDigest& digest)
{
    const CMissionList& missions = game.GetMissionList();
    // A mission is represented by its state alone, under its position in the list.
    for (unsigned m = 0; m < missions.Size(); ++m)
        digest.Add("mission" + std::to_string(m), static_cast<int64_t>(missions.At(m).GetState()));
    const CMsgList& messages = game.GetMsgList();
    const CMeetingManager& meetings = game.GetMeetingManager();
    digest.Add("meetings.marks", std::to_string(meetings.skipped) + std::to_string(meetings.pausedByItem));
    // Records only whether there is a current message, not which one, so two different current
    // messages give the same entry.
    digest.Add("messages.current", messages.GetCurrent() != nullptr);
    digest.Add("messages.empty", messages.IsEmpty());
    digest.Add("messages.playing", messages.IsAnyDialogPlaying(false));
}

// A float in its shortest exact form, so that a change in its last bit shows.
std::string ExactText(float value)
{
    // The longest shortest form of a float has a sign, nine digits, a point and a four-character
    // exponent, 15 characters in all, so 32 leave ample room.
    char text[32];
    // std::to_string would print six decimals and turn 1e-7 into 0.000000; this form gives 1e-07
    // and reads back as the same float. No terminating zero is written, so the string's end has to
    // come from written.ptr.
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, written.ptr);
}

std::string GeoPointText(const CGeoPoint& point)
{
    // Longitude comes first. Both the border points and the vehicle positions use this form, so
    // the tiniest drift in either is visible.
    return ExactText(point.GetLongitude()) + ' ' + ExactText(point.GetLattitude());
}

std::string BorderStyleText(const SBorderSideStyle& style)
{
    // The order is draw, side, owner, swapped, selected. The text has no labels, so a new field
    // belongs at the end if the older positions are to keep their meaning.
    return std::to_string(style.draw) + ',' + std::to_string(style.side) + ',' + std::to_string(style.owner) + ',' +
           std::to_string(style.swapped) + ',' + std::to_string(style.selected);
}

// The borders as the globe draws them: their territories, their points and
// the style each side takes from its territory's owner.
void DigestBorders(CStratGame& game, StateDigest& digest)
{
    const std::vector<CTerritoryBorder>& borders = game.GetTerritoryBorderList().borders;
    for (size_t b = 0; b < borders.size(); ++b) {
        const CTerritoryBorder& border = borders[b];
        digest.Enter("border", static_cast<int64_t>(b));
        // Id and index of both territories are written, so an index that no longer fits its id can
        // be seen. Ids T1 and T2 with indexes 3 and 5 give "T1/3 T2/5".
        digest.Add("territories", border.territoryId[0] + '/' + std::to_string(border.territoryIndex[0]) + ' ' +
                                      border.territoryId[1] + '/' + std::to_string(border.territoryIndex[1]));
        // The points are joined in drawing order, each closed by a semicolon, so a reversed border
        // differs even with the same points.
        std::string points;
        for (const CTerritoryBorderPoint& point : border.points)
            points += GeoPointText(point.position) + ' ' + std::to_string(point.selection) + ';';
        digest.Add("points", points);
        // The styles are computed afresh here and not read from the border, so they reflect the
        // owners at the moment of the digest. The second is called b2 because b is the loop's
        // index.
        SBorderSideStyle a, b2;
        border.ComputeSideStyles(a, b2);
        digest.Add("styles", BorderStyleText(a) + ' ' + BorderStyleText(b2));
        digest.Leave();
    }
}

// The base's platforms with their buildings (template, mode, progress,
// people) and cells, and the constructions under way.
void DigestBase(CStratGame& game, StateDigest& digest)
{
    CBase& base = game.GetBase();
    for (unsigned x = 0; x < CBase::kPlatsPerSide; ++x)
        for (unsigned y = 0; y < CBase::kPlatsPerSide; ++y) {
            const CBasePlat& plat = base.GetPlat(x, y);
            // Joins the two coordinates into one unique number, as y stays below kPlatsPerSide.
            // With five plats per side, x 2 and y 3 would give 13.
            digest.Enter("plat", static_cast<int64_t>(x * CBase::kPlatsPerSide + y));
            // The plat's own coordinates are stored beside the group number made from the loop, so
            // a plat sitting in the wrong place shows.
            digest.Add("place", std::to_string(plat.platX) + ',' + std::to_string(plat.platY) + ',' +
                                    std::to_string(static_cast<int>(plat.type)));
            for (size_t k = 0; k < plat.buildings.size(); ++k) {
                const CBasePlatBuilding& building = plat.buildings[k];
                const CBuildingTemplate* kind = building.GetTemplate();
                std::string people;
                for (const unsigned person : building.people) people += ' ' + std::to_string(person);
                digest.Enter("building", static_cast<int64_t>(k));
                // A building whose template is not found still gets its group, with its mode,
                // progress and people.
                digest.Add("template", kind ? kind->name.CStr() : "");
                digest.Add("mode", static_cast<int32_t>(building.GetMode()));
                digest.Add("progress", building.buildingProgress);
                digest.Add("people", people);
                digest.Leave();
            }
            // The cells are written without a number of their own; their order in plat.slots tells
            // them apart.
            std::string cells;
            for (const CBasePlat::SSlot& cell : plat.slots)
                cells += std::to_string(cell.filled) + ':' + std::to_string(cell.offset) + ' ';
            digest.Add("cells", cells);
            digest.Leave();
        }
    // All timers share one entry name and are told apart by their text: plat, building, then
    // remaining/total ticks. Building 0 on plat 1,2 with 30 of 100 ticks left reads
    // "1,2,0,30/100".
    for (const STimer& timer : base.GetDeployTimers())
        digest.Add("deployTimer", std::to_string(timer.platX) + ',' + std::to_string(timer.platY) + ',' +
                                      std::to_string(timer.buildingOffs) + ',' + std::to_string(timer.ticksRemaining) +
                                      '/' + std::to_string(timer.ticksTotal));
}

std::string TaskText(int type, int territory, int slot)
{
    // One form serves the current task, the queued tasks and the small steps, so they can be
    // compared directly. Type 4, territory 17, slot 2 gives "4:17:2".
    return std::to_string(type) + ':' + std::to_string(territory) + ':' + std::to_string(slot);
}

// Each vehicle's place on its way, its work and its orders.
void DigestVehicles(CStratGame& game, StateDigest& digest)
{
    const CVehicleList& vehicles = game.GetVehicleList();
    // Walks the vehicle types as consecutive numbers from vtSoldier to vtScientist, both included.
    // A type added outside that range would not be recorded.
    for (int kind = vtSoldier; kind <= vtScientist; ++kind) {
        const CVehicle* vehicle = vehicles.Get(static_cast<EVehicleType>(kind));
        // A type without a vehicle is passed over before its group is opened. The group number is
        // the type, so the other vehicles keep theirs.
        if (!vehicle) continue;
        digest.Enter("vehicle", kind);
        digest.Add("visible", vehicle->IsVisible());
        digest.Add("working", vehicle->IsWorking());
        digest.Add("timer", std::to_string(vehicle->GetTimer()) + '/' + std::to_string(vehicle->GetTimerInitial()));
        const CVehicleController& controller = vehicle->GetController();
        digest.Add("position", GeoPointText(controller.GetCurrentPos().point));
        digest.Add("destination", GeoPointText(controller.GetDesiredPos().point));
        digest.Add("stopped", controller.IsStopped());
        const STask* current = vehicle->GetCurrent();
        // An idle vehicle gets the word "none" rather than no entry, so idle and busy vehicles
        // have the same set of entries.
        digest.Add("current", current ? TaskText(current->type, current->territory, current->slot) : "none");
        std::string tasks;
        for (const STask& task : vehicle->GetTasks()) tasks += TaskText(task.type, task.territory, task.slot) + ' ';
        digest.Add("tasks", tasks);
        // The steps are kept apart from the tasks above, so two vehicles with equal orders but
        // different progress through them differ here.
        std::string steps;
        for (const SMiniTask& step : vehicle->GetMiniTasks())
            steps += TaskText(step.type, step.territory, step.slot) + ' ';
        digest.Add("steps", steps);
        digest.Leave();
    }
}

std::string ButtonText(const SButtonInfo& button)
{
    // Visibility and tick are both needed: a hidden button with tick 300 reads "0@300", a shown
    // one "1@300".
    return std::to_string(button.visible) + '@' + std::to_string(button.tickOfActivation);
}

// The sides' standing with the player, their offers and their wars, and
// the diplomacy window's offers.
void DigestSides(CStratGame& game, StateDigest& digest)
{
    // Without fractions the side groups are left out, but the diplomacy and hostility entries
    // below are still written.
    if (const CFractions* fractions = game.GetFractions())
        for (int side = gsNobody; side < gsLast; ++side) {
            const CFraction& fraction = fractions->GetFraction(side);
            digest.Enter("side", side);
            // The number the fraction itself holds, next to the group number from the loop. The
            // two differ if a member carries the wrong side.
            digest.Add("side", fraction.side);
            // The attackers are appended to the mainBase text in their stored order, so the same
            // attackers listed in another order count as a difference.
            std::string attackers;
            for (const ESideNumber attacker : fraction.mainBaseAttackers)
                attackers += std::to_string(static_cast<int>(attacker)) + ' ';
            digest.Add("mainBase", std::to_string(fraction.mainBaseConcept) + ',' +
                                       std::to_string(fraction.mainBaseOwner) + ',' +
                                       std::to_string(fraction.mainBaseTerritoryOffs) + ',' + attackers);
            digest.Add("relationship", std::to_string(fraction.relationshipStatusIndex) + ',' +
                                           std::to_string(fraction.factionIndex) + ',' +
                                           std::to_string(fraction.betrayed));
            digest.Add("durationBetweenExpansion", fraction.durationBetweenExpansion);
            digest.Add("contract", std::to_string(fraction.diplomacyContractActive) + ',' +
                                       std::to_string(fraction.diplomacyContractIndex));
            digest.Add("offers", std::to_string(fraction.tickOfLastOffer) + ',' +
                                     std::to_string(fraction.nextAutoOfferTick) + ',' +
                                     std::to_string(fraction.retrieveItemsPos));
            // The texts carry no button names, so this order is the only key to them. An insertion
            // in the middle moves every later button's position.
            const SButtonInfo* buttons[] = {
                &fraction.declareWar,       &fraction.suggestPeace,    &fraction.suggestAlliance,
                &fraction.resourceOffer,    &fraction.resourceRequest, &fraction.territoryOffer,
                &fraction.territoryRequest, &fraction.equipmentOffer,  &fraction.equipmentRequest};
            std::string shown;
            for (const SButtonInfo* button : buttons) shown += ButtonText(*button) + ' ';
            digest.Add("buttons", shown);
            digest.Add("tradedTerritory", std::to_string(fraction.tradedTerritory.isActive) + ',' +
                                              fraction.tradedTerritory.territoryName + ',' +
                                              fraction.tradedTerritory.bussinesItemName);
            digest.Add("wildWarEnd", fraction.wildWarEnd);
            digest.Leave();
        }
    const CDiplomacy& diplomacy = game.GetDiplomacy();
    std::string offers;
    // Offers are listed as side:index in the window's own order, so a mere reordering also shows.
    for (const CDiplomacy::SInfo& offer : diplomacy.arr)
        offers += std::to_string(offer.side) + ':' + std::to_string(offer.index) + ' ';
    digest.Add("diplomacy.offers", offers);
    digest.Add("diplomacy.activeFraction", diplomacy.activeFraction);
    const CHostility& hostility = game.GetHostility();
    digest.Add("hostility", std::to_string(hostility.low) + ',' + std::to_string(hostility.dayHostility) + ',' +
                                std::to_string(hostility.nightHostility) + ',' + std::to_string(hostility.changeTick));
}

// The story: which entities are active, which wait on a delay, and the
// order of the waiting ones.
void DigestStory(StateDigest& digest)
{
    // The existence check runs before the accessor is called. With no entity manager the digest
    // has no story entries at all.
    const CEntityManager* story = EntityManagerExists() ? GEntityManager() : nullptr;
    if (!story) return;
    std::string active, pending, timed;
    for (int index = 0; index < story->GetEntityCount(); ++index) {
        if (story->IsActive(index)) active += std::to_string(index) + ' ';
        // A delay of zero counts as not waiting. Active and waiting are tested separately, so one
        // entity can appear in both lists.
        if (story->GetDelay(index) != 0)
            pending += std::to_string(index) + '/' + std::to_string(story->GetDelay(index)) + ' ';
    }
    // The pending list runs by entity index, while this one keeps the manager's own order.
    // Entities 3 and 8 waiting give 3 before 8 above, yet may read "8 3" here.
    for (const int index : story->GetTimed()) timed += std::to_string(index) + ' ';
    digest.Add("story.active", active);
    digest.Add("story.pending", pending);
    digest.Add("story.timed", timed);
    // Ten ids in a fixed order without labels, so a position in this text is the only thing that
    // identifies a value.
    digest.Add("story.specials",
               std::to_string(story->regionDeadTerritoryId) + ',' + std::to_string(story->regionFameTerritoryId) + ',' +
                   std::to_string(story->technologyEMPrinipesUnitId) + ',' +
                   std::to_string(story->technologyEMPrinipesId) + ',' + std::to_string(story->humanEMPRifleId) + ',' +
                   std::to_string(story->humanEMPGrenadeId) + ',' +
                   std::to_string(story->technologyVorekanEnergySourcesUnitId) + ',' +
                   std::to_string(story->humanAdvancedBateryId) + ',' + std::to_string(story->alienPowerUpgradeId) +
                   ',' + std::to_string(story->directGainAquaUpgradeId));
}

}  // namespace

void DigestCampaign(CStratGame& game, StateDigest& digest)
{
    digest.Enter("campaign");
    digest.Add("time", game.GetTime().GetTime());
    digest.Add("tick", game.GetTick());
    digest.Add("tickAccumulator", game.GetTickAccumulator());
    // The game's generator is recorded here and the shared ones just after it, since equal states
    // with unequal generators would part at the next draw.
    digest.Add("random", game.GetRandom().GetState());
    DigestSharedGenerators(digest);
    // The scripts' values as a save takes them: the text the game keeps is
    // the one the last save or load left.
    game.OnBeforeSave(0);
    // Has to follow the refresh above, otherwise two equal campaigns saved at different times
    // could show different texts. That refresh updates the text kept in the game, so taking a
    // digest is not a purely reading operation.
    digest.Add("scriptValues", game.GetScriptValues());
    DigestEconomy(game, digest);
    DigestTerritories(game, digest);
    DigestPeople(game, digest);
    DigestStore(game, digest);
    DigestMissions(game, digest);
    DigestBorders(game, digest);
    DigestBase(game, digest);
    DigestVehicles(game, digest);
    DigestSides(game, digest);
    // Takes no game, because it finds the entity manager through the global accessor.
    DigestStory(digest);
    digest.Leave();
}
