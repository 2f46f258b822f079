/*
 * Binds effect entries to their table records and keeps a unit's entries together with the
 * modifiers derived from them. AddEffect and RemoveEffectByIndex split groups through ExpandGroup,
 * change the std::list, and then call RecomputeModifiers, which resets the aggregate, drops
 * countered entries, applies the rest and notifies the owner. Two lookups, one for own and one for
 * cast entries, hold raw pointers into list nodes; these stay valid while other entries come and
 * go, but Append and Erase must keep the slots in step with the list. After a load, entries are
 * bound again by name and the lookups rebuilt.
 */
#include "VyxLib/units/EffectManager.h"

#include <algorithm>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/state/SharedRecord.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

// A list walk that meets more entries than this is a damaged list.
constexpr int kMaxWalkSteps = 100000;

const SubEffect* EffectAt(int index)
{
    const CEffectList* table = GetEffectList();
    return table ? table->GetItem(index) : nullptr;
}

size_t EffectRows()
{
    const CEffectList* table = GetEffectList();
    return table ? table->list.size() : 0;
}

// The kind is stored on the effect's type row, not on the effect, so an effect whose type index
// finds no row stays unresolved.
int EffectKindOf(const SubEffect& effect)
{
    const CEffectTypeList* types = GetEffectTypeList();
    const SubEffecttype* type = types ? types->GetItem(effect.effecttypeIndex) : nullptr;
    return type ? type->kind : kEffectUnresolved;
}

}  // namespace

void CEffect::SetByIndex(int index)
{
    effectTemplate = EffectAt(index);
    templateIndex = effectTemplate ? index : -1;
    if (effectTemplate)
        templateStringId = effectTemplate->name;
    else
        templateStringId.Assign(nullptr);
    ResolveKind();
}

void CEffect::SetByRecord(const SubEffect* record)
{
    effectTemplate = record;
    templateIndex = record ? record->index : -1;
    if (record)
        templateStringId = record->name;
    else
        templateStringId.Assign(nullptr);
    ResolveKind();
}

// The kind is cached at binding time; a change to the type table shows only after the entry is
// bound again.
void CEffect::ResolveKind() { effectKind = effectTemplate ? EffectKindOf(*effectTemplate) : kEffectUnresolved; }

void CEffect::AfterLoad()
{
    const CEffectList* table = GetEffectList();
    // Only the name is saved, so the record, index and kind are all derived from it here.
    SetByIndex(table ? table->FindIndex(templateStringId.CStr()) : -1);
    // RemoveEffectByIndex counts usage down and RecomputeModifiers passes it to Apply, so a listed
    // entry must hold at least one use.
    if (usage < 1) usage = 1;
    // Unit ids are -1 (none) or an index: a lower one names no unit.
    std::vector<int> unique;
    // The order of first appearance is kept: casters 3, -5, 3, 7 become 3, -1, 7.
    for (int id : casterTactUnitIds) {
        if (id < -1) {
            tvk::LogPrintf("Effect \"%s\": caster %d names no unit; -1\n", templateStringId.CStr(), id);
            id = -1;
        }
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    }
    casterTactUnitIds.swap(unique);
    if (sourceTactUnitId < -1) {
        tvk::LogPrintf("Effect \"%s\": source %d names no unit; -1\n", templateStringId.CStr(), sourceTactUnitId);
        sourceTactUnitId = -1;
    }
}

void CEffect::AddCaster(int id)
{
    if (!HasCaster(id)) casterTactUnitIds.push_back(id);
}

void CEffect::RemoveCaster(int id)
{
    const auto found = std::find(casterTactUnitIds.begin(), casterTactUnitIds.end(), id);
    if (found != casterTactUnitIds.end()) casterTactUnitIds.erase(found);
}

bool CEffect::HasCaster(int id) const
{
    return std::find(casterTactUnitIds.begin(), casterTactUnitIds.end(), id) != casterTactUnitIds.end();
}

bool CEffect::IsPermanent() const { return effectTemplate && effectTemplate->permanent; }
bool CEffect::IsTemporary() const { return effectTemplate && effectTemplate->temporary; }
bool CEffect::HasAura() const { return GetAura() != nullptr; }

const Temporaryeffect* CEffect::GetTemporaryEffect() const
{
    return effectTemplate ? effectTemplate->temporary.get() : nullptr;
}

// An aura hangs on the permanent part of a record, so an effect with only a temporary part has
// none.
const Aura* CEffect::GetAura() const
{
    return effectTemplate && effectTemplate->permanent ? effectTemplate->permanent->aura.get() : nullptr;
}

const Atomiceffect* CEffect::GetAtomicEffect() const { return effectTemplate ? effectTemplate->atomic.get() : nullptr; }

const SubEffecttype* CEffect::GetEffectType() const
{
    const CEffectTypeList* types = GetEffectTypeList();
    return effectTemplate && types ? types->GetItem(effectTemplate->effecttypeIndex) : nullptr;
}

const SubEffectgroup* CEffect::GetEffectGroup() const
{
    const CSharedData* data = GSharedData();
    return effectTemplate && data ? data->effectgroup.GetItem(effectTemplate->effectgroupIndex) : nullptr;
}

// The index, record pointer and kind are not written; AfterLoad restores them from
// templateStringId.
int CEffect::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "CEffect", name, groupMask,
                             jrx::MDSField("templateStringId", templateStringId), jrx::MDSField("usage", usage),
                             jrx::MDSField("isCastedEffect", isCastedEffect),
                             jrx::MDSField("casterTactUnitIds", casterTactUnitIds, true),
                             jrx::MDSField("sourceTactUnitId", sourceTactUnitId), jrx::MDSField("startTick", startTick),
                             jrx::MDSField("endTick", endTick));
}

// If the effect table is not there yet, both lookups get size 0 and FindEntry finds nothing until
// RebuildLookups runs with the table present.
CEffectManager::CEffectManager()
{
    removalCursor = effects.end();
    RebuildLookups();
    modifiers.Reset();
}

// Returns the address of the slot so that Append, Erase and RefillLookups can write it. An index
// outside the lookup, such as the -1 of an unbound entry, has no slot.
CEffect** CEffectManager::FindLookupSlot(int effectIndex, bool cast)
{
    std::vector<CEffect*>& lookup = cast ? castLookup : ownLookup;
    if (effectIndex < 0 || static_cast<size_t>(effectIndex) >= lookup.size()) return nullptr;
    return &lookup[static_cast<size_t>(effectIndex)];
}

CEffect* CEffectManager::FindEntry(int effectIndex, bool cast) const
{
    CEffect** slot = const_cast<CEffectManager*>(this)->FindLookupSlot(effectIndex, cast);
    return slot ? *slot : nullptr;
}

// The steps call AddEffect or RemoveEffectByIndex again, which may land back here for a sub-group.
// expansionDepth tells the outermost call, which resets the shared bookkeeping, from the nested
// ones, which go on with it. Every way out after the increment must therefore reach the decrement.
template <typename Step>
bool CEffectManager::ExpandGroup(const SubEffect& group, Step step)
{
    if (expansionDepth == 0) {
        expandedGroups.clear();
        expansionSteps = 0;
    }
    if (std::find(expandedGroups.begin(), expandedGroups.end(), group.index) != expandedGroups.end()) return false;
    expandedGroups.push_back(group.index);
    ++expansionDepth;
    // The children are copied: a step may not change the table, but the
    // record belongs to it and the copy keeps the walk independent of it.
    const std::vector<int> children = group.ListOfChildEffect;
    for (int child : children) {
        if (++expansionSteps > kMaxGroupSteps) {
            // Each enclosing loop counts one step more as it unwinds, so testing for exactly
            // kMaxGroupSteps + 1 reports the overrun once: step 4097 logs, 4098 and later just
            // break.
            if (expansionSteps == kMaxGroupSteps + 1)
                tvk::LogPrintf("\"Items/Configs/Effect.txt\": group effect %d expands to more than %d effects; the "
                               "rest is left out\n",
                               group.index, kMaxGroupSteps);
            break;
        }
        step(child);
    }
    --expansionDepth;
    return true;
}

// A group itself never enters the list, only its children do. Each child that changes the list
// runs its own recompute, so the group branch returns without one.
void CEffectManager::AddEffect(const CEffect& effect, int casterId)
{
    if (!effect.effectTemplate || effect.effectKind == kEffectBlank) return;
    if (effect.effectKind == kEffectGroup) {
        ExpandGroup(*effect.effectTemplate, [&](int child) {
            // The copy passes the ticks and the source unit on to the child, while SetByIndex
            // replaces the name, record and kind.
            CEffect copy = effect;
            copy.SetByIndex(child);
            AddEffect(copy, casterId);
        });
        return;
    }
    const bool cast = casterId != -1;
    if (!cast) {
        if (CEffect* own = FindEntry(effect.templateIndex, false)) {
            // The assignment overwrites usage, so the old count is saved first. A permanent effect
            // at 2 goes to 3; a temporary one keeps its count and takes the new ticks.
            const int previous = own->usage;
            *own = effect;
            own->usage = effect.IsPermanent() ? previous + 1 : previous;
        } else {
            Append(effect, false, casterId);
        }
    } else {
        // An own entry shuts out the same effect cast by others, unless it is an aura that spares
        // its bearer: AppliesToBearer skips that own entry, so the cast one has to be listed to
        // count.
        if (FindEntry(effect.templateIndex, false)) {
            const Aura* aura = effect.GetAura();
            if (!aura || aura->isbearereffected) return;
        }
        if (CEffect* existing = FindEntry(effect.templateIndex, true)) {
            // The modifiers depend on usage and not on the number of casters, so three casters of
            // one effect count once and no recompute is needed.
            existing->AddCaster(casterId);
            return;
        }
        Append(effect, true, casterId);
    }
    RecomputeModifiers();
}

void CEffectManager::Append(const CEffect& effect, bool cast, int casterId)
{
    // The entry's address goes into the lookup, which works because list nodes do not move.
    CEffect& entry = effects.emplace_back(effect);
    entry.usage = 1;
    entry.isCastedEffect = cast;
    if (cast) entry.casterTactUnitIds.assign(1, casterId);
    if (CEffect** slot = FindLookupSlot(entry.templateIndex, cast)) *slot = &entry;
}

bool CEffectManager::RemoveEffectByIndex(int effectIndex, int casterId)
{
    const SubEffect* record = EffectAt(effectIndex);
    if (!record) return false;
    const int kind = EffectKindOf(*record);
    if (kind == kEffectBlank) return false;
    if (kind == kEffectGroup) {
        bool removed = false;
        // The recursive call stands first in the expression; after the || it would be skipped once
        // one child had been removed.
        ExpandGroup(*record, [&](int child) { removed = RemoveEffectByIndex(child, casterId) || removed; });
        return removed;
    }
    const bool cast = casterId != -1;
    CEffect* entry = FindEntry(effectIndex, cast);
    if (!entry) return false;
    if (cast) {
        // A cast entry lives as long as it has a caster. With casters 3 and 7, removing 3 returns
        // false and removing 7 erases the entry.
        entry->RemoveCaster(casterId);
        if (!entry->casterTactUnitIds.empty()) return false;
    } else if (entry->IsPermanent() && --entry->usage > 0) {
        RecomputeModifiers();
        return false;
    }
    const auto position =
        std::find_if(effects.begin(), effects.end(), [entry](const CEffect& e) { return &e == entry; });
    Erase(position);
    RecomputeModifiers();
    return true;
}

void CEffectManager::Erase(EffectList::iterator entry)
{
    // The slot is cleared before the node is destroyed, and only if it points to this entry, since
    // another entry with the same index may hold it.
    if (CEffect** slot = FindLookupSlot(entry->templateIndex, entry->isCastedEffect); slot && *slot == &*entry)
        *slot = nullptr;
    removalCursor = effects.erase(entry);
}

void CEffectManager::RemoveCounteredEntries()
{
    int steps = 0;
    for (auto entry = effects.begin(); entry != effects.end() && steps < kMaxWalkSteps; ++steps) {
        const SubEffect* record = entry->effectTemplate;
        const int type = record ? record->effecttypeIndex : -1;
        const bool countered = type >= 0 && static_cast<size_t>(type) < modifiers.counterEffects.size() &&
                               modifiers.counterEffects[static_cast<size_t>(type)];
        if (!countered) {
            ++entry;
            continue;
        }
        // Erase moves removalCursor, which a caller walking the list may be relying on. The old
        // position is put back, unless it was the entry being erased; then the cursor goes to the
        // following one.
        const bool cursorHere = removalCursor == entry;
        const auto next = std::next(entry);
        const auto saved = removalCursor;
        Erase(entry);
        removalCursor = cursorHere ? next : saved;
        entry = next;
    }
}

// An own aura reaches its bearer only if it affects bearers and, for a bearer that is not organic,
// artificial ones too. Without an owner the bearer counts as not organic.
bool CEffectManager::AppliesToBearer(const CEffect& entry) const
{
    if (entry.isCastedEffect) return true;
    const Aura* aura = entry.GetAura();
    if (!aura) return true;
    const bool organic = owner && owner->IsOrganic();
    return aura->isbearereffected && (aura->areartificalseffected || organic);
}

void CEffectManager::RecomputeModifiers()
{
    modifiersChanged = true;
    modifiers.Reset();
    // All counter flags are collected before anything is removed, so the result does not depend on
    // the order of the entries. A type index outside counterEffects counters nothing.
    for (const CEffect& entry : effects) {
        const Atomiceffect* atomic = entry.GetAtomicEffect();
        if (entry.effectKind == kEffectCounterEffectsOfType && atomic) {
            const int type = atomic->countereffectsIndex;
            if (type >= 0 && static_cast<size_t>(type) < modifiers.counterEffects.size())
                modifiers.counterEffects[static_cast<size_t>(type)] = true;
        }
    }
    RemoveCounteredEntries();
    for (const CEffect& entry : effects)
        if (entry.effectTemplate && AppliesToBearer(entry))
            modifiers.Apply(*entry.effectTemplate, entry.effectKind, entry.usage);
    if (owner) owner->OnModifiersChanged();
}

bool CEffectManager::HasEffect(int effectIndex, int casterId) const
{
    if (casterId == -1) return FindEntry(effectIndex, false) != nullptr;
    const CEffect* entry = FindEntry(effectIndex, true);
    return entry && entry->HasCaster(casterId);
}

bool CEffectManager::HasEffectEntry(int effectIndex, bool cast) const
{
    return FindEntry(effectIndex, cast) != nullptr;
}

void CEffectManager::RebuildLookups()
{
    ownLookup.assign(EffectRows(), nullptr);
    castLookup.assign(EffectRows(), nullptr);
    RefillLookups();
}

void CEffectManager::RefillLookups()
{
    std::fill(ownLookup.begin(), ownLookup.end(), nullptr);
    std::fill(castLookup.begin(), castLookup.end(), nullptr);
    for (CEffect& entry : effects)
        if (CEffect** slot = FindLookupSlot(entry.templateIndex, entry.isCastedEffect)) *slot = &entry;
}

// Until RebuildLookups runs, every query misses although the list keeps its entries; RefillLookups
// alone does not restore the size.
void CEffectManager::ClearLookups()
{
    ownLookup.clear();
    castLookup.clear();
}

float CEffectManager::GetManufacturingFactor(int equipmentTypeIndex) const
{
    return CUnitModifiers::FactorAt(modifiers.manufacturing, equipmentTypeIndex);
}

float CEffectManager::GetResearchFactor(int technologyOriginIndex) const
{
    return CUnitModifiers::FactorAt(modifiers.research, technologyOriginIndex);
}

float CEffectManager::GetBuildingStationsFactor(int stationTypeIndex) const
{
    return CUnitModifiers::FactorAt(modifiers.buildingStations, stationTypeIndex);
}

void CEffectManager::AfterLoad()
{
    // The cursor and the lookup pointers from before the load may refer to entries that are gone.
    removalCursor = effects.end();
    RebuildLookups();
}

int CEffectManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "CEffectManager", name, groupMask,
                             jrx::MDSField("effects", effects, true));
}
