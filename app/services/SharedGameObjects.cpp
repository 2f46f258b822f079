/*
 * Keeps just enough state for missions, squads and barracks to be driven, and logs the operations
 * as text in the order they are called. The barracks hold their squads by value and mark the
 * active one by index, -1 for none. Constructors and destructors log too, so the lifetimes of
 * barracks, item manager and craft show in the same log.
 */
#include "app/services/SharedGameObjects.h"

#include "app/services/StandInCalls.h"

using standin::Record;

void CStandInSaveRoot::Suspend()
{
    suspended = true;
    RecordCall("Suspend");
}

void CStandInSaveRoot::UnSuspend()
{
    suspended = false;
    RecordCall("UnSuspend");
}

void CStandInSaveRoot::RecordCall(const std::string& call) const { Record(std::string(name) + " " + call); }

void CStandInMission::ReleaseItems()
{
    // Logged before the clear, while the count is still known.
    Record("mission ReleaseItems " + std::to_string(items.size()));
    items.clear();
}

void CStandInSquad::TakeMissionItems(const CStandInMission& mission)
{
    Record("squad TakeMissionItems " + std::to_string(mission.items.size()));
}

void CStandInSquad::RestoreUnitInventories() { Record("squad RestoreUnitInventories"); }

CStandInBarracks::CStandInBarracks() { Record("barracks create"); }

CStandInBarracks::~CStandInBarracks() { Record("barracks delete"); }

CStandInSquad& CStandInBarracks::CreateNewSquad(const char* nameId, const char* section)
{
    Record(std::string("barracks CreateNewSquad ") + nameId + " " + section);
    // The reference points into the vector: another new squad may move it and Clear ends it.
    return squads.emplace_back(nameId);
}

void CStandInBarracks::SetActiveSquad(int index, bool force)
{
    // Choosing the active index again is silent unless forced. The index is stored unchecked;
    // GetActiveSquad gives null for one outside the list.
    if (index == activeSquad && !force) return;
    activeSquad = index;
    Record("barracks SetActiveSquad " + std::to_string(index));
}

CStandInSquad* CStandInBarracks::GetActiveSquad()
{
    return activeSquad >= 0 && size_t(activeSquad) < squads.size() ? &squads[size_t(activeSquad)] : nullptr;
}

void CStandInBarracks::Clear()
{
    squads.clear();
    // Without this reset, an old index of 0 would make the next squad created active at once.
    activeSquad = -1;
    Record("barracks Clear");
}

void CStandInBarracks::DeleteUnits()
{
    units = 0;
    Record("barracks DeleteUnits");
}

void CStandInBarracks::AfterLoadUnits() { Record("barracks AfterLoad"); }

CStandInItemManager::CStandInItemManager() { Record("item manager create"); }

CStandInItemManager::~CStandInItemManager() { Record("item manager delete"); }

void CStandInItemManager::AfterLoadItems() { Record("item manager AfterLoad"); }

CStandInVyx::CStandInVyx() { Record("craft create Vyx12x16"); }

CStandInVyx::~CStandInVyx() { Record("craft delete"); }
