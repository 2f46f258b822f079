#include "StratGameLib/economy/Manufacture.h"

#include <algorithm>
#include <numeric>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/WorkCrew.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/EntityList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitTables.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr uint32_t kManufacturePhase = 2;
// The period is both the gate in the manager's Tick and the number of ticks handed to the groups.
// As one constant it keeps the two equal, so no game time is lost or counted twice.
constexpr uint32_t kManufacturePeriod = 3;
constexpr int kManufactureCompleted = 1;
// The race whose first sub-race's first character a "RobotBody" becomes.
constexpr int kRobotRaceIndex = 9;

// Whole minutes of `days`, truncated.
int Minutes(float days) { return static_cast<int>(days * static_cast<float>(kMinutesPerDay)); }

// The template keeps hold of the record, so callers must not delete it. Null stands for a missing
// item as well as for an item without a record; callers read it as zero time or as locked.
const Manufacturableequipment* ManufactureRecord(const SubItemTemplate* item)
{
    return item ? item->manufacturable.get() : nullptr;
}

// The field is a parameter because finished phases are summed by secondsTotal and open ones by
// secondsRemaining. The sum is an int, so an order must stay below 2^31 seconds, about 24,855
// days.
int SumSeconds(const std::vector<CManuTask>& tasks, int32_t CManuTask::*field)
{
    return std::accumulate(tasks.begin(), tasks.end(), 0,
                           [field](int sum, const CManuTask& task) { return sum + task.*field; });
}

// The character a finished "RobotBody" becomes, -1 when the tables have none.
int RobotCharacterIndex()
{
    const CSubRaceList* subRaces = GetSubRaceList();
    const CCharacterList* characters = GetCharacterList();
    if (!subRaces || !characters) return -1;
    const int subRace = subRaces->FindIndexBy<&SubSubrace::raceIndex>(kRobotRaceIndex);
    return subRace < 0 ? -1 : characters->FindIndexBy<&SubCharacter::subraceIndex>(subRace);
}

}  // namespace

// An order stores the index, not a pointer, so the template is looked up afresh at every use and
// the order can be copied and saved as plain data.
const SubItemTemplate* CManufacture::GetItem() const
{
    const CItemTemplateList* items = GetItemTemplateList();
    return items ? items->GetItem(itemOffs) : nullptr;
}

int CManufacture::GetItemType() const
{
    const SubItemTemplate* item = GetItem();
    return item ? item->typeIndex : -1;
}

void CManufacture::Init(int itemIndex)
{
    itemOffs = itemIndex;
    todo.clear();
    done.clear();
    const Manufacturableequipment* record = ManufactureRecord(GetItem());
    const int seconds = (record ? Minutes(record->assemblytime) : 0) * kSecondsPerMinute;
    // The assembly phase is added even when it lasts 0 seconds, as for an item without a record;
    // it then ends in the first Work call that has time to spend. It must come first, because
    // IsAssemblyPending looks at the front alone. An assembly time of half a day gives 720
    // minutes, stored as 43200 seconds.
    todo.push_back({CManuTask::kAssembly, seconds, seconds});
}

// The piece time is read from the table now and kept in the phase. Both second counts start equal;
// Work lowers secondsRemaining and leaves secondsTotal for the totals.
void CManufacture::AddUnit()
{
    const int seconds = static_cast<int>(GetUnitMinutes()) * kSecondsPerMinute;
    todo.push_back({CManuTask::kPiece, seconds, seconds});
}

int CManufacture::PiecesToDo() const { return static_cast<int>(todo.size()) - (IsAssemblyPending() ? 1 : 0); }

bool CManufacture::RemoveUnit()
{
    // With two or more pieces left, the last one is not the front phase, so a piece already being
    // worked on keeps its progress. The assembly phase cannot be popped either.
    if (PiecesToDo() <= 1) return false;
    todo.pop_back();
    return true;
}

void CManufacture::SetQuantity(int n)
{
    for (int pieces = PiecesToDo(); pieces < n; ++pieces) AddUnit();
    // The loop counts on its own variable and not on what RemoveUnit returns, so it ends even when
    // the last piece is refused. From 3 pieces to n = 0 it runs three times, removes two and
    // leaves one.
    for (int pieces = PiecesToDo(); pieces > n; --pieces) RemoveUnit();
}

int64_t CManufacture::GetUnitMinutes() const
{
    const Manufacturableequipment* record = ManufactureRecord(GetItem());
    return record ? Minutes(record->manufacturingtime) : 0;
}

// Counts by type over both lists, so the assembly is left out wherever it stands, and the result
// does not change as pieces are finished.
int CManufacture::GetQuantity() const
{
    const auto pieces = [](const CManuTask& task) { return task.type == CManuTask::kPiece; };
    return static_cast<int>(std::count_if(todo.begin(), todo.end(), pieces) +
                            std::count_if(done.begin(), done.end(), pieces));
}

int CManufacture::GetRemainingQuantity() const { return PiecesToDo(); }

// Open phases count with what remains and finished ones with their full time, so the part already
// worked on the current phase is in neither sum. With 60 minutes of assembly done and 30 of 120
// left on a piece, the total is 90.
int CManufacture::GetTotalMinutes() const
{
    return SumSeconds(todo, &CManuTask::secondsRemaining) / kSecondsPerMinute +
           SumSeconds(done, &CManuTask::secondsTotal) / kSecondsPerMinute;
}

int CManufacture::GetTotalDays() const { return GetTotalMinutes() / kMinutesPerDay; }

// In whole finished phases: 60 minutes done out of a total of 90 gives about 0.67. The zero check
// avoids a division by zero for orders without any time.
float CManufacture::GetDoneFraction() const
{
    const int total = GetTotalMinutes();
    if (total == 0) return 0.0f;
    return static_cast<float>(SumSeconds(done, &CManuTask::secondsTotal) / kSecondsPerMinute) /
           static_cast<float>(total);
}

// Takes the finished share off the total, which leaves about the minutes of the open phases. The
// result passes through float and is truncated, so it can fall a minute short.
int64_t CManufacture::GetRemainingMinutes() const
{
    return static_cast<int64_t>((1.0f - GetDoneFraction()) * static_cast<float>(GetTotalMinutes()));
}

// For example, 600 seconds meet an assembly with 200 left and pieces of 300. The assembly ends
// with 400 over, the first piece ends with 100 over, the second is left with 200, and the call
// returns 0. An order without phases returns the seconds untouched and does not write
// assemblyFraction, so the caller must set it beforehand.
int CManufacture::Work(int seconds, float& assemblyFraction)
{
    if (todo.empty()) return seconds;
    assemblyFraction = 0.0f;
    int left = seconds;
    while (left > 0 && !todo.empty()) {
        CManuTask& phase = todo.front();
        phase.secondsRemaining -= left;
        left = 0;
        if (phase.secondsRemaining < 0) {
            // A negative remainder is the time the phase did not need; it passes to the next
            // phase. A phase that ends exactly leaves 0 here and is still finished below.
            left = -phase.secondsRemaining;
            phase.secondsRemaining = 0;
        }
        // As the assembly comes first, what is left after it is the share for pieces: 400 left of
        // 600 makes the fraction 1/3. The division is sound because the loop runs only for a
        // positive `seconds`.
        if (phase.type == CManuTask::kAssembly)
            assemblyFraction = 1.0f - static_cast<float>(left) / static_cast<float>(seconds);
        if (phase.secondsRemaining > 0) break;
        const CManuTask finished = phase;
        todo.erase(todo.begin());
        if (finished.type == CManuTask::kPiece) DeliverOne();
        done.push_back(finished);
    }
    return left;
}

void CManufacture::DeliverOne() const
{
    const SubItemTemplate* item = GetItem();
    if (!item) return;
    if (CEntityManager* entities = GEntityManager()) entities->Activate(item->name.CStr());
    // The robot takes the place of the store entry, hence the early return: a "RobotBody" is not
    // stocked even when no character or barracks is found.
    if (item->name == "RobotBody") {
        const int character = RobotCharacterIndex();
        CStratBarracks* barracks = GStratBarracks();
        if (character >= 0 && barracks) barracks->AddNewCharacter(character);
        return;
    }
    if (Store* store = GStore()) store->AddItemsOfTemplate(item, 1);
}

// Null slots are copied as null, so slot numbers mean the same in the copy.
CManufactureGroup::CManufactureGroup(const CManufactureGroup& other) : buildingId(other.buildingId)
{
    for (const std::unique_ptr<CManufacture>& order : other.queue)
        queue.push_back(order ? std::make_unique<CManufacture>(*order) : nullptr);
}

CManufactureGroup& CManufactureGroup::operator=(const CManufactureGroup& other)
{
    // The temporary selects the move assignment, so this does not call itself, and the old orders
    // stay in place until the copy is complete.
    if (this != &other) *this = CManufactureGroup(other);
    return *this;
}

CBasePlatBuilding* CManufactureGroup::GetLab() const { return GBase()->GetBuildingById(buildingId); }

// The rate depends on the item type through the manufacturing factor of a unit's effects, so it
// has to be asked again for the next order.
float CManufactureGroup::GetSpeed(int itemType) const
{
    return CrewRate(GetLab(), CUnitExperience::kTechnician,
                    [itemType](const CVYXUnit& unit) { return unit.GetEffectMng().GetManufacturingFactor(itemType); },
                    {technicianManufactExpBase, ManufacturingTimeMod, manufactBoosterEffectBase});
}

CManufacture* CManufactureGroup::GetFirstOrder() const
{
    const int slot = GetFirstIndex();
    return slot < 0 ? nullptr : GetOrder(slot);
}

int CManufactureGroup::GetFirstIndex() const
{
    const auto found = std::find_if(queue.begin(), queue.end(), [](const auto& order) { return order != nullptr; });
    return found == queue.end() ? -1 : static_cast<int>(found - queue.begin());
}

CManufacture* CManufactureGroup::GetOrderChecked(int slot) const
{
    if (slot >= 0 && static_cast<size_t>(slot) < queue.size()) return GetOrder(slot);
    tvk::LogPrintf("manufacture: no order slot %d\n", slot);
    return nullptr;
}

// The returned slot stays valid when other orders are removed, as long as one order remains;
// MoveOrder can shift it.
int CManufactureGroup::AddOrder(const CManufacture& order)
{
    queue.push_back(std::make_unique<CManufacture>(order));
    return static_cast<int>(queue.size()) - 1;
}

void CManufactureGroup::RemoveOrder(int slot)
{
    if (slot < 0 || static_cast<size_t>(slot) >= queue.size()) return;
    queue[static_cast<size_t>(slot)].reset();
    // The swap with an empty vector also gives back the memory. Slot numbers start from 0 again
    // afterwards.
    if (GetFirstIndex() < 0) std::vector<std::unique_ptr<CManufacture>>().swap(queue);
}

void CManufactureGroup::RemoveFirst() { RemoveOrder(GetFirstIndex()); }

// Example: in [A, null, B, C], moving slot 0 to rank 1 finds B at slot 2 and gives [null, null, B,
// A, C]. The old slot stays behind as null and the queue grows by one, so slots from the insertion
// point on shift and callers must look them up again.
void CManufactureGroup::MoveOrder(int slot, int rank)
{
    if (slot < 0 || static_cast<size_t>(slot) >= queue.size() || !queue[static_cast<size_t>(slot)]) return;
    size_t target = 0;
    int count = 0;
    for (; target < queue.size(); ++target) {
        if (queue[target] && count++ == rank) break;
    }
    std::unique_ptr<CManufacture> order = std::move(queue[static_cast<size_t>(slot)]);
    // No order holds that rank, as when the rank is negative or not below the number of orders, so
    // the order goes to the end.
    if (target == queue.size()) {
        queue.push_back(std::move(order));
        return;
    }
    // When moving back, the order itself was counted in the ranks before the target, so it must go
    // behind the order found there and not in front of it.
    if (static_cast<size_t>(slot) < target) ++target;
    queue.insert(queue.begin() + static_cast<long>(target), std::move(order));
}

void CManufactureGroup::ListTechnicians(std::vector<int>& out, bool includeAway) const
{
    ListCrew(GetLab(), CUnitExperience::kTechnician, includeAway, out);
}

bool CManufactureGroup::HasTechnician(int unitId) const
{
    std::vector<int> technicians;
    ListTechnicians(technicians, false);
    return std::find(technicians.begin(), technicians.end(), unitId) != technicians.end();
}

int CManufactureGroup::PickTechnician(tvk::CMLString& text) const
{
    std::vector<int> technicians;
    ListTechnicians(technicians, false);
    if (technicians.empty()) return -1;
    CopyPersonText(text, technicians.front(), kCharacterShiftText);
    return technicians.front();
}

// The worked time is split by assemblyFraction, and the two parts earn at their own daily amounts.
// A fraction of 0.25 weighs the assembly amount with a quarter of the ticks and the piece amount
// with three quarters.
void CManufactureGroup::AddExperience(float ticks, float assemblyFraction) const
{
    std::vector<int> technicians;
    ListTechnicians(technicians, false);
    GiveExperience(technicians, CUnitExperience::kTechnician,
                   AssExpAmount * ticks * assemblyFraction / kFloatTicksPerDay +
                       ManExpAmount * (1.0f - assemblyFraction) * ticks / kFloatTicksPerDay);
}

// Reads the first order, so it must run before that order is removed. The bonus uses whole days,
// so an order shorter than a day earns 0, and it is divided by the number of technicians; the
// check for an empty crew guards that division.
void CManufactureGroup::AddCompletionBonus() const
{
    std::vector<int> technicians;
    ListTechnicians(technicians, false);
    const CManufacture* order = GetFirstOrder();
    if (technicians.empty() || !order) return;
    const float days = static_cast<float>(order->GetTotalDays());
    const int bonus = static_cast<int>(ManExpBonusAmount * days / static_cast<float>(technicians.size()));
    GiveExperience(technicians, CUnitExperience::kTechnician, static_cast<float>(bonus));
}

void CManufactureGroup::Tick(float ticks)
{
    CManufacture* order = GetFirstOrder();
    if (ticks <= 0.0f || !order) return;
    const float speed = GetSpeed(order->GetItemType());
    const int work = static_cast<int>(speed * static_cast<float>(static_cast<int>(ticks * kFloatSecondsPerTick)));
    // A crew without speed, or a step too short for one whole second of work, does nothing here.
    // This also keeps the division by `work` below valid.
    if (work <= 0) return;
    float assemblyFraction = 0.0f;
    const int left = order->Work(work, assemblyFraction);
    // The share of the step the order consumed. With 1000 seconds of work and 250 left it is 0.75,
    // so of 3 ticks 2.25 earn experience and 0.75 go on to the next order.
    const double used = 1.0 - static_cast<double>(left) / static_cast<double>(work);
    AddExperience(static_cast<float>(ticks * used), assemblyFraction);
    if (!order->IsFinished()) return;
    // The bonus and the message both read the order, which RemoveFirst deletes; `order` must not
    // be used after that.
    AddCompletionBonus();
    SendMsgManufacture(kManufactureCompleted, order->itemOffs);
    RemoveFirst();
    // The next order may have another item type, so the rest is passed on as ticks and not as work
    // seconds. The recursion ends because an order is removed before each call.
    if (GetFirstOrder()) Tick(static_cast<float>(ticks * (1.0 - used)));
}

void CManufactureManager::Regroup() { RegroupByBuilding(groups, "Workshop"); }

void CManufactureManager::Tick()
{
    if (!StratEvery(kManufacturePhase, kManufacturePeriod)) return;
    for (CManufactureGroup& group : groups) group.Tick(static_cast<float>(kManufacturePeriod));
}

bool CManufactureManager::IsTechnicianAssigned(int unitId) const
{
    return std::any_of(groups.begin(), groups.end(),
                       [unitId](const CManufactureGroup& group) { return group.HasTechnician(unitId); });
}

bool CManufactureManager::IsTechnicianInWorkshop(int unitId) const { return AnyGroupBuildingHolds(groups, unitId); }

namespace {

// Whether the item with manufacture record `record` is listed, and how.
bool RateManufacturable(const Manufacturableequipment& record, SManufacturable& entry)
{
    const CEntityList* entities = GetEntityList();
    const CEntityManager* manager = GEntityManager();
    const CResourceList* resources = GResourceList();
    // False hides the item, while a cleared `available` still lists it as not orderable. The loop
    // goes on after a failure because a later prerequisite may still hide the item. Without
    // prerequisites the item is listed as available.
    for (int index : record.prerequisiteEntityIndices) {
        const SubEntity* entity = entities ? entities->GetItem(index) : nullptr;
        const bool active = manager && manager->IsActive(index);
        const bool resourcesMet = resources && entity && resources->MeetsRequirements(*entity);
        const bool isBuilding = entity && entity->entityType && entity->entityType->name == "Building";
        if (isBuilding && entity->building) {
            // A building that is not active yet, but whose own prerequisites are met, keeps the
            // item visible: the `continue` skips the test below that would hide it.
            if (!active && ArePrerequisitesMet(*entity->building, false)) {
                entry.available = 0;
                continue;
            }
            if (GBase()->GetBuildingCount(*entity->building, CBasePlatBuilding::emBuilt, false, false) == 0) {
                entry.available = 0;
                continue;
            }
        }
        // resourcesMissing is set only if nothing made the item unavailable before, so it marks
        // resources as the first obstacle found.
        if (entry.available && !resourcesMet) {
            entry.available = 0;
            entry.resourcesMissing = 1;
        }
        if (!active) return false;
    }
    return true;
}

}  // namespace

void CManufactureManager::ListManufacturable(std::vector<SManufacturable>& out) const
{
    out.clear();
    const CItemTemplateList* items = GetItemTemplateList();
    if (!items) return;
    for (size_t i = 0; i < items->list.size(); ++i) {
        const SubItemTemplate& item = items->list[i];
        if (!item.ismanufacturable || !item.manufacturable) continue;
        SManufacturable entry;
        // The table position is what Init expects, so a listed entry can be turned into an order
        // directly.
        entry.itemIndex = static_cast<int32_t>(i);
        if (RateManufacturable(*item.manufacturable, entry)) out.push_back(entry);
    }
}

bool CManufactureManager::IsItemUnlocked(const char* itemId, bool strict) const
{
    const CItemTemplateList* items = GetItemTemplateList();
    const Manufacturableequipment* record = ManufactureRecord(items ? items->Find(itemId) : nullptr);
    if (!record) return false;
    const CEntityManager* manager = GEntityManager();
    const CResourceList* resources = GResourceList();
    // An empty prerequisite list counts as unlocked. Without an entity manager, or without
    // resources when `strict` is set, any prerequisite fails.
    return std::all_of(record->prerequisiteEntityIndices.begin(), record->prerequisiteEntityIndices.end(),
                       [&](int index) {
                           return manager && manager->IsActive(index) &&
                                  (!strict || (resources && resources->MeetsRequirements(index)));
                       });
}

void CManufactureManager::AfterLoad()
{
    const CItemTemplateList* items = GetItemTemplateList();
    size_t dropped = 0;
    for (CManufactureGroup& group : groups) {
        for (std::unique_ptr<CManufacture>& order : group.queue) {
            // Slots already null are passed over and do not count as dropped. Without an item
            // table no order can be confirmed, so all of them go.
            if (!order || (items && items->GetItem(order->itemOffs))) continue;
            order.reset();
            ++dropped;
        }
        if (group.GetFirstIndex() < 0) group.queue.clear();
    }
    if (dropped > 0) tvk::LogPrintf("manufacture: %zu saved orders name no item template; dropped\n", dropped);
}

int CManuTask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The quoted names belong to the save format, including the odd "(int&)type"; after a rename,
    // older saves would leave the field at its default.
    return jrx::MDSRecordOf(this, flags, archive, "CManuTask", fieldName, objFlags, jrx::MDSField("(int&)type", type),
                            jrx::MDSField("secondsTotal", secondsTotal),
                            jrx::MDSField("secondsRemaining", secondsRemaining));
}

int CManufacture::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The finished phases are saved too, because the quantity, the total time and the completion
    // bonus are computed from them.
    return jrx::MDSRecordOf(this, flags, archive, "CManufacture", fieldName, objFlags,
                            jrx::MDSField("itemOffs", itemOffs), jrx::MDSField("todo", todo, true),
                            jrx::MDSField("done", done, true));
}

int CManufactureGroup::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CManufactureGroup", fieldName, objFlags,
                            jrx::MDSField("queue", queue, true), jrx::MDSRecordField("buildingId", buildingId));
}

int CManufactureManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CManufactureManager", fieldName, objFlags,
                            jrx::MDSField("groups", groups, true));
}
