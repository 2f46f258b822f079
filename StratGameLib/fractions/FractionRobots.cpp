/*
 * Lets the robots claim artifacts from excavations that ask for a retrieval. The clock-driven
 * check finds a requesting territory and turns it into one mission, which takes the next artifact
 * not yet marked in the robots' own list. That list and its marks are saved with the fraction, so
 * progress carries over a load. A story event separately records that the first attack has taken
 * place.
 */
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "VyxLib/time/TimeAndDate.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// A new game hands the artifacts out in this order, because the search for the next item runs from
// the front of the list.
const char* const kRobotArtifacts[] = {"VeskaranArtifact1", "VeskaranArtifact2",    "VeskaranArtifact3",
                                       "LightningThrower",  "VeskaranPlasmaCannon", "VeskaranEMGrenade"};
// The robots look at the excavations at the hours 0 and 20 of a Veskar day.
constexpr int kRetrievalHours = 20;

}  // namespace

CFractionRobots::CFractionRobots() : CFraction(gsRobots)
{
    for (const char* name : kRobotArtifacts) retrieveItems.push_back({name, false});
    // The listener holds a plain pointer to this object, so the object must not move or be
    // destroyed while the listener can still be called.
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
}

void CFractionRobots::Tick()
{
    const CTimeAndDate* clock = GTimeAndDate();
    const CTerritoryList* list = GTerritoryList();
    if (!clock || !list || clock->GetVeskarDayHour() % kRetrievalHours != 0) return;
    // The first requesting territory in list order ends the search, even if no mission could be
    // made for it, so one call creates at most one mission.
    for (unsigned i = 0; i < list->Size(); ++i)
        if (list->At(i).HasExcavationsRetrieveRequest()) {
            CreateRetrieveMission(static_cast<int>(i));
            return;
        }
}

std::string CFractionRobots::GetRetrieveItemName(unsigned index) const
{
    return index < retrieveItems.size() ? retrieveItems[index].stringId : std::string();
}

// An empty string means that all artifacts are marked; CreateRetrieveMission then stops.
std::string CFractionRobots::GetNextRetrieveItemName() const
{
    for (const SRetrieveItem& item : retrieveItems)
        if (!item.wasRetrieved) return item.stringId;
    return std::string();
}

// Changes the first item with this name and leaves the list alone when the name is unknown.
void CFractionRobots::SetRetrieved(const char* name, bool value)
{
    for (SRetrieveItem& item : retrieveItems)
        if (item.stringId == name) {
            item.wasRetrieved = value;
            return;
        }
}

void CFractionRobots::CreateRetrieveMission(int territoryOffs)
{
    using namespace fractions;
    const std::string item = GetNextRetrieveItemName();
    CTerritory* territory = TerritoryAt(territoryOffs);
    CTerritorySlot* slot = territory && territory->Size() > tsExcavations ? territory->At(tsExcavations) : nullptr;
    CTSExcavations* excavations = slot ? slot->As<CTSExcavations>() : nullptr;
    // Both conditions are tested before anything changes, so a refused request leaves the
    // excavations and the item list as they were.
    if (item.empty() || !excavations) return;
    excavations->wasRetrieveMission = true;
    CMission mission = MakeMission(mtExcavationsRetrieve, gsRobots, gsHuman, territoryOffs, tsExcavations,
                                   "UncoveredExcavations", "retreive");
    mission.SetItemStringId(item.c_str());
    AddMission(mission, nullptr);
    // The mark is set when the mission is created, not when it ends, so the next request moves on
    // to the following artifact.
    SetRetrieved(item.c_str(), true);
}

void CFractionRobots::OnStory(const tvk::CString& name)
{
    if (name == "RobotsAttackAquaduct") afterFirstAttack = true;
}

int SRetrieveItem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SRetrieveItem", fieldName, objFlags,
                            jrx::MDSField("stringId", stringId), jrx::MDSField("wasRetrieved", wasRetrieved));
}

int CFractionRobots::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    CFraction& base = *this;
    return jrx::MDSRecordOf(
        this, flags, archive, "CFractionRobots", fieldName, objFlags, jrx::MDSRecordField("(CFraction&)(*this)", base),
        jrx::MDSField("afterFirstAttack", afterFirstAttack), jrx::MDSField("retrieveItems", retrieveItems, true));
}
