// Doors, building components and areas: the functions with which a mission
// changes the battle map as its story demands (doors opened, locked and
// destroyed, components damaged and marked, areas shown, the camera pointed
// at an area, the battle's special area named).
#include <algorithm>
#include <cstdint>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/script/ScriptLookups.h"
#include "TactGameLib/units/UnitMng.h"

namespace tactscript {

namespace {

// destroy_component deals this much more than the full hit points.
constexpr int64_t kDestroyMargin = 10;

// Null without a battle, so whatever runs behind a found door may use Game() without testing it
// again.
Door* FindDoor(const char* name)
{
    DoorMng* doors = Game() ? TactGame::GetDoorMng() : nullptr;
    return doors ? doors->GetDoor(doors->FindByName(name)) : nullptr;
}

// The state is read for the current game tick. Game() is not tested here: call this only with a
// door that FindDoor has found.
int32_t StateNow(const Door& door) { return door.GetStateAt(static_cast<TTick>(Game()->gameTick)); }

// Runs `act` on the door named by the first argument, or fails.
template <typename Act>
int WithDoor(const CArgs& args, Act act)
{
    Door* door = FindDoor(args.Text(1));
    return door ? act(*door) : args.Fail();
}

// True when the door's state is one of `States`. is_closed lists kClosed and kLocked, so a locked
// door counts as closed too, while is_locked accepts kLocked alone.
template <int32_t... States>
int DoorIsIn(const CArgs& args)
{
    return WithDoor(args, [&](Door& door) {
        const int32_t state = StateNow(door);
        return args.Answer(((state == States) || ...));
    });
}

// The door moves from state `From` to `To`; in `To` already it answers
// `AlreadyDone` without change; any other state refuses.
template <int32_t From, int32_t To, bool AlreadyDone>
int ChangeDoor(const CArgs& args)
{
    return WithDoor(args, [&](Door& door) {
        const int32_t state = StateNow(door);
        // This test must come before the next one, which would refuse a door already in `To`.
        // lock_door on a locked door answers true here; open_door on an open door has
        // `AlreadyDone` false, falls through and answers false. A locked door does not open
        // either, since kLocked is not the kClosed that open_door starts from: the script has to
        // unlock it first.
        if (state == To && AlreadyDone) return args.Answer(true);
        if (state != From) return args.Answer(false);
        door.SetState(To);
        door.UpdateVisual();
        // Only after the new state is set, so that the units plan with the door as it now stands.
        // Refused and needless changes return earlier and cost no planning.
        if (UnitMng* units = TactGame::GetUnitMng()) units->ReplanAll();
        return args.Answer(true);
    });
}

// Unlike ChangeDoor this asks for no starting state: a door in any state goes to Destroy, and the
// answer is true for every door found.
int DestroyDoor(const CArgs& args)
{
    return WithDoor(args, [&](Door& door) {
        door.Destroy();
        if (UnitMng* units = TactGame::GetUnitMng()) units->ReplanAll();
        return args.Answer(true);
    });
}

// The cast gives null both for an unknown name and for a node of another type, so callers have one
// failure to handle.
NodeInfoDestruct* FindComponent(const char* name)
{
    const NodesInfoMng* nodes = Game() ? TactGame::GetNodesInfoMng() : nullptr;
    return nodes ? dynamic_cast<NodeInfoDestruct*>(nodes->FindNodeByName(NodeInfo::kDestruct, name)) : nullptr;
}

// Runs `act` on the component named by the first argument, or fails.
template <typename Act>
int WithComponent(const CArgs& args, Act act)
{
    NodeInfoDestruct* component = FindComponent(args.Text(1));
    return component ? act(*component) : args.Fail();
}

// The model that fits the hit points is shown and the fields under it
// computed again.
void Refresh(NodeInfoDestruct& component) { TactGame::GetNodesInfoMng()->Refresh(&component, true, true, false); }

// Runs `change`, refreshes the component and answers true.
template <typename Change>
int ChangeComponent(const CArgs& args, Change change)
{
    return WithComponent(args, [&](NodeInfoDestruct& c) {
        // The change comes first because the refresh chooses the model from the hit points; the
        // other way round the old model would stay in view.
        change(c);
        Refresh(c);
        return args.Answer(true);
    });
}

int ComponentExists(const CArgs& args) { return args.Answer(FindComponent(args.Text(1)) != nullptr); }

// The field's type picks the Answer overload: a bool field reaches the script as a boolean, an
// int32_t field as a number. The failure value in the function's table row should be of the same
// kind.
template <typename Value, Value NodeInfoDestruct::*Field>
int ComponentValue(const CArgs& args)
{
    return WithComponent(args, [&](NodeInfoDestruct& c) { return args.Answer(c.*Field); });
}

int SetDestructibleByPlayer(const CArgs& args)
{
    return WithComponent(args, [&](NodeInfoDestruct& c) {
        c.destructibleByPlayer = args.Flag(2);
        return args.Answer(true);
    });
}

int SetComponentHp(const CArgs& args)
{
    const int32_t hp = args.Integer(2);
    return ChangeComponent(args, [&](NodeInfoDestruct& c) {
        // The maximum grows with the hit points but does not shrink with them: at 100 of 100,
        // setting 150 gives 150 of 150, and setting 40 gives 40 of 100.
        c.hpMax = std::max(c.hpMax, hp);
        c.hp = hp;
    });
}

int SetComponentMaxHp(const CArgs& args)
{
    const int32_t hpMax = args.Integer(2);
    return ChangeComponent(args, [&](NodeInfoDestruct& c) {
        // Hit points are cut down to a lower maximum but not raised to a higher one: 80 of 100
        // becomes 50 of 50 for a maximum of 50, and 80 of 200 for 200.
        c.hp = std::min(c.hp, hpMax);
        c.hpMax = hpMax;
    });
}

int DamagedCount(const CArgs& args)
{
    return WithComponent(
        args, [&](NodeInfoDestruct& c) { return args.Answer(static_cast<int32_t>(c.GetDamageModels().size())); });
}

int SetDamagedModel(const CArgs& args)
{
    return WithComponent(args, [&](NodeInfoDestruct& c) {
        // The model may be refused, so this does not go through ChangeComponent, which would
        // refresh and answer true regardless.
        if (!c.SetActiveModel(args.Integer(2))) return args.Answer(false);
        Refresh(c);
        return args.Answer(true);
    });
}

// Damage is held where the hit points cannot leave the integer range.
int32_t BoundedDamage(const NodeInfoDestruct& c, int64_t damage)
{
    // The lower bound matters for negative damage, which adds hit points: with 100 of them it is
    // 100 - 2147483647 = -2147483547, and 100 minus that is exactly INT32_MAX. The bound is worked
    // out in 64 bits because negative hit points would push it out of the 32-bit range.
    return static_cast<int32_t>(std::clamp<int64_t>(damage, int64_t{c.hp} - INT32_MAX, INT32_MAX));
}

int DestroyComponent(const CArgs& args)
{
    // Measured from the maximum, not from the present hit points. The margin is 64 bits wide, so
    // the sum cannot overflow: a maximum of 100 gives 110, and one of INT32_MAX gives 2147483657,
    // which is then held at 2147483647.
    return ChangeComponent(args,
                           [](NodeInfoDestruct& c) { c.ApplyDamage(BoundedDamage(c, c.hpMax + kDestroyMargin)); });
}

int DamageComponent(const CArgs& args)
{
    const int32_t damage = args.Integer(2);
    return ChangeComponent(args, [&](NodeInfoDestruct& c) { c.ApplyDamage(BoundedDamage(c, damage)); });
}

template <bool Flag>
int MarkComponent(const CArgs& args)
{
    return WithComponent(args, [&](NodeInfoDestruct& c) {
        c.SetMarked(Flag, TactGame::GetTactScene());
        return args.Answer(true);
    });
}

// Writes no field of the component itself; the nodes manager does all the work.
int RestoreState(const CArgs& args)
{
    return WithComponent(args, [&](NodeInfoDestruct& c) {
        TactGame::GetNodesInfoMng()->RefreshNode(&c);
        return args.Answer(true);
    });
}

template <bool Flag>
int ShowArea(const CArgs& args)
{
    CArea* area = FindArea(args.Text(1));
    if (!area) return args.Fail();
    area->SetMarked(Flag);
    return args.Answer(true);
}

int CenterArea(const CArgs& args)
{
    const CArea* area = FindArea(args.Text(1));
    return area ? args.Answer(Game()->CenterOnArea(area)) : args.Fail();
}

// An area without fields counts as missing, although show_area still accepts it.
int AreaExists(const CArgs& args)
{
    const CArea* area = FindArea(args.Text(1));
    return args.Answer(area && area->GetFieldCount() > 0);
}

int SetVyxArea(const CArgs& args) { return Game()->SetVyxArea(args.Text(1)) ? args.Answer(true) : args.Fail(); }

// Each row holds the script name, one letter for each argument, the failure value and the handler.
// Dispatch checks count and kinds before the handler runs, so the letters must match the indices
// the handler reads: with "sn" it may take Text(1) and Integer(2).
constexpr SFunction kMapFunctions[] = {
    {"is_closed", "s", kF, DoorIsIn<Door::kClosed, Door::kLocked>},
    {"is_locked", "s", kF, DoorIsIn<Door::kLocked>},
    {"is_destroyed", "s", kF, DoorIsIn<Door::kDestroyed>},
    {"open_door", "s", kF, ChangeDoor<Door::kClosed, Door::kOpen, false>},
    {"close_door", "s", kF, ChangeDoor<Door::kOpen, Door::kClosed, false>},
    {"destroy_door", "s", kF, DestroyDoor},
    {"lock_door", "s", kF, ChangeDoor<Door::kClosed, Door::kLocked, true>},
    {"unlock_door", "s", kF, ChangeDoor<Door::kLocked, Door::kClosed, true>},
    {"component_exists", "s", kF, ComponentExists},
    {"is_component_destructible_by_player", "s", kF, ComponentValue<bool, &NodeInfoDestruct::destructibleByPlayer>},
    {"set_component_destructible_by_player", "sb", kF, SetDestructibleByPlayer},
    {"get_component_hp", "s", kN, ComponentValue<int32_t, &NodeInfoDestruct::hp>},
    {"get_component_max_hp", "s", kN, ComponentValue<int32_t, &NodeInfoDestruct::hpMax>},
    {"set_component_hp", "sn", kF, SetComponentHp},
    {"set_component_max_hp", "sn", kF, SetComponentMaxHp},
    {"is_component_destroyed", "s", kF, ComponentValue<bool, &NodeInfoDestruct::isDestroyedNow>},
    {"get_component_damaged_count", "s", kN, DamagedCount},
    {"get_component_damaged_model", "s", kN, ComponentValue<int32_t, &NodeInfoDestruct::activeModel>},
    {"set_component_damaged_model", "sn", kF, SetDamagedModel},
    {"destroy_component", "s", kF, DestroyComponent},
    {"damage_component", "sn", kF, DamageComponent},
    {"mark_component", "s", kF, MarkComponent<true>},
    {"unmark_component", "s", kF, MarkComponent<false>},
    {"restore_state", "s", kF, RestoreState},
    {"show_area", "s", kF, ShowArea<true>},
    {"hide_area", "s", kF, ShowArea<false>},
    {"center_area", "s", kF, CenterArea},
    {"area_exists", "s", kF, AreaExists},
    {"set_vyx_area", "s", kF, SetVyxArea},
};

}  // namespace

// The span points into the static table, which registered functions go on using through the
// addresses of its rows.
std::span<const SFunction> MapFunctions() { return kMapFunctions; }

}  // namespace tactscript
