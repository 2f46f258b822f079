#include "StratGameLib/game/CampaignDigest.h"

#include <memory>
#include <string>

#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/state/StateDigest.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

void DigestEconomy(CStratGame& game, StateDigest& digest)
{
    const CResourceList& resources = game.GetResourceList();
    for (int type = 0; type < CResourceList::kTypes; ++type)
        if (const CResource* resource = resources.GetByType(type))
            digest.Add("resource" + std::to_string(type), std::to_string(resource->IsAvailable()) + ',' +
                                                              std::to_string(resource->value) + ',' +
                                                              std::to_string(resource->level));
    const CResearchManager& research = game.GetResearchManager();
    for (size_t r = 0; r < research.researches.size(); ++r) {
        const CResearch& entry = research.researches[r];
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
            if (!order) continue;
            std::string tasks = std::to_string(order->itemOffs) + ':';
            for (const CManuTask& task : order->todo)
                tasks += ' ' + std::to_string(task.type) + '/' + std::to_string(task.secondsTotal) + '/' +
                         std::to_string(task.secondsRemaining);
            tasks += " done " + std::to_string(order->done.size());
            digest.Add("manufacture" + std::to_string(g) + '.' + std::to_string(q), tasks);
        }
    }
}

void DigestTerritories(CStratGame& game, StateDigest& digest)
{
    const CTerritoryList& territories = game.GetTerritoryList();
    for (const CTerritory& territory : territories.GetList())
        digest.Add("territory." + territory.GetStringId(),
                   std::to_string(territory.GetOwner()) + ',' + std::to_string(territory.GetVisibility()) + ',' +
                       std::to_string(territory.IsFlooded()) + ',' + std::to_string(territory.GetPlayerWinTimeStamp()));
}

void DigestPeople(CStratGame& game, StateDigest& digest)
{
    const CStratBarracks& people = game.GetStratBarracks();
    digest.Add("people.dead", people.GetDeadCount());
    for (const std::unique_ptr<CStratUnit>& person : people.units) {
        if (!person) continue;
        digest.Enter("person", person->id);
        digest.Add("vyxUnitId", person->vyxUnitId);
        digest.Add("location", person->location);
        digest.Add("retired", person->retired);
        digest.Leave();
    }
    if (const CBarracks* barracks = GBarracks())
        for (int index = 0; index < barracks->Size(); ++index) {
            const CVYXUnit* unit = barracks->Get(index);
            if (!unit) continue;
            digest.Enter("unit", unit->GetId());
            const CUnitHealth& health = unit->GetHealth();
            digest.Add("health", std::to_string(health.GetMaximum()) + ',' + std::to_string(health.GetCurrent()) + ',' +
                                     std::to_string(health.GetState()));
            if (const Inventory* inventory = unit->GetActiveInventory())
                digest.Add("inventorySlots", inventory->GetSlotCount());
            digest.Leave();
        }
}

void DigestStore(CStratGame& game, StateDigest& digest)
{
    const Store& store = game.GetStore();
    for (int i = 0; i < store.Size(); ++i) {
        const StoreItem* entry = store.GetStoreItem(i);
        if (!entry) continue;
        digest.Add("store" + std::to_string(i), std::to_string(entry->itemId) + ',' + std::to_string(entry->isWaste) +
                                                    ',' + std::to_string(entry->isAvailable));
    }
    if (const CItemManager* items = GetItemManager()) {
        digest.Add("items.size", items->Size());
        digest.Add("items.lastTagId", items->GetLastTagId());
    }
}

void DigestMissions(CStratGame& game, StateDigest& digest)
{
    const CMissionList& missions = game.GetMissionList();
    for (unsigned m = 0; m < missions.Size(); ++m)
        digest.Add("mission" + std::to_string(m), static_cast<int64_t>(missions.At(m).GetState()));
    const CMsgList& messages = game.GetMsgList();
    digest.Add("messages.current", messages.GetCurrent() != nullptr);
    digest.Add("messages.empty", messages.IsEmpty());
    digest.Add("messages.playing", messages.IsAnyDialogPlaying(false));
}

}  // namespace

void DigestCampaign(CStratGame& game, StateDigest& digest)
{
    digest.Enter("campaign");
    digest.Add("time", game.GetTime().GetTime());
    digest.Add("tick", game.GetTick());
    digest.Add("tickAccumulator", game.GetTickAccumulator());
    digest.Add("random", game.GetRandom().GetState());
    // The scripts' values as a save takes them: the text the game keeps is
    // the one the last save or load left.
    game.OnBeforeSave(0);
    digest.Add("scriptValues", game.GetScriptValues());
    DigestEconomy(game, digest);
    DigestTerritories(game, digest);
    DigestPeople(game, digest);
    DigestStore(game, digest);
    DigestMissions(game, digest);
    digest.Leave();
}
