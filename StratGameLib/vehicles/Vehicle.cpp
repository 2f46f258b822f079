/*
 * Runs the orders of a vehicle as a step machine and keeps its mark on the globe in line with its
 * state. Tick ends steps on arrival or when the timer runs out, drops an order that can no longer
 * be done, starts the next step, takes the next order and sends an idle vehicle home; the kinds
 * supply the work through the virtual methods. The lists of orders and steps, `current`, `working`
 * and `timer` are shared by all of these and have to change together, which StopCurrent and
 * DropFirstStep take care of. Crew lookups decide whether a vehicle at home may leave, and the
 * free functions at the top resolve indexes to territories and slots or null.
 */
#include "StratGameLib/vehicles/Vehicle.h"

#include <algorithm>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "VyxLib/scene/SelectionHighlight.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/vehicles/RouteSearch.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

EStratBox NoCrewBox(EVehicleType type)
{
    switch (type) {
    case vtSoldier: return sbNoSoldiers;
    case vtTechnician: return sbNoTechnicians;
    case vtScientist: return sbNoScientists;
    }
    return sbNoSoldiers;
}

namespace {

constexpr float kNoWorkProgress = 100.0f;
// The point a vehicle leaving the planet heads for: half a turn away.
constexpr float kLeavePlanetTurn = 180.0f;
constexpr int kHomeSlot = tsMain;

int BeginTerritory()
{
    const CTerritorySetup* setup = GTerritorySetup();
    return setup ? setup->GetPlayerBeginTerritoryIndex() : -1;
}

// The people in the full slots of the base's only built `bay`.
void AddBayCrew(const char* bay, std::vector<int>& out)
{
    const CBase* base = GBase();
    std::vector<SBasePlatBuildingId> ids;
    if (base) base->FindBuiltBuildings(bay, ids);
    // Without a base `ids` stays empty, so `base` is used only when it exists. Two finished
    // buildings of the same kind yield nobody, just as none does.
    const CBasePlatBuilding* building = ids.size() == 1 ? base->GetBuildingById(ids[0]) : nullptr;
    if (!building) return;
    for (unsigned slot = 0; slot < building->people.size(); ++slot)
        if (building->IsSlotFull(slot)) out.push_back(static_cast<int>(building->GetSlotStratUnitId(slot)));
}

void AddSquadCrew(std::vector<int>& out)
{
    const CUnitSquadMng* squads = GSquads();
    const CUnitSquad* squad = squads ? squads->GetActiveSquad() : nullptr;
    const CStratBarracks* barracks = GStratBarracks();
    if (!squad || !barracks) return;
    for (int i = 0; i < squad->GetSize(); ++i) {
        // The squad knows its members by unit id, while crews are lists of barracks ids, so each
        // one is translated; a member the barracks does not know is skipped.
        const int person = barracks->FindByVyxUnitId(squad->GetSquadUnit(i)->GetUnitId());
        if (person >= 0) out.push_back(person);
    }
}

}  // namespace

int VehicleGameTime()
{
    const CTimeAndDate* time = GTimeAndDate();
    return time ? time->GetTime() : 0;
}

CTerritory* VehicleTerritory(int t)
{
    CTerritoryList* list = GTerritoryList();
    // Negative indexes and those past the end give null, so steps read from a save can be passed
    // in unchecked; CorrectLoaded relies on this. The sign is tested before the cast to unsigned.
    return list && t >= 0 && t < static_cast<int>(list->Size()) ? &list->At(static_cast<unsigned>(t)) : nullptr;
}

CTerritorySlot* VehicleSlot(int t, int s)
{
    CTerritory* territory = VehicleTerritory(t);
    return territory && s >= 0 && s < static_cast<int>(territory->Size()) ? territory->At(s) : nullptr;
}

CVehicle::~CVehicle() { DeleteGlobeMark(); }

CVehicle& CVehicle::operator=(const CVehicle& other)
{
    if (this == &other) return *this;
    visible = other.visible;
    controller = other.controller;
    working = other.working;
    timer = other.timer;
    timerInitial = other.timerInitial;
    // The current order is owned through a unique_ptr, so the copy gets an order of its own rather
    // than sharing the other vehicle's.
    current = other.current ? std::make_unique<STask>(*other.current) : nullptr;
    tasks = other.tasks;
    miniTasks = other.miniTasks;
    changed = true;
    // Called directly because SetVisibility does nothing when the value is unchanged, and the
    // copied position may differ even then.
    UpdateGlobeMark();
    return *this;
}

std::string CVehicle::GetMarkModel(bool&) const { return {}; }

void CVehicle::SetVisibility(bool value)
{
    if (visible == value) return;
    visible = value;
    UpdateGlobeMark();
}

const SubVehicle* CVehicle::GetRecord() const
{
    const CVehicleTemplateList* table = GetVehicleList();
    return table ? table->GetByVehicleKind(type) : nullptr;
}

tvk::CMLString CVehicle::GetName() const
{
    const SubVehicle* record = GetRecord();
    return record ? record->nameText : tvk::CMLString();
}

float CVehicle::GetProgress() const
{
    if (timerInitial <= 0) return kNoWorkProgress;
    // With a timer of 200 set at the start and 50 ticks left this gives 150 / 200 = 0.75.
    return static_cast<float>(timerInitial - timer) / static_cast<float>(timerInitial);
}

bool CVehicle::IsParkedAtHome() const
{
    // A vehicle that has just arrived home is still visible until its travel-home step finishes,
    // so it does not count as parked before its crew has left it.
    return controller.IsStopped() && controller.target == CVehicleController::tHome && !visible;
}

bool CVehicle::IsAt(int t, int s) const
{
    const CTerritorySlot* slot = VehicleSlot(t, s);
    return !slot || slot->GetPosition().GetDistanceOnSphere(controller.currentPos.point) < kAtSlotDistance;
}

std::vector<int> CVehicle::CrewCandidates() const
{
    std::vector<int> people;
    if (type == vtSoldier)
        AddSquadCrew(people);
    else
        AddBayCrew(type == vtTechnician ? "Bay-t" : "Bay-s", people);
    const CStratBarracks* barracks = GStratBarracks();
    // Drops ids the barracks cannot resolve and people who are away from the base, such as those
    // out with another vehicle. Without a barracks nobody remains.
    std::erase_if(people, [barracks](int id) {
        const CStratUnit* person = barracks ? barracks->Get(id) : nullptr;
        return !person || !person->IsAtBase();
    });
    return people;
}

// A person whom another vehicle, parked at home with orders waiting, would
// take is not available to this one.
int CVehicle::AvailableCrew() const
{
    std::vector<int> people = CrewCandidates();
    const CVehicleList* list = GVehicleList();
    if (!list) return static_cast<int>(people.size());
    for (int other = vtSoldier; other <= vtScientist; ++other) {
        const CVehicle* vehicle = list->Get(static_cast<EVehicleType>(other));
        // A vehicle that is out or has no waiting orders lays no claim to anyone. Example: with
        // candidates 4, 7 and 9 here and 7 wanted by another waiting vehicle, 2 are available.
        if (!vehicle || vehicle == this || !vehicle->IsParkedAtHome() || vehicle->tasks.empty()) continue;
        // CrewCandidates is used rather than AvailableCrew, because two waiting vehicles asking
        // each other for AvailableCrew would never come to an end.
        const std::vector<int> taken = vehicle->CrewCandidates();
        std::erase_if(people, [&taken](int id) { return std::find(taken.begin(), taken.end(), id) != taken.end(); });
    }
    return static_cast<int>(people.size());
}

void CVehicle::MoveTo(int t, int s)
{
    const int now = VehicleGameTime();
    if (t == -1) {
        CGeoPoint away = controller.currentPos.point;
        away.Offset(kLeavePlanetTurn, kLeavePlanetTurn);
        controller.SetTrack({controller.currentPos, {away}});
        controller.target = CVehicleController::tOther;
        visible = true;
        UpdateGlobeMark();
        controller.Start(now);
        return;
    }
    const CTerritorySlot* slot = VehicleSlot(t, s);
    if (!slot) return;
    const CGeoPoint& goal = slot->GetPosition();
    TPathPointList track;
    // An aircraft flies straight from its position to the goal; a car needs the points of a route
    // search.
    if (moveType == mtAirplane)
        track = {controller.currentPos, {goal}};
    else
        FindRoute(controller.currentPos.point, goal, track);
    controller.SetTrack(track);
    // Only the main slot of the starting territory is home. IsParkedAtHome depends on this target,
    // so a stop at another slot of that territory is an ordinary site.
    controller.target =
        t == BeginTerritory() && s == kHomeSlot ? CVehicleController::tHome : CVehicleController::tOther;
    controller.targetSlotId = s;
    controller.targetTerritoryOffs = t;
    SetVisibility(true);
    controller.Start(now);
    // A goal nearer than 1.5 degrees counts as reached, so the motion is stopped in the same call
    // that started it.
    if (controller.currentPos.point.GetDistanceOnSphere(goal) < kAtSlotDistance) controller.Stop();
}

void CVehicle::AddTask(const STask& task)
{
    // Orders are equal only when kind, territory and slot all match, so two different kinds of
    // work on one slot can wait together.
    if (std::find(tasks.begin(), tasks.end(), task) == tasks.end() && !(current && *current == task))
        tasks.push_back(task);
    changed = true;
}

void CVehicle::RemoveTask(int index)
{
    // The index counts waiting orders only; unlike in MoveTask, the current order has no place in
    // this numbering.
    if (index >= 0 && index < static_cast<int>(tasks.size())) tasks.erase(tasks.begin() + index);
    changed = true;
}

void CVehicle::MoveTask(int from, int to)
{
    if (current) {
        // Moving the current order, or moving another into its place, stops it and puts it back as
        // the first waiting order. The window's positions then match `tasks` directly.
        if (from == 0 || to == 0) {
            // Copied first, because StopCurrent destroys the order that `current` points to.
            const STask running = *current;
            StopCurrent();
            tasks.insert(tasks.begin(), running);
        } else {
            // The current order keeps position 0 in the window, so position 1 there is index 0 of
            // `tasks`.
            --from;
            --to;
        }
    }
    const int count = static_cast<int>(tasks.size());
    // `to` may equal the count, which means behind the last order, while `from` has to name an
    // existing one.
    if (from < 0 || from >= count || to < 0 || to > count) return;
    const STask moved = tasks[static_cast<size_t>(from)];
    tasks.insert(tasks.begin() + to, moved);
    // The insertion has shifted the original by one when it went in at or before it. In A B C,
    // moving 2 to 0 gives C A B C and erases index 3; moving 0 to 2 gives A B A C and erases index
    // 0, leaving B A C. An order moved down thus lands in front of the one that stood at `to`.
    tasks.erase(tasks.begin() + (to <= from ? from + 1 : from));
    changed = true;
}

bool CVehicle::HasTask(int t, int s, int taskType) const
{
    // Looks at waiting orders only; the one being carried out is not found here.
    return std::find(tasks.begin(), tasks.end(), STask{taskType, t, s}) != tasks.end();
}

bool CVehicle::HasMiniTask(int t, int s, int stepType) const
{
    return std::any_of(miniTasks.begin(), miniTasks.end(), [&](const SMiniTask& step) {
        return step.type == stepType && step.territory == t && step.slot == s;
    });
}

void CVehicle::StopCurrent()
{
    // Has to come first: CancelTask reads the first step to know what to undo, and the lines below
    // remove it.
    CancelTask();
    changed = true;
    miniTasks.clear();
    current.reset();
    working = false;
    timer = 0;
}

void CVehicle::ClearAll()
{
    tasks.clear();
    StopCurrent();
}

// Running work is not undone here; Tick calls this only when no steps are left. The journey
// belongs to no order, so Tick's check of the current order does not apply to it.
void CVehicle::GoHome()
{
    current.reset();
    miniTasks.assign(1, SMiniTask{vsTravelHome, BeginTerritory(), kHomeSlot, 0});
    timer = 0;
    StartTask();
}

bool CVehicle::StartJourney()
{
    working = true;
    changed = true;
    // A copy, because Board may refuse through StopCurrent, which clears the list while the step
    // is still needed below.
    const SMiniTask step = miniTasks.front();
    if (step.type == vsTravelOut && IsParkedAtHome()) Board();
    if (step.type != vsTravelOut && step.type != vsTravelHome) return false;
    // The list is empty when Board refused, and then the vehicle stays where it is. The result is
    // still true, so the caller does not go on to start work.
    if (!miniTasks.empty()) MoveTo(step.territory, step.slot);
    return true;
}

void CVehicle::DropFirstStep()
{
    if (!miniTasks.empty()) miniTasks.erase(miniTasks.begin());
    working = false;
}

// Steps are ended before the order is checked and the next step started, so a vehicle that arrives
// can begin its work in the same tick if the order still holds.
void CVehicle::Tick()
{
    if (controller.IsJustStopped()) {
        // Cleared before anything else, so that one stop is handled only once.
        controller.ClearJustStoppedFlag();
        if (!(IsParkedAtHome() && AvailableCrew() == 0)) {
            if (!miniTasks.empty() && (miniTasks[0].type == vsTravelOut || miniTasks[0].type == vsTravelHome))
                FinishTask();
            SendMsgVehicle(type);
        }
    }
    // A timer of 0 means that no work is running and is not counted down. Set to 3, it finishes
    // the step on the third tick.
    if (timer > 0 && --timer == 0) FinishTask();
    if (current && !CanDoTask(*current)) {
        // An order with steps left was stopped by a change on the globe; one
        // without has done its work.
        if (!miniTasks.empty()) ReportDropped(*current);
        StopCurrent();
    }
    // `working` stays true from the start of a step until it is dropped, which keeps a running
    // step from being started again.
    if (!working && !miniTasks.empty()) StartTask();
    // New orders take the vehicle on from where it is rather than from home.
    if (!tasks.empty() && miniTasks.size() == 1 && miniTasks[0].type == vsTravelHome) CancelTask();
    // This only lays out the steps; the StartTask call above starts them on the next tick.
    if (miniTasks.empty() && !tasks.empty()) TakeNextTask();
    if (miniTasks.empty() && tasks.empty() && !IsParkedAtHome()) GoHome();
}

void CVehicle::UpdateSpeed()
{
    const SubVehicle* record = GetRecord();
    if (!record) return;
    float speed = record->speed;
    const CEntityManager* entities = GEntityManager();
    // The boost is applied to the row's speed and not to the present one, so repeated calls do not
    // add up.
    if (entities && entities->IsActive(record->entityboosterIndex)) speed *= record->boosterspeedmod;
    controller.SetSpeed(speed);
}

void CVehicle::DeleteGlobeMark()
{
    if (!node) return;
    // The scene owns the node: without a loaded scene there is nothing to delete and the pointer
    // is only forgotten.
    if (CGeosphereScene* scene = GLoadedGeosphereScene()) scene->DeleteNode(node);
    node = nullptr;
}

void CVehicle::UpdateGlobeMark()
{
    // The old mark goes first in all cases, so there is never a second one, and a hidden vehicle
    // ends up with none.
    DeleteGlobeMark();
    CGeosphereScene* scene = GLoadedGeosphereScene();
    if (!visible || !scene) return;
    bool isMark = false;
    const std::string model = GetMarkModel(isMark);
    jrx::SMat4_4 matrix;
    controller.GetMatrices(matrix);
    node = scene->AddMarkModel(scene->GetVehicleNode(), model.c_str(), false, &matrix, !isMark);
    // The node is new and knows nothing of the pointer or the player's choice, so hover and
    // selection are applied to it again.
    if (const CGeoSelection* selection = GGeoSelection())
        SetNodeSelectionState(node, selection->IsHovered(CGeoSelection::kVehicle, type),
                              selection->IsSelected(CGeoSelection::kVehicle, type));
}

void CVehicle::OnTerritoryChanged(int t)
{
    if (!visible) return;
    const CTerritoryList* list = GTerritoryList();
    if (!list) return;
    const auto& track = controller.track;
    // The first point, where the journey began, is not counted. An empty track has no point to
    // skip, so the offset is then 0 and the range stays valid.
    const bool crosses =
        std::any_of(track.begin() + (track.empty() ? 0 : 1), track.end(),
                    [&](const NVehiclePath::SPathPoint& p) { return list->ownership.GetCell(p.point) == t; });
    const CTerritory* territory = VehicleTerritory(t);
    if (!crosses || !territory || territory->GetOwner() == gsHuman) return;
    // Same goal, but the route is planned afresh from the present position.
    MoveTo(controller.targetTerritoryOffs, controller.targetSlotId);
}

void CVehicle::Update()
{
    // The position moves on even without a mark; only the drawing below needs a node and a loaded
    // scene.
    controller.Drift(VehicleGameTime());
    CGeosphereScene* scene = node ? GLoadedGeosphereScene() : nullptr;
    if (!scene) return;
    jrx::SMat4_4 matrix;
    controller.GetMatrices(matrix);
    scene->SetNodeTransform(node, &matrix);
}

void CVehicle::TakeFirstOrder(int workStep, int slot)
{
    if (tasks.empty()) return;
    // Copied because the order is erased from `tasks` at the end.
    const STask order = tasks.front();
    if (workStep >= 0) {
        // Steps are appended, so the list has to be empty when an order is taken, as it is when
        // Tick calls TakeNextTask. With a work step of -1 the order becomes current with no steps
        // at all.
        miniTasks.push_back({vsTravelOut, order.territory, slot, 0});
        miniTasks.push_back({workStep, order.territory, slot, 0});
    }
    current = std::make_unique<STask>(order);
    changed = true;
    tasks.erase(tasks.begin());
}

int NVehiclePath::SPathPoint::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                        int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SPathPoint", fieldName, objFlags,
                            jrx::MDSRecordField("point", point));
}

int STask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The quoted names, including the "(int&)" part, are the keys of the saved record; a renamed
    // one would no longer match the entries of existing saves.
    return jrx::MDSRecordOf(this, flags, archive, "STask", fieldName, objFlags, jrx::MDSField("(int&)type", type),
                            jrx::MDSField("territory", territory), jrx::MDSField("(int&)slot", slot));
}

int SMiniTask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SMiniTask", fieldName, objFlags, jrx::MDSField("(int&)type", type),
                            jrx::MDSField("territory", territory), jrx::MDSField("timer", timer),
                            jrx::MDSField("(int&)slot", slot));
}

// The kind of motion, the mark and `changed` are not part of the record: the first belongs to the
// vehicle itself, the mark is rebuilt from position and visibility, and CorrectLoaded sets
// `changed`.
int CVehicle::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    // The kind's own type stays: a saved one is read and dropped.
    int savedType = type;
    return jrx::MDSRecordOf(this, flags, archive, "CVehicle", fieldName, objFlags, MDSField("(int&)type", savedType),
                            MDSField("visible", visible), jrx::MDSRecordField("controller", controller),
                            MDSField("working", working), MDSField("timer", timer),
                            MDSField("timerInitial", timerInitial), MDSField("&current", current),
                            MDSField("tasks", tasks, true), MDSField("miniTasks", miniTasks, true));
}

void CVehicle::CorrectLoaded()
{
    controller.DropPointsNotNumbers();
    // Needs the territories in place, since VehicleSlot gives null for each step without them and
    // all steps would go. Running it a second time on corrected steps removes nothing more.
    std::erase_if(miniTasks, [](const SMiniTask& step) { return !VehicleSlot(step.territory, step.slot); });
    changed = true;
}
