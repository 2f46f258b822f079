// The save records of the units: the unit manager, each unit with its parts
// and, for a placed unit, the state of its animated body.
#include <memory>

#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/animation/TactNonHumanoidAnimPlanner.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/ObserverViewsRecord.h"
#include "TactGameLib/units/SaveFields.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/items/Inventory.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/Subject.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/report/LogFacility.h"

// Describes the save records as lists of named fields and carries a placed unit's animated body
// beside its record, as a separate block in the stream. TactUnit::OnAfterSave writes that block,
// and OnAfterLoad, which needs the unit's loaded placed flag, reads it into loadedSubject.
// ApplyLoadedSubject must come later, when the model has its own body, and copies the saved state
// into it. The unit manager stores its units and the selected enemy, then calls RebuildAfterLoad.
int SMindControllInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "SMindControllInfo", name, groupMask,
                            jrx::MDSField("mindControllsUnit", mindControllsUnit),
                            jrx::MDSField("isMindControlledByUnit", isMindControlledByUnit),
                            jrx::MDSField("squadIdBeforeMC", squadIdBeforeMC),
                            jrx::MDSField("slotIdBeforeMC", slotIdBeforeMC));
}

// The parts below bind the unit's owning pointers to factories that construct each object with
// this unit. They are locals that the field list uses, so they must stay alive until MDSRecordOf
// returns. The unit's params must exist beforehand, because the observer views are reached through
// them.
int TactUnit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // The unit's after-load steps need its planner: a save without one is
    // refused rather than leaving the unit without it.
    tactsave::SMade<TactUnitPlanner> plannerPart{
        planner, [this] { return std::make_unique<TactUnitPlanner>(*this); },
        [this] { tvk::LogPrintf("Tactical save: unit %d \"%s\" has no planner\n", id, stringId.c_str()); }};
    // The member is held as the base type, so the factory settles the concrete class. The two
    // animation planners therefore have separate fields, and each is recreated as its own class.
    tactsave::SMade<AnimPlannerBase, TactHumanoidAnimPlanner> humanoidPart{
        humanoidAnimPlanner, [this] { return std::make_unique<TactHumanoidAnimPlanner>(nullptr, this); }};
    tactsave::SMade<AnimPlannerBase, TactNonHumanoidAnimPlanner> otherPart{
        nonHumanoidAnimPlanner, [this] { return std::make_unique<TactNonHumanoidAnimPlanner>(nullptr, this); }};
    // The battle reaches every unit's visibility manager: a save without
    // one leaves the unit's own.
    tactsave::SMade<UnitVisibilityMng> visibilityPart{
        visMng, [this] { return std::make_unique<UnitVisibilityMng>(*this); }, nullptr, true};
    // The fall manager, AI and statistics are the unit's own from its
    // creation: a save without one keeps them.
    tactsave::SMade<CUnitFallMng> fallPart{fallMng, [this] { return std::make_unique<CUnitFallMng>(*this); }, nullptr,
                                           true};
    tactsave::SMade<UnitAI> aiPart{AI, [this] { return std::make_unique<UnitAI>(*this); }, nullptr, true};
    tactsave::SMade<TactUnitStats> statsPart{stats, [this] { return std::make_unique<TactUnitStats>(*this); }, nullptr,
                                             true};
    // The views the others had of the unit: a loaded battle judges by them
    // where the saved one does (an older save has none).
    SObserverViewsField viewsPart{params->observerViews, id};
    // The plain members go first and the made parts last, with mindControllInfo nested as a record
    // of its own.
    return jrx::MDSRecordOf(
        this, flags, archive, "TactUnit", name, groupMask, jrx::MDSField("id", id),
        jrx::MDSField("vyxUnitId", vyxUnitId), jrx::MDSField("stringId", stringId),
        jrx::MDSField("isHumanoid", isHumanoid), jrx::MDSField("placed", placed), jrx::MDSField("dead", dead),
        jrx::MDSField("defaultShapeId", defaultShapeId), jrx::MDSField("planingMoveStanceMode", planingMoveStanceMode),
        jrx::MDSField("planingStandStanceMode", planingStandStanceMode),
        jrx::MDSField("planingAttackMode", planingAttackMode),
        jrx::MDSField("lastWaitingStandStance", lastWaitingStandStance), jrx::MDSField("slot", slot),
        jrx::MDSField("forceSpeedCoef", forceSpeedCoef), jrx::MDSField("forcedSpeedCoef", forcedSpeedCoef),
        jrx::MDSField("formationMoveType", formationMoveType), jrx::MDSAsIntField("commanderTime", commanderTime),
        jrx::MDSField("lastNonchangedPlan", lastNonchangedPlan),
        jrx::MDSField("lastUpdateAnimationTime", lastUpdateAnimationTime), jrx::MDSField("actSquadId", actSquadId),
        jrx::MDSField("petrified", petrified), jrx::MDSField("isMarked", isMarked),
        jrx::MDSField("wasConsciousLastTick", wasConsciousLastTick), jrx::MDSField("isParalyzed", isParalyzed),
        jrx::MDSField("isConfused", isConfused), jrx::MDSField("isCaptured", isCaptured),
        jrx::MDSField("squadIdBeforeCapture", squadIdBeforeCapture),
        jrx::MDSRecordField("mindControllInfo", mindControllInfo, jrx::kMDSReceived),
        jrx::MDSField("savedInventory", savedInventory), tactsave::MadeField("planner", plannerPart),
        tactsave::MadeField("humanoidAnimPlanner", humanoidPart),
        tactsave::MadeField("nonHumanoidAnimPlanner", otherPart), tactsave::MadeField("fallMng", fallPart),
        tactsave::MadeField("visMng", visibilityPart), tactsave::MadeField("AI", aiPart),
        tactsave::MadeField("stats", statsPart), ObserverViewsField("observerViews", viewsPart));
}

// Writes the body straight to the save stream. Nothing marks its absence when the unit is unplaced
// or has no skeletal subject, so OnAfterLoad has to recognise the block by its first token.
void TactUnit::OnAfterSave(int /*objFlags*/, jrx::CMDSArchive& archive)
{
    const UnitAnimSubject* subject = placed ? GetSubject() : nullptr;
    CSubject* body = subject ? subject->GetSkeletalSubject() : nullptr;
    if (body && archive.GetSaveStream()) body->Save(*archive.GetSaveStream());
}

// A block is read only when one follows: a save without it (a placed unit
// whose model had no body) must not take the next unit's tokens for it.
void TactUnit::OnAfterLoad(int /*objFlags*/, jrx::CMDSArchive& archive)
{
    // Cleared before the early returns, so that a body left from an earlier load cannot be applied
    // to this one.
    loadedSubject.reset();
    jrx::CLoadStream* load = archive.GetLoadStream();
    if (!placed || !load) return;
    const char* token = archive.ReadToken();
    const bool humanoid = jrx::mds::TokenIs(token, "HUMANOID");
    const bool other = jrx::mds::TokenIs(token, "SUBJECT");
    // The token was only looked at: it goes back so that Load starts at the beginning of the
    // block, or so that the next reader finds its own token untouched.
    archive.UnreadToken();
    if (!humanoid && !other) return;
    // The leading token selects the class, so a HUMANOID block is read by the humanoid subject and
    // a SUBJECT block by the base one.
    std::unique_ptr<CSubject> body = humanoid ? std::make_unique<CHumanoidSubject>() : std::make_unique<CSubject>();
    // A result other than 0 is a failure. The partly read body is dropped, loadedSubject stays
    // empty and the unit itself is still loaded.
    if (body->Load(*load, true) != 0) {
        tvk::LogPrintf("Tactical save: the body of unit %d \"%s\" does not load; it starts afresh\n", id,
                       stringId.c_str());
        return;
    }
    // Kept aside rather than given to the model here; ApplyLoadedSubject hands it on.
    loadedSubject = std::move(body);
}

void TactUnit::ApplyLoadedSubject()
{
    // Moving it out first uses up the saved body whatever follows, so a second call does nothing,
    // even if the model had no body the first time.
    const std::unique_ptr<CSubject> saved = std::move(loadedSubject);
    const UnitAnimSubject* subject = GetSubject();
    CSubject* body = subject ? subject->GetSkeletalSubject() : nullptr;
    if (!saved || !body) return;
    // The state is passed on as text: the saved body is written to memory and the model's own
    // subject reads it back. The model thus keeps its subject object, and pointers to it stay
    // valid, while only the state changes.
    jrx::CMemSaveStream text(false);
    if (saved->Save(text) != 0) return;
    // The reader is given the memory stream's buffer, so that stream has to outlive the reading.
    jrx::CTextLoadStream reader(text.GetBuffer(), static_cast<size_t>(text.GetSize()));
    if (body->Load(reader, false) != 0)
        tvk::LogPrintf("Tactical save: the model of unit %d \"%s\" does not take its saved body\n", id,
                       stringId.c_str());
}

// Only the selected enemy and the units are stored. Other state of the manager is not in the
// record and must be restored after loading.
int UnitMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "UnitMng", name, groupMask,
                            jrx::MDSField("selectedEnemyId", selectedEnemyId), jrx::MDSField("units", units, true));
}

// Runs once the record has been read, so the rebuild can work from the loaded units.
void UnitMng::OnAfterLoad(int /*objFlags*/) { RebuildAfterLoad(); }
