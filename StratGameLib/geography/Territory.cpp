/*
 * Holds the state of one territory and the rules that change it: owner, visibility, flooding,
 * slots, borders and the gate. Init binds a territory to its template, creates the slots that
 * template allows and collects pointers to the borders that name it. Later changes go through
 * setters, which tell fractions, vehicles and missions and can refresh borders and globe models.
 * Questions about neighbours and connections walk the shared border list, and the point test
 * counts how often rays cross those borders. Saving writes the plain fields first and the slot
 * list after them.
 */
#include "StratGameLib/geography/Territory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/SubscriptError.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Ticks a territory the player won stays out of the fractions' reach.
constexpr unsigned kPlayerWinProtection = 36000;
constexpr int kGateDefenseCountDown = 5;
// The positions whose stations another side's conquest resets, in this order.
constexpr int kResetPositions[] = {tsExcavations, tsChemical, tsCrystal, tsFuel,
                                   tsMetal,       tsMilitary, tsRare,    tsTerraform};
// Rays of the point test end this far round the globe from the point.
constexpr float kRayLength = 175.0f;

// Null without a territory list or when the list does not know the id across the border;
// AnyNeighbour passes over such a border.
const CTerritory* TerritoryAcross(const CTerritoryBorder& border, const std::string& id)
{
    const CTerritoryList* territories = GTerritoryList();
    return territories ? territories->Get(border.GetSecondTerritoryId(id)) : nullptr;
}

// A territory across one of `territory`'s borders passes the test.
template <typename Test>
bool AnyNeighbour(const CTerritory* territory, Test test)
{
    if (!territory) return false;
    for (const CTerritoryBorder* border : territory->borderList) {
        const CTerritory* other = TerritoryAcross(*border, territory->stringId);
        if (other && test(*other)) return true;
    }
    return false;
}

// A mine position (2 to 6) holds a slot only at the template's major or minor source.
bool TemplateHasSlotAt(const SubTerritory* record, int position)
{
    // With the major source at 3 and the minor at 5, positions 3 and 5 hold a slot while 2, 4 and
    // 6 do not. Positions outside the mines pass even without a template.
    if (position < kFirstMinePosition || position > kLastMinePosition) return true;
    if (!record) return false;
    return (record->majorSourceValid && record->majorSourcePosition == position) ||
           (record->minorSourceValid && record->minorSourcePosition == position);
}

// The slot at `position` as the kind's class, or null (no slot or another kind).
template <typename Kind, typename Territory>
auto* KindAt(Territory& territory, int position)
{
    // Uses the checked At, so a position outside the slots throws instead of giving null.
    // Territory is a template parameter so that a const territory yields a const slot.
    auto* slot = territory.At(position);
    return slot ? slot->template As<Kind>() : nullptr;
}

// Scales a draw from 0..kMax to -offset..range - offset. With range 180 and offset 90, a draw of 0
// gives -90 and kMax gives 90.
float RandomIn(tvk::CRandomLcg& random, float range, float offset)
{
    return static_cast<float>(random.Next()) * range / static_cast<float>(tvk::CRandomLcg::kMax) - offset;
}

}  // namespace

// Creates tsLast empty positions, so that Init and At can index any position before a slot exists
// there.
CTerritory::CTerritory() : slots(tsLast) {}

CTerritory::CTerritory(const CTerritory& other)
    : offs(other.offs),
      stringId(other.stringId),
      owner(other.owner),
      visibility(other.visibility),
      flooded(other.flooded),
      playerTimeStamp(other.playerTimeStamp),
      territoryTemplate(other.territoryTemplate),
      changed(true),
      borderList(other.borderList),
      hasGateDefenseMission(other.hasGateDefenseMission),
      gateDefenseMissionCountDown(other.gateDefenseMissionCountDown),
      gateClosed(other.gateClosed)
{
    CopySlotsFrom(other);
}

CTerritory& CTerritory::operator=(const CTerritory& other)
{
    // Without this test CopySlotsFrom would clear the very slots it is about to clone.
    if (this == &other) return *this;
    stringId = other.stringId;
    owner = other.owner;
    visibility = other.visibility;
    playerTimeStamp = other.playerTimeStamp;
    borderList = other.borderList;
    flooded = other.flooded;
    offs = other.offs;
    territoryTemplate = other.territoryTemplate;
    CopySlotsFrom(other);
    changed = true;
    return *this;
}

void CTerritory::CopySlotsFrom(const CTerritory& other)
{
    slots.clear();
    slots.resize(other.slots.size());
    for (size_t i = 0; i < other.slots.size(); ++i) {
        if (!other.slots[i]) continue;
        slots[i].reset(other.slots[i]->Clone());
        // The clone must point at this territory, because marks are chosen from the owner and
        // template found through the pointer.
        if (slots[i]) slots[i]->territory = this;
    }
}

void CTerritory::Init(const SubTerritory* record, const TerritorySlotList& locations)
{
    territoryTemplate = record;
    stringId = record ? record->name.CStr() : "";
    const CTerritorySlotTypeList* types = GetTerritorySlotTypeList();
    // Bounded by both the position count and the type table. Without a table the count is 0: no
    // slots are made, but the borders are still collected.
    const int count = std::min(static_cast<int>(tsLast), types ? static_cast<int>(types->list.size()) : 0);
    for (int position = 0; position < count; ++position) {
        const SubTerritorySlot* location = locations.Find(stringId, position);
        // A position that already has a slot is left alone, so a repeated Init fills gaps and does
        // not replace slots.
        if (!location || slots[static_cast<size_t>(position)] || !TemplateHasSlotAt(record, position)) continue;
        std::unique_ptr<CTerritorySlot> slot = CreateTerritorySlot(this, position);
        if (!slot) continue;
        slot->Init(types->GetItemUnchecked(position), location);
        slots[static_cast<size_t>(position)] = std::move(slot);
    }
    changed = true;
    CollectBorders();
}

void CTerritory::CollectBorders()
{
    borderList.clear();
    CTerritoryBorderList* borders = GTerritoryBorderList();
    if (!borders) return;
    // Stores addresses of elements inside the global list, which owns them. They hold as long as
    // those elements stay in place; after the list is rebuilt the borders have to be collected
    // again.
    for (CTerritoryBorder& border : borders->borders)
        if (border.HasTerritoryId(stringId)) borderList.push_back(&border);
}

CTerritorySlot* CTerritory::At(int position)
{
    if (position < 0 || position >= static_cast<int>(slots.size())) throw std::out_of_range(kSubscriptError);
    return slots[static_cast<size_t>(position)].get();
}

const CTerritorySlot* CTerritory::At(int position) const { return const_cast<CTerritory*>(this)->At(position); }

CTerritorySlot* CTerritory::Get(const CGeoPoint& point, float* distance, float maxDistance)
{
    // Starts at the largest float so that the first slot within reach wins. When none qualifies,
    // the result is null and `distance` receives this value. A slot exactly at `maxDistance` does
    // not count.
    float best = std::numeric_limits<float>::max();
    CTerritorySlot* nearest = nullptr;
    for (const std::unique_ptr<CTerritorySlot>& slot : slots) {
        if (!slot || slot->visibility != tvVisible || !slot->IsActive()) continue;
        const float d = point.GetDistanceOnSphere(slot->position);
        if (d < maxDistance && d < best) {
            best = d;
            nearest = slot.get();
        }
    }
    if (distance) *distance = best;
    return nearest;
}

void CTerritory::SetOwner(EGameSide newOwner, bool refresh)
{
    if (newOwner == owner) return;
    const int oldOwner = owner;
    const CTerritorySetup* setup = GTerritorySetup();
    // Both defeat checks run before `owner` changes: losing the player's begin territory ends the
    // war for the humans, and losing the territory of an owned main base ends it for a fraction
    // with that concept.
    if (oldOwner == gsHuman && setup && stringId == setup->GetPlayerBeginTerritory())
        if (CFraction* humans = FractionOf(gsHuman)) humans->LoseWar();
    CFraction* previous = FractionOf(oldOwner);
    if (previous && previous->IsMainBaseConcept() && previous->IsMainBaseOwner() &&
        previous->GetMainBaseTerritoryOffs() == offs)
        previous->LoseWar();
    // Has to come before the count below. For a side's last territory, CountOwnedBy then finds 0;
    // with the old owner still set it would find 1 and the trade sources would stay.
    owner = newOwner;
    const CTerritoryList* territories = GTerritoryList();
    // A side in contact that lost its last territory trades no more.
    if (previous && previous->HasContact() && territories &&
        territories->CountOwnedBy(static_cast<EGameSide>(oldOwner)) == 0)
        previous->CancelTradeSources();
    // Stations are kept when the human side takes the territory and reset for any other new owner,
    // including nobody.
    if (newOwner != gsHuman) ResetStationsForAnotherSide();
    if (CVehicleList* vehicles = GVehicleList()) vehicles->OnTerritoryChanged(offs);
    if (CFractions* fractions = GFractions()) fractions->CheckContacts();
    DeactivateMissionsOnTerritory(offs);
    changed = true;
    // Without `refresh`, the owner and its consequences above are in force, but borders,
    // unreachable missions and globe models are left to the caller.
    if (!refresh) return;
    UpdateBorders(true);
    DeactivateUnreachableMissions();
    for (const std::unique_ptr<CTerritorySlot>& slot : slots)
        if (slot) slot->UpdateGlobeModel();
}

void CTerritory::ResetStationsForAnotherSide()
{
    // The geo-sonde is handled apart from the loop because it has a state enumeration of its own
    // and is not reached through AsBuildable.
    if (CTSGeoSonde* sonde = KindAt<CTSGeoSonde>(*this, tsMain)) sonde->SetState(CTSGeoSonde::sNone);
    for (const int position : kResetPositions) {
        CTerritorySlot* slot = At(position);
        if (CTSBuildable* station = slot ? slot->AsBuildable() : nullptr) station->SetState(tsbsNone);
    }
}

bool CTerritory::IsProtectedByPlayerWin() const
{
    // A stamp of 0 means there is no win to protect. A win at tick 1000 protects through tick
    // 36999 and ends at 37000.
    return playerTimeStamp != 0 && GetStratTick() < playerTimeStamp + kPlayerWinProtection;
}

void CTerritory::SetPlayerWinTimeStamp() { playerTimeStamp = GetStratTick(); }

void CTerritory::SetVisibility(ETerritoryVisibility value, bool refresh)
{
    visibility = value;
    for (const std::unique_ptr<CTerritorySlot>& slot : slots)
        if (slot) slot->SetVisibility(value);
    changed = true;
    if (CFractions* fractions = GFractions()) fractions->CheckContacts();
    if (refresh) UpdateBorders(true);
}

void CTerritory::SetFlooded(bool value)
{
    flooded = value;
    // Clearing the flag ends here; the owner lost to the flood is not restored.
    if (!value) return;
    SetOwner(gsNobody, true);
    // SetOwner returns at once when nobody owns the territory already, so the missions are also
    // deactivated here to cover that case.
    DeactivateMissionsOnTerritory(TerritoryIdToOffset(stringId));
}

CTerritoryBorder* CTerritory::GetBorder(const std::string& id)
{
    for (CTerritoryBorder* border : borderList)
        if (border->IsBetween(id, stringId)) return border;
    return nullptr;
}

const CTerritoryBorder* CTerritory::GetBorder(const std::string& id) const
{
    return const_cast<CTerritory*>(this)->GetBorder(id);
}

tvk::CMLString CTerritory::GetName() const
{
    const SubTerritory* record = territoryTemplate;
    if (!record) return tvk::CMLString();
    // Two special regions take their name from the entity manager, whatever text their template
    // holds. Without a template the name is empty.
    if (const CEntityManager* entities = GEntityManager()) {
        if (record->id == entities->regionDeadTerritoryId) return entities->regionDeadTerritoryName;
        if (record->id == entities->regionFameTerritoryId) return entities->regionFameTerritoryName;
    }
    return record->nameText;
}

const SubTerritory* CTerritory::GetTemplate() const
{
    const CTerritoryTemplateList* table = GetTerritoryTemplateList();
    return table ? table->Find(stringId.c_str()) : nullptr;
}

void CTerritory::UpdateBorders(bool withNeighbours)
{
    for (CTerritoryBorder* border : borderList) border->Synchronize();
    if (!withNeighbours) return;
    CTerritoryList* territories = GTerritoryList();
    if (!territories) return;
    // Neighbours are updated with `false`, which ends the recursion after one step; with `true`,
    // two adjacent territories would keep calling each other.
    for (CTerritoryBorder* border : borderList)
        if (CTerritory* other = territories->Get(border->GetSecondTerritoryId(stringId))) other->UpdateBorders(false);
}

void CTerritory::UpdateGateDefense()
{
    if (owner != gsHuman || !territoryTemplate || !territoryTemplate->gate || gateClosed || hasGateDefenseMission)
        return;
    // Each call uses up one count. From 5, five calls just count down and the sixth creates the
    // mission.
    if (gateDefenseMissionCountDown > 0) {
        --gateDefenseMissionCountDown;
        return;
    }
    if (CFractions* fractions = GFractions()) fractions->human.CreateGateDefenseMission(offs);
    // Blocks further missions until the flag is cleared elsewhere, while the countdown is already
    // set for the next one.
    hasGateDefenseMission = true;
    gateDefenseMissionCountDown = kGateDefenseCountDown;
}

void CTerritory::UpdateExcavations(int veskarDay)
{
    // On a gate territory the retrieve mission is not checked until its gate is closed.
    if (territoryTemplate && territoryTemplate->gate && !gateClosed) return;
    if (CTSExcavations* excavations = KindAt<CTSExcavations>(*this, tsExcavations))
        excavations->CheckRetrieveMission(veskarDay);
}

void CTerritory::ResetExcavations(int day)
{
    if (CTSExcavations* excavations = KindAt<CTSExcavations>(*this, tsExcavations))
        excavations->ResetRetrieveMission(day);
}

bool CTerritory::HasExcavationsRetrieveRequest() const
{
    const CTSExcavations* excavations = KindAt<CTSExcavations>(*this, tsExcavations);
    return owner == gsHuman && excavations && !excavations->wasRetrieveMission && excavations->retrieveMissionRequest;
}

bool CTerritory::IsMilitaryStationBuilt() const
{
    const CTSMilitary* military = KindAt<CTSMilitary>(*this, tsMilitary);
    // Exactly tsbsBuilt: an upgraded station answers false here and true in
    // IsMilitaryStationUpgraded, and one being upgraded answers false to both.
    return military && military->state == tsbsBuilt;
}

bool CTerritory::IsMilitaryStationUpgraded() const
{
    const CTSMilitary* military = KindAt<CTSMilitary>(*this, tsMilitary);
    return military && military->state == tsbsUpgraded;
}

int CTerritory::FindStationSlot(int slotTemplateTypeIndex, bool built) const
{
    // Returns the lowest matching position. `built` selects between standing stations and the
    // rest, and 0 is the result when nothing matches.
    for (size_t position = 0; position < slots.size(); ++position) {
        const CTSBuildable* station = slots[position] ? slots[position]->AsBuildable() : nullptr;
        if (station && station->GetSlotTemplateTypeIndex() == slotTemplateTypeIndex &&
            IsStationStanding(station->state) == built)
            return static_cast<int>(position);
    }
    return 0;
}

void CTerritory::GetSlotTypeIndices(std::vector<int>& built, std::vector<int>& unbuilt) const
{
    built.clear();
    unbuilt.clear();
    for (const std::unique_ptr<CTerritorySlot>& slot : slots) {
        if (!slot) continue;
        // A station lands in exactly one of the two lists. A geo-sonde is listed as built or,
        // while deploying, as unbuilt; in its other states it appears in neither.
        if (const CTSBuildable* station = slot->AsBuildable()) {
            (IsStationStanding(station->state) ? built : unbuilt).push_back(station->GetSlotTemplateTypeIndex());
        } else if (const CTSGeoSonde* sonde = slot->AsGeoSonde()) {
            if (sonde->state == CTSGeoSonde::sBuilt) built.push_back(sonde->GetSlotTemplateTypeIndex());
            if (sonde->state == CTSGeoSonde::sDeploying) unbuilt.push_back(sonde->GetSlotTemplateTypeIndex());
        }
    }
}

// A ray from an inside point to a point outside crosses the border an odd number of times. Two
// rays are tested: with `either` one odd count is enough, otherwise both must be odd, which is the
// stricter answer.
bool CTerritory::IsPointInside(const CGeoPoint& point, bool randomRays, bool either, tvk::CRandomLcg& random) const
{
    SGeoArc first{point, point};
    // Moves away from the point's own sign so that the end stays within -180 to 180: longitude 10
    // gives -165, longitude -20 gives 155.
    first.end.longitude = point.longitude > 0.0f ? point.longitude - kRayLength : point.longitude + kRayLength;
    if (randomRays) first.end.lattitude = RandomIn(random, 180.0f, 90.0f);
    const float e = first.end.lattitude;
    const float southOrNorth = e > 0.0f ? 1.0f : (e < 0.0f ? -1.0f : 0.0f);
    // Heads for the opposite pole when the first ray ends near the equator, and for the equator
    // otherwise, so an end latitude of 20 gives -90 and one of 60 gives 0. It must be built before
    // the next line replaces the first ray's longitude, and the order of random draws, latitude
    // before longitude, is part of the result for a given generator state.
    const SGeoArc second{point, CGeoPoint(first.end.longitude, std::fabs(e) < 45.0f ? -90.0f * southOrNorth : 0.0f)};
    if (randomRays) first.end.longitude = RandomIn(random, 360.0f, 180.0f);
    const bool firstOdd = CountBorderCrossings(first) != 0;
    if (either) return firstOdd || CountBorderCrossings(second) != 0;
    return firstOdd && CountBorderCrossings(second) != 0;
}

int CTerritory::CountBorderCrossings(const SGeoArc& ray) const
{
    const SGeoArcVectors rayVectors = GetArcVectors(ray);
    int crossings = 0;
    for (const CTerritoryBorder* border : borderList) {
        // A border wholly on one side of the ray's circle has no segment it could cross.
        if (!border->IsResolved() || IsBallApart(rayVectors, border->GetBounds())) continue;
        const std::vector<SGeoArcVectors>& segments = border->GetSegmentVectors();
        for (size_t j = 0; j < segments.size(); ++j) {
            // Segment j joins points j and j + 1, so the precomputed vectors must match the points
            // index by index, with one segment fewer than points.
            const SGeoArc segment{border->points[j].position, border->points[j + 1].position};
            if (DoArcsCross(ray, rayVectors, segment, segments[j])) ++crossings;
        }
    }
    // Gives the parity, not the count: 3 crossings return 1 and 4 return 0.
    return crossings % 2;
}

int CTerritory::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "CTerritory", fieldName, groupMask,
                            jrx::MDSField("stringId", stringId), jrx::MDSField("(int&)owner", owner),
                            jrx::MDSField("(int&)visibility", visibility), jrx::MDSField("editor", editor),
                            jrx::MDSField("flooded", flooded), jrx::MDSAsIntField("playerTimeStamp", playerTimeStamp),
                            jrx::MDSField("hasGateDefenseMission", hasGateDefenseMission),
                            jrx::MDSField("gateDefenseMissionCountDown", gateDefenseMissionCountDown),
                            jrx::MDSField("gateClosed", gateClosed));
}

void CTerritory::OnAfterLoad(int objFlags, jrx::CMDSArchive& archive)
{
    changed = true;
    // The list stands behind the record's fields, so `stringId` is already read when LoadSlots
    // uses it to find the template.
    LoadSlots(objFlags, archive);
}

void CTerritory::OnAfterSave(int objFlags, jrx::CMDSArchive& archive) { SaveSlots(objFlags, archive); }

std::string TerritoryOffsetToId(int index)
{
    CTerritoryList* territories = GTerritoryList();
    if (!territories || index < 0) throw std::out_of_range(kSubscriptError);
    return territories->At(static_cast<unsigned>(index)).stringId;
}

int TerritoryIdToOffset(const std::string& id)
{
    const CTerritoryList* territories = GTerritoryList();
    const int index = territories ? territories->FindIndex(id) : -1;
    // An unknown id gives 0 and does not throw, unlike TerritoryOffsetToId with a negative index.
    return index < 0 ? 0 : index;
}

bool Neighbouring(const CTerritory* territory, EGameSide side)
{
    return AnyNeighbour(territory, [side](const CTerritory& other) { return other.owner == side; });
}

bool Neighbouring(const std::string& id, EGameSide side)
{
    const CTerritoryList* territories = GTerritoryList();
    // An id missing from the list becomes a null territory, which AnyNeighbour answers with false.
    return territories && Neighbouring(territories->Get(id), side);
}

bool Neighbouring(int territoryIndex, EGameSide side)
{
    CTerritoryList* territories = GTerritoryList();
    if (!territories || territoryIndex < 0 || territoryIndex >= static_cast<int>(territories->Size())) return false;
    return Neighbouring(&territories->At(static_cast<unsigned>(territoryIndex)), side);
}

bool GetNeighbourCount(const CTerritory* territory, ETerritoryVisibility visibility)
{
    // Despite the name, the answer is whether at least one neighbour has this visibility, not how
    // many do.
    return AnyNeighbour(territory, [visibility](const CTerritory& other) { return other.visibility == visibility; });
}

bool AreTerritoriesConnected(int first, int second)
{
    CTerritoryList* territories = GTerritoryList();
    const int count = territories ? static_cast<int>(territories->Size()) : 0;
    // Indices are checked first, as the owners are read through them next. Territories of
    // different owners are not connected, and a territory is connected to itself without a search.
    if (first < 0 || second < 0 || first >= count || second >= count) return false;
    if (territories->GetByOffset(first)->owner != territories->GetByOffset(second)->owner) return false;
    if (first == second) return true;
    std::vector<std::pair<int, int>> open;
    std::vector<int> closed;
    open.reserve(30);
    closed.reserve(20);
    // A breadth-first search over resolved borders. Each open entry is (came from, territory),
    // with -1 for the start, which has no predecessor.
    open.emplace_back(-1, first);
    while (!open.empty()) {
        const auto [from, current] = open.front();
        open.erase(open.begin());
        closed.push_back(current);
        for (const CTerritoryBorder* border : territories->GetByOffset(current)->borderList) {
            if (!border->IsResolved()) continue;
            const int next = static_cast<int>(border->GetSecondTerritoryIndex(static_cast<unsigned>(current)));
            if (next == second) return true;
            // A territory that is closed or already waiting is not queued again; this is what ends
            // the search when borders form a ring.
            const bool known =
                next == from || std::find(closed.begin(), closed.end(), next) != closed.end() ||
                std::any_of(open.begin(), open.end(), [next](const auto& e) { return e.second == next; });
            if (!known) open.emplace_back(current, next);
        }
    }
    return false;
}

int GetStationYield(int territoryIndex, ETSlot position)
{
    CTerritoryList* territories = GTerritoryList();
    if (!territories || territoryIndex < 0 || territoryIndex >= static_cast<int>(territories->Size())) return 0;
    const CTerritory& territory = territories->At(static_cast<unsigned>(territoryIndex));
    // Yield is counted for the human side alone. The position is also checked here because At
    // would throw for one outside the slots.
    if (territory.owner != gsHuman || position < 0 || position >= tsLast || !territory.territoryTemplate) return 0;
    const CTerritorySlot* slot = territory.At(position);
    const CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
    if (!station) return 0;
    const SubTerritory& record = *territory.territoryTemplate;
    // The major source gives 2 and any other station 1; upgrading keeps that rate and an upgraded
    // station doubles it, so the results are 4 and 2. A station under construction gives 0.
    const int unit = record.majorSourceValid && record.majorSourcePosition == position ? 2 : 1;
    switch (station->state) {
    case tsbsBuilt:
    case tsbsUpgrading: return unit;
    case tsbsUpgraded: return 2 * unit;
    default: return 0;
    }
}
