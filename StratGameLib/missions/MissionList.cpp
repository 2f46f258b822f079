/*
 * Keeps the campaign's missions and their marks on the globe in step. An added mission is copied
 * into an item, which is placed, given its countdown, made active and announced by message; later
 * changes go through SetState or End, which set the state, then the mark, then refresh the
 * aqueduct. The free functions at the end find, count or disable items through the game's one list
 * and do nothing when there is none. Finished and disabled items stay in the list, so queries have
 * to ask for active ones explicitly.
 */
#include "StratGameLib/missions/MissionList.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/Aquaduct.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "VyxLib/scene/SelectionHighlight.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/texts/CommonTextLines.h"

namespace {

constexpr float kMissionMarkHeight = 1.01f;

// Does nothing without an aqueduct, so items can be built, changed and cleared before one exists.
void RefreshAquaduct()
{
    if (CAquaduct* aquaduct = GAquaduct()) aquaduct->UpdateDeliveryState();
}

// mtLast, msLast and gsLast are wildcards: (mtLast, msActive, gsLast) accepts every active item.
// The owner is whoever holds the territory now, not the mission's attacker or defender.
bool Matches(const CMissionListItem& item, int type, int state, int owner)
{
    if (type != mtLast && item.type != type) return false;
    if (state != msLast && item.state != state) return false;
    // Returning before the lookup lets items without a territory match when no owner is asked for;
    // with an owner given they fail.
    if (owner == gsLast) return true;
    const CTerritory* territory = MissionTerritory(item);
    return territory && territory->owner == owner;
}

// Visits the items in index order. The action may change an item but must not add or clear items,
// because that would invalidate the running loop over the vector.
template <typename Action>
void ForEachItem(Action action)
{
    if (CMissionList* list = GMissionList())
        for (const std::unique_ptr<CMissionListItem>& item : list->missionList) action(*item);
}

}  // namespace

// The flag has to be set first, because UpdateGlobeModel reads it to decide whether a node is
// built.
void CMissionMark::Show()
{
    visible = true;
    UpdateGlobeModel();
}

// With the flag off, UpdateGlobeModel removes the old node and returns before building another.
void CMissionMark::Hide()
{
    visible = false;
    UpdateGlobeModel();
}

void CMissionMark::RemoveGlobeModel()
{
    // While the game goes down its scene may already be gone.
    if (CGeosphereScene* scene = GLoadedGeosphereScene()) scene->DeleteNode(node);
    // Cleared even when no scene is loaded, so HasGlobeModel answers no and a later update does
    // not hand a dead node to a new scene.
    node = nullptr;
}

// Always rebuilds rather than moving the node, so a new position, type or selection shows only
// after this call.
void CMissionMark::UpdateGlobeModel()
{
    RemoveGlobeModel();
    CGeosphereScene* scene = GLoadedGeosphereScene();
    // Exactly (0, 0) counts as not placed. Both coordinates must be zero: longitude 0 with
    // latitude 12.5 still gets a node.
    if (!visible || !scene || !owner || (position.GetLongitude() == 0.0f && position.GetLattitude() == 0.0f)) return;
    jrx::SMat4_4 matrix;
    scene->GetMarkMatrix(position, kMissionMarkHeight, 0.0f, matrix);
    const CPGraphicList* graphics = GetPGraphicList();
    const char* graphic = GetMissionTypeInfo(owner->type).graphic;
    const std::string file = graphics ? graphics->GetFile(graphic) : std::string();
    node = scene->AddMarkModel(scene->GetMissionNode(), file.c_str(), false, &matrix, false);
    const CGeoSelection* selection = GGeoSelection();
    // Hover and selection are looked up by the owner's missionListIndex, so that index must equal
    // the item's place in the list or the wrong mark lights up.
    SetNodeSelectionState(node, selection && selection->IsHovered(CGeoSelection::kMission, owner->missionListIndex),
                          selection && selection->IsSelected(CGeoSelection::kMission, owner->missionListIndex));
}

CMissionListItem::CMissionListItem(const CMission& mission, int index) : CMission(mission), missionListIndex(index)
{
    // Without an owner UpdateGlobeModel builds nothing, so this link has to exist before the first
    // SetState.
    mark.owner = this;
    RefreshAquaduct();
}

void CMissionListItem::SetState(EMissionState value)
{
    state = value;
    if (value == msActive)
        mark.Show();
    else
        mark.Hide();
    // Comes last so that the aqueduct is refreshed with the new state and mark already in place.
    RefreshAquaduct();
}

bool CMissionListItem::IsStoryPhaseMission() const { return type == mtStory && (storyType == 1 || storyType == 2); }

// Unlike SetState this hides the mark whatever the value, so it is meant for final states such as
// msWin and msLost.
void CMissionListItem::End(EMissionState value)
{
    state = value;
    mark.Hide();
    RefreshAquaduct();
}

void CMissionListItem::LoseTerritory()
{
    CTerritory* territory = MissionTerritory(*this);
    // Without a territory neither an owner changes nor a message goes out.
    if (!territory) return;
    territory->SetOwner(static_cast<EGameSide>(attacker), true);
    SendMsgTerritory(territoryOffs, mttLost);
}

// The index is taken before the item goes in: with three items present the new one gets 3. The
// constructor's aqueduct refresh also runs before the item is in the list, so callers follow up
// with SetState, which refreshes again.
CMissionListItem& CMissionList::Append(const CMission& mission)
{
    missionList.push_back(std::make_unique<CMissionListItem>(mission, static_cast<int>(Size())));
    return *missionList.back();
}

// Position and lifetime are filled in before SetState, and the message goes out only once the item
// can be found under its index.
void CMissionList::PushBack(const CMission& mission)
{
    CMissionListItem& added = Append(mission);
    if (const CTerritory* territory = MissionTerritory(mission)) {
        // A slot outside the territory leaves the mark unplaced, and the mission is then added
        // without a node on the globe.
        const CTerritorySlot* slot = mission.slotId >= 0 && static_cast<unsigned>(mission.slotId) < territory->Size()
                                         ? territory->At(mission.slotId)
                                         : nullptr;
        if (slot) added.mark.SetPosition(slot->GetPosition());
    }
    // A type without a lifetime keeps the item's default of -1, which never expires.
    const SMissionTypeInfo& info = GetMissionTypeInfo(mission.type);
    // The constant comes from the data: any float gives a lifetime.
    if (info.lifetime) added.lifetime = texts::TruncatedInt(*info.lifetime);
    // Builds the globe node, so it must follow SetPosition, which only stores the point.
    added.SetState(msActive);
    SendMsgMission(info.messageSubtype, added.missionListIndex);
    if (mission.type != mtDefense && mission.type != mtAquaductAttack) return;
    if (CStratTutorialState* tutorial = GetStratTutorialState()) {
        // There is a single note: each new defence or aqueduct attack overwrites the time and
        // place of the one before.
        tutorial->moments[CStratTutorialState::kNewMissionMoment] = static_cast<int>(GetGuiTime());
        tutorial->newMissionLongitude = added.mark.GetPosition().GetLongitude();
        tutorial->newMissionLattitude = added.mark.GetPosition().GetLattitude();
    }
}

void CMissionList::PushBackQuiet(const CMission& mission) { Append(mission).SetState(msActive); }

void CMissionList::Clear()
{
    // Destroying the items also deletes their globe nodes through the marks' destructors. Every
    // pointer or reference to an item is dead after this.
    missionList.clear();
    activeIndex = 0;
    countdownTicks = 0;
    RefreshAquaduct();
}

CMissionListItem& CMissionList::At(unsigned index)
{
    // A negative index converted to unsigned becomes huge, -1 turning into 4294967295, so it
    // throws here as well.
    if (index >= Size()) throw std::out_of_range("invalid vector<T> subscript");
    return *missionList[index];
}

const CMissionListItem& CMissionList::At(unsigned index) const
{
    if (index >= Size()) throw std::out_of_range("invalid vector<T> subscript");
    return *missionList[index];
}

// The lowest index wins. Without activeOnly that can be a mission long finished, even when a newer
// active one lies on the same slot.
CMissionListItem* CMissionList::Get(unsigned territoryOffs, int slot, bool activeOnly)
{
    for (const std::unique_ptr<CMissionListItem>& item : missionList)
        if (item->territoryOffsValid && item->territoryOffs == static_cast<int>(territoryOffs) &&
            item->slotId == slot && (!activeOnly || item->state == msActive))
            return item.get();
    return nullptr;
}

const CMissionListItem* CMissionList::Get(unsigned territoryOffs, int slot, bool activeOnly) const
{
    for (const std::unique_ptr<CMissionListItem>& item : missionList)
        if (item->territoryOffs == static_cast<int>(territoryOffs) && item->slotId == slot &&
            (!activeOnly || item->state == msActive))
            return item.get();
    return nullptr;
}

CMissionListItem* CMissionList::Get(unsigned territoryOffs, bool activeOnly)
{
    for (const std::unique_ptr<CMissionListItem>& item : missionList)
        if (item->territoryOffsValid && item->territoryOffs == static_cast<int>(territoryOffs) &&
            (!activeOnly || item->state == msActive))
            return item.get();
    return nullptr;
}

void CMissionList::SetActiveIndex(const CMissionListItem& item)
{
    if (const int index = IndexOf(item); index >= 0) activeIndex = index;
}

// Compares addresses, not contents or missionListIndex, so an equal item outside the list gives
// -1.
int CMissionList::IndexOf(const CMissionListItem& item) const
{
    for (size_t i = 0; i < missionList.size(); ++i)
        if (missionList[i].get() == &item) return static_cast<int>(i);
    return -1;
}

CMissionListItem* CMissionList::GetActiveItem()
{
    // Covers an empty list, where activeIndex is 0 but names nothing.
    return activeIndex >= 0 && static_cast<unsigned>(activeIndex) < Size() ? missionList[activeIndex].get() : nullptr;
}

// With a limit of 5 and visible marks at distances 7, 3 and 3, the first is too far, the second is
// taken and the third is not strictly closer, so the result is index 1 and distance 3.
int CMissionList::FindNearestMark(const CGeoPoint& point, float* distance, float maxDistance) const
{
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < missionList.size(); ++i) {
        const CMissionMark& mark = missionList[i]->mark;
        if (!mark.visible) continue;
        const float d = point.GetDistanceOnSphere(mark.position);
        if (d < maxDistance && d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    if (distance) *distance = best;
    return nearest;
}

void CMissionList::AddSanctions(const std::string& map, const std::string& sceneTemplate, const std::string& ground)
{
    sanctionMap.Add(map);
    sanctionSceneTemplate.Add(sceneTemplate);
    sanctionGround.Add(ground);
}

// Leaves the visible flags alone; UnSuspend relies on them to know which marks to rebuild.
void CMissionList::Suspend()
{
    for (const std::unique_ptr<CMissionListItem>& item : missionList) item->mark.RemoveGlobeModel();
}

void CMissionList::UnSuspend()
{
    // Marks that already have a node are skipped, so nothing is built twice.
    for (const std::unique_ptr<CMissionListItem>& item : missionList)
        if (item->mark.visible && !item->mark.HasGlobeModel()) item->mark.UpdateGlobeModel();
}

bool ExistMission(int territoryOffs, bool activeOnly)
{
    bool found = false;
    ForEachItem([&](const CMissionListItem& item) {
        found = found || (item.territoryOffsValid && item.territoryOffs == territoryOffs &&
                          (!activeOnly || item.state == msActive));
    });
    return found;
}

// Items are disabled rather than removed, which keeps all indices valid.
void DeactivateMissionsOnTerritory(int territoryOffs)
{
    ForEachItem([&](CMissionListItem& item) {
        if (item.state == msActive && item.territoryOffs == territoryOffs && !item.IsStoryPhaseMission())
            item.SetState(msDisabled);
    });
}

unsigned GetMissionCount(int type, int state, int owner)
{
    unsigned count = 0;
    ForEachItem([&](const CMissionListItem& item) { count += Matches(item, type, state, owner) ? 1u : 0u; });
    return count;
}

void GetMissionIndices(std::vector<int>& indices, int type, int state, int owner)
{
    // Positions rather than the items' own indices, which a save may have damaged.
    const CMissionList* list = GMissionList();
    // Appends without clearing, so entries the caller already had stay in front.
    for (unsigned i = 0; list && i < list->Size(); ++i)
        if (Matches(list->At(i), type, state, owner)) indices.push_back(static_cast<int>(i));
}

void DeactivateMissionsOfType(int type)
{
    ForEachItem([&](CMissionListItem& item) {
        if (item.state == msActive && item.type == type) item.SetState(msDisabled);
    });
}

// Direction matters: a mission where the two sides have swapped roles stays active.
void DeactivateMissionsBetween(int attacker, int defender)
{
    ForEachItem([&](CMissionListItem& item) {
        if (item.state == msActive && item.type != mtStory && item.attacker == attacker && item.defender == defender)
            item.SetState(msDisabled);
    });
}

void DeactivateUnreachableMissions()
{
    ForEachItem([&](CMissionListItem& item) {
        const bool needsNeighbour =
            item.type == mtAttack || item.type == mtCleanup || (item.type == mtStory && item.storyType != 3);
        if (item.state != msActive || !needsNeighbour) return;
        // An item whose territory cannot be found is left active, since its neighbours cannot be
        // judged.
        const CTerritory* territory = MissionTerritory(item);
        if (territory && !Neighbouring(territory, gsHuman)) item.SetState(msDisabled);
    });
}

void RemoveTerritoriesWithMission(std::vector<int>& territories)
{
    std::erase_if(territories, [](int territory) { return ExistMission(territory, true); });
}

void RemoveInvisibleTerritories(std::vector<int>& territories)
{
    const CTerritoryList* list = GTerritoryList();
    std::erase_if(territories, [list](int territory) {
        // Indices outside the planet, or any index when there is no territory list, are kept; only
        // a territory known to be invisible is removed.
        return list && territory >= 0 && static_cast<unsigned>(territory) < list->Size() &&
               list->At(static_cast<unsigned>(territory)).visibility == tvInvisible;
    });
}
