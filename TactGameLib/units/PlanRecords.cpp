// The save records of a unit's planner: its predicted data, its plan of
// steps and the parameters of the steps.
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/SaveFields.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

// ---- the parameters -----------------------------------------------------------------------

int CUseDoorParam::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // The data shared by all parameters goes first, then the fields of this class. The quoted
    // names are what the save holds; they do not follow a renamed member.
    return jrx::MDSRecordOf(this, flags, archive, "CUseDoorParam", name, groupMask, ActionParamField(*this),
                            jrx::MDSField("state", state), jrx::MDSField("unlocking", unlocking),
                            jrx::MDSField("doorId", doorId));
}

int CFallParam::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "CUseDoorParam", name, groupMask, ActionParamField(*this),
                            jrx::MDSField("hitBoneId", hitBoneId),
                            jrx::MDSVec3Field("sourceOfImpulse", &sourceOfImpulse.x),
                            jrx::MDSField("strengthOfImpulse", strengthOfImpulse));
}

int CSimpleActionParam::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "CSimpleActionParam", name, groupMask, ActionParamField(*this),
                            jrx::MDSField("paramValue", paramValue));
}

int CEquipParam::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "CAttackParam", name, groupMask, ActionParamField(*this),
                            jrx::MDSRecordField("transaction", transaction, jrx::kMDSReceived));
}

namespace {

// The parameter field that a step's action carries: its name, its class
// (type code), how to build one and its record.
struct SParamField {
    // Pairs the name in the text with the type code and the two functions for one parameter class,
    // so SaveParam and LoadParam work through CActionParam without knowing the class.
    const char* name;
    int32_t type;
    std::unique_ptr<CActionParam> (*make)();
    int (*serialize)(CActionParam& param, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

template <typename P>
std::unique_ptr<CActionParam> Make()
{
    return std::make_unique<P>();
}

template <typename P>
int SerializeAs(CActionParam& param, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    // The cast is valid only if `param` really is a P. SaveParam and LoadParam compare the type
    // codes before they call this.
    return static_cast<P&>(param).Serialize(flags, archive, name, objFlags);
}

template <typename P>
constexpr SParamField FieldOf(const char* name, CActionParam::EType type)
{
    // Both functions come from the same P, so an entry cannot build one class and serialize
    // another. The type code is passed by hand and must be the one that P's objects carry.
    return {name, type, &Make<P>, &SerializeAs<P>};
}

constexpr SParamField kEquipField = FieldOf<CEquipParam>("equipParam", CActionParam::kEquip);
constexpr SParamField kDoorField = FieldOf<CUseDoorParam>("useDoorParam", CActionParam::kUseDoor);
constexpr SParamField kFallField = FieldOf<CFallParam>("fallParam", CActionParam::kFall);
constexpr SParamField kAttackField = FieldOf<CAttackParam>("attackParam", CActionParam::kAttack);
constexpr SParamField kSimpleField = FieldOf<CSimpleActionParam>("simpleParam", CActionParam::kSimple);

// Null for the actions that carry no parameter.
const SParamField* ParamFieldOf(int32_t action)
{
    // Several actions share the attack parameter and therefore one name in the text. An action
    // that gains a parameter needs a case here, or SaveParam writes nothing for it and LoadParam
    // expects nothing.
    switch (action) {
    case kActionEquip: return &kEquipField;
    case kActionUseDoor: return &kDoorField;
    case kActionFall: return &kFallField;
    case kActionDeploy:
    case kActionReserved19:
    case kActionUndeploy:
    case kActionAim:
    case kActionItemUseBegin:
    case kActionItemUse:
    case kActionItemUseRecover:
    case kActionItemUseEnd: return &kAttackField;
    case kActionChangeMode: return &kSimpleField;
    default: return nullptr;
    }
}

// The step's parameter under the field its action names (nothing for an
// action without one); "action" has been read before it.
int SaveParam(int flags, jrx::CMDSArchive& archive, jrx::SMDSName, void* value, int objFlags, bool)
{
    CAtomicPlan& step = *static_cast<CAtomicPlan*>(value);
    const SParamField* field = ParamFieldOf(step.action);
    if (!field) return 0;
    // A parameter of another class than the action calls for is treated as absent: the pointer
    // line says there is none and no record follows.
    CActionParam* param = step.param && step.param->type == field->type ? step.param.get() : nullptr;
    tactsave::detail::WritePointerLine(archive, param != nullptr);
    return param ? field->serialize(*param, flags, archive, tvk::CString(field->name), objFlags) : 0;
}

int LoadParam(int flags, jrx::CMDSArchive& archive, jrx::SMDSName, void* value, int objFlags, bool)
{
    CAtomicPlan& step = *static_cast<CAtomicPlan*>(value);
    const SParamField* field = ParamFieldOf(step.action);
    // Nothing is read here, because SaveParam wrote not even a pointer line for such an action. A
    // parameter the step already holds is left alone.
    if (!field) return 0;
    bool present = false;
    const int read = tactsave::detail::ReadPointerLine(archive, present);
    // The recovery after a shot carries the shot's parameter too; saves
    // written before it was kept hold no pointer line for it there.
    if (read == -2 && step.action == kActionItemUseRecover) {
        step.param.reset();
        return 0;
    }
    if (read != 0) return read;
    if (!present) {
        step.param.reset();
        return 0;
    }
    // An object of the right class is read into as it stands. Any other is replaced first, since
    // the serialize function casts to the class of the field.
    if (!step.param || step.param->type != field->type) step.param = field->make();
    const int result = field->serialize(*step.param, flags, archive, tvk::CString(field->name), objFlags);
    // A result of 1 is passed on as 2 and the others unchanged, as LoadSteps does for a whole
    // step.
    return result == 1 ? 2 : result;
}

}  // namespace

// ---- the plan -----------------------------------------------------------------------------

int SStance::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // Each step holds this record twice, as stance and prevStance, and UnitPredictData holds it
    // once, so a changed field here changes all three places in a save.
    return jrx::MDSRecordOf(this, flags, archive, "SStance", name, groupMask, jrx::MDSField("stand", stand),
                            jrx::MDSField("attack", attack), jrx::MDSField("move", move), jrx::MDSField("dir", dir),
                            jrx::MDSField("moveStyle", moveStyle));
}

int CAtomicPlan::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // This entry has no name of its own, since the callbacks take the name from the action's
    // field. It must stay behind "action" in the list below: LoadParam picks the parameter class
    // by the action just read.
    const jrx::SMDSEntry parameter{"", this, &SaveParam, &LoadParam, false, false};
    return jrx::MDSStrictRecordOf(this, flags, archive, "CAtomicPlan", name, groupMask,
                                  jrx::MDSAsIntField("timeStart", timeStart),
                                  jrx::MDSAsIntField("timeLength", timeLength), jrx::MDSField("action", action),
                                  parameter, jrx::MDSRecordField("stance", stance, jrx::kMDSReceived),
                                  jrx::MDSRecordField("prevStance", prevStance, jrx::kMDSReceived),
                                  jrx::MDSField("headAction", headAction), jrx::MDSField("autoRepeat", autoRepeat),
                                  jrx::MDSRecordField("field", field), jrx::MDSRecordField("targetField", targetField),
                                  jrx::MDSField("shapeId", shapeId), jrx::MDSField("prevShapeId", prevShapeId));
}

namespace {

// Written literally for each step; the text holds no index, so the order of the records alone
// gives a step its place.
constexpr const char* kStepName = "atomicPlans[i]";

// The plan as the text holds it; the steps are read into `steps` and
// handed to the plan only once all of them were read.
struct SPlanText {
    // The begin index and size are copies, so reading them does not touch the plan. A failure
    // halfway through the steps leaves the plan as it was.
    UnitPlan& plan;
    int32_t beginIndex;
    int32_t size;
    std::vector<CAtomicPlan> steps;

    // False, reported, beyond what a battle holds.
    bool InRange() const
    {
        // Both limits are inclusive, and a size of 0 is a valid, empty plan.
        if (beginIndex >= 0 && beginIndex <= UnitPlan::kMaxIndex && size >= 0 && size <= UnitPlan::kMaxSteps)
            return true;
        tvk::LogPrintf("Tactical save: a plan's first index %d or size %d is beyond what a battle holds\n", beginIndex,
                       size);
        return false;
    }
};

int SaveSteps(int flags, jrx::CMDSArchive& archive, jrx::SMDSName, void* value, int objFlags, bool)
{
    SPlanText& text = *static_cast<SPlanText*>(value);
    const tvk::CString name(kStepName);
    // Stops at the first step that fails and returns its result.
    for (CAtomicPlan& step : text.plan.atomicPlans)
        if (const int result = step.Serialize(flags, archive, name, objFlags)) return result;
    return 0;
}

// No room is made ahead of the steps: a damaged size ends at the first
// step that is not there.
int LoadSteps(int flags, jrx::CMDSArchive& archive, jrx::SMDSName, void* value, int objFlags, bool)
{
    SPlanText& text = *static_cast<SPlanText*>(value);
    // Checked before the first step is read, so the loop below cannot run longer than
    // UnitPlan::kMaxSteps. It relies on "beginIndex" and "size" standing before the steps in the
    // record.
    if (!text.InRange()) return -2;
    const tvk::CString name(kStepName);
    for (int32_t k = 0; k < text.size; ++k) {
        // A new step for each record, so nothing is carried over from the step before, such as a
        // parameter that LoadParam would reuse.
        CAtomicPlan step;
        const int result = step.Serialize(flags, archive, name, objFlags);
        if (result) return result == 1 ? 2 : result;
        text.steps.push_back(std::move(step));
    }
    return 0;
}

}  // namespace

int UnitPlan::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // For saving, this holds the plan's present index and size. For loading, the same values stand
    // until the text replaces them.
    SPlanText text{*this, beginIndex, Size(), {}};
    const jrx::SMDSEntry steps{kStepName, &text, &SaveSteps, &LoadSteps, false, true};
    const int result =
        jrx::MDSStrictRecordOf(this, flags, archive, "UnitPlan", name, groupMask,
                               jrx::MDSField("beginIndex", text.beginIndex), jrx::MDSField("size", text.size), steps);
    // Past this point only a successful load with the group bit goes on. Saving, a failed read and
    // a mask without that bit all leave the plan unchanged.
    if (result != 0 || !(flags & jrx::kMDSLoad) || !(groupMask & jrx::kMDSGroup)) return result;
    // Tests the two numbers again, so they are checked here even if the steps callback did not
    // run.
    if (!text.InRange()) return -2;
    // Clear must come before the assignments, or it would wipe the plan just loaded.
    Clear();
    beginIndex = text.beginIndex;
    atomicPlans = std::move(text.steps);
    // Set after each load that gets here, even if the new plan equals the old one.
    changed = true;
    return 0;
}

int UnitPredictData::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // Holds the predicted position, stance and action as plain values, so unlike a step it needs
    // no choice of class while loading.
    return jrx::MDSRecordOf(
        this, flags, archive, "UnitPredictData", name, groupMask, jrx::MDSRecordField("field", field),
        jrx::MDSRecordField("targetField", targetField), jrx::MDSRecordField("stance", stance, jrx::kMDSReceived),
        jrx::MDSField("planTick", planTick), jrx::MDSAsIntField("tick", tick), jrx::MDSField("planIndex", planIndex),
        jrx::MDSField("action", action), jrx::MDSField("shapeId", shapeId));
}

// ---- the planner --------------------------------------------------------------------------

namespace {

void MarkPutAfterLoad(int id)
{
    // An id that names no item is passed over.
    if (CItem* item = GetGameItem(id)) item->MarkPutAfterLoad();
}

void MarkItemsOf(const Inventory* inventory)
{
    if (!inventory) return;
    for (int s = 0; s < inventory->GetSlotCount(); ++s) {
        const InventorySlot* slot = inventory->GetSlot(s);
        // The slot is tested in the loop condition, so a null slot contributes no items and the
        // next one is still visited.
        for (int n = 0; slot && n < slot->GetItemCount(); ++n) MarkPutAfterLoad(slot->GetEntry(n)->itemId);
    }
}

void MarkItemsOf(const Ground* ground)
{
    if (!ground) return;
    for (int s = 0; s < ground->GetSlotCount(); ++s)
        for (const int id : ground->GetSlotAt(s)->items) MarkPutAfterLoad(id);
}

}  // namespace

void TactUnitPlanner::OnBeforeSave(int /*objFlags*/)
{
    // Does nothing unless the planned data owns its objects. Otherwise the items of all three
    // containers are marked, and a container that is null is skipped by MarkItemsOf.
    if (!planned.OwnsItsObjects()) return;
    MarkItemsOf(planned.GetInventory());
    MarkItemsOf(planned.GetStore());
    MarkItemsOf(planned.GetGround());
}

int TactUnitPlanner::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // The text calls the member `current` "currentData". The three parts are written in this
    // order, each under its own name.
    return jrx::MDSRecordOf(this, flags, archive, "TactUnitPlanner", name, groupMask,
                            tactsave::HeldField("currentData", current), tactsave::HeldField("plan", plan),
                            tactsave::HeldField("taskList", taskList));
}
