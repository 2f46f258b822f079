/*
 * Imitates a strategic game by adding lines to the shared call list and changing a little state of
 * its own. The constructor publishes the object through a file-level pointer; the two accessors at
 * the end read it and answer null while no game is registered. A victory on a mission entry can
 * reach back into the window manager and run a command before it returns.
 */
#include "app/services/StandInStratGame.h"

#include <algorithm>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "app/services/StandInCalls.h"

using standin::Record;

namespace {

constexpr int kFurtherBattleCommand = 71;

CStandInStratGame* gStratGame = nullptr;

}  // namespace

void CStandInMissionListItem::OnVictory()
{
    Record("mission entry OnVictory");
    if (!furtherBattle) return;
    // Set before the command runs, so whatever the command triggers already sees the mark.
    marked = true;
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
        manager->RunCommand(kFurtherBattleCommand, nullptr, 0);
}

void CStandInMissionListItem::OnDefeat() { Record("mission entry OnDefeat"); }

void CStandInMissionList::AddMission(const CStandInMission& mission)
{
    items.emplace_back(mission);
    Record("mission list AddMission");
}

CStandInMissionListItem* CStandInMissionList::GetActiveItem()
{
    // Clear leaves the index as it is: with index 0 the answer is null after a Clear and the new
    // first entry after the next AddMission. Adding or clearing entries can invalidate a pointer
    // obtained earlier.
    return activeIndex >= 0 && size_t(activeIndex) < items.size() ? &items[size_t(activeIndex)] : nullptr;
}

void CStandInMissionList::Clear()
{
    items.clear();
    Record("mission list Clear");
}

CStandInStratGame::CStandInStratGame() : CStandInSaveRoot("strat game")
{
    gStratGame = this;
    Record("strat game create");
}

CStandInStratGame::~CStandInStratGame()
{
    // A game created later has taken over the pointer, and deleting the older one must not
    // unregister it.
    if (gStratGame == this) gStratGame = nullptr;
    Record("strat game delete");
}

void CStandInStratGame::Pause()
{
    paused = true;
    RecordCall("Pause");
}

void CStandInStratGame::NewGame() { RecordCall("NewGame"); }

void CStandInStratGame::ApplyMissionOutcome(const CStandInMissionListItem&) { RecordCall("ApplyMissionOutcome"); }

void CStandInStratGame::RefreshEventTypes() { RecordCall("RefreshEventTypes"); }

int CStandInStratGame::StartMeeting(const char* name, int)
{
    const CSharedData* data = GSharedData();
    if (!data) return -1;
    const auto& meetings = data->meeting.list;
    // An unknown name leaves no line in the call list.
    if (std::none_of(meetings.begin(), meetings.end(), [&](const auto& m) { return m.name == name; })) return -1;
    RecordCall(std::string("StartMeeting ") + name);
    return 0;
}

void CStandInStratGame::AddMissionResults(const std::vector<int>& results)
{
    RecordCall("AddMissionResults " + std::to_string(results.size()));
}

CStandInStratGame* StandInStratGame() { return gStratGame; }

jrx::UScene* StandInGeosphereScene() { return gStratGame ? &gStratGame->globe.GetScene() : nullptr; }
