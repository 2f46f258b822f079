#pragma once
// The effects acting on a campaign unit and their aggregate.
//
// Each CEffect is one record of the game database's effect table acting on
// the unit, either the unit's own (race abilities, trainings, equipment) or
// cast on it by other tactical units (auras, hacking). CEffectManager keeps
// them in adding order, indexes them per effect for quick "has" queries and
// rebuilds the aggregate CUnitModifiers from scratch on every change, then
// asks the unit to recompute the values derived from it.
#include <list>
#include <vector>

#include "VyxLib/units/UnitModifiers.h"
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}
struct SubEffect;
struct SubEffecttype;
struct SubEffectgroup;
struct Temporaryeffect;
struct Aura;
struct Atomiceffect;
class CVYXUnit;

class CEffect {
public:
    // The tick that never comes.
    static constexpr int kNever = 268435455;

    CEffect() = default;
    explicit CEffect(int effectIndex) { SetByIndex(effectIndex); }
    explicit CEffect(const SubEffect* record) { SetByRecord(record); }

    // Binds the entry to the effect at `index` of the effect table: its
    // record, name and kind; an index without record gives index -1, no
    // name and kind kEffectUnresolved.
    void SetByIndex(int index);
    // The same from a record (its index is the record's table position).
    void SetByRecord(const SubEffect* record);
    // After a load: binds the entry to the effect of its saved name, makes
    // its usage at least 1, turns caster and source ids that name no unit
    // into -1 and drops repeated casters.
    void AfterLoad();

    void AddCaster(int id);
    void RemoveCaster(int id);
    bool HasCaster(int id) const;

    bool IsPermanent() const;
    bool IsTemporary() const;
    bool HasAura() const;
    const Temporaryeffect* GetTemporaryEffect() const;
    const Aura* GetAura() const;
    const Atomiceffect* GetAtomicEffect() const;
    const SubEffecttype* GetEffectType() const;
    const SubEffectgroup* GetEffectGroup() const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    tvk::CString templateStringId;
    int templateIndex = -1;
    const SubEffect* effectTemplate = nullptr;
    int startTick = 0;
    int endTick = kNever;
    int usage = 0;  // stack count: 1 once in a list
    std::vector<int> casterTactUnitIds;
    int effectKind = kEffectUnresolved;
    bool isCastedEffect = false;
    int sourceTactUnitId = -1;

private:
    void ResolveKind();
};

class CEffectManager {
public:
    using EffectList = std::list<CEffect>;

    // The children one AddEffect or RemoveEffectByIndex takes from groups
    // at most: an effect table's groups hold a few effects each, and a
    // damaged one should not stall the game; the rest is reported and left
    // out.
    static constexpr int kMaxGroupSteps = 4096;

    // An empty list with lookups sized to the effect table and the modifiers reset.
    CEffectManager();
    void SetOwner(CVYXUnit* unit) { owner = unit; }

    // Adds `effect` as the unit's own (casterId -1) or as cast by the
    // tactical unit casterId. A Group adds each child instead; a group met
    // again in the same call (a cycle, or a sub-group listed twice) is
    // skipped, so each group is expanded once per call. An own permanent effect
    // added again stacks (usage + 1), an own temporary one is refreshed; a
    // second caster of a cast effect joins its casters without recompute.
    // Nothing happens for an effect without record or of kind Blank.
    void AddEffect(const CEffect& effect, int casterId);
    void AddEffectByIndex(int effectIndex, int casterId) { AddEffect(CEffect(effectIndex), casterId); }
    // Removes one use of the effect at `effectIndex` from the own entry
    // (casterId -1) or casterId from the cast entry; true when an entry
    // left the list (for a Group: when any child's did).
    bool RemoveEffectByIndex(int effectIndex, int casterId);
    // Rebuilds the modifiers: counter effects first remove the entries of
    // the effect types they name, then every entry is applied in list
    // order; then the owner's derived values are recomputed.
    void RecomputeModifiers();

    bool HasEffect(int effectIndex, int casterId) const;
    bool HasEffectEntry(int effectIndex, bool cast) const;

    // The lookups: sized to the effect table and refilled, refilled at
    // their size, emptied.
    void RebuildLookups();
    void RefillLookups();
    void ClearLookups();

    // 1.0 unless an effect set the factor (an index outside its table counts as unset).
    float GetBuildingInBaseFactor() const { return CUnitModifiers::Factor(modifiers.buildingInBase); }
    float GetManufacturingFactor(int equipmentTypeIndex) const;
    float GetResearchFactor(int technologyOriginIndex) const;
    float GetBuildingStationsFactor(int stationTypeIndex) const;
    void PrintEffects() const {}

    const CUnitModifiers& GetModifiers() const { return modifiers; }
    const EffectList& GetEffects() const { return effects; }

    // After a load (the entries bound as they were read): the lookups rebuilt.
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    // Where a caller that walks the list while removing goes on: the entry
    // after the last removed one (the list end at first).
    EffectList::iterator removalCursor;
    // Set by every recompute, cleared by the tactical unit once it reacted.
    bool modifiersChanged = false;

private:
    CEffect** FindLookupSlot(int effectIndex, bool cast);
    CEffect* FindEntry(int effectIndex, bool cast) const;
    void Append(const CEffect& effect, bool cast, int casterId);
    void Erase(EffectList::iterator entry);
    void RemoveCounteredEntries();
    bool AppliesToBearer(const CEffect& entry) const;
    // Runs `step` on each child of the group effect `group` unless this
    // application (the outermost AddEffect or RemoveEffectByIndex) has
    // expanded that group already, which also ends a cycle; false then. An
    // application takes at most kMaxGroupSteps children in all.
    template <typename Step>
    bool ExpandGroup(const SubEffect& group, Step step);

    CVYXUnit* owner = nullptr;
    EffectList effects;
    std::vector<CEffect*> ownLookup;
    std::vector<CEffect*> castLookup;
    CUnitModifiers modifiers;
    std::vector<int> expandedGroups;  // the groups this application has expanded
    int expansionDepth = 0;           // groups being expanded now
    int expansionSteps = 0;           // children this application has taken
};
