#pragma once
// The strategic missions: every battle the campaign offers, with its state,
// its countdown and its mark on the globe. Items are never removed, so an
// item's index (`missionListIndex`) stays valid for the whole game; won,
// lost and disabled items stay as history. Items live behind pointers so
// that a mark's owner and the addresses callers hold survive later
// additions. Indices that come from outside the model (saves, scripts) are
// checked by the caller before At, which throws std::out_of_range
// ("invalid vector<T> subscript") for an index at or past Size.
//
// Every change of an item's state and every new item refreshes the
// aqueduct's delivery state (CAquaduct::UpdateDeliveryState). Main thread
// only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/missions/SanctionTable.h"
#include "VyxLib/missions/Mission.h"

namespace jrx {
class SceneNode;
}
struct SubMap;
class CMissionListItem;

enum EMissionState : int { msWin = 0, msLost = 1, msActive = 2, msDisabled = 3, msLast = 4 };

// The mark of a mission on the globe. The node exists only while the mark
// is visible, at a position other than exactly (0, 0), and a globe scene is
// loaded.
class CMissionMark {
public:
    CMissionMark() = default;
    virtual ~CMissionMark() { RemoveGlobeModel(); }
    CMissionMark(const CMissionMark&) = delete;
    CMissionMark& operator=(const CMissionMark&) = delete;

    // Stores the position; the node follows at the next show, hide or update.
    void SetPosition(const CGeoPoint& point) { position = point; }
    const CGeoPoint& GetPosition() const { return position; }
    void Show();
    void Hide();
    bool IsVisible() const { return visible; }
    // Builds the node anew from the owner's type and the globe selection.
    void UpdateGlobeModel();
    void RemoveGlobeModel();
    bool HasGlobeModel() const { return node != nullptr; }

    // Record "CMissionMark": "position", "visible"; the owner and the node
    // are not saved.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    CMissionListItem* owner = nullptr;  // set by the owning item
    bool visible = true;
    jrx::SceneNode* node = nullptr;
    CGeoPoint position;
};

class CMissionListItem : public CMission {
public:
    // An active item holding a copy of `mission` with the list index `index`
    // (no countdown, mark shown at (0, 0)); refreshes the aqueduct.
    CMissionListItem(const CMission& mission, int index);
    // An item of no list (index -1), as scripts make one.
    CMissionListItem() : CMissionListItem(CMission(), -1) {}
    CMissionListItem(const CMissionListItem&) = delete;
    CMissionListItem& operator=(const CMissionListItem&) = delete;

    // msActive shows the mark, any other state hides it; then the aqueduct refreshes.
    void SetState(EMissionState value);
    EMissionState GetState() const { return state; }
    // Story missions of storyType 1 or 2, never disabled from outside.
    bool IsStoryPhaseMission() const;
    // One countdown step of `ticks` (only for active items with a lifetime
    // of at least 1); at 0 the item ends by its type.
    void CountDown(int ticks);
    // 0 at position (0, 0); 1 (day) for the veskaran base purposes; else 1
    // when the globe's sun shines on the position, 2 (night) otherwise.
    int GetDayTime() const;
    // Day time, day count, hostility, enemy power and, once, the map and
    // objective for the battle.
    // The design calls this PrepareResult.
    void PrepareDataForTacticalGame();
    // The end of the battle (MissionOutcome.cpp).
    // The design calls these Win and Lose.
    void MissionWon();
    void MissionLost();
    void EndMissionCommon();
    // The attacker takes the territory; then ArrivalFinished.
    void ArrivalLost(bool quiet);
    // Unless quiet, the arriving fraction chooses its main base when no
    // arrival of its kind is active any more.
    void ArrivalFinished(bool quiet);
    // The story bookkeeping of the finished battle: the defender's next
    // captive after a won capture, and the regions of fame ("Kessel") and
    // of the first death in the entity manager, each set once.
    void RecordMissionStory();

    // Record "CMissionListItem": "(int&)state", "lifetime",
    // "missionListIndex", "mission" (the CMission record of this item),
    // "mark", "dataWasPreparedForTacticalGame".
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // The checks of a loaded item at `position` of the list (MissionLoadCheck.cpp):
    // its index becomes the position, a territory or slot outside the
    // planet is dropped, table indexes naming nothing become -1 and the
    // battle's data is chosen again. Returns whether anything changed.
    bool CorrectLoaded(int position);

    CMissionMark mark;
    int lifetime = -1;  // ticks left of the countdown; -1 never expires
    EMissionState state = msActive;
    int missionListIndex = -1;
    bool dataWasPreparedForTacticalGame = false;

private:
    // State `value`, the mark hidden and the aqueduct refreshed.
    void End(EMissionState value);
    // The territory goes to the attacker (refreshed) and mttLost is sent.
    void LoseTerritory();
    void ChooseMap();
    void ResolveArrivals();
};

// The score of a map as a battle map: 100,000 without scene template or
// ground; otherwise the first positive sanction term plus the flood term.
float ScoreMap(const SubMap& map);

class CMissionList {
public:
    CMissionList() = default;
    virtual ~CMissionList() = default;
    CMissionList(const CMissionList&) = delete;
    CMissionList& operator=(const CMissionList&) = delete;

    // Adds an active item: mark at the mission's slot, countdown by type,
    // the mission message, and for defences and aqueduct attacks a tutorial
    // note of the time and place.
    void PushBack(const CMission& mission);
    // Adds an active item without countdown, mark position, message or note.
    void PushBackQuiet(const CMission& mission);
    // Removes every item (the campaign's first battle leaves none behind);
    // the active index goes back to 0 and the aqueduct refreshes.
    void Clear();
    unsigned Size() const { return static_cast<unsigned>(missionList.size()); }
    CMissionListItem& At(unsigned index);
    const CMissionListItem& At(unsigned index) const;
    // The first item on the territory and slot (active only, when asked);
    // the non-constant forms also require a valid territory.
    CMissionListItem* Get(unsigned territoryOffs, int slot, bool activeOnly);
    const CMissionListItem* Get(unsigned territoryOffs, int slot, bool activeOnly) const;
    CMissionListItem* Get(unsigned territoryOffs, bool activeOnly);
    void SetActiveIndex(unsigned index) { activeIndex = static_cast<int>(index); }
    // The index of `item` in the list; unchanged when it is not there.
    void SetActiveIndex(const CMissionListItem& item);
    // The position of `item` in the list, -1 when it is not there.
    int IndexOf(const CMissionListItem& item) const;
    // Null when activeIndex names no item.
    CMissionListItem* GetActiveItem();
    // The item with a visible mark nearest to `point` and strictly closer
    // than `maxDistance` degrees, -1 when none; the best distance (largest
    // float when none) goes to `distance` when given.
    int FindNearestMark(const CGeoPoint& point, float* distance, float maxDistance) const;

    // How often each map, scene template and ground was played.
    void AddSanctions(const std::string& map, const std::string& sceneTemplate, const std::string& ground);
    int GetMapSanction(std::string_view name) const { return sanctionMap.Get(name); }
    int GetSceneTemplateSanction(std::string_view name) const { return sanctionSceneTemplate.Get(name); }
    int GetGroundSanction(std::string_view name) const { return sanctionGround.Get(name); }

    // Every 23rd call of this game (the count is the game's: a new game
    // starts it at 0 and a save keeps it) counts every item down by 23, in
    // index order.
    void Tick();

    // Record "CMissionList": "missionList" (the items as records, each new
    // item built as scripts make one, read, then its mark's node rebuilt),
    // "activeIndex", "sanctionMap", "sanctionSceneTemplate",
    // "sanctionGround", "countdownTicks" (0 in a save written without it).
    // Loading empties the list first.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // After the whole strategic record is read: CorrectLoaded on every item;
    // one log line when any changed.
    void AfterLoad();
    // Every mark drops its node; after the battle visible marks rebuild theirs.
    void Suspend();
    void UnSuspend();

    std::vector<std::unique_ptr<CMissionListItem>> missionList;
    int activeIndex = 0;
    // Calls of Tick since the last countdown step, 0..22.
    int32_t countdownTicks = 0;
    bool battleResultPending = false;  // a battle ended and its result waits
    CSanctionTable sanctionMap;
    CSanctionTable sanctionSceneTemplate;
    CSanctionTable sanctionGround;

private:
    CMissionListItem& Append(const CMission& mission);
};

// True when some item with a valid territory lies on the territory (and,
// with activeOnly, is active).
bool ExistMission(int territoryOffs, bool activeOnly);
// Active items on the territory other than story-phase missions are disabled.
void DeactivateMissionsOnTerritory(int territoryOffs);
// Items whose type (mtLast any), state (msLast any) and territory owner
// (gsLast any) match.
unsigned GetMissionCount(int type, int state, int owner);
// Appends the positions of those items in the list, in order.
void GetMissionIndices(std::vector<int>& indices, int type, int state, int owner);
void DeactivateMissionsOfType(int type);
// Active items other than story missions with that attacker and defender.
void DeactivateMissionsBetween(int attacker, int defender);
// Active attacks, cleanups and story missions (other than storyType 3)
// whose territory no longer borders one of the player's are disabled.
void DeactivateUnreachableMissions();
// Removes the territory indices on which an active mission exists.
void RemoveTerritoriesWithMission(std::vector<int>& territories);
// Removes the territory indices whose territory is invisible.
void RemoveInvisibleTerritories(std::vector<int>& territories);
