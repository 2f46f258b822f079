/*
 * Keeps effects in two slot lists and decides when each one is deleted. Register lists an effect
 * with one reference, FindShared looks through the shared list by name, and Release searches the
 * private list before the shared one. Slots can be empty, so the walks run to the slot count
 * rather than the used count and pass over nulls. Whatever is still listed at the end is deleted
 * by the destructor.
 */
#include "jrxkit/core/particles/ParticleManager.h"

#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/particles/BasicParticle.h"
#include "tvk/report/LogFacility.h"
#include "tvk/report/LogFacility.h"

namespace jrx {
namespace {

// Deletes the listed effects that `pick` selects, naming each in the log.
template <class Pick>
void DeleteLeftovers(tvk::CArrayPtr<CBasicParticle>& list, Pick pick)
{
    for (uint32_t slot = 0; slot < list.GetSlotCount(); ++slot) {
        const CBasicParticle* effect = list.GetSlot(slot);
        if (!effect || !pick(*effect)) continue;
        tvk::LogPrintf("ParticleManager: effect %s was never released\n", effect->GetName() ? effect->GetName() : "");
        // Detach runs before the destructor, so a group that gives its members back meanwhile no
        // longer finds itself listed.
        delete list.Detach(slot);
    }
}

}  // namespace

ParticleManager::ParticleManager(ModelManager* models) : models(models) {}

ParticleManager::~ParticleManager()
{
    // Groups first: each gives its member systems back to the private list.
    const auto groups = [](const CBasicParticle& effect) { return effect.GetKind() == CBasicModel::kParticleGroup; };
    const auto any = [](const CBasicParticle&) { return true; };
    // Both lists lose their groups before any system goes; otherwise a group could give back a
    // system that is already deleted.
    DeleteLeftovers(shared, groups);
    DeleteLeftovers(privates, groups);
    DeleteLeftovers(shared, any);
    DeleteLeftovers(privates, any);
}

void ParticleManager::Add(tvk::CArrayPtr<CBasicParticle>& list, CBasicParticle* effect)
{
    // Grows only when full: with 100 slots in use, the next effect makes it 110.
    if (list.GetUsedCount() >= list.GetSlotCount()) list.Resize(list.GetSlotCount() + kGrowth);
    list.Add(effect);
}

// Compares addresses without following them. The effect must not be null, since null would match
// an empty slot.
uint32_t ParticleManager::SlotOf(const tvk::CArrayPtr<CBasicParticle>& list, const CBasicParticle* effect)
{
    for (uint32_t slot = 0; slot < list.GetSlotCount(); ++slot)
        if (list.GetSlot(slot) == effect) return slot;
    return tvk::kInvalidIndex;
}

void ParticleManager::Register(CBasicParticle* effect, bool isPrivate)
{
    if (!effect) return;
    Add(isPrivate ? privates : shared, effect);
    // Overwrites any earlier count: the caller becomes the one holder.
    effect->SetRefCount(1);
}

CBasicParticle* ParticleManager::FindShared(const char* name) const
{
    if (!name) return nullptr;
    for (uint32_t slot = 0; slot < shared.GetSlotCount(); ++slot) {
        CBasicParticle* effect = shared.GetSlot(slot);
        // An effect without a name is never found by one.
        if (effect && *effect->GetName() && std::strcmp(effect->GetName(), name) == 0) return effect;
    }
    return nullptr;
}

bool ParticleManager::Release(CBasicParticle*& effect)
{
    if (!effect) return true;
    if (const uint32_t slot = SlotOf(privates, effect); slot != tvk::kInvalidIndex) {
        if (effect->DropRef() != 0) TVK_REPORT("ParticleManager: nonsharable file %s shared!", effect->GetName());
        delete privates.Detach(slot);
        effect = nullptr;
        return true;
    }
    const uint32_t slot = SlotOf(shared, effect);
    // Only the address was compared so far, so a pointer unknown to both lists is never followed.
    if (slot == tvk::kInvalidIndex) return false;
    // With holders left, say a count going from 2 to 1, the effect stays listed and the caller's
    // pointer is not cleared, though its reference is gone.
    if (effect->DropRef() == 0) {
        delete shared.Detach(slot);
        effect = nullptr;
    }
    return true;
}

CMemoryStats& ParticleManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "ParticleManager");
    for (const tvk::CArrayPtr<CBasicParticle>* list : {&shared, &privates})
        for (uint32_t slot = 0; slot < list->GetSlotCount(); ++slot)
            if (const CBasicParticle* effect = list->GetSlot(slot)) effect->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
